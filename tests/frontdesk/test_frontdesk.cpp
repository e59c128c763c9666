// The front-desk ledger: its statement against the customer ledger and a
// recomputation from the movements, incoming calls through the shell's
// caller-ID router, waiting sales typed into the window and checked in the
// database, and the window driven as a clerk drives it.
#include "app/CallerId.h"
#include "app/OnDisplay.h"
#include "app/ShellForms.h"
#include "app/modMain_Services.h"
#include "books/BooksFixture.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Clock.h"
#include "core/util/Cp949.h"
#include "core/util/VbSettings.h"
#include "core/util/modMsgBox.h"
#include "frontdesk/FrmRPT_ledger2.h"
#include "frontdesk/FrontDeskForms.h"
#include "frontdesk/FrontDeskStatement.h"
#include "masters/MastersForms.h"
#include "reports/LedgerBuild.h"
#include "support/ShownCaptions.h"
#include "support/ClerkKeys.h"
#include "support/GridTyping.h"
#include "support/InputAnswers.h"
#include "support/NamePicker.h"
#include "support/TestEnv.h"
#include "support/TestPicker.h"
#include "support/ClerkWait.h"
#include "support/ShownWaitWords.h"
#include "support/TableHold.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMain_Search.h"
#include "ui/controls/modMain_sel.h"
#include "ui/grid/modInputBox.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/TypeAhead.h"
#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

using namespace FrontDesk;

namespace {
const QString kDiscountOver = QStringLiteral("할인금액이 금액보다 클 수 없습니다.");
const QString kDiscountNegative = QStringLiteral("할인금액은 0보다 작을 수 없습니다.");
const QString kDiscountReturnSign = QStringLiteral("반품의 할인금액은 0보다 클 수 없습니다.");
QString dayAfter(const QString& d) { return QDate::fromString(d, Qt::ISODate).addDays(1).toString(Qt::ISODate); }

StatementOptions period(const QString& ccode, const QString& from, const QString& to)
{
    StatementOptions o;
    o.custCode = ccode;
    o.from = from;
    o.to = to;
    o.showOffset = true;
    return o;
}

class FrontDeskTest : public BooksTest {
protected:
    void SetUp() override
    {
        BooksTest::SetUp();
        if (!db.Ok())
            return;
        modMain::CurUserName = QStringLiteral("김철수");
        modMain::AmountDecimals = 0;
        modMain::VatRounding = 0;
        MastersForms::Register();
        FrontDeskForms::Register({modMain::WriteCustQueryLog, modMain::GetSaleCodesByInvoice, nullptr,
                                  [this](const QString& a) { opened << a; }});
        modMain_sel::RegisterPicker(QStringLiteral("FrmProd_sel"),
                                 [] { return std::make_unique<TestPicker>(TestPickers::ProductAtSitePrice); });
        AnswerInputBox(inputs, prompts);
    }
    void TearDown() override
    {
        for (TaskForm* f : FormRegistry::LoadedForms())
            f->Unload(TaskForm::UnloadByApp);
        CallerId::Reset();
        modInputBox::SetHandler({});
        modMain_Search::ClearRegistry();
        BooksTest::TearDown();
    }
    FrmRPT_ledger2* Open()
    {
        auto* f = qobject_cast<FrmRPT_ledger2*>(FormRegistry::Get(QStringLiteral("FrmRPT_ledger2")));
        EXPECT_NE(f, nullptr);
        f->InitForm(1);
        f->Show();
        QApplication::setActiveWindow(f);
        (void)QTest::qWaitForWindowActive(f);
        return f;
    }
    // The window on today's waiting sales of C0000001.
    FrmRPT_ledger2* OpenToday()
    {
        FrmRPT_ledger2* f = Open();
        const QString today = Clock::Today().toString(QStringLiteral("yyyy-MM-dd"));
        f->hmDate()->SetText1(today);
        f->hmDate()->SetText2(today);
        f->fbCust()->SetText(QStringLiteral("C1"));
        f->fbCust()->SetCODE(QStringLiteral("C0000001"));
        f->fbCust_AfterFind(true);
        return f;
    }
    // The window on today's waiting sales, the customer typed into its box
    // after a click and taken by Enter.
    FrmRPT_ledger2* OpenTodayTyped(const QString& typed)
    {
        FrmRPT_ledger2* f = Open();
        const QString today = Clock::Today().toString(QStringLiteral("yyyy-MM-dd"));
        f->hmDate()->SetText1(today);
        f->hmDate()->SetText2(today);
        QTest::mouseClick(f->fbCust()->txtName(), Qt::LeftButton);
        TypeIntoFocus(typed);
        return f;
    }
    void Type(FrmRPT_ledger2* f, int col, int row, const QString& text)
    {
        fpSpread* sp = f->spRList();
        sp->SetActiveCell(col, row);
        f->spRList_EditMode(col, row, 1, false);
        sp->SetText(col, row, text);
        f->spRList_EditMode(col, row, 0, true);
    }
    QString Stored(long code, const char* cols)
    {
        return Text(QStringLiteral("SELECT CONCAT_WS('|', %1) FROM sale_ready WHERE code = %2").arg(QString::fromLatin1(cols)).arg(code));
    }
    QStringList opened;
};
}

