// The common settings: the catalogue of option rows and the window that
// changes them for the whole firm.
#include "app/SettingsForms.h"
#include "app/frmMain.h"
#include "app/frmOptions.h"
#include "core/db/CommonOptions.h"
#include "core/util/LoginState.h"
#include "SettingsTestSupport.h"
#include "support/FirmFixture.h"
#include "ui/controls/HCText.h"
#include "ui/grid/TaskForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace O = CommonOptions;

using namespace settingstest;

namespace {
// Drives the common settings window against a fixture database and checks where each change ends
// up: the row in the options table, the login copy in modMain, an open voucher, and the window's
// own marks and Apply state. A test usually prepares rows and login state first, since the window
// reads them on opening, then opens it, changes controls, calls a button handler and reads the
// rows back. Message boxes and notices are collected by TestEnv, with answers queued before the
// call that asks. Some tests add triggers or a log table to the database, so cleanup runs both
// before and after each test.
class CommonSettings : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        DropExtras();  // a test that broke off may have left them in the leased database
    }
    void TearDown() override
    {
        // Windows are unloaded and the extras dropped while the database of the fixture is still
        // there; the base class comes last.
        FormRegistry::UnloadAll();
        DropExtras();
        FirmTest::TearDown();
    }
    void DropExtras()
    {
        // SetUp and TearDown call this even when no database could be had, so it must tolerate
        // that.
        if (!db.Ok())
            return;
        // The triggers go before the table: the optlog pair inserts into optlog, so with the table
        // gone first a write to options would fail. IF EXISTS lets this run any number of times,
        // also in the middle of a test.
        for (const char* t : {"optlog_ins", "optlog_upd", "options_refuse_INSERT", "options_refuse_UPDATE"})
            db.Exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QString::fromLatin1(t)));
        db.Exec(QStringLiteral("DROP TABLE IF EXISTS optlog"));
    }
    frmOptions* Open()
    {
        auto* w = new frmOptions;
        w->Show();
        return w;
    }
    QString Opt(const QString& name)
    {
        // A missing row reads as an empty string, which NoticesFollowWhatWasSaved uses to show
        // that no row was written.
        return Text(QStringLiteral("SELECT optvalue FROM options WHERE optname = '%1'").arg(name));
    }
    void SetOpt(const QString& name, const QString& value)
    {
        // Deleting first leaves exactly one row of that name, whether or not the fixture brought
        // one.
        Exec(QStringLiteral("DELETE FROM options WHERE optname = '%1'").arg(name));
        Exec(QStringLiteral("INSERT INTO options (optname, optvalue) VALUES ('%1', '%2')").arg(name, value));
    }
};
}

