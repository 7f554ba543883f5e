#include "analysis/detect_accents.h"
#include "foundation/fixed_text.h"

#include "analysis/analysis_run.h"
#include "analysis/cue_ranges.h"
#include "analysis/text_search.h"
#include "analysis/detect_layout.h"
#include "analysis/detect_readings.h"
#include "analysis/detect_word_lists.h"
#include "analysis/detector_texts.h"
#include "foundation/scan_text.h"
#include "foundation/text_routines.h"
#include "subtitles/subtitle_texts.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace corvelo {

namespace {

// The scan text of one subtitle in the post-pass.
QString post_pass_scan_text(const QString &subtitle_text, TextEncoding encoding)
{
    return blank_punctuation_for_scan(locale_lower_keep_length(subtitle_text), false, encoding);
}

// Whether the marker can occur in the scan text of this lower-cased text. Blanking only turns
// characters into blanks (a markup token as a whole, from its "<" or "{" to its ">" or "}"),
// so the marker's letters stand in the lower-cased text too, and a blank the marker needs
// around them comes from a character that is no letter or digit.
// core: the marker trimmed.
bool marker_may_occur(const QString &lowered, const QString &marker, const QString &core)
{
    if (core.isEmpty())
        return lowered.contains(marker);
    const bool blank_before = marker.startsWith(u' ');
    const bool blank_after = marker.endsWith(u' ');
    for (qsizetype i = find_in_text(lowered, core); i >= 0; i = find_in_text(lowered, core, i + 1)) {
        const qsizetype end = i + core.size();
        if (blank_before && (i == 0 || lowered.at(i - 1).isLetterOrNumber()))
            continue;
        if (blank_after && (end >= lowered.size() || lowered.at(end).isLetterOrNumber()))
            continue;
        return true;
    }
    return false;
}

} // namespace

void procurar_acentos(ErrorRows &rows, const QString &linha, const QString &nr_linha,
                      TextEncoding encoding, bool full_log_search,
                      const ContextTest &allowed_context)
{
    const ContextTest context =
        allowed_context ? allowed_context : detector_context_test(encoding);
    static const char16_t markers[] = {u'à', u'è', u'ì', u'ò', u'ù', u'ä', u'ö', u'ë'};
    static const char16_t from[] = {u'à', u'è', u'ò', u'ä', u'ö', u'ë'};
    static const char16_t to[] = {u'á', u'é', u'ó', u'ã', u'õ', u'e'};
    const QStringList &with_a = whitelist_acentosA();
    const QStringList &with_others = whitelist_acentos();
    const QString low = locale_lower_keep_length(linha);
    QStringList found;
    for (char16_t marker : markers) {
        for (qsizetype i = low.indexOf(QChar(marker)); i >= 0; i = low.indexOf(QChar(marker), i + 1)) {
            word_at_position(low, int(i + 1), found);
            const QString w = found.value(0);
            const int start = found.value(1).toInt();
            if (w.isEmpty())
                continue;
            const bool exempt = marker == u'à' ? with_a.contains(w)
                                               : find_containing_in_list(w, with_others, 0) >= 0;
            // "ë" after a vowel parts the two as French and Dutch write it ("Raphaël",
            // "Israël", "Citroën"): a foreign name, not a misplaced accent.
            if (exempt || (marker == u'ë' && i > 0 && QStringLiteral("aeiou").contains(low.at(i - 1))))
                continue;
            const QString pos = position_format(start);
            QString suggestion = w;
            for (int k = 0; k < 6; ++k)
                suggestion.replace(QChar(from[k]), QChar(to[k]));
            if (suggestion == w) // only "ì" or "ù": no letter to put in their place
                suggestion.clear();
            if (error_already_listed_here(rows, nr_linha, pos, w, full_log_search))
                continue;
            if (context && context(w, low, start))
                continue;
            rows.add_error_row(nr_linha, pos, to_qstring(texts::wrong_accent_message), w, suggestion);
        }
    }
}

QStringList other_error_marker_list(bool deep_check)
{
    QStringList markers = to_qstring_list(texts::other_error_markers);
    if (deep_check)
        markers += to_qstring_list(texts::deep_check_markers);
    return markers;
}