// The statement's carry-forward and closing, period after period, equal the
// movements recomputed and the customer ledger's two sides.
TEST_F(FrontDeskTest, StatementBalancesAgreeWithTheCustomerLedger)
{
    REQUIRE_FIRM();
    const struct {
        const char *from, *to;
    } chain[] = {{"2026-01-01", "2026-01-31"}, {"2026-02-01", "2026-02-13"}, {"2026-02-14", "2026-03-01"}, {"2026-03-02", "2026-03-31"}};
    // The fixture's one sample line with a value counts in both books as every line does.
    auto expect = [](const QString& c, const QString& day) { return Expect(c, 1, day) - Expect(c, 0, day); };
    fpSpread sp, ledger;
    for (const char* cc : {"C0000001", "C0000002"}) {
        const QString c = QString::fromLatin1(cc);
        for (const auto& p : chain) {
            const QString from = QString::fromLatin1(p.from), to = QString::fromLatin1(p.to);
            const std::string where = c.toStdString() + " " + from.toStdString();
            const StatementResult r = BuildStatement(&sp, period(c, from, to), QStringLiteral("FrmRPT_ledger2"));
            ASSERT_TRUE(r.ok && r.built) << where;
            EXPECT_DOUBLE_EQ(r.carry, expect(c, from)) << where;
            EXPECT_DOUBLE_EQ(r.baln, expect(c, dayAfter(to))) << where;
            // The running balance of the last movement row is the closing.
            const int last = sp.MaxRows();
            EXPECT_EQ(sp.GetText(stName, last), QStringLiteral("[합 계]"));
            EXPECT_DOUBLE_EQ(num(&sp, stBaln, last), r.baln) << where;
            if (sp.GetText(stDate, 1) == QStringLiteral("[전기이월]")) {
                EXPECT_DOUBLE_EQ(num(&sp, stBaln, 1), r.carry) << where;
            }
            // The customer ledger, one side at a time.
            double side[2] = {0, 0};
            for (int mode : {0, 1}) {
                Ledger::Options lo = Ledger::FromLogin();
                lo.busiMode = mode;
                lo.from = from;
                lo.to = to;
                lo.custCode = c;
                const Ledger::Result lr = Ledger::Build(&ledger, lo);
                ASSERT_TRUE(lr.ok) << where;
                side[mode] = lr.baln;
            }
            EXPECT_DOUBLE_EQ(r.baln, side[1] - side[0]) << where;
        }
    }
}

// Merge order, the movement rows and the options that change what is listed.
TEST_F(FrontDeskTest, StatementRowsAndOptions)
{
    REQUIRE_FIRM();
    fpSpread sp;
    StatementOptions o = period(QStringLiteral("C0000001"), QStringLiteral("2026-01-01"), QStringLiteral("2026-01-31"));
    StatementResult r = BuildStatement(&sp, o, QStringLiteral("FrmRPT_ledger2"));
    ASSERT_TRUE(r.ok);
    // Carry-forward, the 5th: purchase, sale, receipt (lines before money); payment; the provisional pair.
    const QStringList kinds = {QStringLiteral("이월"), QStringLiteral("매입"), QStringLiteral("매출"), QStringLiteral("입금"),
                               QStringLiteral("출금"), QStringLiteral("매출"), QStringLiteral("매출")};
    for (int i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(sp.GetText(stKind, i + 1), kinds[i]) << i;
    EXPECT_EQ(sp.GetText(stName, 8), QStringLiteral("[소 계]"));
    EXPECT_TRUE(sp.GetText(stDate, 8).startsWith(QStringLiteral("이월: 700   매입: 11,000   출금: 4,000(DC:500)   매출: 27,500")))
        << sp.GetText(stDate, 8).toStdString();
    // The delivery against a provisional sale: listed in parentheses, the balance unchanged.
    EXPECT_DOUBLE_EQ(num(&sp, stBaln, 7), num(&sp, stBaln, 6));
    EXPECT_TRUE(sp.GetText(stValue, 7).startsWith(u'(')) << sp.GetText(stValue, 7).toStdString();
    EXPECT_EQ(sp.GetText(stPName, 4), QStringLiteral("현금"));
    EXPECT_EQ(sp.GetText(stCharge, 2), QStringLiteral("김철수"));

    // VAT off: the listed value without tax, the carry-forward with it.
    o.addVat = false;
    r = BuildStatement(&sp, o, QStringLiteral("FrmRPT_ledger2"));
    EXPECT_DOUBLE_EQ(num(&sp, stValue, 3), 20000);
    EXPECT_DOUBLE_EQ(r.carry, 700);

    // February with offsets hidden: the offset is not listed but still counts.
    o = period(QStringLiteral("C0000001"), QStringLiteral("2026-02-01"), QStringLiteral("2026-02-28"));
    const StatementResult shown = BuildStatement(&sp, o, QStringLiteral("FrmRPT_ledger2"));
    const int shownRows = sp.MaxRows();
    o.showOffset = false;
    const StatementResult hidden = BuildStatement(&sp, o, QStringLiteral("FrmRPT_ledger2"));
    EXPECT_EQ(sp.MaxRows(), shownRows - 1);
    EXPECT_DOUBLE_EQ(hidden.baln, shown.baln);
    // Points and a discount alone.
    EXPECT_NE(rowOf(&sp, stPName, QStringLiteral("할인")), 0);
    EXPECT_NE(rowOf(&sp, stPName, QStringLiteral("포인트")), 0);
    EXPECT_NE(rowOf(&sp, stPName, QStringLiteral("현금+포인트")), 0);
    // The sample line with a value is listed and moves the balance as any line.
    const int sample = rowOf(&sp, stDate, QStringLiteral("2026-02-20"));
    ASSERT_GT(sample, 1);
    const QString after = QStringLiteral("2026-02-21");
    EXPECT_DOUBLE_EQ(num(&sp, stBaln, sample), Expect(QStringLiteral("C0000001"), 1, after) - Expect(QStringLiteral("C0000001"), 0, after));

    // A day whose only movement is a hidden offset: no empty subtotal, the offset still counts.
    Exec("INSERT INTO receive (ccode, gcode, dealdate, amount, dc, usepoint, type, ocode) VALUES"
         " ('C0000001', 0, '2027-05-10', 300, 0, 0, 7, 1)");
    o = period(QStringLiteral("C0000001"), QStringLiteral("2027-05-10"), QStringLiteral("2027-05-10"));
    const StatementResult offsetShown = BuildStatement(&sp, o, QStringLiteral("FrmRPT_ledger2"));
    EXPECT_EQ(sp.MaxRows(), 4) << "carry-forward, the offset, subtotal, total";
    o.showOffset = false;
    const StatementResult offsetHidden = BuildStatement(&sp, o, QStringLiteral("FrmRPT_ledger2"));
    ASSERT_EQ(sp.MaxRows(), 2) << "carry-forward and total";
    EXPECT_EQ(sp.GetText(stKind, 1), QStringLiteral("이월"));
    EXPECT_EQ(sp.GetText(stName, 2), QStringLiteral("[합 계]"));
    EXPECT_EQ(rowOf(&sp, stName, QStringLiteral("[소 계]")), 0);
    EXPECT_DOUBLE_EQ(offsetHidden.baln, offsetShown.baln);
    EXPECT_DOUBLE_EQ(num(&sp, stBaln, 2), offsetShown.baln);

    // Another person in charge: only the total row.
    o.person = QStringLiteral("02");
    r = BuildStatement(&sp, o, QStringLiteral("FrmRPT_ledger2"));
    EXPECT_EQ(sp.MaxRows(), 1);
    EXPECT_DOUBLE_EQ(r.baln, 0);

    // Period off: the whole history from the opening base.
    o = period(QStringLiteral("C0000002"), QString(), QString());
    o.term = false;
    r = BuildStatement(&sp, o, QStringLiteral("FrmRPT_ledger2"));
    EXPECT_DOUBLE_EQ(r.carry, 0);
    EXPECT_DOUBLE_EQ(r.baln, 0);
    EXPECT_EQ(sp.MaxRows(), 5);  // carry-forward of 0 (the customer moved), sale, receipt, subtotal, total
}

// Lines of a person, courier or channel that no longer exists are listed,
// and a customer without a month base still shows, from 0.
TEST_F(FrontDeskTest, StatementKeepsLinesWithMissingMastersAndCustomersWithoutBase)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO customer (code, compname, compalias, part) VALUES ('C0000009', '새고객', '새고객', 2)");
    Exec("INSERT INTO sale (code, ocode, ccode, pcode, pname, qnt, price, amount, tax, total, dealdate, tcode, gatype, charge,"
         " c_deliver, c_market) VALUES ('L900001', 1, 'C0000009', 'P00001', '볼트', 1, 1000, 1000, 100, 1100, '2026-01-10', 1, 0,"
         " '77', 55, 66), ('L900002', 1, 'C0000009', 'P00001', '볼트', 1, 500, 500, 50, 550, '2026-02-10', 1, 0, '77', 55, 66)");
    Exec("DELETE FROM cust_base WHERE ccode = 'C0000009'");
    fpSpread sp;
    const StatementResult r =
        BuildStatement(&sp, period(QStringLiteral("C0000009"), QStringLiteral("2026-02-01"), QStringLiteral("2026-02-28")),
                       QStringLiteral("FrmRPT_ledger2"));
    ASSERT_TRUE(r.ok);
    EXPECT_DOUBLE_EQ(r.carry, 1100);
    EXPECT_DOUBLE_EQ(r.baln, 1650);
    EXPECT_EQ(sp.GetText(stDate, 2), QStringLiteral("2026-02-10"));
}

