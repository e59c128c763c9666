// The first keys a clerk types into a window the menu opened: the free
// statement's recipient after the date, the transfer's source warehouse,
// and the sample issue asking for its kind before the product. Each window
// is chosen from the main window's menu and every key goes to whatever
// holds the focus; what is stored is read from the tables. Run as it is and
// under a window manager.
#include "MenuWindowFixture.h"
#include "OnDisplay.h"
#include "app/AppWindows.h"
#include "app/ShellExtras.h"
#include "app/frmMain.h"
#include "core/util/LoginState.h"
#include "deallist/FrmSlip_sale2.h"
#include "stockmove/FrmSlip_invnmove.h"
#include "stockmove/FrmSlip_samp.h"
#include "support/ClerkKeys.h"
#include "support/FirmFixture.h"
#include "support/GridTyping.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/CommSprEdit.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/fpSpread.h"
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {
class FirstKeys : public MenuWindowTest {
protected:
    void SetUp() override
    {
        MenuWindowTest::SetUp();
        if (!db.Ok())
            return;
        modMain::CurSiteCode = 1;
        modMain::OfficeCount = 2;
        modMain::UseBoxQty = 0;
        StartMain(QSize(1600, 1000), [this](TaskForm* f) {
            if (onModal)
                onModal(f);
            f->Hide();
        });
        TestEnv::Clear();
    }
    static void Settle()
    {
        QTest::qWait(ondisplay::OnTheDisplay() ? 150 : 30);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    // The entry chosen as a clerk chooses it; the window it shows.
    template <class F>
    F* Choose(const char* entry, const char* window)
    {
        FormRegistry::UnloadAll();
        QApplication::setActiveWindow(main.get());
        QAction* a = main->MenuAction(QString::fromUtf8(entry));
        EXPECT_TRUE(a && a->isEnabled()) << entry;
        if (!a)
            return nullptr;
        a->trigger();
        auto* f = qobject_cast<F*>(FormRegistry::Find(QString::fromUtf8(window)));
        EXPECT_TRUE(f && f->isVisible()) << window << " did not open";
        if (!f)
            return nullptr;
        if (f->Frame() == f)
            (void)QTest::qWaitForWindowActive(f);
        Settle();
        return f;
    }
    // The grid's cell editor of (col, row) holds the keys.
    static void ExpectKeysInCell(fpSpread* sp, int col, int row)
    {
        EXPECT_EQ(sp->ActiveCol(), col);
        EXPECT_EQ(sp->ActiveRow(), row);
        QWidget* ed = sp->indexWidget(sp->model()->index(row - 1, col - 1));
        EXPECT_NE(ed, nullptr) << "the cell is in edit";
        EXPECT_EQ(QApplication::focusWidget(), ed) << "its editor holds the keys";
    }
    bool Told(const char* part) const { return TestEnv::HasBox(QString::fromUtf8(part)); }
    std::function<void(TaskForm*)> onModal;
};
}

// Enter in the date takes the keys to the recipient's name; the customer
// typed there and taken by Enter is the statement's, and its first line is
// stored with it, the quantity typed after the product its own, whether the
// clerk types at ease or ahead of the window.
TEST_F(FirstKeys, TheStatementsRecipientTakesTheKeysAfterEnterInTheDate)
{
    REQUIRE_FIRM();
    for (const Pace pace : ClerkPaces()) {
        SCOPED_TRACE(Said(pace));
        Exec("DELETE FROM deallist_d");
        Exec("DELETE FROM deallist_m");
        QPointer<FrmSlip_sale2> f = Choose<FrmSlip_sale2>("mnuSpecification_Option", "FrmSlip_sale2");
        ASSERT_TRUE(f);
        QTest::mouseClick(f->hdField()->meDate(), Qt::LeftButton);
        Settle();
        ASSERT_EQ(QApplication::focusWidget(), f->hdField()->meDate());
        TestEnv::Clear();
        auto keys = [&](const char* typed) {
            KeysIntoFocus(QString::fromUtf8(typed), pace);
            if (pace == Pace::AtEase)
                Settle();
        };
        if (pace == Pace::Server) {
            // The date's Enter, the recipient and the line at once.
            EntriesIntoFocus({QString(), QStringLiteral("동해유통"), QStringLiteral("볼트"), QStringLiteral("3")}, pace);
            EXPECT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000002"));
        } else {
            keys("");
            ASSERT_EQ(QApplication::focusWidget(), f->fbCust()->txtName())
                << "Enter in the date went to "
                << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
            keys("동해유통");
            EXPECT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000002"));
            ExpectKeysInCell(f->spDetl(), DealCol::PName, f->EntryRow());
            keys("볼트");
            keys("3");
        }
        Settle();
        EXPECT_EQ(Text("SELECT CONCAT_WS('|', m.ccode, d.pcode, d.qnt) FROM deallist_m m JOIN deallist_d d ON d.mcode = m.code"),
                  QStringLiteral("C0000002|P00001|3"));
        EXPECT_FALSE(Told("공급받는자가 입력되지 않았습니다"));
    }
}

// The transfer opens with the keys in the entry row's source warehouse: the
// name typed at once is taken, and the line typed on is stored with it.
TEST_F(FirstKeys, TheTransferTakesTheSourceWarehouseTypedAtOnce)
{
    REQUIRE_FIRM();
    QPointer<FrmSlip_invnmove> f = Choose<FrmSlip_invnmove>("mnu_moveinvn", "FrmSlip_invnmove");
    ASSERT_TRUE(f);
    fpSpread* sp = f->spList();
    ASSERT_EQ(sp->MaxRows(), 1);
    ExpectKeysInCell(sp, MoveCol::OStoreName, 1);
    // The clerk turns to another window and back by the window list.
    QAction* other = main->MenuAction(QStringLiteral("mnuSHouse"));
    ASSERT_TRUE(other);
    other->trigger();
    Settle();
    QMenu* list = main->findChild<QMenu*>(QStringLiteral("mnu_window"));
    ASSERT_NE(list, nullptr);
    emit list->aboutToShow();
    for (QAction* a : list->actions())
        if (a->property("childWindow").toBool() && a->text().endsWith(f->Caption()))
            a->trigger();
    emit list->aboutToHide();
    Settle();
    ASSERT_TRUE(sp->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == sp);
    EXPECT_EQ(sp->ActiveCol(), MoveCol::OStoreName);
    // Every key shows in the cell, the first too.
    for (const QChar c : QStringLiteral("제2"))
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    auto* typing = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(typing, nullptr) << "the cell is in edit";
    EXPECT_EQ(typing->text(), QStringLiteral("제2"));
    KeysIntoFocus(QStringLiteral("창고"));
    Settle();
    EXPECT_EQ(sp->GetText(MoveCol::OStore, 1), QStringLiteral("2"));
    EXPECT_EQ(sp->GetText(MoveCol::OStoreName, 1), QStringLiteral("제2창고"));
    TypeCell(sp, MoveCol::IStoreName, 1, QStringLiteral("기본창고"));
    Settle();
    EXPECT_EQ(sp->GetText(MoveCol::IStore, 1), QStringLiteral("1"));
    TypeCell(sp, MoveCol::PName, 1, QStringLiteral("볼트"));
    Settle();
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', ocode_o, scode_o, ocode_i, scode_i, pcode, qnt) FROM invn_move"),
              QStringLiteral("1|2|1|1|P00001|1"));
    EXPECT_DOUBLE_EQ(Stock(QStringLiteral("P00001"), 1, 2), -1);
    EXPECT_DOUBLE_EQ(Stock(QStringLiteral("P00001"), 1, 1), 1);
    // The next entry row follows with the same warehouses.
    ASSERT_EQ(sp->MaxRows(), 2);
    EXPECT_EQ(sp->GetText(MoveCol::OStore, 2), QStringLiteral("2"));
}

