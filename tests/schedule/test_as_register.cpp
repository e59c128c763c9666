// The after-service register driven as a user drives it: jobs typed on the
// entry row, cells changed, the memo editor, the delete; the database after.
#include "ScheduleFixture.h"
#include "support/WorkArea.h"
#include "products/FrmProd_sel.h"
#include "products/ProductForms.h"
#include "schedule/FrmSlip_as.h"
#include "ui/controls/HCText.h"
#include "ui/controls/ucFindBox.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/fpSpread.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace AsCol;

class AsRegister : public ScheduleTest {
protected:
    static void ClickCell(fpSpread* sp, int col, int row)
    {
        const QRect r = sp->visualRect(sp->model()->index(row - 1, col - 1));
        QTest::mouseClick(sp->viewport(), Qt::LeftButton, {}, r.center());
        Pump();
    }
    QString Job(const char* cols) { return Text(QStringLiteral("SELECT CONCAT_WS('|', %1) FROM aslist").arg(QString::fromLatin1(cols))); }
};

TEST_F(AsRegister, JobsTypedInTheGridAreStoredChangedAndDeleted)
{
    REQUIRE_FIRM();
    auto* f = Open<FrmSlip_as>("FrmSlip_as");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), QStringLiteral("AS관리"));
    fpSpread* sp = f->spList();
    ASSERT_EQ(sp->MaxRows(), 1);
    EXPECT_EQ(sp->GetText(DealDate, 1), QStringLiteral("2026-12-16"));
    EXPECT_EQ(sp->GetText(PlanDate, 1), QStringLiteral("2026-12-16"));

    // The product before any customer is refused.
    TestEnv::Clear();
    TypeCell(sp, PName, 1, QStringLiteral("볼트"));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("거래처를 먼저 입력하세요.")));
    EXPECT_EQ(Count(QStringLiteral("aslist")), 0);

    TypeCell(sp, CName, 1, QStringLiteral("동해"));
    EXPECT_EQ(sp->GetText(CCode, 1), QStringLiteral("C0000002"));
    TypeCell(sp, EndCust, 1, QStringLiteral("홍길동"));
    TypeCell(sp, Cost, 1, QStringLiteral("5000"));
    TypeCell(sp, PName, 1, QStringLiteral("볼트"));
    ASSERT_EQ(Count(QStringLiteral("aslist")), 1);
    EXPECT_EQ(Job("ccode, cname, pcode, pname, pnorm, cost, regucode, ocode, dealdate, plandate, asstat"),
              QStringLiteral("C0000002|홍길동|P00001|볼트|M6|0|01|1|2026-12-16|2026-12-16|0"))
        << "a cost typed before the product is stored as 0";
    ASSERT_EQ(sp->MaxRows(), 2) << "a new entry row follows";
    EXPECT_EQ(f->GetRowCode(1), Text(QStringLiteral("SELECT code FROM aslist")).toLong());

    // Cells of the stored job are written one by one.
    TypeCell(sp, Cost, 1, QStringLiteral("12000"));
    TypeCell(sp, PlanDate, 1, QStringLiteral("2026-12-20"));
    TypeCell(sp, Memo, 1, QStringLiteral("소음 점검"));
    TestEnv::Clear();
    TypeCell(sp, PNorm, 1, QStringLiteral("X"));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("규격은 수정할 수 없습니다.")));
    EXPECT_EQ(sp->GetText(PNorm, 1), QStringLiteral("M6"));
    TypeCell(sp, DealDate, 1, QStringLiteral("13/45"));
    EXPECT_EQ(sp->GetText(DealDate, 1), QStringLiteral("2026-12-16")) << "an unreadable date comes back";
    ClickCell(sp, Done, 1);
    EXPECT_EQ(Job("cost, plandate, asmemo, pnorm, dealdate, asstat"), QStringLiteral("12000|2026-12-20|소음 점검|M6|2026-12-16|1"));

    // The memo editor stores its text and the grid shows it at once.
    PlayModals({[](TaskForm* t) {
        auto* m = qobject_cast<FrmSlip_asMemo*>(t);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->txtASMemo()->toPlainText(), QStringLiteral("소음 점검"));
        m->txtASMemo()->setPlainText(QStringLiteral("소음 점검\n베어링 교체"));
        m->btnSave()->click();
    }});
    ClickCell(sp, MemoBtn, 1);
    EXPECT_EQ(ModalsPlayed(), 1u);
    EXPECT_EQ(Job("asmemo"), QStringLiteral("소음 점검\n베어링 교체"));
    EXPECT_EQ(sp->GetText(Memo, 1), QStringLiteral("소음 점검\n베어링 교체"));
    // Saving the stored text again changes no row and is no failure.
    PlayModals({[](TaskForm* t) {
        auto* m = qobject_cast<FrmSlip_asMemo*>(t);
        ASSERT_NE(m, nullptr);
        m->show();
        m->txtASMemo()->setPlainText(QStringLiteral("소음 점검\n베어링 교체"));
        TestEnv::Clear();
        m->btnSave()->click();
        EXPECT_FALSE(TestEnv::HasBox(QStringLiteral("자료저장을 실패하였습니다."))) << "unchanged text";
        EXPECT_FALSE(m->Changed());
        m->Unload();
    }});
    ClickCell(sp, MemoBtn, 1);
    EXPECT_EQ(ModalsPlayed(), 1u);

    // A save that fails keeps the text marked as changed: closing asks.
    PlayModals({[this](TaskForm* t) {
        auto* m = qobject_cast<FrmSlip_asMemo*>(t);
        ASSERT_NE(m, nullptr);
        m->show();  // changes count while the editor is on the screen
        m->txtASMemo()->setPlainText(QStringLiteral("다른 내용"));
        Exec("DELETE FROM aslist");  // another workstation deleted the job meanwhile
        TestEnv::Clear();
        m->btnSave()->click();
        EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.")));
        EXPECT_TRUE(m->Changed());
        TestEnv::QueueAnswers({modMsgBox::AnsNo});
    }});
    ClickCell(sp, MemoBtn, 1);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("변경된 내용이 저장되지 않았습니다. 지금 저장하시겠습니까?")));

    // Ticking 완료 of a job gone meanwhile is not saved: the box shows the stored state again.
    ASSERT_EQ(sp->GetText(Done, 1), QStringLiteral("1"));
    TestEnv::Clear();
    ClickCell(sp, Done, 1);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("자료저장을 실패하였습니다.")));
    EXPECT_EQ(sp->GetText(Done, 1), QStringLiteral("1"));

    // The delete of a job gone meanwhile is refused; the entry row has none.
    TestEnv::Clear();
    sp->setFocus();
    sp->SetActiveCell(Bigo, 1);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(sp, Qt::Key_F4);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("에 해당하는 자료를 삭제할 수 없습니다.")));
    EXPECT_EQ(sp->MaxRows(), 2);
    TestEnv::Clear();
    sp->SetActiveCell(Bigo, 2);
    QTest::keyClick(sp, Qt::Key_F4);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("삭제할 AS자료를 선택하세요.")));
}