// An incoming call through the shell's router selects the caller's
// customer; every call is one line of the call log in code page 949.
TEST_F(FrontDeskTest, IncomingCallSelectsTheCustomerAndIsLogged)
{
    REQUIRE_FIRM();
    Exec("UPDATE customer SET hpno = '010-1234-5678', lasttrade = '2026-01-01' WHERE code = 'C0000001'");
    Exec("UPDATE customer SET telno2 = '010-1234-5678', lasttrade = '2026-03-01' WHERE code = 'C0000002'");
    Exec("UPDATE customer SET telno1 = '02-555-1234' WHERE code = 'C0000003'");  // site 2
    VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config_Form"), QStringLiteral("매출장_CID연동"), QStringLiteral("1"));
    QFile::remove(FrmRPT_ledger2::TelLogPath());
    FrmRPT_ledger2* f = Open();
    ASSERT_TRUE(f->cmbCIDList()->isVisible());
    f->hmDate()->SetText1(QStringLiteral("2026-01-01"));
    f->hmDate()->SetText2(QStringLiteral("2026-03-31"));

    CallerId::InputFromSeeID(QStringLiteral("01012345678"), QString(), true);
    // The latest trade wins.
    EXPECT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000002"));
    EXPECT_EQ(f->CustCode(), QStringLiteral("C0000002"));
    EXPECT_GT(f->spList()->MaxRows(), 1);
    EXPECT_TRUE(f->cmbCIDList()->itemText(0).endsWith(QStringLiteral(" 01012345678 [C0000002] ") + Text("SELECT compname FROM customer WHERE code = 'C0000002'")))
        << f->cmbCIDList()->itemText(0).toStdString();

    // Another site's number is nobody's here; a short number is no number.
    CallerId::InputFromSeeID(QStringLiteral("025551234"), QString(), true);
    EXPECT_TRUE(f->cmbCIDList()->itemText(0).endsWith(QStringLiteral(" 025551234 등록되지 않은 번호입니다.")));
    EXPECT_TRUE(f->fbCust()->CODE().isEmpty());
    CallerId::InputFromSeeID(QStringLiteral("1234567"), QString(), true);
    EXPECT_TRUE(f->cmbCIDList()->itemText(0).endsWith(QStringLiteral(" 발신번호 정보가 없습니다.")));
    EXPECT_EQ(f->cmbCIDList()->count(), 3);

    // An older call shows its customer again.
    f->cmbCIDList()->setCurrentIndex(2);
    EXPECT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000002"));

    QFile log(FrmRPT_ledger2::TelLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList lines = Cp949::ToUnicode(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("[C0000002]")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("등록되지 않은 번호입니다.")));
    EXPECT_TRUE(lines[0].startsWith(Clock::Today().toString(QStringLiteral("yyyy-MM-dd ")) ));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("오전")) || lines[0].contains(QStringLiteral("오후")));
}

