// Receipts, payments, offsets and the cash book saved while another
// workstation runs a month-end closing of the voucher's month (on its own
// connection and thread, held inside its run by its own step latch) or a
// purge: each save is told once, in the job's own words, keeps nothing and
// leaves the window as it was typed; once the job is over the same keys
// store it.
#include "ReceiptsFixture.h"
#include "app/OnDisplay.h"
#include "core/db/JobGuard.h"
#include "core/db/modLockMon.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/VbVal.h"
#include "receipts/FrmRecv_sel.h"
#include "receipts/FrmSlip_inout.h"
#include "receipts/FrmSlip_offset.h"
#include "receipts/FrmSlip_recv.h"
#include "receipts/RecvStore.h"
#include "support/ClosingJob.h"
#include "support/LockWatch.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFrmCtrl.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <vector>

namespace {
const QString kFirst = QStringLiteral("2025-05"), kTo = QStringLiteral("2025-11");
const QString kDay = QStringLiteral("2025-06-20");
const QString kNoChange = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");

void Pump()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The boxes shown since the last Clear, after the ones put off until idle.
QStringList Told()
{
    QTest::qWait(50);
    QStringList out;
    for (const auto& b : TestEnv::Boxes())
        if (!b.prompt.contains(QStringLiteral("정말로 삭제")))
            out << b.prompt;
    return out;
}

// A date box typed as a clerk types it: a click into it, the digits.
void TypeDate(HCDate* d, const QString& date)
{
    QTest::mouseClick(d->meDate(), Qt::LeftButton, {}, QPoint(4, d->meDate()->height() / 2));
    d->meDate()->setCursorPosition(0);
    QTest::keyClicks(d->meDate(), QString(date).remove(QLatin1Char('-')));
}

// Keys into whatever holds the focus.
void KeysToFocus(const QString& text)
{
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr) << "something holds the focus";
    TypeText(w, text);
}
void KeyToFocus(Qt::Key key)
{
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr) << "something holds the focus";
    QTest::keyClick(w, key);
    Pump();
}
// The named control that holds the focus (a box's own editor named by its box).
// A window brought to the front, as a click on it brings it.
void Front(TaskForm* w)
{
    w->Show();
    QApplication::setActiveWindow(w->window());
    (void)QTest::qWaitForWindowActive(w->window());
    Pump();
}

QString FocusName()
{
    QWidget* w = QApplication::focusWidget();
    while (w && (w->objectName().isEmpty() || w->objectName() == QLatin1String("txtName") ||
                 w->objectName() == QLatin1String("txtBox") || w->objectName() == QLatin1String("meDate")))
        w = w->parentWidget();
    return w ? w->objectName() : QString();
}
}

class RecvBesideJobs : public ReceiptWindowsTest {
protected:
    void SetUp() override
    {
        ReceiptWindowsTest::SetUp();
        if (!db.Ok())
            return;
        modMain::CurUserCode = "00";
        modMain::CurLoginID = "ADMIN";
        Exec("UPDATE customer SET curn_baln_buy = 300000, curn_baln_sale = 1200000 WHERE code = 'C0000001'");
        Exec("UPDATE cust_base SET baln_buy = 300000, baln_sale = 1200000 WHERE ccode = 'C0000001'");
    }
    // Everything a save of these windows writes.
    QString Stored()
    {
        return Text("SELECT CONCAT_WS(' / ', IFNULL((SELECT GROUP_CONCAT(CONCAT_WS(':', code, dealdate, ccode, amount, dc, "
                    "type) ORDER BY code) FROM receive), '-'), IFNULL((SELECT GROUP_CONCAT(CONCAT_WS(':', code, dealdate, "
                    "ccode, amount, dc, type) ORDER BY code) FROM payment), '-'), IFNULL((SELECT GROUP_CONCAT(CONCAT_WS(':', "
                    "code, sdate, acntname, income, outlay) ORDER BY code) FROM cashbook), '-'), (SELECT CONCAT_WS(':', "
                    "curn_baln_buy, curn_baln_sale) FROM customer WHERE code = 'C0000001'))");
    }
    // The closing of May to November begun on its own thread and standing
    // inside its run, its months held, until Release.
    void StartClosing() { closing.Start(kTo, kFirst); }
    // Its months open again, for the saves that follow.
    void EndClosing() { closing.End(); }
    FrmSlip_recv* OpenRecv(int busiMode)
    {
        auto* w = new FrmSlip_recv;
        w->Load();
        w->SetFormMode(1, busiMode, QString(), 0);
        modFrmCtrl::FormFocus(w);
        (void)QTest::qWaitForWindowActive(w->window());
        Pump();
        return w;
    }
    ClosingJob::Running closing;
};

