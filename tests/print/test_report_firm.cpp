// A report template on the firm's database: the purchase order sheet,
// chosen by its record selection, with the formula fields of the order
// sheet dialog.
#include "PrintTestUtil.h"

#include "core/util/AppEnv.h"
#include "core/util/VbError.h"
#include "print/RptReport.h"
#include "support/FirmFixture.h"

namespace {
// Puts two purchase orders into the firm database and sends printing to a recorder. Formula slot
// 2, the price switch, is left to the tests, as are slots 5 and 6 for the staff fields.
class OrderSheet : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        // Without a usable database nothing more is set up; the tests check for it themselves
        // through REQUIRE_FIRM before touching the report.
        if (!db.Ok())
            return;
        Exec("INSERT INTO ordbook_m (ordno, part, ocode, ccode, orddate, deldate) VALUES "
             "(7, 0, 1, 'C0000001', '2024-03-05', '2024-03-12'), (8, 0, 1, 'C0000002', '2024-03-06', '')");
        Exec("INSERT INTO ordbook_d (ordno, seq, pcode, pname, pnorm, unit, ordqnt, price, parentseq) VALUES "
             "(7, 1, 'P00001', '볼트', 'M6', 'EA', 100, 25.5, 1), (7, 2, 'P00002', '너트', '', 'EA', 40, 10, 2), "
             "(7, 3, 'P00001', '볼트', 'M6', 'EA', 30, 25.5, 1), (8, 1, 'P00002', '너트', '', 'EA', 5, 10, 1)");
        // The factory holds a pointer to this fixture, which is why TearDown ends the job and
        // removes the factory before the recorder goes away.
        modVBPrint::SetPrinterFactory([this](const QString&, int) { return PrnTargets::Recorder(&rec); });
        report.Destination = RptReport::ToPrinter;
        report.SetFormulas(0, QStringLiteral("QntDecNum = 0"));
        report.SetFormulas(1, QStringLiteral("PriDecNum = 1"));
        // Apostrophes inside the value make Quote necessary here.
        report.SetFormulas(3, QStringLiteral("참조 = ") + RptFormula::Quote(QStringLiteral("구매팀 '박' 과장")));
        report.SetFormulas(4, QStringLiteral("메모사항 = '오전 중 납품'"));
    }
    void TearDown() override
    {
        modVBPrint::ResetJob();
        modVBPrint::SetPrinterFactory({});
        FirmTest::TearDown();
    }
    QString page(int n) const
    {
        QStringList t;
        for (const auto& it : rec.Texts(n))
            t << it.text;
        return t.join(QStringLiteral(" | "));
    }
    QString file(const char* name) const
    {
        return AppEnv::ResourceRoot() + QStringLiteral("/share/korvex/RPT/") + QString::fromUtf8(name);
    }
    PrnRecorder rec;
    RptReport report;
};
}

TEST_F(OrderSheet, TheSelectedOrderWithPricesOnlyWhenAsked)
{
    REQUIRE_FIRM();
    report.ReportFileName = file("발주서.rpt");
    report.SelectionFormula = QStringLiteral("{ordbook_m.ordno} = 7");
    report.SetFormulas(2, QStringLiteral("단가보기 = 1"));
    report.SetAction(1);
    ASSERT_EQ(report.LastPageCount(), 1);
    const QString p = page(1);
    EXPECT_TRUE(p.contains(QStringLiteral("참조: 구매팀 '박' 과장"))) << p.toStdString();
    EXPECT_TRUE(p.contains(QStringLiteral("발주일자: 2024년 03월 05일")));
    EXPECT_TRUE(p.contains(QStringLiteral("오전 중 납품")));
    // The parent lines only, in their order, prices with one decimal.
    EXPECT_TRUE(p.contains(QStringLiteral("볼트 | M6 | EA | 100 | 25.5 | 2,550")));
    EXPECT_TRUE(p.contains(QStringLiteral("너트")));
    // 30 is the quantity of the subordinate line.
    EXPECT_FALSE(p.contains(QStringLiteral("| 30 |")));
    // 100 × 25.5 + 40 × 10 = 2,950. The subordinate line would have added another 765.
    EXPECT_TRUE(p.contains(QStringLiteral("\\2,950")));
    // 5 is the quantity of order 8, which the selection leaves out.
    EXPECT_FALSE(p.contains(QStringLiteral("| 5 |")));

    // Empties the recorder so that page 1 below is the second run's and holds no prices from the
    // first.
    rec.Clear();
    report.SetFormulas(2, QStringLiteral("단가보기 = 0"));
    report.ReportFileName = file("발주서_A.rpt");
    report.SetAction(1);
    EXPECT_FALSE(page(1).contains(QStringLiteral("25.5")));
    // The quantity is still there, so the price is missing because it was switched off and not
    // because the page is empty.
    EXPECT_TRUE(page(1).contains(QStringLiteral("| 100 |")));
}

TEST_F(OrderSheet, StaffFormulasBelongToTheOrderDevelopmentLayout)
{
    REQUIRE_FIRM();
    report.SelectionFormula = QStringLiteral("{ordbook_m.ordno} = 8");
    report.SetFormulas(5, QStringLiteral("담당자명 = '김철수'"));
    report.SetFormulas(6, QStringLiteral("담당자휴대폰 = '010-1234-5678'"));
    report.ReportFileName = file("발주서.rpt");
    // This layout has no staff fields, so handing them over is an error. The same slots stay
    // filled for the next layout, which accepts them.
    EXPECT_THROW(report.SetAction(1), VbError);
    report.ReportFileName = file("발주서_주문개발.rpt");
    report.SetAction(1);
    EXPECT_TRUE(page(1).contains(QStringLiteral("담당: 김철수  010-1234-5678"))) << page(1).toStdString();
    // An order that does not exist prints nothing.
    rec.Clear();
    report.SelectionFormula = QStringLiteral("{ordbook_m.ordno} = 999");
    report.SetAction(1);
    // The recorder was cleared after the successful run, so an empty list means this run drew
    // nothing; the user gets a message instead.
    EXPECT_TRUE(rec.Items().isEmpty());
    EXPECT_TRUE(HasBox(QStringLiteral("출력할 자료가 없습니다.")));
}
