/*
 * Builds the automatic-corrections panel: a group box fills the widget with no margins. Inside it,
 * a list spans three rows of the left column, the error and correction fields sit with their
 * labels at the top of the right column, and a remove button sits under them. The constructor only
 * creates and lays out the controls and connects no signals, so content and behaviour come from
 * whoever uses the public pointers.
 */
#include "ui/frame_auto_corrigir.h"

#include "foundation/fixed_text.h"
#include "ui/ui_texts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvelo {

TFrame4::TFrame4(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TFrame4"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *group = new QGroupBox(to_qstring(texts::auto_corrections_group), this);
    group->setObjectName(QStringLiteral("gbCorreccoes"));
    outer->addWidget(group);
    auto *grid = new QGridLayout(group);
    lstCorreccoes = new QListWidget(group);
    lstCorreccoes->setObjectName(QStringLiteral("lstCorreccoes"));
    // The list spans rows 0 to 2 of column 0, so the fields (row 0) and the button (row 1) share
    // its height in column 1.
    grid->addWidget(lstCorreccoes, 0, 0, 3, 1);
    auto *l1 = new QLabel(to_qstring(texts::auto_corrections_error_label), group);
    txtErro = new QLineEdit(group);
    txtErro->setObjectName(QStringLiteral("txtErro"));
    auto *l2 = new QLabel(to_qstring(texts::auto_corrections_fix_label), group);
    txtCorreccao = new QLineEdit(group);
    txtCorreccao->setObjectName(QStringLiteral("txtCorreccao"));
    auto *fields = new QGridLayout;
    fields->addWidget(l1, 0, 0);
    fields->addWidget(txtErro, 0, 1);
    fields->addWidget(l2, 1, 0);
    fields->addWidget(txtCorreccao, 1, 1);
    grid->addLayout(fields, 0, 1);
    btnRemover = new QPushButton(to_qstring(texts::auto_corrections_remove), group);
    btnRemover->setObjectName(QStringLiteral("btnRemover"));
    // The list has no entries to remove.
    btnRemover->setEnabled(false);
    grid->addWidget(btnRemover, 1, 1, Qt::AlignRight);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    txtErro->clear();
    txtCorreccao->clear();
}

} // namespace corvelo
