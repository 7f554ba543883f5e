// The error database: the offer rules, the rebuild from the lists and its presence test.
#include "database/builtin_lists.h"
#include "database/database_texts.h"
#include "database/error_database.h"
#include "database/external_database.h"
#include "database/rebuild.h"
#include "foundation/fixed_text.h"
#include "subtitles/loaded_subtitle.h"
#include "subtitles/subtitle_open.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

using namespace corvelo;

namespace {

// The two search texts of a subtitle as the reader builds them: lower case, the word index
// with punctuation and line breaks blanked.
LoadedSubtitle make_subtitle(const QStringList &texts)
{
    // Builds only the fields the presence test and the counters read.
    LoadedSubtitle s;
    s.subtitle_texts = texts;
    for (const QString &t : texts) {
        const QString lower = t.toLower();
        QString blanked = lower;
        // Every character that is not a letter, a digit or '-' becomes a space. Hyphenated words
        // such as pôr-do-sol stay whole, while punctuation and the | line mark split words. For
        // example, "café, da manhã" becomes "café  da manhã".
        for (QChar &c : blanked)
            if (!c.isLetterOrNumber() && c != u'-')
                c = u' ';
        // The lowercase text only turns | into a space and keeps the punctuation. This is why a
        // phrase broken by a comma is absent, but one broken by a line is found.
        s.subtitle_lowercase_text += u' ' + QString(lower).replace(u'|', u' ');
        // A space on each side keeps the end of one text from running into the start of the next.
        s.subtitle_word_index += u' ' + blanked + u' ';
    }
    // The count text is the number of texts, for example "3" for three lines.
    s.subtitle_count_text = QString::number(texts.size());
    return s;
}

// A function-local static, so the fixture folder is parsed on first use and then shared by every
// test in the process.
const BuiltinLists &fixture_lists()
{
    static const BuiltinLists lists =
        BuiltinLists::load_from_folder(QStringLiteral(CORVELO_FIXTURES "/lists"));
    return lists;
}

// Error texts of the kept entries, in the order they were kept.
QStringList errors_of(const ErrorDatabase &db)
{
    QStringList out;
    for (const auto &e : db.error_database)
        out << e.erro;
    return out;
}

// The plain form of the rebuild's presence test, offer by offer.
void reference_offer_all(ErrorDatabase &db, const BuiltinLists &lists)
{
    // Offers each list in ListId order through adicionar_na_db, which searches the subtitle per
    // offer. The rebuild's automaton is compared against this.
    for (int i = 0; i < list_count; ++i) {
        const ListId id = ListId(i);
        // OCR pairs never enter the table; the rebuild puts them in ocr_pair_errors instead.
        if (id == ListId::seed_ocr_pairs)
            continue;
        // Offers marked advanced-only are skipped unless advanced mode is on, the same rule the
        // rebuild keeps.
        for (const ListOffer &o : lists.list(id).offers)
            if (!o.advanced_only || db.mode.advanced)
                db.adicionar_na_db(o.erro, o.msg, o.sugestao);
    }
}

} // namespace

class TestDatabaseRebuild : public QObject {
    Q_OBJECT
private slots:
    void init();
    void parse_list_lines();
    void missing_list_is_empty();
    void compiled_in_lists_are_well_formed();
    void compiled_in_lists_follow_their_rules();
    void compiled_in_lists_are_the_text_files();
    void image_round_trip();
    void damaged_images_give_empty_lists();
    void known_words_of_an_image();
    void presence_data();
    void presence();
    void duplicates_data();
    void duplicates();
    void dictionary_mode_switches_duplicate_test_off();
    void load_all_entries_keeps_everything();
    void quiet_mode_loads_brazilian_words_only();
    void mode_two_skips_the_boxes();
    void an_unreadable_external_database_is_left_out_data();
    void an_unreadable_external_database_is_left_out();
    void replay_mode_keeps_error_log();
    void advanced_only_offers_data();
    void advanced_only_offers();
    void boxes_load_in_their_order();
    void presence_of_read_subtitles_is_the_plain_search();
    void automaton_agrees_with_reference_data();
    void automaton_agrees_with_reference();
    void auto_translation_word_files();
    void ocr_pairs();
    void procurar_duplicados_data();
    void procurar_duplicados();
    void message_list();

private:
    // One folder for the whole test object, emptied and recreated by init before each test
    // function.
    QTemporaryDir tmp_;
    // Every database built here searches the fixture lists, and its program folder is tmp_, which
    // init empties. A file left by one test is therefore never seen by the next.
    ErrorDatabase fresh_db(ProgramMode mode = {})
    {
        ErrorDatabase db;
        db.mode = mode;
        db.lists = &fixture_lists();
        db.set_program_folder(tmp_.path());
        return db;
    }
};

void TestDatabaseRebuild::init()
{
    // removeRecursively deletes the folder itself as well, so mkpath is needed to bring it back.
    QDir(tmp_.path()).removeRecursively();
    QDir().mkpath(tmp_.path());
}

void TestDatabaseRebuild::parse_list_lines()
{
    // Holds comments, a blank line, a CR line end, a (vazio) line, an advanced flag, a second
    // @categoria with an unknown key, a line with a bad third field, one with too many fields and
    // a lone word.
    const QString text = QStringLiteral("# comment\n\n@categoria slang\r\n(vazio)\nporra\n"
                                        "caraças\t\t[avançado]\nfixe\tbom, porreiro\n"
                                        "@categoria nonsense\nx\ty\tz\na\tb\tc\td\nw\n");
    // Problems are prefixed with the list's file name and the line number.
    const BuiltinList l = BuiltinLists::parse(ListId::seed_slang, text);
    // The five offers are (vazio), porra, caraças, fixe and w. The comment, the blank line, the
    // header lines and the two faulty lines give no offer.
    QCOMPARE(l.offers.size(), 5);
    // (vazio) stands for an offer whose error text is empty.
    QCOMPARE(l.offers[0].erro, QString());
    QCOMPARE(l.offers[1].erro, QStringLiteral("porra"));
    // The message comes from the slang category, even though its header line ended in \r.
    QCOMPARE(l.offers[1].msg, QStringLiteral("Calão:"));
    QVERIFY(!l.offers[1].advanced_only);
    // [avançado] in the third field sets advanced_only, and the empty second field gives an empty
    // suggestion.
    QVERIFY(l.offers[2].advanced_only);
    QCOMPARE(l.offers[2].sugestao, QString());
    QCOMPARE(l.offers[3].sugestao, QStringLiteral("bom, porreiro"));
    QCOMPARE(l.category_key, QStringLiteral("slang"));
    // Unknown key, bad third field, too many fields.
    QCOMPARE(l.problems.size(), 3);
    QVERIFY(l.problems[0].startsWith(QStringLiteral("seed_slang.tsv:8:")));
    // After the unknown key, offers still parse but their message is empty.
    QCOMPARE(l.offers[4].erro, QStringLiteral("w"));
    QCOMPARE(l.offers[4].msg, QString());
}