// Waiting sales typed into the window, checked in the database.
TEST_F(FrontDeskTest, WaitingSalesTypedAreStoredAndDeleted)
{
    REQUIRE_FIRM();
    const QString today = Clock::Today().toString(QStringLiteral("yyyy-MM-dd"));
    FrmRPT_ledger2* f = OpenToday();
    fpSpread* sp = f->spRList();
    ASSERT_EQ(sp->MaxRows(), 1);
    EXPECT_EQ(sp->GetText(RList::Market, 1), QStringLiteral("직거래"));

    // A message first: the line is stored with its defaults.
    Type(f, RList::Message, 1, QStringLiteral("문앞에 놓아주세요"));
    ASSERT_EQ(sp->MaxRows(), 2);
    const long c1 = f->GetRListCode(1);
    ASSERT_GT(c1, 0);
    EXPECT_EQ(Stored(c1, "sdate, scode, charge, ccode, pcode, c_market, c_deliver, receipttype, qnt, message"),
              today + QStringLiteral("|1|01|C0000001|000000|10|1|0|0|문앞에 놓아주세요"));
    // The look-up row of this customer became a registration.
    EXPECT_EQ(Text("SELECT logkind FROM custquerylog WHERE ccode = 'C0000001' ORDER BY code DESC LIMIT 1"), QStringLiteral("3"));

    // A product picked, then the quantity: tax added for this customer.
    Type(f, RList::PName, 1, QStringLiteral("P00001"));
    EXPECT_EQ(Stored(c1, "pcode, pname"), QStringLiteral("P00001|볼트"));
    // A price under the purchase price is refused and the sale price stays.
    TestEnv::Clear();
    Type(f, RList::Price, 1, QStringLiteral("10"));
    EXPECT_TRUE(HasBox(QStringLiteral("의 매입가는")));
    EXPECT_EQ(f->spRList()->GetText(RList::Price, 1), QStringLiteral("1500"));
    Type(f, RList::Qnt, 1, QStringLiteral("3"));
    EXPECT_EQ(Stored(c1, "qnt, price, amount, tax, total"), QStringLiteral("3|1500|4500|450|4950"));
    EXPECT_DOUBLE_EQ(VbVal(f->spSum()->GetText(RList::Total, 1)), 4950);
    // A typed total gives the price; the total holds.
    Type(f, RList::Total, 1, QStringLiteral("3300"));
    EXPECT_EQ(Stored(c1, "qnt, price, amount, tax, total"), QStringLiteral("3|1000|3000|300|3300"));
    // Negative quantity empties the package number.
    sp->SetText(RList::Package, 1, QStringLiteral("7"));
    Type(f, RList::Qnt, 1, QStringLiteral("-1"));
    EXPECT_EQ(Stored(c1, "qnt, packageno"), QStringLiteral("-1|"));

    // A second line from the entry row, then both deleted.
    Type(f, RList::Bigo, 2, QStringLiteral("둘째"));
    ASSERT_EQ(sp->MaxRows(), 3);
    EXPECT_EQ(Count(QStringLiteral("sale_ready"), QStringLiteral("ccode = 'C0000001'")), 2);
    sp->SetText(RList::Mark, 1, QStringLiteral("1"));
    sp->SetText(RList::Mark, 2, QStringLiteral("1"));
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    f->btnRecDel_Click();
    EXPECT_EQ(Count(QStringLiteral("sale_ready"), QStringLiteral("ccode = 'C0000001'")), 0);
    EXPECT_EQ(sp->MaxRows(), 1);

    // Without a customer nothing is stored.
    f->fbCust()->SetCODE(QString());
    TestEnv::Clear();
    Type(f, RList::Message, 1, QStringLiteral("x"));
    EXPECT_TRUE(HasBox(QStringLiteral("거래처를 먼저 선택 하세요")));
    EXPECT_EQ(Count(QStringLiteral("sale_ready")), 0);
}

// A waiting sale shown here and turned into a sale on another workstation:
// a changed cell and a delete leave it and its sales line as they were, the
// clerk is told and the list is read again.
TEST_F(FrontDeskTest, AWaitingSaleOrderedMeanwhileIsNeitherChangedNorDeleted)
{
    REQUIRE_FIRM();
    FrmRPT_ledger2* f = OpenToday();
    fpSpread* sp = f->spRList();
    Type(f, RList::PName, 1, QStringLiteral("P00001"));
    Type(f, RList::Qnt, 2, QStringLiteral("2"));
    ASSERT_EQ(sp->MaxRows(), 3);
    const long first = f->GetRListCode(1), second = f->GetRListCode(2);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    Exec(QStringLiteral("UPDATE sale_ready SET print_ox = 1 WHERE code IN (%1, %2)").arg(first).arg(second));
    const QString before = Stored(first, "qnt, price, total, print_ox");

    TestEnv::Clear();
    Type(f, RList::Qnt, 1, QStringLiteral("9"));
    EXPECT_TRUE(HasBox(QStringLiteral("이미 매출처리된 대기매출입니다.")));
    EXPECT_EQ(Stored(first, "qnt, price, total, print_ox"), before);
    // Read again: only the entry row is left, and it stores nothing by itself.
    EXPECT_EQ(sp->MaxRows(), 1);
    EXPECT_EQ(f->GetRListCode(1), 0);
    EXPECT_EQ(Count(QStringLiteral("sale_ready")), 2);

    // The same for the delete of a row still shown.
    Exec(QStringLiteral("UPDATE sale_ready SET print_ox = 0 WHERE code = %1").arg(second));
    f->Refresh_RList();
    ASSERT_EQ(sp->MaxRows(), 2);
    ASSERT_EQ(f->GetRListCode(1), second);
    Exec(QStringLiteral("UPDATE sale_ready SET print_ox = 1 WHERE code = %1").arg(second));
    sp->SetText(RList::Mark, 1, QStringLiteral("1"));
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    f->btnRecDel_Click();
    EXPECT_TRUE(HasBox(QStringLiteral("이미 매출처리된 대기매출입니다.")));
    EXPECT_EQ(Count(QStringLiteral("sale_ready"), QStringLiteral("code = %1").arg(second)), 1);
    EXPECT_EQ(sp->MaxRows(), 1);
}

