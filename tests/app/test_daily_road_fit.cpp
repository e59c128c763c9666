// The daily road's windows on a screen of 1,024 x 768 under a window
// manager, each chosen from the menu and given, by keys, a customer whose
// particulars are long: a long name, long telephone numbers, a staff member
// of a long name and balances of hundreds of millions either way (a sale and
// a returned purchase of 987,654,321 today). Each window lies within the
// main window's work area with nothing of it scrolled out of sight, and
// every figure of its grids, every label and every box it shows reads whole
// in its own font.
#include "MenuWindowFixture.h"
#include "support/ClerkKeys.h"
#include "support/CutCaptions.h"
#include "support/CutCells.h"
#include "pos/FrmSlip_pos.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/FrozenColumns.h"
#include "ui/grid/fpSpread.h"
#include <QComboBox>
#include <QDate>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionFrame>
#include <QTableView>
#include <string>
#include <vector>

namespace {
struct Road {
    const char* what;
    const char* entry;
    const char* window;
};

class DailyRoadFit : public MenuWindowTest {
protected:
    void LongCustomer()
    {
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        Exec("UPDATE customer SET compname = '(주)가나다라문구사무용품상사', compalias = '가나다라문구사무용품', "
             "ceoname = '남궁민수', telno1 = '0505-1234-5678', hpno = '010-1234-5678', charge = '01', "
             "curn_baln_sale = 987654321, curn_baln_buy = -987654321 WHERE code = 'C0000001'");
        Exec("UPDATE local_user SET name = '남궁민수과장' WHERE code = '01'");
        Exec(QStringLiteral("INSERT INTO sale (code, ocode, ccode, pcode, pname, qnt, price, amount, tax, total, dealdate, tcode, "
                            "gatype, charge) VALUES ('L900001', 1, 'C0000001', 'P00001', '볼트', 1, 897867565, 897867565, "
                            "89786756, 987654321, '%1', 1, 0, '01')")
                 .arg(today));
        Exec(QStringLiteral("INSERT INTO buy (code, ocode, ccode, pcode, pname, qnt, price, amount, tax, total, dealdate, tcode, "
                            "gatype, charge) VALUES ('L900002', 1, 'C0000001', 'P00001', '볼트', -1, 897867565, -897867565, "
                            "-89786756, -987654321, '%1', 1, 0, '01')")
                 .arg(today));
        // The counter starts on a customer of its own.
        Exec("DELETE FROM options WHERE optname = 'POS_CCODE_1'");
        Exec("INSERT INTO options (optname, optvalue) VALUES ('POS_CCODE_1', 'C0000003')");
    }
    TaskForm* Picked(const Road& road, const QString& typed);
    // Each window of the road with the long customer picked, read whole.
    void EveryRoad();
};

std::string Named(const QWidget* w)
{
    std::string s = w->metaObject()->className();
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (!p->objectName().isEmpty())
            return s + " " + p->objectName().toStdString();
    return s;
}

bool Seen(const QWidget* w) { return w->isVisible() && !w->visibleRegion().isEmpty(); }

const QRegularExpression kDate(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));

// Whether a cell holds a figure: a number cell, or a date.
bool Figure(fpSpread* sp, int col, int row)
{
    switch (sp->CellTypeAt(col, row)) {
    case fpSpread::CT_Number:
    case fpSpread::CT_Float:
    case fpSpread::CT_Integer:
    case fpSpread::CT_Percent:
        return true;
    default:
        return kDate.match(sp->GetText(col, row)).hasMatch();
    }
}