void TestDatabaseRebuild::missing_list_is_empty()
{
    // A folder without seed files leaves every list not found and empty.
    const BuiltinLists lists = BuiltinLists::load_from_folder(tmp_.path());
    for (int i = 0; i < list_count; ++i) {
        QVERIFY(!lists.list(ListId(i)).found);
        QVERIFY(lists.list(ListId(i)).offers.isEmpty());
    }
    ErrorDatabase db;
    db.lists = &lists;
    LoadedSubtitle s = make_subtitle({"um ônibus"});
    QStringList log;
    // Missing lists are not an error: the rebuild succeeds and keeps nothing.
    QVERIFY(rebuild_error_database(db, &s, DatabaseCategoryBoxes::all_ticked(), log));
    QCOMPARE(db.error_database_count, 0);
}

void TestDatabaseRebuild::compiled_in_lists_are_well_formed()
{
    const BuiltinLists &lists = BuiltinLists::instance();
    QVERIFY2(lists.problems().isEmpty(), qPrintable(lists.problems().join(u'\n')));
    for (int i = 0; i < list_count; ++i) {
        const BuiltinList &l = lists.list(ListId(i));
        for (const ListOffer &o : l.offers) {
            // Only the OCR pairs may lack a message, since they never become table entries.
            if (ListId(i) != ListId::seed_ocr_pairs)
                QVERIFY2(!o.msg.isEmpty(), list_name(ListId(i)));
            // An error text has no outer spaces, except one that is blank or empty.
            QVERIFY2(o.erro == o.erro.trimmed() || o.erro.trimmed().isEmpty(),
                     qPrintable(QString::fromLatin1(list_name(ListId(i))) + QStringLiteral(": ") + o.erro));
        }
    }
}

// The category of each list, the lists that share one, and the fixed places of the offers
// made only in advanced mode and of the empty offers.
void TestDatabaseRebuild::compiled_in_lists_follow_their_rules()
{
    using L = ListId;
    // The expected category key of each list; the keys shared_s, shared_t and shared_u are each
    // used by several lists.
    const std::pair<L, const char *> categories[] = {
        {L::seed_syntax_conversion, "syntax_conversion"},
        {L::seed_sentence_construction, "sentence_construction"},
        {L::seed_brazilian_words, "brazilian_words_message"},
        {L::seed_gerunds, "gerunds"},
        {L::seed_maybe_brazilian, "maybe_brazilian"},
        {L::seed_ocr_errors, "ocr_errors"},
        {L::seed_ocr_errors_b, "ocr_errors_b"},
        {L::seed_ocr_small, "shared_s"},
        {L::seed_confusions, "shared_s"},
        {L::seed_common_errors_large, "shared_t"},
        {L::seed_common_errors_b, "shared_s"},
        {L::seed_common_errors, "shared_t"},
        {L::seed_common_errors_single, "common_errors_single"},
        {L::seed_slang, "slang"},
        {L::seed_third_person_usage, "third_person_usage"},
        {L::seed_other_language, "other_language_message"},
        {L::seed_missing_accents_c, "shared_u"},
        {L::seed_missing_accents, "shared_u"},
        {L::seed_missing_accents_a, "missing_accents_a"},
        {L::seed_missing_accents_b, "shared_s"},
        {L::seed_auto_translation, "auto_translation"},
        {L::seed_advanced_extras, "advanced_extras"},
        {L::seed_spelling_agreement, "spelling_agreement"},
        {L::seed_spelling_agreement_extra, "shared_s"},
        {L::seed_spelling_agreement_small, "spelling_agreement_small"},
    };
    const BuiltinLists &lists = BuiltinLists::instance();
    for (const auto &[id, key] : categories) {
        const BuiltinList &l = lists.list(id);
        // A list missing from the compiled image is skipped rather than failed.
        if (!l.found)
            continue;
        // Beyond the key, every offer outside seed_other_language must carry the list's category
        // text as its message.
        QVERIFY2(l.category_key == QLatin1String(key), list_name(id));
        // Only seed_other_language changes its category.
        if (id != L::seed_other_language)
            for (const ListOffer &o : l.offers)
                QVERIFY2(o.msg == l.category_text, list_name(id));
    }
    QSet<QString> other;
    for (const ListOffer &o : lists.list(L::seed_other_language).offers)
        other.insert(o.msg);
    // seed_other_language may use at most three different messages.
    QVERIFY(other.size() <= 3);

    const auto &slang = lists.list(L::seed_slang).offers;
    // Guarded by size so that a shorter list is not indexed out of range. The first offer is
    // empty, the second is advanced-only, and all the rest are plain with an error text.
    if (slang.size() >= 2) {
        QVERIFY(slang[0].erro.isEmpty());
        QVERIFY(slang[1].advanced_only);
        for (qsizetype i = 2; i < slang.size(); ++i)
            QVERIFY(!slang[i].advanced_only && !slang[i].erro.isEmpty());
    }
    const auto &third = lists.list(L::seed_third_person_usage).offers;
    // Exactly the last 54 offers are advanced-only. In a list of 60, offers 6 to 59 are flagged
    // and 0 to 5 are not. Exactly one offer has an empty error.
    if (third.size() >= 54) {
        int empty = 0;
        for (qsizetype i = 0; i < third.size(); ++i) {
            QCOMPARE(third[i].advanced_only, i >= third.size() - 54);
            empty += third[i].erro.isEmpty() ? 1 : 0;
        }
        QCOMPARE(empty, 1);
    }
    const auto &extra = lists.list(L::seed_spelling_agreement_extra).offers;
    // Exactly the first five offers of this list are empty.
    for (qsizetype i = 0; i < extra.size(); ++i)
        QCOMPARE(extra[i].erro.isEmpty(), i < 5);
    const auto &small = lists.list(L::seed_spelling_agreement_small).offers;
    // Here exactly the first two are empty.
    for (qsizetype i = 0; i < small.size(); ++i)
        QCOMPARE(small[i].erro.isEmpty(), i < 2);
    // Nothing else is made only in advanced mode.
    for (int i = 0; i < list_count; ++i) {
        // seed_slang and seed_third_person_usage are the only lists allowed advanced-only offers.
        if (ListId(i) == L::seed_slang || ListId(i) == L::seed_third_person_usage)
            continue;
        for (const ListOffer &o : lists.list(ListId(i)).offers)
            QVERIFY2(!o.advanced_only, list_name(ListId(i)));
    }
}