// A line typed here and changed on another workstation afterwards: the
// next change typed here is refused and the line shown as stored; typed
// again, it keeps the other workstation's quantity. A delete from a line
// changed there since is refused as well.
TEST_F(FrontDeskTest, AWaitingSaleChangedElsewhereIsNotOverwritten)
{
    REQUIRE_FIRM();
    FrmRPT_ledger2* f = OpenToday();
    fpSpread* sp = f->spRList();
    Type(f, RList::PName, 1, QStringLiteral("P00001"));
    Type(f, RList::Qnt, 1, QStringLiteral("3"));
    const long code = f->GetRListCode(1);
    ASSERT_GT(code, 0);
    const double price = VbVal(sp->GetText(RList::Price, 1));
    Exec(QStringLiteral("UPDATE sale_ready SET qnt = 5, amount = price * 5, tax = price / 2, total = price * 5.5 WHERE code = %1")
             .arg(code));
    const QString elsewhere = Stored(code, "qnt, price, amount, tax, total");

    TestEnv::Clear();
    Type(f, RList::Price, 1, QString::number(price * 2));
    EXPECT_TRUE(HasBox(QStringLiteral("다른 곳에서 수정된 자료입니다")));
    EXPECT_EQ(Stored(code, "qnt, price, amount, tax, total"), elsewhere);
    ASSERT_EQ(f->GetRListCode(1), code);
    EXPECT_DOUBLE_EQ(VbVal(sp->GetText(RList::Qnt, 1)), 5) << "the grid shows what is stored";

    TestEnv::Clear();
    Type(f, RList::Price, 1, QString::number(price * 2));
    EXPECT_FALSE(HasBox(QStringLiteral("다른 곳에서 수정된 자료입니다")));
    EXPECT_EQ(Stored(code, "qnt, price"), QStringLiteral("5|%1").arg(price * 2));

    // Changed there once more, the line is not deleted unseen either: the
    // list is read again, and deleted from it the line goes.
    Exec(QStringLiteral("UPDATE sale_ready SET qnt = 6 WHERE code = %1").arg(code));
    sp->SetText(RList::Mark, 1, QStringLiteral("1"));
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    f->btnRecDel_Click();
    EXPECT_TRUE(HasBox(QStringLiteral("다른 곳에서 수정된 자료입니다")));
    EXPECT_EQ(Count(QStringLiteral("sale_ready"), QStringLiteral("code = %1").arg(code)), 1);
    ASSERT_EQ(f->GetRListCode(1), code);
    EXPECT_DOUBLE_EQ(VbVal(sp->GetText(RList::Qnt, 1)), 6) << "read again";
    sp->SetText(RList::Mark, 1, QStringLiteral("1"));
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    f->btnRecDel_Click();
    EXPECT_FALSE(HasBox(QStringLiteral("다른 곳에서 수정된 자료입니다")));
    EXPECT_EQ(Count(QStringLiteral("sale_ready"), QStringLiteral("code = %1").arg(code)), 0);
}

// The clerk searches a customer by a number, the statement and panel
// follow, a memo typed is saved on leaving, and the window opens from the
// menu entry of the purchase side with the same caption.
TEST_F(FrontDeskTest, WindowDrivenByTheClerk)
{
    REQUIRE_FIRM();
    Exec("UPDATE customer SET hpno = '010-2222-5678', recename = '홍길동' WHERE code = 'C0000001'");
    Exec("INSERT INTO specialzip (zipcode) VALUES ('63000')");
    Exec("UPDATE customer SET zip4 = '63000', addr41 = '제주시', addr42 = '1번지' WHERE code = 'C0000001'");
    FrmRPT_ledger2* f = Open();
    EXPECT_EQ(f->Caption(), QStringLiteral("매출장 약식"));
    EXPECT_TRUE(f->isWindow());
    // Korean captions over both lists, the time column's too.
    EXPECT_EQ(InternalCaptionsShown(f->spList()), QStringList{});
    EXPECT_EQ(InternalCaptionsShown(f->spRList()), QStringList{});
    // The purchase menu's entry gives the same window.
    f->InitForm(0);
    EXPECT_EQ(f->Caption(), QStringLiteral("매출장 약식"));
    EXPECT_EQ(f->fbCust()->FilterVal(), QStringLiteral("2"));
    f->hmDate()->SetText1(QStringLiteral("2026-01-01"));
    f->hmDate()->SetText2(QStringLiteral("2026-01-31"));

    // "5678" finds the customer by the end of its mobile number.
    QTest::keyClicks(f->htField(0)->txtBox(), QStringLiteral("5678"));
    QTest::keyClick(f->htField(0)->txtBox(), Qt::Key_Return);
    ASSERT_GE(f->spCList()->MaxRows(), 1);
    EXPECT_EQ(f->spCList()->GetText(1, 1), QStringLiteral("C0000001"));
    EXPECT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
    EXPECT_EQ(f->pnlInfo(17)->text(), QStringLiteral("홍길동"));
    EXPECT_EQ(f->pnlInfo(10)->text(), QStringLiteral("제주시 1번지"));
    EXPECT_TRUE(f->pnlInfo(10)->styleSheet().contains(QStringLiteral("ff0000")));
    EXPECT_EQ(f->spList()->GetText(stDate, 1), QStringLiteral("[전기이월]"));
    EXPECT_EQ(f->spList()->GetText(stName, f->spList()->MaxRows()), QStringLiteral("[합 계]"));

    // F5 runs the query again; the statement comes back the same.
    const int rows = f->spList()->MaxRows();
    QTest::keyClick(f->spList(), Qt::Key_F5);
    EXPECT_EQ(f->spList()->MaxRows(), rows);

    // A memo typed and the window closed without leaving the box.
    f->txtBigo()->setFocus();
    f->txtBigo()->insertPlainText(QStringLiteral("월말 결제"));
    f->Unload();
    EXPECT_EQ(Text("SELECT `note` FROM customer WHERE code = 'C0000001'"), QStringLiteral("월말 결제"));

    // Double click on a waybill opens the courier's tracking page.
    VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config_Web"), QStringLiteral("CourierHost"), QStringLiteral("track.test"));
    Exec("UPDATE sale SET invoiceno = '123-456' WHERE ccode = 'C0000001' AND dealdate = '2026-01-05'");
    f = Open();
    f->hmDate()->SetText1(QStringLiteral("2026-01-01"));
    f->hmDate()->SetText2(QStringLiteral("2026-01-31"));
    // As the sales voucher hands its customer over.
    f->fbCust()->SetText(QStringLiteral("x"));
    f->fbCust()->SetCODE(QStringLiteral("C0000001"));
    ASSERT_TRUE(QMetaObject::invokeMethod(f, "fbCust_AfterFind", Q_ARG(bool, true)));
    EXPECT_EQ(f->CustCode(), QStringLiteral("C0000001"));
    const int saleRow = rowOf(f->spList(), stWaybill, QStringLiteral("123-456"));
    ASSERT_GT(saleRow, 0);
    f->spList()->SetActiveCell(stPName, saleRow);
    emit f->spList()->DblClick(stPName, saleRow);
    EXPECT_EQ(opened, (QStringList{QStringLiteral("http://track.test/kor/delivery/service/searchView_1.asp?slipnom=123456")}));

    // The query by number narrows the statement to that waybill's sales.
    inputs.push_back(QStringLiteral("123-456"));
    f->btnQueryNo_Click();
    EXPECT_EQ(prompts.value(0), QStringLiteral("검색을 원하시는 체결번호를 입력하세요"));
    EXPECT_EQ(f->spList()->MaxRows(), 4);  // carry-forward, the sale, subtotal, total
    // A number no sale carries leaves the statement as it is.
    TestEnv::Clear();
    inputs.push_back(QStringLiteral("999"));
    f->btnQueryNo_Click();
    EXPECT_TRUE(HasBox(QStringLiteral("해당 체결번호로 검색된 매출이 없습니다.")));
    EXPECT_EQ(f->spList()->MaxRows(), 4);
    // The next query shows the whole statement again.
    QTest::keyClick(f->spList(), Qt::Key_F5);
    EXPECT_GT(f->spList()->MaxRows(), 4);
}

