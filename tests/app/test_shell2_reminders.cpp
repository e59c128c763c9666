// Today's schedules and notices when the main window opens.
#include "Shell2Fixture.h"
#include "app/Reminders.h"
#include "app/ShellExtras.h"
#include "core/util/VbSettings.h"
#include <QPlainTextEdit>

using namespace shell2;

namespace {
// Builds one expected schedule block for the tests below: the time, the note and a rule of 87
// dashes, each ended by a newline. The last block has its trailing newline too, so texts made by
// joining several blocks can be compared whole.
QString Line(const QString& time, const QString& note) { return time + u'\n' + note + u'\n' + QString(87, u'-') + u'\n'; }
}

TEST(Shell2Reminders, RepeatingSchedulesMatchDayOrMonthAndDay)
{
    // The last field picks the matching rule. 1 compares the day of the month, so 2019-01-31
    // matches 2024-03-31. 2 compares month and day, so 2016-02-29 matches 2024-02-29. The row with
    // 3 is expected on none of the days below. 0 is listed on all four days, even those that are
    // not its own date: SchedText does not check the date of such a row, so whoever supplies the
    // rows has to.
    const std::vector<SchedRow> rows = {
        {QStringLiteral("2019-01-31"), QStringLiteral("09:00"), QStringLiteral("monthly"), 1},
        {QStringLiteral("2016-02-29"), QStringLiteral("10:00"), QStringLiteral("leap"), 2},
        {QStringLiteral("2030-05-31"), QStringLiteral("11:00"), QStringLiteral("future"), 1},
        {QStringLiteral("2020-01-01"), QStringLiteral("12:00"), QStringLiteral("weekly"), 3},
        {QStringLiteral("2024-03-31"), QStringLiteral(""), QStringLiteral("once"), 0},
    };
    struct Case { QDate day; QStringList notes; };
    // Years are not compared: "future" is dated 2030 and still shows on 2024-03-31. A day missing
    // from a month is not moved to its last day, so "leap" stays away on 2023-02-28.
    const Case cases[] = {
        {QDate(2024, 3, 31), {QStringLiteral("monthly"), QStringLiteral("future"), QStringLiteral("once")}},
        {QDate(2024, 4, 30), {QStringLiteral("once")}},        // no 31st in April
        {QDate(2024, 2, 29), {QStringLiteral("leap"), QStringLiteral("once")}},
        {QDate(2023, 2, 28), {QStringLiteral("once")}},
    };
    for (const Case& c : cases) {
        QString want;
        // Walking rows, not c.notes, makes the expected text follow input order, which SchedText
        // therefore has to keep. Rows are picked by note, so the notes in the table must be
        // unique.
        for (const SchedRow& r : rows)
            if (c.notes.contains(r.note))
                want += Line(r.stime, r.note);
        EXPECT_EQ(Reminders::SchedText(rows, c.day), want) << c.day.toString().toStdString();
    }
}

TEST(Shell2Reminders, NoticesMarkImportantAndNew)
{
    // The star marks a notice dated today, the prefix one whose last field is 1. The three notices
    // cover both marks, star alone and prefix alone.
    const QDate today(2024, 3, 5);
    // Without notices not even the banner is written, so an empty text can be read as nothing to
    // show.
    EXPECT_EQ(Reminders::NoticeText({}, today), QString());
    const QString text = Reminders::NoticeText({{QStringLiteral("2024-03-05"), QStringLiteral("회의"), 1},
                                                {QStringLiteral("2024-03-05"), QStringLiteral("점심"), 0},
                                                {QStringLiteral("2024-03-01"), QStringLiteral("청소"), 1}},
                                               today);
    const QString pad(25, u' ');
    // The separator closes every notice, the last one included, so the text ends with a blank
    // line.
    const QString sep = u'\n' + QString(70, u'-') + QStringLiteral("\n\n");
    EXPECT_EQ(text, pad + QStringLiteral("========================\n") + pad + QStringLiteral("     전  체  공  지     \n") + pad +
                        QStringLiteral("========================\n\n") + QStringLiteral("[중요]★회의") + sep +
                        QStringLiteral("★점심") + sep + QStringLiteral("[중요]청소") + sep);
}

using Shell2RemindersDb = DbTest;

