/*
 * Loads and saves the program's settings in a single section of an ini file, and gives the path of
 * that file next to the program. ProgramSettings starts with the values a missing file gives;
 * read_settings fills it key by key through read_int and read_bool, and write_settings puts each
 * stored key back in a fixed order. ler_ini and guardar_ini wrap these two around loading and
 * saving a file at a given path. Booleans are stored as the words "sim" and "não". Keys that
 * write_settings does not write stay in the file because the file is loaded before it is saved.
 */
#include "ui/settings_file.h"

#include "analysis/analysis_texts.h"
#include "foundation/file_routines.h"
#include "foundation/fixed_text.h"
#include "foundation/ui_services.h"
#include "foundation/version.h"
#include "tools/online_texts.h"
#include "foundation/ini_file.h"
#include "ui/ui_settings_texts.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace corvelo {

// Each entry pairs the key written in the file with the control name that keys
// ProgramSettings::boxes. The array order is the order write_settings writes them, and the bound
// of 21 must equal the number of initializers.
const StoredBox detection_box_keys[21] = {
    {"PalavrasBrasileiras", "chkPalavrasBrasileiras"},
    {"PodeSerBr", "chkPodeSerBr"},
    {"Utilizacao3Pessoa", "chkUtilizacao3Pessoa"},
    {"Calao", "chkCalao"},
    {"ConfusaoCom", "chkConfusaoCom"},
    {"ConstFrase", "chkConstFrase"},
    {"ConverterSintaxe", "chkConverterSintaxe"},
    {"PalavrasGerundio", "cbPalavrasGerundio"},
    {"ErrosComuns", "chkErrosComuns"},
    {"FaltaAcentuacao", "chkFaltaAcentuacao"},
    {"IdiomaDiferente", "chkIdiomaDiferente"},
    {"OutrosErros", "chkOutrosErros"},
    {"AcentosErrados", "chkAcentosErrados"},
    {"NrMisturadosLetras", "chkNrMisturadosLetras"},
    {"RemoverEspacosEntreNr", "chkRemoverEspacosEntreNr"},
    {"SubstituirPeliculas", "chkSubstituirPeliculas"},
    {"EspacosDesnecessarios", "chkEspacosDesnecessarios"},
    {"LineDetect", "chkLineDetect"},
    {"ErrosPercent", "cbErrosPercent"},
    {"ErrosOCR", "chkErrosOCR"},
    {"DdExterna", "chkDdExterna"},
};

// The service address of a settings file without the key: the environment variable
// CORVELO_SERVICO when it is set (even empty), else the built-in address.
static QString default_service_address()
{
    // The environment can name another service (a local one; the tests' own).
    if (qEnvironmentVariableIsSet(texts::service_address_variable))
        return qEnvironmentVariable(texts::service_address_variable);
    return to_qstring(texts::default_service_address);
}

// Every detection box starts false, then only chkPalavrasBrasileiras is turned on, which matches
// the default read_settings gives that key. chkAO and chkDicionario are added so the hash holds
// all 23 box names.
ProgramSettings::ProgramSettings()
{
    for (const StoredBox &b : detection_box_keys)
        boxes.insert(QString::fromLatin1(b.control), false);
    boxes.insert(QStringLiteral("chkPalavrasBrasileiras"), true);
    boxes.insert(QStringLiteral("chkAO"), false);
    boxes.insert(QStringLiteral("chkDicionario"), false);
    service_address = default_service_address();
}

namespace {

// Built once from the section text; every read and every write goes to this one section.
const QString section = to_qstring(texts::settings_section);

// Only the exact text "sim" is true, so "Sim", "1" or an empty value read as false. sim_nao writes
// "não" with its accent.
bool is_sim(const QString &v) { return v == QStringLiteral("sim"); }
QString sim_nao(bool b) { return b ? QStringLiteral("sim") : QStringLiteral("não"); }

int read_int(const IniFile &ini, const char *key, int def)
{
    bool ok = false;
    // The default is passed as text so that a missing key parses back to it: read_int(ini,
    // "Perfil", 0) on a file without Perfil gets "0" and returns 0.
    const int v = ini.read_string(section, QString::fromLatin1(key), QString::number(def)).toInt(&ok);
    return ok ? v : 0;
}

bool read_bool(const IniFile &ini, const char *key, bool def)
{
    // A missing key returns sim_nao(def), which is_sim turns back into def. read_bool(ini,
    // "Backup", true) on a file without Backup gets "sim" and returns true.
    return is_sim(ini.read_string(section, QString::fromLatin1(key), sim_nao(def)));
}

} // namespace

QString settings_file_path()
{
    // The program's own name with the settings extension, in the program folder.
    QString base = QCoreApplication::applicationFilePath();
    // With no application path, the lowercased program name is the base. Otherwise the file name
    // loses its last extension, so "corvelo.bin" becomes "corvelo" and the result ends in
    // "corvelo.ini".
    base = base.isEmpty() ? to_qstring(program_name).toLower() : QFileInfo(base).completeBaseName();
    // The folder and the name are joined as plain text; no separator is added between them.
    return program_folder() + base + to_qstring(texts::settings_extension);
}

QStringList settings_and_report_names()
{
    // Bare file names with no folder.
    return {QFileInfo(settings_file_path()).fileName(), to_qstring(texts::quiet_report_file_name)};
}

