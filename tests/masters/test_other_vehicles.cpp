// Delivery vehicles: the editor with the sealed driver's number, the list
// and the picker of the login site's vehicles.
#include "FinanceFixture.h"
#include "core/util/LoginState.h"
#include "core/util/SealedText.h"
#include "masters/FrmDCar_admin.h"
#include "masters/FrmDCar_save.h"
#include "masters/FrmDCar_sel.h"
#include "masters/OtherMasterForms.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMain_sel.h"

#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kNoChange = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");
constexpr int kFare = 16, kJumin = 6;

FrmDCar_save* NewEditor(int mode, QWidget* caller = nullptr, const QString& param = {})
{
    auto* ed = new FrmDCar_save;
    ed->Load();
    ed->SetFormMode(mode, caller, param);
    return ed;
}

QString Today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }
}

class Vehicles : public FinanceTest {
protected:
    // Vehicles 1 to 3 at site 1, 4 at site 2.
    void AddVehicles()
    {
        Exec("INSERT INTO delcar (code, ocode, carno, fare, drvname, tel1, bigo, regdate) VALUES "
             "(1, 1, '서울12가3456', 50000, '박기사', '010-1111-2222', '냉동', '2024-01-02'), "
             "(2, 1, '경기34나7890', 30000, '최기사', '', '', '2024-01-02'), "
             "(3, 1, '인천56다1234', 0, '박영수', '', '야간', '2024-01-02'), "
             "(4, 2, '부산78라5678', 10000, '정기사', '', '', '2024-01-02')");
    }
    // A user who is not the administrator and holds no right.
    void LogInAsClerk() { modMain::CurUserCode = QStringLiteral("02"); }
};

TEST_F(Vehicles, ANewVehicleBelongsToTheSiteAndAnEditKeepsItsSiteAndDate)
{
    REQUIRE_FIRM();
    modMain::CurSiteCode = 2;
    auto* ed = NewEditor(1, nullptr, QStringLiteral("12가3456"));
    EXPECT_EQ(ed->Caption(), "운행차량 - 『신규입력』");
    EXPECT_EQ(ed->htField(1)->Text(), "12가3456");
    EXPECT_EQ(ed->htField(kFare)->Text(), "0");
    ed->htField(kFare)->SetText("45,000");
    ed->htField(2)->SetText("홍길동");
    ed->htField(3)->SetText("010-1234-5678");
    ed->htField(5)->SetText("It's \\메모");
    ed->htField(7)->SetText("1톤");
    ASSERT_TRUE(ed->btnSave_Click());
    const QString code = Text("SELECT MAX(code) FROM delcar");
    EXPECT_EQ(ed->AddedRec().split(QChar(0)), QStringList({code, "12가3456"}));
    EXPECT_EQ(ed->m_nCode(), code.toLong());
    EXPECT_EQ(Text("SELECT CONCAT(ocode, '|', carno, '|', fare, '|', drvname, '|', tel1, '|', bigo, '|', carmodel, '|', "
                   "regdate) FROM delcar"),
              "2|12가3456|45000|홍길동|010-1234-5678|It's \\메모|1톤|" + Today());

    Exec("UPDATE delcar SET regdate = '2020-05-05'");
    modMain::CurSiteCode = 1;
    auto* edit = NewEditor(2, nullptr, code);
    EXPECT_EQ(edit->Caption(), "운행차량 - 『수정』");
    EXPECT_EQ(edit->htField(5)->Text(), "It's \\메모");
    // Nothing changed: the box, and the editor stays.
    EXPECT_FALSE(edit->btnSave_Click());
    EXPECT_EQ(LastBox(), kNoChange);
    edit->htField(2)->SetText("임꺽정");
    ASSERT_TRUE(edit->btnSave_Click());
    EXPECT_EQ(Text("SELECT CONCAT(ocode, '|', drvname, '|', regdate) FROM delcar"), "2|임꺽정|2020-05-05");

    // A vehicle deleted meanwhile shows empty boxes and saves nothing.
    auto* gone = NewEditor(2, nullptr, QStringLiteral("999"));
    EXPECT_EQ(gone->htField(1)->Text(), "");
    gone->htField(1)->SetText("x");
    TestEnv::Clear();
    EXPECT_FALSE(gone->btnSave_Click());
    EXPECT_EQ(LastBox(), kNoChange);
}

