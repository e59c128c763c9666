// The dialogs of the counter: product hot keys, POS settings, the receipt
// kind and the cash on hand.
#include "PosFixture.h"
#include "pos/FrmPosHotKey.h"
#include "pos/FrmPosMoney.h"
#include "pos/FrmPosSetUp.h"
#include "pos/FrmSlip_posrcptsel.h"
#include "pos/VanSimulator.h"
#include "pos/modVan.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/ucFindBox.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Reads the stored setting rather than the window, so a test sees what was really saved. A key
// that was never saved compares equal to an empty string.
QString config(const QString& key) { return VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"), key); }
QString van(const QString& key) { return VbSettings::GetSetting(modVan::kCommonApp, modVan::kVanSection, key); }
// A file that can't be opened gives the same empty result as an empty file.
QByteArray fileBytes()
{
    QFile f(FrmPosHotKey::FilePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// Creates a dialog directly, without FormRegistry, and runs Load before it is shown so that its
// fields are filled from the stored settings. The tests close it through Unload or the dialog's
// own buttons and never delete it themselves.
template <class T>
T* Loaded()
{
    auto* f = new T;
    f->Load();
    f->show();
    return f;
}
}

TEST_F(PosTest, HotKeyWindowKeepsTheFileInKeyOrder)
{
    REQUIRE_FIRM();
    QDir().mkpath(AppEnv::AppFile(QStringLiteral("DBS")));
    {
        QFile f(FrmPosHotKey::FilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each line is a key letter followed directly by a product code. The four lines are out of
        // order on purpose and include a digit key, a lower-case key and a code that has no
        // product.
        f.write("ZP00002\r\n1P00001\r\nkP00001\r\nXP99999\r\n");
    }
    auto* w = Loaded<FrmPosHotKey>();
    fpSpread* sp = w->spList();
    // The grid holds the alphabet in two halves of 13 rows, each with four columns for key, code,
    // name and norm. A to M start at column 1 and N to Z at column 5, so Z, the 26th letter, is at
    // row 26 - 13 = 13, and X, the 24th, at row 11.
    EXPECT_EQ(sp->GetText(5, 13), QStringLiteral("Z"));
    EXPECT_EQ(sp->GetText(6, 13), QStringLiteral("P00002"));
    EXPECT_EQ(sp->GetText(7, 13), QStringLiteral("너트"));
    EXPECT_EQ(sp->GetText(2, 11), QString());            // lower case k is skipped
    EXPECT_EQ(sp->GetText(6, 11), QStringLiteral("P99999"));  // a code without product stays alone
    EXPECT_EQ(sp->GetText(7, 11), QString());

    // K gets a product through its barcode typed in the name cell.
    sp->SetText(3, 11, QStringLiteral("8801"));
    // The test writes the cell and then calls the edit handler itself. The barcode in the name
    // column is resolved to the product, and the code and norm cells beside it are filled in.
    w->CellEdited(3, 11, QString(), true);
    EXPECT_EQ(sp->GetText(2, 11), QStringLiteral("P00001"));
    EXPECT_EQ(sp->GetText(4, 11), QStringLiteral("M6"));
    EXPECT_TRUE(w->m_bChanged);
    // A key letter in use by a product elsewhere is refused; a lower-case letter is raised.
    TestEnv::Clear();
    // The letter is raised to Z before the check for duplicates, and Z already belongs to P00002.
    // On a refusal the cell goes back to the old text, which is passed as the third argument.
    sp->SetText(1, 1, QStringLiteral("z"));
    w->CellEdited(1, 1, QStringLiteral("A"), false);
    EXPECT_TRUE(HasBox(QStringLiteral("이미 동일한 키가 지정되어 있습니다.")));
    EXPECT_EQ(sp->GetText(1, 1), QStringLiteral("A"));
    sp->SetText(1, 1, QStringLiteral("3"));
    w->CellEdited(1, 1, QStringLiteral("A"), false);
    EXPECT_TRUE(HasBox(QStringLiteral("A~Z만 입력가능합니다.")));
    EXPECT_EQ(sp->GetText(1, 1), QStringLiteral("A"));
    // The stray X is deleted (the cursor on any cell of its group).
    sp->SetActiveCell(8, 11);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    w->btnRecDel_Click();
    EXPECT_EQ(sp->GetText(6, 11), QString());
    // Deleting clears the product but leaves the key letter, so the row can be given another
    // product.
    EXPECT_EQ(sp->GetText(5, 11), QStringLiteral("X"));

    w->btnSave_Click();
    EXPECT_FALSE(w->m_bChanged);
    // Only keys that have a product are written, in alphabetical order whatever the order of the
    // old file. The digit and lower-case lines skipped on loading are therefore gone after a save.
    EXPECT_EQ(fileBytes(), QByteArray("KP00001\r\nZP00002\r\n"));

    // The switch is stored as soon as it changes.
    w->chkHKeyEnable()->click();
    EXPECT_EQ(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config_Form"), QStringLiteral("포스단축키사용")),
              QStringLiteral("0"));
    // Closing with unsaved changes asks; No keeps the window.
    sp->SetActiveCell(2, 11);
    // The answers are used up in order: Yes to the question about deleting, then No to the one
    // about closing. The deletion is what makes the window changed again after the save.
    TestEnv::QueueAnswers({modMsgBox::AnsYes, modMsgBox::AnsNo});
    w->btnRecDel_Click();
    EXPECT_FALSE(w->Unload());
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    EXPECT_TRUE(w->Unload());
}

TEST_F(PosTest, SettingsStoreTheTerminalTheSimulatorAndTheDefaultCustomer)
{
    REQUIRE_FIRM();
    VbSettings::SaveSetting(modVan::kCommonApp, modVan::kVanSection, QStringLiteral("VAN구분"), QStringLiteral("1"));
    auto* w = Loaded<FrmPosSetUp>();
    EXPECT_TRUE(w->optVan(1)->isChecked());
    EXPECT_EQ(w->htField(0)->text(), QStringLiteral("2"));
    EXPECT_EQ(w->htField(1)->text(), QStringLiteral("2"));
    EXPECT_EQ(w->htField(2)->text(), QStringLiteral("1"));
    EXPECT_FALSE(w->chkSimulator()->isChecked());
    // The customer comes from the options row POS_CCODE_1 that the fixture inserted, not from the
    // settings.
    EXPECT_EQ(w->fbCust()->CODE(), QStringLiteral("C0000003"));
    w->txtTerminalNo()->setText(QStringLiteral("1234567890"));
    // The network is chosen before OK because the permitted length of the terminal number depends
    // on it; ten digits would be too long for STAR POS or KICC.
    w->optVan(2)->setChecked(true);
    w->chkSimulator()->setChecked(true);
    w->chkNoQMsg()->setChecked(true);
    w->fbCust()->FindName(QStringLiteral("C0000001"));
    // The card log is stored at once, even when the window is cancelled.
    w->chkCRCardLodWrite()->click();
    EXPECT_EQ(config(QStringLiteral("POS카드결제로그남김")), QStringLiteral("1"));
    // The running flag has to follow along with the stored setting, so logging starts without a
    // restart.
    EXPECT_TRUE(modVan::VanLogOn);
    w->btnOK_Click();
    EXPECT_EQ(config(QStringLiteral("POS단말기번호")), QStringLiteral("1234567890"));
    EXPECT_EQ(van(QStringLiteral("VAN구분")), QStringLiteral("2"));
    EXPECT_EQ(van(QStringLiteral("모의단말기")), QStringLiteral("1"));
    // Ticking the box turns a simulator that was off into one that approves.
    EXPECT_EQ(VanSimulator::Current(), VanSimulator::Scenario::Approve);
    EXPECT_EQ(config(QStringLiteral("POS삭제시묻지않기")), QStringLiteral("1"));
    EXPECT_EQ(Text(QStringLiteral("SELECT optvalue FROM options WHERE optname = 'POS_CCODE_1'")), QStringLiteral("C0000001"));
    w->Unload();

    // A kind this window does not offer stays, the simulator's test answer too.
    VbSettings::SaveSetting(modVan::kCommonApp, modVan::kVanSection, QStringLiteral("VAN구분"), QStringLiteral("6"));
    // Refuse also counts as switched on, so the box shows ticked. OK with the box still ticked
    // must not reset the scenario to Approve.
    VanSimulator::SetScenario(VanSimulator::Scenario::Refuse);
    w = Loaded<FrmPosSetUp>();
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(w->optVan(i)->isChecked());
    EXPECT_TRUE(w->chkSimulator()->isChecked());
    w->btnOK_Click();
    EXPECT_EQ(van(QStringLiteral("VAN구분")), QStringLiteral("6"));
    EXPECT_EQ(VanSimulator::Current(), VanSimulator::Scenario::Refuse);
    w->Unload();
    // Cancel stores nothing.
    w = Loaded<FrmPosSetUp>();
    // Both edits differ from what is stored, so a Cancel that saved either one would show up in
    // the checks below.
    w->chkSimulator()->setChecked(false);
    w->txtTerminalNo()->setText(QStringLiteral("x"));
    w->btnCancel_Click();
    w->Unload();
    EXPECT_EQ(config(QStringLiteral("POS단말기번호")), QStringLiteral("1234567890"));
    EXPECT_EQ(VanSimulator::Current(), VanSimulator::Scenario::Refuse);
}

TEST_F(PosTest, ReceiptKindDialog)
{
    REQUIRE_FIRM();
    auto* w = Loaded<FrmSlip_posrcptsel>();
    EXPECT_TRUE(w->Option1(0)->isChecked());
    w->Option1(2)->setChecked(true);
    w->btnCancel_Click();
    EXPECT_FALSE(w->m_bOk);
    w->Unload();
    // The third option was selected before Cancel, yet nothing has been stored: only OK writes the
    // choice.
    EXPECT_EQ(config(QStringLiteral("POS영수증종류")), QString());
    w = Loaded<FrmSlip_posrcptsel>();
    w->Option1(1)->setChecked(true);
    w->btnOK_Click();
    EXPECT_TRUE(w->m_bOk);
    w->Unload();
    EXPECT_EQ(config(QStringLiteral("POS영수증종류")), QStringLiteral("1"));
    // A stored kind outside the three opens all the same.
    VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config"), QStringLiteral("POS영수증종류"), QStringLiteral("7"));
    w = Loaded<FrmSlip_posrcptsel>();
    EXPECT_FALSE(w->Option1(0)->isChecked() || w->Option1(1)->isChecked() || w->Option1(2)->isChecked());
    w->Unload();
}

TEST_F(PosTest, CashOnHandCountsTheDaysCashOnly)
{
    REQUIRE_FIRM();
    const QString d = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Of these receipts only 30000 + 20000 = 50000 count: the 70000 is not of type 1 and the 99000
    // belongs to site 2.
    Exec("INSERT INTO receive (ocode, dealdate, ccode, type, amount) VALUES (1, '" + d + "', 'C0000001', 1, 30000), "
         "(1, '" + d + "', 'C0000002', 1, 20000), (1, '" + d + "', 'C0000001', 5, 70000), "
         "(2, '" + d + "', 'C0000001', 1, 99000)");
    Exec("INSERT INTO payment (ocode, dealdate, ccode, type, amount) VALUES (1, '" + d + "', 'C0000001', 1, 20000)");
    // Only lines with ctype 1 count, so the outlay of 1000 under ctype 2 stays out while 5000 goes
    // out and 4000 comes in.
    Exec("INSERT INTO cashbook (ocode, sdate, ctype, outlay, income) VALUES (1, '" + d + "', 1, 5000, 0), "
         "(1, '" + d + "', 2, 1000, 0), (1, '" + d + "', 1, 0, 4000)");
    // The cash-book lines the receipt voucher wrote for its cash receipts: the
    // receipts themselves, counted once.
    Exec("INSERT INTO cashbook (ocode, sdate, ctype, income, recvcode) SELECT ocode, dealdate, 1, amount, code "
         "FROM receive WHERE type = 1");
    auto* w = Loaded<FrmPosMoney>();
    EXPECT_EQ(w->lblData(0)->text(), QStringLiteral("0"));
    TestEnv::Clear();
    w->btnEditList_Click();
    EXPECT_TRUE(HasBox(QStringLiteral("해당일자에 입력된 시작금액이 한건도 없습니다.")));

    // Answers for the next two prompts, one with a thousands separator and one without; both forms
    // must be read as amounts.
    inputs = {QStringLiteral("100,000"), QStringLiteral("120000")};
    w->btnStartMoney_Click();
    w->btnStartMoney_Click();
    // The later entry replaces the earlier one as the starting amount; the two are not added up,
    // though both rows stay in posmoney.
    EXPECT_EQ(w->lblData(0)->text(), QStringLiteral("120,000"));
    EXPECT_EQ(w->lblData(1)->text(), QStringLiteral("54,000"));
    EXPECT_EQ(w->lblData(2)->text(), QStringLiteral("25,000"));
    // Start plus income less outlay: 120,000 + 54,000 - 25,000 = 149,000, where income is 50,000 +
    // 4,000 and outlay is 20,000 paid + 5,000 from the cash book.
    EXPECT_EQ(w->lblData(3)->text(), QStringLiteral("149,000"));
    EXPECT_EQ(Count(QStringLiteral("posmoney"), QStringLiteral("ocode = 1 AND regucode = '01' AND itype = 0")), 2);
    // The shown amount confirmed unchanged inserts nothing; a word is refused.
    inputs = {QStringLiteral("120,000"), QStringLiteral("abc")};
    w->btnStartMoney_Click();
    TestEnv::Clear();
    w->btnStartMoney_Click();
    EXPECT_FALSE(TestEnv::Boxes().isEmpty());
    // Still the two rows from before: neither the unchanged amount nor the word added one.
    EXPECT_EQ(Count(QStringLiteral("posmoney")), 2);

    TestEnv::Clear();
    w->btnEditList_Click();
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    const QStringList lines = TestEnv::Boxes().front().prompt.split(QStringLiteral("\r\n"));
    // Stops the test here if the list is too short, since the lines are read by index below: a
    // rule at 1, then the entries from 2 on, in the order they were entered.
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[1], QString(26, QLatin1Char('=')));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("     1   ")));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("        100,000")));
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral("        120,000")));
    w->Unload();
}

