#pragma once

// The pieces of the main window's hidden developer tools that do not need the window: the
// fixed files and texts, the line counts and the merge of subtitle texts of the "Tradução"
// tool, and the collection of accented words. The buttons are in principal_devtools.cpp.

#include "foundation/text_encoding.h"

#include <QString>
#include <QStringList>

namespace corvelo::developer_tools {

// --- Fixed texts (UTF-8) -------------------------------------------------------------------
inline constexpr const char *merge_caption = "Tradução";
inline constexpr const char *merge_separator = " ## ";
// The seven subtitle files the merge tool reads from the program folder (F0 to F6).
inline constexpr const char *merge_files[7] = {
    "traducao_0.srt", "traducao_1.srt", "traducao_2.srt", "traducao_3.srt",
    "traducao_4.srt", "traducao_5.srt", "traducao_6.srt"};
// Where the merge goes, and the texts of a file of another length.
inline constexpr const char *merged_file = "traducao_juntas.txt";
inline constexpr const char *mismatched_file = "traducao_diferente.txt";
inline constexpr const char *merge_length_differs =
    "%1 não tem o mesmo número de legendas que as anteriores: as duas listas foram guardadas em %2 e %3.";
inline constexpr const char *report_first_line = "Linhas do primeiro ficheiro: ";
inline constexpr const char *report_count_text = "Linhas: ";
inline constexpr const char *report_file_text = " em ";
inline constexpr const char *report_saved = "Legendas juntas guardadas em ";
inline constexpr const char *file_missing = "O ficheiro %1 não existe.";
inline constexpr const char *merge_refused_running =
    "A análise está a decorrer: espere que termine antes de juntar traduções.";
inline constexpr const char *archive_none = "Não há nenhum ficheiro rar largado para abrir.";
// The word file of the accented-word collection (program folder), and its three further
// letters after the fixed twelve.
inline constexpr const char *accented_word_file = "palavras_acentuadas.pal";
inline constexpr const char *further_letters[3] = {"ü", "è", "ì"};
// The five replacements of translation_tool_cleanup_noop (from, to).
inline constexpr const char *cleanup_replacements[5][2] = {
    {"  ", " "}, {" ,", ","}, {" .", "."}, {"( ", "("}, {" )", ")"}};

// --- Routines --------------------------------------------------------------------------------

// The number of lines of the file once its whole text is trimmed; -1 when it cannot be read.
int count_file_lines(const QString &file);
// Line n (0-based) of the file, trimmed, into *line; on any error *line stays and false.
bool read_file_line(const QString &file, int n, QString *line);
void translation_tool_stub(const QString &text);
void translation_tool_cleanup_noop();

// One file's subtitle texts merged into the merged list: a text that differs is added after
// the separator, once (each piece followed by the separator). False, with `merged` kept,
// when the lengths differ; an empty merged list becomes a copy.
bool merge_subtitle_texts(QStringList &merged, const QStringList &texts, const QString &separator);

// The accented words of the texts (lower-cased, sorted, without repeats): for each letter and
// text, the word around the letter's first occurrence; words of one character and words of
// `known` go.
QStringList collect_accented_words(const QStringList &subtitle_texts, TextEncoding encoding,
                                   const QStringList &known);

} // namespace corvelo::developer_tools