TEST_F(Vehicles, TheNumberIsRequiredAndADuplicateIsAskedOnlyWithinTheSite)
{
    REQUIRE_FIRM();
    AddVehicles();
    auto* ed = NewEditor(1);
    EXPECT_FALSE(ed->btnSave_Click());
    EXPECT_EQ(LastBox(), "[차량번호]은(는) 필수 입력 사항입니다.");
    EXPECT_EQ(TestEnv::Boxes().last().title, "필수입력");

    // Site 2's number: no question.
    ed->htField(1)->SetText("부산78라5678");
    TestEnv::Clear();
    ASSERT_TRUE(ed->btnSave_Click());
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());

    // Site 1's own number: asked with No by default; Yes saves it anyway.
    ed = NewEditor(1);
    ed->htField(1)->SetText("서울12가3456");
    EXPECT_FALSE(ed->btnSave_Click());
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, "『서울12가3456』는 이미 등록된 차량번호입니다.\r\n\r\n그래도, 등록하시겠습니까?");
    EXPECT_EQ(TestEnv::Boxes()[0].title, "동일 차량번호 발견");
    EXPECT_EQ(Count("delcar", "carno = '서울12가3456'"), 1);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    ASSERT_TRUE(ed->btnSave_Click());
    EXPECT_EQ(Count("delcar", "carno = '서울12가3456'"), 2);

    // An edit keeping its own number is not asked.
    auto* edit = NewEditor(2, nullptr, QStringLiteral("2"));
    edit->htField(5)->SetText("새 메모");
    TestEnv::Clear();
    ASSERT_TRUE(edit->btnSave_Click());
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}

TEST_F(Vehicles, TheDriversNumberIsSealedAndShownInFullOnlyWithTheRight)
{
    REQUIRE_FIRM();
    modMain::CurUserCode = QStringLiteral("00");
    // The firm key as installed on this workstation (base64 of 32 bytes).
    const QString firmKey = QString::fromLatin1(QByteArray(32, 'k').toBase64());
    FirmKey::SetSource([&] { return std::optional<QString>(firmKey); });
    auto* ed = NewEditor(1);
    ed->htField(1)->SetText("서울99하9999");
    ed->htField(kJumin)->SetText("900101-1234567");
    ASSERT_TRUE(ed->btnSave_Click());
    const QString stored = Text("SELECT juminno FROM delcar");
    EXPECT_TRUE(stored.startsWith("enc1:")) << stored.toStdString();
    EXPECT_FALSE(stored.contains("1234567"));
    EXPECT_FALSE(stored.contains("900101"));
    EXPECT_FALSE(QFile::exists(FirmKey::LegacyPath())) << "no workstation makes a key of its own";
    const QString code = Text("SELECT code FROM delcar");

    // The administrator reads it in full.
    auto* full = NewEditor(2, nullptr, code);
    EXPECT_EQ(full->htField(kJumin)->Text(), "900101-1234567");
    EXPECT_FALSE(full->htField(kJumin)->Locked());

    // A clerk without the right sees it masked and cannot change it; his
    // edit of another box keeps the stored value as it is.
    LogInAsClerk();
    auto* masked = NewEditor(2, nullptr, code);
    EXPECT_EQ(masked->htField(kJumin)->Text(), "900101-1******");
    EXPECT_TRUE(masked->htField(kJumin)->Locked());
    masked->htField(2)->SetText("김기사");
    ASSERT_TRUE(masked->btnSave_Click());
    EXPECT_EQ(Text("SELECT juminno FROM delcar"), stored);
    EXPECT_EQ(Text("SELECT drvname FROM delcar"), "김기사");

    // Granted the right, he reads it too.
    Exec("INSERT INTO priv_menu (menuid, ucode) SELECT menuid, '02' FROM app_menu WHERE menuname = 'FRMDCAR_JUMIN'");
    auto* granted = NewEditor(2, nullptr, code);
    EXPECT_EQ(granted->htField(kJumin)->Text(), "900101-1234567");
}

