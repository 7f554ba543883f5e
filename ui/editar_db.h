#pragma once

#include "database/database_editor_model.h"

#include <QDialog>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace corvelo {

struct ErrorDatabase;

// The editor of the external database: one row per distinct error with its suggestions
// merged. The error database is its loading area: it holds the external entries afterwards.
class TfrmEditarDB : public QDialog {
    Q_OBJECT
public:
    TfrmEditarDB(ErrorDatabase &db, QWidget *parent = nullptr);

    QLabel *lblErros = nullptr;
    QListWidget *lstErros = nullptr;
    QLabel *lblSugestoes = nullptr;
    QListWidget *lstsugestao = nullptr;
    QLabel *lblMensagem = nullptr;
    QPushButton *cmbad_sugestao = nullptr;
    QPushButton *cmdalterar_sugestao = nullptr;
    QPushButton *SpeedButton14 = nullptr;
    QPushButton *SpeedButton8 = nullptr;
    QGroupBox *gbProcurar = nullptr;
    QLabel *lblPalavra = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *Button1 = nullptr;
    QLabel *Label14 = nullptr;
    QPushButton *SpeedButton17 = nullptr;
    QPushButton *SpeedButton3 = nullptr;
    QPushButton *SpeedButton5 = nullptr; // hidden
    QPushButton *SpeedButton4 = nullptr; // hidden

    DatabaseEditorModel model; // lstErros' rows with editor_suggestions and editor_messages

    void FormCreate();
    void ler_db_externa_editor();
    void ler_linha(int x);
    void guardar_alteracoes(int y);
    void apaga_da_lista(int x);
    bool FormCloseQuery();

    void lstErrosClick();
    void cmbad_sugestaoClick();
    void cmdalterar_sugestaoClick();
    // The "&Eliminar sugestão" button (SpeedButton14): the selected suggestion deleted; with
    // none left, the word gets a new one or is deleted.
    void delete_suggestion();
    // The "El&iminar palavra" button (SpeedButton8): the selected word deleted.
    void delete_word();
    // The "Pesquisar" button (Button1), or Enter in Edit1: the word looked up in the list.
    void search_word();
    // The "&Guardar db" button (SpeedButton17); true when the file was written.
    bool save_database();
    // The "Voltar" button (SpeedButton3): closes the editor.
    void close_editor();
    // The hidden "Importar" button (SpeedButton5): messages off, the main window hidden.
    void start_import();
    // The hidden "Exportar" button (SpeedButton4): the rows written to a chosen file.
    void export_database();
    // The export's save dialog (a QFileDialog at first); an empty name when cancelled.
    std::function<QString(QWidget *parent)> choose_export_file;

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    int selected_error_row() const;
    ErrorDatabase &db_;
};

} // namespace corvelo
