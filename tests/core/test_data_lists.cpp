// Shape of the built-in lists under data/lists and of the word files under data/words: every
// line of a file is loaded in its place, categories, suggestions, duplicates and clean text.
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

// What a list file's offer line says, read from the text: its error ("" for "(vazio)") and
// whether it ends with the advanced mark.
struct FileOffer {
    QString erro;
    bool advanced = false;
    int line = 0;
};

QVector<FileOffer> offer_lines(const QString &list_name)
{
    QStringList faults;
    const QStringList lines =
        read_clean_lines(QStringLiteral(CORVELO_SOURCE_DIR "/data/lists/%1.tsv").arg(list_name), faults);
    QVector<FileOffer> out;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &l = lines[i];
        if (l.isEmpty() || l.startsWith(QLatin1Char('#')) || l.startsWith(QLatin1Char('@')))
            continue;
        const QString erro = l.section(QLatin1Char('\t'), 0, 0);
        out.append({erro == QLatin1String("(vazio)") ? QString() : erro,
                    l.endsWith(QLatin1Char('\t') + kAdvancedMarker), i + 1});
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
//   suggestions: "all" (every offer with an error text has one), "some" (one at least) or "none",
//   categories: the category keys the list uses ("a,b"); "" = any one category,
//   known: error texts the list holds ("a|b"),
//   offers: the number of offers where the list is that many by what it is, else -1.
// Whatever the file holds, every offer line of it is one offer in its place, "(vazio)" lines
// the empty ones and lines with the advanced mark the advanced-only ones.
void TestDataLists::list_shape_data()
{
    QTest::addColumn<QString>("suggestions");
    QTest::addColumn<QString>("categories");
    QTest::addColumn<QString>("known");
    QTest::addColumn<int>("offers");

    QTest::newRow("seed_brazilian_words") << "some" << "brazilian_words_message" << "ônibus" << -1;
    QTest::newRow("seed_gerunds") << "all" << "gerunds" << "estou fazendo" << -1;
    QTest::newRow("seed_maybe_brazilian") << "some" << "maybe_brazilian" << "" << -1;
    QTest::newRow("seed_third_person_usage") << "all" << "third_person_usage" << "você está" << -1;
    QTest::newRow("seed_ocr_errors") << "all" << "ocr_errors" << "" << -1;
    QTest::newRow("seed_ocr_errors_b") << "all" << "ocr_errors_b" << "" << -1;
    // The grave accent of every contraction of "a", read as acute.
    QTest::newRow("seed_ocr_small") << "all" << "shared_s"
                                    << "á|ás|áquele|áquela|áqueles|áquelas|áquilo" << -1;
    QTest::newRow("seed_ocr_pairs") << "all" << "" << "eie" << -1;
    QTest::newRow("seed_confusions") << "all" << "shared_s" << "" << -1;
    QTest::newRow("seed_common_errors_large") << "all" << "shared_t" << "" << -1;
    QTest::newRow("seed_common_errors_b") << "all" << "shared_s" << "" << -1;
    QTest::newRow("seed_common_errors") << "all" << "shared_t" << "" << -1;
    // One error with a category of its own.
    QTest::newRow("seed_common_errors_single") << "all" << "common_errors_single" << "concerteza" << 1;
    QTest::newRow("seed_missing_accents_c") << "all" << "shared_u" << "" << -1;
    QTest::newRow("seed_missing_accents") << "all" << "shared_u" << "" << -1;
    QTest::newRow("seed_missing_accents_a") << "all" << "missing_accents_a" << "Joao" << -1;
    QTest::newRow("seed_missing_accents_b") << "all" << "shared_s" << "" << -1;
    QTest::newRow("seed_spelling_agreement") << "all" << "spelling_agreement" << "acção" << -1;
    // Every person of "haver de".
    QTest::newRow("seed_spelling_agreement_extra") << "all" << "shared_s"
                                                   << "hei-de|hás-de|há-de|heis-de|hão-de" << -1;
    QTest::newRow("seed_spelling_agreement_small") << "all" << "spelling_agreement_small"
                                                   << "na Primavera|no Verão|no Outono|no Inverno" << -1;
    QTest::newRow("seed_syntax_conversion") << "all" << "syntax_conversion" << "" << -1;
    QTest::newRow("seed_sentence_construction") << "all" << "sentence_construction" << "" << -1;
    QTest::newRow("seed_slang") << "some" << "slang" << "" << -1;
    QTest::newRow("seed_other_language") << "some" << "other_language_message,other_language_b,other_language_c"
                                         << "" << -1;
    QTest::newRow("seed_auto_translation") << "none" << "auto_translation" << "--" << -1;
    QTest::newRow("seed_advanced_extras") << "none" << "advanced_extras" << "google translate" << -1;
}

void TestDataLists::list_shape()
{
    QFETCH(QString, suggestions);
    QFETCH(QString, categories);
    QFETCH(QString, known);
    QFETCH(int, offers);

    const QString name = QString::fromLatin1(QTest::currentDataTag());
    const corvelo::BuiltinList *list = find_list(name);
    QVERIFY2(list, "no such list");
    QVERIFY2(list->found, "list file missing");
    QVERIFY2(list->problems.isEmpty(), qPrintable(list->problems.join(QLatin1String("; "))));
    const QStringList faults = offer_faults(*list);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));

    const int n = int(list->offers.size());
    QVERIFY(n > 0);
    if (offers >= 0)
        QCOMPARE(n, offers);
    const QVector<FileOffer> lines = offer_lines(name);
    QCOMPARE(n, int(lines.size()));

    int with_suggestion = 0, with_error = 0;
    QHash<QString, int> per_category;
    QSet<QPair<QString, QString>> pairs;
    QSet<QString> lowered_errors, errors;
    for (int i = 0; i < n; ++i) {
        const corvelo::ListOffer &o = list->offers[i];
        const QString where = QStringLiteral("offer %1 \"%2\" (line %3)").arg(i + 1).arg(o.erro).arg(lines[i].line);
        QVERIFY2(o.erro == lines[i].erro, qPrintable(where + QLatin1String(": not the error text of its line")));
        QVERIFY2(o.advanced_only == lines[i].advanced,
                 qPrintable(where + QLatin1String(": advanced mark not as on its line")));
        ++per_category[o.msg];
        if (o.erro.isEmpty())
            continue;
        ++with_error;
        if (!o.sugestao.isEmpty())
            ++with_suggestion;
        errors.insert(o.erro);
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
    const QString counted = QStringLiteral("%1 of %2 offers with a suggestion").arg(with_suggestion).arg(with_error);
    if (suggestions == QLatin1String("all"))
        QVERIFY2(with_suggestion == with_error, qPrintable(counted));
    else if (suggestions == QLatin1String("none"))
        QVERIFY2(with_suggestion == 0, qPrintable(counted));
    else
        QVERIFY2(with_suggestion > 0, qPrintable(counted));

    for (const QString &e : known.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        QVERIFY2(errors.contains(e), qPrintable(QLatin1String("no offer of ") + e));

    if (categories.isEmpty()) {
        QCOMPARE(per_category.size(), 1);
    } else {
        QSet<QString> expected;
        for (const QString &key : categories.split(QLatin1Char(','))) {
            const QString text = corvelo::BuiltinLists::category_text(key);
            QVERIFY2(!text.isEmpty(), qPrintable(QLatin1String("unknown key ") + key));
            expected.insert(text);
            QVERIFY2(per_category.value(text) > 0, qPrintable(key + QLatin1String(": no offer")));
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

// Word files: one entry a line, "#" comments. Column: fields per line. A one-field list is
// read whole by the word-list reader.
void TestDataLists::word_file_shape_data()
{
    QTest::addColumn<int>("fields");

    QTest::newRow("auto_translation_words_a") << 1;
    QTest::newRow("auto_translation_words_b") << 1;
    QTest::newRow("advanced_words") << 1;
    QTest::newRow("translator_signatures_br") << 1;
    QTest::newRow("translator_signatures_pt") << 1;
    QTest::newRow("translator_signatures_other") << 1;
    QTest::newRow("brazilian_words_exceptions") << 3;
    QTest::newRow("spelling_agreement_exceptions") << 2;
}

void TestDataLists::word_file_shape()
{
    QFETCH(int, fields);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    QString path = QStringLiteral(":/data/words/%1.txt").arg(name);
    if (!QFile::exists(path))
        path = QStringLiteral(":/data/words/%1.tsv").arg(name);
    QStringList faults;
    const QStringList lines = read_clean_lines(path, faults);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));
    QSet<QString> seen;
    QStringList entries;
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
        entries << l;
    }
    QVERIFY(!entries.isEmpty());
    if (fields == 1)
        QCOMPARE(corvelo::builtin_word_file(name), entries);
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
