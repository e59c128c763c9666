// The rent billing window driven as a user drives it: the rent customers of
// a range of days fetched, a total typed, a line removed after the
// question, the ticked lines saved into sales; checked in the database.
#include "RentFixture.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Clock.h"
#include "core/util/modMsgBox.h"
#include "rent/RentForms.h"
#include "rent/fSLease_Admin.h"
#include "support/GridTyping.h"
#include "support/ModalSteps.h"
#include "support/TestPicker.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/modMain_sel.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

using namespace LeaseCol;

namespace {
class RentWindowTest : public RentTest {
protected:
    void SetUp() override
    {
        RentTest::SetUp();
        if (!db.Ok())
            return;
        Clock::SetFixed(QDateTime(QDate(2024, 5, 2), QTime(14, 7, 30)));
        modMain::CurLoginID = QStringLiteral("KIM");
        RentForms::Register();
        Exec("INSERT INTO options (optname, optvalue) VALUES ('임대상품코드', 'R00001')");
    }
    void TearDown() override
    {
        for (TaskForm* f : FormRegistry::LoadedForms())
            f->Unload(TaskForm::UnloadByApp);
        Clock::ClearFixed();
        RentTest::TearDown();
    }
    fSLease_Admin* Open()
    {
        auto* f = qobject_cast<fSLease_Admin*>(FormRegistry::Get(QStringLiteral("fSLease_Admin")));
        EXPECT_NE(f, nullptr);
        f->Show();
        QApplication::setActiveWindow(f->window());
        (void)QTest::qWaitForWindowActive(f->window());
        return f;
    }
    // A cell typed in and left, as the grid hands the edit over.
    void Type(fSLease_Admin* f, int col, int row, const QString& text)
    {
        fpSpread* sp = f->spList();
        sp->SetActiveCell(col, row);
        f->spList_EditMode(col, row, 1, false);
        sp->SetText(col, row, text);
        f->spList_EditMode(col, row, 0, true);
    }
    // The rent customers due from one day to another fetched by the button.
    void Fetch(fSLease_Admin* f, const char* from, const char* to)
    {
        f->htDate()->SetText1(QString::fromLatin1(from));
        f->htDate()->SetText2(QString::fromLatin1(to));
        QTest::mouseClick(f->btnLeaseGet(), Qt::LeftButton);
    }
    // The check box of a line clicked.
    void Tick(fSLease_Admin* f, int row)
    {
        fpSpread* sp = f->spList();
        sp->SetText(Sel, row, VbVal(sp->GetText(Sel, row)) == 1 ? QString() : QStringLiteral("1"));
        f->spList_ButtonClicked(Sel, row, 1);
    }
    QString Line(fSLease_Admin* f, int row)
    {
        QStringList cells;
        for (int c : {Date, Cust, Contract, SHouse, Charge, PName, Qnt, Price, Amount, Tax, DC, Total, CCode, PCode})
            cells << f->spList()->GetText(c, row);
        return cells.join(QLatin1Char('|'));
    }
};
}

