#include "ui/controls/FrmEasyDate.h"
#include "ui/controls/HCTerm.h"
#include "CtlTestUtil.h"
#include "support/TestEnv.h"

#include <QHBoxLayout>
#include <gtest/gtest.h>

namespace {
struct TermFixture {
    FixedToday today{QDate(2024, 3, 15)};
    CtlWindow w;
    HCTerm* t;
    explicit TermFixture(bool allowEmpty = false)
    {
        t = w.add(new HCTerm);
        t->SetAllowEmpty(allowEmpty);
        w.show();
        w.after->setFocus();
        Pump();
        TestEnv::Clear();
    }
    void typeInto(int i, const char* digits)
    {
        t->meDate(i)->setFocus();
        Pump();
        t->meDate(i)->setCursorPosition(0);
        QTest::keyClicks(t->meDate(i), digits);
    }
    void clearBox(int i)
    {
        t->meDate(i)->setFocus();
        Pump();
        t->meDate(i)->selectAll();
        QTest::keyClick(t->meDate(i), Qt::Key_Delete);
    }
    void leave()
    {
        w.after->setFocus();
        Pump();
    }
};
}

TEST(HCTerm, StartAfterEndMovesTheEnd)
{
    struct Case { const char* start; const char* end; int typed; const char* wantEnd; bool msg; };
    const Case cases[] = {
        {"20240510", "2024-05-01", 0, "2024-05-10", false},
        {"20240401", "2024-05-01", 1, "2024-04-01", false},  // the end is never compared
        // An impossible start is reported and never copied into the end.
        {"20241301", "2024-05-31", 0, "2024-05-31", true},
    };
    for (const Case& c : cases) {
        TestEnv::Clear();
        TermFixture f;
        f.t->SetText1("2024-05-01");
        f.t->SetText2(c.end);
        f.typeInto(c.typed, c.start);
        f.leave();
        EXPECT_EQ(f.t->Text2(), c.wantEnd) << c.start;
        EXPECT_EQ(TestEnv::Boxes().size(), c.msg ? 1 : 0) << c.start;
        if (c.typed == 1) {
            EXPECT_EQ(f.t->Text1(), "2024-05-01");
        }
    }
}

TEST(HCTerm, EmptiedStart)
{
    TermFixture f(true);
    f.t->SetText1("2024-05-01");
    f.t->SetText2("2024-05-31");
    f.clearBox(0);
    f.leave();
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    EXPECT_EQ(f.t->Text1(), "");
    EXPECT_EQ(f.t->Text2(), "2024-05-31");

    TermFixture g(false);
    g.t->SetText2("2024-05-31");
    g.clearBox(0);
    g.leave();
    EXPECT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(g.t->Text2(), "2024-05-31");  // an empty start does not empty the end
}

TEST(HCTerm, CommonPeriods)
{
    FixedToday today(QDate(2024, 3, 15));
    HCTerm t;
    t.ThisMonth();
    EXPECT_EQ(t.Text1() + "~" + t.Text2(), "2024-03-01~2024-03-15");
    t.ThisYear();
    EXPECT_EQ(t.Text1() + "~" + t.Text2(), "2024-01-01~2024-03-15");
    t.ToDay();
    EXPECT_EQ(t.Text1() + "~" + t.Text2(), "2024-03-15~2024-03-15");
    t.SetText1("nonsense");
    EXPECT_EQ(t.Text1(), "");
}

TEST(HCTerm, QuickPeriodDialog)
{
    TermFixture f;
    f.t->SetText1("2024-05-01");
    f.t->SetText2("2024-05-31");
    {
        ModalScript modal([](QDialog* d) {
            auto* e = qobject_cast<FrmEasyDate*>(d);
            EXPECT_EQ(e->Part(0)->Text(), "2024-05-01");
            e->Part(0)->SetText("2020-01-01");
            e->cmdClose()->click();
            return d->result();
        });
        f.t->cmdAdvn()->click();
    }
    EXPECT_EQ(f.t->Text1() + "~" + f.t->Text2(), "2024-05-01~2024-05-31");
    EXPECT_EQ(QApplication::focusWidget(), f.t->meDate(0));
    {
        ModalScript modal([](QDialog* d) {
            auto* e = qobject_cast<FrmEasyDate*>(d);
            e->Part(1)->SetRaw(CtlCommon::EmptyMask);
            e->cmdOK()->click();
            return d->result();
        });
        f.t->cmdAdvn()->click();
    }
    EXPECT_EQ(f.t->Text2(), "");
    {
        ModalScript modal([](QDialog* d) {
            qobject_cast<FrmEasyDate*>(d)->cmdTermCng(9)->click();
            return d->result();
        });
        f.t->cmdAdvn()->click();
    }
    EXPECT_EQ(f.t->Text1() + "~" + f.t->Text2(), "2024-02-01~2024-02-29");
}

