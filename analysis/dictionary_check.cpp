/*
 * Checks the spelling of each subtitle's words against the dictionary buckets and reports the
 * words that no rule accepts. load_dictionary_run must fill a DictionaryRun before any check, and
 * clear empties it afterwards. check_line_against_dictionary splits the search text into items and
 * skips addresses and listed word pairs or triples. Each remaining word goes through
 * LineCheck::accepted; a word that fails goes to judge, which may split out the letters beside
 * digits, and then to report. DictionaryRun::word_in_dictionaries caches a chain of lookups: the
 * buckets, verb-plus-pronoun forms, prefixed compounds, compounds of words and elided "d'". report
 * adds each reported word to known_words, so the same word is accepted for the rest of the run.
 */
#include "analysis/dictionary_check.h"
#include "analysis/dictionary_words.h"
#include "foundation/fixed_text.h"

#include "database/context_phrases.h"
#include "database/dictionary_texts.h"
#include "foundation/text_routines.h"
#include "subtitles/loaded_subtitle.h"

namespace corvelo {

namespace {

// Only a to z move, by 32, the distance between the ASCII cases ('b', 0x62, becomes 'B', 0x42);
// accented letters come back unchanged.
QChar ascii_upper(QChar c)
{
    return c >= u'a' && c <= u'z' ? QChar(char16_t(c.unicode() - 32)) : c;
}

// The mirror of ascii_upper: only A to Z move down by 32, and every other character is returned as
// it is.
QChar ascii_lower(QChar c)
{
    return c >= u'A' && c <= u'Z' ? QChar(char16_t(c.unicode() + 32)) : c;
}

// A word shorter than the unit is refused before right() runs. Otherwise the last unit.size()
// characters and the unit are compared after both pass through lowercase_a_to_z.
bool ends_with_ignoring_ascii_case(const QString &word, QStringView unit)
{
    return word.size() >= unit.size()
           && lowercase_a_to_z(word.right(unit.size())) == lowercase_a_to_z(unit.toString());
}

// The units of is_number_with_unit that stand in the texts.
const QString &number_unit_word(int n)
{
    // The list is built on the first call and kept; this file reads only indexes 0 and 1.
    static const QStringList words = to_qstring_list(texts::number_unit_words);
    return words.at(n);
}

// A linear scan with exact, case-sensitive equality.
bool one_of(const QString &word, std::initializer_list<QStringView> words)
{
    for (QStringView w : words)
        if (word == w)
            return true;
    return false;
}

// The letters of the marks and units of is_number_with_unit: a word without a digit that holds
// any other character is no number.
bool may_be_number_without_digits(const QString &word)
{
    // Every character must be in the set, so an empty word returns true; callers test has_digit
    // first.
    for (QChar c : word)
        if (!QStringView(u"%,$/.hHnNºªkKgGmMiIfFcCrRdDlLtT€°").contains(c))
            return false;
    return true;
}

// Counts only the ASCII digits 0 to 9.
bool has_digit(const QString &word)
{
    for (QChar c : word)
        if (c >= u'0' && c <= u'9')
            return true;
    return false;
}

} // namespace

bool word_in_dictionaries(const DictionaryBuckets &buckets, const QString &word)
{
    const qsizetype length = word.size();
    // A word that is empty or longer than the longest bucket length is refused without any lookup.
    if (length < 1 || length > dictionary_max_word_length)
        return false;
    const QChar first = word.at(0);
    // Characters below 0xC0 are used as they are. Others lose their accent, so "Água" ('Á', 0xC1)
    // is keyed under 'A'.
    const QChar c = first.unicode() < 0xC0 ? first : strip_accents(QString(first)).at(0);
    const bool small_first = c >= u'a' && c <= u'z';
    // The small-letter keys are plain keys, the capital keys name keys.
    const struct {
        QChar c;
        bool name_variant;
    } order[2] = {{small_first ? c : ascii_upper(c), !small_first}, {small_first ? ascii_upper(c) : ascii_lower(c), small_first}};
    // The folded key is built once and shared by all six probes: two letter variants times three
    // dictionary kinds.
    const QByteArray key = folded_word_key(word);
    for (const auto &o : order)
        for (DictionaryKind kind : {DictionaryKind::Plain, DictionaryKind::Extended, DictionaryKind::Brazilian}) {
            // A negative number means there is no bucket for that kind, letter and length, so that
            // probe is skipped.
            const int number = buckets.bucket_number(kind, o.name_variant, o.c, int(length));
            if (number >= 0 && buckets.bucket_holds(number, key))
                return true;
        }
    return false;
}

// A verb form joined by a hyphen to a pronoun after it ("deixa-me", "disse-lhe", "põe-no",
// "fá-lo", "sentamo-nos", "dá-se-lhe"), the verb form in the dictionaries. The dictionaries list
// the pronoun forms of the infinitive and the future; those of every other form would be
// millions of lines.
static bool is_verb_with_pronoun(const DictionaryBuckets &buckets, const QString &word)
{
    // Splitting at the last hyphen turns "dá-se-lhe" into "dá-se" and "lhe". The base is then
    // checked again through known, and each call shortens the word, so the recursion ends. A
    // hyphen at index 0 or at the end refuses the word.
    const qsizetype hyphen = word.lastIndexOf(u'-');
    if (hyphen < 1 || hyphen == word.size() - 1)
        return false;
    const QString base = word.left(hyphen);
    // The pronoun is compared in lowercase_with_accents form, so "Deixa-ME" is handled like
    // "deixa-me".
    const QString pronoun = lowercase_with_accents(word.mid(hyphen + 1));
    static const QStringList pronouns = {
        QStringLiteral("me"), QStringLiteral("te"), QStringLiteral("se"), QStringLiteral("lhe"),
        QStringLiteral("lhes"), QStringLiteral("nos"), QStringLiteral("vos"), QStringLiteral("o"),
        QStringLiteral("a"), QStringLiteral("os"), QStringLiteral("as"), QStringLiteral("no"),
        QStringLiteral("na"), QStringLiteral("nas"), QStringLiteral("lo"), QStringLiteral("la"),
        QStringLiteral("los"), QStringLiteral("las"), QStringLiteral("mo"), QStringLiteral("ma"),
        QStringLiteral("mos"), QStringLiteral("mas"), QStringLiteral("to"), QStringLiteral("ta"),
        QStringLiteral("tos"), QStringLiteral("tas"), QStringLiteral("lho"), QStringLiteral("lha"),
        QStringLiteral("lhos"), QStringLiteral("lhas")};
    if (!pronouns.contains(pronoun))
        return false;
    // Recursion lets a base that itself holds a pronoun ("dá-se") count as known.
    auto known = [&](const QString &w) {
        return word_in_dictionaries(buckets, w) || is_verb_with_pronoun(buckets, w);
    };
    // Before "lo" and "la" the "r", "s" or "z" of the verb form goes ("fazê-lo", never "fazer-lo").
    const bool lo = pronoun.startsWith(u"lo") || pronoun.startsWith(u"la");
    // base is never empty here (hyphen ≥ 1), so back() is valid; "fazer-lo" is refused at this
    // point.
    if (lo && QStringView(u"rszRSZ").contains(base.back()))
        return false;
    if (known(base))
        return true;
    // "sentamo-nos": the first person plural loses its "s" before "nos".
    if (pronoun == u"nos" && base.endsWith(u"mo"))
        return known(base + u's');
    // "deixa-lo", "fizemo-lo", "pô-lo": the "s" went; "fá-lo", "di-lo", "fê-lo": the "z".
    if (lo) {
        // For "fá-lo" the base is "fá", the unaccented form is "fa" and the second try is "faz".
        // For "deixa-lo" the first try is "deixas".
        const QString unaccented = base.left(base.size() - 1) + strip_accents(base.right(1));
        return known(base + u's') || known(unaccented + u'z');
    }
    return false;
}

namespace {

// The prefixes that always keep their hyphen.
const QStringList &prefixes_always_hyphenated()
{
    // Built once, on the first call.
    static const QStringList p = {
        QStringLiteral("além"), QStringLiteral("aquém"), QStringLiteral("recém"), QStringLiteral("sem"),
        QStringLiteral("ex"), QStringLiteral("sota"), QStringLiteral("soto"), QStringLiteral("vice"),
        QStringLiteral("vizo"), QStringLiteral("pós"), QStringLiteral("pré"), QStringLiteral("pró"),
        QStringLiteral("grão"), QStringLiteral("grã"), QStringLiteral("não"), QStringLiteral("quase")};
    return p;
}

// The prefixes ending in a vowel that take the hyphen before "h" and that vowel.
const QStringList &prefixes_before_h_or_own_vowel()
{
    // Built once, on the first call. next is compared with the prefix's last letter, so
    // "anti-inflamatório" keeps its hyphen and "anti-rugas" does not.
    static const QStringList p = {
        QStringLiteral("aero"), QStringLiteral("agro"), QStringLiteral("ante"), QStringLiteral("anti"),
        QStringLiteral("arqui"), QStringLiteral("auto"), QStringLiteral("bio"), QStringLiteral("contra"),
        QStringLiteral("eletro"), QStringLiteral("electro"), QStringLiteral("entre"), QStringLiteral("extra"),
        QStringLiteral("foto"), QStringLiteral("geo"), QStringLiteral("hidro"), QStringLiteral("infra"),
        QStringLiteral("intra"), QStringLiteral("macro"), QStringLiteral("maxi"), QStringLiteral("mega"),
        QStringLiteral("micro"), QStringLiteral("mini"), QStringLiteral("multi"), QStringLiteral("neo"),
        QStringLiteral("pluri"), QStringLiteral("proto"), QStringLiteral("pseudo"), QStringLiteral("retro"),
        QStringLiteral("semi"), QStringLiteral("sobre"), QStringLiteral("supra"), QStringLiteral("tele"),
        QStringLiteral("ultra"), QStringLiteral("meta"), QStringLiteral("mono"), QStringLiteral("poli"),
        QStringLiteral("uni"), QStringLiteral("bi"), QStringLiteral("tri"), QStringLiteral("tetra"),
        QStringLiteral("penta"), QStringLiteral("hexa"), QStringLiteral("hipo"), QStringLiteral("homo"),
        QStringLiteral("hetero"), QStringLiteral("iso"), QStringLiteral("nano"), QStringLiteral("psico"),
        QStringLiteral("socio"), QStringLiteral("tecno"), QStringLiteral("termo"), QStringLiteral("video"),
        QStringLiteral("radio"), QStringLiteral("audio"), QStringLiteral("eco"), QStringLiteral("cripto")};
    return p;
}

// The prefixes whose hyphen depends on the consonant after them.
bool prefix_hyphenated_before(const QString &prefix, QChar next, bool *is_prefix)
{
    // vowel only knows unaccented small letters; callers pass first_letter_unaccented, which
    // strips accents and lowercases.
    auto vowel = [](QChar c) { return QStringView(u"aeiou").contains(c); };
    *is_prefix = true;
    if (prefixes_always_hyphenated().contains(prefix))
        return true;
    // "bem-estar" keeps its hyphen (vowel next); "bem" before another consonant does not.
    if (prefix == u"bem" || prefix == u"mal")
        return next == u'h' || vowel(next);
    if (prefixes_before_h_or_own_vowel().contains(prefix))
        return next == u'h' || next == prefix.back();
    if (prefix == u"hiper" || prefix == u"inter" || prefix == u"super")
        return next == u'h' || next == u'r';
    if (prefix == u"sub" || prefix == u"sob" || prefix == u"ab" || prefix == u"ob" || prefix == u"ad")
        return next == u'h' || next == u'r' || next == u'b';
    if (prefix == u"circum" || prefix == u"pan")
        return next == u'h' || next == u'm' || next == u'n' || vowel(next);
    // Joined whatever follows ("coautor", "reeditar", "desfazer", "infeliz").
    if (prefix == u"co" || prefix == u"re" || prefix == u"des" || prefix == u"in" || prefix == u"pre"
        || prefix == u"pos" || prefix == u"pro")
        return false;
    *is_prefix = false;
    // An unknown prefix returns false with is_prefix false, which lets is_compound_of_words treat
    // the part as a plain word.
    return false;
}

QChar first_letter_unaccented(const QString &text)
{
    // For empty text this returns a null QChar, which matches none of the letter sets it is tested
    // against.
    return text.isEmpty() ? QChar() : lowercase_with_accents(strip_accents(text.left(1))).at(0);
}

// Articles, prepositions and their contractions, conjunctions and pronouns: European
// spelling writes the phrases they join without hyphens ("fim de semana", "dia a dia"),
// and a pronoun after a verb makes a verb form, not a compound.
bool is_function_word(const QString &lower)
{
    // The set is filled once by an immediately invoked lambda; callers must pass the
    // lowercase_with_accents form.
    static const QSet<QString> words = [] {
        QSet<QString> s;
        for (const char16_t *w : {u"o", u"a", u"os", u"as", u"um", u"uma", u"uns", u"umas", u"de", u"do",
                                  u"da", u"dos", u"das", u"dum", u"duma", u"em", u"no", u"na", u"nos",
                                  u"nas", u"num", u"numa", u"ao", u"aos", u"à", u"às", u"por", u"pelo",
                                  u"pela", u"pelos", u"pelas", u"para", u"pra", u"com", u"sem", u"sob",
                                  u"sobre", u"entre", u"até", u"após", u"ante", u"contra", u"desde",
                                  u"e", u"ou", u"nem", u"mas", u"que", u"se", u"me", u"te", u"lhe",
                                  u"lhes", u"vos", u"lo", u"la", u"los", u"las", u"mo", u"ma", u"mos",
                                  u"mas", u"to", u"ta", u"tos", u"tas", u"lho", u"lha", u"lhos", u"lhas"})
            s.insert(QString::fromUtf16(w));
        return s;
    }();
    return words.contains(lower);
}

} // namespace

// "d'água", "mãe-d'água": "de" with its vowel elided before a word that begins with a vowel
// or "h", where the two are not written as one word ("dele", "deste", "dum" are).
static bool is_elided_de(const DictionaryBuckets &buckets, const QString &word)
{
    // Requires 'd' or 'D', then a straight or U+2019 apostrophe, then at least one character.
    if (word.size() < 3 || (word.at(0) != u'd' && word.at(0) != u'D') || (word.at(1) != u'\'' && word.at(1) != u'\u2019'))
        return false;
    const QString rest = word.mid(2);
    // For "d'água", "água" begins with 'a' and is in the dictionaries, while "dágua" is not, so
    // the word is accepted. If "dele" is in the dictionaries, "d'ele" is refused.
    return QStringView(u"aeiouh").contains(first_letter_unaccented(rest)) && word_in_dictionaries(buckets, rest)
           && !word_in_dictionaries(buckets, word.left(1) + rest);
}

static bool is_prefixed_compound(const DictionaryBuckets &buckets, const QString &word)
{
    // Only the part before the first hyphen is the prefix. The rest may hold more hyphens and is
    // checked as a word or a verb form with pronouns.
    const qsizetype hyphen = word.indexOf(u'-');
    if (hyphen < 1 || hyphen == word.size() - 1)
        return false;
    const QString rest = word.mid(hyphen + 1);
    bool is_prefix = false;
    // For "co-autor", "co" joins whatever follows, so the hyphenated form is refused here.
    if (!prefix_hyphenated_before(lowercase_with_accents(word.left(hyphen)), first_letter_unaccented(rest), &is_prefix))
        return false;
    return word_in_dictionaries(buckets, rest) || is_verb_with_pronoun(buckets, rest);
}

static bool is_compound_of_words(const DictionaryBuckets &buckets, const QString &word)
{
    // split keeps empty parts, so "a--b" yields an empty part, which the size test below refuses.
    const QStringList parts = word.split(u'-');
    if (parts.size() < 2)
        return false;
    // A prefix decides its hyphen alone.
    bool is_prefix = false;
    // The return value is ignored; only is_prefix matters, so a known prefix is never accepted as
    // a word of a compound.
    prefix_hyphenated_before(lowercase_with_accents(parts.front()), first_letter_unaccented(parts.at(1)), &is_prefix);
    if (is_prefix)
        return false;
    // Every part needs at least two characters, must not be a function word, and must be a
    // dictionary word or an elided "de". "fim-de-semana" fails on "de", while "mãe-d'água" passes
    // through is_elided_de.
    for (const QString &part : parts)
        if (part.size() < 2 || is_function_word(lowercase_with_accents(part))
            || !(word_in_dictionaries(buckets, part) || is_elided_de(buckets, part)))
            return false;
    return true;
}

bool DictionaryRun::word_in_dictionaries(const QString &word)
{
    // Both found and not-found results are cached, keyed by the exact word, so "Casa" and "casa"
    // are separate entries.
    auto it = looked_up_.constFind(word);
    if (it != looked_up_.constEnd())
        return it.value();
    // The compound-of-words test runs only when the word holds a hyphen; the other tests look for
    // their hyphen or apostrophe themselves.
    const bool found = corvelo::word_in_dictionaries(buckets, word) || is_verb_with_pronoun(buckets, word)
                       || is_prefixed_compound(buckets, word)
                       || (word.contains(u'-') && is_compound_of_words(buckets, word)) || is_elided_de(buckets, word);
    looked_up_.insert(word, found);
    return found;
}

DictionaryLoadResult load_dictionary_run(DictionaryRun &run, const LoadedSubtitle &subtitle,
                                         const DictionaryFolders &folders, bool brazilian,
                                         bool advanced, const QString &multiword_folder)
{
    // Clearing first drops the cache and known_words of the previous analysis before the buckets
    // are refilled.
    run.clear();
    DictionaryLoadInput input;
    input.folders = folders;
    input.brazilian = brazilian;
    input.advanced = advanced;
    input.subtitle_word_index = subtitle.subtitle_word_index;
    // Failures from the pair and triple tables are appended to the bucket result with an empty
    // first field.
    DictionaryLoadResult result = load_dictionary_buckets(run.buckets, input);
    QStringList failures;
    run.multiword.load_word_pair_lists(multiword_folder, &failures);
    run.multiword.load_word_triple_lists(multiword_folder, &failures);
    for (const QString &reason : failures)
        result.failures.append({QString(), reason});
    return result;
}

void DictionaryRun::clear()
{
    buckets.clear();
    multiword.clear();
    known_words.clear();
    looked_up_.clear();
}

// "50%" loses "%" and leaves "50", all digits, so it is accepted. "5kg" ends with "kg", and its
// "5" goes to is_number.
static bool is_number_with_unit(const QString &word)
{
    if (is_all_digits(word))
        return true;
    // A digit-free word made of other letters ("casa": 'a' is not in the set) is refused without
    // further tests.
    if (!has_digit(word) && !may_be_number_without_digits(word))
        return false;
    for (QStringView mark : {u"%", u",", u"$", u"/", u"h", u"nº"})
        if (is_all_digits(replace_all_ignore_case(word, mark.toString(), QString())))
            return true;
    const QStringView units[] = {u"kg", u"m", number_unit_word(0), number_unit_word(1),
                                 u"km", u"cm", u"ºC", u"rd", u"mm", u"ND", u"ml", u"mg", u"€", u"g",
                                 u"TH", u"º"};
    for (QStringView unit : units)
        if (ends_with_ignoring_ascii_case(word, unit) && is_number(word.chopped(unit.size())))
            return true;
    return false;
}

static bool is_number_token(const QString &word)
{
    static const QString number_token_word = to_qstring(texts::number_token_word);
    // Fixed tokens are compared exactly before any number parsing.
    if (one_of(word, {u"-", u"nº", u"&", u"Cº", number_token_word}))
        return true;
    if (is_number_with_unit(word))
        return true;
    if (word.endsWith(u"km") && is_number_with_unit(word.chopped(2)))
        return true;
    // A trailing ordinal mark, "h", "º" or "£" is dropped and the rest retested: "3ª" gives "3".
    for (QChar last : {QChar(u'ª'), QChar(u'h'), QChar(u'º'), QChar(u'£')})
        if (word.endsWith(last) && is_number_with_unit(word.chopped(1)))
            return true;
    return false;
}

// `following` is the character of the stored text just after the word ("" at the end).
static bool is_abbreviation(const QString &word, const QString &following)
{
    // Only a following "." makes these abbreviations: "Dr." is accepted, while "Dr" before a space
    // is not.
    if (following == u".") {
        if (one_of(word, {u"Dr", u"Mr", u"Ms", u"St", u"Jr", u"S"}))
            return true;
        const QString lower = lowercase_a_to_z(word);
        if (lower == u"sr" || lower == u"n" || lower == QLatin1String(texts::any_case_abbreviation))
            return true;
        static const QStringList exact_abbreviations = to_qstring_list(texts::exact_abbreviations);
        if (exact_abbreviations.contains(word))
            return true;
    }
    // These forms are accepted whatever follows them.
    return one_of(word, {u"°C", u"n°", u"€", number_unit_word(1)});
}

namespace {

// One subtitle's check: the rules that accept a word, and its report.
class LineCheck {
public:
    // Holds references only, so every argument must outlive the object, as the locals of
    // check_line_against_dictionary do.
    LineCheck(DictionaryRun &run, ErrorRows &rows, const QString &nr_linha, const QString &search_text,
              const QString &raw_text)
        : run_(run), rows_(rows), nr_linha_(nr_linha), search_text_(search_text), raw_text_(raw_text)
    {
    }

