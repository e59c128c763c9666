// The preview window and a whole print job through it, and the printer,
// margin and report settings windows with what they store.
#include "PrintTestUtil.h"

#include "core/util/AppEnv.h"
#include "core/util/VbSettings.h"
#include "print/FrmPrintPreview.h"
#include "print/FrmPrn_CRPTmargin.h"
#include "print/FrmPrn_margin.h"
#include "print/FrmPrn_selPRT.h"
#include "print/PrnJob.h"
#include "print/PrnPagePicture.h"
#include "print/PrnPrinters.h"
#include "print/PrnSettings.h"
#include "print/modPrintForm.h"
#include "support/TestEnv.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/Twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace modVBPrint;

namespace {
// Reads the stored setting directly, so the tests see what a window really wrote and not what it
// shows. An empty result means nothing, or an empty value, is stored.
QString config(const QString& key) { return VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"), key); }
QString crpt(const QString& key)
{
    return VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config_CRPTMargin"), key);
}

// Adds windows to the recorded print tests. Modal windows are answered by a handler each test
// installs; it is removed and leftover forms are unloaded before the base class cleans up.
class PrintWindows : public RecordedPrintTest {
protected:
    void TearDown() override
    {
        FormRegistry::SetModalHandler({});
        FormRegistry::UnloadAll();
        RecordedPrintTest::TearDown();
    }
};

// Draws a job of three pages, each with the half-A4 frame and a page text.
void threePages(bool preview)
{
    for (int page = 1; page <= 3; ++page) {
        // A new page is asked for only between pages, so the job has exactly three and no blank
        // one at either end.
        if (page > 1)
            PrnNewPage();
        // The first two arguments differ between preview and print, as a caller's offsets would:
        // zero on the screen, 12 and 6 on paper.
        Print_Form_DealList_A4Half(preview ? 0 : 12, preview ? 0 : 6, 0);
        PrintText(3, 10, QStringLiteral("쪽 ") + QString::number(page), 10, true);
    }
}
}

TEST_F(PrintWindows, PreviewShowsPageOneAndF7PrintsTheWholeJob)
{
    PrnPrinters::SetListForTests({QStringLiteral("Laser"), QStringLiteral("Office")}, QStringLiteral("Laser"));
    int shown = 0;
    // Takes the place of the user while the job waits for the window. A failed ASSERT leaves only
    // this lambda, so the count of shown windows is checked again after the job.
    FormRegistry::SetModalHandler([&](TaskForm* t) {
        auto* pv = qobject_cast<FrmPrintPreview*>(t);
        ASSERT_TRUE(pv);
        ++shown;
        EXPECT_EQ(pv->Caption(), QStringLiteral("미리보기"));
        EXPECT_FALSE(pv->PrnOK());
        // The recorder gets the resolution of the page picture, so the replayed positions need no
        // scaling.
        PrnRecorder page(PrnPagePicture::Dpi());
        {
            // The inner block ends the painter before the recorded page is read.
            QPainter p(&page);
            pv->picPaper()->Play(p);
        }
        // Page 1 only: one page text and one frame.
        QStringList texts;
        for (const auto& it : page.Texts(1))
            if (it.text.startsWith(QStringLiteral("쪽"))) texts << it.text;
        EXPECT_EQ(texts, QStringList{QStringLiteral("쪽 1")});
        // The printed pages below must give the same 97 elements, so preview and paper show the
        // same frame.
        EXPECT_EQ(Elements(page).size(), 97);
        QTest::keyClick(pv, Qt::Key_F7);
    });
    PrnJob::Options o;
    o.device = QStringLiteral("Office");
    o.orgX = 1;
    // Run answers true only when the job was printed; the next test closes the window and gets
    // false.
    EXPECT_TRUE(PrnJob::Run(o, threePages));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(lastDevice, QStringLiteral("Office"));
    EXPECT_EQ(rec.Page(), 3);
    for (int page = 1; page <= 3; ++page) {
        QStringList texts;
        for (const auto& it : rec.Texts(page))
            if (it.text.startsWith(QStringLiteral("쪽"))) texts << it.text;
        // Comparing the whole list also catches a page text drawn twice or on the wrong page.
        EXPECT_EQ(texts, QStringList{QStringLiteral("쪽 ") + QString::number(page)});
        EXPECT_EQ(Elements(rec, page).size(), 97);
    }
    // The printer before the job is current again.
    EXPECT_EQ(PrnPrinters::Current(), QStringLiteral("Laser"));
}

TEST_F(PrintWindows, ClosingThePreviewPrintsNothing)
{
    // Closing with the button is the answer that must stop the job before a printer is opened for
    // it.
    FormRegistry::SetModalHandler([](TaskForm* t) { qobject_cast<FrmPrintPreview*>(t)->btnClose()->click(); });
    PrnJob::Options o;
    EXPECT_FALSE(PrnJob::Run(o, threePages));
    EXPECT_TRUE(rec.Items().isEmpty());
}

TEST_F(PrintWindows, PreviewScrollsByKeysAndWheel)
{
    QPointer<FrmPrintPreview> pv = new FrmPrintPreview;
    pv->Load();
    // The window is lower than the sheet, which gives the scroll bar a range to test.
    pv->resize(900, 500);
    pv->show();
    // Showing and resizing take effect through events, so these are handled before the scroll
    // range is read.
    QCoreApplication::processEvents();
    QScrollBar* sb = pv->VScroll1();
    ASSERT_GT(sb->maximum(), 0);
    QTest::keyClick(pv, Qt::Key_Up);
    // Up at the top stays at 0, as a turn of the wheel does at the end of this test.
    EXPECT_EQ(sb->value(), 0);
    pv->MouseWheel(0, -120, 0, 0);
    EXPECT_EQ(sb->value(), 1);
    // One notch of the wheel is one step of the bar, and a step moves the paper up by 1000 twips,
    // hence the negative position.
    EXPECT_EQ(pv->picPaper()->y(), -Twips::ToPixelsY(1000));
    // A wheel event without a distance must not count as a step in either direction.
    pv->MouseWheel(0, 0, 0, 0);
    EXPECT_EQ(sb->value(), 1);
    QTest::keyClick(pv, Qt::Key_End);
    EXPECT_EQ(sb->value(), sb->maximum());
    QTest::keyClick(pv, Qt::Key_Down);
    EXPECT_EQ(sb->value(), sb->maximum());
    QTest::keyClick(pv, Qt::Key_Home);
    EXPECT_EQ(sb->value(), 0);
    pv->MouseWheel(0, 120, 0, 0);
    EXPECT_EQ(sb->value(), 0);
    pv->Unload();
}

TEST_F(PrintWindows, PrinterChoiceStoresTheKindsPrinter)
{
    PrnPrinters::SetListForTests({QStringLiteral("Laser"), QStringLiteral("Office"), QStringLiteral("Label")},
                                 QStringLiteral("Laser"));
    {
        QPointer<FrmPrn_selPRT> f = new FrmPrn_selPRT;
        f->Load();
        f->InitForm(PrnSettings::DealList);
        EXPECT_EQ(f->Caption(), QStringLiteral("거래명세표 프린터 드라이버 선택"));
        ASSERT_EQ(f->List1()->count(), 3);
        // Nothing is stored for this kind yet, so the list starts on the current printer.
        EXPECT_EQ(f->List1()->currentItem()->text(), QStringLiteral("Laser"));
        f->List1()->setCurrentRow(2);
        f->btnSelect()->click();
        // The key is the kind's name followed by _Printer, and it takes effect without any other
        // confirmation.
        EXPECT_EQ(config(QStringLiteral("거래명세표_Printer")), QStringLiteral("Label"));
    }
    {
        // The stored printer is selected; Enter in the list chooses.
        QPointer<FrmPrn_selPRT> f = new FrmPrn_selPRT;
        f->Load();
        // For the Named kind the caller supplies the name, which then serves for both the caption
        // and the settings key.
        f->InitForm(PrnSettings::Named, QStringLiteral("공지사항"));
        EXPECT_EQ(f->Caption(), QStringLiteral("공지사항 프린터 드라이버 선택"));
        // Laser and not Label: the choice just stored for statements does not spill over to
        // another kind.
        EXPECT_EQ(f->List1()->currentItem()->text(), QStringLiteral("Laser"));
        f->List1()->setCurrentRow(1);
        QTest::keyClick(f->List1(), Qt::Key_Return);
        EXPECT_EQ(config(QStringLiteral("공지사항_Printer")), QStringLiteral("Office"));
    }
    {
        // "기본프린터 선택" stores an empty name; opened again, the current printer is selected.
        QPointer<FrmPrn_selPRT> f = new FrmPrn_selPRT;
        f->Load();
        f->InitForm(PrnSettings::DealList);
        // Label was stored in the first block, so the window now opens on it instead of the
        // current printer.
        EXPECT_EQ(f->List1()->currentItem()->text(), QStringLiteral("Label"));
        f->btnDefault()->click();
        EXPECT_TRUE(config(QStringLiteral("거래명세표_Printer")).isEmpty());
        QPointer<FrmPrn_selPRT> g = new FrmPrn_selPRT;
        g->Load();
        g->InitForm(PrnSettings::DealList);
        EXPECT_EQ(g->List1()->currentItem()->text(), QStringLiteral("Laser"));
        g->btnClose()->click();
    }
    // A stored printer no longer installed: the current printer stays selected.
    PrnSettings::SetPrinter(QStringLiteral("세금계산서"), QStringLiteral("Gone"));
    QPointer<FrmPrn_selPRT> f = new FrmPrn_selPRT;
    f->Load();
    f->InitForm(PrnSettings::TaxBill);
    EXPECT_EQ(f->List1()->currentItem()->text(), QStringLiteral("Laser"));
    f->btnClose()->click();
    // Closing without a choice leaves the stored name alone, so the setting holds again once that
    // printer is back.
    EXPECT_EQ(config(QStringLiteral("세금계산서_Printer")), QStringLiteral("Gone"));
}

TEST_F(PrintWindows, MarginWindowStoresNumbersAndRefusesOthers)
{
    PrnPrinters::SetListForTests({QStringLiteral("Laser")}, QStringLiteral("Laser"));
    {
        QPointer<FrmPrn_margin> f = new FrmPrn_margin;
        f->Load();
        f->InitForm(PrnSettings::A4);
        EXPECT_EQ(f->Caption(), QStringLiteral("A4일반 여백설정"));
        // With nothing stored, A4 starts from 3 and 1.5, while the statement kind further down
        // starts from 0.
        EXPECT_EQ(f->txtTop()->text(), QStringLiteral("3"));
        EXPECT_EQ(f->txtLeft()->text(), QStringLiteral("1.5"));
        EXPECT_FALSE(f->lblPrinter()->isHidden());
        EXPECT_EQ(f->lblPrinter()->text(), QStringLiteral("프린터: Laser"));
        EXPECT_TRUE(f->lblInfo()->text().contains(QStringLiteral("  * 마이너스(-)와 소수점도 설정가능")));
        // A decimal comma does not count as a number. The window refuses it, stores nothing and
        // stays open for the corrected values below.
        f->txtTop()->setText(QStringLiteral("1,5"));
        f->btnOK()->click();
        EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("여백은 숫자만 입력가능합니다.")));
        EXPECT_TRUE(config(QStringLiteral("A4일반_Margin_T")).isEmpty());
        f->txtTop()->setText(QStringLiteral("-0.5"));
        f->txtLeft()->setText(QStringLiteral("2"));
        f->btnOK()->click();
    }
    EXPECT_EQ(config(QStringLiteral("A4일반_Margin_T")), QStringLiteral("-0.5"));
    EXPECT_EQ(config(QStringLiteral("A4일반_Margin_L")), QStringLiteral("2"));
    // Guards the call to last(), which needs a list with at least one entry.
    ASSERT_FALSE(TestEnv::Notices().isEmpty());
    EXPECT_EQ(TestEnv::Notices().last().text, QStringLiteral("여백설정이 적용 되었습니다."));
    // Margin reads the stored text back as a number, with sign and fraction intact.
    EXPECT_DOUBLE_EQ(PrnSettings::Margin(QStringLiteral("A4일반"), QLatin1Char('T')), -0.5);

    // Statements and tax invoices: no printer line; nothing stored: 0.
    QPointer<FrmPrn_margin> g = new FrmPrn_margin;
    g->Load();
    g->InitForm(PrnSettings::DealList);
    EXPECT_TRUE(g->lblPrinter()->isHidden());
    EXPECT_TRUE(g->btnPrnterSetup()->isHidden());
    EXPECT_EQ(g->txtTop()->text(), QStringLiteral("0"));
    // Typed and then cancelled: the 9 must not reach the settings.
    g->txtTop()->setText(QStringLiteral("9"));
    g->btnCancel()->click();
    EXPECT_TRUE(config(QStringLiteral("거래명세표_Margin_T")).isEmpty());
}

