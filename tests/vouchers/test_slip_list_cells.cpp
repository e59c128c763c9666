// The list cells of the voucher grid: a cell opened and left without a
// choice keeps its text, asks nothing and stores nothing.
#include "SlipWindowFixture.h"
#include "support/GridClicks.h"

#include <QComboBox>

// Saves one sale line, then opens its list cells and leaves them without choosing, comparing
// message boxes, cell text and the stored row with what they were before. The cases share that one
// line, so each relies on the previous one having changed nothing. A real choice comes last
// because it alters the row.
TEST_F(SlipWindow, AnEmptyListCellOpenedAndLeftChangesNothingAndAsksNothing)
{
    REQUIRE_FIRM();
    // The change question of a stored line is on.
    VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", QStringLiteral("전표수정묻지않기"), "0");
    FrmSlip_sale* f = Open(1, QStringLiteral("C0000001"));
    fpSpread* sp = f->spList();
    Type(f, SlipCol::PName, Entry(f), QStringLiteral("8801"));
    const QString code = sp->GetText(COL_SALENO, 1);
    ASSERT_FALSE(code.isEmpty());
    const QString stored = QStringLiteral("SELECT CONCAT(tradetype, '/', proof, '/', receipttype) FROM sale WHERE code = '") +
                           code + QLatin1Char('\'');
    const QString before = Text(stored);
    ASSERT_TRUE(sp->GetText(SlipCol::TradeType, 1).isEmpty());
    struct {
        int col;
        const char* leaveBy;
    } cases[] = {{SlipCol::TradeType, "cell"}, {SlipCol::TradeType, "box"}, {SlipCol::ReceiptType, "cell"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("column ") + std::to_string(c.col) + " left by " + c.leaveBy);
        // Read before the click, since opening the cell places an editor over it.
        const QString was = sp->GetText(c.col, 1);
        TestEnv::Clear();
        ClickGridCell(sp, c.col, 1);
        // The sheet counts rows and columns from 1 and the model from 0, so row 1 is index 0.
        ASSERT_NE(sp->indexWidget(sp->model()->index(0, c.col - 1)), nullptr) << "the list cell did not open";
        if (QString::fromLatin1(c.leaveBy) == QLatin1String("cell")) {
            ClickGridCell(sp, SlipCol::Qnt, 1);
        } else {
            // Focus leaves the grid altogether here, so no other cell takes over from the open
            // one.
            QTest::mouseClick(f->fbCust()->txtName(), Qt::LeftButton);
            QApplication::processEvents();
        }
        EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << TestEnv::Boxes().value(0).prompt.toStdString();
        EXPECT_EQ(sp->GetText(c.col, 1), was);
        EXPECT_EQ(Text(stored), before);
    }

    // A choice is still a change: the question, then the stored kind.
    ClickGridCell(sp, SlipCol::TradeType, 1);
    auto* box = qobject_cast<QComboBox*>(sp->indexWidget(sp->model()->index(0, SlipCol::TradeType - 1)));
    ASSERT_NE(box, nullptr);
    TestEnv::Clear();
    // findText gives -1 for a missing entry, which would clear the box and fail the text check
    // below.
    box->setCurrentIndex(box->findText(QStringLiteral("직거래")));
    ClickGridCell(sp, SlipCol::Qnt, 1);
    EXPECT_EQ(sp->GetText(SlipCol::TradeType, 1), QStringLiteral("직거래"));
    // The cell shows the word while the table holds its number, here 2.
    EXPECT_EQ(Text(QStringLiteral("SELECT tradetype FROM sale WHERE code = '") + code + QLatin1Char('\'')), "2");
}
