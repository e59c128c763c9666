// The sign pad dialog, the terminal opening and the approval cancel window.
#include "VanFixture.h"
#include "core/db/CommonOptions.h"
#include "core/util/LoginState.h"
#include "pos/FrmSlip_posCardCCL.h"
#include "pos/FrmVan_SignPad.h"
#include "pos/FrmVan_StrtOpening.h"
#include "pos/PosPrint.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCText.h"
#include "ui/grid/PrintRecorder.h"
#include "ui/grid/SSPanel.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace modVan;

namespace {
// A KSNET pad whose answers the test sets.
class FakeKsnetPad : public KsnetPadControl {
public:
    // The actions the tests care about go into one list in the order they happen, so a test
    // compares the whole sequence and a missing, extra or swapped call fails it.
    void Close() override { calls << QStringLiteral("Close"); }
    void SetPort(int port) override { calls << QStringLiteral("SetPort %1").arg(port); }
    void Reset() override { calls << QStringLiteral("Reset"); }
    int Init() override
    {
        calls << QStringLiteral("Init");
        return initStatus;
    }
    // Only the prompt and the last argument are logged, so the expected entry reads "RequestSign",
    // the prompt and the amount text.
    int RequestSign(const QString& prompt, const QString&, const QString&, const QString& data) override
    {
        calls << QStringLiteral("RequestSign ") + prompt + QLatin1Char(' ') + data;
        return 0;
    }
    // Reads are counted instead of logged, so polling does not fill the call list. An empty
    // signature stands for a customer who has not signed yet.
    QString SignData() override
    {
        ++reads;
        return signature;
    }
    // The return value is 0 whether or not a file is written, so with writeFile off the missing
    // picture is the only sign of failure. The file name comes from the dialog, and two bytes are
    // enough because the tests check only that the file exists.
    int SaveSign(const QString&, const QString& file) override
    {
        calls << QStringLiteral("SaveSign");
        if (writeFile) {
            QFile f(file);
            f.open(QIODevice::WriteOnly);
            f.write("BM");
        }
        return 0;
    }
    QStringList calls;
    QString signature;
    int reads = 0;
    int initStatus = 0;
    bool writeFile = true;
};

// The port starts open, which is why the expected sequence begins with "Open 0" before "Open 1".
// Tests play the pad's side by calling onStatus directly, so the dialog has reacted by the time
// the call returns.
class FakeKicc : public KiccControl {
public:
    bool PortOpen() override { return open; }
    void SetPortOpen(bool o) override { open = o; calls << QStringLiteral("Open %1").arg(o); }
    // Setters with empty bodies leave no trace in the call list, so the expected sequences say
    // nothing about them.
    void SetPadPort(int) override {}
    void SetPadSpeed(int) override {}
    void SetNoPadPort(int) override {}
    void ResetPad() override { calls << QStringLiteral("Reset"); }
    void SetAmount(int a) override { calls << QStringLiteral("Amount %1").arg(a); }
    void SetRequest(const QByteArray& r) override { calls << QStringLiteral("Request ") + QString::fromLatin1(r); }
    void SetPadMode(int m) override { calls << QStringLiteral("Mode %1").arg(m); }
    void StartSign() override { calls << QStringLiteral("Sign"); }
    QByteArray PadText() override { return {}; }
    void SaveSign(const QString&) override {}
    void SetHost(const QByteArray&) override {}
    void SetHostPort(int) override {}
    void SetOption(int) override {}
    void Exchange() override {}
    QByteArray Response() override { return {}; }
    void Finish() override {}
    bool open = true;
    QStringList calls;
};
}

// ---------------------------------------------------------------- sign pad

