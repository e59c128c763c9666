// The customer editor left open while another workstation or a purge
// changes the same customer: a save writes only what the user changed, and
// a changed field that was changed in the database since the window loaded
// it refuses the save, shows the stored record and writes nothing.
#include "core/db/JobGuard.h"
#include "core/db/modLockMon.h"
#include "core/db/modMain_SQL_Balance.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/ChangedElsewhere.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "maint/DataPurge.h"
#include "masters/FrmCust_save.h"
#include "support/FirmFixture.h"
#include "support/OtherWorkstation.h"
#include "support/ClosingJob.h"
#include "support/LockWatch.h"
#include "support/StoredRow.h"
#include "ui/controls/HCText.h"
#include "ui/grid/TaskForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {
const QString kCust = QStringLiteral("C0000002");

class CustomerStale : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        if (!db.Ok())
            return;
        VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", "NewCust_AutoCode", "1");
        VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", "거래처비고보기", "0");
        // The administrator: the shown editor asks for its right.
        modMain::CurUserCode = QStringLiteral("00");
        modMain::CurLoginID = QStringLiteral("ADMIN");
        // Four old sale lines and one new: balance 22,500 on an opening of 0.
        Exec("INSERT INTO sale (code, ocode, scode, ccode, pcode, qnt, total, dealdate, gatype) VALUES "
             "('230105010001', 1, 1, 'C0000002', 'P00001', 2, 3000, '2023-01-05', 0),"
             "('230310010001', 1, 1, 'C0000002', 'P00001', 4, 6000, '2023-03-10', 0),"
             "('230611010001', 1, 1, 'C0000002', 'P00002', 8, 4500, '2023-06-11', 0),"
             "('231120010001', 1, 1, 'C0000002', 'P00001', 5, 7500, '2023-11-20', 0),"
             "('240110010001', 1, 1, 'C0000002', 'P00001', 1, 1500, '2024-01-10', 0)");
        Exec("UPDATE customer SET curn_baln_sale = 22500, telno1 = '02-111-2222', ceoname = '김대표' WHERE code = 'C0000002'");
    }
    void TearDown() override
    {
        FormRegistry::SetModalHandler({});
        FormRegistry::UnloadAll();
        FirmTest::TearDown();
    }
    // The editor of the customer, shown and active as a user has it.
    FrmCust_save* OpenShown()
    {
        auto* ed = new FrmCust_save;
        ed->Load();
        ed->SetFormMode(2, nullptr, kCust);
        ed->Show();
        QApplication::setActiveWindow(ed->window());
        (void)QTest::qWaitForWindowActive(ed->window());
        QApplication::processEvents();
        return ed;
    }
    // Types over a field's text and leaves it with Enter.
    static void TypeInto(FrmCust_save* ed, int field, const QString& text)
    {
        QLineEdit* box = ed->htField(field)->txtBox();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();
    }
    // Types over a field's text and saves from the field by F2.
    static void TypeAndSave(FrmCust_save* ed, int field, const QString& text)
    {
        QLineEdit* box = ed->htField(field)->txtBox();
        box->setFocus();
        box->selectAll();
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::keyClick(box, Qt::Key_F2);
        QApplication::processEvents();
    }
    static void PressF2()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QApplication::processEvents();
    }
    bool Saved() const
    {
        return !TestEnv::Notices().isEmpty() && TestEnv::Notices().last().text == QStringLiteral("자료가 저장되었습니다.");
    }
    // current/opening/phone/person of the customer, and its opening month base.
    QString Stored()
    {
        return Text("SELECT CONCAT_WS('/', ROUND(curn_baln_sale), ROUND(cust_base_sale), telno1, ceoname, "
                    "(SELECT ROUND(baln_sale) FROM cust_base WHERE ccode = code AND yyyymm = '000000')) "
                    "FROM customer WHERE code = 'C0000002'");
    }
};

