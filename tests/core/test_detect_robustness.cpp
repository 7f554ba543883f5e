// Every detector, the post-pass and the re-check on many random texts made of the characters
// they look at: no crash, and every row names a stretch that lies inside its subtitle.
#include "analysis/detect_accents.h"
#include "analysis/detect_layout.h"
#include "analysis/detect_ocr.h"
#include "analysis/recheck.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace corvelo;

namespace {

// Characters the random texts are drawn from. Each character is picked with a weight equal to how
// often it appears here, so the doubled ones (spaces, pipes, dots, commas and others) come up
// twice as often as the single ones.
const QString alphabet = QStringLiteral("  |||..,,::;?!%%''`´\"\"-_0123456789aAdkoOhHme3àèìüöäëû…¿¤¥<>{}i/ñ");

QString random_text(QRandomGenerator &rng)
{
    // bounded(0, 48) excludes the upper bound, so a text has 0 to 47 characters and empty texts
    // are part of the mix.
    const int n = int(rng.bounded(0, 48));
    QString s;
    for (int i = 0; i < n; ++i)
        s.append(alphabet.at(int(rng.bounded(alphabet.size()))));
    return s;
}

// Some rows of a detector on the stored text name exactly the characters at their place.
void check_rows(const ErrorRows &rows, const QStringList &texts, bool exact, const char *who)
{
    for (const Tlinhas_erro &r : rows.rows) {
        // Row lines are one-based indexes into texts, so the range is checked before texts.at(line
        // - 1) would go out of bounds.
        const int line = r.linha.toInt();
        QVERIFY2(line >= 1 && line <= texts.size(), who);
        const QString &text = texts.at(line - 1);
        const int pos = r.posicao.toInt();
        // A row without a word marks a place, not a stretch, so only its position is bounded, from
        // 0 up to one past the last character.
        if (r.palavra_erro.isEmpty()) {
            QVERIFY2(pos >= 0 && pos <= text.size(), who);
            continue;
        }
        // Positions are one-based. A 3-character word at 1 in a 3-character text passes (0 + 3 <=
        // 3); the same word at 2 fails.
        QVERIFY2(pos >= 1 && pos - 1 + r.palavra_erro.size() <= text.size(),
                 qPrintable(QStringLiteral("%1: %2 at %3 in \"%4\"").arg(QLatin1String(who), r.palavra_erro).arg(pos).arg(text)));
        // Only the exact callers compare the characters themselves; the others may report a form
        // of the word that differs from the text, so for them only the bounds are checked.
        if (exact)
            QVERIFY2(text.mid(pos - 1, r.palavra_erro.size()) == r.palavra_erro,
                     qPrintable(QStringLiteral("%1: %2 at %3 in \"%4\"").arg(QLatin1String(who), r.palavra_erro).arg(pos).arg(text)));
    }
}

// The merge of the rows of one place, deleting in place: the plain form of TratarSugestoes.
void merge_in_place(QVector<Tlinhas_erro> &rows)
{
    // The walk runs from the end, so removing row r or r - 1 never shifts rows that are still to
    // be visited. Only neighbouring rows are compared, so rows of one place must already be
    // adjacent.
    for (qsizetype r = rows.size() - 1; r >= 1; --r) {
        Tlinhas_erro &later = rows[r];
        Tlinhas_erro &earlier = rows[r - 1];
        if (later.linha != earlier.linha || later.posicao != earlier.posicao)
            continue;
        // Rows with the same word become one row, and their suggestions are joined. For example,
        // "a" then "b" gives "a, b". An empty or repeated later suggestion adds nothing.
        if (later.palavra_erro == earlier.palavra_erro) {
            if (!later.sugestao.isEmpty() && later.sugestao != earlier.sugestao)
                earlier.sugestao = earlier.sugestao.isEmpty()
                    ? later.sugestao
                    : earlier.sugestao + QStringLiteral(", ") + later.sugestao;
            rows.removeAt(r);
        } else if (earlier.palavra_erro.size() < later.palavra_erro.size()) {
            rows.removeAt(r - 1);
        } else {
            rows.removeAt(r);
        }
    }
}

} // namespace