// The clerk's % and _ are letters of the name, not wildcards.
TEST_F(FrontDeskTest, SearchWordsWildcardsAreLetters)
{
    REQUIRE_FIRM();
    Exec("UPDATE customer SET compname = '상_사' WHERE code = 'C0000001'");
    ASSERT_GE(Text("SELECT COUNT(*) FROM customer WHERE part = 2 AND hidden = 0").toInt(), 2);
    FrmRPT_ledger2* f = Open();
    QTest::keyClicks(f->htField(0)->txtBox(), QStringLiteral("_"));
    QTest::keyClick(f->htField(0)->txtBox(), Qt::Key_Return);
    ASSERT_EQ(f->spCList()->MaxRows(), 1);
    EXPECT_EQ(f->spCList()->GetText(1, 1), QStringLiteral("C0000001"));
}

// Every cell of the statement (carry-forward, lines, money, subtotal and
// total rows) pinned for each case as it was shown before its rows were
// written by the combined ledger's shared block: a digest per case, the
// whole grid printed when one differs.
TEST_F(FrontDeskTest, EveryCellOfTheStatementStaysAsItWas)
{
    REQUIRE_FIRM();
    struct Case {
        const char* what;
        StatementOptions o;
        const char* pin;
    };
    auto with = [](StatementOptions o, const std::function<void(StatementOptions&)>& f) {
        f(o);
        return o;
    };
    const StatementOptions jan = period(QStringLiteral("C0000001"), QStringLiteral("2026-01-01"), QStringLiteral("2026-01-31"));
    const StatementOptions feb = period(QStringLiteral("C0000001"), QStringLiteral("2026-02-01"), QStringLiteral("2026-02-28"));
    const Case cases[] = {
        {"January", jan, "d3170d73f4886d32"},
        {"January without tax", with(jan, [](StatementOptions& o) { o.addVat = false; }), "38696e58a702e431"},
        {"February with offsets", feb, "de603098ce3fe3ec"},
        {"February, offsets hidden", with(feb, [](StatementOptions& o) { o.showOffset = false; }), "0aee49ddd9ece6d8"},
        {"the whole history",
         with(period(QStringLiteral("C0000001"), QString(), QString()), [](StatementOptions& o) { o.term = false; }), "b6bcc5dea5f92c57"},
        {"another customer's history",
         with(period(QStringLiteral("C0000002"), QString(), QString()), [](StatementOptions& o) { o.term = false; }), "98da2810d058b47a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fpSpread sp;
        ASSERT_TRUE(BuildStatement(&sp, c.o, QStringLiteral("FrmRPT_ledger2")).ok);
        QStringList rows;
        for (int row = 1; row <= sp.MaxRows(); ++row) {
            QStringList cells;
            for (int col = 1; col <= kStmtCols; ++col)
                cells << sp.GetText(col, row);
            rows << cells.join(QLatin1Char('|'));
        }
        const QString grid = rows.join(QLatin1Char('\n'));
        const std::string digest = QCryptographicHash::hash(grid.toUtf8(), QCryptographicHash::Sha1).toHex().left(16).toStdString();
        EXPECT_EQ(digest, c.pin) << grid.toStdString();
    }
}

// A waiting sale's discount of its line's sign (a return's negative) and
// never more than what the line is worth, typed in the window as a clerk
// types it (the customer taken by Enter, the changed cell through its
// editor): 3 x 1,500 of 볼트 (4,950 with tax) with a discount of 3,000, and a
// return of as many with a discount of -3,000; every change that leaves the
// line worth less than it, or the discount of the other sign, is refused
// with the box alone and stores nothing, one within it is stored.
TEST_F(FrontDeskTest, AWaitingSaleNeverTakesADiscountOverWhatItIsWorth)
{
    REQUIRE_FIRM();
    const QString sale = QStringLiteral("P00001|3|1500|4500|450|3000|1950");
    const QString ret = QStringLiteral("P00001|-3|1500|-4500|-450|-3000|-1950");
    const struct {
        const char* what;
        bool isReturn;
        int col;
        const char* typed;
        const char* stored;  // "" refused
        const QString& why = kDiscountOver;
    } cases[] = {
        {"discount over the line", false, RList::DC, "4951", ""},
        {"discount of the wrong sign", false, RList::DC, "-300", "", kDiscountNegative},
        {"quantity lowered", false, RList::Qnt, "1", ""},
        {"quantity made a return of one", false, RList::Qnt, "-1", "", kDiscountReturnSign},
        {"supply typed", false, RList::Amount, "500", ""},
        {"total typed, turned into a lower price", false, RList::Total, "-2000", ""},
        {"product changed to one worth less", false, RList::PName, "P00002", ""},
        {"quantity raised", false, RList::Qnt, "5", "P00001|5|1500|7500|750|3000|5250"},
        {"a return's discount over the line", true, RList::DC, "-4951", ""},
        {"a return's discount of the wrong sign", true, RList::DC, "300", "", kDiscountReturnSign},
        {"a return made a sale", true, RList::Qnt, "3", "", kDiscountNegative},
        {"a return lowered under its discount", true, RList::Qnt, "-1", ""},
        {"a return raised", true, RList::Qnt, "-5", "P00001|-5|1500|-7500|-750|-3000|-5250"},
        {"a return's discount within it", true, RList::DC, "-4950", "P00001|-3|1500|-4500|-450|-4950|0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exec("DELETE FROM sale_ready");
        FrmRPT_ledger2* f = OpenTodayTyped(QStringLiteral("한빛"));
        ASSERT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
        fpSpread* sp = f->spRList();
        ASSERT_EQ(sp->MaxRows(), 1);
        Type(f, RList::PName, 1, QStringLiteral("P00001"));
        const long code = f->GetRListCode(1);
        ASSERT_GT(code, 0);
        Type(f, RList::Qnt, 1, c.isReturn ? QStringLiteral("-3") : QStringLiteral("3"));
        TestEnv::Clear();
        Type(f, RList::DC, 1, c.isReturn ? QStringLiteral("-3000") : QStringLiteral("3000"));
        const QString line = c.isReturn ? ret : sale;
        ASSERT_EQ(Stored(code, "pcode, qnt, price, amount, tax, dc, total"), line);
        ASSERT_EQ(TestEnv::Boxes().size(), 0);

        TypeCell(sp, c.col, 1, QString::fromLatin1(c.typed));
        const bool no = !*c.stored;
        EXPECT_EQ(TestEnv::Boxes().size(), no ? 1 : 0);
        EXPECT_EQ(HasBox(c.why), no);
        const QString now = Stored(code, "pcode, qnt, price, amount, tax, dc, total");
        EXPECT_EQ(now, no ? line : QString::fromLatin1(c.stored));
        QStringList shown{sp->GetText(RList::PCode, 1)};
        for (int col : {int(RList::Qnt), int(RList::Price), int(RList::Amount), int(RList::Tax), int(RList::DC), int(RList::Total)})
            shown << QString::number(VbVal(sp->GetText(col, 1)));
        EXPECT_EQ(shown.join(QLatin1Char('|')), now) << "the list shows what is stored";
        EXPECT_EQ(sp->GetText(RList::PName, 1), QStringLiteral("볼트"));
        f->Unload();
        QApplication::processEvents();
    }
}

// The waiting sales typed by keys alone, every key to whatever holds the
// focus: the customer typed into its box and taken by Enter leaves the keys
// in the entry row's product; after it Enter goes to the quantity, after
// the price to the discount and
// the courier, and after the courier to the next line's product; a
// discount refused keeps the keys where it was typed. The customer box that
// holds its customer, clicked and Enter'ed again, goes where taking the
// customer went. Each case ends in the stored lines, whether the clerk
// types at ease or ahead of the window. Run as it is and on displays of
// both sizes under a window manager.
TEST_F(FrontDeskTest, WaitingSalesTypedByKeysGoWhereTheClerkTypes)
{
    REQUIRE_FIRM();
    modMain_Search::RegisterPicker(QStringLiteral("fBDeliver_Search"), [] {
        return std::make_unique<NamePicker>(QStringList{QStringLiteral("한진택배"), QStringLiteral("한국택배")});
    });
    const int couriers = Count(QStringLiteral("t_deliver"));
    // Each key as typed, Enter after it; "" is Enter alone.
    const struct {
        const char* what;
        std::vector<const char*> keys;  // "@" clicks the customer box first
        const char* stored;             // pcode|qnt|dc|c_deliver of each line
    } cases[] = {
        {"a line", {"P00001", "3"}, "P00001|3|0|1"},
        {"the amounts and the courier, then the next line",
         {"P00001", "3", "", "100", "한진", "P00002", "5"},
         "P00001|3|100|2 / P00002|5|0|2"},
        {"a discount refused, then typed again where it was",
         {"P00001", "3", "", "99999", "100", "한진", "P00002", "5"},
         "P00001|3|100|2 / P00002|5|0|2"},
        {"the customer box again on an empty day", {"@", "P00002", "4"}, "P00002|4|0|1"},
        {"the customer box again after a line", {"P00001", "3", "@", "P00002", "4"}, "P00001|3|0|1 / P00002|4|0|1"},
    };
    for (const Pace pace : ClerkPaces())
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SCOPED_TRACE(Said(pace));
        Exec("DELETE FROM sale_ready");
        FrmRPT_ledger2* f = OpenTodayTyped(QStringLiteral("한빛"));
        ASSERT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
        TestEnv::Clear();
        TypeKeys(c.keys, {f->fbCust()->txtName(), f->spRList(), RList::PName, {}}, pace);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
        EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT_WS('|', pcode, qnt, dc, c_deliver) ORDER BY code SEPARATOR ' / ') "
                       "FROM sale_ready"),
                  QString::fromLatin1(c.stored));
        // Only a refused discount is told.
        for (const auto& b : TestEnv::Boxes())
            if (!b.prompt.contains(QStringLiteral("할인금액이 금액보다 클 수 없습니다.")))
                ADD_FAILURE() << "box: " << b.prompt.toStdString();
        EXPECT_EQ(Count(QStringLiteral("t_deliver")), couriers) << "no courier registered";
        f->Unload();
        QApplication::processEvents();
    }
}

