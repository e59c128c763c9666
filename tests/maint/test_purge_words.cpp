// What the purge says, and what the windows say after it where its rows
// were all there was: the question before it tells what a stopped purge
// leaves, and the receipts-and-issues ledger of a product the purge left
// without a movement says the purge took them.
#include "core/db/ReleaseChanges.h"
#include "core/db/modReport.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginPassword.h"
#include "core/util/LoginState.h"
#include "core/util/modMsgBox.h"
#include "maint/DataPurge.h"
#include "maint/FrmTool_ClearPart.h"
#include "stockrpt/FrmRPT_invnIO.h"
#include "stockrpt/StockReportForms.h"
#include "PurgeWindowDate.h"
#include "support/ReportFirm.h"
#include "support/TestEnv.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/fpSpread.h"
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {
class PurgeWords : public ReportFirmTest {
protected:
    void SetUp() override
    {
        ReportFirmTest::SetUp();
        if (!db.Ok() || HasFatalFailure())
            return;
        modMain::CurUserCode = QStringLiteral("00");
        Exec(QStringLiteral("UPDATE local_user SET loginpwd = '%1' WHERE loginid = 'ADMIN'").arg(LoginPassword::Hash(QStringLiteral("1234"))));
        TestEnv::Clear();
    }
    void TearDown() override
    {
        FormRegistry::UnloadAll();
        ReportFirmTest::TearDown();
    }
};
}

// The question before the purge tells the truth: a purge stopped, cut off
// or failed changes nothing, so nothing is corrupted and there is nothing
// to wait for; No leaves everything.
TEST_F(PurgeWords, TheQuestionSaysAStoppedPurgeChangesNothing)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO sale (code, ocode, scode, ccode, pcode, qnt, total, dealdate) VALUES "
         "('230105010001', 1, 1, 'C0000001', 'P00001', 2, 2200, '2023-01-05')");
    auto* f = new FrmTool_ClearPart;
    OpenWithCutOff(f);
    QTest::mouseClick(f->List1->viewport(), Qt::LeftButton, {}, f->List1->visualItemRect(f->List1->item(2)).center());
    QTest::keyClicks(f->htPwd->txtBox(), QStringLiteral("1234"));
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    QTest::mouseClick(f->btnDelete, Qt::LeftButton);
    ASSERT_FALSE(TestEnv::Boxes().isEmpty());
    const QString ask = TestEnv::Boxes().front().prompt;
    EXPECT_TRUE(ask.startsWith(QStringLiteral("2024-01-01 이전 자료를 정말로 삭제할까요?\n\n삭제전 반드시 백업하세요.")))
        << ask.toStdString();
    for (const char* said : {"끝까지 마치거나", "전혀 하지 않으므로", "[취소]를 누르거나", "틀려지지 않습니다"})
        EXPECT_TRUE(ask.contains(QString::fromUtf8(said))) << said << "\n" << ask.toStdString();
    for (const char* untrue : {"강제종료", "틀려질수", "기다리시기"})
        EXPECT_FALSE(ask.contains(QString::fromUtf8(untrue))) << untrue << "\n" << ask.toStdString();
    EXPECT_EQ(Count(QStringLiteral("sale")), 1) << "No deletes nothing";
}

// A database a newer release changed last (its release recorded above this
// program's): the administrator's purge with Yes is not run; the box says
// in Korean that the newer release changed it, that this workstation did
// no purge, and to install the newer release; the line stays.
TEST_F(PurgeWords, AWorkstationOfAnOlderReleaseLeavesThePurgeToTheNewer)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO sale (code, ocode, scode, ccode, pcode, qnt, total, dealdate) VALUES "
         "('230105010001', 1, 1, 'C0000001', 'P00001', 2, 2200, '2023-01-05')");
    const int newer = ReleaseChanges::ThisRelease() + 100;
    Exec(QStringLiteral("INSERT INTO dbversion (dbid, ver) VALUES ('release', %1) ON DUPLICATE KEY UPDATE ver = %1").arg(newer));
    auto* f = new FrmTool_ClearPart;
    f->Load();
    f->Show();
    f->hdDate->SetText(QStringLiteral("2024-01-01"));
    f->List1->item(2)->setSelected(true);
    f->htPwd->SetText(QStringLiteral("1234"));
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes, modMsgBox::AnsYes});
    QTest::mouseClick(f->btnDelete, Qt::LeftButton);
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes().front().prompt, ReleaseChanges::NewerReleaseText(newer, QStringLiteral("작업전표 정리")));
    EXPECT_EQ(Count(QStringLiteral("sale")), 1);
}

