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
    void SpeedButton14Click();
    void SpeedButton8Click();
    void Button1Click();
    // "&Guardar db"; true when the file was written.
    bool SpeedButton17Click();
    void SpeedButton3Click();
    void SpeedButton5Click();
    // The hidden "Exportar".
    void SpeedButton4Click();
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