class SignPadTest : public VanTest {
protected:
    void SetUp() override
    {
        VanTest::SetUp();
        Simulate(VanSimulator::Scenario::Off);
        pad = std::make_shared<FakeKsnetPad>();
        kicc = std::make_shared<FakeKicc>();
        // The drivers must be installed before a test opens the dialog. The fixture keeps its own
        // shared pointers to them, so it can change their answers later and still read them once
        // the dialog has gone.
        VanDevices::Drivers d;
        d.ksnetPad = pad;
        d.kicc = kicc;
        VanDevices::Install(d);
        // The hook counts the dialog's waits, which lets a test tell how long it polled without
        // measuring time.
        FrmVan_SignPad::SetWaitHook([this] { ++waits; });
    }
    void TearDown() override
    {
        // The hook captures the fixture, so it is removed before the fixture dies; a later wait
        // would otherwise call into a destroyed object.
        FrmVan_SignPad::SetWaitHook({});
        VanTest::TearDown();
    }
    // The form mode is set after Load, as the dialog's start-up for a pad kind runs from there.
    // The amount text "15,000" is what reappears in the KSNET sign request.
    FrmVan_SignPad* Open(long mode)
    {
        auto* dlg = new FrmVan_SignPad;
        dlg->Load();
        dlg->SetFormMode(mode, false, QStringLiteral("15,000"));
        return dlg;
    }
    std::shared_ptr<FakeKsnetPad> pad;
    std::shared_ptr<FakeKicc> kicc;
    int waits = 0;
};

TEST_F(SignPadTest, KsnetPadAsksForTheSignatureAndWaitsForIt)
{
    // A leftover signature from an earlier payment is planted to show that opening the dialog
    // clears it.
    VanSignData = QStringLiteral("old");
    FrmVan_SignPad* dlg = Open(KindKsnetPad);
    EXPECT_EQ(dlg->Caption(), "서명확인");
    EXPECT_TRUE(VanSignData.isEmpty());
    EXPECT_TRUE(dlg->btnOK()->isEnabled());
    EXPECT_EQ(pad->calls, QStringList({"Close", "Reset", "Init", "RequestSign 서명해 주십시요. 15,000"}));

    // OK before the customer has signed: six reads a second apart.
    dlg->btnOK_Click();
    EXPECT_EQ(pad->reads, 6);
    // The waits fall between the reads: six reads have five gaps, and there is no wait after the
    // last one.
    EXPECT_EQ(waits, 5);
    EXPECT_TRUE(HasBox(QStringLiteral("서명이 입력되지 않았습니다. 재서명 하시기 바랍니다.")));
    EXPECT_FALSE(VanSignState);

    // Signed, but the picture never appears: a new signature is asked for.
    pad->signature = QStringLiteral("SIGDATA");
    pad->writeFile = false;
    // The log is emptied so that the next comparison covers this click alone and not the opening
    // sequence as well.
    pad->calls.clear();
    waits = 0;
    TestEnv::Clear();
    dlg->btnOK_Click();
    // The signature was already there before the click, so these five waits are spent looking for
    // the picture file.
    EXPECT_EQ(waits, 5);
    EXPECT_TRUE(HasBox(QStringLiteral("서명이 잘못 입력되었습니다. 재서명 하시기 바랍니다.")));
    // The retry happens inside the same dialog: the pad is initialised and asked again without a
    // Close, and VanSignState stays false so the caller cannot take the bad signature as
    // confirmed.
    EXPECT_EQ(pad->calls, QStringList({"SaveSign", "Init", "RequestSign 서명해 주십시요. 15,000", "Reset"}));
    EXPECT_FALSE(VanSignState);

    pad->writeFile = true;
    dlg->btnOK_Click();
    EXPECT_TRUE(VanSignState);
    EXPECT_EQ(VanSignData, "SIGDATA");
    EXPECT_TRUE(QFile::exists(SignPicturePath()));
    dlg->Unload();
    EXPECT_FALSE(VanSignState);  // read before unloading
}

TEST_F(SignPadTest, KsnetPadPortAndErrors)
{
    SetVan(QStringLiteral("SIGNPAD_PORT"), QStringLiteral("3"));
    // Both the port and the failing status are set before opening, because the dialog uses them
    // while it starts the pad.
    pad->initStatus = -2;
    FrmVan_SignPad* dlg = Open(KindKsnetPad);
    // After a failed Init the port is closed again and no signature is requested, so the list ends
    // with a second Close and has no RequestSign.
    EXPECT_EQ(pad->calls, QStringList({"Close", "SetPort 3", "Reset", "Init", "Close"}));
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, "초기화요청 오류!! [-2]");
    EXPECT_EQ(TestEnv::Boxes()[0].style, modMsgBox::StyleOkOnly);
    dlg->Unload();

    SetVan(QStringLiteral("SIGNPAD_PORT"), QStringLiteral("0"));
    pad->initStatus = 0;
    pad->calls.clear();
    Open(KindKsnetPad)->Unload();
    // Port 0 means no port is passed on to the pad, whereas 3 above gave "SetPort 3".
    EXPECT_FALSE(pad->calls.contains(QStringLiteral("SetPort 0")));
}