TEST(HCTerm, QuickPeriodPlacement)
{
    struct Case { short mode; int x; bool placed; };
    const Case cases[] = {{0, 100, true}, {1, 60, true}, {2, 80, true}, {5, 100, false}};
    for (const Case& c : cases) {
        bool placed = false;
        QPoint p = HCTerm::EasyDatePos(c.mode, QPoint(100, 50), 200, 240, &placed);
        EXPECT_EQ(placed, c.placed) << c.mode;
        if (placed) {
            EXPECT_EQ(p.x(), c.x) << c.mode;
            EXPECT_EQ(p.y(), 50) << c.mode;
        }
    }
}

TEST(HCTerm, BothBoxesRaiseTheSameKeyEvents)
{
    TermFixture f;
    QList<short> keys;
    QObject::connect(f.t, &HCTerm::KeyPress, [&](short& k) { keys << k; });
    f.typeInto(0, "1");
    f.typeInto(1, "2");
    EXPECT_EQ(keys, (QList<short>{'1', '2'}));
}

TEST(FrmEasyDate, PeriodButtons)
{
    struct Case { QDate today; int button; const char* period; };
    const QDate fri(2024, 3, 15);
    const Case cases[] = {
        {fri, 0, "2024-03-13~2024-03-13"}, {fri, 1, "2024-03-14~2024-03-14"},
        {fri, 2, "2024-03-15~2024-03-15"}, {fri, 3, "2024-03-16~2024-03-16"},
        {fri, 4, "2024-02-25~2024-03-02"}, {fri, 5, "2024-03-03~2024-03-09"},
        {fri, 6, "2024-03-10~2024-03-16"}, {fri, 7, "2024-03-17~2024-03-23"},
        {QDate(2024, 3, 17), 6, "2024-03-17~2024-03-23"}, {QDate(2024, 3, 23), 6, "2024-03-17~2024-03-23"},
        {fri, 8, "2024-01-01~2024-01-31"}, {fri, 9, "2024-02-01~2024-02-29"},
        {QDate(2023, 3, 10), 9, "2023-02-01~2023-02-28"}, {QDate(2024, 1, 10), 8, "2023-11-01~2023-11-30"},
        {fri, 10, "2024-03-01~2024-03-31"}, {QDate(2023, 12, 5), 11, "2024-01-01~2024-01-31"},
        {fri, 12, "2022-01-01~2022-12-31"}, {fri, 13, "2023-01-01~2023-12-31"},
        {fri, 14, "2024-01-01~2024-12-31"}, {fri, 15, "2025-01-01~2025-12-31"},
        {fri, 16, "2024-01-01~2024-03-31"}, {fri, 17, "2023-04-01~2023-06-30"},
        {QDate(2024, 5, 2), 17, "2024-04-01~2024-06-30"}, {fri, 18, "2023-07-01~2023-09-30"},
        {fri, 19, "2023-10-01~2023-12-31"}, {fri, 20, "2024-01-01~2024-06-30"},
        {fri, 21, "2023-07-01~2023-12-31"}, {fri, 22, "2024-02-14~2024-03-15"},
        {fri, 23, "2024-01-15~2024-03-15"}, {fri, 24, "2023-12-16~2024-03-15"},
        {fri, 25, "2023-09-17~2024-03-15"}, {fri, 26, "2023-03-16~2024-03-15"},
    };
    for (const Case& c : cases) {
        FixedToday today(c.today);
        FrmEasyDate dlg;
        dlg.cmdTermCng(c.button)->click();
        EXPECT_TRUE(dlg.OK()) << c.button;
        EXPECT_EQ(dlg.Text1() + "~" + dlg.Text2(), c.period) << c.button << " " << qPrintable(c.today.toString());
    }
}

