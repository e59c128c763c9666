// A sale behind another session's lock (a table, a structure, a row) on a
// server left at its own waits (50 s for a row, a day for a table): the store
// and the voucher window are told within the clerk's bound, in Korean,
// nothing stored; meanwhile the program runs its timers, paints, says that
// it waits and keeps the keys typed for after the wait.
#include "SlipWindowFixture.h"
#include "app/OnDisplay.h"
#include "support/ServerKeys.h"
#include "support/ClerkKeys.h"
#include "support/ClerkWait.h"
#include "support/ShownWaitWords.h"
#include "support/StatementLog.h"
#include "support/TableHold.h"
#include "support/TestEnv.h"
#include "ui/grid/TypeAhead.h"
#include "ui/grid/WaitNotice.h"
#include "vouchers/SlipStore.h"
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QElapsedTimer>

namespace {
// Where each lock of another session stands in the way of a sale of
// C0000001: the lines' table, or the customer's row the sale posts to.
struct Lock {
    OtherSessionsLock::Kind kind;
    const char* table;
    const char* where;
};
constexpr Lock kLocks[] = {
    {OtherSessionsLock::Kind::Table, "sale", "1"},
    {OtherSessionsLock::Kind::Structure, "sale", "1"},
    {OtherSessionsLock::Kind::Row, "customer", "code = 'C0000001'"},
};

// What the clerk is told of it, in Korean.
QString toldFor(OtherSessionsLock::Kind kind)
{
    return kind == OtherSessionsLock::Kind::Row ? cMySQL::FailureText(1205, {}) : cMySQL::TableLockedText();
}

// Keys as the window system gives them (stamped with its time), posted to w.
void TypedTo(QWidget* w, const QString& text)
{
    static quint64 time = 5000;
    for (const QChar c : text)
        for (const QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
            const int key = int(c.toUpper().unicode());
            auto* e = new QKeyEvent(t, key, Qt::NoModifier, quint32(key & 0xff) + 8, 0, 0, QString(c));
            e->setTimestamp(++time);
            QCoreApplication::postEvent(w, e);
        }
}

void ExpectOneKoreanBox(OtherSessionsLock::Kind kind)
{
    QStringList shown;
    for (const TestEnv::Box& b : TestEnv::Boxes())
        shown << b.prompt;
    ASSERT_EQ(shown.size(), 1) << shown.join(QStringLiteral("\n----\n")).toStdString();
    EXPECT_TRUE(shown[0].contains(toldFor(kind))) << shown[0].toStdString();
    for (const char* english : {"Error", "1205", "Lock wait", "INSERT", "UPDATE", "in procedure"})
        EXPECT_FALSE(shown[0].contains(QLatin1String(english))) << english << " in " << shown[0].toStdString();
}
}

// The store (the posting service every save of a sale takes), behind each
// lock: told within the clerk's bound while the lock still holds, one box
// in Korean, nothing of the line nor of its posting kept; the thread's
// timer ran and the waiting words were said meanwhile. Let go, the same
// line is stored at once.
TEST_F(SlipTest, TheStoreBehindAnotherSessionsLockIsToldWithinTheClerksBound)
{
    REQUIRE_FIRM();
    const double baln = SaleBaln(QStringLiteral("C0000001"));
    const QString day = QStringLiteral("2026-12-16");
    auto store = [&] {
        SlipBatch b(1);
        b.Add(SqlRecord{{"ocode", 1}, {"ccode", "C0000001"}, {"pcode", "P00001"}, {"qnt", 1}, {"total", 1100}, {"dealdate", day}},
              SlipBatch::CodePrefix(day, QStringLiteral("01")));
        return b.Store();
    };
    for (const Lock& k : kLocks) {
        SCOPED_TRACE(OtherSessionsLock::Named(k.kind));
        OtherSessionsLock lock(db.Name(), k.kind, QString::fromLatin1(k.table), QString::fromLatin1(k.where));
        ASSERT_TRUE(lock.Holding()) << lock.Why().toStdString();
        TestEnv::Clear();
        SqlResult r;
        const ClerkWaitSeen seen = StepBehind([&] { r = store(); }, [] { return TestEnv::WaitWords().join(QString()); });
        EXPECT_TRUE(lock.Holding()) << "told only once the lock was let go";
        lock.Release();
        ExpectToldWithinTheClerksBound(seen);
        EXPECT_FALSE(r.Ok());
        ExpectOneKoreanBox(k.kind);
        EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("ccode = 'C0000001'")), 0);
        EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000001")), baln);
    }
    TestEnv::Clear();
    EXPECT_TRUE(store().Ok());
    EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("ccode = 'C0000001'")), 1);
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}

