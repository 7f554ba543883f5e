// The main window's developer tools: five buttons created hidden (no routine shows them) and
// the collection of accented words. Their window-free parts are in developer_tools.h.
#include "foundation/file_routines.h"
#include "foundation/fixed_text.h"
#include "foundation/text_routines.h"
#include "subtitles/archive_open.h"
#include "ui/developer_tools.h"
#include "ui/principal.h"
#include "ui/principal_widgets.h"
#include "ui/ui_texts.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace corvelo {

using namespace window_parts;
namespace dt = developer_tools;

namespace {

// The width of the text in the list's own font.
int text_width(const QTreeWidget *list, const QString &text)
{
    // The width is in pixels, measured with the list's current font.
    return QFontMetrics(list->font()).horizontalAdvance(text);
}

QString folder_file(const char *name)
{
    // The name is resolved inside the program folder.
    return QDir(program_folder()).filePath(to_qstring(name));
}

} // namespace

// All five buttons sit in the central widget and are hidden as soon as they are made; each click
// goes straight to one member routine.
void TfrmPrincipal::install_developer_tools()
{
    QWidget *central = centralWidget();
    Button2 = make_button(central, "Button2", "Button2");
    Button3 = make_button(central, "Button3", "Button3");
    Button5 = make_button(central, "Button5", dt::merge_caption);
    Button6 = make_button(central, "Button6", "Button6");
    Button7 = make_button(central, "Button7", "Button7");
    for (QPushButton *b : {Button2, Button3, Button5, Button6, Button7})
        b->hide();
    connect(Button2, &QPushButton::clicked, this, [this] { fit_error_columns_to_contents(); });
    connect(Button3, &QPushButton::clicked, this, [this] { fit_error_columns_to_captions(); });
    connect(Button5, &QPushButton::clicked, this, [this] { merge_translation_files(); });
    connect(Button6, &QPushButton::clicked, this, [this] { show_error_log(); });
    connect(Button7, &QPushButton::clicked, this, [this] { open_dropped_file_as_archive(); });
}

void TfrmPrincipal::fit_error_columns_to_contents()
{
    const QTreeWidgetItem *header = lvErros->headerItem();
    for (int c = 0; c < lvErros->columnCount(); ++c) {
        // Each column is as wide as the widest of its caption and every row's text, plus 20
        // pixels: a caption of 40 and a widest cell of 95 give 115.
        int widest = text_width(lvErros, header->text(c));
        for (int r = 0; r < lvErros->topLevelItemCount(); ++r)
            widest = qMax(widest, text_width(lvErros, lvErros->topLevelItem(r)->text(c)));
        lvErros->setColumnWidth(c, widest + 20);
    }
}

void TfrmPrincipal::fit_error_columns_to_captions()
{
    // "Erro" and "Sugestão" as wide as their captions.
    const QHeaderView *h = lvErros->header();
    // Only columns 3 and 4 are touched, and each is skipped when the list has fewer columns.
    for (int c : {3, 4})
        if (c < lvErros->columnCount())
            lvErros->setColumnWidth(c, h->sectionSizeHint(c));
}

