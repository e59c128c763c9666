// Keys the window system sends before the window is done with the last
// one: they wait for the control that takes the keys next and reach it in
// order. Each key here is stamped with the window system's time and posted
// to the control the X server would send it to (the one that held the keys
// when it was typed), before the window has handled the key before it.
#include "TypedKeys.h"
#include "app/OnDisplay.h"
#include "support/ServerKeys.h"

// The keys typed right after the Enter that opens a box, while it opens,
// are the box's: its own Enter among them closes it.
TEST_F(TypeAheadTest, KeysTypedWhileABoxOpensAreTheBoxs)
{
    OwnerAndBox windows;
    ASSERT_TRUE(windows.Shown());
    Boxes *owner = windows.owner, *box = windows.box;
    bool opened = false;
    owner->onEnter = [owner, box, &opened] {
        if (std::exchange(opened, true))
            return;
        // Typed on at once, before the box is up: to the control that had the keys.
        TypedTo(owner->box[0], QStringLiteral("abc"));
        TypedTo(owner->box[0], Qt::Key_Return, QStringLiteral("\r"));
        box->ShowModal(owner);
    };
    Watchdog dog;
    SentTo(owner->box[0], Qt::Key_Return, QStringLiteral("\r"));
    Handled();
    EXPECT_FALSE(dog.Closed()) << "the box's Enter closed it";
    EXPECT_EQ(box->box[0]->text(), QStringLiteral("abc"));
    EXPECT_EQ(owner->box[0]->text(), QString()) << "nothing typed where the keys were before the box";
}

// The keys typed right after the box's own Enter go where the window puts
// the keys once the box has closed, not into the box gone nor the box the
// window left.
TEST_F(TypeAheadTest, KeysTypedAfterABoxClosesGoWhereTheWindowPutsTheKeys)
{
    auto* owner = new Boxes("FrmOwner", 2);
    auto* box = new Boxes("FrmBox", 1, TaskForm::Kind::Dialog);
    owner->Load();
    box->Load();
    owner->Show();
    ASSERT_TRUE(Active(owner));
    owner->box[0]->setFocus();
    box->onEnter = [box] {
        box->Hide();
        // The X server still sends them to the box that had the keys.
        TypedTo(box->box[0], QStringLiteral("xy"));
    };
    bool opened = false;
    owner->onEnter = [owner, box, &opened] {
        if (std::exchange(opened, true))
            return;
        box->ShowModal(owner);
        owner->box[1]->setFocus();
    };
    QTimer::singleShot(0, [box] {
        if (Active(box))
            TypedTo(box->box[0], Qt::Key_Return, QStringLiteral("\r"));
    });
    Watchdog dog;
    SentTo(owner->box[0], Qt::Key_Return, QStringLiteral("\r"));
    Handled();
    EXPECT_FALSE(dog.Closed());
    EXPECT_EQ(owner->box[1]->text(), QStringLiteral("xy"));
    EXPECT_EQ(owner->box[0]->text(), QString());
}

// The question a key's handler asks: the Enter typed right after that key
// is its answer (its default button), and the keys after it go back to the
// window's control.
TEST_F(TypeAheadTest, KeysTypedWhileAQuestionOpensAnswerIt)
{
    auto* owner = new Boxes("FrmOwner", 1);
    owner->Load();
    owner->Show();
    ASSERT_TRUE(Active(owner));
    owner->box[0]->setFocus();
    const int answer = AnswerTypedAhead(owner, [owner] {
        TypedTo(owner->box[0], Qt::Key_Return, QStringLiteral("\r"));
        TypedTo(owner->box[0], QStringLiteral("ok"));
    });
    EXPECT_EQ(answer, modMsgBox::AnsYes) << "the Enter typed ahead answered the question";
    EXPECT_EQ(owner->box[0]->text(), QStringLiteral("ok"));
}

// A move the grid's handler puts off (SetActiveCellLater): the keys typed
// before it lands reach the cell it lands on.
TEST_F(TypeAheadTest, KeysTypedBeforeAMovePutOffReachTheCellItLandsOn)
{
    auto* w = new Boxes("FrmGrid", 0);
    auto* sp = new fpSpread(w);
    w->layout()->addWidget(sp);
    sp->SetMaxCols(3);
    sp->SetMaxRows(1);
    sp->SetEditModePermanent(true);
    QObject::connect(sp, &fpSpread::KeyDown, sp, [sp](int* key, int) {
        if (*key != VbKeys::Return)
            return;
        *key = 0;
        sp->SetActiveCellLater(sp->ActiveCol() + 1, sp->ActiveRow());
    });
    w->Load();
    w->Show();
    ASSERT_TRUE(Active(w));
    sp->setFocus();
    sp->SetActiveCell(1, 1);
    QWidget* first = sp->indexWidget(sp->model()->index(0, 0));
    ASSERT_NE(first, nullptr) << "the cell's editor open";
    first->setFocus();
    TypedTo(first, QStringLiteral("5"));
    TypedTo(first, Qt::Key_Return, QStringLiteral("\r"));
    TypedTo(first, QStringLiteral("7"));
    TypedTo(first, Qt::Key_Return, QStringLiteral("\r"));
    TypedTo(first, QStringLiteral("9"));
    Handled();
    sp->SetActiveCell(1, 1);
    EXPECT_EQ(sp->GetText(1, 1), QStringLiteral("5"));
    EXPECT_EQ(sp->GetText(2, 1), QStringLiteral("7"));
    EXPECT_EQ(sp->GetText(3, 1), QStringLiteral("9"));
}