TEST_F(Vehicles, EveryWorkstationWithTheFirmKeyReadsTheNumberAndOneWithoutItSaysSo)
{
    REQUIRE_FIRM();
    modMain::CurUserCode = QStringLiteral("00");
    const QString firmKey = QString::fromLatin1(QByteArray(32, 'k').toBase64());
    std::optional<QString> installed = firmKey;  // what the workstation's store holds
    FirmKey::SetSource([&] { return installed; });
    auto* ed = NewEditor(1);
    ed->htField(1)->SetText("서울99하9999");
    ed->htField(kJumin)->SetText("900101-1234567");
    ASSERT_TRUE(ed->btnSave_Click());
    const QString stored = Text("SELECT juminno FROM delcar");
    const QString code = Text("SELECT code FROM delcar");

    // Another workstation: nothing of the first one's, the same firm key installed.
    EXPECT_FALSE(QFile::exists(FirmKey::LegacyPath()));
    const QString copied = firmKey;
    FirmKey::SetSource([copied] { return std::optional<QString>(copied); });
    auto* other = NewEditor(2, nullptr, code);
    EXPECT_EQ(other->htField(kJumin)->Text(), "900101-1234567");
    EXPECT_FALSE(other->htField(kJumin)->Locked());

    // A workstation without the key says so, keeps the stored number and
    // refuses to seal a new one.
    FirmKey::SetSource([&] { return installed; });
    installed.reset();
    TestEnv::Clear();
    auto* nokey = NewEditor(2, nullptr, code);
    EXPECT_EQ(nokey->htField(kJumin)->Text(), "회사키 미설치");
    ASSERT_FALSE(TestEnv::Notices().isEmpty());
    EXPECT_TRUE(TestEnv::Notices().back().text.contains("회사 키가 설치되어 있지 않아"));
    nokey->htField(5)->SetText("키 없음");
    ASSERT_TRUE(nokey->btnSave_Click());
    EXPECT_EQ(Text("SELECT juminno FROM delcar"), stored);
    auto* fresh = NewEditor(1);
    fresh->htField(1)->SetText("서울11가1111");
    fresh->htField(kJumin)->SetText("800101-2234567");
    EXPECT_FALSE(fresh->btnSave_Click());
    EXPECT_TRUE(HasBox(QStringLiteral("회사 키가 설치되어 있지 않아")));
    EXPECT_EQ(Count("delcar", "carno = '서울11가1111'"), 0);

    // Another firm's key (or a damaged one) opens nothing and says so too.
    installed = QString::fromLatin1(QByteArray(32, 'x').toBase64());
    auto* wrong = NewEditor(2, nullptr, code);
    EXPECT_EQ(wrong->htField(kJumin)->Text(), "******-*******");
    EXPECT_TRUE(wrong->htField(kJumin)->Locked());
    installed = QStringLiteral("짧은키");
    EXPECT_EQ(FirmKey::KeyState(), FirmKey::State::Damaged);
    EXPECT_FALSE(FirmKey::Seal(QStringLiteral("x")).has_value());
}

TEST_F(Vehicles, TheListShowsTheSiteCountsEverySiteAndDeletesOnlyUnusedVehicles)
{
    REQUIRE_FIRM();
    AddVehicles();
    auto* list = new FrmDCar_admin;
    list->Load();
    fpSpread* sp = list->spList();
    EXPECT_EQ(list->Caption(), "운행차량 관리");
    EXPECT_EQ(Column(sp, 1), QStringList({"경기34나7890", "서울12가3456", "인천56다1234"}));
    EXPECT_EQ(Column(sp, 6), QStringList({"2", "1", "3"}));
    EXPECT_TRUE(sp->IsColHidden(6));
    EXPECT_EQ(list->lblRecCount()->text(), "4");  // site 2's vehicle counted, not listed
    EXPECT_EQ(list->cmbFindKey()->Text(), "운전자명");

    // Driver names beginning with "박".
    list->htName()->setText("박");
    list->cmbFindOP()->setCurrentIndex(1);
    list->btnQuery_Click();
    EXPECT_EQ(Column(sp, 3), QStringList({"박기사", "박영수"}));
    list->htName()->clear();
    list->btnQuery_Click();

    // Used on a sale: refused naming the sales voucher; on a purchase only: the purchase voucher.
    Exec("INSERT INTO sale (code, ccode, dealdate, delcarcode) VALUES ('S1', 'C0000001', '2024-01-05', 2)");
    Exec("INSERT INTO buy (code, ccode, dealdate, delcarcode) VALUES ('B1', 'C0000001', '2024-01-05', 2)");
    Exec("INSERT INTO buy (code, ccode, dealdate, delcarcode) VALUES ('B2', 'C0000001', '2024-01-05', 1)");
    sp->SetActiveCell(1, 1);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    list->btnRecDel_Click();
    EXPECT_EQ(LastBox(), "해당 데이터가 「매출전표" + kInUse);
    sp->SetActiveCell(1, 2);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    list->btnRecDel_Click();
    EXPECT_EQ(LastBox(), "해당 데이터가 「매입전표" + kInUse);
    EXPECT_EQ(Count("delcar"), 4);

    // Deleted meanwhile elsewhere: the warning, the row stays.
    sp->SetActiveCell(1, 3);
    Exec("DELETE FROM delcar WHERE code = 3");
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    list->btnRecDel_Click();
    EXPECT_EQ(LastBox(), "자료를 삭제 할 수 없습니다.\r\n\r\n이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다.");
    EXPECT_EQ(sp->MaxRows(), 3);

    Exec("DELETE FROM buy WHERE code = 'B2'");
    sp->SetActiveCell(1, 2);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    list->btnRecDel_Click();
    EXPECT_EQ(Count("delcar", "code = 1"), 0);
    EXPECT_EQ(Column(sp, 6), QStringList({"2", "3"}));
    EXPECT_EQ(list->lblRecCount()->text(), "2");
}

