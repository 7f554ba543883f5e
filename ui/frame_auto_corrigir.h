#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace corvelo {

// The list of automatic corrections shown in the place of the examine panel: a list, the
// error and correction fields and "Remover". Nothing fills the list yet.
class TFrame4 : public QWidget {
    Q_OBJECT
public:
    explicit TFrame4(QWidget *parent = nullptr);

    QListWidget *lstCorreccoes = nullptr;
    QLineEdit *txtErro = nullptr;
    QLineEdit *txtCorreccao = nullptr;
    QPushButton *btnRemover = nullptr;
};

} // namespace corvelo
