// The clerk's keys on the voucher window, typed from the menu into whatever
// holds the focus: Enter in the customer box that holds its customer goes on
// to the input line, as taking the customer does; Enter after a line's
// amounts ends the line, and the code typed next starts the next one,
// whether the clerk types at ease or ahead of the window. Run as it is and
// on displays of both sizes under a window manager.
#include "SlipWindowFixture.h"
#include "app/OnDisplay.h"
#include "support/ClerkKeys.h"

namespace {
const struct Side {
    int mode;
    const char* table;
    const char* typed;
    const char* ccode;
} kSides[] = {{1, "sale", "한빛", "C0000001"}, {0, "buy", "동해", "C0000002"}};

class SlipKeys : public SlipWindow {
protected:
    // The focus is in the cell editor of the input line's product cell.
    void ExpectTheInputLineTakesTheKeys(FrmSlip_sale* f)
    {
        fpSpread* sp = f->spList();
        EXPECT_EQ(sp->ActiveRow(), sp->MaxRows());
        EXPECT_EQ(sp->ActiveCol(), SlipCol::PName);
        EXPECT_EQ(QApplication::focusWidget(), sp->indexWidget(sp->model()->index(sp->MaxRows() - 1, SlipCol::PName - 1)))
            << "the input line's code cell takes the keys";
    }
    void ExpectNoStrayBoxes()
    {
        for (const char* b : {"규격을 직접 수정할 경우", "상품명을 먼저 입력하세요.", "택배사"})
            EXPECT_FALSE(HasBox(QString::fromUtf8(b))) << b;
    }
};
}

TEST_F(SlipKeys, EnterInTheCustomerBoxHoldingItsCustomerGoesToTheInputLine)
{
    REQUIRE_FIRM();
    for (const Pace pace : ClerkPaces())
    for (const Side& s : kSides) {
        for (const bool afterALine : {false, true}) {
            SCOPED_TRACE(std::string(s.table) + (afterALine ? ", after a line" : ", on an empty day") + ", " + Said(pace));
            const QString table = QString::fromLatin1(s.table);
            Restart();
            FrmSlip_sale* f = OpenFromMenu(s.mode, QString::fromUtf8(s.typed));
            ASSERT_EQ(f->fbCust()->CODE(), QString::fromLatin1(s.ccode));
            if (afterALine)
                EntriesIntoFocus({QStringLiteral("P00001"), QStringLiteral("3")}, pace);
            // Back into the box, and Enter again.
            TestEnv::Clear();
            QTest::mouseClick(f->fbCust()->txtName(), Qt::LeftButton);
            TypeIntoFocus(QString());
            EXPECT_EQ(f->fbCust()->CODE(), QString::fromLatin1(s.ccode));
            ExpectTheInputLineTakesTheKeys(f);
            EntriesIntoFocus({QStringLiteral("P00002"), QStringLiteral("4")}, pace);
            QTest::qWait(50);
            ExpectNoStrayBoxes();
            EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(ccode, '|', pcode, '|', qnt) ORDER BY code SEPARATOR ' / ') FROM " + table),
                      (afterALine ? QString::fromLatin1(s.ccode) + "|P00001|3 / " : QString()) + QString::fromLatin1(s.ccode) +
                          "|P00002|4");
            ExpectConsistent();
            f->Unload();
            QApplication::processEvents();
        }
    }
}

// After the discount a sale stands in its trade kind, the one cell the
// line's keys visit after its amounts; Enter there (or, in a purchase, after
// the discount) goes to the input line, and what is typed next is the next
// line's, never the courier's.
TEST_F(SlipKeys, EnterAfterTheLinesAmountsStartsTheNextLine)
{
    REQUIRE_FIRM();
    const int couriers = Count("t_deliver");
    for (const Pace pace : ClerkPaces())
    for (const Side& s : kSides) {
        SCOPED_TRACE(std::string(s.table) + ", " + Said(pace));
        Restart();
        const QString table = QString::fromLatin1(s.table);
        FrmSlip_sale* f = OpenFromMenu(s.mode, QString::fromUtf8(s.typed));
        ASSERT_EQ(f->fbCust()->CODE(), QString::fromLatin1(s.ccode));
        fpSpread* sp = f->spList();
        TestEnv::Clear();
        if (pace == Pace::Server) {
            // Every key at once: only what is stored tells where they went.
            std::vector<QString> keys{QStringLiteral("P00001"), QStringLiteral("3"), QString(), QStringLiteral("100")};
            if (s.mode == 1)
                keys.push_back(QString());
            keys.insert(keys.end(), {QStringLiteral("P00002"), QStringLiteral("5")});
            EntriesIntoFocus(keys, pace);
        } else {
            KeysIntoFocus(QStringLiteral("P00001"), pace);
            KeysIntoFocus(QStringLiteral("3"), pace);
            KeysIntoFocus(QString(), pace);  // the price as it is
            ASSERT_EQ(sp->ActiveCol(), SlipCol::Dc);
            KeysIntoFocus(QStringLiteral("100"), pace);
            if (s.mode == 1) {
                EXPECT_EQ(sp->ActiveCol(), SlipCol::TradeType);
                EXPECT_EQ(sp->ActiveRow(), 1);
                KeysIntoFocus(QString(), pace);
            }
            ExpectTheInputLineTakesTheKeys(f);
            KeysIntoFocus(QStringLiteral("P00002"), pace);
            KeysIntoFocus(QStringLiteral("5"), pace);
        }
        QTest::qWait(50);
        ExpectNoStrayBoxes();
        EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(pcode, '|', qnt, '|', dc) ORDER BY code SEPARATOR ' / ') FROM " + table),
                  QStringLiteral("P00001|3|100 / P00002|5|0"));
        EXPECT_EQ(Count("t_deliver"), couriers) << "no courier registered";
        ExpectConsistent();
        f->Unload();
        QApplication::processEvents();
    }
}

TEST_F(SlipKeys, OnEitherScreen)
{
    if (ondisplay::OnTheDisplay())
        return;
    for (const char* test : {"SlipKeys.EnterInTheCustomerBoxHoldingItsCustomerGoesToTheInputLine",
                             "SlipKeys.EnterAfterTheLinesAmountsStartsTheNextLine"})
        for (const QSize screen : {QSize(1600, 1000), QSize(1024, 768)})
            ondisplay::RunOnDisplay(test, screen, &ondisplay::kLoaded);
}