// The store behind each lock let go before the clerk's bound, past a row's
// first short wait: the line is stored once and posted once, nothing told.
TEST_F(SlipTest, TheStoreBehindALockLetGoWithinTheBoundStoresTheLineOnce)
{
    REQUIRE_FIRM();
    const QString day = QStringLiteral("2026-12-16"), mine = QStringLiteral("ccode = 'C0000001'");
    auto store = [&] {
        SlipBatch b(1);
        b.Add(SqlRecord{{"ocode", 1}, {"ccode", "C0000001"}, {"pcode", "P00001"}, {"qnt", 1}, {"total", 1100}, {"dealdate", day}},
              SlipBatch::CodePrefix(day, QStringLiteral("01")));
        return b.Store();
    };
    double baln = SaleBaln(QStringLiteral("C0000001"));
    ASSERT_TRUE(store().Ok());
    const double posted = SaleBaln(QStringLiteral("C0000001")) - baln;
    ASSERT_NE(posted, 0.0);
    const qint64 letGoMs = (JobGuard::kWaitSeconds + 2) * 1000;
    for (const Lock& k : kLocks) {
        SCOPED_TRACE(OtherSessionsLock::Named(k.kind));
        const int lines = Count(QStringLiteral("sale"), mine);
        baln = SaleBaln(QStringLiteral("C0000001"));
        OtherSessionsLock lock(db.Name(), k.kind, QString::fromLatin1(k.table), QString::fromLatin1(k.where));
        ASSERT_TRUE(lock.Holding()) << lock.Why().toStdString();
        TestEnv::Clear();
        QElapsedTimer t;
        qint64 letGoAt = -1;
        QTimer letGo;
        letGo.setSingleShot(true);
        letGo.setTimerType(Qt::PreciseTimer);
        QObject::connect(&letGo, &QTimer::timeout, [&] {
            letGoAt = t.elapsed();
            lock.Release();
        });
        t.start();
        letGo.start(int(letGoMs));
        const SqlResult r = store();
        const qint64 took = t.elapsed();
        EXPECT_TRUE(r.Ok()) << r.ErrorText().toStdString();
        EXPECT_GT(letGoAt, JobGuard::kWaitSeconds * 1000) << "the lock was let go before a row's first wait ran out";
        EXPECT_GE(took, letGoAt) << "the store did not wait for the lock";
        EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << TestEnv::Boxes().value(0).prompt.toStdString();
        EXPECT_EQ(Count(QStringLiteral("sale"), mine), lines + 1);
        EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000001")), baln + posted);
    }
}

