// The spelling lists against the installed Hunspell dictionaries: every suggestion is a
// European-Portuguese word, no error text of the misspelling, accent and OCR lists is a word,
// and every spelling-agreement error is a form from before the 1990 agreement.
#include "database/builtin_lists.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

#ifdef CORVELO_HAVE_HUNSPELL
#include <hunspell.hxx>
#endif

using namespace corvelo;

namespace {

const QString dictionary_dir = QStringLiteral("/usr/share/hunspell");

bool have_dictionary(const QString &name)
{
    return QFile::exists(dictionary_dir + u'/' + name + QStringLiteral(".aff"))
        && QFile::exists(dictionary_dir + u'/' + name + QStringLiteral(".dic"));
}

#ifdef CORVELO_HAVE_HUNSPELL
class Dictionary {
public:
    Dictionary(const QString &aff, const QString &dic)
        : h_(std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData()))
    {
    }
    static std::unique_ptr<Dictionary> installed(const QString &name)
    {
        return std::make_unique<Dictionary>(dictionary_dir + u'/' + name + QStringLiteral(".aff"),
                                            dictionary_dir + u'/' + name + QStringLiteral(".dic"));
    }
    bool word(const QString &w) const { return h_->spell(w.toStdString()); }
    // Every blank-separated word accepted.
    bool text(const QString &t) const
    {
        const QStringList words = t.split(u' ', Qt::SkipEmptyParts);
        for (const QString &w : words)
            if (!word(w))
                return false;
        return !words.isEmpty();
    }

private:
    std::unique_ptr<Hunspell> h_;
};

Dictionary &pt_pt()
{
    static auto d = Dictionary::installed(QStringLiteral("pt_PT"));
    return *d;
}

Dictionary &pt_br()
{
    static auto d = Dictionary::installed(QStringLiteral("pt_BR"));
    return *d;
}
#endif

const BuiltinList &shipped(ListId id)
{
    return BuiltinLists::instance().list(id);
}

QStringList suggestions_of(const ListOffer &o)
{
    return o.sugestao.split(QStringLiteral(", "), Qt::SkipEmptyParts);
}

QString report(const QStringList &faults)
{
    return QStringLiteral("%1: %2").arg(faults.size()).arg(faults.mid(0, 15).join(QStringLiteral(" | ")));
}

const ListId spelling_lists[] = {
    ListId::seed_ocr_errors, ListId::seed_ocr_errors_b, ListId::seed_ocr_small,
    ListId::seed_confusions, ListId::seed_common_errors_large, ListId::seed_common_errors_b,
    ListId::seed_common_errors, ListId::seed_common_errors_single, ListId::seed_missing_accents_c,
    ListId::seed_missing_accents, ListId::seed_missing_accents_a, ListId::seed_missing_accents_b,
    ListId::seed_spelling_agreement, ListId::seed_spelling_agreement_extra,
    ListId::seed_spelling_agreement_small, ListId::seed_ocr_pairs,
};

const ListId agreement_lists[] = {
    ListId::seed_spelling_agreement, ListId::seed_spelling_agreement_extra,
    ListId::seed_spelling_agreement_small,
};

} // namespace

class TestDataDictionaryPt : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
#ifndef CORVELO_HAVE_HUNSPELL
        QSKIP("built without libhunspell (libhunspell-dev): the dictionary checks need it");
#else
        if (!have_dictionary(QStringLiteral("pt_PT")) || !have_dictionary(QStringLiteral("pt_BR")))
            QSKIP("dictionaries missing: install hunspell-pt-pt and hunspell-pt-br (scripts/setup.sh)");
