// Shape of the built-in lists under data/lists and of the word files under data/words:
// counts, fixed empty and advanced-only offers, categories, duplicates and clean text.
#include "database/builtin_lists.h"
#include "database/database_texts.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <QtTest>

namespace {

const QString kAdvancedMarker = QStringLiteral("[avançado]");

// Checks what every data file must satisfy beyond its format: UTF-8 without a byte-order
// mark, LF line ends, no blank at the end of a line, no no-break space; returns the lines.
QStringList read_clean_lines(const QString &path, QStringList &faults)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        faults << QStringLiteral("cannot open %1").arg(path);
        return {};
    }
    const QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        faults << QStringLiteral("byte-order mark");
    if (bytes.contains('\r'))
        faults << QStringLiteral("CR in line ends");
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        faults << QStringLiteral("no line end after the last line");
    QStringDecoder dec(QStringDecoder::Utf8);
    const QString text = dec(bytes);
    if (dec.hasError())
        faults << QStringLiteral("not valid UTF-8");
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (int i = 0; i < lines.size(); ++i) {
        const QString &l = lines[i];
        if (!l.isEmpty() && (l.back() == QLatin1Char(' ') || l.back() == QLatin1Char('\t')))
            faults << QStringLiteral("line %1: blank at the end").arg(i + 1);
        if (l.contains(QChar(0x00A0)))
            faults << QStringLiteral("line %1: no-break space").arg(i + 1);
    }
    return lines;
}

bool clean_text(const QString &s)
{
    return !s.isEmpty() && s.trimmed() == s && !s.contains(QLatin1String("  "));
}

// Faults of the offers that the loader accepts but a reader would not want: stray blanks,
// suggestions not joined by ", ", a suggestion repeated or equal to its error.
QStringList offer_faults(const corvelo::BuiltinList &list)
{
    QStringList faults;
    for (int i = 0; i < list.offers.size(); ++i) {
        const corvelo::ListOffer &o = list.offers[i];
        const QString where = QStringLiteral("offer %1 \"%2\"").arg(i + 1).arg(o.erro);
        if (!o.erro.isEmpty() && !clean_text(o.erro))
            faults << where + QStringLiteral(": error text with stray blanks");
        if (o.sugestao.isEmpty())
            continue;
        const QStringList sug = o.sugestao.split(QStringLiteral(", "));
        QSet<QString> seen;
        for (const QString &s : sug) {
            if (!clean_text(s) || s.contains(QLatin1Char(',')))
                faults << where + QStringLiteral(": suggestions not joined by \", \"");
            if (seen.contains(s))
                faults << where + QStringLiteral(": suggestion %1 twice").arg(s);
            seen.insert(s);
        }
        if (sug.contains(o.erro))
            faults << where + QStringLiteral(": suggestion equal to the error");
    }
    return faults;
}

const corvelo::BuiltinList *find_list(const QString &name)
{
    for (int i = 0; i < corvelo::list_count; ++i)
        if (name == QLatin1String(corvelo::list_name(corvelo::ListId(i))))
            return &corvelo::BuiltinLists::instance().list(corvelo::ListId(i));
    return nullptr;
}

// "3", "1-5", "280-333,12": 1-based offer positions.
QSet<int> positions(const QString &spec)
{
    QSet<int> out;
    for (const QString &part : spec.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList r = part.split(QLatin1Char('-'));
        const int a = r[0].toInt();
        const int b = r.size() > 1 ? r[1].toInt() : a;
        for (int i = a; i <= b; ++i)
            out.insert(i);
    }
    return out;
}

} // namespace

class TestDataLists : public QObject {
    Q_OBJECT
private slots:
    void list_shape_data();
    void list_shape();
    void every_list_file_is_well_formed_data();
    void every_list_file_is_well_formed();
    void word_file_shape_data();
    void word_file_shape();
    void auto_translation_has_the_dashes();
    void brazilian_words_are_not_earlier_european_spellings();
};

