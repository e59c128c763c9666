// The label window on the fixture firm, driven by keys and clicks: products
// by barcode and from the voucher's hand-off, the print check, the thermal
// job sent to the parallel port's device file, deleting a row and the
// window's own settings.
#include "core/util/AppEnv.h"
#include "core/util/Cp949.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "labels/FrmProd_prnbar.h"
#include "labels/LabelForms.h"
#include "labels/LabelSettings.h"
#include "labels/ThermalLabels.h"
#include "print/PrnRecorder.h"
#include "print/PrnTarget.h"
#include "print/modVBPrint.h"
#include "support/FirmFixture.h"
#include "ui/grid/FrmProgress.h"
#include "ui/grid/fpSpread.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace {
class LabelWindow : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        LabelForms::Register();
    }
    FrmProd_prnbar* Open()
    {
        auto* w = qobject_cast<FrmProd_prnbar*>(FormRegistry::Get(QStringLiteral("FrmProd_prnbar")));
        if (w)
            w->Show();
        return w;
    }
    static void Type(fpSpread* sp, int col, int row, const QString& text)
    {
        sp->setFocus();
        sp->SetActiveCell(col, row);
        sp->SetEditMode(true);
        QWidget* ed = sp->indexWidget(sp->model()->index(row - 1, col - 1));
        if (!ed)
            ed = QApplication::focusWidget();
        ASSERT_NE(ed, nullptr) << "the cell is in edit mode";
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, ed, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::keyClick(ed, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    QString formSetting(const char* key) const
    {
        return VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config_Form"), QString::fromUtf8(key));
    }
};
using Col = FrmProd_prnbar::Col;
}

TEST_F(LabelWindow, ScanHandOffPrintOnTheThermalPrinterAndDelete)
{
    REQUIRE_FIRM();
    FrmProd_prnbar* w = Open();
    ASSERT_TRUE(w);
    fpSpread* sp = w->spList();
    EXPECT_EQ(sp->MaxRows(), 1);
    EXPECT_EQ(sp->ActiveCol(), int(Col::Name));
    EXPECT_EQ(sp->ActiveRow(), 1);

    // A scanned barcode with the scanner's prefix fills the blank row.
    Type(sp, Col::Name, 1, QStringLiteral("+8801"));
    EXPECT_EQ(sp->GetText(Col::Code, 1), QStringLiteral("P00001"));
    EXPECT_EQ(sp->GetText(Col::Name, 1), QStringLiteral("볼트"));
    EXPECT_EQ(sp->GetText(Col::Norm, 1), QStringLiteral("M6"));
    EXPECT_EQ(sp->GetText(Col::Copies, 1), QStringLiteral("1"));
    const double sale = Num(QStringLiteral("SELECT saleprice FROM product_d WHERE pcode = 'P00001' AND ocode = 1"));
    EXPECT_DOUBLE_EQ(VbVal(sp->GetText(Col::Price, 1)), sale);
    EXPECT_EQ(sp->MaxRows(), 2);

    // The voucher's hand-off, as the voucher calls it: by name, through the meta-object.
    ASSERT_TRUE(QMetaObject::invokeMethod(w, "AddRowData", Q_ARG(QString, QStringLiteral("P00002")), Q_ARG(double, 2),
                                          Q_ARG(bool, false), Q_ARG(double, 1234.5)));
    ASSERT_TRUE(QMetaObject::invokeMethod(w, "AddRowData", Q_ARG(QString, QStringLiteral("NOPE")), Q_ARG(double, 1),
                                          Q_ARG(bool, false), Q_ARG(double, 0)));
    EXPECT_EQ(sp->MaxRows(), 3);
    EXPECT_EQ(sp->GetText(Col::Barcode, 2), QStringLiteral("8802"));
    EXPECT_DOUBLE_EQ(VbVal(sp->GetText(Col::Price, 2)), 1234.5);
    EXPECT_EQ(sp->GetText(Col::Copies, 2), QStringLiteral("2"));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());

    // The EasyCoder on the parallel port, a device file here.
    QTemporaryDir dir;
    const QString lp = dir.filePath(QStringLiteral("lp0"));
    LabelSettings::Set(QStringLiteral("PORTTYPE"), QStringLiteral("0"));
    LabelSettings::Set(ThermalLabels::LptDeviceKey(), lp);
    w->cmbPrinter()->setCurrentIndex(2);
    EXPECT_EQ(formSetting(LabelSettings::kPrinterKind), QStringLiteral("2"));
    EXPECT_FALSE(w->cmbStartPos()->isVisibleTo(w));
    EXPECT_TRUE(w->chkPrnPrice()->isVisibleTo(w));
    w->chkPrnPrice()->click();
    EXPECT_EQ(formSetting(LabelSettings::kPrnPrice), QStringLiteral("1"));

    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(sp, Qt::Key_F7);
    EXPECT_TRUE(HasBox(QStringLiteral("정말 인쇄 하시겠습니까?")));
    QFile f(lp);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString sent = Cp949::ToUnicode(f.readAll());
    EXPECT_TRUE(sent.startsWith(QStringLiteral("\r\nq320\r\nQ160,24\r\n\r\n\r\nN\r\n")));
    EXPECT_TRUE(sent.contains(QStringLiteral("A10,10,0,3,1,1,N,\"볼트\"\r\n")));
    EXPECT_TRUE(sent.contains(QStringLiteral("B10,50,0,1,2,4,60,B,\"8801\"\r\nP1\r\n")));
    EXPECT_TRUE(sent.contains(QStringLiteral("B10,50,0,1,2,4,60,B,\"8802\"\r\nP2\r\n")));
    EXPECT_TRUE(sent.contains(QStringLiteral("\\\\1,23"))) << sent.toStdString();

    // F4 on the blank row is refused; on row 1, after yes, the row goes.
    TestEnv::Clear();
    sp->SetActiveCell(Col::Name, 3);
    QTest::keyClick(sp, Qt::Key_F4);
    EXPECT_TRUE(HasBox(QStringLiteral("먼저 지울 라인에 커서를 두고 처리하세요.")));
    sp->SetActiveCell(Col::Name, 1);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(sp, Qt::Key_F4);
    EXPECT_EQ(sp->MaxRows(), 2);
    EXPECT_EQ(sp->GetText(Col::Code, 1), QStringLiteral("P00002"));
    EXPECT_EQ(sp->GetText(Col::Code, 2), QString());
    // Nothing of the list is stored: the products are as they were.
    EXPECT_EQ(Count(QStringLiteral("product_m"), QStringLiteral("code IN ('P00001', 'P00002')")), 2);

    // Reopening restores the printer kind and the box.
    w->Unload();
    QCoreApplication::processEvents();
    w = Open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->cmbPrinter()->currentIndex(), 2);
    EXPECT_TRUE(w->chkPrnPrice()->isChecked());
    EXPECT_EQ(w->spList()->MaxRows(), 1);
    w->Unload();
}

