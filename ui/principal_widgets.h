#pragma once

// Small helpers that the main window's files (principal*.cpp) share for making controls and
// their texts. Not part of the window's interface: principal.h is.

#include "foundation/fixed_text.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTreeWidget>

namespace corvelo::window_parts {

// The hint of a control: its tool tip and the text the status bar shows.
inline void set_hint(QWidget *w, const QString &hint)
{
    w->setToolTip(hint);
    w->setStatusTip(hint);
}

inline QPushButton *make_button(QWidget *parent, const char *name, const char *caption)
{
    auto *b = new QPushButton(to_qstring(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

inline QLabel *make_label(QWidget *parent, const char *name, const QString &caption = QString())
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// A list in report style: whole rows selected one at a time, no editing, scrolled by rows.
inline QTreeWidget *make_report_list(QWidget *parent, const char *name, const QStringList &headers)
{
    auto *t = new QTreeWidget(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setColumnCount(headers.size());
    t->setHeaderLabels(headers);
    t->setRootIsDecorated(false);
    t->setUniformRowHeights(true);
    t->setAllColumnsShowFocus(true);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    t->header()->setSectionsClickable(false);
    t->header()->setStretchLastSection(true);
    return t;
}

} // namespace corvelo::window_parts
