// The main window: showing an error in the editor, the subtitle list, deleting subtitles,
// drops, the examine button's states and the layouts.

#include "foundation/program_flags.h"
#include "foundation/version.h"
#include "ui/editor_adapter.h"
#include "analysis/analysis_texts.h"
#include "ui/principal.h"
#include "ui/settings_file.h"
#include "ui/ui_texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

using namespace corvelo;

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// A subtitle of n cues, "Legenda i" each, with the given texts in front.
LoadedSubtitle make_subtitle(int n, const QStringList &first_texts = {})
{
    LoadedSubtitle s;
    for (int i = 0; i < n; ++i) {
        s.row_captions << QString::number(i + 1);
        s.subtitle_start_times << QStringLiteral("00:00:%1,000").arg(i * 2, 2, 10, QLatin1Char('0'));
        s.subtitle_end_times << QStringLiteral("00:00:%1,500").arg(i * 2 + 1, 2, 10, QLatin1Char('0'));
        s.subtitle_texts << (i < first_texts.size() ? first_texts.at(i)
                                                    : QStringLiteral("Legenda %1").arg(i + 1));
    }
    s.subtitle_file_path = QStringLiteral("/tmp/exemplo.srt");
    s.subtitle_extension = QStringLiteral("srt");
    s.subtitle_encoding_name = QStringLiteral("utf-8");
    s.subtitle_count_text = QString::number(n);
    return s;
}

Tlinhas_erro row(const QString &linha, const QString &posicao, const QString &msg,
                 const QString &word, const QString &sug)
{
    return Tlinhas_erro{linha, posicao, msg, word, sug};
}

// A SubRip file of the given texts ("|" between lines), CR LF line ends, UTF-8.
QString srt_time(int seconds, int millis)
{
    return QStringLiteral("%1:%2:%3,%4")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'))
        .arg(millis, 3, 10, QLatin1Char('0'));
}

QString write_srt(const QString &path, const QStringList &texts)
{
    QByteArray out;
    for (int i = 0; i < texts.size(); ++i) {
        out += QByteArray::number(i + 1) + "\r\n";
        out += (srt_time(i * 2 + 1, 0) + QStringLiteral(" --> ") + srt_time(i * 2 + 2, 500)).toUtf8()
               + "\r\n";
        out += QString(texts.at(i)).replace(QLatin1Char('|'), QStringLiteral("\r\n")).toUtf8() + "\r\n\r\n";
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(out);
    return path;
}

const QStringList six_texts = {QStringLiteral("Bom dia, Marta."), QString::fromUtf8("Olá|mundo cruel"),
                               QStringLiteral("Terceira legenda"), QStringLiteral("Quarta legenda"),
                               QStringLiteral("Quinta legenda"), QStringLiteral("Sexta legenda")};

// Closes the next modal box and keeps its text.
struct BoxCloser {
    QString text;
    QStringList buttons;
    void arm()
    {
        QTimer::singleShot(0, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                text = box->text();
                for (QAbstractButton *b : box->buttons())
                    buttons << b->text();
                box->accept();
            }
        });
    }
};

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TfrmPrincipal> w;
    QuietUiServices quiet;

    // A subtitle built here, shown as an open shows it.
    void load(const LoadedSubtitle &s)
    {
        w->subtitle = s;
        OpenOutcome outcome;
        outcome.kind = OpenOutcome::Kind::Opened;
        outcome.format_text = s.subtitle_extension;
        outcome.charset_text = s.subtitle_encoding_name;
        outcome.count_text = s.subtitle_count_text;
        outcome.window_caption = u("Corvelo - exemplo.srt");
        w->show_open_outcome(outcome, true);
    }
    void list_rows(const QList<Tlinhas_erro> &rows)
    {
        w->error_rows.rows = QVector<Tlinhas_erro>(rows.begin(), rows.end());
        w->rebuild_error_list();
        w->lvErros->show();
    }
    void select_error(int i)
    {
        w->lvErros->clearSelection();
        w->lvErros->topLevelItem(i)->setSelected(true);
    }

