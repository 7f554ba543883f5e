#include "database/builtin_lists.h"

#include "database/database_texts.h"
#include "subtitles/loaded_subtitle.h"

#include <QFile>
#include <QStringDecoder>

namespace corvelo {

namespace {

constexpr const char *names[list_count] = {
    "seed_syntax_conversion",
    "seed_sentence_construction",
    "seed_brazilian_words",
    "seed_gerunds",
    "seed_maybe_brazilian",
    "seed_ocr_errors",
    "seed_ocr_errors_b",
    "seed_ocr_small",
    "seed_confusions",
    "seed_common_errors_large",
    "seed_common_errors_b",
    "seed_common_errors",
    "seed_common_errors_single",
    "seed_slang",
    "seed_third_person_usage",
    "seed_other_language",
    "seed_missing_accents_c",
    "seed_missing_accents",
    "seed_missing_accents_a",
    "seed_missing_accents_b",
    "seed_auto_translation",
    "seed_advanced_extras",
    "seed_spelling_agreement",
    "seed_spelling_agreement_extra",
    "seed_spelling_agreement_small",
    "seed_ocr_pairs",
};

const QString category_directive = QStringLiteral("@categoria");
const QString advanced_mark = QStringLiteral("[avançado]");
const QString empty_error = QStringLiteral("(vazio)");

// The whole file as text, or a null text when it cannot be opened.
QString read_utf8(const QString &path, bool *found)
{
    QFile f(path);
    *found = f.open(QIODevice::ReadOnly);
    if (!*found)
        return {};
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = dec(f.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

} // namespace

QStringList parse_word_list(const QString &text)
{
    QStringList words;
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        words.append(line.toString());
    }
    return words;
}

QStringList builtin_word_file(const QString &name)
{
    bool found = false;
    return parse_word_list(read_utf8(QStringLiteral(":/data/words/%1.txt").arg(name), &found));
}

const char *list_name(ListId id)
{
    return names[int(id)];
}

QString BuiltinLists::category_text(const QString &key)
{
    for (const auto &c : texts::category_texts)
        if (key == QLatin1String(c.key))
            return QString::fromUtf8(c.text);
    return {};
}

BuiltinList BuiltinLists::parse(ListId id, const QString &text)
{
    BuiltinList list;
    list.id = id;
    const QString file = QString::fromLatin1(list_name(id)) + QStringLiteral(".tsv");
    auto problem = [&](int line, const QString &what) {
        list.problems << QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(what);
    };
    QString current_text;
    bool have_category = false;
    const bool needs_category = id != ListId::seed_ocr_pairs;
    int number = 0;
    list.offers.reserve(text.count(u'\n') + 1);
    for (QStringView line : QStringView(text).split(u'\n')) {
        ++number;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(category_directive)
            && (line.size() == category_directive.size() || line[category_directive.size()] == u' ')) {
            const QString key = line.mid(category_directive.size()).trimmed().toString();
            current_text = category_text(key);
            have_category = true;
            if (current_text.isEmpty())
                problem(number, QStringLiteral("unknown category key \"%1\"").arg(key));
            if (list.category_key.isEmpty()) {
                list.category_key = key;
                list.category_text = current_text;
            }
            continue;
        }
        const QList<QStringView> fields = line.split(u'\t');
        ListOffer offer;
        if (fields.size() > 3) {
            problem(number, QStringLiteral("more than three fields"));
            continue;
        }
        if (fields.size() == 3) {
            if (fields[2] != advanced_mark) {
                problem(number, QStringLiteral("third field is not %1").arg(advanced_mark));
                continue;
            }
            offer.advanced_only = true;
        }
        offer.erro = fields[0] == empty_error ? QString() : fields[0].toString();
        if (fields.size() >= 2)
            offer.sugestao = fields[1].toString();
        if (needs_category && !have_category)
            problem(number, QStringLiteral("offer before the first @categoria line"));
        offer.msg = current_text;
        list.offers.append(std::move(offer));
    }
    return list;
}

BuiltinLists BuiltinLists::load_from_folder(const QString &folder, const ListId *only)
{
    BuiltinLists all;
    all.lists_.reserve(list_count);
    for (int i = 0; i < list_count; ++i) {
        const ListId id = ListId(i);
        bool found = false;
        const QString text = only && *only != id
                                 ? QString()
                                 : read_utf8(folder + QLatin1Char('/') + QLatin1String(list_name(id)) + QStringLiteral(".tsv"), &found);
        BuiltinList list = parse(id, text);
        list.found = found;
        all.lists_.append(std::move(list));
    }
    all.index_patterns();
    return all;
}

const BuiltinLists &BuiltinLists::instance()
{
    static const BuiltinLists lists = load_from_folder(QStringLiteral(":/data/lists"));
    return lists;
}

const BuiltinLists &BuiltinLists::brazilian_words_only()
{
    static const ListId only = ListId::seed_brazilian_words;
    static const BuiltinLists lists = load_from_folder(QStringLiteral(":/data/lists"), &only);
    return lists;
}

QStringList BuiltinLists::problems() const
{
    QStringList all;
    for (const auto &l : lists_)
        all += l.problems;
    return all;
}

void BuiltinLists::index_patterns()
{
    // One pattern per offer: the automaton joins equal texts in one state anyway.
    qsizetype total = 0;
    for (const auto &list : lists_)
        total += list.offers.size();
    patterns_.reserve(total);
    for (auto &list : lists_) {
        if (list.id == ListId::seed_ocr_pairs)
            continue;
        for (auto &offer : list.offers) {
            if (offer.erro.isEmpty())
                continue;
            offer.pattern = int(patterns_.size());
            patterns_.append(offer.erro.toLower());
        }
    }
    automaton_.build(patterns_);
}

std::vector<char> BuiltinLists::presence(const LoadedSubtitle &subtitle) const
{
    return subtitle_presence(automaton_, patterns_, subtitle);
}

std::vector<char> subtitle_presence(const AhoCorasick &automaton, const QStringList &patterns,
                                    const LoadedSubtitle &subtitle)
{
    std::vector<char> present(patterns.size(), 0);
    // e anywhere in the lower-case text.
    automaton.mark_present(subtitle.subtitle_lowercase_text, present);
    // " " + e + " " in the word index: an occurrence of e with a blank on either side.
    const QString &index = subtitle.subtitle_word_index;
    automaton.for_each_match_followed_by(index, QChar(u' '), [&](int id, qsizetype start) {
        if (!present[id] && start > 0 && index[start - 1] == u' ')
            present[id] = 1;
    });
    return present;
}

bool subtitle_holds(const QString &lowercased_error, const LoadedSubtitle &subtitle)
{
    return subtitle.subtitle_word_index.contains(u' ' + lowercased_error + u' ')
        || subtitle.subtitle_lowercase_text.contains(lowercased_error);
}

} // namespace corvelo