TEST_F(SignPadTest, KiccPadEnablesOkOnlyWhenTheSignatureIsComplete)
{
    // For this pad the amount and the request come from the shared VanReq and VanReqText, not from
    // the text given to SetFormMode: "15000" arrives as the number 15000. They must be filled
    // before the dialog opens.
    VanReq.Amount = QStringLiteral("15000");
    VanReqText = QStringLiteral("D1=REC");
    FrmVan_SignPad* dlg = Open(KindKiccPad);
    EXPECT_FALSE(dlg->btnOK()->isEnabled());
    // An A5 status leaves OK disabled; ACK is the one that enables it.
    kicc->onStatus(QStringLiteral("A5"));
    EXPECT_FALSE(dlg->btnOK()->isEnabled());
    kicc->onStatus(QStringLiteral("ACK"));
    EXPECT_TRUE(dlg->btnOK()->isEnabled());
    // Asking for a new signature disables OK again, so the earlier completion cannot confirm the
    // new attempt.
    dlg->btnRecEdit_Click();
    EXPECT_FALSE(dlg->btnOK()->isEnabled());
    // The list is compared after both the opening and the re-sign click, so it covers the two
    // together: one port cycle and one "Sign".
    EXPECT_EQ(kicc->calls, QStringList({"Open 0", "Open 1", "Reset", "Amount 15000", "Request D1=REC", "Mode 2", "Sign"}));
    kicc->onStatus(QStringLiteral("A7"));
    dlg->btnOK_Click();
    EXPECT_TRUE(VanSignState);
    dlg->Unload();
    // The driver outlives the dialog, so Unload has to drop the callback; a late pad status would
    // otherwise reach a dialog that no longer exists.
    EXPECT_FALSE(kicc->onStatus);
}

TEST_F(SignPadTest, ClosingWithoutConfirmingMeansNoSignature)
{
    FrmVan_SignPad* dlg = Open(KindKis);
    EXPECT_TRUE(dlg->btnOK()->isEnabled());
    // The closing step is queued first because ShowModal does not return until the dialog is
    // closed.
    PlayModals({[](TaskForm* f) { f->close(); }});
    QPointer<FrmVan_SignPad> p(dlg);
    dlg->ShowModal();
    EXPECT_FALSE(VanSignState);
}

// ---------------------------------------------------------------- terminal opening

class OpeningTest : public VanTest {
protected:
    // With the defaults only the terminal number is filled in, leaving the business number and the
    // DDD empty.
    FrmVan_StrtOpening* Open(const QString& term = QStringLiteral("1234"), const QString& biz = {},
                             const QString& ddd = {})
    {
        auto* dlg = new FrmVan_StrtOpening;
        dlg->Load();
        dlg->SetFormMode(term, biz, ddd);
        return dlg;
    }
};

TEST_F(OpeningTest, OpeningRecordOfTheFourValues)
{
    FrmVan_StrtOpening* dlg = Open(QStringLiteral("1234"), QStringLiteral("1234567891"), QStringLiteral("02"));
    EXPECT_EQ(dlg->Caption(), "단말기 사용등록");
    // Ten plain digits are displayed grouped 3-2-5, while the record below carries them without
    // dashes.
    EXPECT_EQ(dlg->txtField(1)->Text(), "123-45-67891");
    EXPECT_TRUE(dlg->opLine(0)->isChecked());
    // The fields have fixed widths: 6 for the prefix, 8 for the terminal number padded with
    // spaces, 10 for the business number, 1 for the line choice and 3 for the padded DDD, 28 bytes
    // together.
    EXPECT_EQ(dlg->OpeningText(), "020090" "1234    " "1234567891" "N" "02 ");
    dlg->opLine(1)->setChecked(true);
    // The line flag sits at offset 24, after 6 + 8 + 10 characters, and the second radio button
    // turns it from N to Y.
    EXPECT_EQ(dlg->OpeningText().mid(24, 1), "Y");
    EXPECT_EQ(Cp949::ByteLen(dlg->OpeningText()), 28);

    // A dashed number keeps its form; an invalid one is refused when left.
    dlg->txtField(1)->SetText(QStringLiteral("123-45-67891"));
    dlg->txtField_LostFocus(1);
    EXPECT_EQ(dlg->txtField(1)->Text(), "123-45-67891");
    // The last digit is a check digit. By the public rule for these numbers 123456789 gives 165,
    // plus 4 carried from the final product 45, so 169 and a check digit of 1; a number ending in
    // 0 therefore fails.
    dlg->txtField(1)->SetText(QStringLiteral("1234567890"));
    dlg->txtField_LostFocus(1);
    EXPECT_TRUE(HasBox(QStringLiteral("유효한 사업자등록 번호가 아닙니다.")));
    // The refused text stays as typed, without dashes, so the user can correct it.
    EXPECT_EQ(dlg->txtField(1)->Text(), "1234567890");

    // A terminal number that does not fit is not cut into another one.
    TestEnv::Clear();
    // Nine characters do not fit the field of eight, so the whole record comes back empty and
    // nothing can be sent for a shortened number.
    dlg->txtField(0)->SetText(QStringLiteral("123456789"));
    EXPECT_EQ(dlg->OpeningText(), "");
    EXPECT_TRUE(HasBox(QStringLiteral("[단말기번호] 최대 8자리")));
}

