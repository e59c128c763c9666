// The funds summary at the common work-area sizes: the figures of its
// subtotal and total rows show whole after a query, large as they are.
#include "FundsFixture.h"
#include "funds/FrmRPT_fund_sum.h"
#include "funds/FundsReportForms.h"
#include "support/CutCells.h"
#include "support/WorkArea.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/fpSpread.h"
#include <QApplication>
#include <QPushButton>
#include <QTest>

TEST_F(FundsTest, SubtotalsAndTotalsShowWholeAtTheCommonSizes)
{
    REQUIRE_FIRM();
    ASSERT_TRUE(Connect());
    FundsReportForms::Register();
    // Dated before the period queried, so the carried column gets a nine-digit figure as well.
    Recv("2026-10-20", "C0000001", 1, 512345600);
    Recv("2026-11-02", "C0000001", 1, 237354000);
    Recv("2026-11-03", "C0000001", 6, 698765400, "2");
    Recv("2026-11-05", "C0000002", 6, 50934200, "1");
    Pay("2026-11-04", "C0000002", 1, 1000);
    for (const QSize size : {QSize(1024, 680), QSize(1600, 910)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        WorkAreaWindow area(size);
        auto* w = qobject_cast<FrmRPT_fund_sum*>(FormRegistry::Get(QStringLiteral("FrmRPT_fund_sum")));
        ASSERT_NE(w, nullptr);
        w->Show();
        w->hmDate()->SetText1(QStringLiteral("2026-11-01"));
        w->hmDate()->SetText2(QStringLiteral("2026-11-30"));
        QTest::mouseClick(w->btnQuery(), Qt::LeftButton);
        QApplication::processEvents();
        fpSpread* sp = w->spList();
        ASSERT_GT(sp->MaxRows(), 2);
        // Gathers each cut cell with its text, row and column, so a single failure names them all.
        std::string cut;
        int totals = 0;
        for (int r = 1; r <= sp->MaxRows(); ++r) {
            // Rows of single funds have no tag; only the subtotals and the total are measured.
            if (sp->RowTag(r).isEmpty())
                continue;
            ++totals;
            // Walks the column numbers from cCarry to cFinal, so the money columns must stay next
            // to each other.
            for (int c = FrmRPT_fund_sum::cCarry; c <= FrmRPT_fund_sum::cFinal; ++c)
                if (!sp->IsColHidden(c) && CellTextCut(sp, c, r))
                    cut += " \"" + sp->GetText(c, r).toStdString() + "\" (" + sp->GetText(FrmRPT_fund_sum::cKind, r).toStdString() +
                           ", column " + std::to_string(c) + ")";
        }
        // Both bank accounts moved, which gives the banks a subtotal beside the grand total. The
        // check also keeps the test from passing when no tagged row was found and so nothing
        // measured.
        EXPECT_GE(totals, 2) << "the subtotals and the total";
        EXPECT_EQ(cut, "");
    }
}
