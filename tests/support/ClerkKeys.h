#pragma once
// A clerk's keys as a table row gives them, each to whatever holds the
// focus. Header only: the window libraries are linked by the tests that use
// it, not by the test support.
#include "support/GridClicks.h"
#include "support/GridTyping.h"
#include "support/ServerKeys.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/modFrmCtrl.h"
#include <QLineEdit>
#include <functional>
#include <iterator>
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
// comes after the next keys, as a busy machine takes keys queued meanwhile),
// or as the window system delivers keys typed ahead: sent by the X server
// 8 ms apart without waiting for the window (on a display only).
enum class Pace { AtEase, Ahead, Server };

inline const char* Said(Pace pace)
{
    return pace == Pace::AtEase ? "typed at ease" : pace == Pace::Ahead ? "typed ahead of the window"
                                                                        : "typed ahead, keys from the X server";
}

// The paces a clerk's key table runs at: on a display the X server's keys
// too.
inline std::vector<Pace> ClerkPaces()
{
    if (serverkeys::Available())
        return {Pace::AtEase, Pace::Ahead, Pace::Server};
    return {Pace::AtEase, Pace::Ahead};
}

// Each text typed, Enter after it, all sent by the X server at once; back
// once the program is done with them. A search or a box they leave open
// fails the test.
inline void ServerEntries(const std::vector<QString>& texts)
{
    const serverkeys::Sent sent = serverkeys::Send(serverkeys::Entries(texts), true);
    EXPECT_TRUE(sent.leftOpen.isEmpty()) << sent.leftOpen.toStdString() << " left open";
}

// Each key of the text to whatever holds the focus as it comes (a key that
// opens a cell's editor hands the next ones to it), then Enter.
inline void KeysIntoFocus(const QString& text, Pace pace = Pace::AtEase)
{
    if (pace == Pace::Server)
        return ServerEntries({text});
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

// Each text typed, Enter after it; at the X server's pace all of them at
// once, typed ahead.
inline void EntriesIntoFocus(const std::vector<QString>& texts, Pace pace)
{
    if (pace == Pace::Server)
        return ServerEntries(texts);
    for (const QString& t : texts) {
        KeysIntoFocus(t, pace);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

// A table of keys, each with the cell the caret stands on after its Enter
// (k.typed, k.col, k.row; also(k) checks what else a row names): at ease
// and ahead of the window each row checked as it comes; at the X server's
// pace all at once, typed ahead, and the last row checked.
template <class Keys, class Also>
void TypeCaretTable(const Keys& keys, Pace pace, fpSpread* sp, Also also)
{
    auto check = [&](const auto& k) {
        EXPECT_EQ(sp->ActiveCol(), k.col);
        EXPECT_EQ(sp->ActiveRow(), k.row);
        also(k);
    };
    if (pace == Pace::Server) {
        std::vector<QString> all;
        for (const auto& k : keys)
            all.push_back(QString::fromUtf8(k.typed));
        EntriesIntoFocus(all, pace);
        check(*std::prev(std::end(keys)));
        return;
    }
    for (const auto& k : keys) {
        SCOPED_TRACE(k.typed);
        KeysIntoFocus(QString::fromUtf8(k.typed), pace);
        check(k);
    }
}
template <class Keys>
void TypeCaretTable(const Keys& keys, Pace pace, fpSpread* sp)
{
    TypeCaretTable(keys, pace, sp, [](const auto&) {});
}

// Each key typed and Enter after it ("" is Enter alone); "@" clicks the box
// and presses Enter, and the entry cell then takes the keys, its editor
// open; "#c,r" clicks the grid's cell (c, r). At the X server's pace the
// keys between those go at once, typed ahead.
inline void TypeKeys(const std::vector<const char*>& keys, const EntryCell& back, Pace pace = Pace::AtEase)
{
    std::vector<QString> ahead;
    auto send = [&] {
        if (!ahead.empty())
            ServerEntries(ahead);
        ahead.clear();
    };
    for (const char* k : keys) {
        const QString key = QString::fromUtf8(k);
        if (pace == Pace::Server && key != QLatin1String("@") && !key.startsWith(QLatin1Char('#'))) {
            ahead.push_back(key);
            continue;
        }
        send();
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
    send();
    QTest::qWait(50);
}
