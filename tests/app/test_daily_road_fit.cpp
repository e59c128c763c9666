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
std::vector<std::string> Cut(TaskForm* f)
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
        if (need > room)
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

const struct Road {
    const char* what;
    const char* entry;
    const char* window;
} kRoads[] = {
    {"매출전표", "mnuSlip2", "FrmSlip_sale"},         {"매입전표", "mnuSlip1(1)", "FrmSlip_sale"},
    {"입금전표", "mnuDeposite", "FrmSlip_recv"},      {"출금전표", "mnuSlip1(2)", "FrmSlip_recv"},
    {"수주", "mnuOrdbook_S", "FrmSlip_ord"},          {"발주", "mnuOrdbook_B", "FrmSlip_ord"},
    {"매출장 약식", "mnuSLedger2", "FrmRPT_ledger2"}, {"POS용 매출전표", "mnuPOS", "FrmSlip_pos"},
};
}

TEST_F(DailyRoadFit, EachWindowWithACustomerOfLongParticularsFitsTheScreenAndReadsWhole)
{
    if (!ondisplay::OnTheDisplay()) {
        ondisplay::RunOnDisplay(ondisplay::CurrentTest(), QSize(1024, 768));
        return;
    }
    REQUIRE_FIRM();
    LongCustomer();
    StartAsAdmin({});
    QMdiArea* mdi = main->findChild<QMdiArea*>();
    ASSERT_NE(mdi, nullptr);
    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.what);
        FormRegistry::UnloadAll();
        QApplication::processEvents();
        TestEnv::Clear();
        TaskForm* f = Choose(road.entry, road.window);
        ASSERT_NE(f, nullptr) << road.window;
        auto* cust = f->findChild<ucFindBox*>(QStringLiteral("fbCust"));
        ASSERT_NE(cust, nullptr);
        // The clerk clicks the customer box, takes what it holds, types the name and Enter.
        QTest::mouseClick(cust->txtName(), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        TypeIntoFocus(QStringLiteral("가나다라"));
        Settle();
        QTest::qWait(300);
        Settle();
        ASSERT_EQ(cust->CODE(), QStringLiteral("C0000001")) << "the customer taken";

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
        for (const std::string& c : Cut(f))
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