// One row per built-in list. Columns:
//   minimum offers, minimum offers with a suggestion,
//   exact: the offer count must equal the minimum (fixed positions depend on it),
//   empty: positions of the offers with an empty error text (all others non-empty),
//   advanced: positions of the offers made only in advanced mode,
//   categories: minimum offers per category key ("key=count,..."); "" = any one category.
void TestDataLists::list_shape_data()
{
    QTest::addColumn<int>("min_offers");
    QTest::addColumn<int>("min_with_suggestion");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<QString>("empty");
    QTest::addColumn<QString>("advanced");
    QTest::addColumn<QString>("categories");

    QTest::newRow("seed_brazilian_words") << 790 << 690 << false << "" << ""
                                          << "brazilian_words_message=790";
    QTest::newRow("seed_gerunds") << 261 << 258 << false << "" << "" << "gerunds=261";
    QTest::newRow("seed_maybe_brazilian") << 89 << 67 << false << "" << "" << "maybe_brazilian=89";
    QTest::newRow("seed_third_person_usage") << 333 << 306 << true << "279" << "280-333"
                                             << "third_person_usage=333";
    QTest::newRow("seed_ocr_errors") << 1563 << 1561 << false << "" << "" << "ocr_errors=1563";
    QTest::newRow("seed_ocr_errors_b") << 41 << 41 << false << "" << "" << "ocr_errors_b=41";
    QTest::newRow("seed_ocr_small") << 7 << 7 << true << "" << "" << "shared_s=7";
    QTest::newRow("seed_ocr_pairs") << 7 << 7 << true << "" << "" << "";
    QTest::newRow("seed_confusions") << 43 << 43 << true << "" << "" << "shared_s=43";
    QTest::newRow("seed_common_errors_large") << 2112 << 2111 << false << "" << "" << "shared_t=2112";
    QTest::newRow("seed_common_errors_b") << 74 << 73 << true << "" << "" << "shared_s=74";
    QTest::newRow("seed_common_errors") << 1558 << 1501 << false << "" << "" << "shared_t=1558";
    QTest::newRow("seed_common_errors_single") << 1 << 1 << true << "" << "" << "common_errors_single=1";
    QTest::newRow("seed_missing_accents_c") << 14 << 14 << true << "" << "" << "shared_u=14";
    QTest::newRow("seed_missing_accents") << 1467 << 1467 << false << "" << "" << "shared_u=1467";
    QTest::newRow("seed_missing_accents_a") << 20 << 20 << true << "" << "" << "missing_accents_a=20";
    QTest::newRow("seed_missing_accents_b") << 11 << 11 << true << "" << "" << "shared_s=11";
    QTest::newRow("seed_spelling_agreement") << 4812 << 4811 << false << "1161" << ""
                                             << "spelling_agreement=4811";
    QTest::newRow("seed_spelling_agreement_extra") << 10 << 5 << true << "1-5" << "" << "shared_s=5";
    QTest::newRow("seed_spelling_agreement_small") << 13 << 11 << true << "1-2" << ""
                                                   << "spelling_agreement_small=11";
    QTest::newRow("seed_syntax_conversion") << 170 << 169 << false << "" << ""
                                            << "syntax_conversion=170";
    QTest::newRow("seed_sentence_construction") << 166 << 131 << false << "" << ""
                                                << "sentence_construction=166";
    QTest::newRow("seed_slang") << 27 << 1 << true << "1" << "2" << "slang=27";
    QTest::newRow("seed_other_language")
        << 142 << 95 << false << "" << ""
        << "other_language_message=118,other_language_b=21,other_language_c=3";
    QTest::newRow("seed_auto_translation") << 50 << 0 << false << "" << "" << "auto_translation=50";
    QTest::newRow("seed_advanced_extras") << 5 << 0 << true << "" << "" << "advanced_extras=5";
}

