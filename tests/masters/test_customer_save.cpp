// Saving a customer: codes, checks, the order password, and the opening
// balances carried into the current balances and every month base.
#include "core/util/AppEnv.h"
#include "core/util/LoginPassword.h"
#include "core/util/VbSettings.h"
#include "core/util/LoginState.h"
#include "masters/FrmCust_save.h"
#include "support/FirmFixture.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCText.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/TaskForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {
// Tail of the duplicate code box. The tests put the opening bracket and the code in front of it,
// so one constant serves for the refusal by ValidateCode and the one by the save.
const QString kDupCode = QStringLiteral("』는 이미 존재하는 코드입니다.");
}

// Drives the real customer editor against the fixture's firm database and reads the outcome back
// with plain SQL, so what is checked is the stored row and not only the editor's own state.
// SaveNew and SaveEdit go through Open, let a callback set fields, then press save; the boxes
// shown meanwhile are looked up through HasBox. Recomputed works out the receivable from the
// vouchers, independently of the balance column that the save moves. The editors stay open until
// TearDown unloads them.
class CustomerSave : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        // Settings the windows write when the user switches them.
        VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", "NewCust_AutoCode", "1");
        VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", "거래처비고보기", "0");
    }
    void TearDown() override
    {
        // The tests do not delete the editors they open, so the forms are unloaded here, before
        // the base fixture takes down what it set up.
        FormRegistry::SetModalHandler({});
        FormRegistry::UnloadAll();
        FirmTest::TearDown();
    }
    // Mode 1 opens a new customer and mode 2 an existing one; param is the name to start with in
    // mode 1 and the customer code in mode 2. The form is loaded but not shown, so a test that
    // needs focus or geometry must show it itself.
    FrmCust_save* Open(int mode, const QString& param = {})
    {
        auto* ed = new FrmCust_save;
        ed->Load();
        ed->SetFormMode(mode, nullptr, param);
        return ed;
    }
    // A new customer with the automatic code; its code, empty when not saved.
    QString SaveNew(const QString& name, const std::function<void(FrmCust_save*)>& fill = {})
    {
        FrmCust_save* ed = Open(1, name);
        // Calling an empty std::function throws, and fill is empty by default. It runs after the
        // name was handed over, so a callback may also overwrite or clear the name.
        if (fill)
            fill(ed);
        if (!ed->btnSave_Click())
            return {};
        // AddedRec joins its values with NUL characters; the first part is the code the new
        // customer was given.
        return ed->AddedRec().section(QChar(0), 0, 0);
    }
    // Unlike in SaveNew, the callback is required here: it is called without a check for an empty
    // one.
    bool SaveEdit(const QString& code, const std::function<void(FrmCust_save*)>& change)
    {
        FrmCust_save* ed = Open(2, code);
        change(ed);
        return ed->btnSave_Click();
    }
    // The receivable as the vouchers and receipts give it.
    double Recomputed(const QString& code)
    {
        // Opening plus sales less receipts, where discount and used points count as received.
        // Sales with gatype 2 stay out. SUM over no rows is NULL, hence IFNULL, or a customer
        // without vouchers would have no balance. Example: 100000 + (300000 + 150000) - (25000 +
        // 5000) = 520000.
        return Num("SELECT cust_base_sale FROM customer WHERE code = '" + code + "'") +
               Num("SELECT IFNULL(SUM(total), 0) FROM sale WHERE gatype <> 2 AND ccode = '" + code + "'") -
               Num("SELECT IFNULL(SUM(amount + dc + usepoint), 0) FROM receive WHERE ccode = '" + code + "'");
    }
};

// The customer editor fits a screen 1,024 wide with its window frame: its
// right column's address search buttons are not cut off nor scrolled to.
TEST_F(CustomerSave, TheEditorFitsAScreen1024Wide)
{
    REQUIRE_FIRM();
    FrmCust_save* ed = Open(1);
    ASSERT_TRUE(ed->layout());
    // The minimum is asked of the layout before the window is shown. Allowing 8 px of frame on
    // both sides leaves 1024 - 16 = 1008 px for the contents.
    const int need = ed->layout()->totalMinimumSize().width();
    EXPECT_LE(need, 1024 - 2 * 8) << "the contents need " << need << " px";
    ed->resize(1024 - 2 * 8, 700);
    ed->show();
    // Lets the pending layout work run, so that the positions read below are the final ones.
    QApplication::processEvents();
    // Qt does not make a widget narrower than its minimum, so the resize above may not have been
    // followed; the width reached is checked again.
    EXPECT_LE(ed->width(), 1024 - 2 * 8);
    for (const char* name : {"btnZipcode45", "btnZipcode10", "btnZipcode27", "btnZipcode30", "btnZipcode33"}) {
        auto* b = ed->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_TRUE(b) << name;
        // The buttons may sit inside nested containers. mapTo turns their corner into the editor's
        // coordinates, and contains() then asks for the whole button, not just its corner.
        const QRect at(b->mapTo(ed, QPoint(0, 0)), b->size());
        EXPECT_TRUE(ed->rect().contains(at)) << name << " lies outside the window";
    }
}

