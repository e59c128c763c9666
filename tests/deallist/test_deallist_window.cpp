// The free-form statement window driven as a user drives it: customer,
// products typed into the entry row, a quantity, the same value again, a
// header change, a line deleted with F4, the statement opened from the list
// and deleted; the database is checked after each step.
#include "DealListFixture.h"
#include "app/OnDisplay.h"
#include "deallist/DealListForms.h"
#include "deallist/FrmSlip_sale2.h"
#include "core/util/VbSettings.h"
#include "masters/MastersForms.h"
#include "print/PrnRecorder.h"
#include "print/PrnTarget.h"
#include "print/modVBPrint.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMain_sel.h"
#include "ui/grid/modInputBox.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "support/ClerkKeys.h"
#include "support/TestPicker.h"
#include "ui/grid/modFrmCtrl.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {
// Stands in for the product picker: the first product whose name starts
// with the word, with its sale price at site 1.
class TestProdPicker : public StandInPicker {
public:
    long FindRecords(const QString& word, const QString&) override
    {
        SqlResult r = modMySQL_Func::Query(QStringLiteral("SELECT p.code, p.name, p.norm, p.bcode, d.saleprice, p.unit FROM product_m p "
                                                          "JOIN product_d d ON d.pcode = p.code AND d.ocode = 1 "
                                                          "WHERE p.name LIKE ? AND p.hidden = 0 AND p.code <> '000000' ORDER BY p.code LIMIT 1"),
                                           {word + QLatin1Char('%')});
        m_result.clear();
        for (const SqlRow row : r.Rows())
            m_result = QStringList{row.Text(0), row.Text(1), row.Text(2), row.Text(3), row.Text(4), row.Text(5)}.join(QChar(0));
        return r.RowCount();
    }
};

class DealListWindowTest : public DealListTest {
protected:
    void SetUp() override
    {
        DealListTest::SetUp();
        if (!db.Ok())
            return;
        Exec("UPDATE product_d SET saleprice = 1000 WHERE pcode = 'P00001' AND ocode = 1");
        Exec("UPDATE product_d SET saleprice = 150 WHERE pcode = 'P00002' AND ocode = 1");
        modMain::VatRounding = 0;
        MastersForms::Register();
        DealListForms::Register();
        modMain_sel::RegisterPicker(QStringLiteral("FrmProd_sel"), [] { return std::make_unique<TestProdPicker>(); });
        // No window of these tests is modal: one that is fails the test instead of waiting.
        FormRegistry::SetModalHandler([](TaskForm* w) { ADD_FAILURE() << "modal: " << w->Name().toStdString(); });
    }
    void TearDown() override
    {
        FormRegistry::SetModalHandler({});
        for (TaskForm* f : FormRegistry::LoadedForms())
            f->Unload(TaskForm::UnloadByApp);
        DealListTest::TearDown();
    }
    FrmSlip_sale2* Open()
    {
        auto* f = qobject_cast<FrmSlip_sale2*>(FormRegistry::Get(QStringLiteral("FrmSlip_sale2")));
        EXPECT_NE(f, nullptr);
        f->Show();
        QApplication::setActiveWindow(f->window());
        (void)QTest::qWaitForWindowActive(f->window());
        return f;
    }
    void ChooseCustomer(FrmSlip_sale2* f, const char* name)
    {
        QLineEdit* box = f->fbCust()->txtName();
        box->setFocus();
        box->setText(QString::fromUtf8(name));
        QTest::keyClick(box, Qt::Key_Return);
    }
    // A cell typed in and left with Enter, as the grid hands the edit to the window.
    void Type(FrmSlip_sale2* f, int col, int row, const QString& text)
    {
        fpSpread* sp = f->spDetl();
        sp->setFocus();
        sp->SetActiveCell(col, row);
        f->spDetl_EditMode(col, row, 1, false);
        int enter = 13;
        f->spDetl_KeyDown(&enter, 0);
        sp->SetText(col, row, text);
        f->spDetl_EditMode(col, row, 0, true);
    }
    QString Line(int seq, const char* cols = "pname, qnt, price, amount, tax, pcode")
    {
        return Text(QStringLiteral("SELECT CONCAT_WS('|', %1) FROM deallist_d WHERE seq = %2").arg(QString::fromLatin1(cols)).arg(seq));
    }
    void NoErrorBox()
    {
        for (const auto& b : TestEnv::Boxes())
            if (b.prompt.contains(QStringLiteral("오류")))
                ADD_FAILURE() << "box: " << b.prompt.toStdString();
    }
};
}

