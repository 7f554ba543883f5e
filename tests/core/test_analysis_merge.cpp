// The sort and merge at the end of a run, as the run leaves them to the row model, against the
// plain walk (stable sort by the key, then from the last row to the second, deleting in place)
// on many random row lists with crowded places.
#include "analysis/error_rows.h"

#include <QRandomGenerator>
#include <QtTest>
#include <algorithm>

using namespace corvelo;

namespace {

void reference_sort_and_merge(QVector<Tlinhas_erro> &rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const Tlinhas_erro &a, const Tlinhas_erro &b) {
        return lvErrosCompare(a, b) < 0;
    });
    for (qsizetype r = rows.size() - 1; r >= 1; --r) {
        Tlinhas_erro &later = rows[r];
        Tlinhas_erro &earlier = rows[r - 1];
        if (later.linha != earlier.linha || later.posicao != earlier.posicao)
            continue;
        if (later.palavra_erro == earlier.palavra_erro) {
            if (!later.sugestao.isEmpty() && later.sugestao != earlier.sugestao)
                earlier.sugestao = earlier.sugestao.isEmpty() ? later.sugestao
                                                              : earlier.sugestao + ", " + later.sugestao;
            rows.removeAt(r);
        } else if (earlier.palavra_erro.size() < later.palavra_erro.size()) {
            rows.removeAt(r - 1);
        } else {
            rows.removeAt(r);
        }
    }
}

QString dump(const QVector<Tlinhas_erro> &rows)
{
    QStringList s;
    for (const Tlinhas_erro &r : rows)
        s << QStringList{r.linha, r.posicao, r.mensagem_erro, r.palavra_erro, r.sugestao}.join(u'/');
    return s.join(u' ');
}

} // namespace

class TestAnalysisMerge : public QObject {
    Q_OBJECT
private slots:
    void random_lists_equal_the_plain_walk()
    {
        QRandomGenerator rng(4242);
        const QStringList words{"de", "facto", "de facto", "um", "ab", "", "x"};
        const QStringList suggestions{"", "a", "b", "a, b"};
        for (int round = 0; round < 300; ++round) {
            QVector<Tlinhas_erro> rows;
            const int n = int(rng.bounded(40));
            for (int i = 0; i < n; ++i)
                rows.append({QString::number(1 + rng.bounded(3)), position_format(int(rng.bounded(4))),
                             QStringLiteral("m%1").arg(i), words[int(rng.bounded(words.size()))],
                             suggestions[int(rng.bounded(suggestions.size()))]});
            QVector<Tlinhas_erro> want = rows;
            reference_sort_and_merge(want);
            ErrorRows model;
            model.rows = rows;
            model.tratar_lista_erros();
            QCOMPARE(dump(model.rows), dump(want));
        }
    }
};

QTEST_GUILESS_MAIN(TestAnalysisMerge)
#include "test_analysis_merge.moc"