// A waiting sale typed while another session holds the waiting sales'
// table (LOCK TABLES sale_ready WRITE, or an ALTER queued behind an open
// transaction that read it), the program's session waiting two seconds
// for a table: the product's Enter waits once and is told once in Korean
// while the table is still held, nothing stored; once the table is let go
// the same keys store the line.
TEST_F(FrontDeskTest, AWaitingSaleTypedBehindAHeldTableIsToldOnceAfterOneWait)
{
    REQUIRE_FIRM();
    for (const TableHold::Kind kind : TableHold::kEvery) {
        SCOPED_TRACE(TableHold::Named(kind));
        Exec("DELETE FROM sale_ready");
        FrmRPT_ledger2* f = OpenTodayTyped(QStringLiteral("한빛"));
        ASSERT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
        cMySQL& c = modMySQL_Func::MainConnection();
        ASSERT_TRUE(c.Execute(QStringLiteral("SET SESSION lock_wait_timeout = 2")).Ok());
        TableHold hold(db.Name(), QStringLiteral("sale_ready"), kind);
        ASSERT_TRUE(hold.Holding()) << hold.Why().toStdString();
        ExpectToldOnceBehind(hold, c, [&] { TypeKeys({"P00001"}, {f->fbCust()->txtName(), f->spRList(), RList::PName, {}}); });
        hold.Release();
        EXPECT_EQ(Count(QStringLiteral("sale_ready")), 0);
        f->Unload();
        QApplication::processEvents();
        // Let go, the same keys store the line.
        f = OpenTodayTyped(QStringLiteral("한빛"));
        TestEnv::Clear();
        TypeKeys({"P00001", "3"}, {f->fbCust()->txtName(), f->spRList(), RList::PName, {}});
        EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT_WS('|', pcode, qnt)) FROM sale_ready"), QStringLiteral("P00001|3"));
        EXPECT_TRUE(TestEnv::Boxes().isEmpty());
        f->Unload();
        QApplication::processEvents();
    }
}

