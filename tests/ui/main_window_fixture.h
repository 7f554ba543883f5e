#pragma once
// The main-window tests' shared fixture: a fresh window for every test, built subtitles and
// error rows shown as an open and an analysis show them, and a run waited for.

#include "foundation/version.h"
#include "ui/editor_adapter.h"
#include "analysis/analysis_texts.h"
#include "ui/principal.h"
#include "main_window_test_access.h"
#include "ui/settings_file.h"
#include "ui/ui_texts.h"
#include "widgets/program_flags.h"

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

inline QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// A subtitle of n cues, "Legenda i" each, with the given texts in front.
inline LoadedSubtitle make_subtitle(int n, const QStringList &first_texts = {})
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
    s.subtitle_encoding = TextEncoding::Utf8;
    s.subtitle_count_text = QString::number(n);
    return s;
}

inline Tlinhas_erro row(const QString &linha, const QString &posicao, const QString &msg,
                 const QString &word, const QString &sug)
{
    return Tlinhas_erro{linha, posicao, msg, word, sug};
}

// A SubRip file of the given texts ("|" between lines), CR LF line ends, UTF-8.
inline QString srt_time(int seconds, int millis)
{
    return QStringLiteral("%1:%2:%3,%4")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'))
        .arg(millis, 3, 10, QLatin1Char('0'));
}

inline QString write_srt(const QString &path, const QStringList &texts)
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

// The bytes of a SubRip file as the writer gives them back: no blank line after the last cue.
inline QByteArray as_written(QByteArray srt)
{
    if (srt.endsWith("\r\n\r\n"))
        srt.chop(2);
    return srt;
}

// The whole file read as UTF-8; "" when it cannot be read.
inline QString file_text(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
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

// The base of the main-window test classes: their init() calls open_window(), their cleanup()
// close_window().
class MainWindowTest : public QObject {
protected:
    std::unique_ptr<TfrmPrincipal> w;
    QuietUiServices quiet;

    // A subtitle built here, shown as an open shows it.
    void load(const LoadedSubtitle &s)
    {
        w->workflow().open(LoadedSubtitle(s), w->workflow().archive_source());
        OpenOutcome outcome;
        outcome.kind = OpenOutcome::Kind::Opened;
        outcome.format_text = s.subtitle_extension;
        outcome.charset_text = encoding_name(s.subtitle_encoding);
        outcome.count_text = s.subtitle_count_text;
        outcome.window_caption = u("Corvelo - exemplo.srt");
        w->show_open_outcome(outcome, true);
    }
    void list_rows(const QList<Tlinhas_erro> &rows)
    {
        w->workflow().list_rows(QVector<Tlinhas_erro>(rows.begin(), rows.end()));
        w->rebuild_error_list();
        inside(w).lvErros->show();
    }
    void select_error(int i)
    {
        inside(w).lvErros->clearSelection();
        inside(w).lvErros->topLevelItem(i)->setSelected(true);
    }

    // A fresh window on the settings of a fresh installation, its messages answered quietly.
    // With keep_settings the window reads the settings file as it stands.
    void open_window(bool keep_settings = false)
    {
        reset_flags();
        if (!keep_settings)
            QFile::remove(settings_file_path());
        w = std::make_unique<TfrmPrincipal>();
        // The window installs its message boxes; the tests answer without them.
        QCOMPARE(&ui(), static_cast<UiServices *>(&inside(w).ui_services));
        quiet.messages.clear();
        quiet.captions.clear();
        quiet.echo_to_stderr = false;
        set_ui(&quiet);
        w->FormCreate();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    void close_window()
    {
        // A test that failed during a run leaves no hook on its own locals behind.
        inside(w).analysis_ended = nullptr;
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
        inside(w).analysis_ended = [&](const AnalysisResult &r) {
            ended = true;
            result = r;
            loop.quit();
        };
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        QTest::mouseClick(inside(w).cmdExaminar, Qt::LeftButton);
        if (!ended)
            loop.exec();
        inside(w).analysis_ended = nullptr;
        if (!ended)
            qWarning("the analysis did not end");
        return result;
    }
};
