// The built-in word lists of the detectors: every entry of their files loaded, their shape,
// and (with the pt_PT dictionary) that the verb forms and the "oe" words are real words.
#include "analysis/detect_word_lists.h"
#include "database/builtin_lists.h"

#include <QFile>
#include <QStringDecoder>
#include <QtTest>

#ifdef CORVELO_HAVE_HUNSPELL
#include <hunspell/hunspell.hxx>
#endif

using namespace corvelo;

namespace {

// Maps a name from the data rows (also the resource file's base name) to the loaded list. An
// unknown name returns a static empty list, which shape then fails on its first check.
const QStringList &list_by_name(const QString &name)
{
    const DetectorWordLists &l = detector_word_lists();
    static const QStringList none;
    if (name == u"whitelist_acentosA") return l.whitelist_acentosA;
    if (name == u"whitelist_acentos") return l.whitelist_acentos;
    if (name == u"builtin_word_whitelist") return l.builtin_word_whitelist;
    if (name == u"ao_marker_whitelist") return l.ao_marker_whitelist;
    if (name == u"deep_marker_9_whitelist") return l.deep_marker_9_whitelist;
    if (name == u"clitic_pronouns") return l.clitic_pronouns;
    if (name == u"no_inversion_words") return l.no_inversion_words;
    if (name == u"builtin_word_list") return l.builtin_word_list;
    if (name == u"excluded_se_forms") return l.excluded_se_forms;
    if (name == u"oe_verb_forms") return l.oe_verb_forms;
    return none;
}

} // namespace