TEST_F(CustomerSave, NewCustomerGetsNextCodeBalancesAndAMonthBaseForEveryMonth)
{
    REQUIRE_FIRM();
    // Month 202402 is there for two customers and 202401 for one, so the firm has two distinct
    // months. The new customer must get one row for both of them, not one per row found here.
    Exec("INSERT INTO cust_base (yyyymm, ccode, baln_buy, baln_sale) VALUES ('202401', 'C0000001', 0, 0), "
         "('202402', 'C0000001', 0, 0), ('202402', 'C0000002', 0, 0)");
    const QString code = SaveNew(QStringLiteral("㈜새벽상사"), [](FrmCust_save* ed) {
        // The short name is already filled from the name handed over, without the company sign in
        // front.
        EXPECT_EQ(ed->htField(16)->Text(), QStringLiteral("새벽상사"));
        ed->htField(18)->SetText("250000");
        // Typed with the at sign, stored without it: the row below must hold naver.com.
        ed->cmbMailDomain()->setEditText("@naver.com");
    });
    // Numbering starts at 00000001 although the firm already has codes such as C0000001.
    ASSERT_EQ(code, "00000001");
    // One string compares the whole row. CONCAT gives NULL as soon as one part is NULL, so a match
    // also shows that the listed columns hold values. The two colons in a row are the empty
    // contract date.
    EXPECT_EQ(Text("SELECT CONCAT(part, ':', cust_base_sale, ':', curn_baln_sale, ':', cust_base_buy, ':', gcode, ':', "
                   "taxmode, ':', opendate, ':', closedate, ':', contractdate, ':', emaildomain, ':', charge, ':', ocode) "
                   "FROM customer WHERE code = '00000001'"),
              "2:250000:250000:0:1:1:0000-00-00:0000-00-00::naver.com:01:1");
    // Month 000000 is the opening row. The later months start from the same 250000, since the
    // customer has no vouchers yet.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(yyyymm, '=', baln_buy, '/', baln_sale) ORDER BY yyyymm) FROM cust_base "
                   "WHERE ccode = '00000001'"),
              "000000=0/250000,202401=0/250000,202402=0/250000");
    EXPECT_EQ(SaveNew(QStringLiteral("둘째")), "00000002");
}