TEST_F(AsRegister, ListFollowsTheFiltersAndKeepsJobsOfDeletedCustomersAndUsers)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO aslist (code, ocode, dealdate, plandate, ccode, cname, pcode, pname, pnorm, regucode, asstat) VALUES "
         "(1, 1, '2026-12-16', '2026-12-18', 'C0000001', '가', 'P00001', '볼트', 'M6', '01', 0), "
         "(2, 1, '2026-12-16', '2026-12-30', 'C0000002', '나', 'P00002', '너트', 'M6', '02', 1), "
         "(3, 1, '2026-12-16', '2026-12-16', 'C0000099', '다', 'P00001', '볼트', '', '77', 0), "
         "(4, 1, '2026-11-01', '2026-12-16', 'C0000001', '라', 'P00001', '볼트', 'M8 볼트용', '01', 0)");
    auto* f = Open<FrmSlip_as>("FrmSlip_as");
    ASSERT_NE(f, nullptr);
    fpSpread* sp = f->spList();
    EXPECT_EQ(Column(sp, Code), (QStringList{"1", "2", "3", ""})) << "a job of a deleted customer and user stays listed";
    f->cboOver()->setCurrentIndex(1);
    f->cboDateType()->setCurrentIndex(1);
    f->hmDate()->SetText1(QStringLiteral("2026-12-01"));
    f->hmDate()->SetText2(QStringLiteral("2026-12-31"));
    QTest::keyClick(sp, Qt::Key_F5);
    EXPECT_EQ(Column(sp, Code), (QStringList{"3", "4", "1", ""})) << "open jobs by planned date";
    // The search word's own % and _ match themselves only.
    for (const char* word : {"%", "_"}) {
        f->htField(0)->SetText(QString::fromLatin1(word));
        QTest::keyClick(sp, Qt::Key_F5);
        EXPECT_EQ(Column(sp, Code), (QStringList{""})) << word;
    }
    f->htField(0)->SetText(QString());
    f->fbProd()->SetText(QStringLiteral("%"));
    QTest::keyClick(sp, Qt::Key_F5);
    EXPECT_EQ(Column(sp, Code), (QStringList{""})) << "product name";
    // Typed product text: the name or the size (규격) holds it.
    const std::pair<const char*, QStringList> typed[] = {
        {"M6", {"1", ""}}, {"8 볼", {"4", ""}}, {"볼트", {"3", "4", "1", ""}}, {"너트", {""}}};
    for (const auto& [text, codes] : typed) {
        f->fbProd()->SetText(QString::fromUtf8(text));
        QTest::keyClick(sp, Qt::Key_F5);
        EXPECT_EQ(Column(sp, Code), codes) << text;
    }
    f->fbProd()->SetText(QString());
    QTest::keyClick(sp, Qt::Key_F5);
    // A sort by a column keeps the entry row at the bottom.
    QHeaderView* head = sp->horizontalHeader();
    QTest::mouseClick(head->viewport(), Qt::LeftButton, {},
                      QPoint(head->sectionViewportPosition(EndCust - 1) + 5, head->height() / 2));
    Pump();
    EXPECT_EQ(Column(sp, EndCust).mid(0, 3), (QStringList{"가", "다", "라"}));
    EXPECT_EQ(Column(sp, Code).last(), QString());
    EXPECT_EQ(sp->GetText(DealDate, sp->MaxRows()), QStringLiteral("2026-12-16"));
}

