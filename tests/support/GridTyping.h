#pragma once
// Keys into boxes and grid cells as a user types them. Header only: the
// window libraries are linked by the tests that use it, not by the test
// support.
#include "ui/grid/fpSpread.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

// Keys as typed, Korean letters included (each one as its text).
inline void TypeText(QWidget* w, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Keys typed into whatever holds the focus, then Enter, as a clerk types
// them; what the Enter posted (a tab, a queued close) arrives before it
// returns.
inline void TypeIntoFocus(const QString& text)
{
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr) << "something holds the focus";
    TypeText(w, text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::qWait(50);
}

// The grid's cursor put on a cell, as a click puts it there. Focus taken
// from an open cell editor would end its edit, so it is left where it is.
inline void GoToCell(fpSpread* sp, int col, int row)
{
    if (!sp->isAncestorOf(QApplication::focusWidget()))
        sp->setFocus();
    if (sp->ActiveCol() != col || sp->ActiveRow() != row)
        sp->SetActiveCell(col, row);
    ASSERT_EQ(sp->ActiveCol(), col);
    ASSERT_EQ(sp->ActiveRow(), row);
}

// A cell typed into through the grid's cell editor and left with Enter.
inline void TypeCell(fpSpread* sp, int col, int row, const QString& text)
{
    GoToCell(sp, col, row);
    if (::testing::Test::HasFatalFailure())
        return;
    const QModelIndex at = sp->model()->index(row - 1, col - 1);
    QWidget* ed = sp->indexWidget(at);
    if (!ed) {
        // The cursor already stood there: the cell is opened as a key opens it.
        static_cast<QAbstractItemView*>(sp)->edit(at);
        ed = sp->indexWidget(at);
    }
    ASSERT_NE(ed, nullptr) << "the cell is in edit mode";
    if (auto* line = qobject_cast<QLineEdit*>(ed))
        line->selectAll();
    TypeText(ed, text);
    QTest::keyClick(ed, Qt::Key_Return);
    QApplication::processEvents();
}