TEST_F(DealListWindowTest, StatementTypedEditedRenumberedAndDeletedFromTheList)
{
    REQUIRE_FIRM();
    FrmSlip_sale2* f = Open();
    EXPECT_EQ(f->Caption(), QStringLiteral("거래명세표"));
    EXPECT_TRUE(f->OptVat(0)->isChecked());
    EXPECT_EQ(f->lblDispFr(0)->text(), Text(QStringLiteral("SELECT compsn FROM office WHERE code = 1")));
    fpSpread* sp = f->spDetl();
    EXPECT_EQ(sp->MaxRows(), 15);
    EXPECT_EQ(f->spMast()->MaxRows(), 1);  // the total row only
    EXPECT_EQ(f->spMast()->GetText(DealListCol::Date, 1), QStringLiteral("[합 계]"));

    // F7 before any line.
    TestEnv::Clear();
    QTest::keyClick(f->fbCust()->txtName(), Qt::Key_F7);
    EXPECT_TRUE(HasBox(QStringLiteral("입력된 내용이 없습니다. 먼저 명세표 내역을 입력하세요.")));

    // The customer: taxes separate (taxmode 2).
    ChooseCustomer(f, "(주)한빛상사");
    ASSERT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
    EXPECT_TRUE(f->OptVat(1)->isChecked());

    // A product typed on the entry row: priced, the header and line stored at once.
    TestEnv::Clear();
    Type(f, DealCol::PName, 1, QStringLiteral("볼트"));
    NoErrorBox();
    ASSERT_GT(f->DealCode(), 0);
    EXPECT_EQ(Count(QStringLiteral("deallist_m")), 1);
    const QString today = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', dealno, ocode, ccode) FROM deallist_m")),
              today + QStringLiteral("010001|1|C0000001"));
    EXPECT_EQ(f->lblSN()->text(), QStringLiteral("01-0001"));
    EXPECT_EQ(Line(1), QStringLiteral("볼트(M6)|1|1000|1000|100|P00001"));
    EXPECT_EQ(sp->GetText(DealCol::Seq, 1), QStringLiteral("1"));
    EXPECT_EQ(sp->GetText(DealCol::Seq, 2), QStringLiteral("0"));
    EXPECT_EQ(f->lblListCnt()->text(), QStringLiteral("001"));
    EXPECT_EQ(f->spMast()->MaxRows(), 2);

    // The quantity: recomputed under the line's own mode and stored.
    Type(f, DealCol::Qnt, 1, QStringLiteral("3"));
    EXPECT_EQ(Line(1, "qnt, amount, tax"), QStringLiteral("3|3000|300"));
    EXPECT_EQ(f->lblDispTot(2)->text(), QStringLiteral("￦3,300"));

    // A second product; then the first line's quantity typed again unchanged.
    Type(f, DealCol::PName, 2, QStringLiteral("너트"));
    EXPECT_EQ(Line(2), QStringLiteral("너트|1|150|150|15|P00002"));
    EXPECT_EQ(Count(QStringLiteral("deallist_m")), 1);
    EXPECT_EQ(f->spMast()->MaxRows(), 2);
    TestEnv::Clear();
    Type(f, DealCol::Qnt, 1, QStringLiteral("3"));
    NoErrorBox();
    EXPECT_EQ(Line(1, "qnt, amount, tax"), QStringLiteral("3|3000|300"));

    // A header change after the first line: written at once, the number stays.
    f->hdField()->SetText(QStringLiteral("2026-12-01"));
    f->hdField_LostFocus();
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', dealno, dealdate) FROM deallist_m")),
              today + QStringLiteral("010001|2026-12-01"));
    f->htbaln(0)->txtBox()->setFocus();
    QTest::keyClicks(f->htbaln(0)->txtBox(), QStringLiteral("5000"));
    f->htbaln_LostFocus(0);
    EXPECT_EQ(Text(QStringLiteral("SELECT prebaln FROM deallist_m")), QStringLiteral("5000"));

    // F4 on line 1: deleted, line 2 moves up in the grid and in the database.
    sp->setFocus();
    sp->SetActiveCell(DealCol::PName, 1);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(sp, Qt::Key_F4);
    EXPECT_EQ(Count(QStringLiteral("deallist_d")), 1);
    EXPECT_EQ(Line(1, "seq, pname"), QStringLiteral("1|너트"));
    EXPECT_EQ(sp->GetText(DealCol::PName, 1), QStringLiteral("너트"));
    EXPECT_EQ(sp->GetText(DealCol::Seq, 2), QStringLiteral("0"));
    EXPECT_EQ(f->lblListCnt()->text(), QStringLiteral("001"));

    // F7 prints what the window shows, here without the preview.
    VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("거래명세표_미리보기생략"), QStringLiteral("1"));
    PrnRecorder rec;
    modVBPrint::SetPrinterFactory([&rec](const QString&, int) { return PrnTargets::Recorder(&rec); });
    QTest::keyClick(sp, Qt::Key_F7);
    modVBPrint::ResetJob();
    modVBPrint::SetPrinterFactory({});
    int nut = 0, cust = 0;
    for (const auto& t : rec.Texts(1)) {
        nut += t.text.contains(QStringLiteral("너트"));
        cust += t.text == f->fbCust()->Text();  // the recipient as the customer box names it
    }
    EXPECT_EQ(nut, 2);
    EXPECT_EQ(cust, 2);

    // The list holds the statement; a new statement, then the stored one opened from the list and deleted.
    ASSERT_EQ(f->spMast()->MaxRows(), 2);
    EXPECT_EQ(f->spMast()->GetText(DealListCol::RowKey, 1), QString::number(f->DealCode()));
    QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("btnNew")), Qt::LeftButton);
    EXPECT_EQ(f->DealCode(), 0);
    EXPECT_TRUE(f->lblSN()->text().isEmpty());
    f->spMast()->SetActiveCell(DealListCol::Date, 1);
    ASSERT_GT(f->DealCode(), 0);
    EXPECT_EQ(f->lblSN()->text(), QStringLiteral("01-0001"));
    EXPECT_EQ(f->hdField()->Text(), QStringLiteral("2026-12-01"));
    EXPECT_EQ(sp->GetText(DealCol::PName, 1), QStringLiteral("너트"));
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::mouseClick(f->btnRecDel(), Qt::LeftButton);
    EXPECT_EQ(Count(QStringLiteral("deallist_m")), 0);
    EXPECT_EQ(Count(QStringLiteral("deallist_d")), 0);
    EXPECT_EQ(f->spMast()->MaxRows(), 1);
    EXPECT_EQ(f->DealCode(), 0);
}