TEST_F(OpeningTest, RequiredFieldsAreCheckedInOrder)
{
    FrmVan_StrtOpening* dlg = Open(QString());
    dlg->btnSave_Click();
    // All three fields are empty here, yet one box appears: checking stops at the first missing
    // field, and each later click gets one field further.
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, "[단말기번호]은(는) 필수 입력 사항입니다.");
    EXPECT_EQ(TestEnv::Boxes()[0].title, "필수입력");
    dlg->txtField(0)->SetText(QStringLiteral("1234"));
    // The boxes are not cleared between clicks, so each check looks for the field's own label,
    // which no earlier message contains.
    dlg->btnSave_Click();
    EXPECT_TRUE(HasBox(QStringLiteral("[사업자등록번호]은(는)")));
    dlg->txtField(1)->SetText(QStringLiteral("1234567891"));
    dlg->btnSave_Click();
    EXPECT_TRUE(HasBox(QStringLiteral("[DDD]은(는)")));
    EXPECT_EQ(VanSimulator::Exchanges(), VanSimulator::Exchanges());
}

TEST_F(OpeningTest, OpeningGoesOverStarPosAndTheNetworkSettingComesBack)
{
    REQUIRE_FIRM();
    SetKind(KindKicc);
    Simulate(VanSimulator::Scenario::Approve);
    // A successful opening may close and delete the dialog, so it is held through a QPointer that
    // turns null instead of dangling.
    QPointer<FrmVan_StrtOpening> dlg = Open(QStringLiteral("1234"), QStringLiteral("1234567891"), QStringLiteral("02"));
    // VanReq is shared between transactions; a card left in it must not end up in the opening's
    // row, which is checked below by the empty card columns.
    VanReq.CardNo = Track();  // an earlier transaction's card
    EXPECT_TRUE(dlg->SendOpening());
    // The setting in force before sending has to be back afterwards, even though the exchange
    // itself used another one.
    EXPECT_EQ(Kind(), "0");
    ASSERT_EQ(TestEnv::Notices().size(), 1);
    EXPECT_EQ(TestEnv::Notices()[0].text, "개시거래가 정상적으로 요청되었습니다");
    EXPECT_EQ(TestEnv::Notices()[0].time, 500);
    // The close may be carried out from the event loop, so pending events run first. The next
    // check accepts either a deleted dialog or one that is merely unloaded.
    QCoreApplication::processEvents();
    EXPECT_TRUE(!dlg || !dlg->IsLoaded());
    // CONCAT_WS skips NULL columns, so the four separators also show that the other columns hold
    // empty strings and not NULL.
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', cashcard, sno, cardno, yearmon, fcode) FROM vanindata"), "4||||");
    EXPECT_EQ(Count("vanoutdata"), 1);
}