// A receipt and a payment of June typed as a clerk types them (the date,
// the customer taken by Enter, the amount, F2) while the closing builds
// June, or while a purge holds its guard and the customer's row: one box,
// the job's (the closing's at once, not after a lock's wait); nothing kept
// and the window still shows what was typed. The job over, F2 again stores
// it with its postings.
TEST_F(RecvBesideJobs, ANewVoucherSavedBesideTheClosingOfItsMonthIsToldOnceAndKeepsNothing)
{
    REQUIRE_FIRM();
    struct Case {
        int busiMode;
        bool closing;        // else a purge
        const char* stored;  // what F2 keeps once the job is over (%1 its code, %2 its cash line's)
    };
    const char* receipt = "%1:2025-06-20:C0000001:600:0:1 / - / %2:2025-06-20:상품매출:600:0 / 300000:1199400";
    const char* payment = "- / %1:2025-06-20:C0000001:600:0:1 / - / 299400:1200000";
    const Case cases[] = {{1, true, receipt}, {0, true, payment}, {1, false, receipt}, {0, false, payment}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.busiMode << (c.closing ? " beside the closing" : " beside a purge"));
        Exec("DELETE FROM receive");
        Exec("DELETE FROM payment");
        Exec("DELETE FROM cashbook");
        Exec("UPDATE customer SET curn_baln_buy = 300000, curn_baln_sale = 1200000 WHERE code = 'C0000001'");
        const QString before = Stored();
        QPointer<FrmSlip_recv> w = OpenRecv(c.busiMode);
        w->chkContinueAdd()->setChecked(false);
        EXPECT_EQ(FocusName(), QStringLiteral("fbCust")) << "the window opens with the focus in the customer box";
        TypeDate(w->hdField(0), kDay);
        ASSERT_EQ(w->hdField(0)->Text(), kDay);
        QTest::mouseClick(w->fbCust()->txtName(), Qt::LeftButton);
        KeysToFocus(QStringLiteral("한빛"));
        KeyToFocus(Qt::Key_Return);
        ASSERT_EQ(w->fbCust()->CODE(), QStringLiteral("C0000001"));
        EXPECT_EQ(FocusName(), QStringLiteral("htField2")) << "the amount takes the keys after the customer";
        KeysToFocus(QStringLiteral("600"));
        Pump();
        ASSERT_EQ(w->htField(2)->Text(), QStringLiteral("600"));

        if (c.closing) {
            StartClosing();
            if (HasFatalFailure())
                return;
        } else {
            // The purge's guard as the purge holds it, and the customer's row it carries.
            ASSERT_TRUE(db.Exec("START TRANSACTION"));
            ASSERT_EQ(db.Scalar("SELECT name FROM job_guard WHERE name = 'purge' FOR UPDATE"), QStringLiteral("purge"));
            ASSERT_TRUE(db.Exec("UPDATE customer SET lastmodify = lastmodify WHERE code = 'C0000001'"));
        }
        TestEnv::Clear();
        LockWaitSeen waits((unsigned long)modMySQL_Func::MainConnection().thread_id());
        KeyToFocus(Qt::Key_F2);
        const bool waited = waits.Waited();
        EXPECT_EQ(Told(), QStringList{c.closing ? JobGuard::ClosingText() : JobGuard::RunningText()});
        ASSERT_TRUE(waits.Watched());
        if (c.closing)
            EXPECT_FALSE(waited) << "refused by the closing's look, not after a lock's wait";
        EXPECT_EQ(modMySQL_Func::GetSqlValue(QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.busiMode ? "receive" : "payment")),
                  QStringLiteral("0"));
        ASSERT_FALSE(w.isNull());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->hdField(0)->Text(), kDay);
        EXPECT_EQ(w->fbCust()->CODE(), QStringLiteral("C0000001"));
        EXPECT_EQ(w->htField(2)->Text(), QStringLiteral("600"));
        if (c.closing) {
            EndClosing();
            if (HasFatalFailure())
                return;
        } else {
            ASSERT_TRUE(db.Exec("ROLLBACK"));
        }
        EXPECT_EQ(Stored(), before);

        TestEnv::Clear();
        w->htField(13)->txtBox()->setFocus();
        KeyToFocus(Qt::Key_F2);
        EXPECT_EQ(Told(), QStringList{});
        QString stored = QString::fromUtf8(c.stored).arg(Text(c.busiMode ? "SELECT code FROM receive" : "SELECT code FROM payment"));
        if (c.busiMode)
            stored = stored.arg(Text("SELECT code FROM cashbook"));
        EXPECT_EQ(Stored().toStdString(), stored.toStdString());
        if (w)
            w->Unload();
        Pump();
    }
}