TEST_F(DealListWindowTest, VatOptionAsksToRecalculateAllLinesOrTheActiveOne)
{
    REQUIRE_FIRM();
    FrmSlip_sale2* f = Open();
    ChooseCustomer(f, "(주)한빛상사");
    Type(f, DealCol::PName, 1, QStringLiteral("볼트"));
    Type(f, DealCol::Qnt, 1, QStringLiteral("3"));
    Type(f, DealCol::PName, 2, QStringLiteral("너트"));
    ASSERT_EQ(Line(1, "amount, tax"), QStringLiteral("3000|300"));
    fpSpread* sp = f->spDetl();

    // Cancel: nothing changes, the option stays as clicked.
    TestEnv::QueueAnswers({modMsgBox::AnsCancel});
    QTest::mouseClick(f->OptVat(0), Qt::LeftButton);
    EXPECT_TRUE(f->OptVat(0)->isChecked());
    EXPECT_EQ(Line(1, "amount, tax"), QStringLiteral("3000|300"));

    // No on the entry row: refused with its message.
    sp->SetActiveCell(DealCol::PName, 3);
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    QTest::mouseClick(f->OptVat(1), Qt::LeftButton);
    EXPECT_TRUE(HasBox(QStringLiteral("현재 선택된 순번은 자료가 입력되어")));
    EXPECT_EQ(Line(2, "amount, tax"), QStringLiteral("150|15"));

    // No on line 2: only that line, exempt.
    sp->SetActiveCell(DealCol::PName, 2);
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    QTest::mouseClick(f->OptVat(2), Qt::LeftButton);
    EXPECT_EQ(Line(2, "amount, tax"), QStringLiteral("150|0"));
    EXPECT_EQ(Line(1, "amount, tax"), QStringLiteral("3000|300"));

    // Yes: every line under VAT included, stored.
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::mouseClick(f->OptVat(0), Qt::LeftButton);
    EXPECT_EQ(Line(1, "amount, tax"), QStringLiteral("2727|273"));
    EXPECT_EQ(Line(2, "amount, tax"), QStringLiteral("136|14"));
    EXPECT_EQ(f->lblDispTot(2)->text(), QStringLiteral("￦3,150"));
}