// A product whose stock was 0 at the cut-off and that has not moved since:
// the ledger over a period the purge cut finds nothing, and says the
// purge took what there was, in its box and under the list; over a period
// from the cut-off it says what it always said.
TEST_F(PurgeWords, AnEmptyLedgerOverAPeriodThePurgeCutSaysSo)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO invn_edit (ocode, scode, pcode, qnt, dealdate) VALUES (1, 1, 'P00002', 3, '2026-01-10')");
    Exec("INSERT INTO sale (code, ocode, scode, ccode, pcode, pname, qnt, price, amount, total, dealdate) "
         "VALUES ('260115010001', 1, 1, 'C0000001', 'P00002', '너트', 3, 100, 300, 300, '2026-01-15')");
    StockReportForms::Register();
    auto query = [&](const char* from, bool term) {
        if (TaskForm* old = FormRegistry::Find(QStringLiteral("FrmRPT_invnIO")))
            old->Unload();
        auto* w = qobject_cast<FrmRPT_invnIO*>(FormRegistry::Get(QStringLiteral("FrmRPT_invnIO")));
        EXPECT_NE(w, nullptr);
        if (!w)
            return static_cast<FrmRPT_invnIO*>(nullptr);
        w->Show();
        w->chkTerm()->setChecked(term);
        w->hmDate()->SetText1(QString::fromLatin1(from));
        w->hmDate()->SetText2(QStringLiteral("2026-02-28"));
        w->fbProd()->SetText(QStringLiteral("너트"));
        w->fbProd()->SetCODE(QStringLiteral("P00002"));
        TestEnv::Clear();
        QTest::keyClick(w, Qt::Key_F5);
        QApplication::processEvents();
        return w;
    };
    auto note = [](FrmRPT_invnIO* w) {
        auto* l = w->findChild<QLabel*>(QStringLiteral("lblPurged"));
        return l && l->isVisible() ? l->text() : QString();
    };
    FrmRPT_invnIO* w = query("2026-01-01", true);
    ASSERT_NE(w, nullptr);
    ASSERT_GT(w->spList()->MaxRows(), 0) << "before the purge the product moved";
    const DataPurge::Outcome o = DataPurge::Run(QStringLiteral("2026-02-01"), {DataPurge::Vouchers});
    ASSERT_TRUE(o.ok) << o.error.toStdString();

    struct Case {
        const char* from;
        bool term;
        bool cut;
    };
    for (const Case& c : {Case{"2026-01-01", true, true}, Case{"2026-01-01", false, true}, Case{"2026-02-01", true, false}}) {
        SCOPED_TRACE(std::string(c.from) + (c.term ? " 기간" : " 전체"));
        w = query(c.from, c.term);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->spList()->MaxRows(), 0);
        ASSERT_EQ(TestEnv::Boxes().size(), 1);
        const QString box = TestEnv::Boxes().front().prompt;
        EXPECT_TRUE(box.startsWith(QStringLiteral("기간내 입출자료가 존재하지 않습니다."))) << box.toStdString();
        if (c.cut) {
            EXPECT_TRUE(box.contains(QStringLiteral("※ 2026-02-01 이전의 거래는 자료정리로 삭제되어 이 목록에 없습니다."))) << box.toStdString();
            EXPECT_TRUE(note(w).startsWith(QStringLiteral("※ 2026-02-01 이전의 거래는 자료정리로 삭제되어 이 목록에 없습니다.")))
                << note(w).toStdString();
        } else {
            EXPECT_EQ(box, QStringLiteral("기간내 입출자료가 존재하지 않습니다."));
            EXPECT_EQ(note(w), QString());
        }
    }
}
