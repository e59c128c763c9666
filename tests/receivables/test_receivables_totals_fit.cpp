// The receivables at the common work-area sizes with a list longer than
// the window: the figures of the total row, out of view below, show whole
// once the clerk comes to it.
#include "ReceivablesFixture.h"
#include "core/util/VbVal.h"
#include "receivables/FrmRPT_baln.h"
#include "support/CutCells.h"
#include "support/WorkArea.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"
#include <QApplication>
#include <QTest>

TEST_F(ReceivablesWindowTest, TheTotalRowShowsWholeAtTheCommonSizes)
{
    REQUIRE_FIRM();
    // Forty customers of 52,560,212 each: 2,102,408,480 in all.
    for (int i = 10; i < 50; ++i) {
        const QString code = QStringLiteral("C00001%1").arg(i);
        Exec(QStringLiteral("INSERT INTO customer (code, compname, compalias, part, charge, ocode, gcode) "
                            "VALUES ('%1', '거래처%2', '거래처%2', 1, '01', 1, 1)")
                 .arg(code)
                 .arg(i));
        Exec(QStringLiteral("INSERT INTO cust_base (yyyymm, ccode, baln_sale, baln_buy) VALUES ('202610', '%1', 52560212, 0)").arg(code));
    }
    for (const QSize size : {QSize(1024, 680), QSize(1600, 910)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        WorkAreaWindow area(size);
        auto* w = OpenReport<FrmRPT_baln>(kRptBaln, 1, QStringLiteral("2026-11-01"), QStringLiteral("2026-11-30"));
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, Qt::Key_F5);
        QApplication::processEvents();
        fpSpread* sp = w->spList();
        const int t = sp->MaxRows();
        ASSERT_GT(t, 40);
        ASSERT_EQ(sp->RowTag(t), modSpread60::TagGrandTotal);
        EXPECT_GE(VbVal(sp->GetText(FrmRPT_baln::Baln, t)), 2102408480.0);
        std::string cut;
        for (int c = FrmRPT_baln::B0; c <= FrmRPT_baln::Baln; ++c)
            if (!sp->IsColHidden(c) && CellTextCut(sp, c, t))
                cut += " \"" + sp->GetText(c, t).toStdString() + "\" in column " + std::to_string(c) + ";";
        EXPECT_EQ(cut, "");
    }
}