// A key let go reaches the control its press went to, not the one the
// press moved the keys to; nor, once that one has gone, any other.
TEST_F(TypeAheadTest, AKeyLetGoGoesToTheControlItsPressWentTo)
{
    auto* w = new Boxes("FrmOwner", 2);
    w->Load();
    w->Show();
    ASSERT_TRUE(Active(w));
    w->box[0]->setFocus();
    w->onEnter = [w] { w->box[1]->setFocus(); };
    QList<QObject*> letGo;
    struct Spy : QObject {
        QList<QObject*>* seen;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return)
                seen->append(o);
            return false;
        }
    } spy;
    spy.seen = &letGo;
    for (QLineEdit* b : w->box)
        b->installEventFilter(&spy);
    TypedTo(w->box[0], Qt::Key_Return, QStringLiteral("\r"));
    TypedTo(w->box[0], QStringLiteral("q"));
    Handled();
    EXPECT_EQ(w->box[1]->text(), QStringLiteral("q"));
    EXPECT_FALSE(letGo.contains(w->box[1])) << "the box the keys moved to saw no key let go it never had";
}

// Keys that code hands a control go to that control, whatever the window
// system's keys wait for.
TEST_F(TypeAheadTest, KeysCodeHandsAControlGoToIt)
{
    auto* w = new Boxes("FrmOwner", 2);
    w->Load();
    w->Show();
    ASSERT_TRUE(Active(w));
    w->box[0]->setFocus();
    TypeAhead::Later(w, [] {});
    QTest::keyClicks(w->box[1], QStringLiteral("ok"));
    EXPECT_EQ(w->box[1]->text(), QStringLiteral("ok"));
    Handled();
}

// Keys typed for a window the clerk has just closed: they go to the window
// that takes the keys next (the one beneath, its control), not into the
// closed window's box.
TEST_F(TypeAheadTest, KeysTypedForAWindowClosedGoToTheWindowBeneath)
{
    auto* under = new Boxes("FrmUnder", 1);
    auto* top = new Boxes("FrmTop", 1);
    under->Load();
    top->Load();
    under->Show();
    ASSERT_TRUE(Active(under));
    under->box[0]->setFocus();
    top->Show();
    ASSERT_TRUE(Active(top));
    top->box[0]->setFocus();
    top->onEnter = [top] {
        top->Hide();
        // Sent on to the box that had the keys, as the X server does.
        TypedTo(top->box[0], QStringLiteral("go"));
    };
    SentTo(top->box[0], Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(QTest::qWaitFor([under] { return under->box[0]->text() == QStringLiteral("go"); }, 4000))
        << qPrintable(under->box[0]->text());
    EXPECT_EQ(top->box[0]->text(), QString()) << "nothing typed into the box of the window closed";
}

// A key that finds no window at all is told (a beep and a warning in the
// log), not typed into a box the clerk has left.
TEST_F(TypeAheadTest, AKeyThatFindsNoWindowIsTold)
{
    auto* w = new Boxes("FrmOnly", 1);
    w->Load();
    w->Show();
    ASSERT_TRUE(Active(w));
    w->box[0]->setFocus();
    static QStringList warned;
    warned.clear();
    const QtMessageHandler before = qInstallMessageHandler([](QtMsgType t, const QMessageLogContext&, const QString& m) {
        if (t == QtWarningMsg)
            warned << m;
    });
    w->onEnter = [w] {
        w->Hide();
        TypedTo(w->box[0], QStringLiteral("z"));
    };
    SentTo(w->box[0], Qt::Key_Return, QStringLiteral("\r"));
    const bool told = QTest::qWaitFor([] { return !warned.isEmpty(); }, 4000);
    qInstallMessageHandler(before);
    EXPECT_TRUE(told) << "the key lost is told";
    EXPECT_TRUE(warned.value(0).contains(QStringLiteral("found no window"))) << qPrintable(warned.value(0));
    EXPECT_EQ(w->box[0]->text(), QString());
}

// Keys the X server sends at once, read from it together before the window
// handles the first: the Enter among them opens a box, and the keys after
// it (its text and its own Enter) are the box's, though they were read for
// the window under it, which the box blocks once it shows. Run on a virtual
// display under a window manager.
TEST_F(TypeAheadTest, KeysReadAlreadyWhenAKeyOpensABoxAreTheBoxs)
{
    if (!ondisplay::OnTheDisplay()) {
        ondisplay::RunOnDisplay(ondisplay::CurrentTest(), QSize(1024, 768));
        return;
    }
    ASSERT_TRUE(serverkeys::Available()) << "the X server's test extension";
    OwnerAndBox windows;
    ASSERT_TRUE(windows.Shown());
    Boxes *owner = windows.owner, *box = windows.box;
    int opened = 0;
    owner->onEnter = [owner, box, &opened] {
        if (opened++ == 0)
            box->ShowModal(owner);
    };
    Watchdog dog;
    serverkeys::SendAtOnce(serverkeys::Keys(QStringLiteral("Enter abc Enter")));
    EXPECT_TRUE(QTest::qWaitFor([&opened, box] { return opened > 0 && !box->isVisible(); }, 5000));
    Handled();
    EXPECT_FALSE(dog.Closed()) << "the box's Enter closed it";
    EXPECT_EQ(box->box[0]->text(), QStringLiteral("abc"));
    EXPECT_EQ(owner->box[0]->text(), QString()) << "nothing typed where the keys were before the box";
    EXPECT_EQ(opened, 1) << "no Enter of the box's went to the window under it";
}
