// What the clerk types into the voucher's product cell shows there as it is
// typed, on a screen 1,024 wide where the voucher's lead columns (V … 상품명)
// are frozen over the grid: the cell's editor lies over the frozen columns,
// shown and not covered, holding the keys typed; and the line then stored is
// the one typed. At a normal pace and typed ahead by the X server, on a
// machine under load.
#include "TypedAheadTable.h"
#include "ui/grid/FrozenColumns.h"
#include "vouchers/SlipGrid.h"
#include <QLineEdit>
#include <QTableView>

namespace {
struct TypedAheadCells : TypedAhead {};

// The cell being edited as the clerk sees it: the control the keys go to is
// the grid's editor of its active cell, shown, holding the text typed, lying
// over the cell where it shows (over the frozen columns for one of theirs)
// where nothing covers it. Whether the cell is a frozen one.
bool ExpectShownBeingEdited(fpSpread* sp, const QString& text)
{
    auto* ed = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    EXPECT_NE(ed, nullptr) << "a cell's editor takes the keys";
    if (!ed)
        return false;
    const QModelIndex cell = sp->model()->index(sp->ActiveRow() - 1, sp->ActiveCol() - 1);
    EXPECT_EQ(sp->indexWidget(cell), ed) << "the active cell's editor";
    EXPECT_EQ(ed->text(), text);
    EXPECT_TRUE(ed->isVisible()) << "the editor shows";
    QWidget* top = ed->window();
    const QRect onTop(ed->mapTo(top, QPoint(0, 0)), ed->size());
    for (const QPoint at : {onTop.center(), onTop.topLeft() + QPoint(2, 2), onTop.bottomRight() - QPoint(2, 2)}) {
        QWidget* shown = top->childAt(at);
        EXPECT_TRUE(shown == ed || ed->isAncestorOf(shown))
            << "what lies at the editor's place: " << (shown ? shown->metaObject()->className() : "nothing") << " "
            << (shown && shown->parentWidget() ? shown->parentWidget()->objectName().toStdString() : "");
        EXPECT_TRUE(ed->visibleRegion().contains(ed->mapFrom(top, at))) << "nothing covers the editor";
    }
    const QTableView* lead = FrozenColumns::View(sp);
    const bool frozen = lead && lead->isVisible() && sp->ActiveCol() <= FrozenColumns::Count(sp);
    const QAbstractItemView* shows = frozen ? static_cast<const QAbstractItemView*>(lead) : sp;
    const QRect r = shows->visualRect(cell);
    EXPECT_TRUE(QRect(shows->viewport()->mapTo(top, r.topLeft()), r.size()).contains(onTop.center()))
        << "over the cell where it shows";
    return frozen;
}

void Type(const std::vector<serverkeys::Stroke>& keys, bool ahead)
{
    const serverkeys::Sent sent = serverkeys::Send(keys, ahead);
    EXPECT_TRUE(sent.leftOpen.isEmpty()) << sent.leftOpen.toStdString() << " left open";
}
}

TEST_F(TypedAheadCells, WhatIsTypedIntoTheFrozenProductCellShowsWhereTheClerkLooks)
{
    if (!ondisplay::OnTheDisplay()) {
        ondisplay::RunOnDisplay(ondisplay::CurrentTest(), QSize(1024, 768), &ondisplay::kLoaded);
        return;
    }
    REQUIRE_FIRM();
    ASSERT_TRUE(serverkeys::Available()) << "the X server's test extension";
    const struct Side {
        const char* entry;
        const char* customer;
        const char* table;
        const char* lineKeys;  // a line typed before, up to the next line's product
    } sides[] = {{"mnuSlip2", "한빛", "sale", "P00001 Enter 3 Enter Enter 100 Enter Enter"},
                 {"mnuSlip1(1)", "동해", "buy", "P00001 Enter 3 Enter Enter 100 Enter"}};
    const QString name = QString::fromUtf8("너트");
    for (const bool ahead : {false, true})
    for (const Side& s : sides)
    for (const bool afterALine : {false, true}) {
        SCOPED_TRACE(std::string(s.table) + (afterALine ? ", after a line" : ", the first line") +
                     (ahead ? ", typed ahead" : ", at a normal pace"));
        Exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(s.table));
        const Case c{"", s.entry, "FrmSlip_sale", Ready::Customer, s.customer, "", "", "", ""};
        TaskForm* f = Ready(c);
        ASSERT_NE(f, nullptr);
        auto* sp = f->findChild<fpSpread*>(QStringLiteral("spList"));
        ASSERT_NE(sp, nullptr);
        if (afterALine)
            Type(serverkeys::Keys(S(s.lineKeys)), ahead);
        ASSERT_EQ(sp->ActiveCol(), SlipCol::PName);
        ASSERT_EQ(sp->ActiveRow(), sp->MaxRows());
        Type(serverkeys::Strokes(name), ahead);
        EXPECT_TRUE(ExpectShownBeingEdited(sp, name)) << "the product cell is one of the frozen columns";
        Type({{QStringLiteral("BackSpace")}}, ahead);
        ExpectShownBeingEdited(sp, name.left(1));
        Type(serverkeys::Strokes(name.mid(1)), ahead);
        ExpectShownBeingEdited(sp, name);
        if (HasFatalFailure())
            return;
        Type(serverkeys::Keys(QStringLiteral("Enter Enter 4 Enter")), ahead);
        EXPECT_EQ(Text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(pcode, '|', qnt) ORDER BY code SEPARATOR ' / ') FROM ") +
                       QString::fromLatin1(s.table)),
                  QString::fromLatin1(afterALine ? "P00001|3 / P00002|4" : "P00002|4"));
    }
}
