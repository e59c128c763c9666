// The voucher grid as the clerk sees it on a screen of 1,024 x 768 under a
// window manager, the keys sent by the X server: after a line's last cell
// the next line shows from its start; a number cell takes only what makes a
// number; after a 증빙서류 is chosen the grid stays where it was, so that the
// next click opens the cell under the mouse.
#include "MenuWindowFixture.h"
#include "support/ClerkKeys.h"
#include "support/ServerKeys.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/FrozenColumns.h"
#include "ui/grid/fpSpread.h"
#include "vouchers/SlipGrid.h"
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>

namespace {
class SlipGridView : public MenuWindowTest {
protected:
    void SetUp() override
    {
        MenuWindowTest::SetUp();
        if (!db.Ok() || !ondisplay::OnTheDisplay())
            return;
        StartAsAdmin({});
    }
    // The voucher from the menu, its customer typed into its box and taken.
    fpSpread* Voucher(const char* entry, const char* customer)
    {
        FormRegistry::UnloadAll();
        QApplication::processEvents();
        TaskForm* f = Choose(entry, "FrmSlip_sale");
        EXPECT_NE(f, nullptr);
        if (!f)
            return nullptr;
        auto* cust = f->findChild<ucFindBox*>(QStringLiteral("fbCust"));
        QTest::mouseClick(cust->txtName(), Qt::LeftButton);
        TypeIntoFocus(QString::fromUtf8(customer));
        Settle();
        EXPECT_FALSE(cust->CODE().isEmpty()) << "the customer taken";
        return f->findChild<fpSpread*>(QStringLiteral("spList"));
    }
    // A sale's voucher on the first customer, the keys typed into it.
    fpSpread* Sale(const QString& keys)
    {
        fpSpread* sp = Voucher("mnuSlip2", "한빛");
        if (sp)
            Keys(keys);
        return sp;
    }
    static void Keys(const QString& words)
    {
        const serverkeys::Sent sent = serverkeys::Send(serverkeys::Keys(words), false);
        EXPECT_TRUE(sent.leftOpen.isEmpty()) << sent.leftOpen.toStdString() << " left open";
        Settle();
    }
    static QString Editing()
    {
        auto* ed = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return ed ? ed->text() : QStringLiteral("(no cell editor)");
    }
};

// Whether the cell shows where the clerk looks: inside the grid's view and
// not under its frozen columns, or one of those.
bool InSight(fpSpread* sp, int col, int row)
{
    const QModelIndex at = sp->model()->index(row - 1, col - 1);
    const QTableView* lead = FrozenColumns::View(sp);
    const bool frozenShown = lead && lead->isVisible();
    if (frozenShown && col <= FrozenColumns::Count(sp))
        return true;
    const QRect r = sp->visualRect(at);
    return r.left() >= (frozenShown ? lead->width() : 0) && r.right() < sp->viewport()->width();
}

}

// Runs the test again on a display of 1,024 x 768 under a window manager,
// and goes on there.
#define ON_A_SMALL_SCREEN()                                                            \
    if (!ondisplay::OnTheDisplay()) {                                                  \
        ondisplay::RunOnDisplay(ondisplay::CurrentTest(), QSize(1024, 768));           \
        return;                                                                        \
    }                                                                                  \
    REQUIRE_FIRM();                                                                    \
    ASSERT_TRUE(serverkeys::Available()) << "the X server's test extension"

TEST_F(SlipGridView, AfterALinesLastCellTheNextLineShowsFromItsStart)
{
    ON_A_SMALL_SCREEN();
    const struct {
        const char* entry;
        const char* customer;
        const char* line;  // up to the next line's product cell
    } sides[] = {{"mnuSlip2", "한빛", "P00001 Enter 3 Enter Enter 100 Enter Enter"},
                 {"mnuSlip1(1)", "동해", "P00001 Enter 3 Enter Enter 100 Enter"}};
    for (const auto& s : sides) {
        SCOPED_TRACE(s.entry);
        fpSpread* sp = Voucher(s.entry, s.customer);
        ASSERT_NE(sp, nullptr);
        Keys(QString::fromLatin1(s.line));
        ASSERT_EQ(sp->ActiveRow(), 2) << "the next line";
        ASSERT_EQ(sp->ActiveCol(), SlipCol::PName);
        QScrollBar* bar = sp->horizontalScrollBar();
        EXPECT_EQ(bar->value(), bar->minimum()) << "the grid still scrolled to where the last line ended";
        // The cell typed into, and the cells the line's keys go to next.
        for (const int col : {int(SlipCol::PName), int(SlipCol::Qnt), int(SlipCol::Price)})
            EXPECT_TRUE(InSight(sp, col, 2)) << "column " << col << " out of sight";
        Keys(QStringLiteral("P0000"));
        EXPECT_EQ(Editing(), QStringLiteral("P0000"));
        EXPECT_TRUE(InSight(sp, SlipCol::PName, 2));
        Keys(QStringLiteral("2 Enter 4 Enter"));
        EXPECT_EQ(Text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(pcode, '|', qnt) ORDER BY code SEPARATOR ' / ') FROM ") +
                       QString::fromLatin1(s.entry == std::string("mnuSlip2") ? "sale" : "buy")),
                  QStringLiteral("P00001|3 / P00002|4"));
    }
}

