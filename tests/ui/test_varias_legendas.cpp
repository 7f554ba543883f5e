// The window that sorts many subtitle files by origin: what a drop lists, where "Analisar"
// files each kind of subtitle with and without "Análise completa" and "Separa legendas CC",
// the memo lines, and the quiet runs that hang, fail or leave no report.
#include "../core/archive_fixtures.h"
#include "analysis/translator_origin.h"
#include "tools/file_dropper.h"
#include "tools/multi_file_sort.h"
#include "tools/varias_legendas.h"
#include "ui/principal.h"
#include "main_window_test_access.h"
#include "ui/settings_file.h"
#include "ui/ui_settings_texts.h"
#include "widgets/program_flags.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

using namespace corvelo;

namespace {

// Reads the literal as UTF-8, so accented names and texts compare as written.
QString u(const char *s) { return QString::fromUtf8(s); }

// A SubRip file of the given cue texts ("|" between lines), in UTF-8.
QByteArray srt_of(const QStringList &cues)
{
    // Cue i runs from i*3 s to i*3+2.5 s, with the seconds padded to two digits. For example, cue
    // index 4 is numbered 5 and reads "00:00:12,000 --> 00:00:14,500". Each '|' becomes CRLF, and
    // a blank line ends each cue.
    QByteArray out;
    for (int i = 0; i < cues.size(); ++i) {
        const QByteArray t = QByteArray::number(i * 3);
        out += QByteArray::number(i + 1) + "\r\n00:00:" + t.rightJustified(2, '0') + ",000 --> 00:00:"
               + QByteArray::number(i * 3 + 2).rightJustified(2, '0') + ",500\r\n"
               + cues[i].toUtf8().replace('|', "\r\n") + "\r\n\r\n";
    }
    return out;
}

// Cues that the complete analysis must file under br, both as brasileira.srt and inside
// pacote.zip.
const QStringList brazilian_dialogue = {
    u("Perdi o ônibus outra vez|e cheguei atrasado."),
    u("A geladeira está vazia,|não há nada para comer."),
    u("Traz uma xícara de café|para o moleque."),
    u("Fui ao açougue da esquina|e depois apanhei o bonde."),
    u("Não tenho grana nenhuma|até ao fim do mês."),
    u("O goleiro defendeu tudo|no jogo de ontem."),
    u("O caminhão ficou parado|no meio da estrada."),
    u("Estuda a apostila toda|antes da prova."),
    u("Vê o cardápio e escolhe."),
    u("A aeromoça trouxe água."),
};

// Cues that the complete analysis must file under pt. The fixtures add one cue to make the signed
// file and another to make the cc file.
const QStringList european_dialogue = {
    u("Bom dia, Marta.|Dormiste bem?"),
    u("Mais ou menos.|O vizinho fez barulho até tarde."),
    u("Queres um café|antes de saíres?"),
    u("Pode ser, obrigada.|Tenho de ir à farmácia."),
    u("Eu levo-te de carro,|fica no caminho."),
    u("Então despacha-te,|que já são oito e meia."),
};

// Takes the list by value, so the shared cue lists stay unchanged.
QStringList with_cue(QStringList cues, const QString &extra)
{
    cues << extra;
    return cues;
}

bool write_file(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Succeeds only if every byte was written. An empty array therefore succeeds and leaves an
    // empty file.
    return f.write(bytes) == bytes.size();
}

// Drops the files on the list's viewport as the desktop would.
void drop_on(QListWidget *list, const QStringList &files)
{
    // The files need not exist, since only their URLs are sent.
    auto *mime = new QMimeData;
    QList<QUrl> urls;
    for (const QString &f : files)
        urls << QUrl::fromLocalFile(f);
    mime->setUrls(urls);
    const QPointF at(10, 10);
    // The viewport must accept the drag enter before the drop is sent. A failing QVERIFY only
    // leaves this helper, but the failure is still recorded.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &drop);
    QVERIFY(drop.isAccepted());
    // The events live on the stack and the data is deleted only after both, so it outlives each of
    // them.
    delete mime;
}

QStringList memo_lines(const TfrmVariasLegendas &w)
{
    QStringList lines = w.Memo1->toPlainText().split(QLatin1Char('\n'));
    // Empty lines, such as the one after a trailing newline, are dropped so that only logged
    // entries count.
    lines.removeAll(QString());
    return lines;
}

bool run_pass(TfrmVariasLegendas &w, int ms = 120000)
{
    // The spy is attached before the pass starts, so the finish signal is recorded. The function
    // returns false if no finish arrives within ms.
    QSignalSpy done(&w, &TfrmVariasLegendas::pass_finished);
    w.analyse_listed_files();
    return done.wait(ms);
}

// A script standing in for the program in a quiet run.
QString write_script(const QString &path, const QByteArray &body)
{
    // Returns an empty path if the file cannot be written, and the window then has no program to
    // start.
    if (!write_file(path, "#!/bin/sh\n" + body + "\n"))
        return QString();
    // Read, write and execute for the owner only are enough to run it.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

class TestVariasLegendas : public QObject {
    Q_OBJECT
    QTemporaryDir home; // the program copy lives here: its settings and reports stay private
    // Path of the program's copy in home. It serves as quiet_program, so leftover_reports can look
    // for its reports in home.
    QString program;
    QuietUiServices quiet;

    // The fixtures, in list order: name, what makes it.
    QString folder;
    // Paths in the order of the folders column of analisar_files_by_origin_data, with the archive
    // and a missing file included.
    QStringList listed;

    void make_fixtures(const QString &dir)
    {
        folder = dir;
        listed.clear();
        // Each fixture is written, checked, and appended to listed in order.
        auto put = [&](const QString &name, const QByteArray &bytes) {
            const QString path = folder + QLatin1Char('/') + name;
            QVERIFY(write_file(path, bytes));
            listed << path;
        };
        put(u("brasileira.srt"), srt_of(brazilian_dialogue));
        put(u("europeia.srt"), srt_of(european_dialogue));
        put(u("assinada.srt"), srt_of(with_cue(european_dialogue, u("Legendas pt-br"))));
        put(u("surdos.srt"), srt_of(with_cue(european_dialogue, u("[Porta a bater]"))));
        const QString zip = folder + u("/pacote.zip");
        // An archive holding a text file and the Brazilian subtitle. The zip itself is what gets
        // listed.
        QVERIFY(fixtures::write_zip(zip, {{"leia-me.txt", "Nada."}, {"filme.srt", srt_of(brazilian_dialogue)}}));
        listed << zip;
        // Same text as brasileira.srt, but a file of this name already waits in br/, so a move
        // there must not overwrite it.
        put(u("repetida.srt"), srt_of(brazilian_dialogue));
        QVERIFY(QDir(folder).mkdir(u("br")));
        QVERIFY(write_file(folder + u("/br/repetida.srt"), "outra"));
        // An empty file. It stays in place and logs no memo line in any row.
        put(u("vazia.srt"), QByteArray());
        // Listed but never written, so the pass meets a file that is not there.
        listed << folder + u("/desaparecida.srt");
    }

    QString where(const QString &name) const
    {
        // Looks in the top folder first, then in each target folder. Returns "." for the top
        // folder and "nowhere" when no folder holds the file.
        for (const QString &sub : {u(""), u("br"), u("pt"), u("cc"), u("pt_cc"), u("br_cc")}) {
            const QString path = folder + QLatin1Char('/') + (sub.isEmpty() ? QString() : sub + QLatin1Char('/')) + name;
            if (sub == u("br") && name == u("repetida.srt"))
                continue; // the one that was there before
            if (QFileInfo::exists(path))
                return sub.isEmpty() ? u(".") : sub;
        }
        return u("nowhere");
    }

    // The reports of the quiet runs left behind; the usual name, which holds the last run's
    // report, is no leftover.
    QStringList leftover_reports() const
    {
        // Any report matching the pattern counts, except the standard name.
        QStringList names = QDir(home.path()).entryList({u("corvelo_relatorio*.txt")}, QDir::Files);
        names.removeAll(u("corvelo_relatorio.txt"));
        return names;
    }

private slots:
    void initTestCase()
    {
        // Copies the built program into the private folder and makes it executable by the owner
        // only.
        QVERIFY(home.isValid());
        program = home.filePath(u("corvelo"));
        QVERIFY(QFile::copy(QStringLiteral(CORVELO_BINARY), program));
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        quiet.echo_to_stderr = false;
        // Boxes go to the quiet services, so no dialog waits for a click during the tests.
        set_ui(&quiet);
    }
    void cleanupTestCase() { set_ui(nullptr); }

    void window_has_its_controls()
    {
        TfrmVariasLegendas w;
        QCOMPARE(w.Label1->text(), u("Arrasta os ficheiros para aqui:"));
        QCOMPARE(w.SpeedButton1->text(), u("Analisar"));
        QCOMPARE(w.SpeedButton2->text(), u("Limpar"));
        QCOMPARE(w.chkAnaliseRapida->text(), u("Análise completa"));
        // "Análise completa" starts unticked and "Separa legendas CC" ticked. In the data rows, a
        // pass without the complete analysis moves only the signed file and the cc file.
        QVERIFY(!w.chkAnaliseRapida->isChecked());
        QCOMPARE(w.cbCC->text(), u("Separa legendas CC"));
        QVERIFY(w.cbCC->isChecked());
        QVERIFY(w.Memo1->isReadOnly());
        QVERIFY(w.Memo1->toPlainText().isEmpty());
        // Drops are taken by the list widget.
        QCOMPARE(w.FileDropper1->Target(), static_cast<QWidget *>(w.ListBox1));
        QCOMPARE(w.windowTitle(), u("Analisar várias legendas"));
    }

    void drop_lists_only_srt_and_zip_as_written()
    {
        QTemporaryDir dir;
        TfrmVariasLegendas w;
        QStringList files;
        // Seven names are dropped, one repeated, and the dropper counts all seven. Only names
        // ending exactly in lowercase ".srt" or ".zip" are listed, and the repeat is listed again,
        // so the list holds files 0, 3 and 6.
        for (const char *n : {"a.srt", "b.SRT", "c.sub", "d.zip", "e.rar", "f.Zip", "a.srt"})
            files << dir.filePath(u(n));
        drop_on(w.ListBox1, files);
        QCOMPARE(w.FileDropper1->nr_ficheiros(), 7);
        QCOMPARE(w.FileDropper1->nr_actual(), 7);
        QStringList got;
        for (int i = 0; i < w.ListBox1->count(); ++i)
            got << w.ListBox1->item(i)->text();
        QCOMPARE(got, QStringList({files[0], files[3], files[6]}));
        // Emptying the list is the same action as the "Limpar" button.
        w.clear_file_list(); // "Limpar"
        QCOMPARE(w.ListBox1->count(), 0);
    }

    // Every fixture's final folder and the memo, for the four settings of the two boxes.
    void analisar_files_by_origin_data()
    {
        QTest::addColumn<bool>("complete");
        QTest::addColumn<bool>("cc");
        QTest::addColumn<QStringList>("folders"); // brasileira europeia assinada surdos pacote repetida vazia
        QTest::addColumn<QStringList>("memo");
        // The test replaces %1 with the folder, so the line names the br folder that already holds
        // a file of this name.
        const QString stayed = u(" (ficou no lugar: já existe um ficheiro com este nome em %1/br/)");
        // Without the complete analysis, the signed file goes to br and the bracketed file to cc.
        // Everything else stays at "." with no memo line.
        QTest::newRow("signatures and cc") << false << true
                                           << QStringList{u("."), u("."), u("br"), u("cc"), u("."), u("."), u(".")}
                                           << QStringList{u("Assinatura: br assinada.srt"), u("cc surdos.srt")};
        QTest::newRow("signatures only") << false << false
                                         << QStringList{u("."), u("."), u("br"), u("."), u("."), u("."), u(".")}
                                         << QStringList{u("Assinatura: br assinada.srt")};
        // With the complete analysis, every readable subtitle is classed by origin, and the cc
        // file goes to pt_cc when the box is ticked. repetida.srt is classed br but stays in
        // place, while vazia.srt and the missing file log nothing.
        QTest::newRow("complete and cc")
            << true << true << QStringList{u("br"), u("pt"), u("br"), u("pt_cc"), u("br"), u("."), u(".")}
            << QStringList{u("br brasileira.srt"), u("pt europeia.srt"), u("Assinatura: br assinada.srt"),
                           u("pt_cc surdos.srt"), u("br pacote.zip"), u("br repetida.srt") + stayed};
        QTest::newRow("complete")
            << true << false << QStringList{u("br"), u("pt"), u("br"), u("pt"), u("br"), u("."), u(".")}
            << QStringList{u("br brasileira.srt"), u("pt europeia.srt"), u("Assinatura: br assinada.srt"),
                           u("pt surdos.srt"), u("br pacote.zip"), u("br repetida.srt") + stayed};
    }
    void analisar_files_by_origin()
    {
        QFETCH(bool, complete);
        QFETCH(bool, cc);
        QFETCH(QStringList, folders);
        QFETCH(QStringList, memo);
        QTemporaryDir dir;
        make_fixtures(dir.path());
        TfrmVariasLegendas w;
        w.quiet_program = program;
        // Two more names are dropped, one in capitals and one ".sub". Neither is listed, so the
        // count equals the eight fixtures.
        drop_on(w.ListBox1, listed + QStringList{folder + u("/MAIUSCULAS.SRT"), folder + u("/micro.sub")});
        QCOMPARE(w.ListBox1->count(), listed.size());
        w.chkAnaliseRapida->setChecked(complete);
        w.cbCC->setChecked(cc);
        QVERIFY(run_pass(w));

        const QStringList names{u("brasileira.srt"), u("europeia.srt"), u("assinada.srt"), u("surdos.srt"),
                                u("pacote.zip"), u("repetida.srt"), u("vazia.srt")};
        // A failure message names the folder where the file actually turned up.
        for (int i = 0; i < names.size(); ++i)
            QVERIFY2(where(names[i]) == folders[i], qPrintable(names[i] + u(" is in ") + where(names[i])));
        for (QString &line : memo)
            line.replace(u("%1"), folder);
        QCOMPARE(memo_lines(w), memo);
        // The list keeps its items; the progress bar ends on the last of them.
        QCOMPARE(w.ListBox1->count(), listed.size());
        // The bar ends at 8 for the eight listed items, and its text reads "Análise terminada: 8
        // ficheiros".
        QCOMPARE(w.pbFicheiros->value(), int(listed.size()));
        QCOMPARE(w.pbFicheiros->text(), u("Análise terminada: %1 ficheiros").arg(listed.size()));
        // The complete analysis makes five runs: brasileira, europeia, surdos, pacote and
        // repetida. The signed file is decided by its signature, and the empty and missing files
        // get no run.
        QCOMPARE(w.quiet_runs_started(), complete ? 5 : 0); // the signed file needs none
        // Each run's report must be gone once its item is done.
        QVERIFY2(leftover_reports().isEmpty(), qPrintable(leftover_reports().join(u(", "))));
        QVERIFY(w.SpeedButton1->isEnabled());

        // A second pass finds the moved files gone and passes over them.
        w.Memo1->clear();
        QVERIFY(run_pass(w));
        QStringList again;
        // Only the colliding file is still in place, so only its line repeats. Moved and missing
        // files log nothing.
        for (const QString &line : memo)
            if (line.startsWith(u("br repetida.srt")))
                again << line;
        QCOMPARE(memo_lines(w), again);
    }

    // A quiet run that hangs is ended, one that leaves no report or cannot start logs its file
    // as unclassified; the pass goes on to the next file each time.
    void failed_quiet_runs_leave_the_file_unclassified_data()
    {
        QTest::addColumn<QByteArray>("script"); // empty: a program that does not exist
        QTest::addColumn<QString>("reason");
        // The time-out is set to 1000 ms below, so this run is cut after 1 s. exec makes the sleep
        // the process itself, so ending the run ends the sleep.
        QTest::newRow("hangs") << QByteArray("exec sleep 30") << u(" (a análise completa não terminou em 1 s e foi interrompida)");
        QTest::newRow("no report") << QByteArray("exit 0") << u(" (a análise completa não deixou relatório)");
        // A failing exit puts the run's standard error text in the reason.
        QTest::newRow("fails") << QByteArray("echo 'Corvelo: falhou' >&2; exit 3") << u(" (Corvelo: falhou)");
        // A printed path that is not a program report is not taken as a report, and the file it
        // names is left untouched, as the last check confirms.
        QTest::newRow("names another file") << QByteArray("echo /etc/passwd") << u(" (a análise completa não deixou relatório)");
        // Only the start of the reason is fixed; the system's error text follows it.
        QTest::newRow("not started") << QByteArray() << u(" (não foi possível iniciar a análise completa: ");
    }
    void failed_quiet_runs_leave_the_file_unclassified()
    {
        QFETCH(QByteArray, script);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString plain = dir.filePath(u("simples.srt"));
        const QString signed_file = dir.filePath(u("assinada.srt"));
        QVERIFY(write_file(plain, srt_of(european_dialogue)));
        QVERIFY(write_file(signed_file, srt_of(with_cue(european_dialogue, u("Legendas pt-br")))));
        TfrmVariasLegendas w;
        // An empty script stands for a program path that does not exist.
        w.quiet_program = script.isEmpty() ? dir.filePath(u("nao-existe")) : write_script(dir.filePath(u("falso")), script);
        w.quiet_run_timeout_ms = 1000;
        w.chkAnaliseRapida->setChecked(true);
        w.cbCC->setChecked(false);
        drop_on(w.ListBox1, {plain, signed_file});
        QElapsedTimer clock;
        clock.start();
        // With a 1 s time-out, every kind of failure ends well within 15 s.
        QVERIFY(run_pass(w, 20000));
        QVERIFY(clock.elapsed() < 15000);
        const QStringList lines = memo_lines(w);
        QCOMPARE(lines.size(), 2);
        // The plain file logs its failure first. The signed file after it is still classed by its
        // signature without a run and is moved to br.
        QVERIFY2(lines[0].startsWith(u("Não classificada: simples.srt") + reason), qPrintable(lines[0]));
        QCOMPARE(lines[1], u("Assinatura: br assinada.srt"));
        QVERIFY(QFileInfo::exists(plain));
        QVERIFY(QFileInfo::exists(dir.filePath(u("br/assinada.srt"))));
        QVERIFY(QFileInfo::exists(u("/etc/passwd")));
    }

    // A report that the run names is read for its verdict and deleted after the item; one whose
    // verdict is none of the three leaves the file unclassified.
    void verdict_comes_from_the_named_report_data()
    {
        QTest::addColumn<QByteArray>("verdict");
        QTest::addColumn<QString>("line");
        // Both verdicts without Brazilian usage class the file pt, the Brazilian verdict gives br,
        // and any other text leaves the file unclassified.
        QTest::newRow("nothing found") << QByteArray("Legenda sem erros encontrados") << u("pt texto.srt");
        QTest::newRow("some") << QByteArray("Legenda com algumas palavras brasileiras") << u("pt texto.srt");
        QTest::newRow("brazilian") << QByteArray("Legenda em portugu\xEAs do Brasil") << u("br texto.srt");
        QTest::newRow("other") << QByteArray("Legenda noutra l\xEDngua") << u("Não classificada: texto.srt");
    }
    void verdict_comes_from_the_named_report()
    {
        QFETCH(QByteArray, verdict);
        QFETCH(QString, line);
        QTemporaryDir dir;
        const QString file = dir.filePath(u("texto.srt"));
        QVERIFY(write_file(file, srt_of(european_dialogue)));
        // Named like a program report and placed in the test folder. The script prints this path,
        // and the verdict is read from the report's "Resultado:" field.
        const QString report = dir.filePath(u("corvelo_relatorio-ab12cd.txt"));
        // The report is single-byte text rather than UTF-8, and it ends with CRLF.
        QVERIFY(write_file(report, "Resultado: " + verdict + " | Erros: 0\r\n"));
        TfrmVariasLegendas w;
        w.quiet_program = write_script(dir.filePath(u("falso")), "echo '" + report.toLocal8Bit() + "'");
        w.chkAnaliseRapida->setChecked(true);
        drop_on(w.ListBox1, {file});
        QVERIFY(run_pass(w, 20000));
        QCOMPARE(memo_lines(w), QStringList{line});
        // The named report is deleted after the item, whatever its verdict.
        QVERIFY(!QFileInfo::exists(report));
    }

    // An archive without a SubRip entry is logged as unclassified without a quiet run and stays.
    void archive_without_subtitle_is_unclassified()
    {
        QTemporaryDir dir;
        const QString zip = dir.filePath(u("sem_legenda.zip"));
        QVERIFY(fixtures::write_zip(zip, {{"leia-me.txt", "Nada."}}));
        TfrmVariasLegendas w;
        w.quiet_program = program;
        w.chkAnaliseRapida->setChecked(true);
        drop_on(w.ListBox1, {zip});
        QVERIFY(run_pass(w));
        // The reason says the archive holds no SubRip entry, and no run is spent on it.
        QCOMPARE(memo_lines(w), QStringList{u("Não classificada: sem_legenda.zip (o arquivo não tem nenhuma legenda SubRip)")});
        QCOMPARE(w.quiet_runs_started(), 0);
        QVERIFY(QFileInfo::exists(zip));
    }

    // While a quiet run is waited for, the window answers and "Analisar" does not start again.
    void analisar_cannot_start_twice()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u("lenta.srt"));
        QVERIFY(write_file(file, srt_of(european_dialogue)));
        TfrmVariasLegendas w;
        // A half-second run keeps the pass busy long enough to try a second start and a clear.
        w.quiet_program = write_script(dir.filePath(u("lento")), "sleep 0.5; exit 0");
        w.chkAnaliseRapida->setChecked(true);
        drop_on(w.ListBox1, {file});
        QSignalSpy done(&w, &TfrmVariasLegendas::pass_finished);
        w.analyse_listed_files();
        QVERIFY(w.pass_running());
        QVERIFY(!w.SpeedButton1->isEnabled());
        QVERIFY(!w.SpeedButton2->isEnabled());
        // Polls until the bar shows that the first item is being worked on.
        QTRY_COMPARE(w.pbFicheiros->text(), u("Ficheiro 1 de 1"));
        QCOMPARE(w.quiet_runs_started(), 1);
        // Both calls are ignored while the pass runs: no second run starts, and the list keeps its
        // one item.
        w.analyse_listed_files();
        w.clear_file_list();
        QCOMPARE(w.ListBox1->count(), 1);
        QVERIFY(done.wait(20000));
        // Exactly one finish signal arrives, for the one pass.
        QCOMPARE(done.count(), 1);
        QCOMPARE(w.quiet_runs_started(), 1);
        QCOMPARE(memo_lines(w).size(), 1);
        // The singular "ficheiro" is used for a single file.
        QCOMPARE(w.pbFicheiros->text(), u("Análise terminada: 1 ficheiro"));
        w.clear_file_list(); // "Limpar" after the pass: the progress bar starts over too
        QCOMPARE(w.ListBox1->count(), 0);
        QCOMPARE(w.pbFicheiros->text(), u("Nenhuma análise em curso"));
        QCOMPARE(w.pbFicheiros->value(), 0);
        // A pass over an empty list still finishes, with its own bar text and no memo lines.
        QVERIFY(run_pass(w));
        QCOMPARE(w.pbFicheiros->text(), u("A lista não tem ficheiros"));
        QVERIFY(memo_lines(w).isEmpty());
    }

