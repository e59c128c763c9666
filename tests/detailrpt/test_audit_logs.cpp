// The user log and the voucher edit log driven as a user drives them: the
// lists against the tables, the changed cells and deletions marked, and the
// purges that take their own right, spare what was logged after the
// listing and leave a trace.
#include "DetailFixture.h"
#include "detailrpt/FrmRPT_sale_editlog.h"
#include "detailrpt/FrmRPT_user_log.h"
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {
const QString kUserLogRows = QStringLiteral(
    "SELECT COALESCE(u.name, CONCAT(l.ucode, '(?)')) AS name, l.logdate, l.logtime, l.bigo FROM userlog l"
    " LEFT JOIN local_user u ON u.code = l.ucode ORDER BY name, l.logdate, l.logtime, l.code");
}

class AuditLogs : public DetailTest {
protected:
    void SetUp() override
    {
        DetailTest::SetUp();
        if (!db.Ok())
            return;
        Exec("INSERT INTO userlog (ucode, logdate, logtime, bigo) VALUES ('01', '2026-03-01', '09:00', '◈로그인'),"
             " ('01', '2026-03-01', '09:00', '매출전표'), ('02', '2026-03-02', '10:00', '◈로그인'),"
             " ('07', '2026-03-03', '11:00', '◈로그인')");
    }
};

TEST_F(AuditLogs, UserLogListsEveryLineAndPurgesOnlyWhatWasListed)
{
    REQUIRE_FIRM();
    auto* w = Open<FrmRPT_user_log>("FrmRPT_user_log");
    ASSERT_NE(w, nullptr);
    fpSpread* sp = w->spList();
    EXPECT_EQ(sp->MaxRows(), 0) << "no query at opening";
    QTest::keyClick(w, Qt::Key_F4);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("삭제할 내용이 없습니다.")));
    EXPECT_EQ(Count(QStringLiteral("userlog")), 4);

    QTest::keyClick(w, Qt::Key_F5);
    const QList<QStringList> want = Rows(kUserLogRows);
    ASSERT_EQ(sp->MaxRows(), want.size());
    for (int r = 1; r <= sp->MaxRows(); ++r)
        EXPECT_EQ(RowText(sp, r, 4), want[r - 1]) << "row " << r;
    // The line of a user who is gone is listed under the code, so that the
    // purge never removes a line nobody saw.
    EXPECT_EQ(sp->GetText(1, 1), QStringLiteral("07(?)"));
    // Lines of equal time keep the order they were written in.
    EXPECT_EQ(sp->GetText(4, 2), QStringLiteral("◈로그인"));
    EXPECT_EQ(sp->GetText(4, 3), QStringLiteral("매출전표"));

    // A site click empties the list; it filters nothing.
    w->hcmbBPlace()->SetListIndex(1);
    emit w->hcmbBPlace()->Click();
    EXPECT_EQ(sp->MaxRows(), 0);
    QTest::keyClick(w, Qt::Key_F5);
    EXPECT_EQ(sp->MaxRows(), 4);

    // A line written after the listing; No keeps everything.
    Exec("INSERT INTO userlog (ucode, logdate, logtime, bigo) VALUES ('02', '2026-03-04', '08:00', '◈로그아웃')");
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    QTest::keyClick(w, Qt::Key_F4);
    EXPECT_EQ(Count(QStringLiteral("userlog")), 5);
    EXPECT_EQ(sp->MaxRows(), 4);

    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    w->btnRecDel()->click();
    EXPECT_EQ(sp->MaxRows(), 0);
    EXPECT_EQ(Count(QStringLiteral("userlog"), QStringLiteral("bigo = '◈로그아웃'")), 1) << "written after the listing";
    EXPECT_EQ(Count(QStringLiteral("userlog"), QStringLiteral("bigo LIKE '◈사용자 로그 삭제 (4건)%' AND ucode = '00'")), 1)
        << "the purge leaves its trace";
    EXPECT_EQ(Count(QStringLiteral("userlog")), 2);
}

TEST_F(AuditLogs, PurgingTheUserLogTakesItsOwnRight)
{
    REQUIRE_FIRM();
    modMain::CurUserCode = QStringLiteral("01");
    auto* w = Open<FrmRPT_user_log>("FrmRPT_user_log");
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, Qt::Key_F5);
    ASSERT_EQ(w->spList()->MaxRows(), 4);
    TestEnv::QueueAnswers({modMsgBox::AnsOk, modMsgBox::AnsYes});
    QTest::keyClick(w, Qt::Key_F4);
    EXPECT_EQ(Count(QStringLiteral("userlog")), 4) << "viewing the log is no right to empty it";
    EXPECT_EQ(w->spList()->MaxRows(), 4);
}