TEST_F(DealListWindowTest, HeaderTypedBeforeTheFirstLineGoesInWithItAnotherCustomerStartsANewStatement)
{
    REQUIRE_FIRM();
    FrmSlip_sale2* f = Open();
    ChooseCustomer(f, "(주)한빛상사");
    // Remark (a quote in it), date and previous balance before any line: nothing written yet.
    modInputBox::SetHandler([](const modInputBox::InputRequest&) { return QStringLiteral("오전 '긴급' 배송"); });
    QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("btnBigo")), Qt::LeftButton);
    modInputBox::SetHandler({});
    EXPECT_EQ(f->lblBigo()->text(), QStringLiteral("오전 '긴급' 배송"));
    f->hdField()->SetText(QStringLiteral("2026-11-30"));
    f->hdField_LostFocus();
    f->htbaln(0)->SetText(QStringLiteral("7000"));
    f->chkAutoUncollect()->setChecked(true);
    f->htbaln_LostFocus(0);
    EXPECT_EQ(Count(QStringLiteral("deallist_m")), 0);

    Type(f, DealCol::PName, 1, QStringLiteral("볼트"));
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', LEFT(dealno, 6), dealdate, bigo, prebaln) FROM deallist_m")),
              QStringLiteral("261130|2026-11-30|오전 '긴급' 배송|7000"));
    // With 미수계산 the current balance follows: 7,000 + 1,100.
    EXPECT_EQ(Text(QStringLiteral("SELECT curbaln FROM deallist_m")), QStringLiteral("8100"));
    const long first = f->DealCode();

    // Another customer while the statement is shown: a new, empty statement for that customer.
    ChooseCustomer(f, "동해유통");
    ASSERT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000002"));
    EXPECT_EQ(f->DealCode(), 0);
    EXPECT_TRUE(f->lblSN()->text().isEmpty());
    EXPECT_EQ(f->spDetl()->GetText(DealCol::Seq, 1), QStringLiteral("0"));
    EXPECT_TRUE(f->OptVat(0)->isChecked());  // taxmode 1
    EXPECT_EQ(Text(QStringLiteral("SELECT ccode FROM deallist_m WHERE code = %1").arg(first)), QStringLiteral("C0000001"));
    EXPECT_EQ(Count(QStringLiteral("deallist_m")), 1);
}