TEST_F(CustomerStale, APhoneTypedInAnEditorLeftOpenOverAPurgeKeepsTheCarriedOpeningAndBalance)
{
    REQUIRE_FIRM();
    FrmCust_save* ed = OpenShown();
    ASSERT_TRUE(ed->IsLoaded());
    {
        // Another workstation purges before the old lines' month.
        OtherWorkstation other(db);
        ASSERT_TRUE(other.Ok());
        const DataPurge::Outcome o = DataPurge::Run(QStringLiteral("2024-01-01"), {DataPurge::Vouchers});
        ASSERT_TRUE(o.ok) << o.error.toStdString();
    }
    ASSERT_EQ(Stored(), QStringLiteral("22500/21000/02-111-2222/김대표/21000"));
    ASSERT_EQ(Num("SELECT COUNT(*) FROM sale WHERE ccode = 'C0000002'"), 1);

    TestEnv::Clear();
    TypeInto(ed, 3, QStringLiteral("0212345678"));
    PressF2();
    EXPECT_TRUE(Saved());
    EXPECT_FALSE(HasBox(ChangedElsewhere::Text()));
    EXPECT_EQ(Stored(), QStringLiteral("22500/21000/02-1234-5678/김대표/21000"));
}

TEST_F(CustomerStale, AnotherWorkstationsChangeBetweenLoadAndSaveIsKeptOrRefusesTheSave)
{
    REQUIRE_FIRM();
    struct Case {
        const char* what;
        const char* meanwhile;  // what the other workstation writes after the load (empty: nothing)
        int field;              // the field the user types into: 3 phone, 18 opening receivable
        const char* typed;
        bool saved;
        const char* stored;     // current/opening/phone/person/opening base afterwards
    } cases[] = {
        {"the opening moved elsewhere, the phone typed: both kept",
         "UPDATE customer SET cust_base_sale = 5000, curn_baln_sale = curn_baln_sale + 5000 WHERE code = 'C0000002'", 3,
         "0311112222", true, "27500/5000/031-111-2222/김대표/0"},
        {"the person changed elsewhere, the phone typed: both kept",
         "UPDATE customer SET ceoname = '박사장' WHERE code = 'C0000002'", 3, "0311112222", true,
         "22500/0/031-111-2222/박사장/0"},
        {"the opening moved elsewhere, the opening typed: refused, nothing written",
         "UPDATE customer SET cust_base_sale = 5000, curn_baln_sale = curn_baln_sale + 5000 WHERE code = 'C0000002'", 18,
         "30000", false, "27500/5000/02-111-2222/김대표/0"},
        {"the phone changed elsewhere, the phone typed: refused, nothing written",
         "UPDATE customer SET telno1 = '02-999-9999' WHERE code = 'C0000002'", 3, "0311112222", false,
         "22500/0/02-999-9999/김대표/0"},
        {"nothing elsewhere, the opening typed: the balance and month base move by the difference", "", 18, "3000",
         true, "25500/3000/02-111-2222/김대표/3000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec("UPDATE customer SET curn_baln_sale = 22500, cust_base_sale = 0, telno1 = '02-111-2222', ceoname = '김대표', fax = '' "
             "WHERE code = 'C0000002'");
        Exec("UPDATE cust_base SET baln_sale = 0 WHERE ccode = 'C0000002'");
        FrmCust_save* ed = OpenShown();
        ASSERT_TRUE(ed->IsLoaded());
        if (*c.meanwhile)
            Exec(QString::fromUtf8(c.meanwhile));  // the fixture's own connection: another client
        TestEnv::Clear();
        TypeInto(ed, c.field, QString::fromLatin1(c.typed));
        PressF2();
        EXPECT_EQ(Saved(), c.saved);
        EXPECT_EQ(HasBox(ChangedElsewhere::Text()), !c.saved);
        EXPECT_EQ(Stored(), QString::fromUtf8(c.stored));
        if (!c.saved) {
            // The window stays open and shows the record as stored.
            ASSERT_TRUE(ed->IsLoaded());
            EXPECT_EQ(VbVal(ed->htField(18)->Text()), Num("SELECT cust_base_sale FROM customer WHERE code = 'C0000002'"));
            EXPECT_EQ(ed->htField(3)->Text(), Text("SELECT telno1 FROM customer WHERE code = 'C0000002'"));
            // Saved again from what it shows, the typed change goes through.
            TestEnv::Clear();
            TypeInto(ed, 4, QStringLiteral("0299998888"));
            PressF2();
            QStringList boxes;
            for (const auto& b : TestEnv::Boxes())
                boxes << b.prompt;
            EXPECT_TRUE(Saved()) << boxes.join(u'|').toStdString();
            EXPECT_EQ(Text("SELECT fax FROM customer WHERE code = 'C0000002'"), QStringLiteral("02-9999-8888"));
        }
        FormRegistry::UnloadAll();
    }
}