// For every subtitle and every marker, a row without suggestion on the word at each
// occurrence of the marker.
static void detect_marker_words(ErrorRows &rows, const PostPassInput &input, const QStringList &markers)
{
    QStringList found;
    const QString message = to_qstring(texts::hyphen_marker_message);
    for (qsizetype i = 0; i < input.subtitle_texts.size(); ++i) {
        const QString nr = line_number_text(int(i + 1), input.subtitle_count_text);
        const QString scan = post_pass_scan_text(input.subtitle_texts.at(i), input.encoding);
        for (const QString &marker : markers) {
            if (marker.isEmpty())
                continue;
            for (qsizetype p = find_in_text(scan, marker); p >= 0; p = find_in_text(scan, marker, p + 1)) {
                word_at_position(scan, int(p + 1), found);
                rows.add_error_row(nr, position_format(found.value(1).toInt()), message,
                                   found.value(0), QString());
            }
        }
    }
}

namespace {

// The word is in the list; a hyphenated one ("perdoe-me") also when its piece holding the
// marker (which starts `offset` characters into the word) is.
bool whitelisted(const QSet<QString> &list, const QString &word, int offset)
{
    if (list.contains(word))
        return true;
    if (!word.contains(u'-') || offset < 0 || offset >= word.size())
        return false;
    const qsizetype from = word.lastIndexOf(u'-', offset) + 1;
    qsizetype to = word.indexOf(u'-', offset);
    if (to < 0)
        to = word.size();
    return list.contains(word.mid(from, to - from));
}

// The word before the one that starts at the 1-based position of the lowered text; empty
// when punctuation or nothing stands before it (the start of a sentence or of a clause).
QString word_before_position(const QString &lowered, int start)
{
    qsizetype i = qsizetype(start) - 2;
    while (i >= 0 && (lowered.at(i) == u' ' || lowered.at(i) == u'|'))
        --i;
    if (i < 0 || !lowered.at(i).isLetter())
        return {};
    const qsizetype end = i + 1;
    while (i >= 0 && (lowered.at(i).isLetter() || lowered.at(i) == u'-'))
        --i;
    return lowered.mid(i + 1, end - i - 1);
}

// The form a tilde marker stands for ("nao" gives "não", "compoe" "compõe"), or "" when
// that form is no word: "caos", "autoestrada" and "perdoe" are no fault. (The row itself
// keeps no suggestion.)
QString tilde_reading(const QString &word, const QString &marker)
{
    QString fixed = word;
    fixed.replace(marker, marker == QStringLiteral("oe") ? QStringLiteral("õe") : QStringLiteral("ão"));
    return fixed != word && is_accepted_word(fixed) ? fixed : QString();
}

// The post-pass's "Outros Erros" over one subtitle at a time: the markers and the lists are
// found once; each subtitle reads only them and its own text.
class OtherErrors {
public:
    OtherErrors(const PostPassInput &input, const QStringList &markers)
        : input(input), markers(markers), candidate(markers.size())
    {
        // A marker's characters other than its blanks stand in the lower-cased text (blanking
        // only makes blanks).
        for (const QString &m : markers)
            cores << m.trimmed();
    }

