#pragma once

#include "foundation/program_mode.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <utility>
#include <vector>

namespace corvelo {

struct LoadedSubtitle;
class BuiltinLists;

// One error-database entry.
struct TlstLegendas {
    QString sugestao; // suggestions joined by ", "; may be empty
    QString msg;      // category shown in "Tipo de Erro"
    QString erro;     // error word or phrase, searched as " " + erro + " "

    bool operator==(const TlstLegendas &) const = default;
};

// The in-memory table the analysis walks, rebuilt before every analysis. Every entry goes
// through adicionar_na_db, which keeps it when its error text occurs in `subtitle` (or
// load_all_entries is set) and, in advanced mode outside dictionary mode, it is no exact repeat.
struct ErrorDatabase {
    // Set by the table's owner: advanced mode also offers the advanced-only entries and lists;
    // a quiet rebuild offers the Brazilian words alone.
    ProgramMode mode;
    QVector<TlstLegendas> error_database;
    qint32 error_database_count = 0;  // always error_database.size()
    qint32 offered_entry_count = 0;   // non-empty offers since the last clear
    bool load_all_entries = false;
    bool reexamine_added_only = false; // replay mode
    QStringList session_added_entries;
    QStringList ocr_pair_errors;
    QStringList ocr_pair_corrections;
    QStringList message_list;
    // Second table of the maintenance tools; emptied by limpar_db.
    QVector<TlstLegendas> dictionary_entries;
    qint32 dictionary_entries_count = 0;

    // The open subtitle the presence test reads (not owned; null: none open).
    const LoadedSubtitle *subtitle = nullptr;
    // The built-in lists the rebuild offers (not owned; null: the compiled-in ones).
    const BuiltinLists *lists = nullptr;

    // Files of the program folder (set_program_folder fills them).
    QString external_database_file;
    QString auto_translation_file_1;
    QString auto_translation_file_2;
    QString advanced_word_file;
    void set_program_folder(const QString &folder);

    // Offers one entry; `tipo_de_erro` becomes its msg.
    void adicionar_na_db(const QString &erro, const QString &tipo_de_erro, const QString &sugestao);
    // The same with the presence test already done by the caller (`present`: the
    // lower-cased error occurs in the subtitle as adicionar_na_db tests it).
    void offer_entry(const QString &erro, const QString &tipo_de_erro, const QString &sugestao,
                     bool present);
    // What offer_entry does with an offer of a non-empty error text that the subtitle does
    // not hold while load_all_entries is off: it is counted, not stored.
    void count_absent_offer() { ++offered_entry_count; }
    // Offers many entries at once: the presence test is one automaton pass for all of them.
    struct Offer {
        QString erro, tipo_de_erro, sugestao;
    };
    void offer_entries(const QVector<Offer> &offers);
    // Which of the offers the subtitle holds, as adicionar_na_db tests them (none without a
    // subtitle).
    std::vector<char> presence_of(const QVector<Offer> &offers) const;
    // offer_entries with the presence found by the caller: present[first + i] for offer i.
    void offer_entries(const QVector<Offer> &offers, const std::vector<char> &present, qsizetype first = 0);

    // Empties both tables and their counters.
    void limpar_db();
    // Advanced mode only: some stored entry has exactly this erro and sugestao.
    bool db_entry_exists(const QString &erro, const QString &sugestao) const;
    // The add-word frame's test: a stored entry conflicts with (palavras, palavras2).
    bool procurar_duplicados(const QString &palavras, const QString &palavras2) const;
    void limpar_lista_palavras_add() { session_added_entries.clear(); }

    // Every line of the file as an offer of the category, into `out` (empty when the file
    // does not exist, as *found tells). False with *error when it exists but cannot be read.
    bool word_file_offers(const QString &file, const QString &category, QVector<Offer> &out, bool *found,
                          QString *error = nullptr) const;
    // The text with A to Z made small as an entry of the category.
    void add_lowercased_entry(const QString &text, const QString &category);

    void add_ocr_pair_if_present(const QString &error, const QString &correction);
    // The correction of an OCR error word, or an empty text.
    QString lookup_ocr_correction(const QString &word) const;

    void fill_message_list();

private:
    // (erro, sugestao) of every stored entry (advanced-mode duplicate test).
    mutable QSet<std::pair<QString, QString>> stored_keys_;
    mutable qsizetype keyed_count_ = 0;
    void sync_keys() const;
};

} // namespace corvelo
