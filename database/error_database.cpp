/*
 * Keeps the error database of the check: entries of an error, its type and its suggestion,
 * appended only when the error occurs in the loaded subtitle's lowercase text or when
 * load_all_entries is set. Offers come one at a time through adicionar_na_db or in batches through
 * offer_entries, whose presence test switches to one automaton pass over the subtitle from four
 * offers on. In advanced mode, and outside dictionary mode, a set of (error, suggestion) keys,
 * kept in step with the list by a count, turns repeats away. limpar_db resets the list, the counts
 * and the set; OCR pairs, file paths and the message list are kept alongside.
 */
#include "database/error_database.h"
#include "foundation/fixed_text.h"

#include "database/builtin_lists.h"
#include "database/database_texts.h"
#include "database/word_file.h"
#include "foundation/text_routines.h"
#include "subtitles/loaded_subtitle.h"

#include <QDir>
#include <QStringMatcher>

namespace corvelo {

namespace {

// The duplicate check's key is the exact pair, case included.
std::pair<QString, QString> entry_key(const QString &erro, const QString &sugestao)
{
    return {erro, sugestao};
}

// Below this many offers a batch is tested with plain searches: each reads both subtitle
// texts whole, so from a few offers on one automaton pass over them costs less.
constexpr qsizetype automaton_batch_threshold = 4;

} // namespace

void ErrorDatabase::set_program_folder(const QString &folder)
{
    const QDir dir(folder);
    external_database_file = dir.filePath(to_qstring(texts::external_database_file_name));
    auto_translation_file_1 = dir.filePath(to_qstring(texts::auto_translation_file_name_1));
    auto_translation_file_2 = dir.filePath(to_qstring(texts::auto_translation_file_name_2));
    advanced_word_file = dir.filePath(to_qstring(texts::advanced_word_file_name));
}

// Rebuilds the set whenever its count differs from the list's size, which covers entries appended
// or removed outside offer_entry.
void ErrorDatabase::sync_keys() const
{
    if (keyed_count_ == error_database.size())
        return;
    stored_keys_.clear();
    for (const auto &e : error_database)
        stored_keys_.insert(entry_key(e.erro, e.sugestao));
    keyed_count_ = error_database.size();
}

bool ErrorDatabase::db_entry_exists(const QString &erro, const QString &sugestao) const
{
    // Outside advanced mode no entry counts as present, so repeats are kept.
    if (!mode.advanced)
        return false;
    sync_keys();
    return stored_keys_.contains(entry_key(erro, sugestao));
}

void ErrorDatabase::offer_entry(const QString &erro, const QString &tipo_de_erro,
                                const QString &sugestao, bool present)
{
    if (erro.isEmpty())
        return;
    // Every non-empty offer is counted, whether it is kept or not.
    ++offered_entry_count;
    if (!(present || load_all_entries))
        return;
    if (!mode.dictionary && db_entry_exists(erro, sugestao))
        return;
    error_database.append(TlstLegendas{sugestao, tipo_de_erro, erro});
    error_database_count = qint32(error_database.size());
    // Adds the new key only when the set was in step before this append; otherwise the next
    // sync_keys rebuilds it whole.
    if (mode.advanced && keyed_count_ == error_database.size() - 1) {
        stored_keys_.insert(entry_key(erro, sugestao));
        keyed_count_ = error_database.size();
    }
}

void ErrorDatabase::adicionar_na_db(const QString &erro, const QString &tipo_de_erro,
                                    const QString &sugestao)
{
    if (erro.isEmpty())
        return;
    // Without a subtitle nothing is present, so only load_all_entries lets the entry in.
    const bool present = subtitle && subtitle_holds(erro.toLower(), *subtitle);
    offer_entry(erro, tipo_de_erro, sugestao, present);
}

std::vector<char> ErrorDatabase::presence_of(const QVector<Offer> &offers) const
{
    std::vector<char> present(std::size_t(offers.size()), 0);
    if (!subtitle)
        return present;
    // With three offers each is searched on its own; with four or more, all the patterns go to
    // subtitle_presence at once.
    if (offers.size() < automaton_batch_threshold) {
        for (qsizetype i = 0; i < offers.size(); ++i)
            present[std::size_t(i)] = !offers[i].erro.isEmpty() && subtitle_holds(offers[i].erro.toLower(), *subtitle);
        return present;
    }
    QStringList patterns;
    patterns.reserve(offers.size());
    for (const Offer &o : offers)
        patterns.append(o.erro.toLower());
    return subtitle_presence(patterns, *subtitle);
}

void ErrorDatabase::offer_entries(const QVector<Offer> &offers)
{
    // With load_all_entries no presence is computed: every flag is false, and offer_entry lets the
    // entry in anyway.
    offer_entries(offers, load_all_entries ? std::vector<char>(std::size_t(offers.size()), 0) : presence_of(offers));
}

// `first` is where this batch's flags begin in `present`, so one presence vector can serve slices
// of a larger batch.
void ErrorDatabase::offer_entries(const QVector<Offer> &offers, const std::vector<char> &present, qsizetype first)
{
    for (qsizetype i = 0; i < offers.size(); ++i)
        offer_entry(offers[i].erro, offers[i].tipo_de_erro, offers[i].sugestao, present[std::size_t(first + i)]);
}

void ErrorDatabase::limpar_db()
{
    error_database.clear();
    dictionary_entries.clear();
    error_database_count = 0;
    offered_entry_count = 0;
    dictionary_entries_count = 0;
    stored_keys_.clear();
    keyed_count_ = 0;
}

// Both texts are compared in small letters. With the any-marker as the second, an entry whose
// error is the first counts; otherwise an entry counts when its suggestion is the first and, if a
// second is given, its error is the second.
bool ErrorDatabase::procurar_duplicados(const QString &palavras, const QString &palavras2) const
{
    const QString a = palavras.toLower();
    const QString b = palavras2.toLower();
    const bool any_marker = b == to_qstring(texts::duplicate_any_marker);
    for (const auto &e : error_database) {
        if (any_marker && e.erro == a)
            return true;
        if (e.sugestao == a && (b.isEmpty() || e.erro == b))
            return true;
    }
    return false;
}

// Each line of the file becomes an offer of that category with no suggestion; out is emptied even
// when the read fails.
bool ErrorDatabase::word_file_offers(const QString &file, const QString &category, QVector<Offer> &out,
                                     bool *found, QString *error) const
{
    QStringList lines;
    out.clear();
    if (!read_word_file(file, &lines, nullptr, found, error))
        return false;
    out.reserve(lines.size());
    for (const QString &line : lines)
        out.append(Offer{line, category, QString()});
    return true;
}

void ErrorDatabase::add_lowercased_entry(const QString &text, const QString &category)
{
    adicionar_na_db(lowercase_a_to_z(text), category, QString());
}

void ErrorDatabase::add_ocr_pair_if_present(const QString &error, const QString &correction)
{
    // A matcher skips along the text by the length of the error (an empty error is in every
    // text, as contains() finds it).
    const QString lower = error.toLower();
    const bool present = subtitle
                         && (lower.isEmpty() || QStringMatcher(lower).indexIn(subtitle->subtitle_lowercase_text) >= 0);
    if (present || load_all_entries) {
        ocr_pair_errors.append(error);
        ocr_pair_corrections.append(correction);
    }
}

QString ErrorDatabase::lookup_ocr_correction(const QString &word) const
{
    // The index is also checked against the corrections, since both lists are appended together in
    // add_ocr_pair_if_present.
    const int i = find_in_list(lowercase_with_accents(word), ocr_pair_errors, 0, true);
    return i >= 0 && i < ocr_pair_corrections.size() ? ocr_pair_corrections.at(i) : QString();
}

void ErrorDatabase::fill_message_list()
{
    message_list.clear();
    message_list << to_qstring(texts::message_no_suggestion_selected)
                 << to_qstring(texts::message_done)
                 << to_qstring(texts::message_subtitle_format);
}

} // namespace corvelo