// The lines typed by keys alone, every key to whatever holds the focus: the
// customer typed into its box and taken by Enter, then a product and Enter
// (the cursor on its quantity), the quantity and Enter (a priced line goes
// on to the next entry row), the next product. The customer box that holds
// its customer, clicked and Enter'ed again, goes on where taking it went.
// Each case ends in the stored lines. Run as it is and on displays of both
// sizes under a window manager.
TEST_F(DealListWindowTest, LinesTypedByKeysGoWhereTheClerkTypes)
{
    REQUIRE_FIRM();
    // Each key as typed, Enter after it; "@" clicks the customer box and
    // presses Enter.
    const struct {
        const char* what;
        std::vector<const char*> keys;
        const char* stored;  // pname|qnt of each line, by seq
    } cases[] = {
        {"two lines", {"볼트", "3", "너트", "2"}, "볼트(M6)|3 / 너트|2"},
        {"the customer box again after a line", {"볼트", "3", "@", "너트", "2"}, "볼트(M6)|3 / 너트|2"},
        {"the customer box again in the middle of a line", {"볼트", "@", "너트", "2"}, "볼트(M6)|1 / 너트|2"},
    };
    for (const Pace pace : ClerkPaces())
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exec("DELETE FROM deallist_d");
        Exec("DELETE FROM deallist_m");
        if (TaskForm* old = FormRegistry::Find(QStringLiteral("FrmSlip_sale2")))
            old->Unload();
        auto* f = qobject_cast<FrmSlip_sale2*>(FormRegistry::Get(QStringLiteral("FrmSlip_sale2")));
        ASSERT_NE(f, nullptr);
        FromMenuTaking(f, f->fbCust()->txtName(), QStringLiteral("(주)한빛상사"));
        ASSERT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
        TestEnv::Clear();
        TypeKeys(c.keys, {f->fbCust()->txtName(), f->spDetl(), DealCol::PName, [f] { return f->EntryRow(); }}, pace);
        SCOPED_TRACE(Said(pace));
        if (HasFatalFailure())
            return;
        EXPECT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
        EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT_WS('|', pname, qnt) ORDER BY seq SEPARATOR ' / ') FROM deallist_d"),
                  QString::fromUtf8(c.stored));
        NoErrorBox();
        f->Unload();
        QApplication::processEvents();
    }
}

TEST_F(DealListWindowTest, LinesTypedByKeysOnEitherScreen)
{
    if (ondisplay::OnTheDisplay())
        return;
    for (const QSize screen : {QSize(1600, 1000), QSize(1024, 768)})
        ondisplay::RunOnDisplay("DealListWindowTest.LinesTypedByKeysGoWhereTheClerkTypes", screen, &ondisplay::kLoaded);
}

// The day's statements of the clerk stand under one prefix: a sale's up to
// serial 0002 and a free statement's 0001, and beside them a sale's and a
// free statement's numbered in another form (an import's "…01A001"). The
// new statement typed by keys takes serial 0003 and shows it, nothing said.
TEST_F(DealListWindowTest, ANewStatementTakesTheSerialAfterTheDaysOwnPastANumberOfAnotherForm)
{
    REQUIRE_FIRM();
    const QString prefix = QDate::currentDate().toString(QStringLiteral("yyMMdd")) + QStringLiteral("01");
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    for (const QString& no : {prefix + QStringLiteral("0002"), prefix + QStringLiteral("A001")})
        Exec(QStringLiteral("INSERT INTO sale (code, ocode, scode, ccode, pcode, pname, qnt, price, amount, total, dealdate, deallistno) "
                            "VALUES ('%1', 1, 1, 'C0000002', 'P00001', '볼트', 1, 1000, 1000, 1000, '%2', '%1')")
                 .arg(no, today));
    Exec(QStringLiteral("INSERT INTO deallist_m (dealno, ccode, dealdate) VALUES ('%1', 'C0000002', '%3'), ('%2', 'C0000002', '%3')")
             .arg(prefix + QStringLiteral("0001"), prefix + QStringLiteral("B001"), today));
    auto* f = qobject_cast<FrmSlip_sale2*>(FormRegistry::Get(QStringLiteral("FrmSlip_sale2")));
    ASSERT_NE(f, nullptr);
    FromMenuTaking(f, f->fbCust()->txtName(), QStringLiteral("(주)한빛상사"));
    ASSERT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
    TestEnv::Clear();
    TypeKeys({"볼트", "3"}, {f->fbCust()->txtName(), f->spDetl(), DealCol::PName, [f] { return f->EntryRow(); }});
    EXPECT_EQ(Text("SELECT dealno FROM deallist_m WHERE ccode = 'C0000001'"), prefix + QStringLiteral("0003"));
    EXPECT_EQ(f->lblSN()->text(), QStringLiteral("01-0003"));
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT_WS('|', pname, qnt)) FROM deallist_d"), QStringLiteral("볼트(M6)|3"));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << TestEnv::Boxes().first().prompt.toStdString();
}