TEST_F(CustomerSave, OpeningChangeMovesCurrentBalanceAndEveryMonthBaseAsARecomputationDoes)
{
    REQUIRE_FIRM();
    const QString c = QStringLiteral("C0000002");
    // The first edit brings the opening from 0 to 100000, the starting point for the differences
    // below.
    ASSERT_TRUE(SaveEdit(c, [](FrmCust_save* ed) { ed->htField(18)->SetText("100000"); }));
    // Added after the first edit, so this base has not been moved by it. The 300000 is simply a
    // figure to watch being shifted.
    Exec("INSERT INTO cust_base (yyyymm, ccode, baln_buy, baln_sale) VALUES ('202403', 'C0000002', 0, 300000)");
    // What postings wrote meanwhile: sales, a delivery of a provisional sale, a receipt.
    Exec("INSERT INTO sale (code, ccode, total, gatype) VALUES ('240301010001', 'C0000002', 300000, 0), "
         "('240302010001', 'C0000002', 150000, 0), ('240302010002', 'C0000002', 99999, 2)");
    Exec("INSERT INTO receive (ccode, amount, dc, usepoint) VALUES ('C0000002', 25000, 5000, 0)");
    // The net of the vouchers above: 300000 + 150000 - 25000 - 5000 = 420000. The 99999 is left
    // out, being of gatype 2. With the opening that makes 520000.
    Exec("UPDATE customer SET curn_baln_sale = curn_baln_sale + 420000 WHERE code = 'C0000002'");
    ASSERT_DOUBLE_EQ(Num("SELECT curn_baln_sale FROM customer WHERE code = 'C0000002'"), 520000);
    ASSERT_DOUBLE_EQ(Recomputed(c), 520000);

    // From 100000 to 150000 is a difference of +50000, and it is the difference that is applied:
    // the current balance goes from 520000 to 570000 and month 202403 from 300000 to 350000.
    // Writing the new opening over them would lose what the postings added.
    ASSERT_TRUE(SaveEdit(c, [](FrmCust_save* ed) { ed->htField(18)->SetText("150000"); }));
    EXPECT_DOUBLE_EQ(Num("SELECT curn_baln_sale FROM customer WHERE code = 'C0000002'"), 570000);
    EXPECT_DOUBLE_EQ(Recomputed(c), 570000);
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(yyyymm, '=', baln_sale) ORDER BY yyyymm) FROM cust_base WHERE ccode = "
                   "'C0000002'"),
              "000000=150000,202403=350000");
    // The opening row is what the customer row says it is.
    EXPECT_DOUBLE_EQ(Num("SELECT baln_sale FROM cust_base WHERE ccode = 'C0000002' AND yyyymm = '000000'"),
                     Num("SELECT cust_base_sale FROM customer WHERE code = 'C0000002'"));

    // Down again, and the purchase side on its own.
    ASSERT_TRUE(SaveEdit(c, [](FrmCust_save* ed) {
        // The receivable falls by 70000, so 570000 becomes 500000 and 350000 becomes 280000. The
        // payable rises from 0 to 700 in the same save, and neither side may leak into the other.
        ed->htField(18)->SetText("80000");
        ed->htField(15)->SetText("700");
    }));
    EXPECT_DOUBLE_EQ(Recomputed(c), 500000);
    EXPECT_EQ(Text("SELECT CONCAT(curn_baln_buy, '/', cust_base_buy) FROM customer WHERE code = 'C0000002'"), "700/700");
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(baln_buy, '/', baln_sale) ORDER BY yyyymm) FROM cust_base WHERE ccode = "
                   "'C0000002'"),
              "700/80000,700/280000");
}