// Values the editor's controls cannot show (a site and a warehouse that are
// not there, a trade side and a tax mode out of their lists, a group 0, an
// empty open date, a stop mark 3): the record is shown without an English
// box, and a save of the typed phone writes the phone alone, also when
// another workstation's editor saved another field of it meanwhile.
TEST_F(CustomerStale, ValuesNoControlCanShowStayAsStoredAndOnlyTheTypedPhoneIsWritten)
{
    REQUIRE_FIRM();
    const char* odd = "UPDATE customer SET opendate = '', gcode = 0, scode = '9', ocode = 9, salestop = 3, part = 7, "
                      "taxmode = 5, prnmisu = 7, whatcode = 6, recetel = '0311234567', ceoname = '김대표', "
                      "telno1 = '02-111-2222' WHERE code = 'C0000002'";
    struct Case {
        const char* what;
        bool otherSavesPerson;  // another workstation's editor types the person meanwhile
    } cases[] = {{"the phone typed alone", false}, {"the phone typed, the person saved elsewhere meanwhile", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec(odd);
        const QStringList typed = {QStringLiteral("telno1"), QStringLiteral("lastmodify"), QStringLiteral("ceoname")};
        const QString before = StoredRowBut(db, QStringLiteral("customer"), QStringLiteral("code = 'C0000002'"), typed);
        TestEnv::Clear();
        FrmCust_save* ed = OpenShown();
        ASSERT_TRUE(ed->IsLoaded());
        for (const auto& b : TestEnv::Boxes())
            ADD_FAILURE() << "box at the load: " << b.prompt.toStdString();
        EXPECT_EQ(ed->htField(3)->Text(), QStringLiteral("02-111-2222"));
        if (c.otherSavesPerson) {
            OtherWorkstation other(db);
            ASSERT_TRUE(other.Ok());
            auto* theirs = new FrmCust_save;
            theirs->Load();
            theirs->SetFormMode(2, nullptr, kCust);
            theirs->Show();
            TypeAndSave(theirs, 2, QStringLiteral("박사장"));
            ASSERT_TRUE(Saved());
            theirs->Unload();
            QApplication::setActiveWindow(ed->window());
            (void)QTest::qWaitForWindowActive(ed->window());
        }
        TestEnv::Clear();
        TypeAndSave(ed, 3, QStringLiteral("0212345678"));
        QStringList boxes;
        for (const auto& b : TestEnv::Boxes())
            boxes << b.prompt;
        EXPECT_TRUE(Saved()) << boxes.join(u'|').toStdString();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
        EXPECT_EQ(Text("SELECT CONCAT_WS('/', telno1, ceoname) FROM customer WHERE code = 'C0000002'"),
                  c.otherSavesPerson ? QStringLiteral("0212345678/박사장") : QStringLiteral("0212345678/김대표"));
        EXPECT_EQ(StoredRowBut(db, QStringLiteral("customer"), QStringLiteral("code = 'C0000002'"), typed).toStdString(), before.toStdString());
        FormRegistry::UnloadAll();
    }
}

// A month-end closing of another workstation runs on its own connection and
// thread while the editor changes the customer's opening receivable.
class CustomerOpeningBesideClosing : public CustomerStale {
protected:
    void SetUp() override
    {
        CustomerStale::SetUp();
        if (!db.Ok() || HasFatalFailure())
            return;
        // Stock enough for the old lines, so the closing asks nothing.
        Exec("DELETE FROM invn_base WHERE yyyymm = '000000' AND ocode = 1 AND scode = 1 AND pcode IN ('P00001', 'P00002')");
        Exec("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt) VALUES "
             "('000000', 1, 1, 'P00001', 1000, '0000-00-00', 100), ('000000', 1, 1, 'P00002', 500, '0000-00-00', 100)");
        ASSERT_EQ(Drift(), 0);
    }
    // The balance service at the end of 2026 less the current balance.
    double Drift()
    {
        return modMain_SQL::GetCustBalnAt(kCust, 1, QStringLiteral("2026-12-31")) - SaleBaln(kCust);
    }
    QString Bases()
    {
        return Text("SELECT GROUP_CONCAT(CONCAT_WS(' ', yyyymm, ccode, baln_buy, baln_sale) ORDER BY yyyymm, ccode "
                    "SEPARATOR '|') FROM cust_base WHERE yyyymm <> '000000'");
    }
    // The same closing made again alone, now.
    QString BasesAlone()
    {
        EXPECT_EQ(modLockMon::UnlockMonths(kFirst), modLockMon::UnlockResult::Done);
        EXPECT_EQ(modLockMon::LockMonths(kTo, kFirst), modLockMon::LockResult::Done);
        return Bases();
    }
    // Starts the closing and holds it inside its run, its months and its own
    // row held, when it tells `done` bases made, until released.
    void HoldAt(modLockMon::Job& job, int done)
    {
        hold = std::make_unique<ClosingJob::Hold>(job, done);
        ASSERT_TRUE(job.Start());
        ASSERT_TRUE(hold->Standing());
    }
    // February to June 2023 made for the customers, held as it comes to
    // June's stock.
    void HoldInJune(modLockMon::Job& job) { HoldAt(job, 9); }
    // Saves the opening typed: it must be refused in the closing's
    // words alone, at once: by the look, never by the closing's rows after
    // a lock wait.
    void ExpectRefusedAtOnce(FrmCust_save* ed, const QString& typed)
    {
        const QString stored = Stored();
        TestEnv::Clear();
        LockWaitSeen waits((unsigned long)modMySQL_Func::MainConnection().thread_id());
        TypeAndSave(ed, 18, typed);
        EXPECT_FALSE(waits.Waited()) << "refused after a lock's wait, not by the look";
        EXPECT_TRUE(waits.Watched());
        EXPECT_FALSE(Saved());
        EXPECT_EQ(Prompts(), QStringList{JobGuard::ClosingText()}) << Prompts().join(u'|').toStdString();
        EXPECT_EQ(Stored(), stored);
    }
    static QStringList Prompts()
    {
        QStringList out;
        for (const auto& b : TestEnv::Boxes())
            out << b.prompt;
        return out;
    }
    const QString kFirst = QStringLiteral("2023-01"), kTo = QStringLiteral("2024-02");
    std::unique_ptr<ClosingJob::Hold> hold;
};

// The closing stands inside its run when the opening is typed and saved:
// before its first base (it holds no row of the customer yet) and at June's
// stock (the customer's bases of February to June made). The save is told
// at once in the closing's words and keeps nothing; the closing ends with
// the bases it builds alone. Typed again after it, the opening is in every
// base, the new ones too.
TEST_F(CustomerOpeningBesideClosing, AnOpeningSavedWhileAClosingBuildsTheBasesIsRefusedInItsWordsOrInItsBases)
{
    REQUIRE_FIRM();
    const struct {
        const char* what;
        int done;
    } moments[] = {{"its months held, no base made yet", 0}, {"June's stock next", 9}};
    int typed = 3000;
    for (const auto& m : moments) {
        SCOPED_TRACE(m.what);
        FrmCust_save* ed = OpenShown();
        ASSERT_TRUE(ed->IsLoaded());
        modLockMon::Job job(kTo, kFirst);
        HoldAt(job, m.done);
        ExpectRefusedAtOnce(ed, QString::number(typed));
        EXPECT_FALSE(Prompts().contains(QStringLiteral("자료저장을 실패하였습니다."))) << Prompts().join(u'|').toStdString();
        EXPECT_EQ(Prompts().filter(QStringLiteral("Error ")), QStringList());

        hold->Release();
        ClosingJob::Finish(job);
        EXPECT_EQ(Bases().toStdString(), BasesAlone().toStdString());
        EXPECT_EQ(Drift(), 0);

        // Saved again after the closing: every base moves with the opening.
        ASSERT_TRUE(ed->IsLoaded());
        TestEnv::Clear();
        TypeAndSave(ed, 18, QString::number(typed));
        EXPECT_TRUE(Saved()) << Prompts().join(u'|').toStdString();
        EXPECT_EQ(Text("SELECT ROUND(cust_base_sale) FROM customer WHERE code = 'C0000002'"), QString::number(typed));
        EXPECT_EQ(Drift(), 0);
        const QString after = Bases();
        EXPECT_EQ(after.toStdString(), BasesAlone().toStdString());
        ASSERT_EQ(modLockMon::UnlockMonths(kFirst), modLockMon::UnlockResult::Done);
        FormRegistry::UnloadAll();
        typed += 1000;
    }
}

// A new customer with an opening saved while the closing stands inside its
// run: refused in the closing's words, nothing kept; saved after it, the
// customer has a base in every month, as the same closing made again alone
// gives it.
TEST_F(CustomerOpeningBesideClosing, ANewCustomerSavedWhileAClosingBuildsTheBasesIsRefusedOrInEveryBase)
{
    REQUIRE_FIRM();
    auto* ed = new FrmCust_save;
    ed->Load();
    ed->SetFormMode(1, nullptr, QString());
    ed->Show();
    QApplication::setActiveWindow(ed->window());
    (void)QTest::qWaitForWindowActive(ed->window());
    modLockMon::Job job(kTo, kFirst);
    HoldInJune(job);
    TestEnv::Clear();
    for (const QChar ch : QStringLiteral("새거래처"))
        QTest::sendKeyEvent(QTest::Click, ed->htField(1)->txtBox(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
    TypeAndSave(ed, 18, QStringLiteral("2000"));
    EXPECT_FALSE(Saved());
    EXPECT_EQ(Prompts().value(0), JobGuard::ClosingText()) << Prompts().join(u'|').toStdString();
    EXPECT_FALSE(Prompts().contains(QStringLiteral("자료저장을 실패하였습니다."))) << Prompts().join(u'|').toStdString();
    EXPECT_EQ(Count("customer", "compname = '새거래처'"), 0);

    hold->Release();
    ClosingJob::Finish(job);
    EXPECT_EQ(Bases().toStdString(), BasesAlone().toStdString());
    ASSERT_TRUE(ed->IsLoaded());
    TestEnv::Clear();
    TypeAndSave(ed, 18, QStringLiteral("2000"));
    EXPECT_TRUE(Saved()) << Prompts().join(u'|').toStdString();
    const QString code = Text("SELECT code FROM customer WHERE compname = '새거래처'");
    ASSERT_FALSE(code.isEmpty());
    EXPECT_EQ(Num("SELECT COUNT(*) FROM cust_base WHERE ccode = '" + code + "' AND baln_sale = 2000"),
              Num("SELECT COUNT(DISTINCT yyyymm) FROM cust_base"));
    const QString after = Bases();
    EXPECT_EQ(after.toStdString(), BasesAlone().toStdString());
}

// The opening typed at several moments of a closing, from before it took
// its rows to after it ended: in its bases (as the same closing made again
// alone builds them) or refused in the closing's words, never lost. Where
// the closing stands held (before its first base, after the first month's
// customers, at June's stock, every base made) the refusal comes at once,
// from the look: none of those waits for a row the closing holds.
TEST_F(CustomerOpeningBesideClosing, AnOpeningTypedAtAnyMomentOfTheClosingIsInItsBasesOrRefused)
{
    REQUIRE_FIRM();
    int typed = 0;
    for (int done : {0, 1, 9, 28}) {
        SCOPED_TRACE(QStringLiteral("held at %1 bases made").arg(done).toStdString());
        FrmCust_save* ed = OpenShown();
        ASSERT_TRUE(ed->IsLoaded());
        modLockMon::Job job(kTo, kFirst);
        HoldAt(job, done);
        typed += 1000;
        ExpectRefusedAtOnce(ed, QString::number(typed));
        hold->Release();
        ClosingJob::Finish(job);
        const QString raced = Bases();
        EXPECT_EQ(raced.toStdString(), BasesAlone().toStdString());
        EXPECT_EQ(Drift(), 0);
        ASSERT_EQ(modLockMon::UnlockMonths(kFirst), modLockMon::UnlockResult::Done);
        FormRegistry::UnloadAll();
    }
    for (int delay : {0, 5, 20, 50, 100, 200, 400}) {
        SCOPED_TRACE(delay);
        FrmCust_save* ed = OpenShown();
        ASSERT_TRUE(ed->IsLoaded());
        modLockMon::Job job(kTo, kFirst);
        TestEnv::Clear();
        ASSERT_TRUE(job.Start());
        if (delay > 0)
            QTest::qWait(delay);
        typed += 1000;
        TypeAndSave(ed, 18, QString::number(typed));
        ClosingJob::Finish(job);
        const QStringList told = Prompts();
        if (!Saved()) {
            EXPECT_EQ(told.value(0), JobGuard::ClosingText()) << told.join(u'|').toStdString();
        }
        EXPECT_EQ(told.filter(QStringLiteral("Error ")), QStringList());
        const QString raced = Bases();
        EXPECT_EQ(raced.toStdString(), BasesAlone().toStdString());
        EXPECT_EQ(Drift(), 0);
        ASSERT_EQ(modLockMon::UnlockMonths(kFirst), modLockMon::UnlockResult::Done);
        FormRegistry::UnloadAll();
    }
}
}  // namespace