// What the window shows cut besides its captions: boxes whose text is wider
// than their room, and grid cells whose figure is (a grid that shows all its
// columns: every cell), each with what it holds.
std::vector<std::string> Cut(TaskForm* f, bool namesRunOn = false)
{
    std::vector<std::string> cut;
    auto say = [&](const QWidget* w, const QString& text, int need, int room) {
        cut.push_back(Named(w) + " \"" + text.toStdString() + "\" " + std::to_string(need) + " > " + std::to_string(room));
    };
    // the boxes: their text inside the frame, as the box lays it out
    for (QLineEdit* e : f->findChildren<QLineEdit*>()) {
        if (!Seen(e) || e->text().isEmpty() || e->echoMode() != QLineEdit::Normal ||
            qobject_cast<QAbstractItemView*>(e->parentWidget()->parentWidget()) || qobject_cast<QComboBox*>(e->parentWidget()))
            continue;
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.rect = e->contentsRect();
        opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
        const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
        const QMargins m = e->textMargins();
        const int need = e->fontMetrics().horizontalAdvance(e->text()), room = r.width() - m.left() - m.right() - 4;
        // A lookup's name longer than its box may run on past it, read from
        // its start (the keys gone on to the next control).
        if (need > room && namesRunOn && qobject_cast<ucFindBox*>(e->parentWidget())) {
            if (e->hasFocus() || e->cursorPosition() != 0)
                cut.push_back(Named(e) + " \"" + e->text().toStdString() + "\" shown from its " +
                              (e->cursorPosition() == 0 ? "start" : "position " + std::to_string(e->cursorPosition())) +
                              (e->hasFocus() ? ", holding the keys" : ""));
        } else if (need > room)
            say(e, e->text(), need, room);
    }
    for (fpSpread* sp : f->findChildren<fpSpread*>()) {
        if (!Seen(sp))
            continue;
        const int seen = sp->viewport()->width();
        // a grid that shows all its columns, as a total grid does
        const bool whole = sp->horizontalHeader()->length() <= seen;
        for (int r = 1; r <= std::min(sp->MaxRows(), 100); ++r)
            for (int c = 1; c <= sp->MaxCols(); ++c) {
                if (sp->IsColHidden(c) || sp->GetText(c, r).isEmpty() || !(whole || Figure(sp, c, r)))
                    continue;
                const QModelIndex at = sp->model()->index(r - 1, c - 1);
                const QRect cell = sp->visualRect(at);
                // a cell scrolled out of the view is not cut
                if (!whole && (cell.left() < 0 || cell.right() >= seen))
                    continue;
                if (whole && cell.right() >= seen)
                    cut.push_back(Named(sp) + " " + std::to_string(c) + "," + std::to_string(r) + " out of the view");
                else if (CellTextCut(sp, c, r))
                    cut.push_back(Named(sp) + " " + std::to_string(c) + "," + std::to_string(r) + " \"" +
                                  sp->GetText(c, r).toStdString() + "\" " + std::to_string(CellTextNeed(sp, at)) + " > " +
                                  std::to_string(cell.width()));
            }
    }
    return cut;
}

// Where the main window lets its windows lie, on the screen.
QRect WorkArea(QMdiArea* mdi) { return {mdi->viewport()->mapToGlobal(QPoint(0, 0)), mdi->viewport()->size()}; }

const Road kRoads[] = {
    {"매출전표", "mnuSlip2", "FrmSlip_sale"},         {"매입전표", "mnuSlip1(1)", "FrmSlip_sale"},
    {"입금전표", "mnuDeposite", "FrmSlip_recv"},      {"출금전표", "mnuSlip1(2)", "FrmSlip_recv"},
    {"수주", "mnuOrdbook_S", "FrmSlip_ord"},          {"발주", "mnuOrdbook_B", "FrmSlip_ord"},
    {"매출장 약식", "mnuSLedger2", "FrmRPT_ledger2"}, {"POS용 매출전표", "mnuPOS", "FrmSlip_pos"},
};
}