// The build compiles data/lists into the program: what it carries is exactly what the
// loader makes of the text files as they stand now (a stale or unfaithful image fails here).
void TestDatabaseRebuild::compiled_in_lists_are_the_text_files()
{
    const QString folder = QStringLiteral(CORVELO_SOURCE_DIR "/data/lists");
    // nullptr asks for every list, not a single one; the words folder supplies the known words.
    const BuiltinLists parsed =
        BuiltinLists::load_from_folder(folder, nullptr, QStringLiteral(CORVELO_SOURCE_DIR "/data/words"));
    // Byte-for-byte equality of the two images.
    QVERIFY(BuiltinLists::instance().image() == parsed.image());
    // The automata searched where the program keeps them find what they find in the image.
    const QByteArrayView image = BuiltinLists::instance().image();
    // Reads straight from the program's own image instead of a copy.
    const BuiltinLists in_place = BuiltinLists::from_static_image(image.data(), image.size());
    const LoadedSubtitle s = make_subtitle({"Você pegou o trem das onze com a sua namorada?", "Fixe, pá! Estou de férias.",
                                            "O ônibus chegou atrasado; vou pegar um táxi pro aeroporto."});
    // presence gives one flag per pattern, set to 1 when the pattern is found in the subtitle.
    const std::vector<char> found = in_place.presence(s);
    QVERIFY(BuiltinLists::instance().presence(s) == found);
    // More than five hits, so the equality above is not merely two vectors of zeros.
    QVERIFY(std::count(found.begin(), found.end(), 1) > 5);
    // The word lists that stand in for missing word files, line for line as the resources.
    for (int i = 0; i < word_list_count; ++i) {
        const WordListId id = WordListId(i);
        // The word list's lines as the program's resources give them, in order.
        const QStringList lines = builtin_word_file(QLatin1String(word_list_name(id)));
        const ListOffers &offers = BuiltinLists::instance().word_list(id).offers;
        QVERIFY(!lines.isEmpty());
        QCOMPARE(offers.size(), lines.size());
        for (qsizetype k = 0; k < lines.size(); ++k) {
            QCOMPARE(offers[k].erro, lines[k]);
            QVERIFY(offers[k].sugestao.isEmpty());
            // The offers of word list 2 carry the advanced_word_file category, and those of every
            // other word list carry auto_translation.
            QCOMPARE(offers[k].msg, BuiltinLists::category_text(i == 2 ? QStringLiteral("advanced_word_file")
                                                                       : QStringLiteral("auto_translation")));
        }
    }
    const ListId quiet = ListId::seed_brazilian_words;
    // Passing the Brazilian words id as the filter keeps only that list.
    const BuiltinLists quiet_parsed =
        BuiltinLists::load_from_folder(folder, &quiet, QStringLiteral(CORVELO_SOURCE_DIR "/data/words"));
    // The quiet image must also match a fresh parse byte for byte.
    QVERIFY(BuiltinLists::brazilian_words_only().image() == quiet_parsed.image());
    // The quiet lists hold the Brazilian words alone, offer for offer the same.
    const BuiltinLists &q = BuiltinLists::brazilian_words_only();
    const BuiltinList &all_words = BuiltinLists::instance().list(quiet);
    QCOMPARE(q.list(quiet).offers.size(), all_words.offers.size());
    for (qsizetype i = 0; i < all_words.offers.size(); ++i) {
        QCOMPARE(q.list(quiet).offers[i].erro, all_words.offers[i].erro);
        QCOMPARE(q.list(quiet).offers[i].sugestao, all_words.offers[i].sugestao);
        QCOMPARE(q.list(quiet).offers[i].msg, all_words.offers[i].msg);
    }
    // Every other list in the quiet image is empty.
    for (int i = 0; i < list_count; ++i)
        if (ListId(i) != quiet)
            QVERIFY(q.list(ListId(i)).offers.isEmpty());
}

// Lists read back from their image, owned or in place, give every field as parsed.
void TestDatabaseRebuild::image_round_trip()
{
    const BuiltinLists &parsed = fixture_lists();
    // A copy, so the shifted buffer below can be built from it.
    const QByteArray bytes = parsed.image().toByteArray();
    // An image at an odd address is moved to an aligned one.
    QByteArray shifted = QByteArray(1, 'x') + bytes;
    // fromRawData does not copy, so from_image receives a pointer one byte past the buffer's
    // start. shifted must stay alive for this call.
    const BuiltinLists owned = BuiltinLists::from_image(QByteArray::fromRawData(shifted.constData() + 1, bytes.size()));
    // bytes outlives the loop, so reading it in place stays valid throughout.
    const BuiltinLists in_place = BuiltinLists::from_static_image(bytes.constData(), bytes.size());
    for (const BuiltinLists *lists : {&owned, &in_place}) {
        QVERIFY2(lists->problems() == parsed.problems(), qPrintable(lists->problems().join(u'\n')));
        QCOMPARE(lists->pattern_count(), parsed.pattern_count());
        for (int i = 0; i < list_count; ++i) {
            const BuiltinList &a = parsed.list(ListId(i));
            const BuiltinList &b = lists->list(ListId(i));
            QCOMPARE(b.found, a.found);
            QCOMPARE(b.category_key, a.category_key);
            QCOMPARE(b.category_text, a.category_text);
            QCOMPARE(b.offers.size(), a.offers.size());
            for (qsizetype k = 0; k < a.offers.size(); ++k) {
                const ListOffer x = a.offers[k], y = b.offers[k];
                QCOMPARE(y.erro, x.erro);
                QCOMPARE(y.msg, x.msg);
                QCOMPARE(y.sugestao, x.sugestao);
                QCOMPARE(y.advanced_only, x.advanced_only);
                QCOMPARE(y.pattern, x.pattern);
                // The offers container also answers pattern and advanced_only by index, and both
                // must agree with the copied ListOffer.
                QCOMPARE(b.offers.pattern(k), x.pattern);
                QCOMPARE(b.offers.advanced_only(k), x.advanced_only);
            }
        }
        const LoadedSubtitle s = make_subtitle({"O trem das onze", "Você quer café da manhã?"});
        // The automaton rebuilt from either image finds the same patterns as the parsed lists.
        QVERIFY(lists->presence(s) == parsed.presence(s));
    }
    // Equal error texts share one pattern, whatever their case.
    const BuiltinList l = BuiltinLists::parse(ListId::seed_slang, QStringLiteral("@categoria slang\nFixe\tbom\nfixe\tporreiro\n"));
    QCOMPARE(l.offers.size(), 2);
    // Both offers map to one pattern index, yet each error keeps its case as written.
    QCOMPARE(l.offers[0].pattern, l.offers[1].pattern);
    QCOMPARE(l.offers[0].erro, QStringLiteral("Fixe"));
}

