#pragma once

#include <QWidget>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvelo {

struct ErrorDatabase;

// The add-word frame: a piece of the subtitle becomes a new entry of the external database.
class TFrame1 : public QWidget {
    Q_OBJECT
public:
    // The word field starts with `word` (the editor's selection).
    TFrame1(ErrorDatabase &db, const QString &word, QWidget *parent = nullptr);

    QGroupBox *gbadicionar_db_externa = nullptr;
    QLabel *lblpalavra_erro = nullptr;
    QLineEdit *txtpalavra_erro = nullptr;
    QLabel *lblmensagem_de_erro = nullptr;
    QComboBox *cbomensagem_de_erro = nullptr;
    QPushButton *Button9 = nullptr;
    QLabel *lblpalavra_sugestao = nullptr;
    QLineEdit *txtpalavra_sugestao = nullptr;
    QLabel *Label4 = nullptr;
    QPushButton *cmdadicionar_db_externa = nullptr;
    QPushButton *cmdvoltar_bde = nullptr;

    // While set, a successful entry asks whether to add more (the window's ask_add_more).
    bool *ask_add_more = nullptr;
    // True while the error database may not change (an analysis is reading it).
    std::function<bool()> database_busy;

    void cmdadicionar_db_externaClick();
    // The ".." button (Button9): a message of the user's own added to the message list.
    void add_own_message();
    void cmdvoltar_bdeClick();

signals:
    // The frame is to be closed (fechar_frame); queued, so the frame outlives its handler.
    void close_requested();
    // "No" to adding more: the entries added since start-up are to be examined again.
    void reexamine_requested();

private:
    ErrorDatabase &db_;
};

} // namespace corvelo