namespace {
// The window within the work area, nothing of it scrolled out, its captions,
// boxes and figures whole, the editor the keys go to over its cell, no box.
void ExpectWhole(TaskForm* f, QMdiArea* mdi, bool namesRunOn = false)
{
    const QRect area = WorkArea(mdi), frame = f->Frame()->frameGeometry();
    const QRect onScreen(f->Frame()->isWindow() ? frame.topLeft() : mdi->viewport()->mapToGlobal(frame.topLeft()), frame.size());
    EXPECT_TRUE(area.contains(onScreen)) << "the window " << ondisplay::Rect(onScreen) << " in the work area "
                                         << ondisplay::Rect(area);
    if (auto* scroll = f->findChild<QScrollArea*>(QStringLiteral("korvexFitScroll"), Qt::FindDirectChildrenOnly)) {
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0) << "scrolled out sideways";
        EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << "scrolled out below";
    }
    const std::string captions = CutCaptions(f);
    EXPECT_TRUE(captions.empty()) << "captions cut:" << captions;
    for (const std::string& c : Cut(f, namesRunOn))
        ADD_FAILURE() << "cut: " << c;
    // The cell the keys go to next shows its editor where the cell is.
    for (fpSpread* g : f->findChildren<fpSpread*>()) {
        const QModelIndex at = g->currentIndex();
        QWidget* ed = at.isValid() ? g->indexWidget(at) : nullptr;
        if (!ed || ed != QApplication::focusWidget())
            continue;
        const QTableView* lead = FrozenColumns::View(g);
        const bool frozen = lead && lead->isVisible() && at.column() < FrozenColumns::Count(g);
        const QAbstractItemView* shows = frozen ? static_cast<const QAbstractItemView*>(lead) : g;
        const QRect cell = shows->visualRect(at);
        const QRect edAt(ed->mapTo(shows->viewport(), QPoint(0, 0)), ed->size());
        EXPECT_TRUE(cell.adjusted(-2, -2, 2, 2).contains(edAt) && edAt.width() * 2 > cell.width())
            << "the editor " << ondisplay::Rect(edAt) << " over its cell " << ondisplay::Rect(cell);
    }
    for (const auto& box : TestEnv::Boxes())
        ADD_FAILURE() << "box: " << box.prompt.toStdString();
}
}

// Runs the test again on a display of that size under a window manager, and
// goes on there.
#define ON_A_SCREEN_OF(w, h)                                                 \
    if (!ondisplay::OnTheDisplay()) {                                        \
        ondisplay::RunOnDisplay(ondisplay::CurrentTest(), QSize(w, h));      \
        return;                                                              \
    }                                                                        \
    REQUIRE_FIRM()

// The road's window from the menu, the customer typed into its box as a
// clerk does (a click, what it holds taken, the name, Enter) and taken.
TaskForm* DailyRoadFit::Picked(const Road& road, const QString& typed)
{
    FormRegistry::UnloadAll();
    QApplication::processEvents();
    TestEnv::Clear();
    TaskForm* f = Choose(road.entry, road.window);
    EXPECT_NE(f, nullptr) << road.window;
    if (!f)
        return nullptr;
    auto* cust = f->findChild<ucFindBox*>(QStringLiteral("fbCust"));
    EXPECT_NE(cust, nullptr);
    if (!cust)
        return nullptr;
    QTest::mouseClick(cust->txtName(), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    TypeIntoFocus(typed);
    Settle();
    QTest::qWait(300);
    Settle();
    EXPECT_EQ(cust->CODE(), QStringLiteral("C0000001")) << "the customer taken";
    return cust->CODE() == QLatin1String("C0000001") ? f : nullptr;
}

void DailyRoadFit::EveryRoad()
{
    LongCustomer();
    StartAsAdmin({});
    QMdiArea* mdi = main->findChild<QMdiArea*>();
    ASSERT_NE(mdi, nullptr);
    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.what);
        TaskForm* f = Picked(road, QStringLiteral("가나다라"));
        ASSERT_NE(f, nullptr);
        ExpectWhole(f, mdi);
    }
}

TEST_F(DailyRoadFit, EachWindowWithACustomerOfLongParticularsFitsTheScreenAndReadsWhole)
{
    ON_A_SCREEN_OF(1024, 768);
    EveryRoad();
}

// A larger screen gives the same windows room; nothing of them reads worse.
TEST_F(DailyRoadFit, OnALargerScreenEachWindowReadsWholeToo)
{
    ON_A_SCREEN_OF(1280, 1024);
    EveryRoad();
}