// The same at the program's own waits, on a server at its defaults (a day
// for a table): the front desk's line takes the clerk's road, told within
// the clerk's bound while the table is still held, the thread's timer
// running and the waiting words up meanwhile; nothing stored.
TEST_F(FrontDeskTest, AWaitingSaleTypedBehindAHeldTableIsToldWithinTheClerksBound)
{
    REQUIRE_FIRM();
    Exec("DELETE FROM sale_ready");
    FrmRPT_ledger2* f = OpenTodayTyped(QStringLiteral("한빛"));
    ASSERT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
    OtherSessionsLock lock(db.Name(), OtherSessionsLock::Kind::Table, QStringLiteral("sale_ready"));
    ASSERT_TRUE(lock.Holding()) << lock.Why().toStdString();
    TestEnv::Clear();
    const ClerkWaitSeen seen = StepBehind(
        [&] { TypeKeys({"P00001"}, {f->fbCust()->txtName(), f->spRList(), RList::PName, {}}); }, &ShownWaitWords);
    EXPECT_TRUE(lock.Holding()) << "told only once the table was let go";
    lock.Release();
    ExpectToldWithinTheClerksBound(seen);
    EXPECT_TRUE(TestEnv::HasBox(cMySQL::TableLockedText()));
    EXPECT_EQ(Count(QStringLiteral("sale_ready")), 0);
    f->Unload();
    QApplication::processEvents();
}

// The discount reached by keys alone (the product, the quantity, Enter over
// the price or a price typed), or clicked once its line is done, opens with
// its 0 selected where the clerk looks, so that the figure typed replaces
// it: 5 is stored as 5, never after or before the 0. At each pace, and on
// displays of both sizes under a window manager.
TEST_F(FrontDeskTest, TheDiscountReachedByKeysOpensWithItsTextSelected)
{
    REQUIRE_FIRM();
    const struct {
        const char* what;
        std::vector<QString> keys;
        bool click;  // the line's discount clicked after the keys
    } roads[] = {
        {"the price passed over", {QStringLiteral("P00001"), QStringLiteral("3"), QString()}, false},
        {"the price typed", {QStringLiteral("P00001"), QStringLiteral("3"), QStringLiteral("2000")}, false},
        {"the line finished, its discount clicked", {QStringLiteral("P00001"), QStringLiteral("3"), QString(), QString(), QString()}, true},
    };
    for (const auto& road : roads)
    for (const Pace pace : ClerkPaces()) {
        SCOPED_TRACE(Said(pace));
        SCOPED_TRACE(road.what);
        Exec("DELETE FROM sale_ready");
        FrmRPT_ledger2* f = OpenTodayTyped(QStringLiteral("한빛"));
        ASSERT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
        fpSpread* sp = f->spRList();
        EntriesIntoFocus(road.keys, pace);
        ASSERT_TRUE(QTest::qWaitFor(&TypeAhead::Idle, 5000));
        if (road.click)
            ClickGridCell(sp, RList::DC, 1);
        QApplication::processEvents();
        EXPECT_EQ(sp->ActiveCol(), int(RList::DC));
        auto* ed = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(ed && sp->isAncestorOf(ed) && ed->isVisible()) << "the discount's editor holds the focus";
        EXPECT_EQ(ed->text(), QStringLiteral("0"));
        EXPECT_EQ(ed->selectedText(), QStringLiteral("0")) << "the discount's text selected as it opens";
        KeysIntoFocus(QStringLiteral("5"), pace);
        ASSERT_TRUE(QTest::qWaitFor(&TypeAhead::Idle, 5000));
        const long code = f->GetRListCode(1);
        ASSERT_GT(code, 0);
        EXPECT_EQ(Stored(code, "pcode, qnt, dc"), QStringLiteral("P00001|3|5"));
        EXPECT_EQ(VbVal(sp->GetText(RList::DC, 1)), 5);
        f->Unload();
        QApplication::processEvents();
    }
}

TEST_F(FrontDeskTest, WaitingSalesTypedByKeysOnEitherScreen)
{
    if (ondisplay::OnTheDisplay())
        return;
    for (const char* test : {"FrontDeskTest.WaitingSalesTypedByKeysGoWhereTheClerkTypes",
                             "FrontDeskTest.TheDiscountReachedByKeysOpensWithItsTextSelected"})
        for (const QSize screen : {QSize(1600, 1000), QSize(1024, 768)})
            ondisplay::RunOnDisplay(test, screen, &ondisplay::kLoaded);
}
