/*
 * Drives the date boxes HCDate and HCDateAdv and the FrmCalendar dialog as a user would, by focus
 * moves, keystrokes and button clicks. DateFixture puts a box and a line edit to leave it for into
 * a shown window, with today pinned, and hands it over empty, with no signals counted and no
 * messages recorded. The tests then enter, type and leave, and read back the text, the focus, the
 * signal counts and TestEnv::Boxes. Where the calendar may open, a ModalScript answers it. Checks
 * that follow a focus move run deferred, so a Pump has to come before their results are read.
 */
#include "ui/controls/FrmCalendar.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCDateAdv.h"
#include "CtlTestUtil.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {
const QDate kToday(2024, 3, 15);

// The member order matters: today is pinned before the window and the box are made and released
// after they are gone. The box belongs to the window, which takes it over when it is added to the
// layout.
template <class T> struct DateFixture {
    FixedToday today{kToday};
    CtlWindow w;
    T* d;
    int changes = 0, calChanges = 0;
    explicit DateFixture(bool allowEmpty = false)
    {
        d = w.add(new T);
        d->SetAllowEmpty(allowEmpty);
        // A valid date leaves the entry rule nothing to fill in, and the check on leaving nothing
        // to complain of, while the window is set up.
        d->SetText("2000-01-01");  // the box may take the first focus when the window shows
        w.show();
        w.after->setFocus();
        Pump();
        // The box is emptied after the focus has gone, so that the next enter() meets an empty box
        // that no rule has touched yet.
        d->Part()->SetRaw(CtlCommon::EmptyMask);
        TestEnv::Clear();
        // Connected last, so that the changes made during the setup are not counted.
        QObject::connect(d, &T::Change, [this] { ++changes; });
        QObject::connect(d, &T::CalendarChange, [this] { ++calChanges; });
    }
    void enter()
    {
        d->meDate()->setFocus();
        Pump();
    }
    void leave()
    {
        w.after->setFocus();
        Pump();
    }
    // The box overtypes, so typing from position 0 replaces what stands there and passes over the
    // dashes: "202405" on an empty box gives "2024-05-__".
    void type(const char* digits)
    {
        d->meDate()->setCursorPosition(0);
        QTest::keyClicks(d->meDate(), digits);
    }
    QString shown() const { return d->meDate()->text(); }
};

// Asks for exactly one box, so a message shown twice fails as well as a missing one. Boxes
// recorded earlier have to be cleared first.
bool invalidDateShown()
{
    return TestEnv::Boxes().size() == 1 &&
           TestEnv::Boxes()[0].title == QStringLiteral("날짜입력 확인") &&
           TestEnv::Boxes()[0].prompt ==
               QStringLiteral("날짜의 입력형식이 잘못 되었거나,          \r\n존재하지 않는 날짜입니다.");
}
}

TEST(HCDate, TextReadAndWrite)
{
    struct Case { const char* in; const char* shown; const char* text; };
    const Case cases[] = {
        {"2024-5-3", "2024-05-03", "2024-05-03"}, {"2024-05-03", "2024-05-03", "2024-05-03"},
        {"abc", "____-__-__", ""}, {"", "____-__-__", ""}, {"2024-02-30", "____-__-__", ""},
        {"2023-02-29", "____-__-__", ""}, {"2024-02-29", "2024-02-29", "2024-02-29"},
    };
    for (const Case& c : cases) {
        HCDate d;
        // Starting from a good date shows that refused input empties the box instead of leaving
        // the old date in it.
        d.SetText("2020-01-01");
        d.SetText(c.in);
        EXPECT_EQ(d.meDate()->text(), c.shown) << c.in;
        EXPECT_EQ(d.Text(), c.text) << c.in;
    }
}

TEST(HCDate, TypingOvertypesAndPartlyTypedBoxesReadAsShown)
{
    DateFixture<HCDate> f(true);
    f.enter();
    EXPECT_EQ(f.shown(), "____-__-__");
    f.type("202405");
    EXPECT_EQ(f.shown(), "2024-05-__");
    // A partly typed box does not read as empty: Text() gives the underscores too, so a non-empty
    // text is no proof of a date.
    EXPECT_EQ(f.d->Text(), "2024-05-__");
    f.type("20230101");
    EXPECT_EQ(f.d->Text(), "2023-01-01");
    f.type("x");  // no digit: the box takes nothing
    EXPECT_EQ(f.d->Text(), "2023-01-01");
}

TEST(HCDate, EntryRuleFillsTodayUnlessEmptyIsAllowed)
{
    DateFixture<HCDate> f(false);
    f.enter();
    EXPECT_EQ(f.d->Text(), "2024-03-15");
    // Filling in today counts as a change, and raises Change once.
    EXPECT_EQ(f.changes, 1);
    DateFixture<HCDate> g(true);
    g.enter();
    EXPECT_EQ(g.d->Text(), "");
    g.leave();
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}