#endif
    }

    void suggestions_are_european_words_data()
    {
        QTest::addColumn<int>("list");
        for (ListId id : spelling_lists)
            QTest::newRow(list_name(id)) << int(id);
    }

    void suggestions_are_european_words()
    {
#ifdef CORVELO_HAVE_HUNSPELL
        QFETCH(int, list);
        const BuiltinList &l = shipped(ListId(list));
        QVERIFY(!l.offers.isEmpty());
        QStringList faults;
        for (const ListOffer &o : l.offers)
            for (const QString &s : suggestions_of(o))
                if (!pt_pt().text(s))
                    faults << o.erro + QStringLiteral(" -> ") + s;
        QVERIFY2(faults.isEmpty(), qPrintable(report(faults)));
#endif
    }

    // The error texts that are not words at all: each holds a word that the dictionary
    // rejects. The misspellings are not Brazilian words either; a misreading or a lost accent
    // is one whatever Brazil writes ("varnos", "cirna"), so the OCR and accent lists may hold
    // a Brazilian word when no European text uses it (the generators' checks keep those out).
    void errors_are_not_words_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<bool>("also_brazilian");
        QTest::newRow("seed_missing_accents_c") << int(ListId::seed_missing_accents_c) << false;
        QTest::newRow("seed_missing_accents") << int(ListId::seed_missing_accents) << false;
        QTest::newRow("seed_missing_accents_a") << int(ListId::seed_missing_accents_a) << false;
        QTest::newRow("seed_common_errors_large") << int(ListId::seed_common_errors_large) << true;
        QTest::newRow("seed_common_errors") << int(ListId::seed_common_errors) << true;
        QTest::newRow("seed_common_errors_single") << int(ListId::seed_common_errors_single) << true;
        QTest::newRow("seed_ocr_errors") << int(ListId::seed_ocr_errors) << false;
        QTest::newRow("seed_ocr_errors_b") << int(ListId::seed_ocr_errors_b) << false;
    }

    void errors_are_not_words()
    {
#ifdef CORVELO_HAVE_HUNSPELL
        QFETCH(int, list);
        QFETCH(bool, also_brazilian);
        QStringList faults;
        for (const ListOffer &o : shipped(ListId(list)).offers) {
            if (o.erro.isEmpty())
                continue;
            // Searched in lower-cased text, a small-letter error also meets the word written
            // with a capital: "ana" would flag every "Ana".
            const QString capital = o.erro.left(1).toUpper() + o.erro.mid(1);
            if (pt_pt().text(o.erro))
                faults << o.erro + QStringLiteral(" (pt_PT)");
            else if (o.erro == o.erro.toLower() && pt_pt().text(capital))
                faults << capital + QStringLiteral(" (pt_PT)");
            else if (also_brazilian && pt_br().text(o.erro))
                faults << o.erro + QStringLiteral(" (pt_BR)");
        }
        QVERIFY2(faults.isEmpty(), qPrintable(report(faults)));
#endif
    }

    // The lists of words that are right elsewhere (a phrase that can only be wrong, "ás" for
    // "às"): the error must differ from every suggestion, or nothing would ever be corrected.
    void context_errors_differ_from_their_suggestions_data()
    {
        QTest::addColumn<int>("list");
        for (ListId id : {ListId::seed_missing_accents_b, ListId::seed_common_errors_b,
                          ListId::seed_confusions, ListId::seed_ocr_small})
            QTest::newRow(list_name(id)) << int(id);
    }

    void context_errors_differ_from_their_suggestions()
    {
        QFETCH(int, list);
        QStringList faults;
        for (const ListOffer &o : shipped(ListId(list)).offers)
            if (o.sugestao.isEmpty() || suggestions_of(o).contains(o.erro))
                faults << o.erro;
        QVERIFY2(faults.isEmpty(), qPrintable(report(faults)));
    }

    // The capital-letter detector folds the word to small letters before it looks a pair up.
    void ocr_pairs_are_written_in_small_letters()
    {
        const BuiltinList &l = shipped(ListId::seed_ocr_pairs);
        QCOMPARE(l.offers.size(), 7);
        for (const ListOffer &o : l.offers) {
            QCOMPARE(o.erro, o.erro.toLower());
            QVERIFY2(o.erro != o.sugestao, qPrintable(o.erro));
        }
    }

    // Every error text of the agreement lists is a form of a lemma that the pt_PT dictionary
    // marks with its pre-1990 spelling (PREAO90), made by the dictionary's own affix rules,
    // or it is listed with a reason in the reviewed exceptions file.
    void agreement_errors_are_pre_1990_forms()
    {
#ifdef CORVELO_HAVE_HUNSPELL
        QFile dic(dictionary_dir + QStringLiteral("/pt_PT.dic"));
        QVERIFY(dic.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(dic.readAll()).split(u'\n');
        static const QRegularExpression old_form(QStringLiteral("PREAO90=([^,\\]]+)"));
        QStringList old_lemmas;
        for (const QString &line : lines) {
            const auto m = old_form.match(line);
            if (!m.hasMatch())
                continue;
            const QString entry = line.section(u'\t', 0, 0).trimmed();
            const int slash = entry.indexOf(u'/');
            const QString flags = slash < 0 ? QString() : entry.mid(slash);
            old_lemmas << m.captured(1).trimmed() + flags;
        }
        QVERIFY2(old_lemmas.size() > 800, qPrintable(QString::number(old_lemmas.size())));

        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        QFile old_dic(tmp.filePath(QStringLiteral("pre1990.dic")));
        QVERIFY(old_dic.open(QIODevice::WriteOnly));
        old_dic.write(QByteArray::number(old_lemmas.size()) + '\n' + old_lemmas.join(u'\n').toUtf8() + '\n');
        old_dic.close();
        Dictionary pre1990(dictionary_dir + QStringLiteral("/pt_PT.aff"), old_dic.fileName());

        QFile ex(QStringLiteral(":/data/words/spelling_agreement_exceptions.tsv"));
        QVERIFY(ex.open(QIODevice::ReadOnly));
        QHash<QString, QString> exceptions;
        for (const QString &line : QString::fromUtf8(ex.readAll()).split(u'\n')) {
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            const QString error = line.section(u'\t', 0, 0);
            const QString reason = line.section(u'\t', 1).trimmed();
            QVERIFY2(!reason.isEmpty(), qPrintable(QStringLiteral("exception without a reason: ") + error));
            exceptions.insert(error, reason);
        }

        // A hyphenated word the earlier forms do not make whole is judged without the
        // pronoun it shares with today's form ("auto-sugestiona-se"), else part by part
        // ("director-geral").
        std::function<bool(const QString &, const QString &)> is_earlier_form =
            [&](const QString &old_word, const QString &new_word) {
                if (old_word == new_word)
                    return true;
                if (pre1990.word(old_word))
                    return old_word.contains(u'-') || old_word.toLower() == new_word
                        || !pt_pt().word(old_word);
                const QStringList parts = old_word.split(u'-');
                const QStringList now_parts = new_word.split(u'-');
                if (parts.size() > 1 && now_parts.size() > 1 && parts.last() == now_parts.last())
                    return is_earlier_form(parts.mid(0, parts.size() - 1).join(u'-'),
                                           now_parts.mid(0, now_parts.size() - 1).join(u'-'));
                if (parts.size() < 2 || parts.size() != now_parts.size())
                    return false;
                for (int k = 0; k < parts.size(); ++k)
                    if (!is_earlier_form(parts[k], now_parts[k]))
                        return false;
                return true;
            };

        QStringList faults;
        QSet<QString> used;
        for (ListId id : agreement_lists) {
            for (const ListOffer &o : shipped(id).offers) {
                if (o.erro.isEmpty())
                    continue;
                if (exceptions.contains(o.erro)) {
                    used.insert(o.erro);
                    continue;
                }
                // Word by word against the first suggestion: a changed word must be an
                // earlier form, and (unless only its capital changed) no longer a word of
                // today's dictionary: a double spelling such as "sector" stays out.
                const QStringList err = o.erro.split(u' ');
                const QStringList now = suggestions_of(o).value(0).split(u' ');
                if (err.size() != now.size()) {
                    faults << o.erro;
                    continue;
                }
                bool changed = false;
                for (int i = 0; i < err.size(); ++i) {
                    if (err[i] == now[i])
                        continue;
                    changed = true;
                    if (!is_earlier_form(err[i], now[i]))
                        faults << o.erro;
                }
                if (!changed)
                    faults << o.erro;
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(report(faults)));
        for (auto it = exceptions.cbegin(); it != exceptions.cend(); ++it)
            QVERIFY2(used.contains(it.key()), qPrintable(QStringLiteral("unused exception: ") + it.key()));
#endif
    }
};

QTEST_GUILESS_MAIN(TestDataDictionaryPt)
#include "test_data_dictionary_pt.moc"
