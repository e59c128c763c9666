// The export log viewer: rows of the period in date and time order, every
// site's, a user chosen or all, the kind of work by its branch.
#include "waybill/WaybillFixture.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "waybill/WaybillForms.h"
#include "waybill/fRExportLog.h"

#include <QApplication>
#include <QTest>

namespace {
// Built on FirmTest directly: the log needs the windows but none of the courier sales data.
class ExportLogTest : public WithWaybillWindows<FirmTest> {
protected:
    // The first five columns of each row joined by '|', rows by line breaks, so one comparison
    // checks content, order and row count together. An empty sheet gives an empty string.
    QString rows(fpSpread* sp)
    {
        QStringList out;
        for (int r = 1; r <= sp->MaxRows(); ++r) {
            QStringList cells;
            for (int c = 1; c <= 5; ++c)
                cells << sp->GetText(c, r);
            out << cells.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char('\n'));
    }
};
}

TEST_F(ExportLogTest, ListsThePeriodsRowsByTimeWithTheirKindOfWork)
{
    REQUIRE_FIRM();
    // Stored out of time order, with two rows that must not appear: user 77, whose name cannot be
    // found, and the row of the 12th, one day past the period.
    Exec("INSERT INTO exportlog (dealdate, dealtime, ocode, ucode, menuname, branch) VALUES "
         "('2026-12-10', '10:00:05', 2, '02', '송장집계', 1), "
         "('2026-12-10', '09:30:00', 1, '01', '송장출력', 0), "
         "('2026-12-11', '08:00:00', 1, '01', '매출현황', 2), "
         "('2026-12-11', '08:10:00', 1, '77', '지워진 사용자', 0), "
         "('2026-12-12', '08:00:00', 1, '01', '다음날', 0)");
    auto* f = qobject_cast<fRExportLog*>(FormRegistry::Get(QStringLiteral("fRExportLog")));
    ASSERT_NE(f, nullptr);
    f->Show();
    EXPECT_EQ(f->Caption(), QStringLiteral("자료 변환 로그"));
    fpSpread* sp = f->spList();
    EXPECT_EQ(sp->MaxRows(), 0);  // today has none
    f->hmDate()->SetText1(QStringLiteral("2026-12-10"));
    f->hmDate()->SetText2(QStringLiteral("2026-12-11"));
    QTest::keyClick(sp, Qt::Key_F5);
    // Branch 0 and 1 have a text, branch 2 leaves the cell empty but keeps the row. The row of
    // site 2 is listed too.
    EXPECT_EQ(rows(sp), QStringLiteral("2026-12-10|09:30:00|김철수|송장출력|화면인쇄\n"
                                       "2026-12-10|10:00:05|이영희|송장집계|엑셀변환\n"
                                       "2026-12-11|08:00:00|김철수|매출현황|"));
    f->fbUser()->SetText(QStringLiteral("이영희"));
    f->fbUser()->SetCODE(QStringLiteral("02"));
    QTest::keyClick(sp, Qt::Key_F5);
    EXPECT_EQ(rows(sp), QStringLiteral("2026-12-10|10:00:05|이영희|송장집계|엑셀변환"));
}