namespace {
// The same on a screen of 1,024 x 768 and on a larger one.
class DailyRoadOnScreens : public DailyRoadFit, public ::testing::WithParamInterface<QSize> {};

std::string ScreenName(const ::testing::TestParamInfo<QSize>& i)
{
    return std::to_string(i.param.width()) + "x" + std::to_string(i.param.height());
}
}

#define ON_THE_SCREEN()                                                      \
    if (!ondisplay::OnTheDisplay()) {                                        \
        ondisplay::RunOnDisplay(ondisplay::CurrentTest(), GetParam());       \
        return;                                                              \
    }                                                                        \
    REQUIRE_FIRM()

// A customer named as long as the customer editor lets a name be (40 bytes
// of the firm's code page for the name, 60 for the short name), in wide
// letters: each window of the road still fits and reads whole, its customer
// box, too narrow for such a name, showing it from its start.
TEST_P(DailyRoadOnScreens, ACustomerOfTheLongestNameItsFieldHoldsReadsWhole)
{
    ON_THE_SCREEN();
    LongCustomer();
    Exec("UPDATE customer SET compname = '가나다라마바사아자차카타파하가나다라마바', "
         "compalias = '가나다라마바사아자차카타파하가나다라마바사아자차카타파하가나' WHERE code = 'C0000001'");
    StartAsAdmin({});
    QMdiArea* mdi = main->findChild<QMdiArea*>();
    ASSERT_NE(mdi, nullptr);
    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.what);
        TaskForm* f = Picked(road, QStringLiteral("가나다라마바"));
        ASSERT_NE(f, nullptr);
        ExpectWhole(f, mdi, true);
    }
}

// Lines typed by keys after the long customer is picked, of a product of
// 987,654,321: a return of one in the sales and the purchase voucher, three
// scans at the counter: each line, its totals and the balances read whole,
// and the window still fits.
TEST_P(DailyRoadOnScreens, ReturnsAndLongFiguresTypedIntoTheRoadReadWhole)
{
    ON_THE_SCREEN();
    ASSERT_TRUE(serverkeys::Available()) << "the X server's test extension";
    LongCustomer();
    Exec("UPDATE product_d SET saleprice = 987654321, buyprice = 987654321 WHERE pcode = 'P00001'");
    StartAsAdmin({});
    QMdiArea* mdi = main->findChild<QMdiArea*>();
    ASSERT_NE(mdi, nullptr);
    const struct {
        Road road;
        const char* keys;  // after the customer
        const char* typed;  // the lines the keys made: a count of the stored ones, or none
    } cases[] = {
        {kRoads[0], "P00001 Enter -1 Enter", "SELECT COUNT(*) FROM sale WHERE qnt = -1 AND total <= -987654321"},
        {kRoads[1], "P00001 Enter -1 Enter", "SELECT COUNT(*) FROM buy WHERE code <> 'L900002' AND qnt = -1 AND total <= -987654321"},
        {kRoads[7], "8801 Enter 8801 Enter 8801 Enter", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road.what);
        TaskForm* f = Picked(c.road, QStringLiteral("가나다라"));
        ASSERT_NE(f, nullptr);
        const serverkeys::Sent sent = serverkeys::Send(serverkeys::Keys(QString::fromLatin1(c.keys)), false);
        EXPECT_TRUE(sent.leftOpen.isEmpty()) << sent.leftOpen.toStdString() << " left open";
        Settle();
        QTest::qWait(300);
        Settle();
        if (c.typed) {
            EXPECT_EQ(Num(QString::fromLatin1(c.typed)), 1) << "the line typed";
        } else {
            // the counter keeps its lines until paid: three of 987,654,321
            auto* lines = f->findChild<fpSpread*>(QStringLiteral("spList"));
            ASSERT_NE(lines, nullptr);
            double sum = 0;
            for (int r = 1; r <= lines->MaxRows(); ++r)
                sum += VbVal(lines->GetText(FrmSlip_pos::ColTotal, r));
            EXPECT_DOUBLE_EQ(sum, 3.0 * 987654321) << "the scans";
        }
        ExpectWhole(f, mdi);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, DailyRoadOnScreens, ::testing::Values(QSize(1024, 768), QSize(1280, 1024)), ScreenName);