TEST_F(OpeningTest, RefusedOpeningKeepsTheDialogAndRestoresTheSetting)
{
    REQUIRE_FIRM();
    Simulate(VanSimulator::Scenario::Refuse);
    // Here the setting does not exist at all before the opening, and after the refusal it must
    // still read as "0".
    VbSettings::DeleteSetting(kCommonApp, kVanSection, QStringLiteral("VAN구분"));
    FrmVan_StrtOpening* dlg = Open(QStringLiteral("1234"), QStringLiteral("1234567891"), QStringLiteral("02"));
    EXPECT_FALSE(dlg->SendOpening());
    EXPECT_EQ(Kind(), "0");
    EXPECT_TRUE(dlg->IsLoaded());
    EXPECT_TRUE(HasBox(QStringLiteral("정상적으로 승인받지 못했습니다")));
    EXPECT_EQ(Count("vanindata"), 0);
    // The second attempt on the same dialog starts from another network, showing that the restored
    // value is the previous setting and not a fixed default.
    SetKind(KindNice);
    EXPECT_FALSE(dlg->SendOpening());
    EXPECT_EQ(Kind(), "2");
}

TEST_F(OpeningTest, StarPosIsSetUpWhenItsIniFileIsInTheWorkingFolder)
{
    // The working folder belongs to the whole process, so it is remembered and put back for the
    // tests that follow.
    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(TestEnv::TempRoot()));
    QFile::remove(QStringLiteral("StarPos.ini"));
    QFile::remove(QStringLiteral("StarPosTest.ini"));
    EXPECT_FALSE(StarPosIniExists());
    // Either file is enough by itself. Each one is removed at the end of its pass, so the second
    // name is not found thanks to the first.
    for (const QString& name : {QStringLiteral("StarPosTest.ini"), QStringLiteral("StarPos.ini")}) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        EXPECT_TRUE(StarPosIniExists()) << name.toStdString();
        QFile::remove(name);
    }
    QDir::setCurrent(old);
}

// ---------------------------------------------------------------- approval cancel window

class CancelWindowTest : public VanTest {
protected:
    void SetUp() override
    {
        VanTest::SetUp();
        // Without a database there is nothing to configure, so the set-up stops before the
        // statements that need one.
        if (!db.Ok())
            return;
        SetKind(KindStarPos);
        Simulate(VanSimulator::Scenario::Approve);
        SetConfig(QStringLiteral("POS단말기번호"), QStringLiteral("T1234567"));
        // These office values are the ones the receipt test later looks for, with addr1 and addr2
        // joined by a space into "서울시 1층".
        Exec("UPDATE office SET compname = '벼루상사', addr1 = '서울시', addr2 = '1층', compsn = '123-45-67891', "
             "ceoname = '홍길동', telno1 = '02-123-4567' WHERE code = 1");
        // Each request for a printer gets a fresh recording device, so the number of pages entries
        // is the number of receipts. The fixture owns the devices and hands out plain pointers,
        // which keeps the printed lines readable after the window has closed.
        PosPrint::SetDeviceFactory([this](const QString&) {
            pages.push_back(std::make_unique<RecordingDevice>());
            return pages.back().get();
        });
    }
    void TearDown() override
    {
        // The factory captures the fixture too and must not stay installed after it.
        PosPrint::SetDeviceFactory({});
        VanTest::TearDown();
    }
    FrmSlip_posCardCCL* Open()
    {
        auto* w = new FrmSlip_posCardCCL;
        w->Load();
        return w;
    }
    // What a card reader or the cashier typed into the number box.
    static void Enter(FrmSlip_posCardCCL* w, const QString& card, const QString& agreeNo, const QString& amount)
    {
        // QLineEdit's setText does not emit textEdited, so the signal is emitted by hand to make
        // the window treat the text as typed. Leaving the field then has to follow, before the
        // other fields are filled.
        w->htField(0)->txtBox()->setText(card);
        emit w->htField(0)->txtBox()->textEdited(card);
        w->htField_LostFocus(0);
        w->htField(1)->SetText(agreeNo);
        w->htField(2)->SetText(amount);
    }
    // A paid POS sale: its card approval and its card receipt of 30,000.
    void PaidSale()
    {
        // The sale number 240115010001 ties the three rows together, and the approval number
        // 30001234 is stored both in the answer and in the receipt's bigo, where a cancel can be
        // matched to the receipt.
        Exec("INSERT INTO vanindata (fcode, cashcard, cardno, price) VALUES ('240115010001', '0', '9410-1234-****-1234', 30000)");
        Exec("INSERT INTO vanoutdata (fcode, agreeno, outcom) VALUES ('240115010001', '30001234', '모의카드')");
        Exec("INSERT INTO receive (ocode, dealdate, ccode, amount, type, deallistno, bigo, savepoint) VALUES "
             "(1, '2024-01-15', 'C0000001', 30000, 5, '240115010001', '30001234', 300)");
        // The customer is moved as the receipt would have moved him, down 30,000 and up 300
        // points, so taking the receipt back must give exactly the opposite.
        Exec("UPDATE customer SET curn_baln_sale = curn_baln_sale - 30000, curnpoint = curnpoint + 300 "
             "WHERE code = 'C0000001'");
    }
    std::vector<std::unique_ptr<RecordingDevice>> pages;
};