TEST_F(PosTest, CashOnHandNeedsItsRight)
{
    REQUIRE_FIRM();
    auto* pos = dynamic_cast<FrmSlip_pos*>(FormRegistry::Get(QStringLiteral("FrmSlip_pos")));
    ASSERT_TRUE(pos);
    TestEnv::Clear();
    pos->btnPosMoney_Click();  // user 01 has no right
    EXPECT_TRUE(HasBox(QStringLiteral("해당메뉴[포스시재확인] 사용권한이 없습니다.")));
    // The modal handler of the fixture counts the windows shown, so 0 proves that the refusal came
    // before the dialog was opened.
    EXPECT_EQ(modals, 0);
    // The same button on the same window now opens the dialog, so the right is checked at each
    // press and not once when the window opens.
    modMain::CurUserCode = QStringLiteral("00");
    pos->btnPosMoney_Click();
    EXPECT_EQ(modals, 1);
}

TEST_F(PosTest, SettingsRefuseATerminalNumberTheChosenNetworkCannotCarry)
{
    REQUIRE_FIRM();
    auto* w = Loaded<FrmPosSetUp>();
    w->Show();
    struct Case {
        int van;
        const char* typed;
        bool taken;
    };
    // STAR POS and KICC records keep 8 bytes for it, KS NET and NICE 10.
    const Case cases[] = {{modVan::KindStarPos, "1234567890", false}, {modVan::KindKicc, "123456789", false},
                          {modVan::KindStarPos, "T1234567", true},    {modVan::KindNice, "1234567890", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TestEnv::Clear();
        // Clears the stored number so that a value left by an earlier case can't pass for the
        // result of this one.
        VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config"), QStringLiteral("POS단말기번호"), QString());
        w->optVan(c.van)->setChecked(true);
        w->txtTerminalNo()->setFocus();
        w->txtTerminalNo()->clear();
        QTest::keyClicks(w->txtTerminalNo(), QString::fromLatin1(c.typed));
        w->btnOK_Click();
        if (c.taken) {
            EXPECT_EQ(config(QStringLiteral("POS단말기번호")), QString::fromLatin1(c.typed));
            EXPECT_FALSE(HasBox(QStringLiteral("최대")));
            // An accepted number finishes with that window, so the next case gets a new one. After
            // a refusal the loop goes on with the same window, which must still be usable.
            w = Loaded<FrmPosSetUp>();
            w->Show();
        } else {
            // The limit in the message is taken from TermNoWidth, so the text and the check have
            // to agree for each network.
            EXPECT_TRUE(HasBox(QStringLiteral("[단말기번호] 최대 %1자리").arg(modVan::TermNoWidth(c.van))));
            EXPECT_EQ(config(QStringLiteral("POS단말기번호")), QString());
            EXPECT_TRUE(w->isVisible()) << "the window stays for the number to be corrected";
        }
    }
    w->Unload();
}
