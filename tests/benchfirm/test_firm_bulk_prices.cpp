// The bulk re-pricing tools on the lines and products a generated firm's
// roads stored: each compares a row with what it read of it before it
// writes, and no row of theirs is taken for one changed elsewhere.
#include "SmallFirm.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "import/FrmTool_EditPrice.h"
#include "prices/FrmProd_admin2.h"
#include "prices/ProductFilter.h"
#include "ui/controls/HCCombo.h"
#include "support/FirmFixture.h"
#include "support/TestEnv.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modInputBox.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {
class GeneratedFirmPrices : public FirmTest {
protected:
    GeneratedFirmPrices() : FirmTest(Data::Schema) {}
    void SetUp() override
    {
        FirmTest::SetUp();
        if (!db.Ok())
            return;
        QString err;
        ASSERT_TRUE(SmallFirm::Make(db, SmallFirm::Shape(3000, 30, 40), &err)) << err.toStdString();
        modMain::CurUserCode = QStringLiteral("00");
        modMain::CurSiteCode = 1;
        modMain::AmountDecimals = 0;
        modMain::PriceDecimals = 0;
        Clock::SetFixed(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
        FrmTool_EditPrice::SetLogOpener([this](const QString& p) { QFile::remove(p); });
        TestEnv::Clear();
    }
    void TearDown() override
    {
        modInputBox::SetHandler({});
        FrmTool_EditPrice::SetLogOpener({});
        Clock::ClearFixed();
        FirmTest::TearDown();
    }
};
}

// Every sale line of a month of the site, of every customer and product,
// raised by a tenth: as many re-priced as the lines whose price moved, none
// left as changed elsewhere, and the balances moved by their totals.
TEST_F(GeneratedFirmPrices, TheLinesOfAMonthAreEveryOneRepriced)
{
    REQUIRE_FIRM();
    Exec("UPDATE options SET optvalue = '000000' WHERE optname = '마감년월'");
    const QString month = QStringLiteral("s.ocode = 1 AND s.tcode = 1 AND s.dealdate BETWEEN '2025-06-01' AND '2025-06-30'");
    Exec(QStringLiteral("CREATE TEMPORARY TABLE was AS SELECT s.code, s.price, s.total FROM sale s WHERE ") + month);
    ASSERT_GT(Num("SELECT COUNT(*) FROM was WHERE price <> 0"), 20);
    const double balances = Num("SELECT SUM(curn_baln_sale) FROM customer");
    auto* w = new FrmTool_EditPrice;
    w->Load();
    w->optSaleBuy(1)->setChecked(true);
    w->Show();
    w->htDate()->SetText1(QStringLiteral("2025-06-01"));
    w->htDate()->SetText2(QStringLiteral("2025-06-30"));
    w->chkAllProd()->click();
    w->optPrice(1)->setChecked(true);
    w->htPrice(1)->SetText(QStringLiteral("10"));
    TestEnv::QueueAnswers({modMsgBox::AnsYes, modMsgBox::AnsYes});
    QTest::mouseClick(w->btnStart(), Qt::LeftButton);
    w->Unload();
    const double moved = Num("SELECT COUNT(*) FROM sale s JOIN was ON was.code = s.code WHERE s.price <> was.price");
    EXPECT_GT(moved, 20);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("%1건의 자료가 수정되었습니다.").arg(moved)));
    EXPECT_FALSE(TestEnv::HasBox(QStringLiteral("다른 곳에서"))) << TestEnv::Boxes().last().prompt.toStdString();
    EXPECT_DOUBLE_EQ(Num("SELECT SUM(curn_baln_sale) FROM customer") - balances,
                     Num("SELECT SUM(IF(s.gatype = 2, 0, s.total - was.total)) FROM sale s JOIN was ON was.code = s.code"));
}

// The batch edit of a product column and of a numbered price over every
// product of the site: each row stored, none refused.
TEST_F(GeneratedFirmPrices, TheBatchEditStoresEveryProductsRow)
{
    REQUIRE_FIRM();
    auto* w = new FrmProd_admin2;
    w->Load();
    w->Show();
    // Every class: the firm's products stand in several.
    for (int i = 2; i >= 0; --i)
        w->filter()->hcClass[i]->SetListIndex(0);
    w->Refresh_Sheet();
    fpSpread* sp = w->spList();
    const int rows = sp->MaxRows();
    ASSERT_EQ(rows, Num("SELECT COUNT(*) FROM product_m p JOIN product_d d ON d.pcode = p.code AND d.ocode = 1 WHERE p.hidden = 0 "
                        "AND p.bmanage <> 2"));
    ASSERT_GT(rows, 20);
    ASSERT_GE(sp->MaxCols(), FrmProd_admin2::FirstGroup + 1);
    for (const auto& [col, typed] : {std::pair{int(FrmProd_admin2::ColSafe), "7"}, std::pair{int(FrmProd_admin2::FirstGroup + 1), "900"}}) {
        SCOPED_TRACE(col);
        modInputBox::SetHandler([typed](const modInputBox::InputRequest&) { return QString::fromLatin1(typed); });
        sp->SetActiveCell(col, 1);
        TestEnv::Clear();
        TestEnv::QueueAnswers({modMsgBox::AnsYes});
        w->btnBatch_Click();
        EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("수정: %1건, 실패: 0건").arg(rows)));
        EXPECT_FALSE(TestEnv::HasBox(QStringLiteral("다른 곳에서")));
    }
    EXPECT_EQ(Num("SELECT COUNT(*) FROM product_d WHERE ocode = 1 AND safeqnt = 7"), rows);
    EXPECT_EQ(Num("SELECT COUNT(DISTINCT pcode) FROM multy_price WHERE ocode = 1 AND part = 1 AND pseq = 1 AND price = 900"), rows);
    w->Unload();
}