TEST(HCDate, ImpossibleDateIsRefusedWhatAllowEmptySays)
{
    for (bool allow : {true, false}) {
        TestEnv::Clear();
        DateFixture<HCDate> f(allow);
        f.enter();
        f.type("20240230");
        f.leave();
        EXPECT_TRUE(invalidDateShown()) << allow;
        EXPECT_EQ(QApplication::focusWidget(), f.d->meDate()) << allow;
    }
    TestEnv::Clear();
    DateFixture<HCDate> f(false);
    f.enter();
    f.type("20241301");
    f.leave();
    EXPECT_TRUE(invalidDateShown());
    EXPECT_EQ(QApplication::focusWidget(), f.d->meDate());
    // HCDate lets go of the impossible text, and the returning focus finds an empty box. HCDateAdv
    // keeps what was typed, as its own test below shows.
    EXPECT_EQ(f.d->Text(), "2024-03-15");  // the entry rule put today in
}

TEST(HCDateAdv, ImpossibleDateKeepsFocusAndTextAndBlocksTheCalendar)
{
    DateFixture<HCDateAdv> f(false);
    // Counts the dialogs opened; a calendar that did open would be answered with 0 at once instead
    // of holding up the test.
    ModalScript modal([](QDialog*) { return 0; });
    f.enter();
    f.type("20241301");
    f.d->cmdCaln()->click();
    Pump();
    EXPECT_TRUE(invalidDateShown());
    EXPECT_EQ(modal.shown, 0);
    EXPECT_EQ(QApplication::focusWidget(), f.d->meDate());
    EXPECT_EQ(f.d->Text(), "2024-13-01");
    // Without this the second message would make two, and invalidDateShown() would fail.
    TestEnv::Clear();
    f.leave();
    EXPECT_TRUE(invalidDateShown());
    EXPECT_EQ(f.d->Text(), "2024-13-01");
    EXPECT_EQ(QApplication::focusWidget(), f.d->meDate());
}

TEST(HCDateAdv, UpDownMovesOneDay)
{
    FixedToday today(kToday);
    struct Case { const char* from; int step; const char* to; };
    // Steps cross the year's end and the leap day. An empty box takes today itself, not the day
    // after it, and a partial or impossible date stays as it is.
    const Case cases[] = {
        {"2024-12-31", 1, "2025-01-01"}, {"2024-03-01", -1, "2024-02-29"},
        {"", 1, "2024-03-15"}, {"2024-05-__", 1, "2024-05-__"}, {"2024-02-30", -1, "2024-02-30"},
    };
    for (const Case& c : cases) {
        HCDateAdv d;
        // SetRaw puts the text in unchecked, which is how a partial or impossible date gets into
        // the box.
        d.Part()->SetRaw(QString(c.from).isEmpty() ? CtlCommon::EmptyMask : QString(c.from));
        (c.step > 0 ? d.udMvDay()->Up() : d.udMvDay()->Down())->click();
        EXPECT_EQ(d.Text(), c.to) << c.from;
    }
}

TEST(HCDate, CalendarAnswers)
{
    struct Case { const char* box; bool allow; int action; const char* text; int changes; int cal; };
    // action: 0 Escape, 1 click 2024-04-07, 2 click the date shown
    const Case cases[] = {
        {"2024-03-05", false, 0, "2024-03-05", 0, 0},
        {"2024-03-05", false, 2, "2024-03-05", 0, 0},
        {"2024-03-05", false, 1, "2024-04-07", 1, 1},
        {"", true, 0, "", 0, 0},
        {"", false, 0, "2024-03-15", 1, 0},      // Escape, then the entry rule fills in today
        {"2024-05-__", true, 0, "", 1, 1},       // a partly typed box is emptied
    };
    for (const Case& c : cases) {
        DateFixture<HCDate> f(c.allow);
        f.d->Part()->SetRaw(QString(c.box).isEmpty() ? CtlCommon::EmptyMask : QString(c.box));
        // Putting the starting text in may itself raise Change, so the count starts here.
        f.changes = 0;
        QString given;
        ModalScript modal([&](QDialog* dlg) {
            auto* cal = qobject_cast<FrmCalendar*>(dlg);
            given = cal->Text();
            if (c.action == 0)
                dlg->reject();
            else
                emit cal->MonthView1()->clicked(c.action == 1 ? QDate(2024, 4, 7)
                                                              : cal->MonthView1()->selectedDate());
            // The answer is the dialog's own result: reject() sets it for Escape, and for a click
            // it is whatever FrmCalendar made of the signal.
            return dlg->result();
        });
        f.d->cmdCaln()->click();
        Pump();
        EXPECT_EQ(f.d->Text(), c.text) << c.box << c.action;
        EXPECT_EQ(f.changes, c.changes) << c.box << c.action;
        EXPECT_EQ(f.calChanges, c.cal) << c.box << c.action;
        EXPECT_EQ(QApplication::focusWidget(), f.d->meDate());
    }
}