class EditLog : public DetailTest {
protected:
    void SetUp() override
    {
        DetailTest::SetUp();
        if (!db.Ok())
            return;
        Exec("INSERT INTO t_market (code, name) VALUES (2, '쿠팡')");
        Exec("INSERT INTO t_deliver (code, name) VALUES (2, '한진')");
        const char* cols = "INSERT INTO sale_log (logno, part, bmode, saleno, ocode, ccode, pcode, qnt, price, amount, tax, dc, total,"
                           " dealdate, logtime, regucode, c_deliver, c_market, tradetype, receipttype) VALUES ";
        Exec(QString::fromUtf8(cols) +
             QStringLiteral("(1, 0, 1, 'S1', 1, 'C0000001', 'P00001', 10, 1000, 10000, 1000, 0, 11000, '2026-03-02', '2603021000', '01', 2, 2, 1, 2),"
                            " (1, 1, 1, 'S1', 1, 'C0000001', 'P00001', 10, 1100, 11000, 1100, 0, 12100, '2026-03-02', '2603021000', '01', 2, 2, 1, 2),"
                            " (2, 2, 1, 'S2', 1, 'C0009999', 'P00002', 4, 300, 1200, 0, 0, 1200, '2026-03-03', '2603031100', '02', 1, 1, 0, 0),"
                            " (3, 0, 0, 'B1', 1, 'C0000002', 'P00001', 2, 900, 1800, 180, 0, 1980, '2026-03-04', '2603040900', '01', 0, 0, 0, 0),"
                            " (3, 1, 0, 'B1', 1, 'C0000002', 'P00001', 3, 900, 2700, 270, 0, 2970, '2026-03-04', '2603040900', '01', 0, 0, 0, 0),"
                            " (4, 0, 1, 'S4', 1, 'C0000002', 'P00002', 0, 300, 0, 0, 0, 0, '2026-03-05', '2603051200', '02', 1, 1, 0, 0),"
                            " (4, 1, 1, 'S4', 1, 'C0000002', 'P00002', 2, 300, 600, 0, 0, 600, '2026-03-05', '2603051200', '02', 1, 1, 0, 0),"
                            " (6, 1, 1, 'S6', 2, 'C0000003', 'P00001', 1, 1000, 1000, 100, 0, 1100, '2026-04-02', '2604021200', '01', 1, 1, 0, 0)"));
    }
};

TEST_F(EditLog, ListsTheEditsMarksTheChangesAndHidesNoPurchaseRow)
{
    REQUIRE_FIRM();
    auto* w = Open<FrmRPT_sale_editlog>("FrmRPT_sale_editlog");
    ASSERT_NE(w, nullptr);
    fpSpread* sp = w->spList();
    EXPECT_EQ(sp->MaxRows(), 0);
    w->hcmbBPlace()->SetListIndex(0);
    Period(w, "2026-03-01", "2026-03-31");
    QTest::keyClick(w, Qt::Key_F5);
    // Before and after of entry 1, the deletion 2, and of entry 4 only the
    // after row (its before row had no quantity).
    ASSERT_EQ(sp->MaxRows(), 4);
    EXPECT_EQ(w->lblCnt()->text(), QStringLiteral("4"));
    EXPECT_EQ(RowText(sp, 1, 8), (QStringList{QStringLiteral("수정"), "1", "2026-03-02 10:00", "S1", "2026-03-02",
                                              QStringLiteral("(주)한빛상사"), QStringLiteral("볼트"), "M6"}));
    EXPECT_EQ(sp->GetText(1, 2), QStringLiteral("▶"));
    EXPECT_EQ(sp->GetText(18, 2), QStringLiteral("마켓"));
    EXPECT_EQ(sp->GetText(19, 2), QStringLiteral("한진"));
    EXPECT_EQ(sp->GetText(20, 2), QStringLiteral("쿠팡"));
    EXPECT_EQ(sp->GetText(22, 2), QStringLiteral("착불"));
    const long blue = fpSpread::RGB(0, 0, 255), red = fpSpread::RGB(255, 0, 0);
    EXPECT_EQ(sp->CellForeColor(10, 2), blue) << "the changed price";
    EXPECT_EQ(sp->CellForeColor(14, 2), blue) << "the changed total";
    EXPECT_NE(sp->CellForeColor(9, 2), blue) << "the quantity did not change";
    EXPECT_EQ(sp->GetText(1, 3), QStringLiteral("삭제"));
    EXPECT_EQ(sp->CellForeColor(2, 3), red);
    EXPECT_EQ(sp->GetText(6, 3), QStringLiteral("C0009999(?)")) << "a removed customer";
    EXPECT_EQ(sp->GetText(8, 3), QStringLiteral(" ")) << "an empty size";
    EXPECT_EQ(sp->GetText(2, 4), QStringLiteral("4"));
    EXPECT_EQ(sp->GetText(1, 4), QStringLiteral("▶"));
    EXPECT_NE(sp->CellForeColor(9, 4), blue) << "no before row above it";

    // Deletions only.
    w->cmbBranch()->setCurrentIndex(2);
    QTest::keyClick(w, Qt::Key_F5);
    ASSERT_EQ(sp->MaxRows(), 1);
    EXPECT_EQ(sp->GetText(4, 1), QStringLiteral("S2"));
    // Purchase rows carry no courier or market of their own and are listed
    // all the same; the option queries at once.
    w->cmbBranch()->setCurrentIndex(0);
    w->opBMode()->button(0)->click();
    ASSERT_EQ(sp->MaxRows(), 2);
    EXPECT_EQ(sp->GetText(4, 1), QStringLiteral("B1"));
    EXPECT_EQ(sp->CellForeColor(9, 2), blue);
    // "수정전 숨김" leaves the before rows out.
    w->chkHiddenEdit()->setChecked(true);
    QTest::keyClick(w, Qt::Key_F5);
    EXPECT_EQ(sp->MaxRows(), 1);
}

