// The rent billing window driven as a user drives it: the rent customers of
// a range of days fetched, a total typed, a line removed after the
// question, the ticked lines saved into sales; checked in the database.
#include "app/OnDisplay.h"
#include "RentFixture.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Clock.h"
#include "core/util/modMsgBox.h"
#include "rent/RentForms.h"
#include "rent/fSLease_Admin.h"
#include "support/GridClicks.h"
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
const QString kDiscountOver = QStringLiteral("할인금액이 금액보다 클 수 없습니다.");
const QString kDiscountNegative = QStringLiteral("할인금액은 0보다 작을 수 없습니다.");
const QString kDiscountReturnSign = QStringLiteral("반품의 할인금액은 0보다 클 수 없습니다.");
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
    // The window with the product picker, on the rent customers due from
    // one day to another.
    fSLease_Admin* OpenFetched(const char* from, const char* to)
    {
        modMain_sel::RegisterPicker(QStringLiteral("FrmProd_sel"),
                                 [] { return std::make_unique<TestPicker>(TestPickers::ProductAtSitePrice); });
        fSLease_Admin* f = Open();
        Fetch(f, from, to);
        return f;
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

// A line's discount of the line's sign (a return's negative) and never more
// than what the line is worth: a discount typed over it or of the wrong sign,
// or a product or quantity that leaves the discount typed before over or of
// the other sign, is refused with the box and the line shows what it had;
// the line saved is the one shown, and the customer owes it (a return: is
// owed it, less its discount).
TEST_F(RentWindowTest, ADiscountOverWhatTheLineIsWorthIsRefusedWhereItIsTyped)
{
    REQUIRE_FIRM();
    fSLease_Admin* f = OpenFetched("2024-05-01", "2024-05-10");
    fpSpread* sp = f->spList();
    ASSERT_EQ(sp->MaxRows(), 1);
    const QString fetched = Line(f, 1);
    ASSERT_EQ(fetched.section(QLatin1Char('|'), 5, 11), QStringLiteral("사무실 임대료|1|50000|50000|5000|0|55000"));
    const struct {
        const char* what;
        int col;
        const char* typed;
        const char* shown;  // product to total; "" refused
        const QString& why = kDiscountOver;
    } cases[] = {
        {"a discount over the line", DC, "55001", ""},
        {"a discount of the wrong sign", DC, "-2000", "", kDiscountNegative},
        {"a discount of the whole line", DC, "55000", "사무실 임대료|1|50000|50000|5000|55000|0"},
        {"a discount within it", DC, "2000", "사무실 임대료|1|50000|50000|5000|2000|53000"},
        {"then a product worth less than it", PName, "P00002", ""},
        {"then a quantity of nothing", Qnt, "0", ""},
        {"then a total that leaves less than it", Total, "-1500", ""},
        {"then a return under a sale's discount", Qnt, "-1", "", kDiscountReturnSign},
        {"no discount", DC, "0", "사무실 임대료|1|50000|50000|5000|0|55000"},
        {"a return", Qnt, "-1", "사무실 임대료|-1|50000|-50000|-5000|0|-55000"},
        {"a return's discount of the wrong sign", DC, "2000", "", kDiscountReturnSign},
        {"a return's discount over it", DC, "-55001", ""},
        {"a return's discount within it", DC, "-2000", "사무실 임대료|-1|50000|-50000|-5000|-2000|-53000"},
        {"then a sale under a return's discount", Qnt, "1", "", kDiscountNegative},
    };
    QString shown = fetched.section(QLatin1Char('|'), 5, 11);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestEnv::Clear();
        TypeCell(sp, c.col, 1, QString::fromLatin1(c.typed));
        const bool no = !*c.shown;
        EXPECT_EQ(TestEnv::Boxes().size(), no ? 1 : 0);
        EXPECT_EQ(HasBox(c.why), no);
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
              QStringLiteral("R00001|-1|50000|-50000|-5000|-2000|-53000"));
    ExpectBooksAgree();
}

// A fetched line changed by keys as a clerk types them: a product typed over
// the rent product and taken by Enter leaves the keys in that line's
// quantity (a quantity refused there puts back the quantity), and the total
// row follows each edit, the product's own price included. The line saved
// into sales is the one typed.
TEST_F(RentWindowTest, AProductTypedOverTheRentIsFollowedByItsQuantityAndTheTotals)
{
    REQUIRE_FIRM();
    const QString refused = QStringLiteral("할인금액이 금액보다 클 수 없습니다.");
    fSLease_Admin* f = OpenFetched("2024-05-25", "2024-06-05");
    fpSpread* sp = f->spList();
    ASSERT_EQ(sp->MaxRows(), 2);
    ASSERT_EQ(sp->GetText(CCode, 2), QStringLiteral("C0000001"));
    // Tax added for this customer: a tenth of the amount.
    const qint64 price = qRound64(Num("SELECT saleprice FROM product_d WHERE pcode = 'P00001' AND ocode = 1"));
    const auto line = [&](int q, int dc) {
        return QStringLiteral("볼트|%1|%2|%3|%4|%5|%6")
            .arg(q)
            .arg(price)
            .arg(q * price)
            .arg(q * price / 10)
            .arg(dc)
            .arg(q * price * 11 / 10 - dc);
    };
    // Each key as typed, Enter after it, from a click on the cell named.
    const struct {
        int click;  // 0: none
        const char* typed;
        int col;            // where the keys go next
        const char* shown;  // the line from its name to its total; "" as it was
        bool refused;
    } keys[] = {
        {DC, "1000", DC, "", false},
        {PName, "P00001", Qnt, "1|1000", false},
        {0, "0", Qnt, "1|1000", true},
        {0, "3", Qnt, "3|1000", false},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.typed);
        if (k.click)
            ClickGridCell(sp, k.click, 2);
        TestEnv::Clear();
        TypeIntoFocus(QString::fromLatin1(k.typed));
        EXPECT_EQ(HasBox(refused), k.refused);
        EXPECT_EQ(TestEnv::Boxes().size(), k.refused ? 1 : 0);
        EXPECT_EQ(sp->ActiveRow(), 2);
        EXPECT_EQ(sp->ActiveCol(), k.col);
        if (*k.shown) {
            const QStringList qd = QString::fromLatin1(k.shown).split(u'|');
            EXPECT_EQ(Line(f, 2).section(QLatin1Char('|'), 5, 11), line(qd[0].toInt(), qd[1].toInt()));
        }
        for (int c : {int(Qnt), int(Amount), int(Tax), int(DC), int(Total)}) {
            double sum = 0;
            for (int r = 1; r <= sp->MaxRows(); ++r)
                sum += VbVal(sp->GetText(c, r));
            EXPECT_DOUBLE_EQ(VbVal(f->spSum()->GetText(c, 1)), sum) << "the total row, column " << c;
        }
    }
    Tick(f, 2);
    QTest::mouseClick(f->btnSel(), Qt::LeftButton);
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', ccode, pcode, qnt, price, dc, total) FROM sale"),
              QStringLiteral("C0000001|P00001|3|%1|1000|%2").arg(price).arg(33 * price / 10 - 1000));
    ExpectBooksAgree();
}

TEST_F(RentWindowTest, AProductTypedOverTheRentOnEitherScreen)
{
    if (ondisplay::OnTheDisplay())
        return;
    for (const QSize screen : {QSize(1600, 1000), QSize(1024, 768)})
        ondisplay::RunOnDisplay("RentWindowTest.AProductTypedOverTheRentIsFollowedByItsQuantityAndTheTotals", screen);
}