TEST_F(CommonSettings, EmptyTableGetsEveryDefaultAndTheWindowShowsThem)
{
    REQUIRE_FIRM();
    // Must come before Open, because the window creates missing rows while it loads.
    Exec("DELETE FROM options");
    modMain::SpecialBizType = 1;  // the picture-frame numbers are read too
    frmOptions* w = Open();
    // Every row the window reads is created with the catalogue's default
    // (the site's special-price mode is the login's).
    for (const O::Row& r : O::All(1)) {
        // The mode's row name carries the site number, so the name to skip is built with the same
        // site 1 that the catalogue was asked for.
        if (r.name == O::Name(O::SpecialPriceMode, 1))
            continue;
        EXPECT_EQ(Opt(r.name), r.def) << r.name.toStdString();
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(w->cmbDecNum(i)->currentText(), QStringLiteral("적용안함(정수)"));
    EXPECT_TRUE(w->optTaxCalcType()[0]->isChecked());
    EXPECT_TRUE(w->OptSpecPri()[1]->isChecked());
    EXPECT_EQ(w->cmbSPriceType()->currentText(), QStringLiteral("최종 입력단가 적용"));
    EXPECT_TRUE(w->cmbSPriceType()->isEnabled());
    EXPECT_TRUE(w->OptSpecDC()[1]->isChecked());
    // The two boxes share one stored number: box 0 counts 1 and box 1 counts 2, so the default 3
    // ticks both.
    EXPECT_TRUE(w->chkStockAlert(0)->isChecked());
    EXPECT_TRUE(w->chkStockAlert(1)->isChecked());
    // Text() gives the bare number that is stored; the edit box inside shows it with thousands
    // separators.
    EXPECT_EQ(w->htQntLimit()->Text(), QStringLiteral("999999"));
    EXPECT_EQ(w->htQntLimit()->txtBox()->text(), QStringLiteral("999,999"));
    EXPECT_EQ(w->htField(0)->Text(), QStringLiteral("10"));
    EXPECT_EQ(w->cmbBarcodeLen()->currentText(), QStringLiteral(" 6자리 (000001~999999)"));
    EXPECT_EQ(w->cmbDecRnd()->currentText(), QStringLiteral("일원 단위"));
    EXPECT_TRUE(w->optMPriCalcType()[0]->isChecked());
    EXPECT_EQ(w->txtFrame(1)->text(), QStringLiteral("700"));
    EXPECT_EQ(modMain::SafeStockAlarm, 3);     // the login copy refreshed on opening
    EXPECT_FALSE(w->ApplyEnabled());
    EXPECT_TRUE(w->Marks().isEmpty());

    // Closing unchanged asks nothing, writes nothing, shows no notice.
    const int rows = Count(QStringLiteral("options"));
    // Closing may delete the window, so it is watched through a guarded pointer that turns null in
    // that case. Deleted or merely unloaded both pass.
    QPointer<frmOptions> p(w);
    w->btnOK_Click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(p && p->IsLoaded());
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    EXPECT_TRUE(TestEnv::Notices().isEmpty());
    Open()->btnCancel_Click();
    // The second window found all its rows present, so opening again adds none.
    EXPECT_EQ(Count(QStringLiteral("options")), rows);
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}

TEST_F(CommonSettings, EachKindOfValueRoundTripsThroughTheWindow)
{
    REQUIRE_FIRM();
    // Site 3 makes the window use the mode row ending in 3. The row ending in 1 is stored
    // beforehand to show that saving leaves other sites alone.
    modMain::CurSiteCode = 3;
    modMain::SpecialBizType = 1;
    SetOpt(QStringLiteral("특별단가적용방식1"), QStringLiteral("2"));
    SetOpt(QStringLiteral("적정재고부족알림"), QStringLiteral("3"));
    frmOptions* w = Open();
    // isHidden looks at the frame's own flag, so the answer does not depend on which tab is in
    // front.
    EXPECT_FALSE(w->fraFrame()->isHidden());
    EXPECT_EQ(w->txtFrame(0)->text(), QStringLiteral("115"));

    // The index is the number of decimals: entry 2 is the one shown as 1.00 and is stored as 2.
    w->cmbDecNum(2)->setCurrentIndex(2);           // a list
    w->optTaxCalcType()[1]->setChecked(true);      // option buttons
    w->cmbSPriceType()->setCurrentIndex(1);        // the site's list
    // Entry 2, the hundreds, is stored as -2; entry 0 is the single won.
    w->cmbDecRnd()->setCurrentIndex(2);            // minus the position
    w->cmbBarcodeLen()->setCurrentIndex(2);        // the digits the entry begins with
    // Started from 3 with both ticked; without box 0 only the 2 of box 1 remains.
    w->chkStockAlert(0)->setChecked(false);        // two switches, one value
    w->htQntLimit()->SetText(QStringLiteral("5000"));
    w->chkCngBasicUnit(1)->setChecked(true);       // the sales side of a numbered switch
    w->tbsOptions()->setCurrentIndex(1);
    // Only the leading number counts: 12abc is stored as 12, and the field cleared below as 0.
    w->txtFrame(0)->setText(QStringLiteral("12abc"));
    w->txtFrame(2)->clear();
    EXPECT_TRUE(w->ApplyEnabled());
    w->btnApply_Click();

    EXPECT_EQ(Opt("수량소수점수"), "0");  // the three decimals go together
    EXPECT_EQ(Opt("금액소수점수"), "2");
    EXPECT_EQ(Opt("부가세소수처리"), "1");
    EXPECT_EQ(Opt("특별단가적용방식3"), "1");
    EXPECT_EQ(Opt("특별단가적용방식1"), "2");  // another site's row stays
    EXPECT_EQ(Opt("원단위자리수"), "-2");
    EXPECT_EQ(Opt("바코드자동생성길이"), "10");
    EXPECT_EQ(Opt("적정재고부족알림"), "2");
    EXPECT_EQ(Opt("전표수량한도"), "5000");
    EXPECT_EQ(Opt("기초단가변경_1"), "1");
    EXPECT_EQ(Opt("기초단가변경_0"), "0");
    EXPECT_EQ(Opt("액자최소"), "12");
    EXPECT_EQ(Opt("액자가산"), "0");
    EXPECT_EQ(Opt("액자최대"), "700");  // unchanged: not written
    // Apply also refreshes the login copies, so the running program uses the new values without a
    // new login.
    EXPECT_EQ(modMain::AmountDecimals, 2);
    EXPECT_EQ(modMain::VatRounding, 1);
    EXPECT_EQ(modMain::SpecialPriceMode, 1);
    EXPECT_EQ(modMain::WonUnitDigits, -2);
    EXPECT_EQ(modMain::SafeStockAlarm, 2);
    EXPECT_EQ(modMain::BasePriceChange[1], 1);
    EXPECT_TRUE(Notice(kSaved));
    EXPECT_FALSE(w->ApplyEnabled());
    EXPECT_TRUE(w->Marks().isEmpty());
    w->btnOK_Click();

    // Opened again, the window shows what was stored.
    frmOptions* again = Open();
    EXPECT_EQ(again->cmbDecNum(2)->currentText(), QStringLiteral("두자리(1.00)"));
    EXPECT_TRUE(again->optTaxCalcType()[1]->isChecked());
    EXPECT_EQ(again->cmbSPriceType()->currentIndex(), 1);
    EXPECT_EQ(again->cmbDecRnd()->currentText(), QStringLiteral("백원 단위"));
    EXPECT_EQ(again->cmbBarcodeLen()->currentText(), QStringLiteral("10자리 (0000000001~9999999999)"));
    EXPECT_FALSE(again->chkStockAlert(0)->isChecked());
    EXPECT_TRUE(again->chkStockAlert(1)->isChecked());
    EXPECT_EQ(again->htQntLimit()->Text(), QStringLiteral("5000"));
    EXPECT_TRUE(again->chkCngBasicUnit(1)->isChecked());
    EXPECT_EQ(again->txtFrame(0)->text(), QStringLiteral("12"));
    EXPECT_FALSE(again->ApplyEnabled());
}

TEST_F(CommonSettings, ApplyWritesInItsOrderAndUpdatesAnOpenVoucher)
{
    REQUIRE_FIRM();
    Exec("CREATE TABLE optlog (n INT AUTO_INCREMENT PRIMARY KEY, optname VARCHAR(100)) DEFAULT CHARSET=euckr");
    // A changed option may reach the table as an insert or an update, so both are logged; the
    // auto-increment n keeps the order of the writes.
    Exec("CREATE TRIGGER optlog_ins AFTER INSERT ON options FOR EACH ROW INSERT INTO optlog (optname) VALUES (NEW.optname)");
    Exec("CREATE TRIGGER optlog_upd AFTER UPDATE ON options FOR EACH ROW INSERT INTO optlog (optname) VALUES (NEW.optname)");
    modMain::SpecialBizType = 1;
    TaskForm* voucher = OpenVoucher();
    frmOptions* w = Open();
    // Opening may already have created missing rows, and the triggers logged those too. Emptying
    // the log here leaves only what Apply writes.
    Exec("DELETE FROM optlog");
    // Changed in the reverse of the writing order.
    w->tbsOptions()->setCurrentIndex(1);
    w->OptDCType()[1]->setChecked(true);
    w->chkStockShare()->setChecked(true);
    w->chkOnlyViewMine()->setChecked(true);
    // The result expected below is 2, box 1 alone. The step needs this box unticked at first, as
    // setting a ticked box again sends no change signal.
    w->chkStockAlert(1)->setChecked(true);
    w->txtFrame(2)->setText(QStringLiteral("20"));
    w->txtFrame(0)->setText(QStringLiteral("100"));
    w->chkCngBasicUnit(0)->setChecked(true);
    w->tbsOptions()->setCurrentIndex(0);
    w->chkEditLog()->setChecked(true);
    w->OptSpecDC()[0]->setChecked(true);
    w->optTaxCalcType()[2]->setChecked(true);
    w->btnApply_Click();

    // Ten options changed, ten names logged: a second write of one, or a write of an unchanged
    // one, would fail here just as a wrong order would.
    EXPECT_EQ(Text(QStringLiteral("SELECT GROUP_CONCAT(optname ORDER BY n) FROM optlog")),
              QStringLiteral("부가세소수처리,특별DC사용,전표수정로그기록,기초단가변경_0,액자최소,액자가산,"
                             "적정재고부족알림,자기전표만보기,사업장재고공유,전표DC입력방식"));
    // The open voucher receives the new values as dynamic properties; one that was never set reads
    // back as an invalid QVariant, as checked for the batch discount below.
    EXPECT_EQ(voucher->property("m_iUseSpecDC"), QVariant(0));
    EXPECT_EQ(voucher->property("m_iEditLog"), QVariant(1));
    EXPECT_EQ(voucher->property("m_iViewOnlyMine"), QVariant(1));
    EXPECT_FALSE(voucher->property("m_iTypeBatchDC").isValid());  // not changed, not touched
    EXPECT_EQ(modMain::SlipDCMode, 1);
    EXPECT_EQ(modMain::ShareSiteStock, 1);
    EXPECT_EQ(modMain::SafeStockAlarm, 2);
    // With the voucher open, each picture-frame number asks for a reopening.
    const QString reopen = QStringLiteral("설정한 액자계산법이 제대로 적용될려면 전표화면을 닫고 다시 열어야 합니다.");
    // Two frame numbers were changed, so the same message comes twice.
    EXPECT_EQ(Infos(), (QStringList{reopen, reopen}));
    EXPECT_TRUE(Notice(kSaved));
}

TEST_F(CommonSettings, NoticesFollowWhatWasSaved)
{
    REQUIRE_FIRM();
    modMain::SpecialBizType = 1;
    modMain::UseConstSite = true;
    modMain::SpecialPriceMode = 1;
    frmOptions* w = Open();
    w->tbsOptions()->setCurrentIndex(1);
    w->txtFrame(0)->setText(QStringLiteral("100"));  // no voucher open: no reopen notice
    w->chkBuyConst()->setChecked(true);             // always its notice
    w->chkOnOrdSPPrice()->setChecked(true);         // saved, with the mode notice
    w->tbsOptions()->setCurrentIndex(0);
    // Button 0 stores 0, no special price, and the mode list follows the button at once, before
    // anything is saved.
    w->OptSpecPri()[0]->setChecked(true);           // the mode list is disabled at once
    EXPECT_FALSE(w->cmbSPriceType()->isEnabled());
    w->btnApply_Click();
    EXPECT_EQ(Infos(), (QStringList{QStringLiteral("매입전표를 닫고 다시 열어야 현장설정이 적용됩니다."),
                                    QStringLiteral("온라인주문서에 특별단가를 적용하기 위해선\r\n"
                                                   "특별단가 적용방식이 [최종단가 적용]인 경우만 사용가능합니다.")}));
    // The notice about the mode does not hold back the save: the switch is stored as 1 even though
    // special prices are now off.
    EXPECT_EQ(Opt("ON특별단가적용"), "1");
    EXPECT_EQ(Opt("특별단가사용"), "0");
    EXPECT_EQ(modMain::UseSpecialPrice, 0);
    EXPECT_EQ(Opt("특별단가적용방식1"), "");  // the mode keeps what it had (no row yet)
}

TEST_F(CommonSettings, AFailedWriteKeepsItsMarkAndIsNotReportedAsSaved)
{
    REQUIRE_FIRM();
    // The row may be missing or present when Apply runs, so the refusal covers insert and update.
    // The signal before the write cancels that statement for this one option name; other names
    // pass.
    for (const char* when : {"INSERT", "UPDATE"})
        Exec(QStringLiteral("CREATE TRIGGER options_refuse_%1 BEFORE %1 ON options FOR EACH ROW BEGIN "
                            "IF NEW.optname = '부가세소수처리' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; "
                            "END IF; END")
                 .arg(QString::fromLatin1(when)));
    frmOptions* w = Open();
    // Opening can itself try to insert the refused row and report an error. Clearing here makes
    // the checks below speak of the save alone.
    TestEnv::Clear();
    w->optTaxCalcType()[1]->setChecked(true);
    w->OptSpecDC()[0]->setChecked(true);
    w->btnOK_Click();
    ASSERT_TRUE(w->IsLoaded());  // OK keeps the window open while something is unsaved
    EXPECT_TRUE(HasBox(QStringLiteral("프로그램 수행도중 오류가 발생했습니다.")));
    EXPECT_TRUE(HasBox(QStringLiteral("일부 설정을 저장하지 못했습니다.")));
    EXPECT_FALSE(Notice(kSaved));
    EXPECT_TRUE(w->ApplyEnabled());
    // The discount switch was written and lost its mark; only the refused option keeps one, and
    // that mark is what the later Apply works from.
    EXPECT_EQ(w->Marks(), QStringList{QStringLiteral("optTaxCalcType")});
    // The login copy changes only after a successful write, so it still agrees with the table.
    EXPECT_EQ(modMain::VatRounding, 0);
    EXPECT_EQ(Opt("특별DC사용"), "0");  // the others are saved all the same

    DropExtras();
    TestEnv::Clear();
    // The control is not touched again: the mark left over from the failed save is enough to write
    // the option now.
    w->btnApply_Click();
    EXPECT_EQ(Opt("부가세소수처리"), "1");
    EXPECT_EQ(modMain::VatRounding, 1);
    EXPECT_TRUE(Notice(kSaved));
    EXPECT_FALSE(w->ApplyEnabled());
}

TEST_F(CommonSettings, ClosingWithChangesAsksWithNoAsTheDefault)
{
    REQUIRE_FIRM();
    frmOptions* w = Open();
    w->chkEditLog()->setChecked(true);
    // A mark records that a control was changed, not that its value differs from the stored one.
    w->chkEditLog()->setChecked(false);  // back again: still a change
    EXPECT_EQ(w->Marks(), QStringList{QStringLiteral("chkEditLog")});
    // The answer is queued first because the question is asked and answered inside the handler.
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    w->btnCancel_Click();
    ASSERT_TRUE(w->IsLoaded());
    // Stops the test here if no box came up, since the next lines index the first one.
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, QStringLiteral("변경된 내용이 저장되지 않았습니다. 정말 닫으시겠습니까?"));
    // The second button is No. The style holds other flags as well, hence the bit test.
    EXPECT_TRUE(TestEnv::Boxes()[0].style & modMsgBox::StyleDefaultButton2);
    // Apply saves the unchanged value of a marked switch.
    Exec("DELETE FROM options WHERE optname = '전표수정로그기록'");
    // With the row deleted just before, the 0 read below can only come from this write.
    w->btnApply_Click();
    EXPECT_EQ(Opt("전표수정로그기록"), "0");
    w->chkEditLog()->setChecked(true);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    // Closing by the window frame asks as well; Yes discards the tick, so the stored value stays
    // 0.
    EXPECT_TRUE(w->Unload(TaskForm::UnloadByFrame));
    EXPECT_EQ(Opt("전표수정로그기록"), "0");
}

