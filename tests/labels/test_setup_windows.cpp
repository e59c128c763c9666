// The two settings windows, driven by clicks and keys: what they show with
// nothing stored and what they store.
#include "labels/FrmBarcodeSetup.h"
#include "labels/LabelForms.h"
#include "labels/LabelSettings.h"
#include "labels/ThermalLabels.h"
#include "labels/frmBarCodePrintSet.h"
#include "print/PrnPrinters.h"
#include "print/PrnSettings.h"
#include "core/util/VbVal.h"
#include "support/TestEnv.h"
#include "ui/controls/HCText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
QString get(const char* key) { return LabelSettings::Get(QString::fromUtf8(key), QStringLiteral("Null")); }
template <class T>
T* Opened()
{
    auto* w = new T;
    w->Load();
    w->show();
    return w;
}
void Click(QWidget* w, const char* name)
{
    auto* b = w->findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_TRUE(b) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}
void Retype(HCText* box, const QString& text)
{
    QLineEdit* e = box->txtBox();
    e->setFocus();
    QApplication::sendEvent(e, new QFocusEvent(QEvent::FocusIn));
    e->selectAll();
    QTest::keyClicks(e, text);
}
}

TEST(ThermalSetupWindow, ShowsTheDefaultsAndStoresWhatWasShownOrTyped)
{
    LabelSettings::FormSet(QString::fromUtf8(LabelSettings::kPrinterKind), QStringLiteral("1"));
    auto* w = Opened<FrmBarcodeSetup>();
    EXPECT_EQ(w->Combo1()->currentText(), QStringLiteral("COM1"));
    const char* shown[14] = {"40", "20", "3", "10", "10", "10", "60", "10", "20", "60", "0", "1", "10", "10"};
    for (int i = 0; i < 14; ++i)
        EXPECT_DOUBLE_EQ(VbVal(w->htField(i)->Text()), QString::fromUtf8(shown[i]).toDouble()) << i;
    EXPECT_DOUBLE_EQ(w->htField(0)->Text().toDouble(), 40);
    EXPECT_DOUBLE_EQ(w->htField(6)->Text().toDouble(), 60);
    EXPECT_EQ(w->cboBarType(0)->currentText(), QStringLiteral("128M"));
    EXPECT_EQ(w->cboBarType(1)->count(), 24);
    EXPECT_TRUE(w->chkPrn(0)->isChecked());
    EXPECT_TRUE(w->chkPrn(1)->isChecked());
    EXPECT_FALSE(w->chkPrn(2)->isChecked());
    EXPECT_FALSE(w->htField(12)->Enabled());  // management code boxes follow their box
    EXPECT_FALSE(w->htField(10)->Enabled());  // 한단폭 with one across
    EXPECT_TRUE(w->htField(11)->Enabled());
    EXPECT_FALSE(w->chkHanMem()->isVisibleTo(w));

    // Three across enables the column width; the management code gets printed; LPT1 to a file.
    Retype(w->htField(11), QStringLiteral("3"));
    EXPECT_TRUE(w->htField(10)->Enabled());
    Retype(w->htField(10), QStringLiteral("52"));
    w->chkPrn(2)->click();
    EXPECT_TRUE(w->htField(12)->Enabled());
    EXPECT_TRUE(w->htField(7)->Enabled());
    w->Combo1()->setCurrentIndex(0);
    w->txtDevice()->setText(QStringLiteral("/tmp/korvex-lp0"));
    Click(w, "btnSave");
    EXPECT_EQ(get("PORTTYPE"), QStringLiteral("0"));
    EXPECT_EQ(LabelSettings::Get(ThermalLabels::LptDeviceKey()), QStringLiteral("/tmp/korvex-lp0"));
    EXPECT_EQ(get("단수"), QStringLiteral("3"));
    EXPECT_EQ(get("한단폭"), QStringLiteral("52"));
    EXPECT_EQ(get("관리코드인쇄"), QStringLiteral("1"));
    EXPECT_EQ(get("바코드종류"), QStringLiteral("128M"));
    EXPECT_EQ(get("바코드종류2"), QStringLiteral("1"));
    // Boxes never entered are written as shown, so printing takes 10 and 60 from now on.
    const ThermalLabels::Settings s = ThermalLabels::Settings::Read();
    EXPECT_EQ(s.code2Y, 10);
    EXPECT_EQ(s.barY, 60);
    EXPECT_EQ(s.portType, 0);
    EXPECT_EQ(s.across, 3);

    // Closing without saving leaves every key.
    auto* again = Opened<FrmBarcodeSetup>();
    Retype(again->htField(0), QStringLiteral("99"));
    Click(again, "btnClose");
    EXPECT_EQ(get("라벨폭"), QStringLiteral("40"));
}