// Bytes that are not a sound image never crash the loader: the lists come out empty, with
// a problem that the tests of the compiled-in lists would show.
void TestDatabaseRebuild::damaged_images_give_empty_lists()
{
    const QByteArray good = fixture_lists().image().toByteArray();
    // Refused: an empty array, the first 40 bytes, the image short by 8 bytes, and all zeros.
    QVector<QByteArray> refused{QByteArray(), good.left(40), good.left(good.size() - 8),
                                QByteArray(good.size(), '\0')};
    QByteArray wrong_version = good;
    // One header byte raised by one.
    wrong_version[8] = char(wrong_version[8] + 1);
    refused << wrong_version;
    // The size, offsets and counts of the header, each made huge.
    for (int field = 16; field <= 144; field += 8) {
        // Seventeen copies, one for each header field from 16 to 144. In each copy the byte at
        // field + 5 is set to 0x7f.
        QByteArray b = good;
        b[field + 5] = char(0x7f);
        refused << b;
    }
    // Words anywhere in the image made huge: refused or read soundly.
    QVector<QByteArray> others;
    // Steps 4 bytes at a time up to 4096, then 388 at a time, so a large image is sampled rather
    // than walked whole. Each site gives two images: one with byte at + 3 set to 0x7f, and one
    // with only the low bit of byte at flipped.
    for (qsizetype at = 152; at + 4 <= good.size(); at += at < 4096 ? 4 : 4 * 97) {
        QByteArray b = good;
        b[at + 3] = char(0x7f);
        others << b;
        b[at + 3] = good[at + 3];
        b[at] = char(b[at] ^ 0x01);
        others << b;
    }
    const LoadedSubtitle s = make_subtitle({"O trem das onze", "Você quer café da manhã?"});
    // The others may load or be refused; either way they must not crash and must come out
    // consistent.
    for (const QByteArray &b : refused + others) {
        const BuiltinLists lists = BuiltinLists::from_image(b);
        // A refusal is known by its first problem starting with "compiled lists:".
        const bool was_refused = !lists.problems().isEmpty()
                                 && lists.problems().first().startsWith(QStringLiteral("compiled lists:"));
        // The images built to be refused must be refused.
        if (refused.contains(b))
            QVERIFY(was_refused);
        // A refused image leaves no offers and no patterns at all.
        if (was_refused) {
            for (int i = 0; i < list_count; ++i)
                QVERIFY(lists.list(ListId(i)).offers.isEmpty());
            QCOMPARE(lists.pattern_count(), 0);
        }
        // Reading every string touches whatever the loader decoded. The check itself always holds;
        // only the absence of a crash matters.
        qsizetype units = 0;
        for (int i = 0; i < list_count; ++i)
            for (const ListOffer &o : lists.list(ListId(i)).offers)
                units += o.erro.size() + o.sugestao.size() + o.msg.size();
        QVERIFY(units >= 0);
        // The answer is ignored; the search must simply run over whatever was loaded.
        lists.presence(s);
    }
}