// 매출전표 등록, a product picked by keys behind each lock: the line's
// action is told within the clerk's bound while the lock still holds, one
// box in Korean, nothing stored. Meanwhile the window's timer ran, the
// waiting words were up over the window and painted, and the keys typed
// during the wait reached none of the window's controls until the wait was
// over, then the one they were typed for. Let go, the line goes in.
TEST_F(SlipWindow, ASaleBehindAnotherSessionsLockIsToldWithinTheClerksBoundAndTheWindowLivesMeanwhile)
{
    REQUIRE_FIRM();
    double baln = SaleBaln(QStringLiteral("C0000001"));
    int stored = 0;
    for (const Lock& k : kLocks) {
        SCOPED_TRACE(OtherSessionsLock::Named(k.kind));
        FrmSlip_sale* f = OpenFromMenu(1, QStringLiteral("한빛"));
        ASSERT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
        OtherSessionsLock lock(db.Name(), k.kind, QString::fromLatin1(k.table), QString::fromLatin1(k.where));
        ASSERT_TRUE(lock.Holding()) << lock.Why().toStdString();
        TestEnv::Clear();
        // The notice paints while the statement waits; a key typed then
        // reaches no control before the wait is over.
        int noticePaints = 0, keysDuringWait = 0;
        QPointer<QWidget> typedFor;
        struct Watch : QObject {
            std::function<bool(QObject*, QEvent*)> fn;
            bool eventFilter(QObject* o, QEvent* e) override { return fn(o, e); }
        } watch;
        watch.fn = [&](QObject* o, QEvent* e) {
            if (!StatementWait::Waiting())
                return false;
            if (e->type() == QEvent::Paint && o == WaitNotice::Shown())
                ++noticePaints;
            if (e->type() == QEvent::KeyPress && o->isWidgetType())
                ++keysDuringWait;
            return false;
        };
        qApp->installEventFilter(&watch);
        // The key buffer in front of it: what it keeps is seen here only once handed on.
        TypeAhead::Install();
        std::unique_ptr<serverkeys::Typist> typist;
        const ClerkWaitSeen seen = StepBehind([&] { KeysIntoFocus(QStringLiteral("8801")); }, &ShownWaitWords, [&] {
            // Typed as the window system gives keys (on a display, by the X
            // server itself), to what holds the focus.
            typedFor = QApplication::focusWidget();
            if (serverkeys::Available())
                typist = std::make_unique<serverkeys::Typist>(serverkeys::Strokes(QStringLiteral("77")), 0);
            else if (typedFor)
                TypedTo(typedFor, QStringLiteral("77"));
        });
        if (typist)
            typist->Wait();
        EXPECT_TRUE(lock.Holding()) << "told only once the lock was let go";
        lock.Release();
        ExpectToldWithinTheClerksBound(seen);
        EXPECT_GT(noticePaints, 0) << "the notice was not painted while the statement waited";
        EXPECT_EQ(keysDuringWait, 0) << "a key typed during the wait reached a control meanwhile";
        ExpectOneKoreanBox(k.kind);
        EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("ccode = 'C0000001'")), stored);
        EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000001")), baln) << "a line's balance moved without the line";
        // The keys typed meanwhile reach the control they were typed for.
        ASSERT_FALSE(typedFor.isNull());
        EXPECT_TRUE(QTest::qWaitFor(&TypeAhead::Idle, 5000));
        qApp->removeEventFilter(&watch);
        EXPECT_TRUE(QTest::qWaitFor([] { return !WaitNotice::Shown(); }, 3000)) << "the notice stayed up after the wait";
        // They were typed for the grid, and open its cell as a key there does.
        auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(typedFor->isAncestorOf(cell)) << typedFor->objectName().toStdString();
        EXPECT_EQ(cell->text(), QStringLiteral("77"));
        cell->clear();
        // Let go, the line goes in as ever.
        TestEnv::Clear();
        KeysIntoFocus(QStringLiteral("8801"));
        EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("ccode = 'C0000001'")), ++stored);
        EXPECT_FALSE(HasBox(toldFor(k.kind)));
        baln = SaleBaln(QStringLiteral("C0000001"));
        f->Unload();
        QApplication::processEvents();
    }
    ExpectConsistent();
}

// The same on a display under a window manager, on a loaded machine, the
// keys typed during the wait sent by the X server itself.
TEST_F(SlipWindow, ASaleBehindAnotherSessionsLockOnADisplay)
{
    if (ondisplay::OnTheDisplay())
        return;
    ondisplay::RunOnDisplay("SlipWindow.ASaleBehindAnotherSessionsLockIsToldWithinTheClerksBoundAndTheWindowLivesMeanwhile",
                            QSize(1024, 768), &ondisplay::kLoaded);
}