// The same keys on a display under a window manager, where the focus is
// the window system's.
TEST_F(RecvBesideJobs, ANewVoucherTypedOnADisplayIsToldOnceToo)
{
    if (ondisplay::OnTheDisplay())
        return;
    ondisplay::RunOnDisplay("RecvBesideJobs.ANewVoucherSavedBesideTheClosingOfItsMonthIsToldOnceAndKeepsNothing", QSize(1024, 768));
}

// Every other road of these windows that meets the closing of June: an
// edited receipt, a receipt deleted from its search list, a new and an
// edited offset and an offset deleted from its list, each by its keys
// while the closing is held: one box each, the closing's, and nothing
// changed. The closing over, the same keys go through.
TEST_F(RecvBesideJobs, EveryOtherSaveAndDeleteBesideTheClosingIsToldOnceAndKeepsNothing)
{
    REQUIRE_FIRM();
    Exec("UPDATE customer SET part = 2, curn_baln_buy = 80000, curn_baln_sale = 90000 WHERE code = 'C0000002'");
    Exec("UPDATE cust_base SET baln_buy = 80000, baln_sale = 90000 WHERE ccode = 'C0000002'");
    RecvStore::Voucher edited, deleted;
    for (RecvStore::Voucher* v : {&edited, &deleted}) {
        v->dealdate = kDay;
        v->ccode = QStringLiteral("C0000001");
        v->custName = QStringLiteral("(주)한빛상사");
        v->amount = v == &edited ? 500 : 400;
        v->type = 1;
        ASSERT_EQ(RecvStore::Save(1, *v), RecvStore::Outcome::Saved);
    }
    RecvStore::Offset offEdited, offDeleted;
    for (RecvStore::Offset* o : {&offEdited, &offDeleted}) {
        o->dealdate = o == &offEdited ? QStringLiteral("2025-06-21") : QStringLiteral("2025-06-22");
        o->ccode = QStringLiteral("C0000001");
        o->amount = o == &offEdited ? 3000 : 2000;
        ASSERT_EQ(RecvStore::SaveOffset(*o), RecvStore::Outcome::Saved);
    }
    auto typeAmount = [](HCText* box, const char* amount) {
        QTest::mouseClick(box->txtBox(), Qt::LeftButton);
        box->txtBox()->selectAll();
        KeysToFocus(QString::fromLatin1(amount));
    };
    // The offset window opened new for a customer or on a stored offset:
    // its date (when given) and amount typed, F2.
    auto offsetKeys = [&](int mode, const QString& param, const QString& date, const char* amount) {
        auto* w = new FrmSlip_offset;
        w->Load();
        w->SetFormMode(mode, param);
        Front(w);
        if (!date.isEmpty())
            TypeDate(w->hdField(0), date);
        typeAmount(w->htField(2), amount);
        KeyToFocus(Qt::Key_F2);
        if (w->IsLoaded())
            w->Unload();
    };
    struct Road {
        const char* what;
        std::function<void()> keys;
    };
    const std::vector<Road> roads = {
        {"an edited receipt",
         [&] {
             FrmSlip_recv* w = OpenRecv(1);
             w->SetSaveMode(2, QString::number(edited.code));
             typeAmount(w->htField(2), "700");
             KeyToFocus(Qt::Key_F2);
             if (w && w->IsLoaded())
                 w->Unload();
         }},
        {"a receipt deleted from its list",
         [&] {
             auto* sel = new FrmRecv_sel;
             sel->Load();
             Front(sel);
             ASSERT_EQ(sel->FindRecords(1, kDay, kDay, QString(), QString(), false), 2);
             int row = 0;
             for (int r = 1; r <= sel->spList()->MaxRows(); ++r)
                 if (long(VbVal(sel->spList()->GetText(12, r))) == deleted.code)
                     row = r;
             ASSERT_GT(row, 0);
             sel->spList()->setFocus();
             sel->spList()->SetActiveCell(1, row);
             TestEnv::QueueAnswers({modMsgBox::AnsYes});
             KeyToFocus(Qt::Key_F4);
             sel->Unload();
         }},
        {"a new offset", [&] { offsetKeys(1, QStringLiteral("C0000002"), kDay, "5000"); }},
        {"an edited offset", [&] { offsetKeys(2, QString::number(offEdited.payCode), QString(), "3500"); }},
        {"an offset deleted from its list",
         [&] {
             auto* sel = new FrmRecv_sel;
             sel->Load();
             Front(sel);
             ASSERT_EQ(sel->FindRecords(0, offDeleted.dealdate, offDeleted.dealdate, QString(), QString(), true), 1);
             sel->spList()->setFocus();
             sel->spList()->SetActiveCell(1, 1);
             TestEnv::QueueAnswers({modMsgBox::AnsYes});
             KeyToFocus(Qt::Key_F4);
             sel->Unload();
         }},
    };
    const QString before = Stored();
    StartClosing();
    if (HasFatalFailure())
        return;
    for (const Road& r : roads) {
        SCOPED_TRACE(r.what);
        TestEnv::Clear();
        r.keys();
        EXPECT_EQ(Told(), QStringList{JobGuard::ClosingText()});
        EXPECT_EQ(Stored(), before);
        Pump();
    }
    EndClosing();
    if (HasFatalFailure())
        return;
    QString was = Stored();
    for (const Road& r : roads) {
        SCOPED_TRACE(r.what);
        TestEnv::Clear();
        r.keys();
        EXPECT_EQ(Told(), QStringList{});
        EXPECT_NE(Stored(), was) << "the same keys go through once the closing is over";
        was = Stored();
        Pump();
    }
    // The receipt at 700, the offset at 3,500, a new one of 5,000; both deleted.
    EXPECT_EQ(Stored().toStdString(),
              QStringLiteral("%1:2025-06-20:C0000001:700:0:1,%2:2025-06-21:C0000001:3500:0:7,%3:2025-06-20:C0000002:5000:0:7 / "
                             "%4:2025-06-21:C0000001:3500:0:7,%5:2025-06-20:C0000002:5000:0:7 / %6:2025-06-20:상품매출:700:0 / "
                             "296500:1195800")
                  .arg(edited.code)
                  .arg(offEdited.recvCode)
                  .arg(offDeleted.recvCode + 1)
                  .arg(offEdited.payCode)
                  .arg(offDeleted.payCode + 1)
                  .arg(Text("SELECT code FROM cashbook"))
                  .toStdString());
}

