// 매입매출장 상세 on the common work areas with a firm's figures in the
// millions: the summaries of the [소 계] and [합 계] rows show whole, and
// the balance column stands whole inside the window, as the clerk sees it
// once the ledger is filled.
#include "BooksFixture.h"
#include "books/BooksBuild.h"
#include "books/BooksForms.h"
#include "books/FrmRPT_ledgerAll.h"
#include "masters/MastersForms.h"
#include "support/CutCells.h"
#include "support/WorkArea.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modSpread60.h"
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>

using namespace Books;

namespace {
// Whether the summary of row r shows whole: on one line in its span, or
// wrapped within it in a row as tall as its lines.
bool SummaryWhole(fpSpread* sp, int r)
{
    const QModelIndex at = sp->model()->index(r - 1, lDate - 1);
    const int width = sp->visualRect(at).width();
    if (CellTextNeed(sp, at) <= width)
        return true;
    const QVariant f = at.data(Qt::FontRole);
    const QFontMetrics fm(f.canConvert<QFont>() ? f.value<QFont>() : sp->font());
    const QString text = sp->GetText(lDate, r);
    const int pad = CellTextNeed(sp, at) - fm.horizontalAdvance(text);
    const int need = fm.boundingRect(QRect(0, 0, width - pad, 1 << 20), Qt::TextWordWrap, text).height();
    sp->SetCol(lDate);
    sp->SetRow(r);
    return sp->TypeEditMultiLine() && need <= sp->rowHeight(r - 1) - 2;
}
}

TEST_F(BooksTest, TheCombinedLedgersSummariesAndBalanceShowWholeAtTheCommonSizes)
{
    REQUIRE_FIRM();
    BooksForms::Register();
    MastersForms::Register();
    modMain::CurUserCode = QStringLiteral("00");
    // A year's trade of a firm: tens of millions on either side.
    Exec("UPDATE cust_base SET baln_buy = 12345678, baln_sale = 98765432 WHERE ccode = 'C0000001'");
    Exec("INSERT INTO sale (code, ocode, ccode, pcode, pname, qnt, price, amount, tax, total, dealdate, tcode, gatype, charge) "
         "VALUES ('BIG1', 1, 'C0000001', 'P00001', '볼트', 1000, 87654, 79685454, 7968546, 87654000, '2026-02-11', 1, 0, '01')");
    Exec("INSERT INTO buy (code, ocode, ccode, pcode, pname, qnt, price, amount, tax, total, dealdate, tcode, gatype, charge) "
         "VALUES ('BIG2', 1, 'C0000001', 'P00001', '볼트', 1000, 45678, 41525454, 4152546, 45678000, '2026-02-12', 1, 0, '01')");
    Exec("INSERT INTO receive (ocode, dealdate, ccode, amount, type, charge) VALUES (1, '2026-02-13', 'C0000001', 76543210, 1, '01')");
    Exec("INSERT INTO payment (ocode, dealdate, ccode, amount, type, charge) VALUES (1, '2026-02-13', 'C0000001', 34567890, 1, '01')");
    for (const QSize size : {QSize(1024, 680), QSize(1600, 910)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        WorkAreaWindow area(size);
        auto* w = qobject_cast<FrmRPT_ledgerAll*>(modFrmCtrl::FormFocus(QStringLiteral("FrmRPT_ledgerAll")));
        ASSERT_NE(w, nullptr);
        w->hmDate()->SetText1(QStringLiteral("2026-01-01"));
        w->hmDate()->SetText2(QStringLiteral("2026-03-31"));
        QLineEdit* field = w->htField()->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        field->insert(QStringLiteral("한빛"));
        QTest::keyClick(field, Qt::Key_Return);
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(20);
            QApplication::processEvents();
        }
        fpSpread* sp = w->spList();
        const int t = sp->MaxRows();
        ASSERT_GT(t, 3);
        ASSERT_EQ(sp->GetText(lName, t), QStringLiteral("[합 계]"));
        std::string cut;
        int summaries = 0;
        for (int r = 1; r <= t; ++r) {
            const QString label = sp->GetText(lName, r);
            if (label != QStringLiteral("[소 계]") && label != QStringLiteral("[합 계]"))
                continue;
            ++summaries;
            if (!SummaryWhole(sp, r))
                cut += " the summary \"" + sp->GetText(lDate, r).toStdString() + "\" of row " + std::to_string(r) + ";";
            if (CellTextCut(sp, lBaln, r))
                cut += " \"" + sp->GetText(lBaln, r).toStdString() + "\" of row " + std::to_string(r) + ";";
        }
        EXPECT_EQ(summaries, 2);
        EXPECT_EQ(cut, "");
        // The balance column within the grid's view and the window within
        // the work area.
        const int right = sp->columnViewportPosition(lBaln - 1) + sp->columnWidth(lBaln - 1);
        EXPECT_LE(right, sp->viewport()->width()) << "the balance column ends inside the view";
        QWidget* frame = w->Frame();
        EXPECT_LE(frame->geometry().right(), area.mdi->viewport()->width()) << "the window ends inside the work area";
    }
}