TEST_F(CustomerSave, AnEditWithoutOpeningChangeLeavesTheMonthBasesAndSaysNoChangeApartFromFailure)
{
    REQUIRE_FIRM();
    // A figure that does not follow from the opening. If a save without an opening change rebuilt
    // or shifted the month bases, the 123 would be gone.
    Exec("UPDATE cust_base SET baln_sale = 123 WHERE ccode = 'C0000003'");
    ASSERT_TRUE(SaveEdit("C0000003", [](FrmCust_save* ed) { ed->htField(2)->SetText("홍길동"); }));
    EXPECT_DOUBLE_EQ(Num("SELECT baln_sale FROM cust_base WHERE ccode = 'C0000003'"), 123);
    EXPECT_EQ(Text("SELECT ceoname FROM customer WHERE code = 'C0000003'"), QStringLiteral("홍길동"));

    // The customer went away on another workstation: a failure, not "no change".
    FrmCust_save* ed = Open(2, "C0000003");
    // Deleted after the editor loaded the record, so the save has a record to work from but no row
    // left to update.
    Exec("DELETE FROM customer WHERE code = 'C0000003'");
    // Forgets the boxes shown so far, so that HasBox answers for the next save alone.
    TestEnv::Clear();
    EXPECT_FALSE(ed->btnSave_Click());
    EXPECT_TRUE(HasBox(QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.")));
}

TEST_F(CustomerSave, OrderPasswordIsStoredAsASaltedHashAndKeptWhenLeftEmpty)
{
    REQUIRE_FIRM();
    const QString code = SaveNew(QStringLiteral("주문처"), [](FrmCust_save* ed) {
        // Field 19 is the order ID and field 21 its password. Both are typed in small letters,
        // while the checks below expect the ID stored as SHOP1 and the password to verify as
        // PW123.
        ed->htField(19)->SetText("shop1");
        ed->htField(21)->SetText("pw123");
    });
    ASSERT_FALSE(code.isEmpty());
    const QString stored = Text("SELECT loginpwd FROM customer WHERE code = '" + code + "'");
    EXPECT_TRUE(LoginPassword::IsHashed(stored));
    // Compared without regard to case, so a password stored in capitals would be caught too.
    EXPECT_FALSE(stored.contains("pw123", Qt::CaseInsensitive));
    EXPECT_TRUE(LoginPassword::Verify("PW123", stored));
    EXPECT_EQ(Text("SELECT loginid FROM customer WHERE code = '" + code + "'"), "SHOP1");

    FrmCust_save* ed = Open(2, code);
    EXPECT_TRUE(ed->htField(21)->Text().isEmpty()) << "the hash is never shown";
    ed->htField(2)->SetText("대표");
    ASSERT_TRUE(ed->btnSave_Click());
    // The whole string must be the same. Hashing the password again with a new salt would give
    // another string, so this shows that the column was left alone.
    EXPECT_EQ(Text("SELECT loginpwd FROM customer WHERE code = '" + code + "'"), stored);

    ASSERT_TRUE(SaveEdit(code, [](FrmCust_save* e) { e->htField(21)->SetText("NEW9"); }));
    const QString changed = Text("SELECT loginpwd FROM customer WHERE code = '" + code + "'");
    EXPECT_TRUE(LoginPassword::Verify("NEW9", changed));
    // A new password replaces the old one; the old one must stop working at once.
    EXPECT_FALSE(LoginPassword::Verify("PW123", changed));

    // No order ID, no order password.
    ASSERT_TRUE(SaveEdit(code, [](FrmCust_save* e) { e->htField(19)->SetText(QString()); }));
    EXPECT_EQ(Text("SELECT loginpwd FROM customer WHERE code = '" + code + "'"), "");
}

TEST_F(CustomerSave, ChecksBeforeWritingRefuseAndWriteNothing)
{
    REQUIRE_FIRM();
    // The holder of the ID is moved to site 2 to show that order IDs are unique across sites,
    // whereas names are compared within one site.
    Exec("UPDATE customer SET loginid = 'TAKEN', ocode = 2 WHERE code = 'C0000003'");
    const int before = Count("customer");
    // One reason for refusal per case, on an otherwise acceptable new customer, with the box that
    // must name it.
    struct Case {
        const char* what;
        std::function<void(FrmCust_save*)> fill;
        QString box;
    } cases[] = {
        {"order ID of a customer at another site", [](FrmCust_save* e) { e->htField(19)->SetText("taken"); },
         QStringLiteral("주문ID『TAKEN』은(는) 이미 존재합니다.")},
        {"registration number left invalid", [](FrmCust_save* e) { e->htField(6)->SetText("123-45-67890"); },
         QStringLiteral("유효한 주민등록번호 또는 사업자등록 번호가 아닙니다.")},
        {"staff name typed without Enter", [](FrmCust_save* e) { e->fbUser()->txtName()->setText("김"); },
         QStringLiteral("담당자 입력후 엔터를 치지 않아 코드를 알수 없습니다.")},
        {"firm name missing", [](FrmCust_save* e) { e->htField(1)->SetText(QString()); },
         QStringLiteral("[상호명]은(는) 필수 입력 사항입니다.")},
    };
    for (const Case& c : cases) {
        // Without this a box left from the case before could satisfy the check of this one.
        TestEnv::Clear();
        // The last case empties the firm name; that works because SaveNew hands the name over
        // first and calls fill afterwards.
        EXPECT_TRUE(SaveNew(QStringLiteral("검사"), c.fill).isEmpty()) << c.what;
        EXPECT_TRUE(HasBox(c.box)) << c.what;
        EXPECT_EQ(Count("customer"), before) << c.what;
    }
    // A valid number typed without dashes is stored with them.
    const QString code = SaveNew(QStringLiteral("사업자"), [](FrmCust_save* e) {
        // Setting the text from code moves no focus, so the lost focus handler is called by hand
        // on the next line. The ten digits are grouped 3-2-5: 1208147521 is stored as
        // 120-81-47521.
        e->htField(6)->SetText("1208147521");
        e->htField_LostFocusSn();
    });
    ASSERT_FALSE(code.isEmpty());
    EXPECT_EQ(Text("SELECT compsn FROM customer WHERE code = '" + code + "'"), "120-81-47521");
}

TEST_F(CustomerSave, SameNameAsksOnlyWithinTheSiteAndNoStopsTheSave)
{
    REQUIRE_FIRM();
    Exec("UPDATE customer SET ocode = 2 WHERE code = 'C0000003'");
    // The question comes up inside the save, so the answer has to be queued before it.
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    EXPECT_TRUE(SaveNew(QStringLiteral("동해유통")).isEmpty());
    EXPECT_TRUE(HasBox(QStringLiteral("『동해유통』는 이미 등록된 상호명입니다.")));
    TestEnv::Clear();
    // The site of this name's holder was changed to 2 above, so the same name counts as free here.
    EXPECT_FALSE(SaveNew(QStringLiteral("서해물산")).isEmpty()) << "a name of another site is no duplicate";
    EXPECT_FALSE(HasBox(QStringLiteral("이미 등록된")));
}

TEST_F(CustomerSave, TypedCodeIsFilledOnRequestAndADuplicateIsRefused)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO customer (code, compname) VALUES ('12300007', 'x')");
    FrmCust_save* ed = Open(1, QStringLiteral("코드입력"));
    // A click, as the user does it, so that the handlers of the box run too. It starts checked
    // because SetUp stores the automatic code setting as 1.
    ed->chkAutoCode()->click();
    ASSERT_FALSE(ed->chkAutoCode()->isChecked());
    ed->htField(0)->SetText("123");
    // The Yes accepts the offer to complete the code. The highest code beginning with 123 is
    // 12300007, so the prefix becomes 12300008.
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    ed->ValidateCode();
    EXPECT_EQ(ed->htField(0)->Text(), "12300008");
    ed->htField(0)->SetText("C0000001");
    EXPECT_FALSE(ed->ValidateCode());
    EXPECT_TRUE(HasBox("『C0000001" + kDupCode));
    TestEnv::Clear();
    // The save checks the code on its own, so a duplicate is refused even when the user saves
    // without leaving the code field.
    EXPECT_FALSE(ed->btnSave_Click());
    EXPECT_TRUE(HasBox("『C0000001" + kDupCode));
    // The same editor goes on after the refusal: correcting the code is enough to save.
    ed->htField(0)->SetText("abc");
    ASSERT_TRUE(ed->btnSave_Click());
    EXPECT_EQ(Count("customer", "code = 'ABC'"), 1);
}

TEST_F(CustomerSave, ASaveThatFailsHalfWayKeepsNothing)
{
    REQUIRE_FIRM();
    const int before = Count("customer");
    // With the table out of the way the month bases cannot be written, so the save fails on a part
    // of its work while the customer table itself is still there.
    Exec("RENAME TABLE cust_base TO cust_base_gone");
    // EXPECT and not ASSERT: a failing ASSERT would leave the test before the table gets its name
    // back.
    EXPECT_TRUE(SaveNew(QStringLiteral("반쪽저장"), [](FrmCust_save* e) { e->htField(18)->SetText("5000"); }).isEmpty());
    Exec("RENAME TABLE cust_base_gone TO cust_base");
    // An unchanged count shows that no customer row stays behind without its month bases.
    EXPECT_EQ(Count("customer"), before);
    EXPECT_TRUE(HasBox(QStringLiteral("자료저장을 실패하였습니다.")));
}

TEST_F(CustomerSave, LoadShowsTheStoredRecordAndWarnsOfAnUnknownPriceGrade)
{
    REQUIRE_FIRM();
    // Values that need interpreting on load: salestop 2 shows as the free limit box and not as the
    // trade stop, price grade 6 does not exist and falls back to the first entry with a warning,
    // and group 1 reads as unassigned.
    Exec("UPDATE customer SET salestop = 2, multypriceno = 6, gcode = 1, opendate = '0000-00-00', "
         "emaildomain = 'daum.net', telno3 = '02-111-2222', `note` = '메모' WHERE code = 'C0000001'");
    FrmCust_save* ed = Open(2, "C0000001");
    EXPECT_EQ(ed->Caption(), QStringLiteral("거래처 - 『수정』"));
    // The code identifies the stored customer, so an edit can neither type another nor ask for an
    // automatic one.
    EXPECT_TRUE(ed->htField(0)->Locked());
    EXPECT_FALSE(ed->chkAutoCode()->isEnabled());
    EXPECT_TRUE(ed->chkFreeLimit()->isChecked());
    EXPECT_FALSE(ed->chkSaleStop()->isChecked());
    EXPECT_EQ(ed->cmbMultyPrice()->ListIndex(), 0);
    EXPECT_TRUE(HasBox(QStringLiteral("존재하지 않는 다중단가가 설정되어 있습니다.")));
    EXPECT_EQ(ed->htField(44)->Text(), QStringLiteral("미지정"));
    EXPECT_EQ(ed->htField(25)->Text(), "02-111-2222");
    EXPECT_EQ(ed->cmbMailDomain()->currentText(), "daum.net");
    EXPECT_EQ(ed->cmbVATType()->ListIndex(), 2);
    // Trade stop disables the limit.
    ed->chkSaleStop()->click();
    EXPECT_FALSE(ed->htField(14)->Enabled());
}

TEST_F(CustomerSave, ChangingTheTradeSideAwayFromVouchersWarnsButSaves)
{
    REQUIRE_FIRM();
    // A single receipt is enough for the customer to count as having vouchers on the sales side.
    Exec("INSERT INTO receive (ccode, amount) VALUES ('C0000001', 10)");
    ASSERT_TRUE(SaveEdit("C0000001", [](FrmCust_save* e) { e->cmbField()->SetListIndex(0); }));
    EXPECT_TRUE(HasBox(QStringLiteral("이전 거래구분으로 등록한 매출/입금전표자료가 존재합니다.")));
    EXPECT_EQ(Text("SELECT part FROM customer WHERE code = 'C0000001'"), "0");
    TestEnv::Clear();
    // From 0 to 2 with the same receipt still there raises no warning, so the box depends on the
    // side moved to and not just on vouchers being present.
    ASSERT_TRUE(SaveEdit("C0000001", [](FrmCust_save* e) { e->cmbField()->SetListIndex(2); }));
    EXPECT_FALSE(HasBox(QStringLiteral("이전 거래구분")));
}

TEST_F(CustomerSave, PartOfAGroupNameThatFindsOneGroupFillsItAtOnce)
{
    REQUIRE_FIRM();
    // The part typed below occurs in one of the two names only, so there is nothing to choose from
    // and the full name is filled in directly.
    Exec("INSERT INTO custgroup (name) VALUES ('서울강북'), ('부산')");
    const QString code = SaveNew(QStringLiteral("그룹거래처"), [](FrmCust_save* e) {
        e->htField(44)->SetText(QStringLiteral("강북"));
        e->btnGroup_Click();
        EXPECT_EQ(e->htField(44)->Text(), QStringLiteral("서울강북"));
    });
    ASSERT_FALSE(code.isEmpty());
    // Joined through gcode, which proves that the group's code was saved and not merely its name
    // shown.
    EXPECT_EQ(Text("SELECT g.name FROM customer c JOIN custgroup g ON g.code = c.gcode WHERE c.code = '" + code + "'"),
              QStringLiteral("서울강북"));
}

TEST_F(CustomerSave, StatementLayoutEighteenRelabelsTheFields)
{
    REQUIRE_FIRM();
    // Both the setting and the order form kind are set before the editor is opened, since the
    // labels are read right after Open.
    VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", "거래명세표_양식종류", "18");
    modMain::OrderFormKind = 3;
    FrmCust_save* ed = Open(1);
    EXPECT_EQ(ed->pnlLabel(1)->text(), QStringLiteral("*고 인 명"));
    EXPECT_EQ(ed->pnlLabel(11)->text(), QStringLiteral(" 퇴실일시"));
    EXPECT_EQ(ed->pnlLabel(17)->text(), QStringLiteral(" 기 념 일"));
    // Put back by hand, because the SetUp and TearDown of this class touch neither. The checks
    // above are EXPECTs, so a failing one still gets here.
    VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", "거래명세표_양식종류", "0");
    modMain::OrderFormKind = 0;
}

namespace {
// A text given to the customer editor: the name handed over, or what fill
// sets into its boxes; the box the save shows (empty: stored).
struct GivenText {
    const char* what;
    QString name;
    // May be empty: the name alone is then what is tested.
    std::function<void(FrmCust_save*)> fill;
    QString box;
};
}

// A name that reaches the editor other than by typing (handed over by the
// window that opened it, or set into a box) is refused whole with a box
// that names the character, never stored with "?" in its place.
TEST_F(CustomerSave, TextTheCodePageLacksIsRefusedNamingTheCharacter)
{
    REQUIRE_FIRM();
    const int before = Count("customer");
    // The last character lies beyond U+FFFF and takes two QChars, so the check has to join the
    // pair to name it U+1F600 instead of reporting half of it.
    const GivenText cases[] = {
        {"handed-over name", QStringLiteral("Café"), {}, QStringLiteral("'é' (U+00E9) 문자는 저장할 수 없어")},
        {"representative set by code", QStringLiteral("응우옌상사"),
         [](FrmCust_save* e) { e->htField(2)->SetText(QStringLiteral("Nguyễn")); }, QStringLiteral("'ễ' (U+1EC5) 문자는")},
        {"memo", QStringLiteral("웃음상사"), [](FrmCust_save* e) { e->txtBigo()->setPlainText(QStringLiteral("좋아요😀")); },
         QStringLiteral("'😀' (U+1F600) 문자는")},
    };
    for (const GivenText& c : cases) {
        TestEnv::Clear();
        EXPECT_TRUE(SaveNew(c.name, c.fill).isEmpty()) << c.what;
        EXPECT_TRUE(HasBox(c.box)) << c.what;
        EXPECT_EQ(Count("customer"), before) << c.what;
    }
    // Looks in the name, representative and memo for the question mark that a lossy conversion
    // would have left.
    EXPECT_EQ(Count("customer", "compname LIKE '%?%' OR ceoname LIKE '%?%' OR `note` LIKE '%?%'"), 0);
    // A name the code page holds goes in as it is.
    EXPECT_FALSE(SaveNew(QStringLiteral("카페 상사")).isEmpty());
}

// Texts given to the editor rather than typed into its boxes (the name a
// lookup hands over, a text a window sets) are measured against their
// columns: one too long is refused in Korean naming the field and its
// width, never sent to the server; a NUL is refused with a word.
TEST_F(CustomerSave, GivenTextsLongerThanTheirColumnsOrHoldingANulAreRefusedInKorean)
{
    REQUIRE_FIRM();
    const int before = Count("customer");
    // Widths count characters, not bytes: 60 Hangul fit, while 60 Hangul and one Latin letter do
    // not. The case that is stored stands last, because the refusals are compared with the count
    // taken before the loop; a new refusal belongs ahead of it.
    const GivenText cases[] = {
        {"a name of 300 characters", QString(300, u'가'), {}, QStringLiteral("상호명은(는) 최대 60자까지 저장할 수 있습니다. (입력: 300자)")},
        {"a name of 61 characters", QString(60, u'가') + u'A', {}, QStringLiteral("상호명은(는) 최대 60자")},
        {"a representative set by a window", QStringLiteral("긴대표상사"),
         [](FrmCust_save* e) { e->htField(2)->SetText(QString(31, u'홍')); }, QStringLiteral("성명은(는) 최대 30자")},
        {"a name holding a NUL", QStringLiteral("한빛") + QChar(0) + QStringLiteral("상사"), {},
         QStringLiteral("NUL 문자(\\0)가 있어 저장할 수 없습니다.")},
        {"a name of 60 Korean characters", QString(60, u'나'), {}, {}},
    };
    for (const GivenText& c : cases) {
        TestEnv::Clear();
        const QString code = SaveNew(c.name, c.fill);
        // A generic error or failure box would mean that the text got as far as the server instead
        // of being stopped by the editor's own check.
        EXPECT_FALSE(HasBox(QStringLiteral("Error"))) << c.what;
        EXPECT_FALSE(HasBox(QStringLiteral("자료저장을 실패하였습니다."))) << c.what;
        // An empty box text marks the case that must be stored, and stored unshortened.
        if (c.box.isEmpty()) {
            ASSERT_FALSE(code.isEmpty()) << c.what;
            EXPECT_EQ(Text("SELECT compname FROM customer WHERE code = '" + code + "'"), c.name) << c.what;
        } else {
            EXPECT_TRUE(code.isEmpty()) << c.what;
            EXPECT_TRUE(HasBox(c.box)) << c.what;
            EXPECT_EQ(Count("customer"), before) << c.what;
        }
    }
}

// Names the server holds but longer than their boxes take by typing (40
// Hangul in a box of 40 bytes): an edit of the phone alone, typed and saved
// by keys, stores them as they were, whether the user passed through their
// boxes or not.
TEST_F(CustomerSave, StoredNamesLongerThanTheirBoxesAreKeptWhenOnlyThePhoneIsEdited)
{
    REQUIRE_FIRM();
    struct Case {
        const char* what;
        const char* code;
        bool throughNames;
    } cases[] = {{"keys pass through the name boxes", "C0000002", true}, {"the phone alone", "C0000003", false}};
    // The administrator: the shown editor asks for its right.
    modMain::CurUserCode = QStringLiteral("00");
    modMain::CurLoginID = QStringLiteral("ADMIN");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Another character for each case keeps the names of the two customers apart, so they do
        // not run into the check for equal names. Name, short name (39 + 1) and recipient are 40
        // characters long.
        const QChar mark = c.throughNames ? u'긴' : u'큰';
        const QString name(40, mark), alias = QString(39, u'약') + mark, recipient(40, u'받');
        Exec("UPDATE customer SET compname = '" + name + "', compalias = '" + alias + "', recename = '" + recipient +
             "' WHERE code = '" + c.code + "'");
        TestEnv::Clear();
        FrmCust_save* ed = Open(2, QString::fromLatin1(c.code));
        ed->Show();
        // Key events and focus changes need an active window, so its activation is awaited before
        // anything is typed.
        QApplication::setActiveWindow(ed->window());
        (void)QTest::qWaitForWindowActive(ed->window());
        QApplication::processEvents();
        ASSERT_TRUE(ed->IsLoaded());
        if (c.throughNames)
            for (int field : {1, 16, 41}) {
                QLineEdit* box = ed->htField(field)->txtBox();
                box->setFocus();
                // End and Tab change no text, but leaving the box runs whatever it checks or trims
                // on losing focus. That must not shorten a stored name nor complain about it.
                QTest::keyClick(box, Qt::Key_End);
                QTest::keyClick(box, Qt::Key_Tab);
            }
        QLineEdit* phone = ed->htField(3)->txtBox();
        phone->setFocus();
        // Selected first, so that the typed digits replace the stored number and are not added to
        // it.
        phone->selectAll();
        QTest::keyClicks(phone, QStringLiteral("0212345678"));
        QTest::keyClick(phone, Qt::Key_Return);
        QApplication::processEvents();
        // Return has moved the focus on, so F2 is sent to whichever widget holds it now, as the
        // keyboard would do.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_FALSE(HasBox(QStringLiteral("입력길이 초과")));
        EXPECT_FALSE(HasBox(QStringLiteral("저장할 수 있습니다")));
        // ASSERT, because last() on an empty list is not allowed.
        ASSERT_FALSE(TestEnv::Notices().isEmpty());
        EXPECT_EQ(TestEnv::Notices().last().text, QStringLiteral("자료가 저장되었습니다."));
        EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('/', compname, compalias, recename, telno1) FROM customer WHERE code = '%1'")
                           .arg(QString::fromLatin1(c.code))),
                  QStringList({name, alias, recipient, QStringLiteral("02-1234-5678")}).join(u'/'));
        // Closes this case's editor, so that the next one is not opened beside it.
        FormRegistry::UnloadAll();
    }
}

