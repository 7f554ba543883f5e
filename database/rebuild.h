#pragma once

#include <QString>
#include <QStringList>

namespace corvelo {

struct ErrorDatabase;
struct LoadedSubtitle;

// The category boxes of the main window that the rebuild reads, in their fixed order, then
// "DB externa" and "Acordo Ortográfico". The window copies its check boxes into one of these
// when "Examinar" is pressed.
struct DatabaseCategoryBoxes {
    bool chkConverterSintaxe = false;    // "Conversão de sintaxe"
    bool chkConstFrase = false;          // "Construção da frase"
    bool chkPalavrasBrasileiras = false; // "Palavras brasileiras"
    bool cbPalavrasGerundio = false;     // "Palavras no &gerúndio"
    bool chkPodeSerBr = false;           // "Pode ser brasileiro"
    bool chkErrosOCR = false;            // "Erros OCR"
    bool chkConfusaoCom = false;         // "Confusão com"
    bool chkErrosComuns = false;         // "E&rros mais comuns"
    bool chkCalao = false;               // "Calão"
    bool chkUtilizacao3Pessoa = false;   // "Utilização da 3ª pessoa"
    bool chkIdiomaDiferente = false;     // "&Idioma diferente"
    bool chkFaltaAcentuacao = false;     // "&Falta de acentuação"
    bool chkTraduAuto = false;           // "Tradução Auto"
    bool chkDdExterna = true;            // "DB externa"
    bool chkAO = false;                  // "Acordo Ortográfico"

    static DatabaseCategoryBoxes all_ticked();
};

// Rebuilds db for the subtitle (which becomes db.subtitle; null: none open). Mode 2 skips
// the category boxes and always loads the external database; any other mode is the normal
// rebuild. Empties error_log except in replay mode. db.mode says which lists a quiet or an
// advanced run offers. False with *error when a word file or the external database exists
// but cannot be read: after a word file the table holds what was kept before; an unreadable
// external database is left out and every other list is still offered.
bool rebuild_error_database(ErrorDatabase &db, const LoadedSubtitle *subtitle,
                            const DatabaseCategoryBoxes &boxes, QStringList &error_log,
                            int mode = 0, QString *error = nullptr);

} // namespace corvelo
