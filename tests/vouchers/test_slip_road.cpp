// The voucher window's whole road typed by keys in both modes, and the
// commands around it: the import data of a purchase line, the statement
// number search, the product filter, the view settings and the receipt
// from the voucher.
#include "SlipWindowFixture.h"
#include "app/OnDisplay.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_SQL_Option.h"
#include "masters/FrmCust_save.h"
#include "receipts/FrmSlip_recv.h"
#include "receipts/ReceiptForms.h"
#include "support/ClerkKeys.h"
#include "support/GridTyping.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCText.h"
#include "ui/grid/modFrmCtrl.h"
#include "vouchers/FrmSlip_buyadd.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>

namespace {
class SlipRoad : public SlipWindow {
protected:
    // The active cell's editor takes the keys, Enter ends the edit.
    void TypeKeys(FrmSlip_sale* f, const QString& text)
    {
        fpSpread* sp = f->spList();
        QWidget* ed = sp->indexWidget(sp->model()->index(sp->ActiveRow() - 1, sp->ActiveCol() - 1));
        ASSERT_NE(ed, nullptr) << "the active cell is in edit mode " << sp->ActiveCol() << "," << sp->ActiveRow() << " locked " << sp->IsCellLocked(sp->ActiveCol(), sp->ActiveRow());
        typeText(ed, text);
        QTest::keyClick(ed, Qt::Key_Return);
        QApplication::processEvents();
    }
    void Goto(FrmSlip_sale* f, int col, int row) { ASSERT_TRUE(f->spList()->SetActiveCell(col, row)); }
    // The window as the menu entry opens it (its right first), then the
    // customer looked up by part of its name.
    FrmSlip_sale* OpenAsMenu(int mode, const char* right, const QString& part)
    {
        // The administrator's login: stored lines stay open to changes.
        modMain::CurUserCode = QStringLiteral("00");
        modMain::CurLoginID = QStringLiteral("ADMIN");
        EXPECT_TRUE(modMain_SQL::PassAuthority(QString::fromLatin1(right), QStringLiteral("전표 등록")));
        auto* f = static_cast<FrmSlip_sale*>(FormRegistry::OpenWithInit(kSlipSale, SlipStart{mode, {}, {}, {}, {}}));
        f->Show();
        f->InitForm(SlipStart{mode, {}, {}, QStringLiteral("2026-12-16"), {}});
        QLineEdit* cust = f->fbCust()->txtName();
        cust->setFocus();
        typeText(cust, part);
        QTest::keyClick(cust, Qt::Key_Return);
        return f;
    }
    // Three lines (barcode, picker, set), a quantity and a price changed,
    // the picker's line deleted by F4.
    void Road(FrmSlip_sale* f, const QString& table)
    {
        fpSpread* sp = f->spList();
        ASSERT_EQ(sp->MaxRows(), 1);
        TypeKeys(f, QStringLiteral("8801"));  // barcode
        TypeKeys(f, QStringLiteral("3"));
        TypeKeys(f, QStringLiteral("1200"));
        Goto(f, SlipCol::PName, sp->MaxRows());
        TypeKeys(f, QStringLiteral("너트"));  // through the picker
        EXPECT_EQ(pickerShown, 1);
        TypeKeys(f, QStringLiteral("4"));
        Goto(f, SlipCol::PName, sp->MaxRows());
        TypeKeys(f, QStringLiteral("8803"));  // the set
        ASSERT_EQ(Count(table, "ccode = 'C0000001'"), 3);
        const QString bolt = sp->GetText(COL_SALENO, 1);
        ASSERT_EQ(sp->GetText(SlipCol::PCode, 3), QStringLiteral("P00003"));
        const QString set = sp->GetText(COL_SALENO, 3);
        // A quantity and a price of stored lines.
        Goto(f, SlipCol::Qnt, 1);
        TypeKeys(f, QStringLiteral("5"));
        Goto(f, SlipCol::Price, 3);
        TypeKeys(f, QStringLiteral("4500"));
        // The nut's line deleted by F4, answered yes.
        Goto(f, SlipCol::Qnt, 2);
        const QString nut = sp->GetText(COL_SALENO, 2);
        TestEnv::QueueAnswers({modMsgBox::AnsYes});
        QTest::keyClick(sp, Qt::Key_F4);
        QApplication::processEvents();
        EXPECT_EQ(Count(table, "ccode = 'C0000001'"), 2);
        EXPECT_EQ(Count(table, "code = '" + nut + "'"), 0);

        // The stored lines as typed.
        EXPECT_DOUBLE_EQ(Col(table, bolt, "qnt"), 5);
        EXPECT_DOUBLE_EQ(Col(table, bolt, "price"), 1200);
        EXPECT_DOUBLE_EQ(Col(table, bolt, "amount"), 6000);
        EXPECT_DOUBLE_EQ(Col(table, set, "price"), 4500);
        EXPECT_DOUBLE_EQ(Col(table, set, "amount"), 4500 * Col(table, set, "qnt"));
        // Stock of every product and component, balance and the totals.
        const double sign = table == QLatin1String("sale") ? -1 : 1;
        const double setQnt = Col(table, set, "qnt");
        EXPECT_DOUBLE_EQ(Stock("P00001", 1, 1), sign * 5 + (modMain::UseSetProd ? sign * 2 * setQnt : 0));
        EXPECT_DOUBLE_EQ(Stock("P00002", 1, 1), modMain::UseSetProd ? sign * 4 * setQnt : 0) << "the deleted nut gave its stock back";
        ExpectConsistent();
        EXPECT_DOUBLE_EQ(VbVal(f->spSum()->GetText(7, 1)), table == QLatin1String("sale") ? SaleBaln("C0000001") : BuyBaln("C0000001"));
        // The edit log: the two changes before and after, then the deletion.
        const int bmode = table == QLatin1String("sale") ? 1 : 0;
        const QString log = QStringLiteral("SELECT COUNT(*) FROM sale_log WHERE bmode = %1 AND saleno = '%2' AND part = %3");
        EXPECT_EQ(Num(log.arg(bmode).arg(bolt).arg(0)), 1);
        EXPECT_EQ(Num(log.arg(bmode).arg(bolt).arg(1)), 1);
        EXPECT_DOUBLE_EQ(Num("SELECT qnt FROM sale_log WHERE saleno = '" + bolt + "' AND part = 0"), 3);
        EXPECT_DOUBLE_EQ(Num("SELECT qnt FROM sale_log WHERE saleno = '" + bolt + "' AND part = 1"), 5);
        EXPECT_EQ(Num(log.arg(bmode).arg(set).arg(0)), 1);
        EXPECT_EQ(Num(log.arg(bmode).arg(nut).arg(2)), 1);
        EXPECT_DOUBLE_EQ(Num("SELECT qnt FROM sale_log WHERE saleno = '" + nut + "' AND part = 2"), 4);
    }
    void SetUp() override
    {
        SlipWindow::SetUp();
        if (!db.Ok())
            return;
        ReceiptForms::Register();
        Exec("INSERT INTO options (optname, optvalue) VALUES ('전표수정로그기록', '1') ON DUPLICATE KEY UPDATE optvalue = '1'");
    }
};
}

