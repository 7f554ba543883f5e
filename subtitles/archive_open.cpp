#include "subtitles/archive_open.h"

#include "foundation/file_routines.h"
#include "foundation/fixed_text.h"
#include "foundation/foundation_texts.h"
#include "foundation/ui_services.h"
#include "subtitles/archive_reader.h"
#include "subtitles/archive_texts.h"
#include "subtitles/subtitle_texts.h"

#include <QFile>
#include <QFileInfo>

namespace corvelo {

namespace {

QString name_extension(const QString &name)
{
    const QString bare = name.mid(name.lastIndexOf(u'\\') + 1);
    const qsizetype dot = bare.lastIndexOf(u'.');
    return dot < 0 ? QString() : bare.mid(dot).toLower();
}

// The text of an entry's bytes, decoded as a plain subtitle file is (UTF-8 when it looks so
// and is, else by its byte-order mark or as ANSI) and the encoding it was read in.
QString text_of_entry_bytes(const QByteArray &bytes, TextEncoding *encoding)
{
    const DecodedSubtitle d = decode_subtitle_bytes(bytes);
    if (encoding)
        *encoding = d.encoding;
    // Line breaks as the text routines give them: CR LF after every line.
    QString text;
    for (const QString &line : split_text_lines(d.text)) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    return text;
}

QString text_of_extraction(int r, const QByteArray &bytes, TextEncoding *encoding, int *result)
{
    if (result)
        *result = r;
    if (r != archive_result::ok || bytes.isEmpty())
        return {};
    return text_of_entry_bytes(bytes, encoding);
}

// The largest entry read: the subtitle size ceiling of the mode.
qint64 archive_entry_limit(bool advanced_mode)
{
    return subtitle_size_limit(advanced_mode);
}

// The text of the first entry of that name, read up to the mode's ceiling.
QString load_entry(const QString &archive, const QString &entry, TextEncoding *encoding, bool advanced_mode)
{
    QByteArray bytes;
    const int r = archive_extract_entry(archive, entry, bytes, archive_entry_limit(advanced_mode));
    return text_of_extraction(r, bytes, encoding, nullptr);
}

// The text of the entry at that place among the archive's headers; *result gets the
// extraction's outcome.
QString load_entry_at(const QString &archive, int index, TextEncoding *encoding, int *result, bool advanced_mode)
{
    QByteArray bytes;
    const int r = archive_extract_entry_at(archive, index, bytes, archive_entry_limit(advanced_mode));
    return text_of_extraction(r, bytes, encoding, result);
}

OpenOutcome refused(const QString &message, const OpenContext &ctx)
{
    if (ctx.show_messages)
        ui().show_message(message);
    OpenOutcome o;
    o.kind = OpenOutcome::Kind::Refused;
    o.message = message;
    return o;
}

} // namespace

QString bare_entry_file_name(const QString &stored_name)
{
    QString name = stored_name;
    name.replace(u'/', u'\\');
    name = name.mid(name.lastIndexOf(u'\\') + 1);
    QString clean;
    for (QChar c : name)
        if (c.unicode() >= 0x20 && c != u':' && c.unicode() != 0x7f)
            clean += c;
    clean = clean.trimmed();
    if (clean == QLatin1String(".") || clean == QLatin1String(".."))
        return {};
    return clean;
}

QString zip_load_first_srt(const QString &zip, bool advanced_mode)
{
    for (const QString &name : archive_entry_names(zip)) {
        if (name.right(3).toLower() == to_qstring(texts::first_srt_filter))
            return load_entry(zip, name, nullptr, advanced_mode);
    }
    return {};
}

OpenOutcome ler_str_zip(const QString &archive, bool interfase, LoadedSubtitle &sub, const OpenContext &ctx)
{
    if (!QFile::exists(archive))
        return refused(to_qstring(texts::archive_not_found_1) + archive + to_qstring(texts::archive_not_found_2), ctx);

    const QString ext = QFileInfo(archive).suffix().toLower().prepend(u'.');
    const bool is_rar = ext == to_qstring(texts::rar_extension_with_dot);
    const bool is_zip = ext == to_qstring(texts::zip_extension_with_dot);
    // Each entry with its place in the archive: two entries may share one name.
    QStringList entries;
    QVector<int> places;
    if (is_zip || is_rar) {
        const int listed = archive_list(archive, entries, &places);
        // Nothing listed: say whether the archive itself is unreadable.
        if (entries.isEmpty() && (QFileInfo(archive).size() == 0 || listed != archive_result::ok))
            return refused(to_qstring(texts::archive_damaged_1) + archive + to_qstring(texts::archive_damaged_2), ctx);
    }
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        const QString e = name_extension(entries[i]);
        if (e != to_qstring(texts::srt_extension_with_dot) && e != to_qstring(texts::sub_extension_with_dot)) {
            entries.removeAt(i);
            places.removeAt(i);
        }
    }
    if (entries.isEmpty())
        return refused(to_qstring(texts::archive_no_subtitle) + archive, ctx);

    int row = 0;
    if (entries.size() > 1) {
        QStringList names, folders;
        for (const QString &e : entries) {
            const qsizetype cut = e.lastIndexOf(u'\\');
            names << e.mid(cut + 1);
            folders << (cut < 0 ? QString() : e.left(cut));
        }
        row = ui().choose_archive_entry(names, folders);
        if (row < 0 || row >= entries.size())
            return refused(to_qstring(texts::archive_nothing_chosen), ctx);
    }
    const QString chosen = entries[row];

    TextEncoding encoding = TextEncoding::Ansi;
    int result = archive_result::ok;
    const QString text = load_entry_at(archive, places[row], &encoding, &result, ctx.advanced_mode);
    if (text.isEmpty()) {
        if (result == archive_result::too_large)
            return refused(subtitle_too_large_message(ctx.advanced_mode) + to_qstring(texts::archive_entry_too_large) + chosen, ctx);
        if (result == archive_result::encrypted)
            return refused(to_qstring(texts::archive_entry_encrypted_1) + chosen + to_qstring(texts::archive_entry_encrypted_2), ctx);
        return refused(to_qstring(texts::archive_nothing_read) + chosen, ctx);
    }

    QString bare = bare_entry_file_name(chosen);
    QString copy = bare.isEmpty() ? QString() : temp_folder() + bare;
    if (copy.isEmpty() || !save_text_with_encoding(copy, text, encoding)) {
        copy = temp_folder() + to_qstring(texts::archive_copy_fallback_name) + name_extension(chosen);
        save_text_with_encoding(copy, text, encoding);
    }
    OpenContext inner = ctx;
    inner.open_archive = nullptr; // the copy is a subtitle, never an archive again
    return open_file_by_extension(copy, interfase, sub, inner);
}

OpenOutcome open_file_with_archives(const QString &file, bool interfase, LoadedSubtitle &sub, OpenContext ctx)
{
    OpenOutcome from_archive;
    bool archive_called = false;
    const OpenContext outer = ctx;
    ctx.open_archive = [&](const QString &archive, bool i) {
        archive_called = true;
        from_archive = ler_str_zip(archive, i, sub, outer);
    };
    OpenOutcome o = open_file_by_extension(file, interfase, sub, ctx);
    return archive_called ? from_archive : o;
}

} // namespace corvelo