TEST_F(Vehicles, AnEmptySiteOpensTheEditorAndEachSaveAppendsARow)
{
    REQUIRE_FIRM();
    // Typed by a user: F2 in the opened editor saves, the editor stays for the next.
    PlayModals({[](TaskForm* f) {
        auto* ed = dynamic_cast<FrmDCar_save*>(f);
        ASSERT_NE(ed, nullptr);
        EXPECT_TRUE(ed->chkContinueAdd()->isVisibleTo(ed));
        EXPECT_TRUE(ed->chkContinueAdd()->isChecked());
        for (const char* no : {"서울11가1111", "경기22나2222"}) {
            ed->htField(1)->txtBox()->setFocus();
            TypeText(ed->htField(1)->txtBox(), QString::fromUtf8(no));
            ed->htField(kFare)->txtBox()->setFocus();
            TypeText(ed->htField(kFare)->txtBox(), QStringLiteral("1200"));
            QTest::keyClick(ed->htField(kFare)->txtBox(), Qt::Key_F2);
            EXPECT_TRUE(ed->IsLoaded());
            EXPECT_EQ(ed->htField(1)->Text(), "");
        }
        for (QPushButton* b : ed->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("닫기 &C"))
                b->click();
        EXPECT_FALSE(ed->IsLoaded());
    }});
    auto* list = new FrmDCar_admin;
    list->Load();
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(carno, ':', fare, ':', ocode) ORDER BY code) FROM delcar"),
              "서울11가1111:1200:1,경기22나2222:1200:1");
    // Appended in the order of entry, until the next query sorts them.
    EXPECT_EQ(Column(list->spList(), 1), QStringList({"서울11가1111", "경기22나2222"}));
    EXPECT_EQ(Column(list->spList(), 2), QStringList({"1200", "1200"}));
    EXPECT_EQ(list->lblRecCount()->text(), "2");
    list->btnQuery_Click();
    EXPECT_EQ(Column(list->spList(), 1), QStringList({"경기22나2222", "서울11가1111"}));
}

TEST_F(Vehicles, ThePickerFindsTheSitesVehiclesAndTheLookupRegistersANewOne)
{
    REQUIRE_FIRM();
    AddVehicles();
    auto* p = new FrmDCar_sel;
    p->Load();
    EXPECT_EQ(p->FindRecords(QStringLiteral("박"), {}), 2);  // the number and the driver by default
    EXPECT_EQ(p->Result(), "");
    EXPECT_EQ(p->FindRecords(QStringLiteral("부산"), {}), 0);  // another site's
    EXPECT_EQ(p->FindRecords(QStringLiteral("냉동"), {}), 0);  // the memo is not chosen by default
    EXPECT_EQ(p->FindRecords(QStringLiteral("경기"), {}), 1);
    EXPECT_EQ(p->Result(), QStringLiteral("2") + QChar(0) + "경기34나7890");
    EXPECT_EQ(p->FindRecords(QString(), {}), 3);
    EXPECT_EQ(Column(p->spList(), 1), QStringList({"경기34나7890", "서울12가3456", "인천56다1234"}));
    p->Unload();

    // The lookup: not found, registered on Yes, handed back code and number.
    OtherMasterForms::Register();
    PlayModals({[](TaskForm* f) {
        auto* ed = dynamic_cast<FrmDCar_save*>(f);
        ASSERT_NE(ed, nullptr);
        EXPECT_EQ(ed->htField(1)->Text(), "대구00마0000");
        EXPECT_FALSE(ed->chkContinueAdd()->isVisibleTo(ed));
        ed->btnSave_Click();
    }});
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QString code;
    const QString name = modMain_sel::SelDCar(QStringLiteral("대구00마0000"), code, nullptr, 0, true, {});
    EXPECT_EQ(name, "대구00마0000");
    EXPECT_EQ(code, Text("SELECT code FROM delcar WHERE carno = '대구00마0000'"));
    // One hit is taken without the picker.
    code.clear();
    EXPECT_EQ(modMain_sel::SelDCar(QStringLiteral("인천"), code, nullptr, 0, false, {}), "인천56다1234");
    EXPECT_EQ(code, "3");
}