TEST_F(PrintWindows, MarginWindowOpensThePrinterChoiceOfA4)
{
    PrnPrinters::SetListForTests({QStringLiteral("Laser"), QStringLiteral("Office")}, QStringLiteral("Laser"));
    FormRegistry::SetModalHandler([](TaskForm* t) {
        auto* sel = qobject_cast<FrmPrn_selPRT*>(t);
        ASSERT_TRUE(sel);
        // The margin window was opened for DM, yet its printer button leads to the A4 kind, so
        // both share one printer setting.
        EXPECT_EQ(sel->KindName(), QStringLiteral("A4일반"));
        sel->List1()->setCurrentRow(1);
        sel->btnSelect()->click();
    });
    QPointer<FrmPrn_margin> f = new FrmPrn_margin;
    f->Load();
    f->InitForm(PrnSettings::DM);
    f->btnPrnterSetup()->click();
    // Fails too if the handler met a different window, since then nothing was chosen.
    EXPECT_EQ(config(QStringLiteral("A4일반_Printer")), QStringLiteral("Office"));
    f->btnCancel()->click();
}

TEST_F(PrintWindows, ReportSettingsStoreFourMarginsAndThePreviewSwitch)
{
    {
        QPointer<FrmPrn_CRPTmargin> f = new FrmPrn_CRPTmargin;
        f->Load();
        f->InitForm(QStringLiteral("FrmPrn_bill"));
        EXPECT_EQ(f->Caption(), QStringLiteral("리포트 설정"));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(f->txtMargin(i)->text(), QStringLiteral("0"));
        EXPECT_FALSE(f->chkSkipPreview()->isChecked());
        // Text in the first box is refused, and neither margins nor switch are stored by that
        // attempt.
        f->txtMargin(0)->setText(QStringLiteral("x"));
        f->btnOK()->click();
        EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("여백은 숫자만 입력가능합니다.")));
        EXPECT_TRUE(crpt(QStringLiteral("FrmPrn_bill_Margin")).isEmpty());
        f->txtMargin(0)->setText(QStringLiteral("1"));
        f->txtMargin(1)->setText(QStringLiteral("2"));
        // Text in the third box is not refused here: it is stored as 0, as the list 1,2,0,3 below
        // shows.
        f->txtMargin(2)->setText(QStringLiteral("abc"));
        f->txtMargin(3)->setText(QStringLiteral("3"));
        f->chkSkipPreview()->setChecked(true);
        f->btnOK()->click();
    }
    // All four margins share one setting in the order of the boxes, separated by commas; the
    // preview switch has its own key and is 1 when ticked.
    EXPECT_EQ(crpt(QStringLiteral("FrmPrn_bill_Margin")), QStringLiteral("1,2,0,3"));
    EXPECT_EQ(crpt(QStringLiteral("FrmPrn_bill_SkipPreview")), QStringLiteral("1"));
    QPointer<FrmPrn_CRPTmargin> g = new FrmPrn_CRPTmargin;
    g->Load();
    // A second window reads the settings back, which tests splitting the list as well as writing
    // it.
    g->InitForm(QStringLiteral("FrmPrn_bill"));
    EXPECT_EQ(g->txtMargin(1)->text(), QStringLiteral("2"));
    EXPECT_EQ(g->txtMargin(3)->text(), QStringLiteral("3"));
    EXPECT_TRUE(g->chkSkipPreview()->isChecked());
    g->btnCancel()->click();
}