TEST(SheetSetupWindow, FirstOpeningRowsRulesAndSaving)
{
    PrnPrinters::SetListForTests({}, {});
    auto* w = Opened<frmBarCodePrintSet>();
    // First use: LPT-2116 with its sizes, name and price in row 2, barcode in row 3.
    EXPECT_EQ(get("기타출력5"), QStringLiteral("4"));
    EXPECT_EQ(w->cmbPaperList()->currentData().toInt(), 1);
    const char* sizes[6] = {"40", "23", "10", "4.6", "4", "40"};
    const int boxes[6] = {0, 1, 2, 6, 3, 7};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(w->txtField(boxes[i])->text(), QString::fromUtf8(sizes[i]));
        EXPECT_FALSE(w->txtField(boxes[i])->isEnabled());
    }
    EXPECT_EQ(w->cmbNote(2)->currentText(), QStringLiteral("상품명"));
    EXPECT_EQ(w->cmbNote(3)->currentText(), QStringLiteral("금액"));
    EXPECT_EQ(w->cmbNote(4)->currentText(), QStringLiteral("바코드"));
    EXPECT_FALSE(w->cmbNote(0)->isEnabled());
    EXPECT_FALSE(w->cmbNote(6)->isEnabled());
    EXPECT_EQ(w->lblPrinter()->text(), QStringLiteral("프린터: "));

    // Clearing row 3 leaves row 2 alone: layout 3, and back the same after reopening.
    w->cmbNote(4)->setCurrentIndex(0);
    EXPECT_FALSE(w->cmbNote(6)->isEnabled());  // row 2 still holds fields
    w->chkNormSkip()->click();
    Click(w, "btnSave");
    EXPECT_EQ(get("기타출력5"), QStringLiteral("3"));
    EXPECT_EQ(get("기타출력1"), QStringLiteral("상품명"));
    EXPECT_EQ(get("기타출력2"), QStringLiteral("금액"));
    EXPECT_EQ(get("기타출력3"), QString());
    EXPECT_EQ(get("규격인쇄안함"), QStringLiteral("1"));
    EXPECT_EQ(get("CUSTOM_용지"), QStringLiteral("1"));
    w = Opened<frmBarCodePrintSet>();
    EXPECT_EQ(w->cmbNote(2)->currentText(), QStringLiteral("상품명"));
    EXPECT_TRUE(w->chkNormSkip()->isChecked());
    Click(w, "btnSave");
    EXPECT_EQ(get("기타출력5"), QStringLiteral("3"));

    // Nothing chosen: bars only; a custom sheet stores its boxes as typed.
    w = Opened<frmBarCodePrintSet>();
    w->cmbNote(2)->setCurrentIndex(0);
    w->cmbNote(3)->setCurrentIndex(0);
    EXPECT_TRUE(w->cmbNote(6)->isEnabled());
    w->cmbPaperList()->setCurrentIndex(0);
    EXPECT_TRUE(w->txtField(0)->isEnabled());
    // Switching to the custom sheet reloads the saved fields.
    EXPECT_EQ(w->cmbNote(2)->currentText(), QStringLiteral("상품명"));
    w->cmbNote(2)->setCurrentIndex(0);
    w->cmbNote(3)->setCurrentIndex(0);
    w->txtField(0)->setText(QStringLiteral("30"));
    w->txtField(4)->setText(QStringLiteral("-1.5"));
    Click(w, "btnSave");
    EXPECT_EQ(get("기타출력5"), QStringLiteral("1"));
    EXPECT_EQ(get("기타출력1"), QString());
    EXPECT_EQ(get("CUSTOM_용지"), QStringLiteral("0"));
    EXPECT_EQ(get("CUSTOM_폭"), QStringLiteral("30"));
    EXPECT_EQ(get("CUSTOM_여백위"), QStringLiteral("-1.5"));

    // Row 4 after row 2: row 4 is locked until row 2 is cleared.
    w = Opened<frmBarCodePrintSet>();
    w->cmbNote(3)->setCurrentIndex(1);
    EXPECT_FALSE(w->cmbNote(7)->isEnabled());
    w->cmbNote(3)->setCurrentIndex(0);
    EXPECT_TRUE(w->cmbNote(7)->isEnabled());
    w->cmbNote(7)->setCurrentIndex(2);
    Click(w, "btnSave");
    EXPECT_EQ(get("기타출력5"), QStringLiteral("6"));
    EXPECT_EQ(get("기타출력4"), QStringLiteral("바코드"));

    // The printer chosen for barcode labels is shown.
    PrnSettings::SetPrinter(PrnSettings::KindName(PrnSettings::Label), QStringLiteral("Label"));
    w = Opened<frmBarCodePrintSet>();
    EXPECT_EQ(w->lblPrinter()->text(), QStringLiteral("프린터: Label"));
    w->Unload();
}
