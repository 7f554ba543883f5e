// The external database from raw bytes: the reader's records and counts, their written form
// read back the same, appending never loses a record, and the editor's merged rows.
#include "database/database_editor_model.h"
#include "database/error_database.h"
#include "database/external_database.h"
#include "database/word_file.h"
#include "fuzz_common.h"

#include <cstdint>

using namespace corvelo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList lines = split_word_file_lines(decode_word_file(bytes));
    const ExternalParse parse = parse_external_database_lines(lines);

    fuzz::check((parse.unread_records == 0) == (parse.first_unread_line == 0));
    fuzz::check(parse.first_unread_line >= 0 && parse.first_unread_line <= lines.size());
    QStringList written;
    for (const ExternalRecord &r : parse.records) {
        fuzz::check(r.msg.endsWith(u':'));
        for (const QString *v : {&r.erro, &r.msg, &r.sugestao})
            fuzz::check(!v->contains(u'\r') && !v->contains(u'\n'));
        written += external_record_lines(r.erro, r.msg, r.sugestao);
    }
    // What the editor writes reads back record for record.
    const ExternalParse back = parse_external_database_lines(written);
    fuzz::check(back.unread_records == 0 && back.records.size() == parse.records.size());
    for (qsizetype i = 0; i < back.records.size(); ++i)
        fuzz::check(back.records[i].erro == parse.records[i].erro && back.records[i].msg == parse.records[i].msg
                    && back.records[i].sugestao == parse.records[i].sugestao);

    // Appended lines never take a record away.
    const QStringList added = lines + external_record_lines(QStringLiteral("x"), QStringLiteral("M:"), QStringLiteral("y"));
    fuzz::check(parse_external_database(added).size() >= parse.records.size());

    // The editor's rows: merged, sorted, none empty.
    QVector<TlstLegendas> entries;
    for (const ExternalRecord &r : parse.records)
        entries.append({r.erro, r.msg, r.sugestao});
    const QVector<TlstLegendas> merged = merge_editor_entries(entries);
    for (qsizetype i = 0; i < merged.size(); ++i) {
        fuzz::check(!merged[i].erro.isEmpty() && merged[i].erro.count(u' ') < merged[i].erro.size());
        if (i > 0)
            fuzz::check(merged[i - 1].erro < merged[i].erro);
    }

    // The file itself: appending and the editor's load and save, on every few inputs.
    if (size % 8 == 0) {
        ErrorDatabase db;
        db.set_program_folder(fuzz::folder().path());
        db.load_all_entries = true;
        fuzz::write_input(QFileInfo(db.external_database_file).fileName(), bytes);
        QString why;
        const bool appended = adicionar_db_externa(db, QStringLiteral("palavra ŀ"), QStringLiteral("M"), QStringLiteral("s"), &why);
        fuzz::check(appended == (parse_external_database(added).size() == parse.records.size() + 1));
        DatabaseEditorModel model;
        fuzz::check(model.load(db));
        if (model.save(db.external_database_file, &why)) {
            QStringList saved;
            fuzz::check(read_word_file(db.external_database_file, &saved, nullptr, nullptr, nullptr));
            fuzz::check(parse_external_database(saved).size() == model.row_count());
        } else {
            fuzz::check(!model.unread_message().isEmpty());
        }
    }
    return 0;
}