TEST_F(Shell2RemindersDb, OnlyThisUsersAndSitesSchedulesAreShown)
{
    REQUIRE_TEST_DB(db);
    ASSERT_TRUE(Connect());
    // SchedRows is handed only the day and the output list. User and site reach it through these
    // globals, so they must be set before the call.
    modMain::CurUserCode = QStringLiteral("01");
    modMain::CurSiteCode = 2;
    Reminders::SetToday(QDate(2024, 3, 5));
    // The four unwanted rows each fail for one reason: another user, another site, hidden set, or
    // a date one day back. Site 0 stands for all sites and an empty charge for all users. The
    // monthly row is from another year, but its day, 5, fits.
    ASSERT_TRUE(db.Exec("INSERT INTO schedules (ocode, sdate, stime, note, cyclic, charge, hidden) VALUES"
                        " (2, '2024-03-05', '09:00', 'mine', 0, '01', 0),"
                        " (2, '2024-03-05', '09:10', 'other user', 0, '02', 0),"
                        " (0, '2024-03-05', '09:20', 'everybody', 0, '', 0),"
                        " (2, '2024-03-05', '09:30', 'this site', 0, '', 0),"
                        " (3, '2024-03-05', '09:40', 'other site', 0, '', 0),"
                        " (2, '2024-03-05', '09:50', 'finished', 0, '01', 1),"
                        " (2, '2024-03-04', '10:00', 'yesterday', 0, '01', 0),"
                        " (0, '2023-01-05', '10:10', 'monthly', 1, '', 0)"));
    std::vector<SchedRow> rows;
    ASSERT_TRUE(Reminders::SchedRows(Reminders::Today(), rows));
    QStringList notes;
    for (const SchedRow& r : rows)
        notes << r.note;
    // The order is not by time alone: "mine" at 09:00 comes last. It fits site first, then charge,
    // then time: (0, '', 09:20), (0, '', 10:10), (2, '', 09:30), (2, '01', 09:00).
    EXPECT_EQ(notes, (QStringList{QStringLiteral("everybody"), QStringLiteral("monthly"), QStringLiteral("this site"),
                                  QStringLiteral("mine")}));
    // A user code that looks like SQL is only a value: it matches no one's rows.
    modMain::CurUserCode = QStringLiteral("x' OR charge <> '");
    // rows still holds the four schedules of the first call. Expecting three below also proves
    // that SchedRows replaces the contents and does not append.
    ASSERT_TRUE(Reminders::SchedRows(Reminders::Today(), rows));
    notes.clear();
    for (const SchedRow& r : rows)
        notes << r.note;
    EXPECT_EQ(notes, (QStringList{QStringLiteral("everybody"), QStringLiteral("monthly"), QStringLiteral("this site")}));
    // The pinned day outlives the test, so it is given back here with a null date.
    Reminders::SetToday(QDate());
}

TEST_F(Shell2RemindersDb, ReminderWindowShowsTheTextAndNothingOpensWithoutRows)
{
    REQUIRE_TEST_DB(db);
    ASSERT_TRUE(Connect());
    ShellExtras::RegisterForms();
    modMain::CurUserCode = QStringLiteral("01");
    Reminders::SetToday(QDate(2024, 3, 5));
    QStringList shown;
    // Stands in for the user at each modal window: it notes the caption, and the memo text if
    // there is one, then unloads the form so the call that opened it can go on. A form without
    // txtMemo is still recorded, so an unexpected window cannot pass unnoticed.
    FormRegistry::SetModalHandler([&](TaskForm* f) {
        if (auto* memo = f->findChild<QPlainTextEdit*>(QStringLiteral("txtMemo")))
            shown << f->Caption() + u'|' + memo->toPlainText();
        else
            shown << f->Caption();
        f->Unload();
    });
    // Both tables are empty here, so neither the schedule nor the notice window may open.
    frmMainSched::CheckSched();
    modMain::ShowTodayNotice();
    EXPECT_TRUE(shown.isEmpty());

    // This test does not set CurSiteCode, so the row with site 1 is found only while the fixture
    // leaves 1 as the current site. The columns hidden and cyclic are left to their defaults,
    // which must mean an open, one-time schedule.
    ASSERT_TRUE(db.Exec("INSERT INTO schedules (ocode, sdate, stime, note, charge) VALUES (1, '2024-03-05', '09:00', 'call', '01')"));
    // Switched off: nothing.
    VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("스케줄알림"), QStringLiteral("0"));
    // A matching row exists now, so the setting alone keeps the window shut.
    frmMainSched::CheckSched();
    EXPECT_TRUE(shown.isEmpty());
    VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("스케줄알림"), QStringLiteral("1"));
    frmMainSched::CheckSched();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], QStringLiteral("금일 일정 알림|") + Line(QStringLiteral("09:00"), QStringLiteral("call")));
    // The handler refers to the local list shown, so it has to be removed before the test returns.
    FormRegistry::SetModalHandler(nullptr);
    FormRegistry::UnloadAll(true);
    Reminders::SetToday(QDate());
}

TEST_F(Shell2RemindersDb, NoticesOfDeletedAuthorsShowAndSwitchedOffOnesStayAway)
{
    REQUIRE_TEST_DB(db);
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(db.Exec("INSERT INTO local_user (code, loginid, name) VALUES ('01', 'kim', 'Kim')"));
    // Start and end dates both count as shown: the first row starts on the queried day and the
    // second ends on it. "later" misses by one day, and "stopped" is inside its dates but has
    // todaystop set. User 99 has no local_user row, so a query that demanded a matching author
    // would lose that notice.
    ASSERT_TRUE(db.Exec("INSERT INTO t_board (ucode, sdate, edate, bigo, priority, todaystop) VALUES"
                        " ('01', '2024-03-05', '2024-03-09', 'starts today', 1, 0),"
                        " ('01', '2024-03-01', '2024-03-05', 'ends today', 0, 0),"
                        " ('99', '2024-03-01', '2024-03-09', 'no author', 0, 0),"
                        " ('01', '2024-03-01', '2024-03-09', 'stopped', 0, 1),"
                        " ('01', '2024-03-06', '2024-03-09', 'later', 0, 0)"));
    std::vector<NoticeRow> rows;
    ASSERT_TRUE(Reminders::NoticeRows(QDate(2024, 3, 5), rows));
    QStringList bigo;
    // The order is checked as well. The notice with priority 1 and the latest start leads. "no
    // author" comes before "ends today", though both have the same start and priority and it was
    // inserted later.
    for (const NoticeRow& r : rows)
        bigo << r.bigo;
    // A notice outlives its author's user row.
    EXPECT_EQ(bigo, (QStringList{QStringLiteral("starts today"), QStringLiteral("no author"), QStringLiteral("ends today")}));
}