// A product typed before the warehouses is refused in plain words and the
// row keeps no half of it: neither its name nor its code, nothing stored.
TEST_F(FirstKeys, ATransferWithoutItsWarehousesStoresNothingAndShowsNoProduct)
{
    REQUIRE_FIRM();
    QPointer<FrmSlip_invnmove> f = Choose<FrmSlip_invnmove>("mnu_moveinvn", "FrmSlip_invnmove");
    ASSERT_TRUE(f);
    fpSpread* sp = f->spList();
    TypeCell(sp, MoveCol::PName, 1, QStringLiteral("볼트"));
    Settle();
    EXPECT_TRUE(Told("창고는 공백이 허용되지 않습니다."));
    EXPECT_FALSE(Told("창고은(는)"));
    EXPECT_EQ(Count(QStringLiteral("invn_move")), 0);
    for (int c : {MoveCol::PName, MoveCol::PCode, MoveCol::BCode, MoveCol::PNorm, MoveCol::Qnt})
        EXPECT_TRUE(sp->GetText(c, 1).trimmed().isEmpty()) << "column " << c << " shows " << sp->GetText(c, 1).toStdString();
    EXPECT_DOUBLE_EQ(Stock(QStringLiteral("P00001"), 1, 1), 0);
    // With the warehouses typed the same product goes in.
    TypeCell(sp, MoveCol::OStoreName, 1, QStringLiteral("기본창고"));
    TypeCell(sp, MoveCol::IStoreName, 1, QStringLiteral("제2창고"));
    TypeCell(sp, MoveCol::PName, 1, QStringLiteral("볼트"));
    Settle();
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', scode_o, scode_i, pcode) FROM invn_move"), QStringLiteral("1|2|P00001"));
}