TEST_F(SlipRoad, ASaleTypedEndToEnd)
{
    REQUIRE_FIRM();
    FrmSlip_sale* f = OpenAsMenu(1, "FrmSlip_sale_S", QStringLiteral("한빛"));
    ASSERT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
    Road(f, QStringLiteral("sale"));
}

TEST_F(SlipRoad, APurchaseTypedEndToEndWithItsAverageCost)
{
    REQUIRE_FIRM();
    FrmSlip_sale* f = OpenAsMenu(0, "FrmSlip_sale_B", QStringLiteral("한빛"));
    ASSERT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
    Road(f, QStringLiteral("buy"));
    // The average cost of every bought product is that of its purchases.
    for (const char* p : {"P00001", "P00002", "P00003"}) {
        QString shelf;
        const double expected = modMain_SQL::CalcAveCost(QString::fromLatin1(p), QStringLiteral("2026-12-16"), shelf);
        EXPECT_NEAR(Num(QStringLiteral("SELECT avecost FROM product_d WHERE pcode = '%1' AND ocode = 1").arg(p)), expected, 1e-6) << p;
    }
}

TEST_F(SlipRoad, ImportDataOfAPurchaseLine)
{
    REQUIRE_FIRM();
    modMain::UseImplant = true;
    FrmSlip_sale* f = Open(0, QStringLiteral("C0000001"));
    // No line yet.
    TestEnv::Clear();
    QTest::keyClick(f->spList(), Qt::Key_F9);
    EXPECT_TRUE(HasBox(QStringLiteral("정보를 입력할 거래자료를 먼저 선택하세요.")));
    Type(f, SlipCol::PName, Entry(f), QStringLiteral("8801"));
    const QString code = f->spList()->GetText(COL_SALENO, 1);
    f->spList()->SetActiveCell(SlipCol::Qnt, 1);
    // First opening: empty inputs; saved empty, the row is there.
    std::function<void(FrmSlip_buyadd*)> play;
    int shown = 0;
    FormRegistry::SetModalHandler([&](TaskForm* w) {
        if (auto* d = qobject_cast<FrmSlip_buyadd*>(w)) {
            ++shown;
            play(d);
        }
    });
    play = [&](FrmSlip_buyadd* d) {
        EXPECT_EQ(d->Caption(), QStringLiteral("매입 추가자료"));
        EXPECT_EQ(d->Mode(), 1);
        EXPECT_EQ(d->lblPName()->text(), QStringLiteral("볼트"));
        EXPECT_EQ(d->lblSerial()->text(), QStringLiteral("M6"));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(d->htField(i)->Text(), QString()) << i;
        EXPECT_TRUE(d->btnSave_Click());
    };
    QTest::keyClick(f->spList(), Qt::Key_F9);
    EXPECT_EQ(Count("buy_add", "buycode = '" + code + "' AND invoiceno = '' AND blno = ''"), 1);
    // Second opening: the numbers typed are stored; a third shows them, and
    // saving them unchanged says so and stays open.
    play = [&](FrmSlip_buyadd* d) {
        EXPECT_EQ(d->Mode(), 2);
        QLineEdit* inv = d->htField(0)->txtBox();
        inv->setFocus();
        QTest::keyClicks(inv, QStringLiteral("INV12345678"));  // 11 characters: the 11th is refused
        EXPECT_EQ(d->htField(0)->Text(), QStringLiteral("INV1234567"));
        d->htField(1)->SetText(QStringLiteral("BL-77"));
        d->htField(2)->SetText(QStringLiteral("면장-2026"));
        QTest::keyClick(inv, Qt::Key_F2);
    };
    QTest::keyClick(f->spList(), Qt::Key_F9);
    EXPECT_EQ(Text("SELECT CONCAT(invoiceno, '|', blno, '|', licenseno) FROM buy_add WHERE buycode = '" + code + "'"),
              QStringLiteral("INV1234567|BL-77|면장-2026"));
    play = [&](FrmSlip_buyadd* d) {
        EXPECT_EQ(d->htField(1)->Text(), QStringLiteral("BL-77"));
        TestEnv::Clear();
        EXPECT_FALSE(d->btnSave_Click());
        EXPECT_TRUE(HasBox(QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.")));
        EXPECT_TRUE(d->IsLoaded()) << "stays open";
    };
    QTest::keyClick(f->spList(), Qt::Key_F9);
    FormRegistry::SetModalHandler({});
    EXPECT_EQ(shown, 3);
    // Five Korean characters fill the invoice number's ten bytes.
    auto* d = static_cast<FrmSlip_buyadd*>(FormRegistry::Make(QStringLiteral("FrmSlip_buyadd")));
    d->Setting(code, QStringLiteral("없는코드"));
    EXPECT_EQ(d->lblPName()->text(), QStringLiteral("제품명")) << "an unknown product keeps the design text";
    d->Show();
    d->htField(0)->SetText(QString());
    d->htField(0)->txtBox()->setFocus();
    typeText(d->htField(0)->txtBox(), QStringLiteral("가나다라마바"));
    EXPECT_EQ(d->htField(0)->Text(), QStringLiteral("가나다라마"));
    d->Unload();
    // The line moved to another date takes its row along; deleted, the row goes.
    f->spList()->SetText(SlipCol::Check, 1, QStringLiteral("1"));
    emit f->spList()->ButtonClicked(SlipCol::Check, 1, 1);
    inputs = {QStringLiteral("2026-12-20")};
    AnswerInputs();
    f->btnEditDate_Click();
    modInputBox::SetHandler({});
    const QString moved = Text("SELECT code FROM buy WHERE ccode = 'C0000001' AND dealdate = '2026-12-20'");
    ASSERT_FALSE(moved.isEmpty());
    EXPECT_EQ(Count("buy_add", "buycode = '" + moved + "'"), 1);
    Exec("DELETE FROM buy WHERE code = '" + moved + "'");
    EXPECT_EQ(Count("buy_add", "1 = 1"), 0);
    modMain::UseImplant = false;
}

TEST_F(SlipRoad, StatementNumberSearchSwitchesCustomerAndMonth)
{
    REQUIRE_FIRM();
    FrmSlip_sale* f = Open(1, QStringLiteral("C0000002"));
    Type(f, SlipCol::PName, Entry(f), QStringLiteral("8801"));
    f->Unload();
    f = Open(1, QStringLiteral("C0000003"), QStringLiteral("2026-11-05"));
    Type(f, SlipCol::PName, Entry(f), QStringLiteral("8801"));
    Type(f, SlipCol::PName, Entry(f), QStringLiteral("8802"));
    Exec("UPDATE sale SET deallistno = '261105000010' WHERE ccode = 'C0000003' AND pcode = 'P00001'");
    f->Unload();
    f = Open(1, QStringLiteral("C0000002"));
    f->optListDay(1)->setChecked(true);  // the month
    QStringList asked;
    AnswerInputs(&asked);
    struct { const char* typed; int rows; } cases[] = {{"261105-00-0010", 1}, {"261105000010", 1}};
    for (const auto& c : cases) {
        inputs = {QStringLiteral("999999-99-9999"), QString::fromLatin1(c.typed)};
        TestEnv::Clear();
        f->btnFindDealNo_Click();
        EXPECT_TRUE(HasBox(QStringLiteral("『999999-99-9999』은 존재하지 않는 거래번호 입니다."))) << c.typed;
        EXPECT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000003")) << c.typed;
        EXPECT_EQ(f->WorkMonth(), QStringLiteral("2026-11")) << c.typed;
        EXPECT_EQ(f->spList()->MaxRows() - 1, c.rows) << "only the statement's lines: " << c.typed;
        EXPECT_EQ(f->spList()->GetText(SlipCol::PCode, 1), QStringLiteral("P00001"));
    }
    EXPECT_EQ(asked.value(1), QStringLiteral("999999-99-9999")) << "the previous answer is offered";
    // Cancel ends it; the next reload shows every line again.
    inputs.clear();
    f->btnFindDealNo_Click();
    f->DispSlipList(false, QString());
    EXPECT_EQ(f->spList()->MaxRows() - 1, 2);
    modInputBox::SetHandler({});
    // The product filter lists one product's lines, nothing chosen all of them.
    modMain_sel::RegisterPicker(QStringLiteral("FrmProd_sel"), [this] {
        return std::make_unique<TablePicker>("SELECT code, name FROM product_m WHERE code = 'P00002' AND name LIKE ?", &pickerShown);
    });
    f->findChild<QPushButton*>(QStringLiteral("btnFindProd"))->click();
    ASSERT_EQ(f->spList()->MaxRows() - 1, 1);
    EXPECT_EQ(f->spList()->GetText(SlipCol::PCode, 1), QStringLiteral("P00002"));
    modMain_sel::RegisterPicker(QStringLiteral("FrmProd_sel"), [this] {
        return std::make_unique<TablePicker>("SELECT code, name FROM product_m WHERE name LIKE ? AND 1 = 0", &pickerShown);
    });
    f->btnFindProd_Click();
    EXPECT_EQ(f->spList()->MaxRows() - 1, 2);
    // Without a customer the filter asks for one.
    f->fbCust()->SetCODE(QString());
    TestEnv::Clear();
    f->btnFindProd_Click();
    EXPECT_TRUE(HasBox(QStringLiteral("먼저 거래처를 입력하세요.")));
}

TEST_F(SlipRoad, MonthStepsKeepTheDayWithinTheMonth)
{
    REQUIRE_FIRM();
    FrmSlip_sale* f = Open(1, QStringLiteral("C0000003"), QStringLiteral("2026-10-31"));
    struct { int step; const char *month, *day; } cases[] = {
        {1, "2026-11", "30"}, {1, "2026-12", "30"}, {1, "2027-01", "30"}, {0, "2026-12", "30"}, {0, "2026-11", "30"},
    };
    for (const auto& c : cases) {
        f->findChild<QPushButton*>(c.step ? QStringLiteral("cmdMoveMon_1") : QStringLiteral("cmdMoveMon_0"))->click();
        EXPECT_EQ(f->WorkMonth(), QString::fromLatin1(c.month));
        EXPECT_EQ(f->WorkDay(), QString::fromLatin1(c.day)) << c.month;
        EXPECT_EQ(f->btnDate()->text(), QString::fromLatin1(c.month));
    }
}

TEST_F(SlipRoad, ViewSettingsAreStoredOnlyWhileTheWindowIsShown)
{
    REQUIRE_FIRM();
    auto ws = [](const char* section, const char* key) {
        return VbSettings::GetSetting(AppEnv::AppTitle(), QString::fromLatin1(section), QString::fromUtf8(key), QStringLiteral("-"));
    };
    FrmSlip_sale* f = Open(1, QStringLiteral("C0000003"));
    EXPECT_EQ(ws("Config", "전표블럭설정모드"), QStringLiteral("-")) << "opening stores nothing";
    EXPECT_EQ(ws("Config_Form", "전표상품IME모드"), QStringLiteral("-"));
    auto* block = f->findChild<QToolButton*>(QStringLiteral("btnBlockMode"));
    auto* ime = f->findChild<QComboBox*>(QStringLiteral("cboIME"));
    auto* sort = f->findChild<QComboBox*>(QStringLiteral("cmbSort"));
    struct { std::function<void()> act; const char *section, *key, *value; } cases[] = {
        {[&] { block->click(); }, "Config", "전표블럭설정모드", "1"},
        {[&] { block->click(); }, "Config", "전표블럭설정모드", "0"},
        {[&] { ime->setCurrentIndex(1); }, "Config_Form", "전표상품IME모드", "1"},
        {[&] { ime->setCurrentIndex(2); }, "Config_Form", "전표상품IME모드", "2"},
        {[&] {
             sort->setCurrentIndex(1);
             emit sort->activated(1);
         },
         "Config_Form", "전표_정렬기준", "1"},
    };
    for (const auto& c : cases) {
        c.act();
        EXPECT_EQ(ws(c.section, c.key), QString::fromLatin1(c.value)) << c.key;
    }
    EXPECT_TRUE(f->spList()->EditModePermanent()) << "block mode off again: cells edit at once";
    // Real-time profit: refused under first-in first-out, else the shared option.
    auto* profit = f->findChild<QCheckBox*>(QStringLiteral("ChkRealTimeProfit"));
    ASSERT_TRUE(profit);
    const int method = modMain::StockValueMethod;
    modMain::StockValueMethod = 0;
    TestEnv::Clear();
    profit->setChecked(true);
    EXPECT_TRUE(HasBox(QStringLiteral("선입선출은 실시간 이익계산이 지원되지 않습니다.")));
    EXPECT_FALSE(profit->isChecked());
    EXPECT_EQ(modMain_SQL::GetOption(QStringLiteral("실시간이익계산"), QStringLiteral("-")), QStringLiteral("0"));
    modMain::StockValueMethod = 1;
    profit->setChecked(true);
    EXPECT_EQ(modMain_SQL::GetOption(QStringLiteral("실시간이익계산"), QStringLiteral("-")), QStringLiteral("1"));
    modMain::StockValueMethod = method;
}

TEST_F(SlipRoad, ACardReceiptFromTheVoucherCarriesItsFeeIntoTheDaysLines)
{
    REQUIRE_FIRM();
    modMain::CurUserCode = QStringLiteral("00");
    Exec("INSERT INTO crcard (code, name, fee, setday) VALUES (1, '국민카드', 2.5, 3)");
    FrmSlip_sale* f = Open(1, QStringLiteral("C0000003"));
    Type(f, SlipCol::PName, Entry(f), QStringLiteral("8801"));
    Type(f, SlipCol::PName, Entry(f), QStringLiteral("8802"));
    Type(f, SlipCol::ChargeRate, 2, QStringLiteral("1"));
    const QString first = f->spList()->GetText(COL_SALENO, 1), second = f->spList()->GetText(COL_SALENO, 2);
    int shown = 0;
    FormRegistry::SetModalHandler([&](TaskForm* w) {
        auto* r = qobject_cast<FrmSlip_recv*>(w);
        if (!r)
            return;
        ++shown;
        EXPECT_EQ(r->fbCust()->CODE(), QStringLiteral("C0000003"));
        EXPECT_EQ(r->hdField(0)->Text(), QStringLiteral("2026-12-16")) << "the voucher's day";
        EXPECT_TRUE(r->chkContinueAdd()->isVisibleTo(r));
        for (int i = 0; i < r->cmbCashType()->count(); ++i)
            if (r->cmbCashType()->itemData(i).toInt() == 8)
                r->cmbCashType()->setCurrentIndex(i);
        r->htField(2)->SetText(QStringLiteral("1000"));
        r->cmbCRCard()->setCurrentIndex(r->cmbCRCard()->findText(QStringLiteral("국민카드")));
        r->cmbCRCard_Validate();
        r->htField(8)->SetText(QStringLiteral("A1"));
        ASSERT_TRUE(r->btnSave_Click());
    });
    QTest::keyClick(f->spList(), Qt::Key_F5);
    FormRegistry::SetModalHandler({});
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Count("receive", "ccode = 'C0000003' AND dealdate = '2026-12-16' AND amount = 1000 AND type = 8"), 1);
    EXPECT_DOUBLE_EQ(Col("sale", first, "chargerate"), 2.5) << "a line without a rate takes the card's";
    EXPECT_DOUBLE_EQ(Col("sale", second, "chargerate"), 1) << "a line with its own rate keeps it";
    EXPECT_DOUBLE_EQ(SaleBaln("C0000003"), Num("SELECT SUM(total) FROM sale WHERE ccode = 'C0000003'") - 1000);
    EXPECT_DOUBLE_EQ(VbVal(f->spSum()->GetText(7, 1)), SaleBaln("C0000003")) << "the totals after the receipt";
}

// 입금 F5 (출금 F5 in the purchase voucher) proposes what the customer still
// owes of the day: the day's lines less the day's receipts (payments). A day
// paid over proposes nothing, since a negative amount taken would raise the
// balance; F2 on it is refused and nothing is stored. A day paid in part
// proposes the rest, which F2 stores.
TEST_F(SlipRoad, ThePayKeyProposesOnlyWhatTheDayStillOwes)
{
    REQUIRE_FIRM();
    modMain::CurUserCode = QStringLiteral("00");
    modMain_SQL::PassAuthority(QStringLiteral("FrmSlip_recv_S_cash"), QStringLiteral("현금입금"), 2);
    struct Case {
        const char* road;
        int mode;
        double paidBeyond;  // the day's money less the day's lines
        double proposed;
    };
    const Case cases[] = {
        {"sales voucher, paid over", 1, 3900, 0},
        {"sales voucher, paid in part", 1, -600, 600},
        {"purchase voucher, paid over", 0, 3900, 0},
        {"purchase voucher, paid in part", 0, -600, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        const bool sale = c.mode == 1;
        const QString lines = sale ? "sale" : "buy", money = sale ? "receive" : "payment";
        Exec("DELETE FROM " + money);
        FrmSlip_sale* f = Open(c.mode, QStringLiteral("C0000003"));
        Type(f, SlipCol::PName, Entry(f), QStringLiteral("8801"));
        Type(f, SlipCol::Qnt, 1, QStringLiteral("3"));
        Type(f, SlipCol::Price, 1, QStringLiteral("1200"));
        const double day = Num("SELECT SUM(total) FROM " + lines + " WHERE ccode = 'C0000003' AND dealdate = '2026-12-16'");
        ASSERT_GT(day, 0);
        Exec(QStringLiteral("INSERT INTO %1 (ocode, ccode, dealdate, amount, dc, type) VALUES (1, 'C0000003', '2026-12-16', %2, 0, 1)")
                 .arg(money)
                 .arg(day + c.paidBeyond));
        const auto balance = [&] { return sale ? SaleBaln("C0000003") : BuyBaln("C0000003"); };
        const double before = balance();
        QString proposal;
        int shown = 0;
        FormRegistry::SetModalHandler([&](TaskForm* w) {
            auto* r = qobject_cast<FrmSlip_recv*>(w);
            if (!r)
                return;
            ++shown;
            proposal = r->htField(2)->Text();
            r->Show();
            QApplication::setActiveWindow(r);
            QApplication::processEvents();
            QWidget* at = QApplication::focusWidget();
            ASSERT_NE(at, nullptr);
            TestEnv::Clear();
            QTest::keyClick(at, Qt::Key_F2);
            QApplication::processEvents();
        });
        QTest::keyClick(f->spList(), Qt::Key_F5);
        FormRegistry::SetModalHandler({});
        ASSERT_EQ(shown, 1);
        EXPECT_DOUBLE_EQ(VbVal(proposal), c.proposed) << proposal.toStdString();
        EXPECT_EQ(Count(money, "ccode = 'C0000003'"), c.proposed > 0 ? 2 : 1);
        EXPECT_DOUBLE_EQ(balance(), before - c.proposed) << "what the customer owes never rises by a receipt";
        if (c.proposed == 0)
            EXPECT_TRUE(HasBox(QStringLiteral("입금액이나 할인금액을 입력하세요."))) << "the save of nothing refused";
        FormRegistry::UnloadAll();
    }
}

// A receipt saved in another window (the ledger opens one by its code): the
// open voucher's totals and balance follow at once.
TEST_F(SlipRoad, AReceiptSavedElsewhereRefreshesTheOpenVouchersTotals)
{
    REQUIRE_FIRM();
    modMain::CurUserCode = QStringLiteral("00");
    FrmSlip_sale* f = Open(1, QStringLiteral("C0000003"));
    Type(f, SlipCol::PName, Entry(f), QStringLiteral("8801"));
    auto receipt = [&](int mode, const QString& param, const char* amount) {
        auto* r = qobject_cast<FrmSlip_recv*>(FormRegistry::Make(QStringLiteral("FrmSlip_recv")));
        ASSERT_NE(r, nullptr);
        r->SetFormMode(mode, 1, param, 0);
        if (mode == 1)
            r->hdField(0)->SetText(QStringLiteral("2026-12-16"));
        r->htField(2)->SetText(QString::fromLatin1(amount));
        ASSERT_TRUE(r->btnSave_Click());
        r->Unload();
    };
    receipt(1, QStringLiteral("C0000003"), "700");
    EXPECT_DOUBLE_EQ(VbVal(f->spSum()->GetText(7, 1)), SaleBaln("C0000003")) << "after a new receipt";
    EXPECT_DOUBLE_EQ(VbVal(f->spSum()->GetText(6, 1)), 700);
    receipt(2, Text("SELECT code FROM receive WHERE ccode = 'C0000003'"), "400");
    EXPECT_DOUBLE_EQ(VbVal(f->spSum()->GetText(7, 1)), SaleBaln("C0000003")) << "after the receipt was changed";
    EXPECT_DOUBLE_EQ(VbVal(f->spSum()->GetText(6, 1)), 400);
}

// A customer the voucher does not know is registered from its name box: the
// clerk types the name there, walks through the editor by Enter and saves
// with F2. The name and the short name made from it are stored whole, and a
// field the clerk never typed (the recipient) stops nothing.
TEST_F(SlipRoad, ANewCustomerTypedInTheVoucherIsRegisteredWithTheNameItWasTypedWith)
{
    REQUIRE_FIRM();
    const QString typed = QString(35, u'새');  // 70 bytes: more than the name boxes take by typing
    int shown = 0;
    FormRegistry::SetModalHandler([&](TaskForm* t) {
        auto* ed = qobject_cast<FrmCust_save*>(t);
        ASSERT_NE(ed, nullptr);
        ++shown;
        ed->Show();
        QApplication::setActiveWindow(ed->window());
        (void)QTest::qWaitForWindowActive(ed->window());
        QApplication::processEvents();
        for (int i = 0; i < 3; ++i) {
            QWidget* at = QApplication::focusWidget();
            ASSERT_NE(at, nullptr);
            QTest::keyClick(at, Qt::Key_Return);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QApplication::processEvents();
    });
    FrmSlip_sale* f = Open(1, {}, {});
    f->InitForm(SlipStart{1, {}, {}, QStringLiteral("2026-12-16"), {}});
    QLineEdit* cust = f->fbCust()->txtName();
    cust->setFocus();
    typeText(cust, typed);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(cust, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(HasBox(QStringLiteral("저장할 수 있습니다")));
    EXPECT_FALSE(HasBox(QStringLiteral("입력길이 초과")));
    const QString code = f->fbCust()->CODE();
    ASSERT_FALSE(code.isEmpty());
    EXPECT_EQ(Text("SELECT CONCAT_WS('/', compname, compalias) FROM customer WHERE code = '" + code + "'"),
              typed + u'/' + typed);
}

// The daily road as a clerk types it from the menu, every key to whatever
// holds the focus: the window opens with the focus in the customer box, the
// name is typed there after a click and taken by Enter, then the first
// line's code, quantity and price; Enter after the price stands in the
// discount, where a discount over the line's own amount is refused, whether
// the clerk types at ease or ahead of the window. Run as it is and on
// displays of both sizes under a window manager.
TEST_F(SlipRoad, TheFirstLineTakesTheCodeTypedAfterTheCustomer)
{
    REQUIRE_FIRM();
    modMain::CurUserCode = QStringLiteral("00");
    modMain::CurLoginID = QStringLiteral("ADMIN");
    const struct {
        int mode;
        const char* right;
        const char* table;
        const char* typed;
        const char* ccode;
    } cases[] = {{1, "FrmSlip_sale_S", "sale", "한빛", "C0000001"}, {0, "FrmSlip_sale_B", "buy", "동해", "C0000002"}};
    for (const Pace pace : ClerkPaces())
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        SCOPED_TRACE(Said(pace));
        Restart();
        ASSERT_TRUE(modMain_SQL::PassAuthority(QString::fromLatin1(c.right), QStringLiteral("전표 등록")));
        // As the menu opens it: an empty voucher of the day, brought to the front.
        auto* f = static_cast<FrmSlip_sale*>(FormRegistry::OpenWithInit(kSlipSale, SlipStart{c.mode, {}, {}, {}, {}}));
        ASSERT_NE(f, nullptr);
        modFrmCtrl::FormFocus(f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(f->window()));
        QApplication::processEvents();
        QLineEdit* cust = f->fbCust()->txtName();
        EXPECT_EQ(QApplication::focusWidget(), cust) << "the voucher opens with the focus in the customer box";
        QTest::mouseClick(cust, Qt::LeftButton);
        const auto key = [pace](const QString& typed) { KeysIntoFocus(typed, pace); };
        fpSpread* sp = f->spList();
        if (pace == Pace::Server) {
            // The customer and the line at once: the code, the quantity
            // and the price typed right after the customer's Enter.
            EntriesIntoFocus({QString::fromUtf8(c.typed), QStringLiteral("P00001"), QStringLiteral("3"), QStringLiteral("1200")},
                             pace);
            ASSERT_EQ(f->fbCust()->CODE(), QString::fromLatin1(c.ccode));
        } else {
            key(QString::fromUtf8(c.typed));
            ASSERT_EQ(f->fbCust()->CODE(), QString::fromLatin1(c.ccode));
            ASSERT_EQ(sp->MaxRows(), 1) << "an empty day";
            EXPECT_EQ(sp->ActiveCol(), SlipCol::PName);
            EXPECT_EQ(QApplication::focusWidget(), sp->indexWidget(sp->model()->index(0, SlipCol::PName - 1)))
                << "the input line's code cell takes the keys";
            key(QStringLiteral("P00001"));
            EXPECT_EQ(sp->GetText(SlipCol::PCode, 1), QStringLiteral("P00001"));
            EXPECT_EQ(sp->ActiveCol(), SlipCol::Qnt);
            key(QStringLiteral("3"));
            EXPECT_EQ(sp->ActiveCol(), SlipCol::Price);
            key(QStringLiteral("1200"));
        }
        const QString table = QString::fromLatin1(c.table);
        const QString stored = QStringLiteral("SELECT CONCAT(ccode, '|', pcode, '|', qnt, '|', price, '|', dc, '|', total) FROM ") + table;
        EXPECT_EQ(Text(stored), QString::fromLatin1(c.ccode) + "|P00001|3|1200|0|" + (c.mode == 1 ? "3960" : "3600"));
        EXPECT_FALSE(HasBox(QStringLiteral("상품명을 먼저 입력하세요.")));
        EXPECT_FALSE(HasBox(QStringLiteral("규격을 직접 수정할 경우")));
        // The discount of the line follows its price; one over the line's
        // own amount is refused and leaves the cell as it was.
        ASSERT_EQ(sp->ActiveCol(), SlipCol::Dc);
        ASSERT_EQ(sp->ActiveRow(), 1);
        TestEnv::Clear();
        key(QStringLiteral("200001"));
        QTest::qWait(50);
        EXPECT_TRUE(HasBox(QStringLiteral("할인금액이 금액보다 클 수 없습니다"))) << TestEnv::Boxes().value(0).prompt.toStdString();
        EXPECT_FALSE(HasBox(QStringLiteral("특별DC")));
        EXPECT_EQ(Text(stored), QString::fromLatin1(c.ccode) + "|P00001|3|1200|0|" + (c.mode == 1 ? "3960" : "3600"));
        EXPECT_EQ(VbVal(sp->GetText(SlipCol::Dc, 1)), 0);
        ExpectConsistent();
        f->Unload();
        QApplication::processEvents();
    }
}

TEST_F(SlipRoad, TheFirstLineTakesTheCodeOnEitherScreen)
{
    if (ondisplay::OnTheDisplay())
        return;
    for (const QSize screen : {QSize(1600, 1000), QSize(1024, 768)})
        ondisplay::RunOnDisplay("SlipRoad.TheFirstLineTakesTheCodeTypedAfterTheCustomer", screen, &ondisplay::kLoaded);
}


// A code typed while the server refuses the connection: one connect box, the
// code kept in its cell, and the next Enter once the server takes it again
// looks it up.
TEST_F(SlipRoad, ACodeTypedWhileTheServerIsDownIsLookedUpOnTheNextEnter)
{
    REQUIRE_FIRM();
    const QString user = QStringLiteral("kvx_slip%1").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(db.Exec(QStringLiteral("CREATE USER IF NOT EXISTS '%1'@'localhost' IDENTIFIED BY 'slip-pw'").arg(user)));
    struct Drop {
        TestDb& db;
        QString user;
        ~Drop() { db.Exec(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost'").arg(user)); }
    } drop{db, user};
    ASSERT_TRUE(db.Exec(QStringLiteral("GRANT ALL ON `%1`.* TO '%2'@'localhost'").arg(db.Name(), user)));
    auto c = std::make_unique<cMySQL>();
    ASSERT_TRUE(c->real_connect(TestDb::Host(), user, QStringLiteral("slip-pw"), db.Name(), 0, TestDb::Socket(), 0, false));
    const unsigned long id = c->thread_id();
    modMySQL_Func::g_oMySQL[0] = std::move(c);
    FrmSlip_sale* f = OpenAsMenu(1, "FrmSlip_sale_S", QStringLiteral("한빛"));
    QApplication::processEvents();
    ASSERT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
    fpSpread* sp = f->spList();
    ASSERT_EQ(sp->ActiveCol(), SlipCol::PName);
    auto key = [](const QString& text) {
        if (!text.isEmpty())
            QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    };

    ASSERT_TRUE(db.Exec(QStringLiteral("ALTER USER '%1'@'localhost' ACCOUNT LOCK").arg(user)));
    ASSERT_TRUE(db.Exec(QStringLiteral("KILL CONNECTION %1").arg(id)));
    QTest::qWait(100);
    TestEnv::Clear();
    key(QStringLiteral("P00001"));
    QStringList boxes;
    for (const auto& b : TestEnv::Boxes())
        boxes << b.prompt;
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString();
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("계정은 잠겨 있습니다"))) << boxes[0].toStdString();
    EXPECT_EQ(sp->GetText(SlipCol::PName, 1), QStringLiteral("P00001"));
    EXPECT_EQ(sp->ActiveCol(), SlipCol::PName);
    EXPECT_EQ(Count("sale"), 0);

    ASSERT_TRUE(db.Exec(QStringLiteral("ALTER USER '%1'@'localhost' ACCOUNT UNLOCK").arg(user)));
    TestEnv::Clear();
    key(QString());
    EXPECT_EQ(sp->GetText(SlipCol::PCode, 1), QStringLiteral("P00001"));
    EXPECT_EQ(sp->ActiveCol(), SlipCol::Qnt);
    key(QStringLiteral("3"));
    key(QStringLiteral("1200"));
    EXPECT_EQ(Text("SELECT CONCAT(ccode, '|', pcode, '|', qnt, '|', price) FROM sale"), "C0000001|P00001|3|1200");
    EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << TestEnv::Boxes().value(0).prompt.toStdString();
}