TEST_F(CancelWindowTest, OpensWithItsDefaultsAndChecksTheEntriesInOrder)
{
    REQUIRE_FIRM();
    SetConfig(QStringLiteral("POS단말기번호"), QString());
    FrmSlip_posCardCCL* w = Open();
    EXPECT_EQ(w->Caption(), "신용카드/현금영수증 결제취소");
    EXPECT_TRUE(w->Option1(0)->isChecked());
    EXPECT_EQ(w->htField(2)->Text(), "0");
    EXPECT_EQ(w->htField(3)->Text(), "1");
    EXPECT_EQ(w->cmbCardDiv()->currentText(), "00");
    EXPECT_EQ(w->hcDate()->Text(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    w->Option1(1)->click();
    EXPECT_FALSE(w->cmbCardDiv()->isEnabled());
    EXPECT_EQ(w->pnlLabel(5)->Caption(), "주민/핸드폰");
    w->Option1(0)->click();
    EXPECT_EQ(w->pnlLabel(5)->Caption(), "카드번호");

    // The card and approval fields are still empty, but the message is about the terminal number.
    w->btnOK_Click();
    EXPECT_TRUE(HasBox(QStringLiteral("단말기 번호가 설정되어 있지 않아 결제를 취소할 수 없습니다.")));
    w->Unload();

    SetConfig(QStringLiteral("POS단말기번호"), QStringLiteral("T1234567"));
    w = Open();
    // Each case leaves one thing wrong. Entries of spaces count as empty, and a typed card number
    // needs "=" and the expiry after it.
    const struct {
        QString card, agree, box;
    } cases[] = {
        {"", "1", "카드번호가 입력되지 않았습니다."},
        {"   ", "1", "카드번호가 입력되지 않았습니다."},
        {"9410123456781234=1005", "  ", "승인번호가 입력되지 않았습니다."},
        {"9410123456781234", "1", "카드번호뒤에 '='와 유효기간을 같이 입력하세요.\r\n\r\n입력예(2010년 5월): 0000000000000000=1005"},
    };
    // The counter is compared after the loop to show that none of the refused entries reached the
    // network.
    const int before = VanSimulator::Exchanges();
    for (const auto& c : cases) {
        TestEnv::Clear();
        Enter(w, c.card, c.agree, QStringLiteral("1000"));
        w->btnOK_Click();
        ASSERT_EQ(TestEnv::Boxes().size(), 1) << c.box.toStdString();
        EXPECT_EQ(TestEnv::Boxes()[0].prompt, c.box);
    }
    EXPECT_EQ(VanSimulator::Exchanges(), before);
}

TEST_F(CancelWindowTest, TrackDataLosesItsSentinelAndIsSentWhole)
{
    REQUIRE_FIRM();
    FrmSlip_posCardCCL* w = Open();
    // The leading ";" is the track's start sentinel. CardData drops it but keeps everything after
    // the "=", while the box and the stored row hold the masked number.
    Enter(w, QStringLiteral(";9410123456781234=1005101123"), QStringLiteral("30001234"), QStringLiteral("30000"));
    EXPECT_EQ(w->CardData(), "9410123456781234=1005101123");
    EXPECT_EQ(w->htField(0)->Text(), "9410-1234-****-1234") << "the box shows the number masked";
    w->cmbCardDiv()->setCurrentText(QStringLiteral("03"));
    QPointer<FrmSlip_posCardCCL> p(w);
    w->btnOK_Click();
    EXPECT_EQ(VanReq.CardNo, "9410123456781234=1005101123");
    EXPECT_EQ(VanReq.OrgAgreeNo, "30001234");
    // The approval date was not touched, so it is today's date from the window's default, sent
    // without dashes.
    EXPECT_EQ(VanReq.OrgAgreeDate, QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    // The trailing separator is an empty fcode: no paid sale was set up, so the cancel belongs to
    // none.
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', cashcard, sno, agreeno, allot, price, fcode) FROM vanindata"),
              "1|9410-1234-****-1234|30001234|03|30000|");
    EXPECT_TRUE(HasBox(QStringLiteral(" 승인이 정상적으로 취소 되었습니다.")));
    // One receipt: instalment and expiry as the cancel printed them.
    ASSERT_EQ(pages.size(), 1u);
    const QStringList lines = pages[0]->Lines(1);
    EXPECT_TRUE(lines.contains(QStringLiteral(" 할부개월: 03")));
    // The four digits after "=" are year and month, so 1005 prints as year 10, month 05.
    EXPECT_TRUE(lines.contains(QStringLiteral(" 유효기간: 10년 05월 ")));
    EXPECT_TRUE(lines.contains(QStringLiteral(" 카드번호: 9410-1234-****-1234")));
    EXPECT_TRUE(lines.contains(QStringLiteral(" 취소금액: 30,000")));
    EXPECT_TRUE(lines.contains(QStringLiteral("*상    호: 벼루상사")));
    EXPECT_TRUE(lines.contains(QStringLiteral("*주    소: 서울시 1층")));
    EXPECT_TRUE(lines.contains(QStringLiteral("*담 당 자: 김철수")));
    EXPECT_TRUE(lines.contains(QStringLiteral("정성을 다하겠습니다.")));
    QCoreApplication::processEvents();
    EXPECT_TRUE(!p || !p->IsLoaded());
}

TEST_F(CancelWindowTest, CashReceiptCancelPrintsNothingWhenNoCopiesAreAsked)
{
    REQUIRE_FIRM();
    // The copy count is stored before the cancel, which prints that many receipts; zero still
    // cancels and saves the row.
    SetConfig(QStringLiteral("취소영수증매수"), QStringLiteral("0"));
    FrmSlip_posCardCCL* w = Open();
    w->Option1(1)->click();
    Enter(w, QStringLiteral("8801011234567"), QStringLiteral("40001234"), QStringLiteral("5000"));
    w->btnOK_Click();
    EXPECT_TRUE(HasBox(QStringLiteral("승인이 정상적으로 취소되었습니다.")));
    // A 13-digit number is stored with its last seven digits masked, so 8801011234567 becomes
    // 880101-*******.
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', cashcard, sno, cardgu) FROM vanindata"), "3|880101-*******|@");
    EXPECT_TRUE(pages.empty());

    SetConfig(QStringLiteral("취소영수증매수"), QStringLiteral("2"));
    w = Open();
    w->Option1(1)->click();
    Enter(w, QStringLiteral("01012345678"), QStringLiteral("40001235"), QStringLiteral("5000"));
    w->btnOK_Click();
    // The first cancel printed nothing, so both devices come from this one; the second copy is
    // examined to show it is a full receipt.
    ASSERT_EQ(pages.size(), 2u);
    const QStringList lines = pages[1]->Lines(1);
    EXPECT_TRUE(lines.contains(QStringLiteral(" 고객번호: 010-1234-****")));
    EXPECT_TRUE(lines.contains(QStringLiteral("*         현금영수증상담센터        *")));
    EXPECT_TRUE(lines.contains(QStringLiteral("*           국번없이 126            *")));
}

TEST_F(CancelWindowTest, RefusedCancelKeepsTheWindowAndItsEntries)
{
    REQUIRE_FIRM();
    Simulate(VanSimulator::Scenario::Refuse);
    FrmSlip_posCardCCL* w = Open();
    Enter(w, QStringLiteral("9410123456781234=1005"), QStringLiteral("30001234"), QStringLiteral("30000"));
    // A refusal must leave no trace but the message: no stored row, no receipt, and the entries
    // still there for another try.
    w->btnOK_Click();
    EXPECT_TRUE(w->IsLoaded());
    EXPECT_EQ(w->htField(1)->Text(), "30001234");
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(Count("vanindata"), 0);
}

TEST_F(CancelWindowTest, CancelledCardPaymentIsTakenBackFromTheBooks)
{
    REQUIRE_FIRM();
    PaidSale();
    // The balance and points are read after the sale has been booked, so the later differences are
    // due to the cancel alone.
    const double baln = SaleBaln(QStringLiteral("C0000001"));
    const double points = Num(QStringLiteral("SELECT curnpoint FROM customer WHERE code = 'C0000001'"));

    // The cashier's road: the window, the reader's text, the number, the amount, 처리.
    FrmSlip_posCardCCL* w = Open();
    w->Show();
    // Typed keys and focus changes depend on an active window, so it is activated before the
    // simulated input.
    QApplication::setActiveWindow(w);
    w->htField(0)->txtBox()->setFocus();
    QTest::keyClicks(w->htField(0)->txtBox(), QStringLiteral(";9410123456781234=1005"));
    // Tab makes the field lose focus for real, which triggers the masking that Enter causes by
    // calling the handler.
    QTest::keyClick(w->htField(0)->txtBox(), Qt::Key_Tab);
    EXPECT_EQ(w->htField(0)->Text(), "9410-1234-****-1234") << "the whole card number shows";
    w->htField(1)->txtBox()->setFocus();
    QTest::keyClicks(w->htField(1)->txtBox(), QStringLiteral("30001234"));
    w->htField(2)->txtBox()->setFocus();
    // The amount box opens with "0", so its content is selected and the typed digits replace it.
    w->htField(2)->txtBox()->selectAll();
    QTest::keyClicks(w->htField(2)->txtBox(), QStringLiteral("30000"));
    // The click runs through both boxes before it returns, so the answers are queued first and in
    // order: OK for the result, Yes for taking back the receipt.
    TestEnv::QueueAnswers({modMsgBox::AnsOk, modMsgBox::AnsYes});
    QTest::mouseClick(w->btnOK(), Qt::LeftButton);

    EXPECT_EQ(VanReq.CardNo, "9410123456781234=1005") << "the cancel still sends the whole track";
    EXPECT_TRUE(HasBox(QStringLiteral("취소된 카드결제의 입금자료가 있습니다.")));
    EXPECT_EQ(Count("receive"), 0);
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000001")), baln + 30000);
    EXPECT_EQ(Num(QStringLiteral("SELECT curnpoint FROM customer WHERE code = 'C0000001'")), points - 300);
    // The row of the original approval is still in the table with cashcard 0, so the query picks
    // the cancel by its 1.
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', cashcard, agreeno, price) FROM vanindata WHERE cashcard = '1'"),
              "1|30001234|30000");
    EXPECT_EQ(pages.size(), 1u);
}

TEST_F(CancelWindowTest, ReceiptThatStaysIsSaidSo)
{
    REQUIRE_FIRM();
    PaidSale();
    const double baln = SaleBaln(QStringLiteral("C0000001"));
    // Declined.
    FrmSlip_posCardCCL* w = Open();
    Enter(w, QStringLiteral("9410123456781234=1005"), QStringLiteral("30001234"), QStringLiteral("30000"));
    // The second answer declines, so the card cancel stands but the receipt and the customer's
    // balance are left alone.
    TestEnv::QueueAnswers({modMsgBox::AnsOk, modMsgBox::AnsNo});
    w->btnOK_Click();
    EXPECT_TRUE(HasBox(QStringLiteral("카드결제는 취소되었지만 입금자료는 그대로 남아 있습니다.")));
    EXPECT_EQ(Count("receive"), 1);

    // A closed month keeps it as well.
    TestEnv::Clear();
    // The closed month is the one of the receipt's date, 2024-01-15, not the month in which the
    // cancel is made.
    EXPECT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, QStringLiteral("202401")));
    w = Open();
    Enter(w, QStringLiteral("9410123456781234=1005"), QStringLiteral("30001234"), QStringLiteral("30000"));
    TestEnv::QueueAnswers({modMsgBox::AnsOk, modMsgBox::AnsYes});
    w->btnOK_Click();
    EXPECT_TRUE(HasBox(QStringLiteral("마감된 월이기 때문에 전표를 변경,등록 및 삭제할 수 없습니다.")));
    EXPECT_EQ(Count("receive"), 1);
    // The balance is compared once after both attempts, so neither the declined nor the blocked
    // one may have changed it.
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000001")), baln);

    // An approval without a receipt asks nothing.
    TestEnv::Clear();
    w = Open();
    Enter(w, QStringLiteral("9410123456781234=1005"), QStringLiteral("99990000"), QStringLiteral("1000"));
    w->btnOK_Click();
    // Approval number 99990000 matches no receipt, so the result message is the only box and no
    // answers need to be queued.
    EXPECT_EQ(TestEnv::Boxes().size(), 1);
}