// Opened again and again in an active main window, by an administrator for
// whom the site list is the first field: the list never drops by itself.
TEST_F(AsRegister, TheSiteListStaysClosedAsTheWindowOpens)
{
    REQUIRE_FIRM();
    modMain::CurUserCode = QStringLiteral("00");
    WorkAreaWindow screen(QSize(1280, 924));
    QApplication::setActiveWindow(&screen.main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen.main));
    for (int i = 0; i < 10; ++i) {
        auto* f = Open<FrmSlip_as>("FrmSlip_as");
        ASSERT_NE(f, nullptr);
        auto* site = f->findChild<HCCombo*>(QStringLiteral("hcmbBPlace"));
        ASSERT_NE(site, nullptr);
        ASSERT_TRUE(site->isEnabled());
        EXPECT_FALSE(site->cmbMain()->view()->isVisible()) << "the site list dropped by itself, opening " << i + 1;
        site->cmbMain()->hidePopup();
        f->Unload();
        Pump();
    }
}

// The firm's products name no class row (imported before any class was
// made): the real product picker still finds one by its name and by its
// code, and the job is stored with it.
TEST_F(AsRegister, AJobTakesAProductThatNamesNoClassThroughTheRealPicker)
{
    REQUIRE_FIRM();
    ASSERT_EQ(Count(QStringLiteral("pclass")), 0);
    Exec("UPDATE product_m SET classcode = '' WHERE code <> '000000'");
    ProductForms::Register();
    modMain_sel::RegisterPicker(QStringLiteral("FrmProd_sel"), {});  // the registered window, not the stand-in
    int picked = 0;
    FormRegistry::SetModalHandler([&](TaskForm* w) {
        if (auto* p = qobject_cast<FrmProd_sel*>(w)) {
            ++picked;
            p->btnSel_Click();
        }
    });
    auto* f = Open<FrmSlip_as>("FrmSlip_as");
    ASSERT_NE(f, nullptr);
    fpSpread* sp = f->spList();
    TestEnv::Clear();
    TypeCell(sp, CName, 1, QStringLiteral("동해"));
    TypeCell(sp, PName, 1, QStringLiteral("볼트"));
    EXPECT_FALSE(TestEnv::HasBox(QStringLiteral("등록되어 있지 않습니다.")));
    ASSERT_EQ(Count(QStringLiteral("aslist")), 1);
    EXPECT_EQ(Job("ccode, pcode, pname, pnorm"), QStringLiteral("C0000002|P00001|볼트|M6"));
    TypeCell(sp, CName, 2, QStringLiteral("동해"));
    TypeCell(sp, PName, 2, QStringLiteral("P00002"));
    EXPECT_EQ(Count(QStringLiteral("aslist"), QStringLiteral("pcode = 'P00002' AND pname = '너트'")), 1);
    EXPECT_EQ(picked, 2);
    FormRegistry::SetModalHandler({});
}