TEST_F(CommonSettings, StoredValuesOutOfRange)
{
    REQUIRE_FIRM();
    SetOpt(QStringLiteral("수량소수점수"), QStringLiteral("7"));
    SetOpt(QStringLiteral("원단위자리수"), QStringLiteral("-5"));
    SetOpt(QStringLiteral("바코드자동생성길이"), QStringLiteral("7"));
    // A valid value for contrast: 1 ticks box 0 alone.
    SetOpt(QStringLiteral("적정재고부족알림"), QStringLiteral("1"));
    SetOpt(QStringLiteral("부가세소수처리"), QStringLiteral("7"));
    SetOpt(QStringLiteral("특별단가적용방식1"), QStringLiteral("5"));
    // The window takes the mode from the login copy, so that must hold the same bad value as the
    // row.
    modMain::SpecialPriceMode = 5;  // as the login read it
    frmOptions* w = Open();
    // No entry stands for 7 decimals, nor for position 5 of the unit list, so both stay without a
    // selection. The barcode list instead falls back to its first entry.
    EXPECT_EQ(w->cmbDecNum(0)->currentIndex(), -1);
    EXPECT_EQ(w->cmbDecRnd()->currentIndex(), -1);
    EXPECT_EQ(w->cmbBarcodeLen()->currentIndex(), 0);
    EXPECT_TRUE(w->chkStockAlert(0)->isChecked());
    EXPECT_FALSE(w->chkStockAlert(1)->isChecked());
    // A tax position without a button is reported and loading goes on.
    EXPECT_TRUE(HasBox(QStringLiteral("in procedure ReadValue of Form frmOptions")));
    EXPECT_EQ(w->htField(0)->Text(), QStringLiteral("10"));
    // Unlike the decimals, a bad mode is repaired on opening: the row, the login copy and the list
    // all become 0.
    EXPECT_EQ(Opt("특별단가적용방식1"), "0");
    EXPECT_EQ(modMain::SpecialPriceMode, 0);
    EXPECT_EQ(w->cmbSPriceType()->currentIndex(), 0);
    // Changing another decimal leaves a list without selection as stored.
    w->cmbDecNum(1)->setCurrentIndex(3);
    w->btnApply_Click();
    EXPECT_EQ(Opt("수량소수점수"), "7");
    EXPECT_EQ(Opt("단가소수점수"), "3");
    // An alert period the login state cannot hold is refused before writing.
    TestEnv::Clear();
    // 99999 is above the limit of 32,767; the row keeps its 10 and Apply stays enabled, so the
    // number can be corrected.
    w->htField(0)->SetText(QStringLiteral("99999"));
    w->btnApply_Click();
    EXPECT_TRUE(HasBox(QStringLiteral("32,767일 이하로")));
    EXPECT_EQ(Opt("매입가수정알림"), "10");
    EXPECT_TRUE(w->ApplyEnabled());
}