    // The rules that accept a word standing alone; they only accept, so the cheapest go first.
    bool accepted(const QString &word, const QString &following, const QString &previous) const
    {
        static const QString always_accepted = to_qstring(texts::dictionary_always_accepted_word);
        // known_words makes a word already reported in this run pass, so it is reported once. Unit
        // words such as "mm" pass only after a number: "5 mm".
        return run_.word_in_dictionaries(word) || run_.known_words.contains(lowercase_with_accents(word))
               || is_number_token(word) || (word == u"cm" && is_number_with_unit(previous)) || word == always_accepted
               || is_abbreviation(word, following)
               || ((one_of(word, {u"mm", u"mg"}) || word == QLatin1String(texts::dictionary_unit_words[0])
                    || word == QLatin1String(texts::dictionary_unit_words[1]))
                   && is_number_with_unit(previous));
    }

    // The character of the stored text just after a word at `position` ("" at the end).
    QString following(const QString &word, int position) const
    {
        // The offset matches the one check_line_against_dictionary uses for `following`. Past the
        // end, mid returns an empty string.
        return raw_text_.mid(position - 1 + word.size(), 1);
    }

    // A word that `accepted` did not take: one that holds a digit is judged by its letters; any
    // other is reported.
    void judge(const QString &word, int position, const QString &previous)
    {
        if (has_word_digit(word)) {
            // If whole is set, or any 0/1-as-letters reading ("ma1" as "mal") is a dictionary
            // word, the whole token is reported as one error. Otherwise only its letter pieces are
            // checked.
            const NumberedWord numbered = letters_beside_numbers(word);
            bool whole = numbered.whole;
            for (const QString &read : numbered.read_as_letters)
                whole = whole || run_.word_in_dictionaries(read);
            if (!whole) {
                for (const MarkedWord &letters : numbered.letters) {
                    // A piece's position is relative to the token, so it is added to the token's
                    // own position.
                    const int at = position + letters.position;
                    if (!accepted(letters.text, following(letters.text, at), previous))
                        report(letters.text, at);
                }
                return;
            }
        }
        report(word, position);
    }

private:
    void report(const QString &word, int position)
    {
        // Positions are passed 1-based. A word allowed by its context is not reported and not
        // remembered, so its next occurrence is checked again.
        const bool context = run_.word_has_allowed_context
                                 ? run_.word_has_allowed_context(word, search_text_, position + 1)
                                 : word_has_allowed_context(word, search_text_, position + 1);
        if (context)
            return;
        static const QString message = to_qstring(texts::dictionary_message);
        rows_.add_error_row(nr_linha_, position_format(position), message, word, QString());
        // After the error row is added, the word passes accepted for the rest of the run.
        run_.known_words.insert(lowercase_with_accents(word));
    }

