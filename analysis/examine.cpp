#include "analysis/examine.h"

namespace corvelo {

DatabaseCategoryBoxes category_boxes_of(const OptionsModel &o)
{
    DatabaseCategoryBoxes b;
    b.chkConverterSintaxe = o.box(OptionBox::chkConverterSintaxe);
    b.chkConstFrase = o.box(OptionBox::chkConstFrase);
    b.chkPalavrasBrasileiras = o.box(OptionBox::chkPalavrasBrasileiras);
    b.cbPalavrasGerundio = o.box(OptionBox::cbPalavrasGerundio);
    b.chkPodeSerBr = o.box(OptionBox::chkPodeSerBr);
    b.chkErrosOCR = o.box(OptionBox::chkErrosOCR);
    b.chkConfusaoCom = o.box(OptionBox::chkConfusaoCom);
    b.chkErrosComuns = o.box(OptionBox::chkErrosComuns);
    b.chkCalao = o.box(OptionBox::chkCalao);
    b.chkUtilizacao3Pessoa = o.box(OptionBox::chkUtilizacao3Pessoa);
    b.chkIdiomaDiferente = o.box(OptionBox::chkIdiomaDiferente);
    b.chkFaltaAcentuacao = o.box(OptionBox::chkFaltaAcentuacao);
    b.chkTraduAuto = o.box(OptionBox::chkTraduAuto);
    b.chkDdExterna = o.box(OptionBox::chkDdExterna);
    b.chkAO = o.box(OptionBox::chkAO);
    return b;
}

void wire_error_rows(ErrorRows &rows, const LoadedSubtitle &subtitle, const QStringList &ignored_words,
                     const IgnoredErrors &ignored)
{
    rows.subtitle_texts = &subtitle.subtitle_texts;
    rows.ignored_words = &ignored_words;
    rows.is_ignored_error = [&ignored](const QString &linha, const QString &posicao, const QString &palavra) {
        return ignored.is_ignored_error(linha, posicao, palavra);
    };
}

bool prepare_examine(LoadedSubtitle &subtitle, ErrorDatabase &db, ErrorRows &rows, IgnoredErrors &ignored,
                     const QStringList &ignored_words, const DatabaseCategoryBoxes &boxes, QString *error)
{
    wire_error_rows(rows, subtitle, ignored_words, ignored);
    const bool ok = rebuild_error_database(db, subtitle.empty() ? nullptr : &subtitle, boxes, rows.error_log, 0, error);
    ignored.load_ignored_errors(subtitle.subtitle_file_path);
    return ok;
}

} // namespace corvelo