TEST_F(RentWindowTest, RentLinesFetchedEditedRemovedAndSavedIntoSales)
{
    REQUIRE_FIRM();
    fSLease_Admin* f = Open();
    EXPECT_EQ(f->Caption(), QStringLiteral("임대료 등록"));
    // The rent product of the setting is offered.
    EXPECT_EQ(f->fbProd()->CODE(), QStringLiteral("R00001"));
    EXPECT_EQ(f->fbProd()->Text(), QStringLiteral("사무실 임대료(월)"));
    fpSpread* sp = f->spList();

    // A range across the month's end: day 31 in May, day 05 in June.
    f->htDate()->SetText1(QStringLiteral("2024-05-25"));
    f->htDate()->SetText2(QStringLiteral("2024-06-05"));
    TestEnv::Clear();
    QTest::mouseClick(f->btnLeaseGet(), Qt::LeftButton);
    for (const auto& b : TestEnv::Boxes())
        ADD_FAILURE() << b.prompt.toStdString();
    ASSERT_EQ(sp->MaxRows(), 2);
    EXPECT_EQ(Line(f, 1), QStringLiteral("2024-05-02|동해유통|2022-10-31|%1|김철수|사무실 임대료|1|50000|45455|4545|0|50000|C0000002|R00001")
                              .arg(f->hcmbSHouse()->Text()));
    EXPECT_EQ(Line(f, 2), QStringLiteral("2024-05-02|(주)한빛상사|2023-03-05|%1|김철수|사무실 임대료|1|50000|50000|5000|0|55000|C0000001|R00001")
                              .arg(f->hcmbSHouse()->Text()));
    EXPECT_DOUBLE_EQ(VbVal(f->spSum()->GetText(Total, 1)), 105000);

    // A total typed for the tax-added customer holds: the price follows.
    Type(f, Total, 2, QStringLiteral("33000"));
    EXPECT_EQ(Line(f, 2).section(QLatin1Char('|'), 6, 11), QStringLiteral("1|30000|30000|3000|0|33000"));
    EXPECT_DOUBLE_EQ(VbVal(f->spSum()->GetText(Total, 1)), 83000);
    // A discount comes off the total.
    Type(f, DC, 1, QStringLiteral("1000"));
    EXPECT_EQ(sp->GetText(Total, 1), QStringLiteral("49000"));

    // Delete with No keeps the line and takes back the tick set for the question.
    sp->setFocus();
    sp->SetActiveCell(Cust, 1);
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    QTest::keyClick(sp, Qt::Key_F4);
    EXPECT_TRUE(HasBox(QStringLiteral("선택된 내용들을 정말로 삭제 하시겠습니까?")));
    ASSERT_EQ(sp->MaxRows(), 2);
    EXPECT_NE(VbVal(sp->GetText(Sel, 1)), 1);

    // Fetched again and the first line removed with Yes.
    QTest::mouseClick(f->btnLeaseGet(), Qt::LeftButton);
    ASSERT_EQ(sp->MaxRows(), 2);
    Type(f, Total, 2, QStringLiteral("33000"));
    Tick(f, 1);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::mouseClick(f->btnRecDel(), Qt::LeftButton);
    ASSERT_EQ(sp->MaxRows(), 1);
    EXPECT_EQ(sp->GetText(CCode, 1), QStringLiteral("C0000001"));
    EXPECT_EQ(Count(QStringLiteral("sale")), 0);

    // The ticked line is saved into sales and leaves the grid.
    Tick(f, 1);
    TestEnv::Clear();
    QTest::mouseClick(f->btnSel(), Qt::LeftButton);
    for (const auto& b : TestEnv::Boxes())
        ADD_FAILURE() << b.prompt.toStdString();
    EXPECT_EQ(sp->MaxRows(), 0);
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', code, ccode, pcode, qnt, price, amount, tax, total, dealdate, dealtime, scode, charge) FROM sale"),
              QStringLiteral("240502010001|C0000001|R00001|1|30000|30000|3000|33000|2024-05-02|1407|%1|01").arg(f->hcmbSHouse()->Text2()));
    EXPECT_EQ(Text("SELECT CONCAT(ccode, ':', yyyymm) FROM lease_bill"), QStringLiteral("C0000001:202406"));
    ExpectBooksAgree();

    // Fetched once more, the billed customer is not due again; the other still is.
    QTest::mouseClick(f->btnLeaseGet(), Qt::LeftButton);
    ASSERT_EQ(sp->MaxRows(), 1);
    EXPECT_EQ(sp->GetText(CCode, 1), QStringLiteral("C0000002"));
}

TEST_F(RentWindowTest, FetchTellsWhatIsMissing)
{
    REQUIRE_FIRM();
    fSLease_Admin* f = Open();
    f->htDate()->SetText1(QStringLiteral("2024-05-11"));
    f->htDate()->SetText2(QStringLiteral("2024-05-19"));
    TestEnv::Clear();
    f->LoadLeaseList();
    EXPECT_TRUE(HasBox(QStringLiteral("계약기간이 매월 11일 ~ 19일로 설정된 임대거래처가 없습니다.")));
    EXPECT_EQ(f->spList()->MaxRows(), 0);
    f->fbProd()->SetCODE(QString());
    TestEnv::Clear();
    f->LoadLeaseList();
    EXPECT_TRUE(HasBox(QStringLiteral("자동 등록될 상품이 선택되지 않았습니다.")));
    // Saving with nothing ticked saves nothing.
    TestEnv::Clear();
    f->btnSel_Click();
    EXPECT_TRUE(HasBox(QStringLiteral("저장할 임대료를 선택하세요.")));
    EXPECT_EQ(Count(QStringLiteral("sale")), 0);
}