// A sale typed behind a held table stops at its first refusal: after the
// statement that waited out the table and the look that found it held, the
// line's action sends nothing more (each later read would be refused at
// once and told by the first one's box, so a stop that went on would show
// nothing else). The first refusal in the line's last quantity, and in its
// special price.
TEST_F(SlipWindow, ASaleBehindAHeldTableSendsNothingAfterItsFirstRefusal)
{
    REQUIRE_FIRM();
    const struct {
        const char* what;
        const char* lastQnt;
        int specialPrice;
    } cases[] = {{"the last quantity", "1", 0}, {"the special price", "0", 1}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", QStringLiteral("전거래수량표시"), QString::fromLatin1(k.lastQnt));
        modMain::UseSpecialPrice = k.specialPrice;
        modMain::SpecialPriceMode = 0;
        FrmSlip_sale* f = OpenOnCustomer(QStringLiteral("한빛"));
        fpSpread* sp = f->spList();
        ASSERT_TRUE(sp->SetActiveCell(SlipCol::PName, sp->MaxRows()));
        cMySQL& c = modMySQL_Func::MainConnection();
        ASSERT_TRUE(c.Execute(QStringLiteral("SET SESSION lock_wait_timeout = 1")).Ok());
        TableHold hold(db.Name(), QStringLiteral("sale"), TableHold::Kind::LockWrite);
        ASSERT_TRUE(hold.Holding()) << hold.Why().toStdString();
        QStringList sent;
        {
            StatementLog log;
            ASSERT_TRUE(log.On()) << log.Why().toStdString();
            TestEnv::Clear();
            TypeInCell(sp, QStringLiteral("8801"));
            sent = log.Sent((unsigned long)c.thread_id());
        }
        hold.Release();
        EXPECT_TRUE(TestEnv::HasBox(cMySQL::TableLockedText()));
        qsizetype look = 0;
        while (look < sent.size() && !sent[look].startsWith(QLatin1String("SET STATEMENT lock_wait_timeout = 0 FOR EXPLAIN ")))
            ++look;
        ASSERT_LT(look, sent.size()) << "no statement met the held table:\n" << sent.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(sent.mid(look + 1), QStringList()) << "first refused: " << sent.value(look - 1).toStdString();
        EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("ccode = 'C0000001'")), 0);
        f->Unload();
        QApplication::processEvents();
    }
}

// The voucher window closed while its line waits behind another session's
// row: closed by the window system (its close button) it stays, the clerk
// clicking meanwhile changing nothing; unloaded by the program (a timer's
// handler) it goes, but is deleted only once the line's action is over and
// told, never under it. Nothing is stored.
TEST_F(SlipWindow, AVoucherWindowClosedWhileItsLineWaitsGoesOnlyOnceTheLineIsTold)
{
    REQUIRE_FIRM();
    FrmSlip_sale* f = OpenFromMenu(1, QStringLiteral("한빛"));
    ASSERT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
    QPointer<FrmSlip_sale> window(f);
    QWidget* frame = f->Frame()->window();
    OtherSessionsLock lock(db.Name(), OtherSessionsLock::Kind::Row, QStringLiteral("customer"), QStringLiteral("code = 'C0000001'"));
    ASSERT_TRUE(lock.Holding()) << lock.Why().toStdString();
    TestEnv::Clear();
    bool shownAfterTheSystemsClose = false, thereAfterUnload = false;
    QTimer unload;
    unload.setSingleShot(true);
    QObject::connect(&unload, &QTimer::timeout, [&] {
        f->Unload();
        thereAfterUnload = !window.isNull();
    });
    unload.start(2500);
    const ClerkWaitSeen seen = StepBehind([&] { KeysIntoFocus(QStringLiteral("8801")); }, &ShownWaitWords, [&] {
        ASSERT_NE(frame->windowHandle(), nullptr);
        frame->windowHandle()->close();
        shownAfterTheSystemsClose = frame->isVisible();
    });
    lock.Release();
    ExpectToldWithinTheClerksBound(seen);
    EXPECT_TRUE(shownAfterTheSystemsClose) << "the window system closed the window while its line waited";
    EXPECT_TRUE(thereAfterUnload) << "the window was deleted while its line waited";
    EXPECT_TRUE(TestEnv::HasBox(cMySQL::FailureText(1205, {})));
    EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("ccode = 'C0000001'")), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_TRUE(window.isNull()) << "the window unloaded meanwhile was never deleted";
}