TEST_F(EditLog, AnEntryWithAfterAndDeletedRowsListsEachOnce)
{
    REQUIRE_FIRM();
    // One log number holding an after row and a deletion: the deletion
    // belongs to one half of the statement only.
    Exec("INSERT INTO sale_log (logno, part, bmode, saleno, ocode, ccode, pcode, qnt, dealdate, logtime) VALUES"
         " (5, 1, 1, 'S5', 1, 'C0000001', 'P00001', 1, '2026-03-06', '2603061000'),"
         " (5, 2, 1, 'S5', 1, 'C0000001', 'P00001', 1, '2026-03-06', '2603061100')");
    auto* w = Open<FrmRPT_sale_editlog>("FrmRPT_sale_editlog");
    ASSERT_NE(w, nullptr);
    fpSpread* sp = w->spList();
    w->hcmbBPlace()->SetListIndex(0);
    Period(w, "2026-03-01", "2026-03-31");
    const struct {
        int branch;
        QStringList kinds;  // column 1 of the rows of entry 5
    } cases[] = {{0, {QStringLiteral("▶"), QStringLiteral("삭제")}},
                 {1, {QStringLiteral("▶")}},
                 {2, {QStringLiteral("삭제")}}};
    for (const auto& c : cases) {
        w->cmbBranch()->setCurrentIndex(c.branch);
        QTest::keyClick(w, Qt::Key_F5);
        QStringList kinds;
        for (int r = 1; r <= sp->MaxRows(); ++r)
            if (sp->GetText(2, r) == QLatin1String("5"))
                kinds << sp->GetText(1, r);
        EXPECT_EQ(kinds, c.kinds) << "branch " << c.branch;
    }
}

TEST_F(EditLog, PurgeUpToADayAsksAgainOnABadDateAndSparesLaterRows)
{
    REQUIRE_FIRM();
    auto* w = Open<FrmRPT_sale_editlog>("FrmRPT_sale_editlog");
    ASSERT_NE(w, nullptr);
    w->hcmbBPlace()->SetListIndex(0);
    Period(w, "2026-03-01", "2026-03-31");
    QTest::keyClick(w, Qt::Key_F5);
    ASSERT_EQ(w->spList()->MaxRows(), 4);
    // Logged after the listing, within the day to purge.
    Exec("INSERT INTO sale_log (logno, part, bmode, saleno, ocode, dealdate, logtime) VALUES (7, 2, 1, 'S7', 1, '2026-03-06', '2603061200')");
    inputs = {QStringLiteral("abc"), QStringLiteral("2026-03-31")};
    TestEnv::QueueAnswers({modMsgBox::AnsOk, modMsgBox::AnsYes});
    QTest::keyClick(w, Qt::Key_F4);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("입력한 일자형식이 잘못되었습니다.\n입력일자:abc")));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("정말로 2026-03-31일 기준으로 삭제하시겠습니까?")));
    EXPECT_EQ(w->spList()->MaxRows(), 0);
    // Both modes up to the day go; the April row and the late row stay.
    EXPECT_EQ(Count(QStringLiteral("sale_log")), 2);
    EXPECT_EQ(Count(QStringLiteral("sale_log"), QStringLiteral("logno = 7")), 1);
    EXPECT_EQ(Count(QStringLiteral("sale_log"), QStringLiteral("logno = 6")), 1);
    EXPECT_EQ(Count(QStringLiteral("userlog"), QStringLiteral("bigo LIKE '◈전표 수정내역 삭제 (2026-03-31 이전 7건)%'")), 1);
    bool noticed = false;
    for (const auto& n : TestEnv::Notices())
        noticed = noticed || n.text == QStringLiteral("7건의 자료가 삭제되었습니다.");
    EXPECT_TRUE(noticed);

    // Cancel ends it; nothing more goes.
    inputs = {QString()};
    QTest::keyClick(w, Qt::Key_F4);
    EXPECT_EQ(Count(QStringLiteral("sale_log")), 2);
}