// Asked again for a month it has billed, the window says that month's rent
// is billed already, not that no rent customer is set up for those days.
TEST_F(RentWindowTest, AMonthBilledAlreadyIsToldAsSuch)
{
    REQUIRE_FIRM();
    fSLease_Admin* f = Open();
    fpSpread* sp = f->spList();
    Fetch(f, "2024-05-01", "2024-05-10");
    ASSERT_EQ(sp->MaxRows(), 1);
    EXPECT_EQ(sp->GetText(CCode, 1), QStringLiteral("C0000001"));
    Tick(f, 1);
    QTest::mouseClick(f->btnSel(), Qt::LeftButton);
    ASSERT_EQ(Count(QStringLiteral("lease_bill")), 1);

    TestEnv::Clear();
    QTest::mouseClick(f->btnLeaseGet(), Qt::LeftButton);
    EXPECT_EQ(sp->MaxRows(), 0);
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt,
              QStringLiteral("계약일이 매월 01일 ~ 10일인 임대거래처의 2024년 05월 임대료는 이미 등록되어 있습니다."));
    EXPECT_EQ(Count(QStringLiteral("sale")), 1) << "nothing billed twice";
}

// A line's discount never more than what the line is worth: a discount typed
// over it, or a product picked that is worth less than the discount typed
// before, is refused with the box and the line shows what it had; the line
// saved is the one shown, and the customer owes it.
TEST_F(RentWindowTest, ADiscountOverWhatTheLineIsWorthIsRefusedWhereItIsTyped)
{
    REQUIRE_FIRM();
    modMain_sel::RegisterPicker(QStringLiteral("FrmProd_sel"),
                             [] { return std::make_unique<TestPicker>(TestPickers::ProductAtSitePrice); });
    const QString refused = QStringLiteral("할인금액이 금액보다 클 수 없습니다.");
    fSLease_Admin* f = Open();
    fpSpread* sp = f->spList();
    Fetch(f, "2024-05-01", "2024-05-10");
    ASSERT_EQ(sp->MaxRows(), 1);
    const QString fetched = Line(f, 1);
    ASSERT_EQ(fetched.section(QLatin1Char('|'), 5, 11), QStringLiteral("사무실 임대료|1|50000|50000|5000|0|55000"));
    const struct {
        const char* what;
        int col;
        const char* typed;
        const char* shown;  // product to total; "" refused
    } cases[] = {
        {"a discount over the line", DC, "55001", ""},
        {"a discount of the whole line", DC, "55000", "사무실 임대료|1|50000|50000|5000|55000|0"},
        {"a discount within it", DC, "2000", "사무실 임대료|1|50000|50000|5000|2000|53000"},
        {"then a product worth less than it", PName, "P00002", ""},
        {"then a quantity of nothing", Qnt, "0", ""},
        {"then a total that leaves less than it", Total, "-1500", ""},
    };
    QString shown = fetched.section(QLatin1Char('|'), 5, 11);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestEnv::Clear();
        TypeCell(sp, c.col, 1, QString::fromLatin1(c.typed));
        const bool no = !*c.shown;
        EXPECT_EQ(TestEnv::Boxes().size(), no ? 1 : 0);
        EXPECT_EQ(HasBox(refused), no);
        if (!no)
            shown = QString::fromUtf8(c.shown);
        EXPECT_EQ(Line(f, 1).section(QLatin1Char('|'), 5, 11), shown);
        EXPECT_EQ(sp->GetText(PCode, 1), QStringLiteral("R00001"));
        EXPECT_EQ(Count(QStringLiteral("sale")), 0);
    }
    Tick(f, 1);
    TestEnv::Clear();
    QTest::mouseClick(f->btnSel(), Qt::LeftButton);
    EXPECT_EQ(TestEnv::Boxes().size(), 0);
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', pcode, qnt, price, amount, tax, dc, total) FROM sale"),
              QStringLiteral("R00001|1|50000|50000|5000|2000|53000"));
    ExpectBooksAgree();
}
