// The settings file from raw bytes: read, written back, read again gives the same settings;
// a key written to the raw file reads back as written.
#include "fuzz_common.h"
#include "foundation/ini_file.h"
#include "ui/settings_file.h"

#include <cstdint>

using namespace corvelo;

namespace {

bool same(const ProgramSettings &a, const ProgramSettings &b)
{
    return a.profile_index == b.profile_index && a.hints_in_status_bar == b.hints_in_status_bar
           && a.boxes == b.boxes && a.correct_and_advance == b.correct_and_advance
           && a.backup_enabled == b.backup_enabled && a.backup_in_subtitle_folder == b.backup_in_subtitle_folder
           && a.backup_in_other_folder == b.backup_in_other_folder && a.backup_folder == b.backup_folder
           && a.ignore_curly_tags == b.ignore_curly_tags && a.ignore_angle_tags == b.ignore_angle_tags
           && a.auto_update_check == b.auto_update_check && a.ask_to_save_on_close == b.ask_to_save_on_close
           && a.translation_mode == b.translation_mode && a.remember_auto_corrections == b.remember_auto_corrections
           && a.advanced_mode == b.advanced_mode && a.multi_file_menu == b.multi_file_menu
           && a.show_translator_origin_on_open == b.show_translator_origin_on_open;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    IniFile ini{QString()};
    ini.set_bytes(bytes);
    const ProgramSettings first = read_settings(ini);
    fuzz::check(first.profile_index >= -1 && first.profile_index <= 4);
    // Written back and read again: the same settings.
    write_settings(ini, first);
    IniFile written{QString()};
    written.set_bytes(ini.bytes());
    fuzz::check(same(read_settings(written), first));

    // A key and value taken from the input's end, written and read back.
    QString value = QString::fromUtf8(bytes.right(12)).trimmed();
    value.remove(u'\r');
    value.remove(u'\n');
    written.write_string(QStringLiteral("Outra"), QStringLiteral("Chave"), value);
    IniFile again{QString()};
    again.set_bytes(written.bytes());
    fuzz::check(again.read_string(QStringLiteral("Outra"), QStringLiteral("Chave"), QStringLiteral("?")) == value);
    fuzz::check(same(read_settings(again), first));

    // Through the file itself, on every few inputs.
    if (size % 8 == 0) {
        const QString path = fuzz::write_input(QStringLiteral("corvelo.ini"), bytes);
        fuzz::check(same(ler_ini(path), first));
        fuzz::check(guardar_ini(path, first));
        fuzz::check(same(ler_ini(path), first));
        QFile f(path);
        fuzz::check(f.open(QIODevice::ReadOnly) && f.readAll() == ini.bytes());
    }
    return 0;
}