class TestDetectRobustness : public QObject {
    Q_OBJECT
private slots:
    // The one-pass merge gives what deleting in place gives, on many detector findings.
    void merge_of_many_rows_matches_the_plain_merge()
    {
        // A fixed seed draws the same rows on every run, so a failing round can be repeated.
        QRandomGenerator rng(7);
        for (int round = 0; round < 200; ++round) {
            ErrorRows rows;
            const int n = int(rng.bounded(0, 60));
            for (int i = 0; i < n; ++i) {
                const QString words[] = {QStringLiteral("de"), QStringLiteral("de facto"),
                                         QStringLiteral("fa"), QString()};
                const QString sugs[] = {QStringLiteral("a"), QStringLiteral("b"), QString()};
                // Lines and positions are limited to 1..3, so many rows share a place and every
                // merge branch is reached.
                rows.rows.append({QString::number(rng.bounded(1, 4)), position_format(int(rng.bounded(1, 4))),
                                  QStringLiteral("m"), words[rng.bounded(4)], sugs[rng.bounded(3)]});
            }
            // Sorting first makes rows of one place adjacent, which both merges rely on.
            rows.sort_rows();
            QVector<Tlinhas_erro> plain = rows.rows;
            merge_in_place(plain);
            rows.TratarSugestoes();
            QCOMPARE(rows.rows, plain);
        }
    }

    void random_texts()
    {
        // A fixed seed, so the 3000 rounds draw the same texts on every run.
        QRandomGenerator rng(20261215);
        for (int round = 0; round < 3000; ++round) {
            // Three subtitles are built, and the detectors look at the middle one as subtitle "2".
            // A row may still name any of the three lines, and check_rows accepts any line from 1
            // to 3.
            const QStringList texts{random_text(rng), random_text(rng), random_text(rng)};
            const QString &t = texts.at(1);
            const QString nr = QStringLiteral("2");
            // Each block gets its own ErrorRows pointing at texts, so one group's rows never leak
            // into another group's check.
            auto fresh = [&]() {
                ErrorRows r;
                r.subtitle_texts = &texts;
                return r;
            };
            {
                ErrorRows r = fresh();
                conta_nr_linhas_legenda(r, t, nr);
                remover_espacos_entre_numeros(r, t, nr);
                detectar_espacos_em_branco(r, t, nr);
                detect_auto_translation_artifacts(r, t, nr);
                detectar_pontos_finais(r, t, nr);
                detectar_percentagens(r, t, nr);
                // The layout detectors are the only ones held to the exact characters at the
                // reported place.
                check_rows(r, texts, true, "layout");
            }
            {
                ErrorRows r = fresh();
                corrigir_apostrofes(r, t, nr);
                // round % 2 alternates the last flag between false and true across rounds.
                procurar_numeros_misturados_com_letras(r, t, nr, TextEncoding::Ansi, round % 2);
                procurar_acentos(r, t, nr, TextEncoding::Utf8, round % 2);
                check_rows(r, texts, false, "words");
            }
            {
                ErrorRows r = fresh();
                OcrDetectorEnv env{r, {}, TextEncoding::Ansi, {}};
                detectar_OCR_erros(env, t, nr);
                check_rows(r, texts, false, "ocr");
            }
            {
                ErrorRows r = fresh();
                PostPassOptions o;
                o.chkOutrosErros = true;
                o.deep_check = true;
                // The automatic-translation check of the post-pass is switched on in one round out
                // of five.
                o.chkTraduAuto = round % 5 == 0;
                // The post-pass is given all three texts and the count "3", not just the middle
                // subtitle.
                detect_other_errors(r, PostPassInput{texts, QStringLiteral("3"), TextEncoding::Ansi}, o);
                check_rows(r, texts, false, "post-pass");
            }
            {
                LoadedSubtitle sub;
                sub.subtitle_texts = texts;
                sub.subtitle_count_text = QStringLiteral("3");
                ErrorRows r;
                // The rows point at the subtitle's own copy of the texts, and they are later
                // checked against that same list.
                r.subtitle_texts = &sub.subtitle_texts;
                OcrDetectorEnv env{r, {}, TextEncoding::Ansi, {}};
                detectar_OCR_erros(env, t, nr);
                detectar_espacos_em_branco(r, t, nr);
                AnalysisOptions options;
                options.chkEspacosDesnecessarios = options.chkErrosOCR = options.chkTraduAuto = true;
                options.chkRemoverEspacosEntreNr = options.cbErrosPercent = true;
                // Curly and angle tags are ignored together, in one round out of three.
                options.ignore_curly_tags = options.ignore_angle_tags = round % 3 == 0;
                RecheckState state;
                state.current_subtitle_number = 2;
                // A further random text is handed to the re-check as the edited text of subtitle
                // 2.
                const QString edited = random_text(rng);
                erros_check_pos(r, sub, nullptr, options, state, &edited);
                check_rows(r, sub.subtitle_texts, false, "re-check");
            }
        }
    }
};

// The test runs without a GUI application object.
QTEST_GUILESS_MAIN(TestDetectRobustness)
#include "test_detect_robustness.moc"