// Letters typed into the line's number cells (수량, 단가, 할인) go nowhere:
// each cell holds the digits typed, the line stores them, and no cell shows
// a word over a stored figure.
TEST_F(SlipGridView, TheLinesNumberCellsTakeOnlyANumber)
{
    ON_A_SMALL_SCREEN();
    fpSpread* sp = Sale(QStringLiteral("P00001 Enter"));
    ASSERT_NE(sp, nullptr);
    const struct {
        int col;
        const char* typed;
        const char* holds;
    } cells[] = {{SlipCol::Qnt, "3제트", "3"}, {SlipCol::Price, "1제2트00", "1200"}, {SlipCol::Dc, "제트1제0트0", "100"}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.typed);
        ASSERT_EQ(sp->ActiveCol(), c.col);
        ASSERT_EQ(sp->ActiveRow(), 1);
        // the cell's text selected as it opened: what is typed replaces it
        serverkeys::Send(serverkeys::Strokes(QString::fromUtf8(c.typed)), false);
        Settle();
        EXPECT_EQ(Editing(), QString::fromUtf8(c.holds));
        Keys(QStringLiteral("Enter"));
    }
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT(pcode, '|', qnt, '|', price, '|', dc) FROM sale")),
              QStringLiteral("P00001|3|1200|100"));
    for (const int col : {int(SlipCol::Qnt), int(SlipCol::Price), int(SlipCol::Dc)})
        EXPECT_FALSE(sp->GetText(col, 1).contains(QRegularExpression(QStringLiteral("[^0-9,.-]"))))
            << "column " << col << " shows \"" << sp->GetText(col, 1).toStdString() << "\"";
}

// The clerk scrolls the grid to its far end, clicks the line's 증빙서류,
// chooses one by keys: the grid stays where it was, and the next click at
// the same place opens the same cell.
TEST_F(SlipGridView, AfterAProofIsChosenTheNextClickOpensTheCellUnderTheMouse)
{
    ON_A_SMALL_SCREEN();
    fpSpread* sp = Sale(QStringLiteral("P00001 Enter 3 Enter Enter 100 Enter Enter"));
    ASSERT_NE(sp, nullptr);
    QScrollBar* bar = sp->horizontalScrollBar();
    bar->setValue(bar->maximum());
    Settle();
    const QModelIndex proof = sp->model()->index(0, SlipCol::Proof - 1);
    const QPoint at = sp->visualRect(proof).center();
    ASSERT_TRUE(sp->viewport()->rect().contains(at)) << "the 증빙서류 cell in view";
    ASSERT_TRUE(InSight(sp, SlipCol::Proof, 1));
    const int scrolled = bar->value();
    QTest::mouseClick(sp->viewport(), Qt::LeftButton, {}, at);
    Settle();
    ASSERT_EQ(sp->ActiveCol(), SlipCol::Proof);
    auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(list, nullptr) << "the cell's list";
    QTest::mouseClick(list, Qt::LeftButton);
    Settle();
    Keys(QStringLiteral("Down Down Enter"));
    QTest::qWait(200);
    Settle();
    const QString chosen = sp->GetText(SlipCol::Proof, 1);
    EXPECT_FALSE(chosen.isEmpty()) << "a 증빙서류 chosen";
    EXPECT_EQ(Text(QStringLiteral("SELECT proof FROM sale")), chosen);
    EXPECT_EQ(bar->value(), scrolled) << "the grid moved";
    EXPECT_EQ(sp->indexAt(at).column() + 1, SlipCol::Proof) << "the cell under the mouse";
    QTest::mouseClick(sp->viewport(), Qt::LeftButton, {}, at);
    Settle();
    EXPECT_EQ(sp->ActiveCol(), SlipCol::Proof) << "the click opened another cell";
    EXPECT_EQ(sp->ActiveRow(), 1);
}