TEST(FrmEasyDate, ShiftButtons)
{
    struct Case { const char* s; const char* e; int button; const char* period; };
    const Case cases[] = {
        {"2024-03-01", "2024-03-01", 0, "2024-02-29~2024-02-29"},
        {"2024-03-01", "2024-03-07", 3, "2024-03-08~2024-03-14"},
        {"2024-01-15", "2024-01-20", 4, "2023-12-01~2023-12-31"},
        {"2024-01-31", "2024-01-31", 5, "2024-02-01~2024-02-29"},
        {"2024-05-10", "2024-06-30", 8, "2024-02-01~2024-03-31"},
        {"2024-07-01", "2024-12-31", 11, "2025-01-01~2025-06-30"},
        {"2024-03-05", "2024-03-09", 6, "2023-03-05~2023-03-09"},
        // A year shift never gives 29 February of a common year.
        {"2024-02-29", "2024-02-29", 7, "2025-02-28~2025-02-28"},
        {"2024-02-29", "2024-02-29", 6, "2023-02-28~2023-02-28"},
    };
    for (const Case& c : cases) {
        FrmEasyDate dlg;
        dlg.Part(0)->SetText(c.s);
        dlg.Part(1)->SetText(c.e);
        dlg.cmdMvDate(c.button)->click();
        EXPECT_FALSE(dlg.OK());
        EXPECT_EQ(dlg.Part(0)->Text() + "~" + dlg.Part(1)->Text(), c.period) << c.button;
    }
}

TEST(FrmEasyDate, ShiftRefusesAnImpossibleDate)
{
    FixedToday today(QDate(2024, 3, 15));
    CtlWindow w;
    w.show();
    FrmEasyDate dlg(&w.win);
    dlg.show();
    Pump();
    dlg.Part(0)->SetText("2024-03-05");
    dlg.Part(1)->SetRaw("2024-13-01");
    dlg.cmdMvDate(1)->click();
    Pump();
    ASSERT_GE(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].title, QStringLiteral("날짜입력 확인"));
    EXPECT_EQ(dlg.Part(0)->Text(), "2024-03-05");
    // The focus goes into the end box, whose entry rule puts today in.
    EXPECT_EQ(dlg.Part(1)->Text(), "2024-03-15");
    EXPECT_TRUE(dlg.Part(1)->meDate()->hasFocus());
}

TEST(FrmEasyDate, PreparingAndClosing)
{
    {
        FixedToday today(QDate(2024, 3, 15));
        FrmEasyDate dlg;
        EXPECT_TRUE(dlg.cmdTermCng(16)->font().bold());
        EXPECT_TRUE(dlg.cmdTermCng(20)->font().bold());
        EXPECT_FALSE(dlg.cmdTermCng(18)->font().bold());
        dlg.SetText1("____-__-__");
        EXPECT_EQ(dlg.Part(0)->Text(), "2024-03-15");
        dlg.SetText2("2024-04-01");
        dlg.Part(0)->SetText("2024-01-01");
        dlg.cmdClose()->click();
        EXPECT_FALSE(dlg.OK());
        EXPECT_EQ(dlg.Text2(), "2024-04-01");
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("기간 간편설정"));
    }
    FixedToday today(QDate(2024, 7, 1));
    FrmEasyDate dlg;
    EXPECT_TRUE(dlg.cmdTermCng(18)->font().bold());
    EXPECT_TRUE(dlg.cmdTermCng(21)->font().bold());
    EXPECT_FALSE(dlg.cmdTermCng(20)->font().bold());
}

TEST(HCTerm, ALayoutNeverCutsTheDates)
{
    // Squeezed by its window's layout, each date still shows in full.
    QWidget w;
    auto* l = new QHBoxLayout(&w);
    auto* t = new HCTerm(&w);
    l->addWidget(t);
    w.resize(60, 30);
    w.show();
    QCoreApplication::processEvents();
    const auto boxes = t->findChildren<MaskedDateEdit*>();
    ASSERT_EQ(boxes.size(), 2);
    for (const MaskedDateEdit* b : boxes)
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text())) << b->text().toStdString();
}