ProgramSettings ler_ini(const QString &path, QString *problem)
{
    IniFile ini(path);
    // A file that cannot be read reads as a missing one: every value has its default.
    if (!ini.load()) {
        // The ini's reason text fills %1 at the start of the sentence, and the sentence about the
        // defaults follows it.
        const QString why = to_qstring(texts::settings_read_failed).arg(ini.error_text());
        // With a problem pointer, the caller decides what to show; without one, the message goes
        // out through ui() at once.
        if (problem)
            *problem = why;
        else
            ui().show_message(why);
    }
    // Read even after a failed load, so an unreadable file gives the same values as a missing one.
    return read_settings(ini);
}

ProgramSettings read_settings(const IniFile &ini)
{
    ProgramSettings s;

    const int perfil = read_int(ini, "Perfil", 0);
    // Only 0 to 4 are kept. Perfil=7 or Perfil=-2 gives -1, which means no selection.
    s.profile_index = (perfil >= 0 && perfil <= 4) ? perfil : -1;
    s.hints_in_status_bar = read_bool(ini, "Rodape", true);
    for (const StoredBox &b : detection_box_keys) {
        // Only PalavrasBrasileiras defaults to sim; the other 20 boxes default to não, as in the
        // constructor.
        const bool def = QLatin1String(b.key) == QLatin1String("PalavrasBrasileiras");
        s.boxes[QString::fromLatin1(b.control)] = read_bool(ini, b.key, def);
    }
    // Not stored: set true on each read whatever the file holds.
    s.auto_correction_active = true;
    s.backup_enabled = read_bool(ini, "Backup", true);
    s.backup_in_subtitle_folder = read_bool(ini, "Pasta", true);
    s.backup_in_other_folder = read_bool(ini, "OutraPasta", false);
    s.backup_folder = ini.read_string(section, QStringLiteral("PastaBackup"), QString());
    s.translation_mode = read_int(ini, "Traducao", 0);
    s.remember_auto_corrections = read_bool(ini, "MemCorrec_Auto", false);
    s.advanced_mode = read_bool(ini, "Avancado", false);
    // The dictionary box exists only in advanced mode.
    s.boxes[QStringLiteral("chkDicionario")] = s.advanced_mode && read_bool(ini, "Dicionario", false);
    s.correct_and_advance = read_bool(ini, "CorrigeAvanca", false);
    s.boxes[QStringLiteral("chkAO")] = read_bool(ini, "AO", false);
    s.ignore_curly_tags = read_bool(ini, "IgnoraTags", true);
    s.ignore_angle_tags = read_bool(ini, "IgnoraTags2", true);
    s.auto_update_check = read_bool(ini, "UpdatesAuto", true);
    s.ask_to_save_on_close = read_bool(ini, "PerguntaGuardar", true);
    s.multi_file_menu = read_bool(ini, "ExaminarVarias", false);
    s.show_translator_origin_on_open = read_bool(ini, "Tradutores", false);
    // A key present in the file takes precedence over the environment variable and the built-in
    // address.
    s.service_address = ini.read_string(section, to_qstring(texts::service_address_key),
                                        default_service_address());
    return s;
}

bool guardar_ini(const QString &path, const ProgramSettings &s, QString *error)
{
    // Loaded first so that write_settings changes only its own keys, and the keys it never writes
    // (Traducao, Avancado and the others) survive the save.
    IniFile ini(path);
    // A failed load returns before anything is written, so the file is left untouched.
    if (!ini.load()) {
        if (error)
            *error = ini.error_text();
        return false;
    }
    write_settings(ini, s);
    if (!ini.save()) {
        if (error)
            *error = ini.error_text();
        return false;
    }
    return true;
}

void write_settings(IniFile &ini, const ProgramSettings &s)
{
    // Every key goes into the one settings section.
    auto put = [&](const char *key, const QString &value) {
        ini.write_string(section, QString::fromLatin1(key), value);
    };
    auto put_bool = [&](const char *key, bool value) { put(key, sim_nao(value)); };

    // The program name and the version are written first on every save; read_settings never reads
    // them.
    put(texts::settings_fixed_key_1, to_qstring(program_name));
    put(texts::settings_fixed_key_2, to_qstring(version_text));
    // Written as it is, -1 included; read back, -1 falls outside 0 to 4 and stays -1.
    put("Perfil", QString::number(s.profile_index));
    put_bool("Rodape", s.hints_in_status_bar);
    for (const StoredBox &b : detection_box_keys)
        put_bool(b.key, s.box(QString::fromLatin1(b.control)));
    put_bool("CorrigeAvanca", s.correct_and_advance);
    put_bool("Dicionario", s.box(QStringLiteral("chkDicionario")));
    put_bool("Backup", s.backup_enabled);
    put_bool("Pasta", s.backup_in_subtitle_folder);
    put_bool("OutraPasta", s.backup_in_other_folder);
    put("PastaBackup", s.backup_folder);
    put_bool("AO", s.box(QStringLiteral("chkAO")));
    put_bool("IgnoraTags", s.ignore_curly_tags);
    put_bool("IgnoraTags2", s.ignore_angle_tags);
    put_bool("UpdatesAuto", s.auto_update_check);
    put_bool("PerguntaGuardar", s.ask_to_save_on_close);
}

} // namespace corvelo