// The widths are the server's present ones: a column widened on another
// workstation takes the longer text at once; one narrowed since is refused
// by the server in Korean, and the next save measures against the new width.
TEST_F(CustomerSave, ColumnsAlteredBetweenTwoSavesAreMeasuredAtTheirNewWidth)
{
    REQUIRE_FIRM();
    // A first save at the original width, so that any widths remembered from it would be out of
    // date after the change below.
    ASSERT_TRUE(SaveEdit("C0000002", [](FrmCust_save* e) { e->htField(2)->SetText(QStringLiteral("홍길동")); }));
    Exec("ALTER TABLE customer MODIFY ceoname VARCHAR(40) NOT NULL DEFAULT ''");
    TestEnv::Clear();
    // 35 characters: too many for the 30 of before, within the new 40.
    ASSERT_TRUE(SaveEdit("C0000002", [](FrmCust_save* e) { e->htField(2)->SetText(QString(35, u'넓')); }));
    EXPECT_EQ(Text("SELECT ceoname FROM customer WHERE code = 'C0000002'"), QString(35, u'넓'));

    // The representative's column shrinks to 35, just enough for the text stored above, and the
    // short name's to 10, which the 12 characters below exceed.
    Exec("ALTER TABLE customer MODIFY ceoname VARCHAR(35) NOT NULL DEFAULT '', MODIFY compalias VARCHAR(10) NOT NULL DEFAULT ''");
    TestEnv::Clear();
    // The editor still measures by the earlier width and lets the text through; the server refuses
    // it, and the box can name only the column.
    EXPECT_FALSE(SaveEdit("C0000002", [](FrmCust_save* e) { e->htField(16)->SetText(QString(12, u'좁')); }));
    QApplication::processEvents();
    EXPECT_FALSE(HasBox(QStringLiteral("Error")));
    EXPECT_TRUE(HasBox(QStringLiteral("입력한 내용이 저장할 칸(compalias)보다 길어 저장하지 못했습니다.")));
    TestEnv::Clear();
    // The same text once more: now the new width is known, so the refusal comes from the editor
    // and gives the field, the limit of 10 and the 12 entered.
    EXPECT_FALSE(SaveEdit("C0000002", [](FrmCust_save* e) { e->htField(16)->SetText(QString(12, u'좁')); }));
    QApplication::processEvents();
    EXPECT_TRUE(HasBox(QStringLiteral("약칭은(는) 최대 10자까지 저장할 수 있습니다. (입력: 12자)")));
    EXPECT_FALSE(HasBox(QStringLiteral("Error")));
    // Neither attempt may leave a shortened text behind; the short name is still the one from
    // before.
    EXPECT_EQ(Text("SELECT compalias FROM customer WHERE code = 'C0000002'"), QStringLiteral("동해"));
}