    // Closing the window during a quiet run ends it at once.
    void closing_ends_the_quiet_run()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u("lenta.srt"));
        QVERIFY(write_file(file, srt_of(european_dialogue)));
        // Created on the heap so that it is deleted only after its state has been checked
        // following close().
        auto *w = new TfrmVariasLegendas;
        w->quiet_program = write_script(dir.filePath(u("lento")), "exec sleep 30");
        w->chkAnaliseRapida->setChecked(true);
        drop_on(w->ListBox1, {file});
        w->show();
        w->analyse_listed_files();
        // The quiet run is a child QProcess of the window; this waits until it is actually
        // running.
        QTRY_VERIFY(w->findChild<QProcess *>() && w->findChild<QProcess *>()->state() == QProcess::Running);
        QElapsedTimer clock;
        clock.start();
        // close() must return at once even though the script sleeps 30 s, and the pass must then
        // be over.
        QVERIFY(w->close());
        QVERIFY(!w->pass_running());
        QVERIFY(clock.elapsed() < 5000);
        // After closing, the dropper pointer is null.
        QVERIFY(!w->FileDropper1);
        delete w;
    }

    // The target folder's name taken by a plain file: the move fails and the memo says so.
    void failed_move_is_logged()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u("assinada.srt"));
        QVERIFY(write_file(file, srt_of(with_cue(european_dialogue, u("Legendas pt-br")))));
        // A plain file named "br" takes the folder's name, so the signed file cannot be moved.
        // quiet_program is unset and the complete analysis is off, so only the signature check
        // runs.
        QVERIFY(write_file(dir.filePath(u("br")), "não é uma pasta"));
        TfrmVariasLegendas w;
        drop_on(w.ListBox1, {file});
        QVERIFY(run_pass(w));
        const QStringList lines = memo_lines(w);
        QCOMPARE(lines.size(), 1);
        // The memo line keeps its class and name, followed by the reason the move failed.
        QVERIFY2(lines[0].startsWith(u("Assinatura: br assinada.srt (não foi movida: ")), qPrintable(lines[0]));
        QVERIFY(QFileInfo::exists(file));
    }

    // A ".srt" of random bytes (with "[" among them) is no subtitle: logged once as not
    // classified, with and without the complete analysis, and left where it was.
    void a_file_that_is_no_subtitle_stays_unclassified_data()
    {
        QTest::addColumn<bool>("complete");
        QTest::newRow("signatures") << false;
        QTest::newRow("complete") << true;
    }
    void a_file_that_is_no_subtitle_stays_unclassified()
    {
        QFETCH(bool, complete);
        QTemporaryDir dir;
        QByteArray junk(3000, '\0');
        // A xorshift generator with fixed shifts and a fixed seed makes the same 3000 bytes on
        // every run.
        quint32 x = 2463534242u;
        for (char &c : junk) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            c = char(x & 0xFF);
        }
        // A '[' is placed among the bytes; even so, the junk must not count as a subtitle or a cc
        // file.
        junk[100] = '[';
        const QString file = dir.filePath(u("lixo.srt"));
        QVERIFY(write_file(file, junk));
        const QString fine = dir.filePath(u("surdos.srt"));
        QVERIFY(write_file(fine, srt_of(with_cue(european_dialogue, u("[Porta a bater]")))));
        QVERIFY(!looks_like_subrip(file));
        QVERIFY(looks_like_subrip(fine));
        TfrmVariasLegendas w;
        w.quiet_program = program;
        w.chkAnaliseRapida->setChecked(complete);
        QVERIFY(w.cbCC->isChecked());
        drop_on(w.ListBox1, {file, fine});
        QVERIFY(run_pass(w));
        const QStringList lines = memo_lines(w);
        QCOMPARE(lines.value(0), u("Não classificada: lixo.srt (não é uma legenda SubRip)"));
        // The real cc file after the junk is classed as usual: cc alone, or pt_cc with the
        // complete analysis.
        QCOMPARE(lines.value(1), complete ? u("pt_cc surdos.srt") : u("cc surdos.srt"));
        QCOMPARE(lines.size(), 2);
        // At most one run, for the real file; the junk file never gets a quiet run.
        QCOMPARE(w.quiet_runs_started(), complete ? 1 : 0);
        QVERIFY(QFileInfo::exists(file));
        // The junk is not copied into cc either.
        QVERIFY(!QDir(dir.filePath(u("cc"))).exists(u("lixo.srt")));
    }

    void closed_caption_marks()
    {
        QTemporaryDir dir;
        const struct {
            const char *name;
            QByteArray bytes;
            const char *answer;
        } cases[] = {
            {"colchete.srt", srt_of({u("[Risos]")}), "cc"},
            {"nota.srt", srt_of({u("♪ Lá vai ela ♪")}), "cc"},
            {"ansi.srt", QByteArray("1\r\n00:00:01,000 --> 00:00:02,000\r\nP\xE3o [sil\xEAncio]\r\n"), "cc"},
            {"simples.srt", srt_of({u("Sem marcas (nenhumas).")}), ""},
            {"nao-existe.srt", QByteArray(), ""},
        };
        // Each case writes its bytes, except the one with none, which stays missing. Bytes that
        // are not UTF-8 still give "cc" from their square brackets. Round brackets give nothing,
        // and neither does a missing file.
        for (const auto &c : cases) {
            const QString path = dir.filePath(u(c.name));
            if (!c.bytes.isEmpty())
                QVERIFY(write_file(path, c.bytes));
            QCOMPARE(detect_cc_subtitle(path), u(c.answer));
        }
    }

    // "Examinar Várias" appears on "Seleccionar" only with the setting, and opens the window in
    // the main window's place.
    void examinar_varias_from_the_main_window()
    {
        // Runs the same steps with the setting off and then on. Each round rewrites the settings
        // file and resets the flags, so the first round does not carry into the second.
        for (const bool on : {false, true}) {
            reset_flags();
            QFile ini(settings_file_path());
            QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // "sim" turns the entry on. The off value is written as single-byte text, not UTF-8.
            ini.write("[" + QByteArray(texts::settings_section) + "]\r\nExaminarVarias=" + (on ? "sim" : QByteArray("n\xE3o")) + "\r\n");
            ini.close();
            TfrmPrincipal main;
            main.FormCreate();
            main.show();
            // The menu exists, and the button takes a custom context menu, only when the setting
            // is on.
            QCOMPARE(inside(main).PopupMenu1 != nullptr, on);
            QCOMPARE(inside(main).btnSeleccionar->contextMenuPolicy() == Qt::CustomContextMenu, on);
            if (!on)
                continue;
            QCOMPARE(inside(main).ExaminarVarias1->text(), u("Examinar Várias"));
            bool seen = false;
            // A zero-time timer runs inside the modal loop that trigger() starts. It checks the
            // tool while the main window is hidden, then closes the tool so that trigger()
            // returns.
            QTimer::singleShot(0, [&] {
                auto *tool = qobject_cast<TfrmVariasLegendas *>(QApplication::activeModalWidget());
                QVERIFY(tool);
                seen = true;
                QCOMPARE(tool->windowTitle(), main.windowTitle());
                QCOMPARE(tool->size(), main.size());
                QVERIFY(!main.isVisible());
                tool->close();
            });
            inside(main).ExaminarVarias1->trigger();
            QVERIFY(seen);
            // Once the tool closes, the main window shows again and keeps no tool window as a
            // child.
            QVERIFY(main.isVisible());
            QVERIFY(!main.findChild<TfrmVariasLegendas *>());
        }
        // Removes the settings file, so later tests start without it.
        QFile::remove(settings_file_path());
    }
};

QTEST_MAIN(TestVariasLegendas)
#include "test_varias_legendas.moc"