class TestDetectWordLists : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a list name, the words the list must open with in order, a substring every
    // entry must contain (empty means none) and whether every entry must be lower case.
    void shape_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("first");   // the plain words that open the list
        QTest::addColumn<QString>("each_holds");  // a text every word holds ("" none)
        QTest::addColumn<bool>("lower_case");
        QTest::newRow("whitelist_acentosA") << "whitelist_acentosA" << QStringList{"à", "às"} << "à" << true;
        QTest::newRow("whitelist_acentos") << "whitelist_acentos" << QStringList{} << "" << true;
        QTest::newRow("builtin_word_whitelist") << "builtin_word_whitelist" << QStringList{} << "" << false;
        QTest::newRow("ao_marker_whitelist") << "ao_marker_whitelist" << QStringList{"ao"} << "ao" << true;
        QTest::newRow("deep_marker_9_whitelist") << "deep_marker_9_whitelist" << QStringList{} << "oe" << true;
        QTest::newRow("clitic_pronouns") << "clitic_pronouns" << QStringList{"me", "te", "se"} << "" << true;
        QTest::newRow("no_inversion_words") << "no_inversion_words" << QStringList{"o", "a"} << "" << true;
        QTest::newRow("builtin_word_list") << "builtin_word_list" << QStringList{} << "" << true;
        QTest::newRow("excluded_se_forms") << "excluded_se_forms" << QStringList{} << "-se" << true;
        QTest::newRow("oe_verb_forms") << "oe_verb_forms" << QStringList{} << "oe" << true;
    }
    void shape()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, first);
        QFETCH(QString, each_holds);
        QFETCH(bool, lower_case);
        const QStringList &words = list_by_name(name);
        QVERIFY(!words.isEmpty());
        // mid(0, first.size()) takes the list's opening entries; with an empty first both sides
        // are empty and the check passes.
        QCOMPARE(words.mid(0, first.size()), first);
        // A set of the entries as large as the list means no entry is repeated.
        QCOMPARE(QSet<QString>(words.begin(), words.end()).size(), words.size());
        for (const QString &w : words) {
            // No entry may be empty or carry blanks at either end.
            QVERIFY2(!w.isEmpty() && w.trimmed() == w, qPrintable(name + ": " + w));
            QVERIFY2(!w.contains(u'\t'), qPrintable(name + ": " + w));
            if (!each_holds.isEmpty())
                QVERIFY2(w.contains(each_holds), qPrintable(name + ": " + w));
            if (lower_case)
                QVERIFY2(w == w.toLower(), qPrintable(name + ": " + w));
        }
        // The file is UTF-8 with LF line ends.
        QFile f(QStringLiteral(":/data/words/%1.txt").arg(name));
        // The resource ":/data/words/<name>.txt" is the file the list is loaded from.
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Any CR byte means the file is not pure LF.
        QVERIFY(!bytes.contains('\r'));
        QStringDecoder dec(QStringDecoder::Utf8);
        const QString text = dec(bytes);
        QVERIFY(!text.isEmpty());
        // hasError after decoding catches byte sequences that are not valid UTF-8.
        QVERIFY(!dec.hasError());
        // One entry for each line that is neither blank nor a comment, none lost or added.
        qsizetype entries = 0;
        // A line counts as an entry unless it is blank or its very first character is '#'. Leading
        // blanks before '#' make it count.
        for (const QString &line : text.split(u'\n'))
            if (!line.trimmed().isEmpty() && !line.startsWith(u'#'))
                ++entries;
        // Equal counts mean no file line was dropped and no entry was added when loading.
        QCOMPARE(words.size(), entries);
    }

    // Every accent whitelist entry carries one of the markers it is there for.
    void accent_whitelists_carry_their_markers()
    {
        // Each entry must hold at least one of the grave or diaeresis vowels listed below.
        for (const QString &w : whitelist_acentos()) {
            bool marked = false;
            for (QChar c : QStringLiteral("èìòùäöëü"))
                marked = marked || w.contains(c);
            QVERIFY2(marked, qPrintable(w));
        }
    }

    // The known words are looked up as a set of the file's words in small letters would be:
    // every word of the file and its variants in other cases and with accents taken off or
    // put on. The file is read from the source tree: the program carries only the image.
    void known_words_as_a_set_of_the_file()
    {
        QSet<QString> set;
        QFile file(QStringLiteral(CORVELO_SOURCE_DIR "/data/words/known_words.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file is parsed with the same parse_word_list, and its lowercased words form the
        // reference set that is_known_word is compared to.
        const QStringList words = parse_word_list(QString::fromUtf8(file.readAll()));
        // More than 1000 words, so an empty or truncated file fails here.
        QVERIFY(words.size() > 1000);
        for (const QString &w : words)
            set.insert(w.toLower());
        // Splits accented letters (NFD), drops the combining marks and recomposes. For example,
        // "ação" becomes "acao".
        auto bare = [](const QString &w) {
            QString out;
            for (QChar c : w.normalized(QString::NormalizationForm_D))
                if (c.category() != QChar::Mark_NonSpacing)
                    out += c;
            return out.normalized(QString::NormalizationForm_C);
        };
        // Puts an acute accent on the first plain vowel only. For example, "casa" becomes "cása";
        // a word without such a vowel stays as it is.
        auto accented = [](QString w) {
            for (QChar &c : w) {
                const qsizetype at = QStringLiteral("aeiouAEIOU").indexOf(c);
                if (at >= 0) {
                    c = QStringLiteral("áéíóúÁÉÍÓÚ")[at];
                    break;
                }
            }
            return w;
        };
        // Edge probes: empty, a blank, a dotted capital I, a titlecase digraph, Greek capitals,
        // sharp s and accented capitals, whose case changes are not one-to-one.
        QStringList probes{QString(), QStringLiteral(" "), QStringLiteral("İstambul"), QStringLiteral("ǅ"),
                           QStringLiteral("ΣΟΦΙΑ"), QStringLiteral("straße"), QStringLiteral("ÉÇÃ")};
        for (const QString &w : words) {
            QString capital = w;
            // capital[0] and w.left(w.size() - 1) take each parsed word as non-empty.
            capital[0] = capital[0].toUpper();
            probes << w << w.toUpper() << capital << bare(w) << accented(w) << accented(w).toUpper()
                   << w + u's' << w.left(w.size() - 1);
        }
        qsizetype agreed_known = 0;
        for (const QString &p : std::as_const(probes)) {
            // A probe is expected to be known only if it is non-empty and its lowercase form is in
            // the set, so the empty string is never known.
            const bool expected = !p.isEmpty() && set.contains(p.toLower());
            QVERIFY2(is_known_word(p) == expected, qPrintable(p));
            agreed_known += expected;
        }
        // Every file word is itself a probe found in the set, so at least words.size() probes must
        // agree as known. This stops the test from passing when everything is reported unknown.
        QVERIFY(agreed_known >= words.size());
    }

    void excluded_forms()
    {
        QVERIFY(!se_form_not_excluded(QStringLiteral("calhar-se")));
        // The exclusion ignores case: "Calhar-Se" is excluded like "calhar-se".
        QVERIFY(!se_form_not_excluded(QStringLiteral("Calhar-Se")));
        QVERIFY(se_form_not_excluded(QStringLiteral("chama-se")));
    }

    void real_words_of_the_dictionary_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("builtin_word_list") << "builtin_word_list";
        QTest::newRow("deep_marker_9_whitelist") << "deep_marker_9_whitelist";
        QTest::newRow("no_inversion_words") << "no_inversion_words";
        QTest::newRow("oe_verb_forms") << "oe_verb_forms";
    }
    void real_words_of_the_dictionary()
    {
#ifdef CORVELO_HAVE_HUNSPELL
        QFETCH(QString, name);
        // The dictionary is read from fixed system paths, and the test is skipped when the .dic
        // file is absent.
        const char *aff = "/usr/share/hunspell/pt_PT.aff";
        const char *dic = "/usr/share/hunspell/pt_PT.dic";
        if (!QFile::exists(QString::fromLatin1(dic)))
            QSKIP("no pt_PT dictionary");
        Hunspell speller(aff, dic);
        QStringList unknown;
        for (const QString &w : list_by_name(name))
            if (!speller.spell(w.toStdString()))
                unknown.append(w);
        // All unknown entries are gathered first, so one failure message names every one of them,
        // separated by spaces.
        QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(u' ')));
#else
        // Without Hunspell at build time, every row of this test is skipped.
        QSKIP("built without Hunspell");
#endif
    }
};

// The test runs without a GUI application object.
QTEST_GUILESS_MAIN(TestDetectWordLists)
#include "test_detect_word_lists.moc"
