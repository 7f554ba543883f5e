// The settings file: defaults, key order, sim/não, read-only keys kept, damaged values.
#include "ui/settings_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

using namespace corvelo;

namespace {

QByteArray read_all(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY inside a void helper only returns from the helper on failure; the failure is recorded,
// but the calling test goes on and then checks a file that may not have been written.
void write_all(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Collects the text before the first '=' on each line, for example "Perfil=3\r" gives "Perfil".
// Lines with no '=', such as the section header and blank lines, are skipped, and so are lines
// that start with '='. The '\r' sits after the value, so the keys come out without it.
QStringList keys_of(const QByteArray &bytes)
{
    QStringList keys;
    for (const QByteArray &line : bytes.split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            keys << QString::fromLatin1(line.left(eq));
    }
    return keys;
}

} // namespace

class TestSettingsFile : public QObject {
    Q_OBJECT
private:
    // One directory serves every test in the run and is removed when the object is destroyed; all
    // tests share the single path built from it.
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("corvelo.ini")); }

private slots:
    // Runs before every test function, so each test starts with no settings file and nothing one
    // test writes reaches the next.
    void init() { QFile::remove(path()); }

    void missing_file_gives_defaults()
    {
        const ProgramSettings s = ler_ini(path());
        QCOMPARE(s.profile_index, 0);
        QVERIFY(s.hints_in_status_bar);
        // Every box in the defaults is unticked except chkPalavrasBrasileiras.
        for (auto it = s.boxes.begin(); it != s.boxes.end(); ++it)
            QCOMPARE(it.value(), it.key() == QLatin1String("chkPalavrasBrasileiras"));
        QVERIFY(s.backup_enabled);
        QVERIFY(s.backup_in_subtitle_folder);
        QVERIFY(!s.backup_in_other_folder);
        QVERIFY(s.ignore_curly_tags && s.ignore_angle_tags);
        QVERIFY(s.auto_update_check);
        QVERIFY(s.ask_to_save_on_close);
        QVERIFY(!s.correct_and_advance);
        QVERIFY(!s.advanced_mode);
        QVERIFY(!QFile::exists(path())); // reading never writes
    }

    void first_write_has_every_key_in_order()
    {
        // Default settings written where no file exists give the full key list in the fixed order
        // checked below.
        QVERIFY(guardar_ini(path(), ProgramSettings()));
        const QByteArray bytes = read_all(path());
        QVERIFY(bytes.startsWith("[Corvelo by Tolmeira]\r\n"));
        QVERIFY(bytes.endsWith("\r\n"));
        const QStringList expected = {
            "Programa", "Versao", "Perfil", "Rodape", "PalavrasBrasileiras", "PodeSerBr",
            "Utilizacao3Pessoa", "Calao", "ConfusaoCom", "ConstFrase", "ConverterSintaxe",
            "PalavrasGerundio", "ErrosComuns", "FaltaAcentuacao", "IdiomaDiferente", "OutrosErros",
            "AcentosErrados", "NrMisturadosLetras", "RemoverEspacosEntreNr", "SubstituirPeliculas",
            "EspacosDesnecessarios", "LineDetect", "ErrosPercent", "ErrosOCR", "DdExterna",
            "CorrigeAvanca", "Dicionario", "Backup", "Pasta", "OutraPasta", "PastaBackup", "AO",
            "IgnoraTags", "IgnoraTags2", "UpdatesAuto", "PerguntaGuardar"};
        QCOMPARE(keys_of(bytes), expected);
        // Windows-1252: "não" is n, 0xE3, o.
        QVERIFY(bytes.contains("PodeSerBr=n\xE3o\r\n"));
        // The ticked value is written as plain "sim".
        QVERIFY(bytes.contains("PalavrasBrasileiras=sim\r\n"));
    }