TEST(FrmCalendar, TakesOnlyValidDatesAndAnswersWithTheSelection)
{
    FixedToday today(kToday);
    struct Case { const char* in; const char* text; QDate shown; };
    // Refused text gives an empty Text(), yet the month view still stands on today, so the
    // selected date alone does not tell that a date was given.
    const Case cases[] = {
        {"2024-03-05", "2024-03-05", QDate(2024, 3, 5)},
        {"____-__-__", "", kToday},
        {"2024-02-30", "", kToday},
        {"", "", kToday},
    };
    for (const Case& c : cases) {
        FrmCalendar cal;
        cal.SetText(c.in);
        EXPECT_EQ(cal.Text(), c.text) << c.in;
        EXPECT_EQ(cal.MonthView1()->selectedDate(), c.shown) << c.in;
    }
    FrmCalendar cal;
    cal.SetText("2024-03-05");
    cal.show();
    // The calendar may hand its keys to an inner view, so the key goes to the focus proxy where
    // there is one. Right moves from the 5th to the 6th.
    QTest::keyClick(cal.MonthView1()->focusProxy() ? cal.MonthView1()->focusProxy()
                                                   : cal.MonthView1(), Qt::Key_Right);
    QTest::keyClick(&cal, Qt::Key_Return);
    EXPECT_EQ(cal.Text(), "2024-03-06");
    EXPECT_EQ(cal.result(), QDialog::Accepted);
    // A new calendar starts empty; the date just accepted is not carried over.
    FrmCalendar second;
    EXPECT_EQ(second.Text(), "");
}

TEST(HCDate, FocusEffectAndKeys)
{
    DateFixture<HCDate> f(false);
    f.d->SetFocusEffect(true);
    f.d->SetBackColor(CtlCommon::Rgb(255, 255, 0));
    f.enter();
    EXPECT_EQ(f.d->meDate()->palette().color(QPalette::Base),
              CtlCommon::ToQColor(CtlCommon::ColFocusDefault));
    f.leave();
    EXPECT_EQ(f.d->meDate()->palette().color(QPalette::Base), QColor(Qt::white));

    f.enter();
    QTest::keyClick(f.d->meDate(), Qt::Key_Down);
    Pump();
    EXPECT_EQ(QApplication::focusWidget(), f.w.after);
    f.enter();
    // The handler gets the key by reference as the code 40, not as Qt's value, and setting it to 0
    // swallows the key, so the focus stays.
    auto c = QObject::connect(f.d, &HCDate::KeyDown, [](short& k, short&) { if (k == 40) k = 0; });
    QTest::keyClick(f.d->meDate(), Qt::Key_Down);
    Pump();
    EXPECT_EQ(QApplication::focusWidget(), f.d->meDate());
    QObject::disconnect(c);
    // With AutoTab off Return stays in the box, and with it on Return moves to the next control.
    f.d->SetAutoTab(false);
    QTest::keyClick(f.d->meDate(), Qt::Key_Return);
    Pump();
    EXPECT_EQ(QApplication::focusWidget(), f.d->meDate());
    f.d->SetAutoTab(true);
    QTest::keyClick(f.d->meDate(), Qt::Key_Return);
    Pump();
    EXPECT_EQ(QApplication::focusWidget(), f.w.after);
}

#include <QHBoxLayout>
#include <QLineEdit>

TEST(HCDate, ALayoutShortOfRoomNeverCutsTheDate)
{
    // A crowded tool row, as in the weekly plan: the other boxes give way.
    QWidget row;
    auto* lay = new QHBoxLayout(&row);
    // Four line edits on each side and the date box share 420 pixels, about 46 each, so the layout
    // has to squeeze something.
    for (int i = 0; i < 4; ++i) lay->addWidget(new QLineEdit(&row));
    auto* d = new HCDate(&row);
    lay->addWidget(d);
    for (int i = 0; i < 4; ++i) lay->addWidget(new QLineEdit(&row));
    d->SetText(QStringLiteral("2026-12-19"));
    row.resize(420, 40);
    row.show();
    QApplication::processEvents();
    QLineEdit* text = d->meDate();
    // Measured in the box's own font, so the check holds whatever font the machine has.
    const int need = text->fontMetrics().horizontalAdvance(QStringLiteral("2026-12-19"));
    EXPECT_GE(text->width() - 4, need) << "the date box is " << text->width() << " wide";
}