    DictionaryRun &run_;
    ErrorRows &rows_;
    const QString &nr_linha_;
    const QString &search_text_;
    const QString &raw_text_;
};

} // namespace

void check_line_against_dictionary(DictionaryRun &run, ErrorRows &rows, const QString &nr_linha,
                                   const QString &search_text, const QString &raw_text)
{
    QString spaced = search_text;
    // Two spaces replace the two quotes, so the length and every position after them stay the
    // same.
    spaced.replace(QLatin1String("''"), QLatin1String("  "));
    // Splitting on single spaces gives empty items for repeated spaces. For " Olá mundo " the
    // items are "", "Olá", "mundo", "" at 0, 1, 5 and 11.
    const QStringList items = spaced.split(u' ');
    LineCheck line(run, rows, nr_linha, search_text, raw_text);
    // The spans are computed once; next_address only moves forward, which relies on positions
    // rising through the loop.
    const QVector<TextSpan> addresses = address_spans(raw_text);
    qsizetype next_address = 0;

    int next_position = 0; // the first, empty item stands at 0
    // The number of items still to skip after a listed pair (1) or triple (2) matched.
    int pending = 0;
    QString previous;
    for (int k = 0; k < items.size(); ++k) {
        const QString &item = items.at(k);
        const int item_position = next_position;
        next_position += int(item.size()) + 1;
        // These items advance the position but leave previous unchanged.
        if (item.isEmpty() || item == u"ª" || item == u"ºC")
            continue;
        const QString following = raw_text.mid(item_position + item.size() - 1, 1);
        int position = item_position;
        // word_of_token drops leading marks and trailing apostrophes and moves position past what
        // it dropped.
        const QString word = word_of_token(item, position);

        if (pending > 0) {
            // A skipped item still becomes previous below.
            --pending;
        } else if (word.isEmpty() || in_spans(addresses, next_address, position)) {
            // accepted
        } else if (run.multiword.is_listed_word_triple(word, k, items)) {
            pending = 2;
        } else if (run.multiword.is_listed_word_pair(word, k, items)) {
            pending = 1;
        } else if (line.accepted(word, following, previous)) {
            // accepted
        } else if (has_word_mark(word)) {
            // Each word between the marks stands alone.
            const QVector<MarkedWord> words = words_between_marks(word, position);
            // previous follows each inner word, so a unit inside the token can follow the number
            // before it.
            for (const MarkedWord &w : words) {
                if (!line.accepted(w.text, line.following(w.text, w.position), previous))
                    line.judge(w.text, w.position, previous);
                previous = w.text;
            }
            // When marks yielded words, previous keeps the last inner word. A token of marks only
            // falls through and becomes previous itself.
            if (!words.isEmpty())
                continue;
        } else {
            line.judge(word, position, previous);
        }
        previous = word;
    }
}

} // namespace corvelo