    void examine(ErrorRows &rows, qsizetype i)
    {
        const QString lowered = locale_lower_keep_length(input.subtitle_texts.at(i));
        const CharsPresent present(lowered);
        bool any = false;
        for (int m = 0; m < markers.size(); ++m)
            any |= (candidate[m] = present.all_of(cores.at(m)) && marker_may_occur(lowered, markers.at(m), cores.at(m)));
        if (!any)
            return;
        const QString nr = line_number_text(int(i + 1), input.subtitle_count_text);
        const QString scan = blank_punctuation_for_scan(lowered, false, input.encoding);
        for (int m = 0; m < markers.size(); ++m) {
            if (!candidate[m])
                continue;
            const QString &marker = markers.at(m);
            const int deep = m >= base ? m - base + 1 : 0; // 1-based deep marker, 0 for the 7
            const QSet<QString> *whitelist = nullptr;
            if (marker == QStringLiteral("ü") || marker == QStringLiteral("ö"))
                whitelist = &lists.accent_marker_set;
            else if (deep == texts::ao_deep_marker || deep == texts::ao_like_deep_marker)
                whitelist = &lists.ao_marker_set;
            else if (deep == texts::oe_deep_marker)
                whitelist = &lists.oe_marker_set;

            qsizetype p = find_in_text(scan, marker); // 0-based
            while (p >= 0) {
                qsizetype next_from = p + 1;
                QString word;
                int start = 0;
                if (marker == ellipsis) {
                    word = ellipsis;
                    start = int(p + 1);
                } else {
                    word_at_position(scan, int(p + 1), found);
                    word = found.value(0);
                    start = found.value(1).toInt();
                }
                QString suggestion;
                bool no_finding = false;
                if (lists.clitic_pronouns.contains(word)) {
                    const QString pronoun = word;
                    // The first blank at or after the position just past the pronoun.
                    const qsizetype space = scan.indexOf(u' ', p + pronoun.size() + 1);
                    if (space < 0)
                        break;
                    next_from = space + 1;
                    word_at_position(scan, int(space + 1), found);
                    const QString next = found.value(0);
                    word = pronoun + QStringLiteral(" ") + next;
                    const QString form = next + QStringLiteral("-") + pronoun;
                    // A pronoun after a word that keeps it before the verb is in its place;
                    // "se" is the pronoun only after a subject pronoun, else it may be "if".
                    const QString before = word_before_position(lowered, start);
                    if (lists.no_inversion_words.contains(next.toLower()))
                        no_finding = true;
                    else if (pronoun == QStringLiteral("se") ? !lists.subject_pronouns.contains(before)
                                                            : lists.proclisis_words.contains(before))
                        no_finding = true;
                    else if (pronoun == QStringLiteral("se") && !next.isEmpty())
                        no_finding = !se_form_not_excluded(form);
                    else
                        no_finding = !lists.builtin_word_set.contains(next);
                    if (!no_finding)
                        suggestion = form;
                }
                if (!no_finding && whitelist
                    && whitelisted(*whitelist, word.toLower(), int(p + 1) - start))
                    no_finding = true;
                if (!no_finding
                    && (deep == texts::ao_deep_marker || deep == texts::ao_like_deep_marker
                        || deep == texts::oe_deep_marker)) {
                    no_finding = tilde_reading(word, marker).isEmpty();
                }
                if (!no_finding && !word.isEmpty()) {
                    const QString pos = position_format(start);
                    bool added = false;
                    if (word.contains(u'ü') || word.contains(u'û') || word.contains(u'ä')
                        || word.contains(u'ö')) {
                        QString plain = word;
                        plain.replace(u'ü', u'u').replace(u'û', u'u').replace(u'ä', u'ã').replace(u'ö', u'õ');
                        rows.add_error_row(nr, pos, message, word, plain);
                        added = true;
                    } else if (word == ellipsis) {
                        suggestion = to_qstring(subtitle_texts::ellipsis_replacement);
                    }
                    if (!suggestion.isEmpty())
                        rows.add_error_row(nr, pos, message, word, suggestion);
                    else if (!added)
                        rows.add_error_row(nr, pos, message, word, QString());
                }
                p = find_in_text(scan, marker, next_from);
            }
        }
    }

private:
    const PostPassInput &input;
    const QStringList &markers;
    const DetectorWordLists &lists = detector_word_lists();
    const int base = int(std::size(texts::other_error_markers));
    const QString message = to_qstring(texts::other_errors_message);
    const QString ellipsis = QStringLiteral("…");
    QStringList cores;
    QStringList found;
    QVector<char> candidate;
};

} // namespace

void detect_other_errors(ErrorRows &rows, const PostPassInput &input, const PostPassOptions &options)
{
    if (options.chkTraduAuto) {
        detect_marker_words(rows, input, QStringList{to_qstring(texts::double_hyphen_marker)});
        return;
    }
    const QStringList markers = other_error_marker_list(options.deep_check);
    if (!options.chkOutrosErros)
        return;
    const int count = int(input.subtitle_texts.size());
    const int threads = cue_threads(count, input.threads);
    if (threads <= 1) {
        OtherErrors other(input, markers);
        for (qsizetype i = 0; i < count; ++i)
            other.examine(rows, i);
        return;
    }
    // In ranges on worker threads, each range's rows joined in order.
    const int range_size = cue_range_size(count, threads, input.threads > 0 ? 1 : 64);
    struct Range {
        ErrorRows rows;
        std::exception_ptr fault;
    };
    std::vector<Range> ranges(static_cast<size_t>((count + range_size - 1) / range_size));
    for_cue_ranges(
        count, range_size, threads,
        [&](int index, int first, int end) {
            Range &r = ranges[size_t(index)];
            r.rows = rows.with_drop_rules();
            try {
                OtherErrors other(input, markers);
                for (int i = first; i < end; ++i)
                    other.examine(r.rows, i);
            } catch (...) {
                r.fault = std::current_exception();
            }
        },
        [&](int index) {
            Range &r = ranges[size_t(index)];
            rows.append_listed(r.rows, 0, r.rows.rows.size());
            if (r.fault)
                std::rethrow_exception(r.fault);
            r = Range();
            return true;
        });
}

} // namespace corvelo