// A firm without an issue kind: the sample issue asks for the kind first
// and says where to add one; the kind list is headed in Korean; once a kind
// is there, the entry row carries it and a line typed by keys is stored
// with it.
TEST_F(FirstKeys, TheSampleIssueAsksForTheKindBeforeTheProduct)
{
    REQUIRE_FIRM();
    QPointer<FrmSlip_samp> f = Choose<FrmSlip_samp>("mnuSampSale", "FrmSlip_samp");
    ASSERT_TRUE(f);
    fpSpread* sp = f->spList();
    ASSERT_EQ(sp->MaxRows(), 1);
    ExpectKeysInCell(sp, SampCol::TName, 1);
    // The product typed first is not looked up: the kind is asked for.
    TypeCell(sp, SampCol::CName, 1, QStringLiteral("동해유통"));
    TestEnv::Clear();
    TypeCell(sp, SampCol::PName, 1, QStringLiteral("볼트"));
    Settle();
    EXPECT_TRUE(Told("등록된 출고구분이 없습니다.")) << "the clerk is told there is no kind";
    EXPECT_TRUE(Told("[...] 버튼")) << "and where to add one";
    EXPECT_TRUE(sp->GetText(SampCol::PName, 1).isEmpty());
    EXPECT_TRUE(sp->GetText(SampCol::PCode, 1).isEmpty());
    EXPECT_EQ(sp->ActiveCol(), SampCol::TName);
    EXPECT_EQ(Count(QStringLiteral("sale")), 0);
    // The kind cell says the same.
    TestEnv::Clear();
    TypeCell(sp, SampCol::TName, 1, QStringLiteral("샘플"));
    EXPECT_TRUE(Told("등록된 출고구분이 없습니다."));

    // The kinds editor behind [...]: its one column is headed in Korean.
    QString heading;
    onModal = [&](TaskForm* w) {
        if (auto* ed = qobject_cast<CommSprEditBase*>(w))
            heading = ed->spList->GetText(1, 0);
    };
    QPushButton* kinds = f->findChild<QPushButton*>(QStringLiteral("btnType"));
    ASSERT_NE(kinds, nullptr);
    QTest::mouseClick(kinds, Qt::LeftButton);
    Settle();
    EXPECT_EQ(heading, QStringLiteral("출고구분"));
    onModal = {};

    // A kind added: the window opened again preselects it and a line goes in.
    Exec("INSERT INTO saletype (code, name) VALUES (2, '샘플'), (3, '증정')");
    f = Choose<FrmSlip_samp>("mnuSampSale", "FrmSlip_samp");
    ASSERT_TRUE(f);
    sp = f->spList();
    EXPECT_EQ(sp->GetText(SampCol::TName, 1), QStringLiteral("샘플"));
    ExpectKeysInCell(sp, SampCol::CName, 1);
    KeysIntoFocus(QStringLiteral("동해유통"));
    Settle();
    TypeCell(sp, SampCol::PName, 1, QStringLiteral("볼트"));
    Settle();
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', ccode, tcode, pcode, qnt) FROM sale"), QStringLiteral("C0000002|2|P00001|1"));
}

TEST_F(FirstKeys, OnADisplay)
{
    if (ondisplay::OnTheDisplay())
        return;
    for (const char* test : {"FirstKeys.TheStatementsRecipientTakesTheKeysAfterEnterInTheDate",
                             "FirstKeys.TheTransferTakesTheSourceWarehouseTypedAtOnce",
                             "FirstKeys.TheSampleIssueAsksForTheKindBeforeTheProduct"})
        ondisplay::RunOnDisplay(test, QSize(1600, 1000), &ondisplay::kLoaded);
}