    void round_trip_keeps_every_value()
    {
        ProgramSettings s;
        s.profile_index = 2;
        s.hints_in_status_bar = false;
        s.boxes["chkErrosOCR"] = true;
        s.boxes["chkPalavrasBrasileiras"] = false;
        s.boxes["chkAO"] = true;
        s.correct_and_advance = true;
        s.backup_in_other_folder = true;
        s.backup_folder = QStringLiteral("/tmp/cópias de segurança");
        s.ignore_angle_tags = false;
        s.ask_to_save_on_close = false; // the box is ticked by default: unticked is kept
        QVERIFY(guardar_ini(path(), s));
        const ProgramSettings r = ler_ini(path());
        QCOMPARE(r.profile_index, 2);
        QCOMPARE(r.hints_in_status_bar, false);
        // Comparing the whole map also checks that the boxes left at their defaults survive the
        // round trip.
        QCOMPARE(r.boxes, s.boxes);
        QCOMPARE(r.correct_and_advance, true);
        QCOMPARE(r.backup_in_other_folder, true);
        QCOMPARE(r.backup_folder, s.backup_folder);
        QCOMPARE(r.ignore_angle_tags, false);
        QCOMPARE(r.ask_to_save_on_close, false);
        // An unticked box is written with the same "não" spelling as other false values.
        QVERIFY(read_all(path()).contains("PerguntaGuardar=n\xE3o\r\n"));
    }

    void read_only_keys_and_unknown_lines_survive_a_write()
    {
        // The file holds a comment line before the section, the read-only keys Avancado and
        // Tradutores, a line with no '=', an unknown key and a second section after a blank line.
        write_all(path(), "; feito \xE0 m\xE3o\r\n[Corvelo by Tolmeira]\r\nAvancado=sim\r\nTradutores=sim\r\n"
                          "linha estragada sem igual\r\nChaveDesconhecida=42\r\nPerfil=3\r\n\r\n[Outra]\r\nx=1\r\n");
        ProgramSettings s = ler_ini(path());
        QVERIFY(s.advanced_mode);
        QVERIFY(s.show_translator_origin_on_open);
        QCOMPARE(s.profile_index, 3);
        s.profile_index = 1;
        QVERIFY(guardar_ini(path(), s));
        const QByteArray bytes = read_all(path());
        // Lines keep their places: the comment stays first and Avancado stays directly under the
        // header instead of being moved or dropped.
        QVERIFY(bytes.startsWith("; feito \xE0 m\xE3o\r\n[Corvelo by Tolmeira]\r\nAvancado=sim\r\n"));
        QVERIFY(bytes.contains("linha estragada sem igual\r\n"));
        QVERIFY(bytes.contains("ChaveDesconhecida=42\r\n"));
        QVERIFY(bytes.contains("Perfil=1\r\n"));
        QVERIFY(bytes.contains("[Outra]\r\nx=1\r\n"));
        // New keys stay inside their own section.
        QVERIFY(bytes.indexOf("PerguntaGuardar=") < bytes.indexOf("[Outra]"));
        // The read-only key still takes effect after the rewrite.
        QVERIFY(ler_ini(path()).advanced_mode);
    }