void TestDataLists::list_shape()
{
    QFETCH(int, min_offers);
    QFETCH(int, min_with_suggestion);
    QFETCH(bool, exact);
    QFETCH(QString, empty);
    QFETCH(QString, advanced);
    QFETCH(QString, categories);

    const QString name = QString::fromLatin1(QTest::currentDataTag());
    const corvelo::BuiltinList *list = find_list(name);
    QVERIFY2(list, "no such list");
    QVERIFY2(list->found, "list file missing");
    QVERIFY2(list->problems.isEmpty(), qPrintable(list->problems.join(QLatin1String("; "))));
    const QStringList faults = offer_faults(*list);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));

    const int n = int(list->offers.size());
    if (exact)
        QCOMPARE(n, min_offers);
    else
        QVERIFY2(n >= min_offers, qPrintable(QStringLiteral("%1 offers").arg(n)));

    const QSet<int> empties = positions(empty);
    const QSet<int> adv = positions(advanced);
    int with_suggestion = 0;
    QHash<QString, int> per_category;
    QSet<QPair<QString, QString>> pairs;
    QSet<QString> lowered_errors;
    for (int i = 0; i < n; ++i) {
        const corvelo::ListOffer &o = list->offers[i];
        const int pos = i + 1;
        const QString where = QStringLiteral("offer %1 \"%2\"").arg(pos).arg(o.erro);
        QVERIFY2(o.erro.isEmpty() == empties.contains(pos),
                 qPrintable(where + QLatin1String(": empty error text out of place")));
        QVERIFY2(o.advanced_only == adv.contains(pos),
                 qPrintable(where + QLatin1String(": advanced mark out of place")));
        if (!o.sugestao.isEmpty())
            ++with_suggestion;
        ++per_category[o.msg];
        if (o.erro.isEmpty())
            continue;
        const QPair<QString, QString> key(o.erro, o.sugestao);
        QVERIFY2(!pairs.contains(key), qPrintable(where + QLatin1String(": repeated (error, suggestion)")));
        pairs.insert(key);
        // Entries are searched in lower-cased text: two lower-case entries with one error
        // text are one entry written twice.
        if (o.erro == o.erro.toLower()) {
            QVERIFY2(!lowered_errors.contains(o.erro), qPrintable(where + QLatin1String(": error text repeated")));
            lowered_errors.insert(o.erro);
        }
    }
    QVERIFY2(with_suggestion >= min_with_suggestion,
             qPrintable(QStringLiteral("%1 offers with a suggestion").arg(with_suggestion)));

    if (categories.isEmpty()) {
        QCOMPARE(per_category.size(), 1);
    } else {
        QSet<QString> expected;
        for (const QString &kv : categories.split(QLatin1Char(','))) {
            const QString text = corvelo::BuiltinLists::category_text(kv.section(QLatin1Char('='), 0, 0));
            const int min = kv.section(QLatin1Char('='), 1).toInt();
            QVERIFY2(!text.isEmpty(), qPrintable(QLatin1String("unknown key in ") + kv));
            expected.insert(text);
            QVERIFY2(per_category.value(text) >= min,
                     qPrintable(QStringLiteral("%1: %2 offers").arg(kv).arg(per_category.value(text))));
        }
        for (auto it = per_category.cbegin(); it != per_category.cend(); ++it)
            QVERIFY2(expected.contains(it.key()), qPrintable(QLatin1String("unexpected category ") + it.key()));
    }
}

// Every file under data/lists, with or without a row above, is a known list and keeps the
// format (the finer checks of the offers are made for the lists with a row).
void TestDataLists::every_list_file_is_well_formed_data()
{
    QTest::addColumn<QString>("path");
    QDirIterator it(QStringLiteral(CORVELO_SOURCE_DIR "/data/lists"), QDir::Files);
    int count = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        QTest::newRow(qPrintable(it.fileName())) << path;
        ++count;
    }
    if (count == 0)
        QTest::newRow("no list files") << QString();
}