private slots:
    void init()
    {
        reset_flags();
        // Every test starts from the settings of a fresh installation.
        QFile::remove(settings_file_path());
        w = std::make_unique<TfrmPrincipal>();
        // The window installs its message boxes; the tests answer without them.
        QCOMPARE(&ui(), static_cast<UiServices *>(&w->ui_services));
        quiet.messages.clear();
        quiet.echo_to_stderr = false;
        set_ui(&quiet);
        w->FormCreate();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    void cleanupTestCase() { QFile::remove(settings_file_path()); }

    void cleanup()
    {
        // A test that failed during a run leaves no hook on its own locals behind.
        w->analysis_ended = nullptr;
        w.reset();
        set_ui(nullptr);
    }

    // Presses "Examinar" and waits for the run to end; the result of the run.
    AnalysisResult examine_and_wait()
    {
        // An event loop of its own: it serves the worker's calls at once (QTest::qWait
        // sleeps between its rounds).
        QEventLoop loop;
        bool ended = false;
        AnalysisResult result;
        w->analysis_ended = [&](const AnalysisResult &r) {
            ended = true;
            result = r;
            loop.quit();
        };
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        QTest::mouseClick(w->cmdExaminar, Qt::LeftButton);
        if (!ended)
            loop.exec();
        w->analysis_ended = nullptr;
        if (!ended)
            qWarning("the analysis did not end");
        return result;
    }

    void examine_lists_the_errors_of_a_fixture()
    {
        w->open_file_by_extension(u(CORVELO_FIXTURES "/window/janela_exame.srt"), true);
        QCOMPARE(w->lvEditorLegendas->topLevelItemCount(), 6);
        w->options.choose_profile(profile_rapida);
        const AnalysisResult result = examine_and_wait();
        QCOMPARE(int(result.end), int(RunEnd::Finished));
        // Back in the idle state.
        QCOMPARE(w->cmdExaminar->text(), u(texts::examine_button_idle_caption));
        QCOMPARE(w->examine_tag, 0);
        // The worker ends just after its clean-up call returns.
        QTRY_VERIFY_WITH_TIMEOUT(!w->analysis_running(), 10000);
        QVERIFY(w->btnSeleccionar->isEnabled());
        QVERIFY(w->lvErros->isVisible());
        QVERIFY(!w->nothing_detected_panel->isVisible());

        QTreeWidget *list = w->lvErros;
        QCOMPARE(list->topLevelItemCount(), 3);
        QCOMPARE(list->topLevelItemCount(), int(w->error_rows.rows.size()));
        QTreeWidgetItem *first = list->topLevelItem(0);
        QCOMPARE(first->text(0), u("2"));
        QCOMPARE(first->text(1), position_format(19));
        QCOMPARE(first->text(2), u("Palavras brasileiras: "));
        QCOMPARE(first->text(3), u("ônibus"));
        QCOMPARE(first->text(4), u("autocarro"));
        QCOMPARE(list->topLevelItem(1)->text(3), u("geladeira"));
        QCOMPARE(list->topLevelItem(2)->text(3), u("açougue"));
        // The verdict with the count and the time.
        QVERIFY(w->lblresultado->text().startsWith(u("Resultado: ")));
        QCOMPARE(w->lblresultado->text(), result.final_caption());
        // The first error is shown: on the second line of subtitle 2.
        QCOMPARE(w->selected_error_row(), 0);
        QCOMPARE(w->current_subtitle_number, 2);
        QCOMPARE(w->editor->text(), u("Vamos de carro.\r\nO ônibus atrasou."));
        QCOMPARE(w->editor->selection_start(), 18);
        QCOMPARE(w->editor->selected_text(), u("ônibus"));
        QCOMPARE(w->editor->colour_at(18), QColor(Qt::red));
        QVERIFY(w->editor->bold_at(18));
        QCOMPARE(w->error_text_offset, 19);
    }

    void a_stop_ends_the_run_midway()
    {
        QTemporaryDir dir;
        QStringList texts;
        for (int i = 0; i < 3000; ++i)
            texts << u("O ônibus %1.|A pé.").arg(i + 1);
        w->open_file_by_extension(write_srt(dir.filePath(u("longa.srt")), texts), true);
        QCOMPARE(w->lvEditorLegendas->topLevelItemCount(), 3000);
        w->options.choose_profile(profile_rapida);

        bool ended = false;
        AnalysisResult result;
        w->analysis_ended = [&](const AnalysisResult &r) {
            ended = true;
            result = r;
        };
        QTest::mouseClick(w->cmdExaminar, Qt::LeftButton);
        QCOMPARE(w->cmdExaminar->text(), u(texts::examine_button_running_caption));
        QVERIFY(!w->btnSeleccionar->isEnabled());
        // The window keeps serving events and the progress bar advances while it runs.
        QTRY_VERIFY_WITH_TIMEOUT(w->pbGeral->value() >= 20, 30000);
        QVERIFY(!ended);
        QCOMPARE(w->pbGeral->maximum(), 3000);
        QTest::mouseClick(w->cmdExaminar, Qt::LeftButton);
        QCOMPARE(w->cmdExaminar->text(), u(texts::examine_button_idle_caption));
        QCOMPARE(w->pbGeral->value(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(ended, 30000);
        QCOMPARE(int(result.end), int(RunEnd::Stopped));
        QVERIFY(result.stopped_at > 0);
        QVERIFY(result.stopped_at < 3000);
        QVERIFY(!flags().stop_analysis_requested.load());
        // The worker ends just after its clean-up call returns.
        QTRY_VERIFY_WITH_TIMEOUT(!w->analysis_running(), 10000);
        // No verdict, no list: the rows found so far stay in the hidden list.
        QVERIFY(w->lblresultado->text().isEmpty());
        QVERIFY(!w->lvErros->isVisible());
        QVERIFY(w->lvErros->topLevelItemCount() > 0);
        QVERIFY(w->lvErros->topLevelItemCount() < 3000);
        QVERIFY(w->btnSeleccionar->isEnabled());
        QVERIFY(w->lvEditorLegendas->updatesEnabled());
        QVERIFY(w->lvErros->updatesEnabled());
        // A new run can start and finishes.
        w->analysis_ended = nullptr;
        const AnalysisResult again = examine_and_wait();
        QCOMPARE(int(again.end), int(RunEnd::Finished));
        QCOMPARE(w->lvErros->topLevelItemCount(), 3000);
    }

    void close_and_deletion_wait_while_a_run_reads_the_lists()
    {
        QTemporaryDir dir;
        QStringList texts;
        for (int i = 0; i < 2000; ++i)
            texts << u("Legenda %1 com ônibus.").arg(i + 1);
        w->open_file_by_extension(write_srt(dir.filePath(u("longa.srt")), texts), true);
        w->options.choose_profile(profile_rapida);
        bool ended = false;
        w->analysis_ended = [&](const AnalysisResult &) { ended = true; };
        QTest::mouseClick(w->cmdExaminar, Qt::LeftButton);
        QVERIFY(!w->close());
        w->lvEditorLegendas->setCurrentItem(w->lvEditorLegendas->topLevelItem(5));
        w->delete_selected_subtitles();
        QCOMPARE(w->subtitle.subtitle_texts.size(), 2000);
        // Stopped: the button is idle at once, but the worker still counts until it ends.
        w->stop_analysis();
        QTRY_VERIFY_WITH_TIMEOUT(ended, 30000);
        // The worker ends just after its clean-up call returns.
        QTRY_VERIFY_WITH_TIMEOUT(!w->analysis_running(), 10000);
        w->delete_selected_subtitles();
        QCOMPARE(w->subtitle.subtitle_texts.size(), 1999);
        w->analysis_ended = nullptr;
    }

    void coordinate_forms_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("posicao");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("sel_start");
        QTest::addColumn<int>("offset");
        QTest::newRow("second line") << u("Olá|mundo cruel") << 11 << u("cruel") << 10 << 11;
        QTest::newRow("first character") << u("Você sabe") << 1 << u("Você") << 0 << 0;
        QTest::newRow("third line") << u("a|b|fim aqui") << 5 << u("fim") << 4 << 6;
        QTest::newRow("start of second line") << u("Olá|mundo") << 5 << u("mundo") << 4 << 5;
        QTest::newRow("end of first line") << u("um dois|três") << 4 << u("dois") << 3 << 3;
    }
    void coordinate_forms()
    {
        QFETCH(QString, stored);
        QFETCH(int, posicao);
        QFETCH(QString, word);
        QFETCH(int, sel_start);
        QFETCH(int, offset);
        QCOMPARE(EditorAdapter::selection_start_of(posicao), sel_start);
        QCOMPARE(EditorAdapter::text_offset_of(stored, posicao), offset);
        // The same word read back in every form.
        QCOMPARE(stored.mid(posicao - 1, word.size()), word);
        QCOMPARE(EditorAdapter::stored_to_read_back(stored).mid(offset, word.size()), word);
        w->editor->set_stored_text(stored);
        QCOMPARE(w->editor->text(), EditorAdapter::stored_to_read_back(stored));
        QCOMPARE(w->editor->stored_text(), stored);
        w->editor->set_selection(sel_start, int(word.size()));
        QCOMPARE(w->editor->selected_text(), word);
        QCOMPARE(EditorAdapter::read_back_to_stored(w->editor->text()), stored);
    }

    void opening_a_file_fills_the_subtitle_list()
    {
        QTemporaryDir dir;
        const QString file = write_srt(dir.filePath(u("exemplo.srt")), six_texts);
        w->open_file_by_extension(file, true);
        QTreeWidget *list = w->lvEditorLegendas;
        QCOMPARE(list->topLevelItemCount(), 6);
        QCOMPARE(w->subtitle.subtitle_texts.size(), 6);
        QCOMPARE(list->headerItem()->text(0), u("Nr"));
        QCOMPARE(list->headerItem()->text(3), u("Mensagem"));
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(list->topLevelItem(i)->text(0), QString::number(i + 1));
            QCOMPARE(list->topLevelItem(i)->text(1), w->subtitle.subtitle_start_times.at(i));
            QCOMPARE(list->topLevelItem(i)->text(2), w->subtitle.subtitle_end_times.at(i));
            QCOMPARE(list->topLevelItem(i)->text(3), w->subtitle.subtitle_texts.at(i));
        }
        QCOMPARE(list->topLevelItem(1)->text(3), u("Olá|mundo cruel"));
        QVERIFY(w->cmdExaminar->isEnabled());
        QVERIFY(w->windowTitle().endsWith(u("exemplo.srt")));
        QCOMPARE(w->lblTotalLinhas2->text(), u("6"));
        QCOMPARE(w->lblformato2->text(), u("srt"));
        QVERIFY(w->GroupBox11->isVisible());
        // Row 0 shown in the editor.
        QCOMPARE(w->selected_subtitle_row(), 0);
        QCOMPARE(w->editor->text(), u("Bom dia, Marta."));
        // Columns fitted: "Mensagem" at least as wide as its widest text.
        const int text_width = list->fontMetrics().horizontalAdvance(u("Olá|mundo cruel"));
        QVERIFY(list->columnWidth(3) >= text_width);
    }

    void a_refused_file_leaves_the_window_empty()
    {
        QTemporaryDir dir;
        w->open_file_by_extension(write_srt(dir.filePath(u("exemplo.srt")), six_texts), true);
        QCOMPARE(w->lvEditorLegendas->topLevelItemCount(), 6);
        QuietUiServices quiet;
        quiet.echo_to_stderr = false;
        set_ui(&quiet);
        // Three cues are too few.
        w->open_file_by_extension(write_srt(dir.filePath(u("curta.srt")), six_texts.mid(0, 3)), true);
        set_ui(nullptr);
        QCOMPARE(quiet.messages.size(), 1);
        QCOMPARE(w->lvEditorLegendas->topLevelItemCount(), 0);
        QVERIFY(w->subtitle.subtitle_texts.isEmpty());
        QVERIFY(!w->cmdExaminar->isEnabled());
    }

    void nothing_to_save_after_a_refused_file()
    {
        QTemporaryDir dir;
        w->open_file_by_extension(write_srt(dir.filePath(u("exemplo.srt")), six_texts), true);
        w->options.choose_profile(profile_rapida);
        examine_and_wait();
        QTRY_VERIFY_WITH_TIMEOUT(!w->analysis_running(), 10000);
        QVERIFY(w->btnGuardar->isEnabled());
        // Bytes that are no subtitle at all.
        QByteArray junk(4000, '\0');
        for (int i = 0; i < junk.size(); ++i)
            junk[i] = char((i * 7919 + 13) % 251);
        QFile f(dir.filePath(u("lixo.srt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(junk);
        f.close();
        QuietUiServices quiet;
        quiet.echo_to_stderr = false;
        set_ui(&quiet);
        QVERIFY(!w->open_chosen_subtitle(f.fileName()));
        set_ui(nullptr);
        QCOMPARE(quiet.messages.size(), 1);
        QCOMPARE(w->lvEditorLegendas->topLevelItemCount(), 0);
        QVERIFY(!w->btnGuardar->isEnabled());
    }

    void error_on_the_second_line_is_selected_and_marked()
    {
        load(make_subtitle(6, {u("Primeira"), u("Olá|mundo cruel")}));
        list_rows({row(u("1"), u("0001"), u("Palavras brasileiras: "), u("Primeira"), u("Primeiro")),
                   row(u("2"), u("0011"), u("Palavras brasileiras: "), u("cruel"), u("cruéis"))});
        QCOMPARE(w->lvErros->headerItem()->text(1), u("Posição"));
        QCOMPARE(w->lvErros->headerItem()->text(2), u("Tipo de Erro"));
        select_error(1);
        w->ListaErros();

        QCOMPARE(w->current_error.linha, u("2"));
        QCOMPARE(w->current_error.palavra_erro, u("cruel"));
        QCOMPARE(w->current_error.sugestao, u("cruéis"));
        QCOMPARE(w->current_subtitle_number, 2);
        QCOMPARE(w->TntRichEdit1->toPlainText(), u("Olá\nmundo cruel"));
        QCOMPARE(w->editor->text(), u("Olá\r\nmundo cruel"));
        QCOMPARE(w->error_sel_start, 10);
        QCOMPARE(w->error_text_offset, 11);
        QCOMPARE(w->error_word_length, 5);
        QCOMPARE(w->editor->selection_start(), 10);
        QCOMPARE(w->editor->selection_length(), 5);
        QCOMPARE(w->editor->selected_text(), u("cruel"));
        for (int i = 10; i < 15; ++i) {
            QCOMPARE(w->editor->colour_at(i), QColor(Qt::red));
            QVERIFY(w->editor->bold_at(i));
        }
        // The text around the word stays plain.
        QVERIFY(!w->editor->bold_at(8));
        QVERIFY(w->editor->colour_at(8) != QColor(Qt::red));
        QCOMPARE(w->selected_subtitle_row(), 1);
        QCOMPARE(w->selected_error_row(), 1);
        QVERIFY(!w->selecting_error_word);
    }

    void key_release_in_the_error_list_shows_the_new_row()
    {
        load(make_subtitle(6));
        list_rows({row(u("1"), u("0001"), u("Erro:"), u("Legenda"), u("legenda")),
                   row(u("3"), u("0009"), u("Erro:"), u("3"), u("três"))});
        w->lvErros->setFocus();
        w->lvErros->setCurrentItem(w->lvErros->topLevelItem(0));
        w->ListaErros();
        QCOMPARE(w->current_subtitle_number, 1);
        w->lvErros->setFocus();
        QTest::keyClick(w->lvErros, Qt::Key_Down);
        QCOMPARE(w->selected_error_row(), 1);
        QCOMPARE(w->current_subtitle_number, 3);
        QCOMPARE(w->editor->selected_text(), u("3"));
    }

    void row_without_word_selects_nothing()
    {
        load(make_subtitle(6, {u("um|dois|três")}));
        list_rows({row(u("1"), u("0001"), u("Mais de 2 linhas"), u("ignorado"), u("também"))});
        select_error(0);
        w->ListaErros();
        QCOMPARE(w->editor->text(), u("um\r\ndois\r\ntrês"));
        QCOMPARE(w->editor->selection_length(), 0);
        QVERIFY(w->current_error.palavra_erro.isEmpty());
        QVERIFY(w->current_error.sugestao.isEmpty());
    }

    void row_past_a_deleted_subtitle_shows_nothing()
    {
        load(make_subtitle(6));
        list_rows({row(u("7"), u("0001"), u("Erro:"), u("Legenda"), u("legenda"))});
        select_error(0);
        w->ListaErros();
        QVERIFY(w->editor->text().isEmpty());
        QCOMPARE(w->selected_error_row(), 0);
    }

    void no_row_selected_shows_nothing()
    {
        load(make_subtitle(6));
        list_rows({row(u("2"), u("0001"), u("Erro:"), u("Legenda"), u("legenda"))});
        w->lvErros->clearSelection();
        w->ListaErros();
        QVERIFY(w->editor->text().isEmpty());
        QVERIFY(w->current_error.linha.isEmpty());
    }

    void subtitle_chosen_in_the_list_is_shown()
    {
        load(make_subtitle(6, {u("a"), u("b"), u("Três|linhas")}));
        QTreeWidget *list = w->lvEditorLegendas;
        const QRect r = list->visualItemRect(list->topLevelItem(2));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(w->current_subtitle_number, 3);
        QCOMPARE(w->editor->text(), u("Três\r\nlinhas"));
    }

    void restore_selected_error_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("line 5 position 7") << u("5-7") << 1;
        QTest::newRow("line 5 position 1") << u("5-1") << 2;
        QTest::newRow("line 4 position 1") << u("4-1") << 0;
        QTest::newRow("line 2 position 1") << u("2-1") << -1;
        QTest::newRow("no key remembered") << QString() << -1;
        QTest::newRow("key that is not two numbers") << u("x-y") << -1;
    }
    void restore_selected_error()
    {
        QFETCH(QString, key);
        QFETCH(int, expected);
        load(make_subtitle(6));
        list_rows({row(u("3"), u("0005"), u("Erro:"), u("a"), u("b")),
                   row(u("5"), u("0002"), u("Erro:"), u("e"), u("f")),
                   row(u("5"), u("0009"), u("Erro:"), u("g"), u("h"))});
        w->lvErros->clearSelection();
        w->remembered_error_key = key;
        w->restore_selected_error();
        QCOMPARE(w->selected_error_row(), expected);
    }

    void remember_selected_error_keeps_line_and_position()
    {
        load(make_subtitle(6));
        list_rows({row(u("3"), u("0005"), u("Erro:"), u("a"), u("b"))});
        w->remembered_error_key = u("old");
        w->remember_selected_error(-1);
        QCOMPARE(w->remembered_error_key, u("old"));
        w->remember_selected_error(0);
        QCOMPARE(w->remembered_error_key, u("3-0005"));
    }

    void delete_a_subtitle()
    {
        load(make_subtitle(10));
        QTreeWidget *list = w->lvEditorLegendas;
        list->setCurrentItem(list->topLevelItem(2));
        w->delete_selected_subtitles();
        QCOMPARE(list->topLevelItemCount(), 9);
        for (int i = 0; i < 9; ++i)
            QCOMPARE(list->topLevelItem(i)->text(0), QString::number(i + 1));
        QCOMPARE(w->subtitle.subtitle_texts.size(), 9);
        QCOMPARE(w->subtitle.subtitle_start_times.size(), 9);
        QCOMPARE(w->subtitle.subtitle_end_times.size(), 9);
        QVERIFY(!w->subtitle.subtitle_texts.contains(u("Legenda 3")));
        QCOMPARE(w->subtitle.subtitle_texts.at(2), u("Legenda 4"));
        QCOMPARE(list->topLevelItem(2)->text(3), u("Legenda 4"));
        QCOMPARE(w->selected_subtitle_row(), 0);
        QCOMPARE(w->current_subtitle_number, 1);
        QCOMPARE(w->editor->text(), u("Legenda 1"));
        QVERIFY(w->subtitle_modified);
        QVERIFY(w->btnGuardar->isEnabled());
        QCOMPARE(w->btnGuardar->text(), u(texts::guardar_to_save_caption));
    }

    void saving_after_a_deletion_writes_one_subtitle_less()
    {
        QTemporaryDir dir;
        const QString file = write_srt(dir.filePath(u("gravar.srt")), six_texts);
        w->settings.backup_enabled = false;
        w->open_file_by_extension(file, true);
        QCOMPARE(w->lvEditorLegendas->topLevelItemCount(), 6);
        w->lvEditorLegendas->setCurrentItem(w->lvEditorLegendas->topLevelItem(2));
        w->delete_selected_subtitles();
        QVERIFY(w->subtitle_modified);
        // An edit in the editor (subtitle 1 is shown) is written with the save.
        w->editor->set_text(u("Bom dia, Rita.\r\nTudo bem?"));
        QVERIFY(w->btnGuardarClick());
        QVERIFY(!w->subtitle_modified);
        QCOMPARE(w->btnGuardar->text(), u(texts::guardar_saved_caption));
        QCOMPARE(w->subtitle.subtitle_texts.at(0), u("Bom dia, Rita.|Tudo bem?"));
        QCOMPARE(w->lvEditorLegendas->topLevelItem(0)->text(3), u("Bom dia, Rita.|Tudo bem?"));

        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString saved = QString::fromUtf8(f.readAll());
        QVERIFY(saved.contains(u("Bom dia, Rita.\r\nTudo bem?\r\n")));
        QVERIFY(!saved.contains(u("Terceira legenda")));
        QVERIFY(saved.contains(u("\r\n5\r\n")));
        QVERIFY(!saved.contains(u("\r\n6\r\n")));
        // Read back: five subtitles.
        w->open_file_by_extension(file, true);
        QCOMPARE(w->subtitle.subtitle_texts.size(), 5);
    }

    void a_failed_save_keeps_the_edits_marked()
    {
        QTemporaryDir dir;
        const QString file = write_srt(dir.filePath(u("gravar.srt")), six_texts);
        w->settings.backup_enabled = false;
        w->open_file_by_extension(file, true);
        w->lvEditorLegendas->setCurrentItem(w->lvEditorLegendas->topLevelItem(2));
        w->delete_selected_subtitles();
        // The folder goes away: the write cannot be made.
        w->subtitle.subtitle_file_path = dir.filePath(u("sem/pasta/gravar.srt"));
        QuietUiServices quiet;
        quiet.echo_to_stderr = false;
        set_ui(&quiet);
        QVERIFY(!w->btnGuardarClick());
        set_ui(nullptr);
        QVERIFY(w->subtitle_modified);
        QCOMPARE(w->btnGuardar->text(), u(texts::guardar_to_save_caption));
    }

    void delete_keeps_the_last_subtitle()
    {
        load(make_subtitle(1));
        w->lvEditorLegendas->topLevelItem(0)->setSelected(true);
        w->delete_selected_subtitles();
        QCOMPARE(w->lvEditorLegendas->topLevelItemCount(), 1);
        QCOMPARE(w->subtitle.subtitle_texts.size(), 1);
        QVERIFY(!w->subtitle_modified);
    }

    void delete_is_refused_while_an_analysis_runs()
    {
        load(make_subtitle(6));
        w->lvEditorLegendas->topLevelItem(2)->setSelected(true);
        w->set_examine_button_running();
        w->delete_selected_subtitles();
        QCOMPARE(w->subtitle.subtitle_texts.size(), 6);
        QCOMPARE(w->status_panel0->text(), u(texts::status_delete_refused_running));
    }

    void examine_button_states()
    {
        QCOMPARE(w->cmdExaminar->text(), u(texts::examine_button_idle_caption));
        QVERIFY(!w->cmdExaminar->icon().isNull());
        w->set_examine_button_running();
        QCOMPARE(w->cmdExaminar->text(), u(texts::examine_button_running_caption));
        QCOMPARE(w->cmdExaminar->property("Tag").toInt(), 1);
        QVERIFY(!w->cmdExaminar->icon().isNull());
        // The mouse rests on the button: the status bar shows its hint, and follows its state.
        QStatusTipEvent hover(w->cmdExaminar->statusTip());
        QApplication::sendEvent(w->cmdExaminar, &hover);
        QCOMPARE(w->status_panel0->text(), u(texts::examine_running_hint));
        QVERIFY(!w->FormCloseQuery());
        w->pbGeral->setValue(40);
        w->cmdExaminarClick(); // pressing while running stops
        QVERIFY(flags().stop_analysis_requested.load());
        QCOMPARE(w->pbGeral->value(), 0);
        QCOMPARE(w->cmdExaminar->text(), u(texts::examine_button_idle_caption));
        QCOMPARE(w->examine_tag, 0);
        QVERIFY(w->btnSeleccionar->isEnabled());
        QCOMPARE(w->status_panel0->text(), u(texts::examine_idle_hint));
        w->set_examine_button_running();
        QCOMPARE(w->status_panel0->text(), u(texts::examine_running_hint));
    }

    void glyphs_from_a_resource_file_beside_the_program()
    {
        // Built in when there is no file beside the program.
        const QString library = QCoreApplication::applicationDirPath() + QLatin1Char('/')
                                + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
                                + u(".glifos");
        QFile::remove(library);
        QCOMPARE(w->load_bitmap_from_resource_library(u("examinar.png")).size(), QSize(32, 32));
        QVERIFY(w->load_bitmap_from_resource_library(u("nao_existe.png")).isNull());

        const QString rcc = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + u("/rcc");
        if (!QFileInfo(rcc).isExecutable())
            QSKIP("no rcc to build a resource file");
        QTemporaryDir dir;
        QImage small(7, 5, QImage::Format_ARGB32);
        small.fill(Qt::red);
        QVERIFY(small.save(dir.filePath(u("examinar.png"))));
        QFile qrc(dir.filePath(u("glifos.qrc")));
        QVERIFY(qrc.open(QIODevice::WriteOnly));
        qrc.write("<RCC><qresource prefix=\"/\"><file>examinar.png</file></qresource></RCC>\n");
        qrc.close();
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(rcc, {u("--binary"), u("glifos.qrc"), u("-o"), library});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(w->load_bitmap_from_resource_library(u("examinar.png")).size(), QSize(7, 5));
        // A glyph the file lacks comes from the built-in ones.
        QCOMPARE(w->load_bitmap_from_resource_library(u("parar.png")).size(), QSize(32, 32));
        QFile::remove(library);
    }

    void caption_and_status_text()
    {
        QCOMPARE(w->windowTitle(), u("Corvelo 1.0 Beta 44 - Revisor de legendas"));
        QVERIFY(!w->cmdExaminar->isEnabled());
        w->form_title(u("/pasta/filme.srt"));
        QCOMPARE(w->application_title_text, u("Corvelo - filme.srt"));
        w->form_title(QString());
        QCOMPARE(w->application_title_text, u("Corvelo - filme.srt"));
    }

    void hints_reach_the_status_bar()
    {
        QVERIFY(w->hints_installed());
        QStatusTipEvent with_hint(u("Uma dica"));
        QApplication::sendEvent(w.get(), &with_hint);
        QCOMPARE(w->status_panel0->text(), u("Uma dica"));
        QStatusTipEvent without{QString()};
        QApplication::sendEvent(w.get(), &without);
        QVERIFY(w->status_panel0->text().contains(u("1.0 Beta 44")));
        // Not installed: the status bar keeps its text.
        w->settings.hints_in_status_bar = false;
        w->esconder_opcoes();
        QApplication::sendEvent(w.get(), &with_hint);
        QVERIFY(w->status_panel0->text() != u("Uma dica"));
    }

    void drop_opens_the_subtitle_and_is_refused_while_running()
    {
        QTemporaryDir dir;
        const QString first = write_srt(dir.filePath(u("a.srt")), six_texts);
        QStringList other = six_texts;
        other[0] = u("Outra legenda");
        const QString second = write_srt(dir.filePath(u("b.srt")), other);
        w->handle_dropped_files({dir.filePath(u("nao_existe.srt")), first, second});
        QCOMPARE(w->subtitle.subtitle_texts.value(0), u("Bom dia, Marta."));
        QCOMPARE(w->lvEditorLegendas->topLevelItemCount(), 6);

        w->set_examine_button_running();
        w->handle_dropped_files({second});
        QCOMPARE(w->subtitle.subtitle_texts.value(0), u("Bom dia, Marta."));
        QCOMPARE(w->status_panel0->text(), u(texts::status_drop_refused_running));
        w->set_examine_button_idle();
        w->handle_dropped_files({second});
        QCOMPARE(w->subtitle.subtitle_texts.value(0), u("Outra legenda"));
    }

    void a_drop_event_on_the_window_opens_the_file()
    {
        QTemporaryDir dir;
        const QString file = write_srt(dir.filePath(u("largada.srt")), six_texts);
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &drop);
        QTRY_COMPARE(w->lvEditorLegendas->topLevelItemCount(), 6);
        QVERIFY(w->windowTitle().endsWith(u("largada.srt")));
    }

    void drop_of_a_zip_opens_its_subtitle()
    {
        QTemporaryDir dir;
        write_srt(dir.filePath(u("dentro.srt")), six_texts);
        QProcess zip;
        zip.setWorkingDirectory(dir.path());
        zip.start(u("zip"), {u("-q"), u("arquivo.zip"), u("dentro.srt")});
        QVERIFY(zip.waitForFinished(20000));
        QCOMPARE(zip.exitCode(), 0);
        QFile::remove(dir.filePath(u("dentro.srt")));
        w->handle_dropped_files({dir.filePath(u("arquivo.zip"))});
        QCOMPARE(w->lvEditorLegendas->topLevelItemCount(), 6);
        QCOMPARE(w->subtitle.subtitle_texts.value(1), u("Olá|mundo cruel"));
        QVERIFY(w->cmdExaminar->isEnabled());
        QVERIFY(w->windowTitle().endsWith(u("dentro.srt")));
    }

    void drop_asks_before_losing_edits()
    {
        QTemporaryDir dir;
        const QString file = write_srt(dir.filePath(u("a.srt")), six_texts);
        QuietUiServices quiet;
        quiet.echo_to_stderr = false;
        set_ui(&quiet);
        w->settings.ask_to_save_on_close = true;
        w->para_guardar_mgs();
        quiet.next_answer = UiServices::Answer::No;
        w->handle_dropped_files({file});
        QVERIFY(w->subtitle.subtitle_texts.isEmpty());
        QCOMPARE(quiet.messages.size(), 1);
        QVERIFY(quiet.messages.first().contains(u(texts::lose_edits_drop_question)));
        quiet.next_answer = UiServices::Answer::Yes;
        w->handle_dropped_files({file});
        QCOMPARE(w->subtitle.subtitle_texts.size(), 6);
        QVERIFY(!w->subtitle_modified);
        set_ui(nullptr);
    }

    void open_dialog_choice_of_another_extension_changes_nothing()
    {
        QTemporaryDir dir;
        const QString srt = write_srt(dir.filePath(u("exemplo.srt")), six_texts);
        QVERIFY(w->open_chosen_subtitle(srt));
        QCOMPARE(w->lvEditorLegendas->topLevelItemCount(), 6);
        // Same content under another extension: ignored, nothing changes.
        const QString txt = write_srt(dir.filePath(u("notas.txt")), six_texts.mid(0, 5));
        QVERIFY(!w->open_chosen_subtitle(txt));
        QCOMPARE(w->lvEditorLegendas->topLevelItemCount(), 6);
        QCOMPARE(w->subtitle.subtitle_file_path, srt);

        const QString ass = write_srt(dir.filePath(u("filme.ASS")), six_texts.mid(0, 5));
        BoxCloser closer;
        closer.arm();
        QVERIFY(!w->open_chosen_subtitle(ass));
        QCOMPARE(closer.text, u(texts::refused_extension_text));
        QCOMPARE(w->lvEditorLegendas->topLevelItemCount(), 6);
        QCOMPARE(w->subtitle.subtitle_file_path, srt);

        const QString upper = write_srt(dir.filePath(u("outro.SRT")), six_texts.mid(0, 5));
        QVERIFY(w->open_chosen_subtitle(upper));
        QCOMPARE(w->lvEditorLegendas->topLevelItemCount(), 5);
        QCOMPARE(w->subtitle.subtitle_file_path, upper);
    }

    void options_pressed_twice_returns_to_the_compact_layout()
    {
        w->chkDetalhes->setChecked(true);
        QVERIFY(w->gbDeteccao->isVisible());
        QVERIFY(!w->gpEditor->isVisible());
        w->btnOpcoesClick();
        QVERIFY(w->options_frame);
        QVERIFY(w->options_frame->isVisible());
        QVERIFY(!w->gbExamina->isVisible());
        QVERIFY(!w->gpEditor->isVisible());
        QVERIFY(w->options_frame_ready);
        QVERIFY(w->options_frame->options_frame_ready);
        QCOMPARE(w->options_frame->objectName(), u("TFrame2"));
        w->btnOpcoesClick();
        QVERIFY(!w->options_frame->isVisible());
        QVERIFY(w->gbExamina->isVisible());
        QVERIFY(w->gpEditor->isVisible());
        QVERIFY(!w->gbDeteccao->isVisible());
        QVERIFY(!w->gbErros->isVisible());
        QVERIFY(w->btnOpcoes->isEnabled());
        QVERIFY(w->fechar_frame());
        QVERIFY(!w->options_frame);
        QVERIFY(!w->fechar_frame());
    }

    // The frame takes the examine panel's place: the window keeps its size, and so does the
    // button that closes the frame again.
    void options_frame_keeps_the_window_size_data()
    {
        QTest::addColumn<bool>("detalhes");
        QTest::newRow("compact") << false;
        QTest::newRow("detalhes") << true;
    }
    void options_frame_keeps_the_window_size()
    {
        QFETCH(bool, detalhes);
        load(make_subtitle(20, {u("Oi, cara, tudo bem? Cadê você?"),
                                u("Estou no ponto de ônibus, esperando.")}));
        QList<Tlinhas_erro> rows;
        for (int i = 1; i <= 20; ++i)
            rows << row(QString::number(i), u("00003"), u("Palavras brasileiras: "),
                        u("ponto de ônibus"), u("paragem de autocarro"));
        list_rows(rows);
        w->chkDetalhes->setChecked(detalhes);
        QCoreApplication::processEvents();
        const QSize size = w->size();
        QCOMPARE(size, QSize(620, 564));
        const QRect button = w->btnOpcoes->geometry();
        for (int press = 1; press <= 4; ++press) {
            w->btnOpcoesClick();
            QCoreApplication::processEvents();
            QCOMPARE(w->size(), size);
            QCOMPARE(w->btnOpcoes->geometry(), button);
            QCOMPARE(w->options_frame->isVisible(), press % 2 == 1);
            if (press % 2 == 1) {
                // In the panel's place: left of the side buttons, inside the window.
                const QRect place(w->options_frame->parentWidget()->mapTo(w->centralWidget(), QPoint()),
                                  w->options_frame->parentWidget()->size());
                QVERIFY(w->centralWidget()->rect().contains(place));
                QVERIFY(place.right()
                        < w->btnOpcoes->mapTo(w->centralWidget(), QPoint()).x());
            }
        }
    }

    void auto_corrections_list_and_back()
    {
        w->show_auto_corrections_list();
        QVERIFY(w->auto_corrections_frame);
        QVERIFY(w->auto_corrections_frame->isVisible());
        QVERIFY(!w->gbExamina->isVisible());
        QVERIFY(!w->btnOpcoes->isVisible());
        QVERIFY(!w->btnAcerca->isVisible());
        QVERIFY(w->btnVoltar->isVisible());
        w->btnVoltarClick();
        QVERIFY(!w->auto_corrections_frame);
        QVERIFY(w->btnOpcoes->isVisible());
        QVERIFY(w->btnAcerca->isVisible());
        QVERIFY(!w->btnVoltar->isVisible());
        QVERIFY(w->gbExamina->isVisible());
        QVERIFY(w->gpEditor->isVisible());
    }

    void examine_brings_back_the_compact_layout()
    {
        w->chkDetalhes->setChecked(true);
        QVERIFY(w->gbErros->isVisible());
        w->subtitle.other_errors_report = QStringList{u("bloco 3")};
        w->lblOutrosErros->show();
        w->cmdExaminarClick();
        QVERIFY(!w->chkDetalhes->isChecked());
        QVERIFY(!w->gbErros->isVisible());
        QVERIFY(w->gpEditor->isVisible());
        QVERIFY(w->subtitle.other_errors_report.isEmpty());
        QVERIFY(!w->lblOutrosErros->isVisible());
        QVERIFY(w->nothing_detected_panel->isVisible());
    }

    void option_boxes_follow_the_model()
    {
        int writes = 0;
        w->options.write_settings = [&] { ++writes; };
        QCOMPARE(w->option_boxes.size(), 25);
        QCheckBox *calao = w->option_box(u("chkCalao"));
        QCheckBox *ocr = w->option_box(u("chkErrosOCR"));
        QVERIFY(calao && ocr);
        QVERIFY(!w->option_box(u("chkProfundo"))->isVisibleTo(w.get()));
        // A click by the user switches to "Personalizada" and writes the settings.
        w->chkDetalhes->setChecked(true);
        QTest::mouseClick(ocr, Qt::LeftButton, {}, QPoint(6, ocr->height() / 2));
        QVERIFY(ocr->isChecked());
        QVERIFY(w->options.box(OptionBox::chkErrosOCR));
        QCOMPARE(w->cboPerfil->currentIndex(), int(profile_personalizada));
        QCOMPARE(writes, 1);
        // A profile chosen in the combo sets the boxes without counting as a click.
        calao->click();
        writes = 0;
        w->cboPerfil->setCurrentIndex(profile_rapida);
        w->cboPerfilChange();
        QCOMPARE(writes, 1);
        QCOMPARE(w->cboPerfil->currentIndex(), int(profile_rapida));
        QVERIFY(!ocr->isChecked());
        QVERIFY(w->option_box(u("chkPalavrasBrasileiras"))->isChecked());
        QVERIFY(calao->isChecked());
        // "Personalizada" unticks the boxes and shows the option groups.
        w->chkDetalhes->setChecked(false);
        w->cboPerfil->setCurrentIndex(profile_personalizada);
        w->cboPerfilChange();
        QVERIFY(!w->option_box(u("chkPalavrasBrasileiras"))->isChecked());
        QVERIFY(w->chkDetalhes->isChecked());
        QVERIFY(w->gbDeteccao->isVisible());
    }

    void profile_help_is_shown()
    {
        BoxCloser closer;
        closer.arm();
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        QCOMPARE(closer.text, u(texts::profile_help_title));
        QCOMPARE(closer.buttons, QStringList{u(texts::help_close_caption)});
    }

    void open_dialog_speaks_portuguese()
    {
        QStringList labels;
        QTimer::singleShot(0, [&] {
            if (auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                for (auto l : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType,
                               QFileDialog::Accept, QFileDialog::Reject})
                    labels << d->labelText(l);
                d->reject();
            }
        });
        w->open_subtitle_dialog();
        QCOMPARE(labels, (QStringList{u(texts::open_dialog_look_in), u(texts::open_dialog_file_name),
                                      u(texts::open_dialog_file_type), u(texts::open_dialog_accept),
                                      u(texts::open_dialog_reject)}));
        QCOMPARE(w->lvEditorLegendas->topLevelItemCount(), 0);
    }

    void other_errors_label_shows_the_report()
    {
        w->subtitle.other_errors_report = QStringList{u("  Bloco 3: falta a linha em branco."), u("")};
        w->lblOutrosErrosClick();
        QCOMPARE(quiet.messages, QStringList{u("Bloco 3: falta a linha em branco.")});
    }

    void nothing_detected_panel_follows_the_list()
    {
        load(make_subtitle(6));
        list_rows({row(u("3"), u("0005"), u("Erro:"), u("a"), u("b"))});
        w->esconder_lista_erros();
        QVERIFY(!w->lvErros->isVisible());
        QVERIFY(w->nothing_detected_panel->isVisible());
        w->mostrar_lista_erros();
        QVERIFY(!w->nothing_detected_panel->isVisible());
        QVERIFY(w->cmbErro_proximo->isEnabled());
        QVERIFY(w->cmbErro_anterior->isEnabled());
    }

    void web_search_address_encodes_the_selection()
    {
        const QUrl url = TfrmPrincipal::web_search_url(u("ação €"));
        QVERIFY(url.isValid());
        QVERIFY(url.toString(QUrl::FullyEncoded).contains(u("a%C3%A7%C3%A3o%20%E2%82%AC")));
        // A character the ANSI code page cannot hold becomes "?".
        QVERIFY(TfrmPrincipal::web_search_url(u("a\u4e2d")).toString(QUrl::FullyEncoded).contains(u("a%3F")));
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