// Nothing is changed until every file named in merge_files exists; a negative line count marks a
// missing file. files.at(1) relies on merge_files holding at least two names.
bool TfrmPrincipal::merge_translation_files()
{
    // Opening the files replaces the open subtitle: not while the worker reads it, not
    // without asking about its edits.
    if (analysis_running()) {
        ui().show_message(to_qstring(dt::merge_refused_running));
        return false;
    }
    if (!pergunta_legenda_alterada_avancar(to_qstring(texts::lose_edits_selector)))
        return false;
    QStringList files;
    for (const char *name : dt::merge_files) {
        files << folder_file(name);
        if (dt::count_file_lines(files.last()) < 0) {
            ui().show_message(to_qstring(dt::file_missing).arg(files.last()));
            return false;
        }
    }
    const QString separator = to_qstring(dt::merge_separator);
    // The error list's visibility is toggled, and the panel follows whatever state the list ends
    // up in.
    lvErros->setVisible(!lvErros->isVisible());
    nothing_detected_panel->setVisible(lvErros->isVisible());
    dt::translation_tool_cleanup_noop();
    dt::translation_tool_stub(files.at(1));

    // The first file's line count is the reference, and every file whose count differs is named in
    // the report. The loop also checks the first file, which always matches.
    const int n0 = dt::count_file_lines(files.at(0));
    QStringList report = {to_qstring(dt::report_first_line) + QString::number(n0)};
    QStringList merged;
    // The files from the second one on are opened in turn, and each file's texts are merged into
    // merged. A length mismatch saves the merge so far and that file's texts, reports both paths,
    // and carries on with the next file.
    for (int i = 1; i < files.size(); ++i) {
        // An open without the window's part reads with the open subtitle's reader: the
        // file's own, so that the tool also runs with nothing open.
        workflow_.analysis_workspace().subtitle.subtitle_extension = QFileInfo(files.at(i)).suffix();
        open_file_by_extension(files.at(i), false);
        if (!dt::merge_subtitle_texts(merged, workflow_.subtitle().subtitle_texts, separator)) {
            const QString a = folder_file(dt::merged_file), b = folder_file(dt::mismatched_file);
            // Lines are joined with CRLF and end with one; this ANSI copy of merged_file is
            // written over in UTF-8 after the loop.
            save_text_ansi(a, merged.join(crlf()) + crlf());
            save_text_ansi(b, workflow_.subtitle().subtitle_texts.join(crlf()) + crlf());
            ui().show_message(to_qstring(dt::merge_length_differs).arg(files.at(i), a, b));
        }
    }
    for (const QString &f : files) {
        const int n = dt::count_file_lines(f);
        if (n != n0)
            report << to_qstring(dt::report_count_text) + QString::number(n) + to_qstring(dt::report_file_text) + f;
    }
    // The merge is kept in its file; the program goes on.
    const QString out = folder_file(dt::merged_file);
    // The "saved" line is added to the report only when the UTF-8 write succeeds.
    if (save_text_with_encoding(out, merged.join(crlf()) + crlf(), TextEncoding::Utf8))
        report << to_qstring(dt::report_saved) + out;
    ui().show_message(report.join(QLatin1Char('\n')));
    return true;
}

void TfrmPrincipal::show_error_log()
{
    ui().show_message(workflow_.rows().error_log.join(crlf()));
}

// Three refusals, in order: no dropped file waiting, a run still active, or the user declining to
// lose edits. The read subtitle is adopted only when the open succeeded.
void TfrmPrincipal::open_dropped_file_as_archive()
{
    if (deferred_drop_file.isEmpty()) {
        ui().show_status(to_qstring(dt::archive_none));
        return;
    }
    if (analysis_running()) {
        ui().show_status(to_qstring(texts::status_drop_refused_running));
        return;
    }
    if (!pergunta_legenda_alterada_avancar(to_qstring(texts::lose_edits_selector)))
        return;
    LoadedSubtitle read;
    const OpenOutcome outcome = ler_str_zip(deferred_drop_file, true, read, open_context());
    if (outcome.opened())
        adopt_opened_subtitle(read, outcome, deferred_drop_file, true);
}

// Gives an empty list when the word file is missing. Only as many texts are taken as there are
// both editor rows and subtitle texts: 120 rows and 118 texts give 118.
QStringList TfrmPrincipal::palavrasAcentuacao()
{
    const QString file = folder_file(dt::accented_word_file);
    if (dt::count_file_lines(file) < 0) {
        ui().show_message(to_qstring(dt::file_missing).arg(file));
        return {};
    }
    const QStringList known = split_text_lines(load_text_file(file));
    QStringList texts;
    for (int j = 0; j < lvEditorLegendas->topLevelItemCount() && j < workflow_.subtitle().subtitle_texts.size(); ++j)
        texts << workflow_.subtitle().subtitle_texts.at(j);
    return dt::collect_accented_words(texts, workflow_.subtitle().subtitle_encoding, known);
}

} // namespace corvelo