// The known words of a words folder, read back from an owned image and in place, are found
// in any case; an image whose words are out of order is refused.
void TestDatabaseRebuild::known_words_of_an_image()
{
    QVERIFY(QDir().mkpath(tmp_.path() + QStringLiteral("/words")));
    QFile f(tmp_.path() + QStringLiteral("/words/known_words.txt"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // A comment line, CRLF and LF line ends, a blank line, and CASA repeating casa in other case.
    f.write("# comentário\nÁgua\ncasa\r\n\nCASA\nzebra\nmaçã\n");
    f.close();
    // The words folder is passed explicitly, so the known words enter the image.
    const BuiltinLists parsed = BuiltinLists::load_from_folder(tmp_.path(), nullptr, tmp_.path() + QStringLiteral("/words"));
    const QByteArray bytes = parsed.image().toByteArray();
    const BuiltinLists owned = BuiltinLists::from_image(bytes);
    const BuiltinLists in_place = BuiltinLists::from_static_image(bytes.constData(), bytes.size());
    for (const BuiltinLists *lists : {&parsed, &owned, &in_place}) {
        QVERIFY(lists->problems().isEmpty());
        // Found whatever the case, including accented capitals.
        for (const char *w : {"água", "ÁGUA", "Casa", "casa", "zebra", "MAÇÃ", "maçã"})
            QVERIFY2(lists->is_known_word(QString::fromUtf8(w)), w);
        // Neither prefixes, plurals, unaccented forms, the comment line nor the empty string are
        // known.
        for (const char *w : {"", "agua", "casas", "cas", "# comentário", "maca", "zebr", "zebras", "a"})
            QVERIFY2(!lists->is_known_word(QString::fromUtf8(w)), w);
    }
    // The fixture lists were loaded without a words folder, so they know no words.
    QVERIFY(!fixture_lists().is_known_word(QStringLiteral("casa")));
    // Two word references swapped: the order is broken.
    const qsizetype known_at = qsizetype(*reinterpret_cast<const quint64 *>(bytes.constData() + 80));
    QByteArray swapped = bytes;
    std::memcpy(swapped.data() + known_at, bytes.constData() + known_at + 4, 4);
    std::memcpy(swapped.data() + known_at + 4, bytes.constData() + known_at, 4);
    const BuiltinLists refused = BuiltinLists::from_image(swapped);
    QVERIFY(!refused.problems().isEmpty());
    // The refused image knows none of the words.
    QVERIFY(!refused.is_known_word(QStringLiteral("casa")));
}

void TestDatabaseRebuild::presence_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("erro");
    QTest::addColumn<bool>("kept");

    QTest::newRow("whole word") << "Apanhei o trem." << "trem" << true;
    QTest::newRow("inside a longer word") << "Os tremoços" << "trem" << true;
    QTest::newRow("error lower-cased, accents too") << "ÔNIBUS" << "Ônibus" << true;
    // Expected absent: the comma splits the phrase, whereas the | line break in the next row
    // becomes a space in both search texts.
    QTest::newRow("phrase broken by punctuation") << "Vou tomar o café, da manhã" << "café da manhã" << false;
    QTest::newRow("phrase across lines") << "o café da|manhã" << "café da manhã" << true;
    // The error is lower-cased to ja before the search.
    QTest::newRow("error with capitals tested in small letters") << "ja sei" << "Ja" << true;
    QTest::newRow("absent") << "Nada a ver" << "trem" << false;
}

void TestDatabaseRebuild::presence()
{
    QFETCH(QString, text);
    QFETCH(QString, erro);
    QFETCH(bool, kept);
    const LoadedSubtitle s = make_subtitle({text});
    ErrorDatabase db = fresh_db();
    db.subtitle = &s;
    // Kept only if the lower-cased error is found in the subtitle; the offered counter counts it
    // either way.
    db.adicionar_na_db(erro, "M:", "x");
    QCOMPARE(db.error_database_count, kept ? 1 : 0);
    QCOMPARE(db.offered_entry_count, 1);
    // The batch form gives the same answer.
    ErrorDatabase batch = fresh_db();
    batch.subtitle = &s;
    // 40 "zzz" offers, none of which match, placed ahead of the real one, so the batch counts 41.
    QVector<ErrorDatabase::Offer> offers(40, ErrorDatabase::Offer{"zzz", "M:", ""});
    offers.append({erro, "M:", "x"});
    batch.offer_entries(offers);
    QCOMPARE(batch.error_database_count, kept ? 1 : 0);
    QCOMPARE(batch.offered_entry_count, 41);
}

void TestDatabaseRebuild::duplicates_data()
{
    QTest::addColumn<bool>("advanced");
    QTest::addColumn<QString>("second_suggestion");
    QTest::addColumn<int>("stored");
    // Normal mode keeps an exact repeat.
    QTest::newRow("same, normal mode") << false << "autocarro" << 2;
    // Advanced mode drops the repeat even though the messages A: and B: differ, so the message
    // plays no part in the duplicate test.
    QTest::newRow("same, advanced mode") << true << "autocarro" << 1;
    QTest::newRow("other suggestion, normal") << false << "machimbombo" << 2;
    QTest::newRow("other suggestion, advanced") << true << "machimbombo" << 2;
    // The suggestion is compared with its case, so Autocarro counts as different.
    QTest::newRow("suggestion differs in case, advanced") << true << "Autocarro" << 2;
}

void TestDatabaseRebuild::duplicates()
{
    QFETCH(bool, advanced);
    QFETCH(QString, second_suggestion);
    QFETCH(int, stored);
    const LoadedSubtitle s = make_subtitle({"um ônibus"});
    ErrorDatabase db = fresh_db({.advanced = advanced});
    db.subtitle = &s;
    db.adicionar_na_db("ônibus", "A:", "autocarro");
    db.adicionar_na_db("ônibus", "B:", second_suggestion);
    QCOMPARE(db.error_database_count, stored);
    QCOMPARE(int(db.error_database.size()), stored);
    QCOMPARE(db.offered_entry_count, 2);
    // After a clear the same entry is kept again.
    db.limpar_db();
    db.adicionar_na_db("ônibus", "A:", "autocarro");
    QCOMPARE(db.error_database_count, 1);
}

void TestDatabaseRebuild::dictionary_mode_switches_duplicate_test_off()
{
    const LoadedSubtitle s = make_subtitle({"um ônibus"});
    // Dictionary mode keeps exact repeats even in advanced mode.
    ErrorDatabase db = fresh_db({.advanced = true, .dictionary = true});
    db.subtitle = &s;
    db.adicionar_na_db("ônibus", "A:", "autocarro");
    db.adicionar_na_db("ônibus", "A:", "autocarro");
    QCOMPARE(db.error_database_count, 2);
}

void TestDatabaseRebuild::load_all_entries_keeps_everything()
{
    ErrorDatabase db = fresh_db();
    db.load_all_entries = true;
    db.adicionar_na_db("trem", "M:", "comboio");
    // Even with everything loaded, the empty error text is not kept. Three calls give two entries
    // and an offered count of two.
    db.adicionar_na_db("", "M:", "nada");
    db.add_lowercased_entry("LEGENDAS Por Tolmeira", "Assinatura:");
    QCOMPARE(db.error_database_count, 2);
    QCOMPARE(db.offered_entry_count, 2);
    // add_lowercased_entry stores the error in lower case.
    QCOMPARE(db.error_database[1].erro, QStringLiteral("legendas por tolmeira"));
    // TlstLegendas holds suggestion, message and error in that order, the reverse of the arguments
    // to adicionar_na_db.
    QCOMPARE(db.error_database[0], (TlstLegendas{"comboio", "M:", "trem"}));
}

void TestDatabaseRebuild::quiet_mode_loads_brazilian_words_only()
{
    const LoadedSubtitle s = make_subtitle({"O trem chegou. Te amo. acção", "Está chovendo, pero nao"});
    ErrorDatabase db = fresh_db({.quiet = true});
    // An external database that would match.
    QVERIFY(adicionar_db_externa(db, "chegou", "Extra", ""));
    QStringList log{"old"};
    // The old log row is cleared.
    QVERIFY(rebuild_error_database(db, &s, DatabaseCategoryBoxes::all_ticked(), log));
    QVERIFY(log.isEmpty());
    // Only "trem" from the Brazilian words, although other list errors such as "te amo", "acção"
    // and "pero" are in the subtitle.
    QCOMPARE(errors_of(db), QStringList({"trem"}));
    for (const auto &e : db.error_database)
        QCOMPARE(e.msg, to_qstring(texts::brazilian_words_message));
}

void TestDatabaseRebuild::mode_two_skips_the_boxes()
{
    const LoadedSubtitle s = make_subtitle({"O trem chegou de forma a que", "acção pero"});
    ErrorDatabase db = fresh_db({.advanced = true});
    QVERIFY(adicionar_db_externa(db, "chegou", "Extra", "veio"));
    DatabaseCategoryBoxes boxes = DatabaseCategoryBoxes::all_ticked();
    boxes.chkDdExterna = false;
    QStringList log;
    // The last argument 2 makes the rebuild ignore the boxes, so the external database is offered
    // even though its box is unticked.
    QVERIFY(rebuild_error_database(db, &s, boxes, log, 2));
    // The external database comes first, then "de forma a que" and "acção". Neither "trem" nor
    // "pero" is offered in this mode.
    QCOMPARE(errors_of(db), QStringList({"chegou", "de forma a que", "acção"}));
    // Without "Acordo Ortográfico" and advanced mode: the external database alone.
    db.mode.advanced = false;
    boxes.chkAO = false;
    QVERIFY(rebuild_error_database(db, &s, boxes, log, 2));
    // Only the external entry is left.
    QCOMPARE(errors_of(db), QStringList({"chegou"}));
}

void TestDatabaseRebuild::an_unreadable_external_database_is_left_out_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << QStringLiteral("fifo");
    QTest::newRow("link to /dev/zero") << QStringLiteral("zero");
    QTest::newRow("folder") << QStringLiteral("folder");
}