TEST_F(LabelWindow, PrintCheckCountsTheLabelsThatWillPrint)
{
    REQUIRE_FIRM();
    FrmProd_prnbar* w = Open();
    ASSERT_TRUE(w);
    fpSpread* sp = w->spList();
    EXPECT_TRUE(w->cmbStartPos()->isVisibleTo(w));
    EXPECT_EQ(w->cmbStartPos()->count(), 40);
    EXPECT_FALSE(w->chkPrnPrice()->isVisibleTo(w));
    w->AddRowData(QStringLiteral("P00001"), 0.4, false, 0);
    w->AddRowData(QStringLiteral("P00001"), 3, true, 0);  // management code as the barcode: empty here
    const QString code2 = Text(QStringLiteral("SELECT code2 FROM product_m WHERE code = 'P00001'"));
    EXPECT_EQ(sp->GetText(Col::Barcode, 2), code2);
    ASSERT_TRUE(code2.isEmpty()) << "the fixture's product needs an empty management code here";
    TestEnv::Clear();
    QTest::keyClick(sp, Qt::Key_F7);
    EXPECT_TRUE(HasBox(QStringLiteral("인쇄할 자료가 없거나, 바코드가 입력되지 않았습니다.")));
    EXPECT_FALSE(HasBox(QStringLiteral("정말 인쇄 하시겠습니까?")));
    w->Unload();
}