void TestDataLists::every_list_file_is_well_formed()
{
    QFETCH(QString, path);
    QVERIFY2(!path.isEmpty(), "no list under data/lists");
    QVERIFY2(path.endsWith(QLatin1String(".tsv")), "a list file ends in .tsv");
    const QString name = path.section(QLatin1Char('/'), -1).chopped(4);
    const corvelo::BuiltinList *list = find_list(name);
    QVERIFY2(list, "not the name of a built-in list");
    QStringList faults;
    read_clean_lines(path, faults);
    faults += list->problems;
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));
    QVERIFY(!list->offers.isEmpty());
}

// Word files: one entry a line, "#" comments. Columns: minimum entries; fields per line.
void TestDataLists::word_file_shape_data()
{
    QTest::addColumn<int>("min_entries");
    QTest::addColumn<int>("fields");

    QTest::newRow("auto_translation_words_a") << 30 << 1;
    QTest::newRow("auto_translation_words_b") << 15 << 1;
    QTest::newRow("advanced_words") << 25 << 1;
    QTest::newRow("translator_signatures_br") << 15 << 1;
    QTest::newRow("translator_signatures_pt") << 12 << 1;
    QTest::newRow("translator_signatures_other") << 1 << 1;
    QTest::newRow("brazilian_words_exceptions") << 1 << 3;
    QTest::newRow("spelling_agreement_exceptions") << 1 << 2;
}

void TestDataLists::word_file_shape()
{
    QFETCH(int, min_entries);
    QFETCH(int, fields);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    QString path = QStringLiteral(":/data/words/%1.txt").arg(name);
    if (!QFile::exists(path))
        path = QStringLiteral(":/data/words/%1.tsv").arg(name);
    QStringList faults;
    const QStringList lines = read_clean_lines(path, faults);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));
    QSet<QString> seen;
    int entries = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &l = lines[i];
        if (l.isEmpty() || l.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = l.split(QLatin1Char('\t'));
        const QString where = QStringLiteral("line %1: %2").arg(i + 1).arg(l);
        QVERIFY2(f.size() == fields, qPrintable(where + QLatin1String(": wrong number of fields")));
        for (const QString &field : f)
            QVERIFY2(clean_text(field), qPrintable(where + QLatin1String(": empty field or stray blanks")));
        const QString key = f[0].toLower();
        QVERIFY2(!seen.contains(key), qPrintable(where + QLatin1String(": repeated")));
        seen.insert(key);
        ++entries;
    }
    QVERIFY2(entries >= min_entries, qPrintable(QStringLiteral("%1 entries").arg(entries)));
}

// The automatic-translation list carries the two dashes that the translation leaves.
void TestDataLists::auto_translation_has_the_dashes()
{
    const auto &list = corvelo::BuiltinLists::instance().list(corvelo::ListId::seed_auto_translation);
    QStringList errors;
    for (const auto &o : list.offers)
        errors << o.erro;
    QVERIFY(errors.contains(QStringLiteral("--")));
    QVERIFY(errors.contains(QString(QChar(0x2014))));
}

// A European subtitle written before the spelling agreement ("jóia", "heróico", "lêem") must
// not look Brazilian: no word of a Brazilian-word error is an earlier European spelling, as
// the spelling-agreement lists hold them.
void TestDataLists::brazilian_words_are_not_earlier_european_spellings()
{
    using corvelo::ListId;
    const auto &all = corvelo::BuiltinLists::instance();
    QSet<QString> earlier;
    for (ListId id : {ListId::seed_spelling_agreement, ListId::seed_spelling_agreement_extra,
                      ListId::seed_spelling_agreement_small})
        for (const auto &o : all.list(id).offers)
            if (!o.erro.isEmpty())
                earlier.insert(o.erro.toLower());
    if (earlier.isEmpty())
        QSKIP("the spelling-agreement lists are not there");
    QStringList clashes;
    for (const auto &o : all.list(ListId::seed_brazilian_words).offers)
        for (const QString &w : o.erro.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (earlier.contains(w))
                clashes << o.erro;
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1String(", "))));
}

QTEST_GUILESS_MAIN(TestDataLists)
#include "test_data_lists.moc"
