#include "analysis/recheck.h"

#include "analysis/analysis_run.h"
#include "analysis/detect_layout.h"
#include "analysis/detect_ocr.h"
#include "analysis/detector_texts.h"
#include "foundation/scan_text.h"
#include "foundation/text_routines.h"

namespace corvelo {

namespace {

QString txt(const char16_t *s)
{
    return QString::fromUtf16(s);
}


// 1-based position of needle in hay at or after `from` (1-based), 0 when none.
qsizetype find_from(const QString &hay, const QString &needle, qsizetype from)
{
    if (needle.isEmpty())
        return 0;
    const qsizetype i = hay.indexOf(needle, std::max<qsizetype>(from, 1) - 1, Qt::CaseSensitive);
    return i < 0 ? 0 : i + 1;
}

bool is_spacing_row(const Tlinhas_erro &row)
{
    return (row.mensagem_erro == txt(texts::blank_spaces_message)
            && row.sugestao == txt(texts::blank_spaces_suggestion))
        || (row.mensagem_erro == txt(texts::spaces_between_numbers_message)
            && row.sugestao == txt(texts::spaces_between_numbers_suggestion));
}

} // namespace

void erros_check_pos(ErrorRows &rows, LoadedSubtitle &subtitle, const ErrorDatabase *database,
                     const AnalysisOptions &options, RecheckState &state,
                     const QString *edited_text)
{
    if (state.current_subtitle_number == 0)
        state.current_subtitle_number = 1;
    const int n = state.current_subtitle_number;
    if (n < 1 || n > subtitle.subtitle_texts.size())
        return;
    if (edited_text)
        subtitle.subtitle_texts[n - 1] = *edited_text;
    const QString key = line_number_text(n, subtitle.subtitle_count_text);
    const QString more_than_two = txt(texts::more_than_two_lines_message);
    const QString relocate_as_substring = txt(texts::substring_relocation_message);
    const QString ellipsis = QStringLiteral("…");

    qsizetype last = 0;
    bool in_block = false;
    for (qsizetype i = 0; i < rows.rows.size();) {
        Tlinhas_erro &row = rows.rows[i];
        if (row.linha != key) {
            if (in_block)
                break;
            ++i;
            continue;
        }
        in_block = true;
        state.current_error = row;
        const QString text = subtitle.subtitle_texts.at(n - 1);
        if (row.mensagem_erro == more_than_two) {
            if (conta_nr_linhas_legenda(rows, text, QStringLiteral("0")))
                ++i;
            else
                rows.rows.removeAt(i);
            continue;
        }
        const QString blanked = blank_punctuation_except(text, row.palavra_erro);
        if (is_spacing_row(row)) {
            rows.rows.removeAt(i);
            continue;
        }
        const QString word = locale_lower_keep_length(row.palavra_erro);
        qsizetype e = 0;
        if (row.mensagem_erro == relocate_as_substring)
            e = find_from(blanked, word, last + 1);
        else if (row.palavra_erro == ellipsis)
            e = find_from(locale_lower_keep_length(blanked), ellipsis, last + 1);
        else
            e = find_from(QStringLiteral(" ") + locale_lower_keep_length(blanked) + QStringLiteral(" "),
                          QStringLiteral(" ") + word + QStringLiteral(" "), last + 1);
        if (e == 0) {
            rows.rows.removeAt(i);
            continue;
        }
        row.posicao = position_format(int(e));
        last = e;
        ++i;
    }

    rows.error_log.clear();

    const QString text = subtitle.subtitle_texts.at(n - 1);
    if (options.chkRemoverEspacosEntreNr)
        remover_espacos_entre_numeros(rows, text, key);
    if (options.chkEspacosDesnecessarios)
        detectar_espacos_em_branco(rows, text, key);
    if (options.chkErrosOCR)
        detectar_pontos_finais(rows, text, key);
    if (options.chkTraduAuto)
        detect_auto_translation_artifacts(rows, text, key);
    QString tags_blanked = text;
    if (options.ignore_curly_tags)
        tags_blanked = remove_between_delimiters(tags_blanked, QStringLiteral("{"), QStringLiteral("}"), 2);
    if (options.ignore_angle_tags)
        tags_blanked = remove_between_delimiters(tags_blanked, QStringLiteral("<"), QStringLiteral(">"), 2);
    if (options.chkErrosOCR) {
        OcrCorrection pairs;
        if (database)
            pairs = [database](const QString &word) { return database->lookup_ocr_correction(word); };
        OcrDetectorEnv env{rows, pairs, subtitle.subtitle_encoding_name, {}};
        detectar_OCR_erros(env, tags_blanked, key);
    }
    if (options.cbErrosPercent)
        detectar_percentagens(rows, tags_blanked, key);

    rows.error_log.clear();
    rows.tratar_lista_erros();
}

} // namespace corvelo