// The user's road: the voucher tab, a switch clicked, a number typed, Apply.
TEST_F(CommonSettings, UserChangesVoucherSettingsWithMouseAndKeys)
{
    REQUIRE_FIRM();
    frmOptions* w = Open();
    QTabBar* bar = w->tbsOptions()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    ASSERT_EQ(w->tbsOptions()->currentIndex(), 1);
    // Only the frame of the tab in front is enabled, so the tab has to be turned before controls
    // on it can take mouse or keys.
    EXPECT_FALSE(w->fraTabRound(0)->isEnabled());
    EXPECT_TRUE(w->fraTabRound(1)->isEnabled());
    QCheckBox* share = w->chkStockShare();
    // A check box reacts only on its indicator and text, so the click goes near the left edge and
    // not to the centre of a possibly wide widget.
    QTest::mouseClick(share, Qt::LeftButton, {}, QPoint(8, share->height() / 2));
    EXPECT_TRUE(share->isChecked());
    QLineEdit* box = w->htQntLimit()->txtBox();
    box->setFocus();
    // Selecting the old number lets the typed digits replace it; otherwise they would be added to
    // it.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("1200"));
    EXPECT_EQ(w->htQntLimit()->Text(), QStringLiteral("1200"));
    QTest::mouseClick(w->btnOK(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(Opt("사업장재고공유"), "1");
    EXPECT_EQ(Opt("전표수량한도"), "1200");
    EXPECT_EQ(modMain::ShareSiteStock, 1);
    EXPECT_TRUE(Notice(kSaved));
    EXPECT_TRUE(FormRegistry::Find(QStringLiteral("frmOptions")) == nullptr);
}

TEST_F(CommonSettings, MenuOpensBothWindowsModallyAfterTheRightsCheck)
{
    REQUIRE_FIRM();
    SettingsForms::Register();
    QStringList modals;
    // Stands in for the blocking modal display: it notes the window's name and closes it at once,
    // so RunCommand returns.
    FormRegistry::SetModalHandler([&](TaskForm* f) {
        modals << f->Name();
        f->Unload();
    });
    auto* main = new frmMain;
    main->RunCommand(QStringLiteral("mnuOptions"));  // user 01 has no right to it
    EXPECT_TRUE(HasBox(QStringLiteral("해당메뉴[환경설정(공통)] 사용권한이 없습니다.")));
    EXPECT_TRUE(modals.isEmpty());
    modMain::CurUserCode = QStringLiteral("00");
    main->RunCommand(QStringLiteral("mnuOptions"));
    main->RunCommand(QStringLiteral("mnuOptions2"));
    EXPECT_EQ(modals, (QStringList{QStringLiteral("frmOptions"), QStringLiteral("frmOptions2")}));
    // The handler refers to the local list of names, so it must be removed before this test
    // returns.
    FormRegistry::SetModalHandler({});
    main->SetCloseWithoutAsking(true);
    delete main;
}

TEST_F(CommonSettings, MenuSwitchesAreTickedHereAndStoredForTheNextStart)
{
    REQUIRE_FIRM();
    modMain::CurUserCode = QStringLiteral("00");
    // Both switches start at 0; only the first is clicked, so the end values 1 and 0 show that the
    // second was left alone.
    SetOpt(QStringLiteral("바코드인쇄"), QStringLiteral("0"));
    SetOpt(QStringLiteral("영업활동관리"), QStringLiteral("0"));
    frmOptions* w = Open();
    auto box = [&](const char* name) { return w->findChild<QCheckBox*>(QString::fromLatin1(name)); };
    // Every family the main window hides behind a switch has its box here.
    for (const char* n : {"chkMenuBarcodePrn", "chkMenuSupp", "chkMenuUserLog", "chkMenuMaterial", "chkMenuConst",
                          "chkMenuGaSale", "chkMenuShopLink", "chkMenuProdImg", "chkMenuImplant"})
        ASSERT_NE(box(n), nullptr) << n;
    EXPECT_FALSE(box("chkMenuBarcodePrn")->isChecked());
    // On its page of the window, as the user turns to it.
    auto* tabs = w->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    // The page is found by asking which one contains the box, so the test does not depend on the
    // tab's position.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(box("chkMenuBarcodePrn")))
            tabs->setCurrentIndex(i);
    QApplication::processEvents();
    QTest::mouseClick(box("chkMenuBarcodePrn"), Qt::LeftButton, {}, QPoint(6, box("chkMenuBarcodePrn")->height() / 2));
    ASSERT_TRUE(box("chkMenuBarcodePrn")->isChecked());
    TestEnv::Clear();
    // OK saves and closes, so from here on the old window and its boxes are not touched; the
    // results are read from the table and the collected messages.
    w->btnOK_Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(Opt(QStringLiteral("바코드인쇄")), QStringLiteral("1"));
    EXPECT_EQ(Opt(QStringLiteral("영업활동관리")), QStringLiteral("0"));
    EXPECT_TRUE(HasBox(QStringLiteral("메뉴 표시 설정은 프로그램을 다시 시작하면 적용됩니다.")));
    // Reopened, the window shows what is stored.
    frmOptions* again = Open();
    EXPECT_TRUE(again->findChild<QCheckBox*>(QStringLiteral("chkMenuBarcodePrn"))->isChecked());
    again->btnCancel_Click();
}
