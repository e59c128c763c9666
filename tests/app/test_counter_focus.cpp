// The counter after a window of its own buttons closes: the scan line holds
// the keys again, so the next scans are lines at once. The windows are the
// real ones, shown modally and closed by their own buttons. Run as it is and
// under a window manager.
#include "MenuWindowFixture.h"
#include "core/util/VbVal.h"
#include "pos/FrmSlip_pos.h"
#include "support/GridTyping.h"
#include "ui/grid/fpSpread.h"
#include <QPushButton>
#include <map>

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
};
}

TEST_F(CounterFocusTest, ScansAfterTheCountersOwnWindowsCloseAreLines)
{
    REQUIRE_FIRM();
    const struct {
        const char* button;
        const char* window;
        const char* close;  // the caption of its button that closes it
    } windows[] = {
        {"btnSetUp", "FrmPosSetUp", "취소 &C"},
        {"btnPosMoney", "FrmPosMoney", "닫기"},
        {"btnProdHotKey", "FrmPosHotKey", "닫기 &C"},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        FormRegistry::UnloadAll();  // the last case's lines, not kept
        QApplication::processEvents();
        TestEnv::Clear();
        auto* f = qobject_cast<FrmSlip_pos*>(Choose("mnuPOS", "FrmSlip_pos"));
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), f->txtInput()) << WidgetName(QApplication::focusWidget());
        auto* b = f->findChild<QPushButton*>(QString::fromLatin1(w.button));
        ASSERT_NE(b, nullptr);
        {
            WhenShown shown(QString::fromLatin1(w.window), [&] {
                for (QPushButton* c : QApplication::activeModalWidget()->findChildren<QPushButton*>())
                    if (c->text() == QString::fromUtf8(w.close))
                        return QTest::mouseClick(c, Qt::LeftButton);
                ADD_FAILURE() << "no button " << w.close;
            });
            QTest::mouseClick(b, Qt::LeftButton);
            Settle();
            EXPECT_TRUE(shown.Seen());
            EXPECT_FALSE(shown.LeftOpen()) << "its button closed it";
            EXPECT_TRUE(shown.Other().isEmpty()) << shown.Other().toStdString() << " showed";
        }
        ASSERT_FALSE(QApplication::activeModalWidget());
        EXPECT_EQ(QApplication::focusWidget(), f->txtInput()) << WidgetName(QApplication::focusWidget());
        // Three scans, as the scanner types them.
        for (const char* code : {"8801", "8802", "8801"})
            if (QApplication::focusWidget())
                TypeIntoFocus(QString::fromLatin1(code));
        std::map<QString, double> scanned;  // the same product twice may be one line of 2
        for (int r = 1; r <= f->spList()->MaxRows(); ++r)
            scanned[f->spList()->GetText(FrmSlip_pos::ColPCode, r)] += VbVal(f->spList()->GetText(FrmSlip_pos::ColQnt, r));
        EXPECT_EQ(scanned, (std::map<QString, double>{{QStringLiteral("P00001"), 2}, {QStringLiteral("P00002"), 1}}));
        for (const auto& box : TestEnv::Boxes())
            ADD_FAILURE() << "box: " << box.prompt.toStdString();
        TestEnv::Clear();
    }
}

TEST_F(CounterFocusTest, OnADisplay)
{
    if (ondisplay::OnTheDisplay())
        return;
    ondisplay::RunOnDisplay("CounterFocusTest.ScansAfterTheCountersOwnWindowsCloseAreLines", QSize(1024, 768));
}