    // Each row is one line placed under the section header, with the profile index and status-bar
    // hint expected after reading it.
    void damaged_values_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("profile");
        QTest::addColumn<bool>("hints");
        // Only lowercase "sim" reads as true. "Sim" and "yes" both give false, not the default
        // true.
        QTest::newRow("capitalised Sim is false") << QByteArray("Rodape=Sim") << 0 << false;
        QTest::newRow("other word is false") << QByteArray("Rodape=yes") << 0 << false;
        // A value that is not a number leaves the default 0, while numbers out of range, such as 9
        // and -3 here, read as -1.
        QTest::newRow("profile not a number") << QByteArray("Perfil=abc") << 0 << true;
        QTest::newRow("profile out of range") << QByteArray("Perfil=9") << -1 << true;
        QTest::newRow("negative profile") << QByteArray("Perfil=-3") << -1 << true;
    }

    void damaged_values()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, profile);
        QFETCH(bool, hints);
        // Only the header and one line are present, so every other field keeps its default.
        write_all(path(), "[Corvelo by Tolmeira]\r\n" + line + "\r\n");
        const ProgramSettings s = ler_ini(path());
        QCOMPARE(s.profile_index, profile);
        QCOMPARE(s.hints_in_status_bar, hints);
    }

    void a_folder_outside_the_code_page_is_kept()
    {
        ProgramSettings s;
        s.backup_folder = QStringLiteral("/srv/字幕/cópias");
        QVERIFY(guardar_ini(path(), s));
        // A folder with characters the single-byte code page cannot hold makes the writer put a
        // byte-order mark before the header. The path then reads back unchanged.
        QVERIFY(read_all(path()).startsWith("\xEF\xBB\xBF[Corvelo by Tolmeira]\r\n"));
        QCOMPARE(ler_ini(path()).backup_folder, s.backup_folder);
    }

    // An editor that repeated the byte-order mark: the section is still found, and a write
    // leaves one mark.
    void repeated_byte_order_marks_are_passed_over()
    {
        // Three byte-order marks come before the header, and the folder value is multi-byte text
        // that must read back equal to the literal below.
        write_all(path(), "\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF[Corvelo by Tolmeira]\r\nPerfil=3\r\nPastaBackup=/srv/\xE2\x99\xAA\r\n");
        const ProgramSettings s = ler_ini(path());
        QCOMPARE(s.profile_index, 3);
        QCOMPARE(s.backup_folder, QStringLiteral("/srv/♪"));
        QVERIFY(guardar_ini(path(), s));
        // The rewrite collapses the three marks into one.
        QVERIFY(read_all(path()).startsWith("\xEF\xBB\xBF[Corvelo by Tolmeira]\r\n"));
        QCOMPARE(ler_ini(path()).profile_index, 3);
    }

    void out_of_range_profile_is_written_as_minus_one()
    {
        // 7 reads as -1, so writing the read settings back stores -1 and the 7 is lost.
        write_all(path(), "[Corvelo by Tolmeira]\r\nPerfil=7\r\n");
        QVERIFY(guardar_ini(path(), ler_ini(path())));
        QVERIFY(read_all(path()).contains("Perfil=-1\r\n"));
    }

    void dictionary_needs_advanced_mode()
    {
        write_all(path(), "[Corvelo by Tolmeira]\r\nDicionario=sim\r\n");
        ProgramSettings s = ler_ini(path());
        // Dicionario=sim alone reads as unticked, and a save then stores "não".
        QVERIFY(!s.box("chkDicionario"));
        QVERIFY(guardar_ini(path(), s));
        QVERIFY(read_all(path()).contains("Dicionario=n\xE3o\r\n"));

        write_all(path(), "[Corvelo by Tolmeira]\r\nDicionario=sim\r\nAvancado=sim\r\n");
        // With Avancado=sim present, the same value reads as ticked, even though Avancado comes
        // after Dicionario in the file.
        QVERIFY(ler_ini(path()).box("chkDicionario"));
    }

    void unwritable_file_reports_and_keeps_the_old_one()
    {
        // Root ignores the read-only permissions, so the write would succeed and the test would
        // fail for the wrong reason.
        if (geteuid() == 0)
            QSKIP("root writes through read-only permissions");
        write_all(path(), "[Corvelo by Tolmeira]\r\nPerfil=3\r\n");
        // Only the directory loses write permission; the file's own permissions stay as they are.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        QString error;
        const bool ok = guardar_ini(path(), ProgramSettings(), &error);
        // Permissions are restored before the checks, so a failing QVERIFY cannot leave the
        // directory locked for cleanup and later tests.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!ok);
        QVERIFY(!error.isEmpty());
        // The old bytes must be left exactly as they were.
        QCOMPARE(read_all(path()), QByteArray("[Corvelo by Tolmeira]\r\nPerfil=3\r\n"));
    }

    void unwritable_target_path_reports()
    {
        // A folder where the file should be: cannot be replaced by a file.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("pasta.ini")));
        QString error;
        QVERIFY(!guardar_ini(dir.filePath(QStringLiteral("pasta.ini")), ProgramSettings(), &error));
        QVERIFY(!error.isEmpty());
    }
};

// Runs without a GUI application object.
QTEST_GUILESS_MAIN(TestSettingsFile)
#include "test_settings_file.moc"
