// The counter after a window of its own buttons closes: the scan line holds
// the keys again, so the next scans are lines at once. The windows are the
// real ones, shown modally and closed by their own buttons. Run as it is and
// under a window manager.
#include "MenuWindowFixture.h"
#include "app/modMain_Services.h"
#include "core/util/VbVal.h"
#include "pos/FrmSlip_pos.h"
#include "support/GridTyping.h"
#include "ui/grid/fpSpread.h"
#include <QFileInfo>
#include <QPushButton>
#include <functional>
#include <map>
#include <string>

namespace {
class CounterFocusTest : public MenuWindowTest {
protected:
    void SetUp() override
    {
        MenuWindowTest::SetUp();
        if (!db.Ok())
            return;
        Exec("DELETE FROM options WHERE optname = 'POS_CCODE_1'");
        Exec("INSERT INTO options (optname, optvalue) VALUES ('POS_CCODE_1', 'C0000003')");
        StartAsAdmin({});
    }
    // Three scans, as the scanner types them, into whatever holds the focus;
    // the quantities of the sale's lines by product after them (the same
    // product twice may be one line of 2).
    static std::map<QString, double> ScanThree(FrmSlip_pos* f)
    {
        for (const char* code : {"8801", "8802", "8801"})
            if (QApplication::focusWidget())
                TypeIntoFocus(QString::fromLatin1(code));
        return Lines(f);
    }
    static std::map<QString, double> Lines(FrmSlip_pos* f)
    {
        std::map<QString, double> lines;
        for (int r = 1; r <= f->spList()->MaxRows(); ++r)
            lines[f->spList()->GetText(FrmSlip_pos::ColPCode, r)] += VbVal(f->spList()->GetText(FrmSlip_pos::ColQnt, r));
        return lines;
    }
    // The modal window's button of that caption, clicked.
    static std::function<void()> ClickCaption(const char* caption)
    {
        return [caption] {
            for (QPushButton* c : QApplication::activeModalWidget()->findChildren<QPushButton*>())
                if (c->text() == QString::fromUtf8(caption))
                    return QTest::mouseClick(c, Qt::LeftButton);
            ADD_FAILURE() << "no button " << caption;
        };
    }
};
}

// The counter's own windows (POS 설정, 시재확인, 단축키) and those it opens
// on the way of a sale (a search, a held sale, a payment, a cancellation),
// each closed by its own button or Esc without taking anything: the scans
// that follow are lines of the sale at once.
TEST_F(CounterFocusTest, ScansAfterTheCountersOwnWindowsCloseAreLines)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO salehold (holdno, seq, charge, dealdate, dealtime, ccode, pcode, qnt, price, amount) "
         "VALUES ('H0000001', 1, '00', '2026-01-05', '101010', 'C0000003', 'P00002', 1, 150, 150)");
    auto escape = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); };
    const struct {
        const char* button;
        const char* window;
        bool withLine;  // a line scanned first (a payment needs one)
        std::function<void()> close;
    } windows[] = {
        {"btnSetUp", "FrmPosSetUp", false, ClickCaption("취소 &C")},
        {"btnPosMoney", "FrmPosMoney", false, ClickCaption("닫기")},
        {"btnProdHotKey", "FrmPosHotKey", false, ClickCaption("닫기 &C")},
        {"btnFindSlip", "FrmSlip_possel", false, escape},
        {"btnSaleHold", "FrmSlip_posholdsel", false, escape},
        {"btnCustFind", "FrmCust_sel", false, escape},
        {"btnPay0", "FrmSlip_posrecv", true, ClickCaption("취소 F8")},
        {"btnPay1", "FrmSlip_posrecv", true, ClickCaption("취소 F8")},
        {"btnCardCancel", "FrmSlip_posCardCCL", false, ClickCaption("닫기")},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(std::string(w.button) + " " + w.window);
        FormRegistry::UnloadAll();  // the last case's lines, not kept
        QApplication::processEvents();
        TestEnv::Clear();
        auto* f = qobject_cast<FrmSlip_pos*>(Choose("mnuPOS", "FrmSlip_pos"));
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), f->txtInput()) << WidgetName(QApplication::focusWidget());
        if (w.withLine)
            TypeIntoFocus(QStringLiteral("8802"));
        auto* b = f->findChild<QPushButton*>(QString::fromLatin1(w.button));
        ASSERT_NE(b, nullptr);
        {
            WhenShown shown(QString::fromLatin1(w.window), w.close);
            QTest::mouseClick(b, Qt::LeftButton);
            Settle();
            EXPECT_TRUE(shown.Seen());
            EXPECT_FALSE(shown.LeftOpen()) << "its button closed it";
            EXPECT_TRUE(shown.Other().isEmpty()) << shown.Other().toStdString() << " showed";
        }
        ASSERT_FALSE(QApplication::activeModalWidget());
        EXPECT_EQ(QApplication::focusWidget(), f->txtInput()) << WidgetName(QApplication::focusWidget());
        EXPECT_EQ(ScanThree(f),
                  (std::map<QString, double>{{QStringLiteral("P00001"), 2}, {QStringLiteral("P00002"), w.withLine ? 2 : 1}}));
        for (const auto& box : TestEnv::Boxes())
            ADD_FAILURE() << "box: " << box.prompt.toStdString();
        TestEnv::Clear();
    }
}

// The counter's line buttons and its drawer's (금전함), clicked as a clerk
// clicks them on a sale of one line: the next scans are lines too, never
// Enters that click the button again.
TEST_F(CounterFocusTest, ScansAfterALineButtonAreLines)
{
    REQUIRE_FIRM();
    // The drawer a file the kick goes to.
    const QString drawer = TestEnv::TempRoot() + QStringLiteral("/drawer");
    modMain::SetCashDrawerDevice(drawer);
    for (const char* button : {"btnUp", "btnDown", "btnPlus", "btnMinus", "btnOpenCD"}) {
        SCOPED_TRACE(button);
        FormRegistry::UnloadAll();
        QApplication::processEvents();
        TestEnv::Clear();
        auto* f = qobject_cast<FrmSlip_pos*>(Choose("mnuPOS", "FrmSlip_pos"));
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), f->txtInput()) << WidgetName(QApplication::focusWidget());
        TypeIntoFocus(QStringLiteral("8802"));
        TypeIntoFocus(QStringLiteral("8802"));
        auto* b = f->findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
        Settle();
        const double after = Lines(f)[QStringLiteral("P00002")];
        EXPECT_EQ(QApplication::focusWidget(), f->txtInput()) << WidgetName(QApplication::focusWidget());
        EXPECT_EQ(ScanThree(f), (std::map<QString, double>{{QStringLiteral("P00001"), 2}, {QStringLiteral("P00002"), after + 1}}));
        for (const auto& box : TestEnv::Boxes())
            ADD_FAILURE() << "box: " << box.prompt.toStdString();
        TestEnv::Clear();
    }
    EXPECT_EQ(QFileInfo(drawer).size(), modMain::CashDrawerPulse().size()) << "the drawer opened once";
}

TEST_F(CounterFocusTest, OnADisplay)
{
    if (ondisplay::OnTheDisplay())
        return;
    for (const char* test : {"CounterFocusTest.ScansAfterTheCountersOwnWindowsCloseAreLines", "CounterFocusTest.ScansAfterALineButtonAreLines"})
        ondisplay::RunOnDisplay(test, QSize(1024, 768));
}