// The cash book beside a purge of another workstation that holds its guard
// and the book's lines before its cut-off: a line's amount typed, a new
// line taken by its account and a line deleted by F4 are each told once in
// the purge's words, and nothing changes; the purge gone, the same keys go
// through.
TEST_F(RecvBesideJobs, TheCashBookBesideAPurgeIsToldOnceInThePurgesWords)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO accounts (code, name, section) VALUES (1, '복리후생비', 2), (3, '잡이익', 1)");
    Exec("INSERT INTO cashbook (ocode, sdate, ctype, subcode, acntname, detail, income, outlay, transfer) VALUES "
         "(1, '2026-12-01', 1, 1, '잡이익', '이자', 700, 0, 0), (1, '2026-12-02', 1, 1, '복리후생비', '간식', 0, 300, 0)");
    // As the program's own connection reads it (the purge's deletes unseen).
    auto book = [&] {
        return modMySQL_Func::GetSqlValue(
            QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', acntname, detail, income, outlay) ORDER BY code) FROM cashbook"));
    };
    auto* w = new FrmSlip_inout;
    w->Load();
    w->hmDate()->SetText1(QStringLiteral("2026-12-01"));
    w->hmDate()->SetText2(QStringLiteral("2026-12-31"));
    w->ListRecords();
    Front(w);
    fpSpread* sp = w->spList();
    auto rowOf = [&](const char* detail) {
        for (int r = 1; r <= sp->MaxRows(); ++r)
            if (sp->GetText(8, r) == QString::fromUtf8(detail))
                return r;
        return 0;
    };
    ASSERT_GT(rowOf("이자"), 0);
    struct Road {
        const char* what;
        std::function<void()> keys;
    };
    const Road roads[] = {
        {"an amount typed", [&] { TypeCell(sp, 11, rowOf("이자"), QStringLiteral("900")); }},
        {"a new line by its account", [&] { TypeCell(sp, 7, sp->MaxRows(), QStringLiteral("잡이")); }},
        {"a line deleted",
         [&] {
             GoToCell(sp, 2, rowOf("간식"));
             TestEnv::QueueAnswers({modMsgBox::AnsYes});
             KeyToFocus(Qt::Key_F4);
         }},
    };
    const QString before = book();
    // The purge as it holds its guard and the book's lines it is deleting.
    ASSERT_TRUE(db.Exec("START TRANSACTION"));
    ASSERT_EQ(db.Scalar("SELECT name FROM job_guard WHERE name = 'purge' FOR UPDATE"), QStringLiteral("purge"));
    ASSERT_TRUE(db.Exec("DELETE FROM cashbook WHERE sdate < '2027-01-01'"));
    for (const Road& r : roads) {
        SCOPED_TRACE(r.what);
        TestEnv::Clear();
        r.keys();
        EXPECT_EQ(Told(), QStringList{JobGuard::RunningText()});
        EXPECT_EQ(book(), before);
    }
    ASSERT_TRUE(db.Exec("ROLLBACK"));
    for (const Road& r : roads) {
        SCOPED_TRACE(r.what);
        TestEnv::Clear();
        r.keys();
        EXPECT_EQ(Told(), QStringList{});
    }
    EXPECT_EQ(book().toStdString(), "잡이익:이자:900:0,잡이익::0:0");
    w->Unload();
}
