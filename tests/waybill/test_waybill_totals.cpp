// The waybill totals: unsplit lines and packages counted by the ticked
// dimensions, what is never counted, and the parcel count.
#include "WaybillFixture.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/fpSpread.h"
#include "waybill/WaybillForms.h"
#include "waybill/fRInvoice.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

namespace {
class WaybillTotalsTest : public WaybillWindowsTest {
protected:
    // The shown columns of every row and the count, "|"-joined.
    QString rows(fRInvoice* f)
    {
        fpSpread* sp = f->spList();
        QStringList out;
        for (int r = 1; r <= sp->MaxRows(); ++r) {
            QStringList cells;
            for (int c = 1; c <= 11; ++c)
                if (c == 11 || f->chkBranch(c - 1)->isChecked())
                    cells << sp->GetText(c, r);
            out << cells.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char(' '));
    }
};
}

TEST_F(WaybillTotalsTest, LinesAndPackagesCountedByTheTickedDimensions)
{
    REQUIRE_FIRM();
    Sale(QStringLiteral("T1"), QStringLiteral("C0000001"), QStringLiteral("P00001"), 1, 100, QStringLiteral("L1"));
    Sale(QStringLiteral("T2"), QStringLiteral("C0000001"), QStringLiteral("P00001"), 1, 100, QStringLiteral("L1"));
    Sale(QStringLiteral("T3"), QStringLiteral("C0000002"), QStringLiteral("P00002"), 3, 300, QStringLiteral("L1"));
    for (int i = 0; i < 3; ++i)
        Package(QStringLiteral("T3"), 1, QStringLiteral("L1"), i == 0 ? 3 : 0);
    // Never counted: an excluded group, no label, no freight terms, another site.
    Sale(QStringLiteral("X1"), QStringLiteral("C0000003"), QStringLiteral("P00001"), 1, 100);
    Exec("INSERT INTO custgroup (code, name, print_ox) VALUES (2, '송장제외', 1)");
    Exec("UPDATE customer SET gcode = 2 WHERE code = 'C0000003'");
    Sale(QStringLiteral("X2"), QStringLiteral("C0000001"), QStringLiteral("P00001"), 1, 100, QString());
    Sale(QStringLiteral("X3"), QStringLiteral("C0000001"), QStringLiteral("P00001"), 1, 100);
    Exec("UPDATE sale SET receipttype = 0 WHERE code = 'X3'");
    Sale(QStringLiteral("X4"), QStringLiteral("C0000001"), QStringLiteral("P00001"), 1, 100);
    Exec("UPDATE sale SET ocode = 2 WHERE code = 'X4'");
    Exec("UPDATE sale SET dealtime = '1005' WHERE code IN ('T1', 'T2')");
    Exec("UPDATE invoice SET dealtime = '1055'");
    Exec("UPDATE sale SET print_ox = 1 WHERE code = 'T1'");

    auto* f = qobject_cast<fRInvoice*>(FormRegistry::Get(QStringLiteral("fRInvoice")));
    ASSERT_NE(f, nullptr);
    f->Show();
    EXPECT_EQ(f->Caption(), QStringLiteral("송장집계"));
    // No box: the period's waybill lines, a split line by its three packages.
    EXPECT_EQ(rows(f), QStringLiteral("5"));
    const struct {
        std::vector<int> dims;
        const char* expect;
    } cases[] = {
        {{fRInvoice::Label}, "L1|5"},        // lines and packages of one label meet
        {{fRInvoice::Hour}, "10|5"},         // 10:05 and 10:55 in one hour
        {{fRInvoice::Cust}, "한빛|2 동해|3"},
        {{fRInvoice::Printed}, "미출력|3 출력|1 출력|1"},  // states 0, 1 and 3
        {{fRInvoice::Deliver, fRInvoice::Freight}, "선불|한진택배|5"},
    };
    for (const auto& c : cases) {
        for (int d = 0; d < fRInvoice::DimCount; ++d)
            f->chkBranch(d)->setChecked(false);
        for (int d : c.dims)
            f->chkBranch(d)->setChecked(true);
        QTest::keyClick(f->spList(), Qt::Key_F5);
        EXPECT_EQ(rows(f), QString::fromUtf8(c.expect)) << c.expect;
    }

    // Parcels: customer and label, unsplit lines and packages apart. The
    // customer box is cleared and disabled in this mode.
    f->chkBranch(fRInvoice::Cust)->setChecked(true);
    QTest::mouseClick(f->opBranch(1), Qt::LeftButton);
    EXPECT_FALSE(f->chkBranch(fRInvoice::Cust)->isChecked());
    EXPECT_FALSE(f->chkBranch(fRInvoice::Cust)->isEnabled());
    // C0000001 L1 (two lines: one parcel) and C0000002 L1 (its packages: one).
    EXPECT_EQ(rows(f), QStringLiteral("선불|한진택배|2"));
    Exec("UPDATE invoice SET packageno = 'L2' WHERE code = (SELECT MIN(code) FROM (SELECT code FROM invoice) x)");
    f->chkBranch(fRInvoice::Deliver)->setChecked(false);
    f->chkBranch(fRInvoice::Freight)->setChecked(false);
    f->chkBranch(fRInvoice::Label)->setChecked(true);
    QTest::keyClick(f->spList(), Qt::Key_F5);
    EXPECT_EQ(rows(f), QStringLiteral("L1|2 L2|1"));
    QTest::mouseClick(f->opBranch(0), Qt::LeftButton);
    EXPECT_TRUE(f->chkBranch(fRInvoice::Cust)->isEnabled());
    EXPECT_EQ(rows(f), QStringLiteral("L1|4 L2|1"));

    // "[전체 사업장]": the other site's line is counted too.
    ASSERT_GT(f->hcmbBPlace()->ListCount(), 0);
    f->hcmbBPlace()->SetListIndex(0);
    QTest::keyClick(f->spList(), Qt::Key_F5);
    EXPECT_EQ(rows(f), QStringLiteral("L1|5 L2|1"));
}

// Lines whose courier or market has no row are counted all the same, under
// a courier without a name.
TEST_F(WaybillTotalsTest, LinesWhoseCourierOrMarketHasNoRowAreCounted)
{
    REQUIRE_FIRM();
    Sale(QStringLiteral("T1"), QStringLiteral("C0000001"), QStringLiteral("P00001"), 1, 100, QStringLiteral("L1"));
    Sale(QStringLiteral("T2"), QStringLiteral("C0000001"), QStringLiteral("P00001"), 1, 100, QStringLiteral("L1"));
    Sale(QStringLiteral("T3"), QStringLiteral("C0000002"), QStringLiteral("P00002"), 1, 100, QStringLiteral("L1"));
    Exec("UPDATE sale SET c_deliver = 77 WHERE code = 'T1'");
    Exec("UPDATE sale SET c_market = 77 WHERE code = 'T2'");
    auto* f = qobject_cast<fRInvoice*>(FormRegistry::Get(QStringLiteral("fRInvoice")));
    ASSERT_NE(f, nullptr);
    f->Show();
    EXPECT_EQ(rows(f), QStringLiteral("3"));
    for (int d = 0; d < fRInvoice::DimCount; ++d)
        f->chkBranch(d)->setChecked(d == fRInvoice::Deliver);
    QTest::keyClick(f->spList(), Qt::Key_F5);
    EXPECT_EQ(rows(f), QStringLiteral("한진택배|2 |1"));
}