void TestDatabaseRebuild::an_unreadable_external_database_is_left_out()
{
    QFETCH(QString, kind);
    const LoadedSubtitle s = make_subtitle({"O trem chegou de forma a que", "acção pero"});
    ErrorDatabase db = fresh_db({.advanced = true});
    // The path the database derives from its program folder. Each kind below puts something there
    // that is not a regular file.
    const QString file = db.external_database_file;
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    else if (kind == QLatin1String("zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
    else
        QVERIFY(QDir().mkpath(file));
    QStringList log;
    QString error;
    // Said, and the other lists are still offered.
    QVERIFY(!rebuild_error_database(db, &s, DatabaseCategoryBoxes::all_ticked(), log, 2, &error));
    // The error message names the path that failed.
    QVERIFY2(error.contains(file), qPrintable(error));
    // The same lists as in mode two, minus the external entry.
    QCOMPARE(errors_of(db), QStringList({"de forma a que", "acção"}));
}

void TestDatabaseRebuild::replay_mode_keeps_error_log()
{
    const LoadedSubtitle s = make_subtitle({"O trem chegou a tempo"});
    ErrorDatabase db = fresh_db();
    // Each successful add is recorded in session_added_entries as error->message->suggestion.
    QVERIFY(adicionar_db_externa(db, "chegou", "Verbo", "veio"));
    QVERIFY(adicionar_db_externa(db, "partiu", "Verbo", "foi"));
    QCOMPARE(db.session_added_entries.last(), QStringLiteral("partiu->Verbo->foi"));
    // The rebuild offers only the entries added during this session.
    db.reexamine_added_only = true;
    QStringList log{"earlier row"};
    QVERIFY(rebuild_error_database(db, &s, DatabaseCategoryBoxes::all_ticked(), log));
    // The log is left untouched, unlike in quiet mode, which empties it.
    QCOMPARE(log, QStringList({"earlier row"}));
    // "partiu" is not in the subtitle, so only "chegou" is kept.
    QCOMPARE(errors_of(db), QStringList({"chegou"}));
    // The message as typed: the replay does not normalise it.
    QCOMPARE(db.error_database[0].msg, QStringLiteral("Verbo"));
    // The flag stays set after the rebuild.
    QVERIFY(db.reexamine_added_only);
}

void TestDatabaseRebuild::advanced_only_offers_data()
{
    QTest::addColumn<bool>("advanced");
    QTest::addColumn<int>("slang");
    QTest::addColumn<int>("third_person");
    QTest::newRow("normal") << false << 3 << 3;
    // Advanced mode adds one slang offer and two third-person offers.
    QTest::newRow("advanced") << true << 4 << 5;
}

void TestDatabaseRebuild::advanced_only_offers()
{
    QFETCH(bool, advanced);
    QFETCH(int, slang);
    QFETCH(int, third_person);
    ErrorDatabase db = fresh_db({.advanced = advanced});
    DatabaseCategoryBoxes boxes;
    boxes.chkDdExterna = false;
    boxes.chkCalao = true;
    QStringList log;
    // With no subtitle only the offered counter is checked.
    QVERIFY(rebuild_error_database(db, nullptr, boxes, log));
    const int extras = advanced ? 1 : 0; // seed_advanced_extras
    // Worked example: advanced gives 4 slang + 1 extra = 5, and normal gives 3.
    QCOMPARE(db.offered_entry_count, slang + extras);
    boxes.chkCalao = false;
    boxes.chkUtilizacao3Pessoa = true;
    // The second rebuild restarts the counter: 5 + 1 = 6 in advanced mode, not 11.
    QVERIFY(rebuild_error_database(db, nullptr, boxes, log));
    QCOMPARE(db.offered_entry_count, third_person + extras);
}

void TestDatabaseRebuild::boxes_load_in_their_order()
{
    const LoadedSubtitle s = make_subtitle({
        "pôr-do-sol Ja tambem nao voce sorry okay pero",
        "você quer porra há-de adevogado derrepente excessão concerteza",
        "ás rnesmo arnigo legal estou fazendo estou te esperando trem te amo",
        "-- acção óptimo pára Janeiro",
    });
    ErrorDatabase db = fresh_db();
    QStringList log;
    QVERIFY(rebuild_error_database(db, &s, DatabaseCategoryBoxes::all_ticked(), log));
    // The order follows the rebuild's order of boxes and lists, not the order of words in the
    // subtitle.
    QCOMPARE(errors_of(db),
             QStringList({"te amo", "estou te esperando", "trem", "estou fazendo", "legal", "arnigo",
                          "rnesmo", "ás", "concerteza", "excessão", "derrepente", "adevogado",
                          "há-de", "porra", "você quer", "pero", "okay", "sorry", "nao", "tambem",
                          "voce", "Ja", "pôr-do-sol", "--", "acção", "óptimo", "pára", "Janeiro"}));
    // "pero" carries the shared other-language message.
    QCOMPARE(db.error_database[15].msg, to_qstring(texts::other_language_message));
    // while "okay", from the same list, carries its own message.
    QCOMPARE(db.error_database[16].msg, QStringLiteral("Palavra estrangeira:"));
}

// A subtitle read by the program's reader has a word index that is its lower-case text with
// units blanked, and the presence test then looks for phrases alone in the index: its answer
// must stay the plain searches', for every error text of the lists.
void TestDatabaseRebuild::presence_of_read_subtitles_is_the_plain_search()
{
    // UTF-8 cues with italic tags, a {y:i} tag, a | inside a line, quotes, a leading dash and
    // hyphenated words.
    const QByteArray srt = "1\r\n00:00:01,000 --> 00:00:02,000\r\n<i>O trem das onze</i> n\xC3\xA3o espera!\r\n\r\n"
                           "2\r\n00:00:03,000 --> 00:00:04,000\r\nVoc\xC3\xAA quer caf\xC3\xA9 da manh\xC3\xA3?\r\n"
                           "- Estou fazendo, te amo.\r\n\r\n"
                           "3\r\n00:00:05,000 --> 00:00:06,000\r\nTremendo (a moça) do banheiro: \"legal\"|ja sei\r\n\r\n"
                           "4\r\n00:00:07,000 --> 00:00:08,000\r\n{y:i}Est\xC3\xA1 chovendo; pero nao -- ok\r\n\r\n"
                           "5\r\n00:00:09,000 --> 00:00:10,000\r\nUm \xC3\xB4nibus, dois \xC3\xB4nibus-cama.\r\n\r\n";
    LoadedSubtitle s;
    OpenContext ctx;
    ctx.show_messages = false;
    // Messages are off so a failure cannot open a dialog.
    QVERIFY(open_subtitle_bytes(srt, QStringLiteral("srt"), s, ctx).opened());
    // The reader's word index must line up with its lower-case text.
    QVERIFY(index_follows_text(s.subtitle_word_index, s.subtitle_lowercase_text));
    for (const BuiltinLists *lists : {&fixture_lists(), &BuiltinLists::instance()}) {
        const std::vector<char> present = lists->presence(s);
        int found = 0;
        for (int i = 0; i < list_count; ++i) {
            if (ListId(i) == ListId::seed_ocr_pairs)
                continue;
            for (const ListOffer &o : lists->list(ListId(i)).offers) {
                // Offers without a pattern have nothing to compare.
                if (o.pattern < 0)
                    continue;
                // A plain search of the lower-cased error in the subtitle.
                const bool plain = subtitle_holds(o.erro.toLower(), s);
                QVERIFY2(bool(present[std::size_t(o.pattern)]) == plain, qPrintable(o.erro));
                found += plain ? 1 : 0;
            }
        }
        // At least five hits, so the agreement is not trivial.
        QVERIFY(found >= 5);
    }
}

void TestDatabaseRebuild::automaton_agrees_with_reference_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("advanced");

    QTest::newRow("mixed") << QStringList{"O trem das onze|não espera", "Tremendo! Você quer café da manhã?"}
                           << false;
    QTest::newRow("substrings only") << QStringList{"tremoços, banheiros", "xícaras de ônibus-cama"} << true;
    QTest::newRow("punctuation inside phrases") << QStringList{"estou, fazendo", "te-amo", "te amo."} << false;
    // A subtitle with no texts.
    QTest::newRow("empty") << QStringList{} << true;
    QString big;
    // 200 sentences made different by the number after "trem", plus an upper-case copy of all of
    // them.
    for (int i = 0; i < 200; ++i)
        big += QStringLiteral("Vocês sabem: o trem%1 e a moça do banheiro. ").arg(i);
    QTest::newRow("long") << QStringList{big, big.toUpper()} << true;
}

void TestDatabaseRebuild::automaton_agrees_with_reference()
{
    QFETCH(QStringList, texts);
    QFETCH(bool, advanced);
    LoadedSubtitle s = make_subtitle(texts);
    // With no texts both search strings are set to null QStrings.
    if (texts.isEmpty())
        s.subtitle_word_index = s.subtitle_lowercase_text = QString();

    for (const BuiltinLists *lists : {&fixture_lists(), &BuiltinLists::instance()}) {
        ErrorDatabase fast;
        fast.mode.advanced = advanced;
        fast.lists = lists;
        fast.set_program_folder(tmp_.path());
        DatabaseCategoryBoxes boxes = DatabaseCategoryBoxes::all_ticked();
        boxes.chkDdExterna = false;
        // These two boxes read files, not lists, and are left out of the comparison.
        boxes.chkTraduAuto = false;
        QStringList log;
        QVERIFY(rebuild_error_database(fast, &s, boxes, log));

        // No lists, so each adicionar_na_db call searches the subtitle itself.
        ErrorDatabase plain;
        plain.mode.advanced = advanced;
        plain.subtitle = &s;
        // Same offers in the same order as the rebuild with these boxes.
        ErrorDatabase order_probe;
        order_probe.mode.advanced = advanced;
        order_probe.lists = lists;
        // With no subtitle, loading everything gives every offer of these boxes in the rebuild's
        // order.
        order_probe.load_all_entries = true;
        order_probe.set_program_folder(tmp_.path());
        QVERIFY(rebuild_error_database(order_probe, nullptr, boxes, log));
        order_probe.load_all_entries = false;
        // Offers each one again through the plain search.
        for (const auto &e : order_probe.error_database)
            plain.adicionar_na_db(e.erro, e.msg, e.sugestao);
        QCOMPARE(fast.error_database, plain.error_database);
        // Both count the same number of offers.
        QCOMPARE(fast.offered_entry_count, order_probe.offered_entry_count);
    }
    // The whole fixture set, list by list, against plain searches.
    ErrorDatabase a, b;
    a.mode.advanced = b.mode.advanced = advanced;
    a.subtitle = b.subtitle = &s;
    // The plain search offer by offer over every list except the OCR pairs.
    reference_offer_all(a, fixture_lists());
    const std::vector<char> present = fixture_lists().presence(s);
    for (int i = 0; i < list_count; ++i) {
        if (ListId(i) == ListId::seed_ocr_pairs)
            continue;
        // The same offers, whose presence comes from the automaton's flags. An offer without a
        // pattern counts as absent.
        for (const ListOffer &o : fixture_lists().list(ListId(i)).offers)
            if (!o.advanced_only || advanced)
                b.offer_entry(o.erro, o.msg, o.sugestao, o.pattern >= 0 && present[o.pattern]);
    }
    QCOMPARE(a.error_database, b.error_database);
}

void TestDatabaseRebuild::auto_translation_word_files()
{
    ErrorDatabase db = fresh_db({.advanced = true});
    // Same as a write helper: it truncates, and a failed QVERIFY returns from the lambda only.
    auto write = [](const QString &path, const QByteArray &bytes) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // Without a byte-order mark a word file is ANSI.
    write(db.auto_translation_file_1, "tu tens raz\xE3o\r\nn\xE3o h\xE1 problema\r\n");
    // The UTF-8 byte-order mark makes the file read as UTF-8.
    write(db.advanced_word_file, "\xEF\xBB\xBFpor favor\n");
    // auto_translation_file_2 is missing: skipped.
    const LoadedSubtitle s = make_subtitle({"Tu tens razão, por favor -- não há problema"});
    DatabaseCategoryBoxes boxes;
    boxes.chkDdExterna = false;
    boxes.chkTraduAuto = true;
    QStringList log;
    QVERIFY(rebuild_error_database(db, &s, boxes, log));
    // Lines from the first word file, then "--", then the advanced word file.
    QCOMPARE(errors_of(db), QStringList({"tu tens razão", "não há problema", "--", "por favor"}));
    // The messages come from the file the line was read from.
    QCOMPARE(db.error_database[0].msg, QStringLiteral("Tradução automática:"));
    QCOMPARE(db.error_database[3].msg, QStringLiteral("Palavra a rever:"));
    // A word file that exists but cannot be read stops the rebuild with a message.
    QFile::remove(db.auto_translation_file_2);
    // A folder stands where the second word file is expected.
    QVERIFY(QDir().mkpath(db.auto_translation_file_2));
    QString error;
    QVERIFY(!rebuild_error_database(db, &s, boxes, log, 0, &error));
    QVERIFY(!error.isEmpty());
    // Entries offered before the failure stay; nothing after the unreadable file is offered.
    QCOMPARE(errors_of(db), QStringList({"tu tens razão", "não há problema"}));
}

void TestDatabaseRebuild::ocr_pairs()
{
    const LoadedSubtitle s = make_subtitle({"lsto é Iá em cima"});
    ErrorDatabase db = fresh_db();
    // Stale pairs left from an earlier run.
    db.ocr_pair_errors << "velho";
    db.ocr_pair_corrections << "velho";
    DatabaseCategoryBoxes boxes;
    boxes.chkDdExterna = false;
    QStringList log;
    QVERIFY(rebuild_error_database(db, &s, boxes, log));
    QCOMPARE(db.ocr_pair_errors, QStringList({"velho"})); // untouched without "Erros OCR"
    boxes.chkErrosOCR = true;
    QVERIFY(rebuild_error_database(db, &s, boxes, log));
    // Replaced by the pairs whose errors occur in the subtitle.
    QCOMPARE(db.ocr_pair_errors, QStringList({"lsto", "Iá"}));
    QCOMPARE(db.ocr_pair_corrections, QStringList({"Isto", "lá"}));
    // The word is folded to small letters; the stored errors are compared as stored.
    QCOMPARE(db.lookup_ocr_correction("LSTO"), QStringLiteral("Isto"));
    QCOMPARE(db.lookup_ocr_correction("lsto"), QStringLiteral("Isto"));
    // The stored error is "Iá" with a capital I. The lookup lowers "Iá" to "iá", which does not
    // equal it, so nothing is returned.
    QCOMPARE(db.lookup_ocr_correction("Iá"), QString());
    QCOMPARE(db.lookup_ocr_correction("iá"), QString());
    QCOMPARE(db.lookup_ocr_correction("outra"), QString());
}

void TestDatabaseRebuild::procurar_duplicados_data()
{
    QTest::addColumn<QString>("palavras");
    QTest::addColumn<QString>("palavras2");
    QTest::addColumn<bool>("expected");
    // "Comboio" matches the suggestion "comboio" without regard to case.
    QTest::newRow("word is a suggestion, no suggestion given") << "Comboio" << "" << true;
    QTest::newRow("word is a suggestion of another error too") << "autocarro" << "" << true;
    // The word is a suggestion and the second word is its error.
    QTest::newRow("opposite direction") << "comboio" << "trem" << true;
    // Error then suggestion, the stored direction, is not reported.
    QTest::newRow("same direction not caught") << "trem" << "comboio" << false;
    // With the marker the word is looked for among the errors, without regard to case.
    QTest::newRow("marker asks for the error word") << "TREM" << to_qstring(texts::duplicate_any_marker) << true;
    QTest::newRow("marker, unknown word") << "metro" << to_qstring(texts::duplicate_any_marker) << false;
    QTest::newRow("unrelated") << "metro" << "" << false;
}

void TestDatabaseRebuild::procurar_duplicados()
{
    QFETCH(QString, palavras);
    QFETCH(QString, palavras2);
    QFETCH(bool, expected);
    ErrorDatabase db = fresh_db();
    // Both entries are kept without a subtitle.
    db.load_all_entries = true;
    db.adicionar_na_db("trem", "M:", "comboio");
    db.adicionar_na_db("ônibus", "M:", "autocarro");
    QCOMPARE(db.procurar_duplicados(palavras, palavras2), expected);
}

void TestDatabaseRebuild::message_list()
{
    ErrorDatabase db;
    db.message_list << "stale";
    // The stale content is replaced, leaving three non-empty messages.
    db.fill_message_list();
    QCOMPARE(db.message_list.size(), 3);
    for (const QString &m : db.message_list)
        QVERIFY(!m.isEmpty());
}

// Creates a QCoreApplication; no GUI is needed.
QTEST_GUILESS_MAIN(TestDatabaseRebuild)
#include "test_database_rebuild.moc"