TEST_F(LabelWindow, SheetsFromTheChosenStartPositionWithTheRaisedPrice)
{
    REQUIRE_FIRM();
    PrnRecorder rec(600);
    modVBPrint::SetPrinterFactory([&rec](const QString&, int) { return PrnTargets::Recorder(&rec); });
    LabelSettings::Set(QStringLiteral("CUSTOM_용지"), QStringLiteral("1"));
    FrmProd_prnbar* w = Open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->cmbPrinter()->currentIndex(), 0);
    w->AddRowData(QStringLiteral("P00001"), 2, false, 1000);
    w->cmbStartPos()->setCurrentIndex(4);  // position 5: the start of the second row
    QTest::mouseClick(w->chkPrice10PctUp(), Qt::LeftButton, {}, QPoint(8, w->chkPrice10PctUp()->height() / 2));
    EXPECT_EQ(formSetting(LabelSettings::kPrice10), QStringLiteral("1"));
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(w->spList(), Qt::Key_F7);
    modVBPrint::SetPrinterFactory({});
    QList<QPointF> names;
    QStringList prices;
    for (const auto& t : rec.Texts(1)) {
        if (t.text == QStringLiteral("볼트(M6)"))
            names << t.TopLeftInch() * 25.4;
        if (t.text.startsWith(u'\\'))
            prices << t.text;
    }
    ASSERT_EQ(names.size(), 2);
    EXPECT_NEAR(names[0].x(), 7, 0.3);
    EXPECT_NEAR(names[0].y(), 40.6, 0.3);
    EXPECT_NEAR(names[1].x(), 57, 0.3);
    EXPECT_EQ(prices, QStringList({QStringLiteral("\\1,100"), QStringLiteral("\\1,100")}));
    w->Unload();
}

TEST_F(LabelWindow, ARowRetypedToAProductThatIsNotFoundLosesTheOldProductsCodeAndBarcode)
{
    REQUIRE_FIRM();
    FrmProd_prnbar* w = Open();
    ASSERT_TRUE(w);
    fpSpread* sp = w->spList();
    Type(sp, Col::Name, 1, QStringLiteral("+8801"));
    ASSERT_EQ(sp->GetText(Col::Code, 1), QStringLiteral("P00001"));
    ASSERT_EQ(sp->GetText(Col::Barcode, 1), QStringLiteral("8801"));
    // Over the filled row, a name nothing is found for; the offer to register it is cancelled.
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsCancel});
    Type(sp, Col::Name, 1, QStringLiteral("없는상품"));
    EXPECT_EQ(sp->GetText(Col::Name, 1), QStringLiteral("없는상품"));
    EXPECT_EQ(sp->GetText(Col::Code, 1), QString());
    EXPECT_EQ(sp->GetText(Col::Barcode, 1), QString());
    EXPECT_EQ(sp->GetText(Col::Norm, 1), QString());
    EXPECT_EQ(sp->ActiveCol(), int(Col::Name));
    EXPECT_EQ(sp->MaxRows(), 2);
}

// The thermal job's progress moves once a row of the list, the rows that
// print nothing (no copies) and the blank last row included, and each step
// comes after that row's labels went to the port.
TEST_F(LabelWindow, ThermalProgressStepsOnceARow)
{
    REQUIRE_FIRM();
    FrmProd_prnbar* w = Open();
    ASSERT_TRUE(w);
    fpSpread* sp = w->spList();
    for (auto [code, copies] : {std::pair{"P00002", 2.0}, std::pair{"P00001", 1.0}, std::pair{"P00001", 1.0}})
        ASSERT_TRUE(QMetaObject::invokeMethod(w, "AddRowData", Q_ARG(QString, QString::fromLatin1(code)), Q_ARG(double, copies),
                                              Q_ARG(bool, false), Q_ARG(double, 100)));
    sp->SetText(Col::Copies, 2, QStringLiteral("0"));
    ASSERT_EQ(sp->MaxRows(), 4);
    QTemporaryDir dir;
    const QString lp = dir.filePath(QStringLiteral("lp0"));
    LabelSettings::Set(QStringLiteral("PORTTYPE"), QStringLiteral("0"));
    LabelSettings::Set(ThermalLabels::LptDeviceKey(), lp);
    w->cmbPrinter()->setCurrentIndex(2);

    // The progress window of the run, watched from its making.
    QList<int> values;
    QList<qint64> sentAt;
    int maximum = -1;
    QProgressBar* bar = FrmProgress::Instance()->ProgressBar1(0);
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int v) {
        if (v == 0)
            return;
        values << v;
        sentAt << QFileInfo(lp).size();
        maximum = bar->maximum();
    });
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(sp, Qt::Key_F7);
    EXPECT_EQ(maximum, 4);
    EXPECT_EQ(values, (QList<int>{1, 2, 3, 4}));
    ASSERT_EQ(sentAt.size(), 4);
    // Each row's labels before its step; nothing for the row without copies
    // nor for the blank last row.
    EXPECT_GT(sentAt[0], 0);
    EXPECT_EQ(sentAt[1], sentAt[0]);
    EXPECT_GT(sentAt[2], sentAt[1]);
    EXPECT_EQ(sentAt[3], sentAt[2]);
    EXPECT_EQ(sentAt[3], QFileInfo(lp).size());
    EXPECT_FALSE(FrmProgress::IsLoaded());
}
