#pragma once
// A clerk's keys as a table row gives them, each to whatever holds the
// focus. Header only: the window libraries are linked by the tests that use
// it, not by the test support.
#include "support/GridClicks.h"
#include "support/GridTyping.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/modFrmCtrl.h"
#include <QLineEdit>
#include <functional>
#include <vector>

// The window brought to the front as its menu entry brings it, then the
// record typed into its lookup box after a click and taken by Enter.
inline void FromMenuTaking(TaskForm* f, QLineEdit* box, const QString& typed)
{
    modFrmCtrl::FormFocus(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f->window()));
    QApplication::processEvents();
    QTest::mouseClick(box, Qt::LeftButton);
    TypeIntoFocus(typed);
}

// Where the keys go back to once the lookup box that holds its record is
// clicked and Enter'ed again: the cell col of the grid's entry row.
struct EntryCell {
    QLineEdit* box;
    fpSpread* grid;
    int col;
    std::function<int()> row;  // the entry row; the grid's last when empty
};

// How fast the clerk types: at ease (the window done with each Enter before
// the next key), or ahead of the window (after an Enter only what was
// already waiting is handled: what that posts in turn, a move put off,
// comes after the next keys, as a busy machine takes keys queued meanwhile).
enum class Pace { AtEase, Ahead };

// Each key of the text to whatever holds the focus as it comes (a key that
// opens a cell's editor hands the next ones to it), then Enter.
inline void KeysIntoFocus(const QString& text, Pace pace = Pace::AtEase)
{
    for (const QChar c : text) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr) << "something holds the focus";
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    ASSERT_NE(QApplication::focusWidget(), nullptr) << "something holds the focus";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    if (pace == Pace::Ahead)
        QCoreApplication::sendPostedEvents();
    else
        QTest::qWait(50);
}

// Each key typed and Enter after it ("" is Enter alone); "@" clicks the box
// and presses Enter, and the entry cell then takes the keys, its editor
// open; "#c,r" clicks the grid's cell (c, r).
inline void TypeKeys(const std::vector<const char*>& keys, const EntryCell& back, Pace pace = Pace::AtEase)
{
    for (const char* k : keys) {
        const QString key = QString::fromUtf8(k);
        if (key == QLatin1String("@")) {
            QTest::mouseClick(back.box, Qt::LeftButton);
            TypeIntoFocus(QString());
            fpSpread* sp = back.grid;
            const int row = back.row ? back.row() : sp->MaxRows();
            EXPECT_EQ(sp->ActiveRow(), row) << "the entry row takes the keys";
            EXPECT_EQ(sp->ActiveCol(), back.col);
            EXPECT_EQ(QApplication::focusWidget(), sp->indexWidget(sp->model()->index(row - 1, back.col - 1)))
                << "its cell's editor holds the focus";
        } else if (key.startsWith(QLatin1Char('#'))) {
            const QStringList at = key.mid(1).split(QLatin1Char(','));
            ClickGridCell(back.grid, at.value(0).toInt(), at.value(1).toInt());
        } else {
            KeysIntoFocus(key, pace);
        }
        if (::testing::Test::HasFatalFailure())
            return;
    }
    QTest::qWait(50);
}
