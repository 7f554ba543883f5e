#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace corvelo {

// One error-database entry.
struct TlstLegendas {
    QString sugestao; // suggestions joined by ", "; may be empty
    QString msg;      // category shown in "Tipo de Erro"
    QString erro;     // error word or phrase, searched as " " + erro + " "
};

// The in-memory table the analysis walks, rebuilt before every analysis.
struct ErrorDatabase {
    QVector<TlstLegendas> error_database;
    qint32 error_database_count = 0;  // always error_database.size()
    qint32 offered_entry_count = 0;   // non-empty offers since the last clear
    bool load_all_entries = false;
    bool reexamine_added_only = false; // replay mode
    QStringList session_added_entries;
    QStringList ocr_pair_errors;
    QStringList ocr_pair_corrections;
    QStringList message_list;
};

} // namespace corvelo
