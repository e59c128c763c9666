// The waybill window driven as a user drives it: the list of the day, rows
// ticked, the courier file exported (read back cell by cell) with booking
// numbers and export states stored, the total sheet printed, package
// quantities moved between packages, rows removed and the booking-number
// search; and the window of a user without the print right.
#include "WaybillFixture.h"
#include "core/util/VbSettings.h"
#include "core/util/modMsgBox.h"
#include "import/reader/SheetReader.h"
#include "support/ModalSteps.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/FrmSPPrint_Preview.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modExcel_sp.h"
#include "ui/grid/modSpreadPrint.h"
#include "waybill/WaybillForms.h"
#include "waybill/WaybillRules.h"
#include "waybill/fPPrn_Invoice.h"
#include "waybill/fPPrn_Invoice_Search.h"
#include "waybill/FrmTool_BatchInvoiceno.h"
#include "import/ImportFrame.h"
#include "ui/grid/XlsWriter.h"
#include "ui/grid/modCMDialog.h"
#include "support/WindowOpen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace WaybillCol;

namespace {
class WaybillWindowTest : public WaybillWindowsTest {
protected:
    void SetUp() override
    {
        WaybillWindowsTest::SetUp();
        if (!db.Ok())
            return;
        preview.SetAppName(QStringLiteral("korvex"));
        GridPreview = &preview;
        FormRegistry::SetModalHandler([this](TaskForm* w) {
            modals << w->Name();
            if (w->Name() == QLatin1String("FrmSPPrint_Preview")) {
                printedRows << (modSpreadPrint::g_oPrnSpread ? modSpreadPrint::g_oPrnSpread->objectName() : QString());
                FrmSPPrint_Preview::m_bPrintedOK = printAnswer;
            }
            if (searchStep)
                searchStep(w);
        });
    }
    void TearDown() override
    {
        GridPreview = nullptr;
        FormRegistry::SetModalHandler({});
        modExcel_sp::SetOpenHandler({});
        WaybillWindowsTest::TearDown();
    }
    fPPrn_Invoice* Open()
    {
        return ShowWindow<fPPrn_Invoice>(QStringLiteral("fPPrn_Invoice"));
    }
    // Every user's lines by customer, as the clerk asks for them (F5).
    fPPrn_Invoice* OpenByCustomer()
    {
        fPPrn_Invoice* f = Open();
        if (f) {
            f->hcUser()->SetListIndex(0);
            f->cmbSort()->setCurrentIndex(1);
            QTest::keyClick(f->spList(), Qt::Key_F5);
        }
        return f;
    }
    // The first sheet of a written workbook (empty after a failure, told).
    static SheetTable FirstSheet(const QString& path)
    {
        SheetBook book;
        SheetTable t;
        if (!book.Open(path) || !book.ReadSheet(0, &t))
            ADD_FAILURE() << book.Error().toStdString();
        return t;
    }
    // Logged in as a user who made none of the lines: the list of every user.
    fPPrn_Invoice* OpenEveryUser()
    {
        modMain::CurUserCode = QStringLiteral("00");
        fPPrn_Invoice* f = Open();
        if (f) {
            f->hcUser()->SetListIndex(0);
            QTest::keyClick(f->spList(), Qt::Key_F5);
        }
        return f;
    }
    void Tick(fPPrn_Invoice* f, int row)
    {
        f->spList()->SetText(Sel, row, QStringLiteral("1"));
        f->spList_ButtonClicked(Sel, row);
    }
    // A cell edited as the grid hands the edit over.
    void Type(fPPrn_Invoice* f, int col, int row, const QString& text)
    {
        f->spList_EditMode(col, row, 1, false);
        f->spList()->SetText(col, row, text);
        f->spList_EditMode(col, row, 0, true);
    }
    int RowOf(fPPrn_Invoice* f, const QString& rowCode)
    {
        for (int r = 1; r <= f->spList()->MaxRows(); ++r)
            if (f->spList()->GetText(RowCode, r) == rowCode)
                return r;
        return 0;
    }
    cFpPreview preview;
    QStringList modals, printedRows;
    bool printAnswer = true;
    std::function<void(TaskForm*)> searchStep;
};
}

TEST_F(WaybillWindowTest, TickedRowsExportedAsTheCourierFileWithBookingNumbers)
{
    REQUIRE_FIRM();
    modMain::CurUserCode = QStringLiteral("00");
    // Two lines of one parcel, one of another, and a line shipped as two packages.
    Sale(QStringLiteral("W1"), QStringLiteral("C0000001"), QStringLiteral("P00001"), 3, 15000);
    Sale(QStringLiteral("W2"), QStringLiteral("C0000001"), QStringLiteral("P00002"), 2, 4000);
    Sale(QStringLiteral("W3"), QStringLiteral("C0000002"), QStringLiteral("P00001"), 1, 5000, QStringLiteral("L9"),
         QStringLiteral("김영수"), 2);
    Sale(QStringLiteral("W4"), QStringLiteral("C0000003"), QStringLiteral("P00002"), 4, 200);
    const long p1 = Package(QStringLiteral("W4"), 4, QStringLiteral("L7"), 1);
    const long p2 = Package(QStringLiteral("W4"), 0, QStringLiteral("L8"), 1);
    Exec("UPDATE sale SET message = '문앞' WHERE code = 'W1'");
    Exec("UPDATE sale SET message = '경비실' WHERE code = 'W2'");
    Exec("UPDATE product_m SET fontcolor = 255, code2 = 'M-1', salestate = '품절' WHERE code = 'P00001'");
    // The product's picture, as the list read it.
    const QString picture = QDir::temp().filePath(QStringLiteral("waybill_pic_%1.png").arg(QCoreApplication::applicationPid()));
    {
        QPixmap pm(4, 4);
        pm.fill(Qt::red);
        ASSERT_TRUE(pm.save(picture));
    }
    Exec(QStringLiteral("UPDATE product_m SET pic1 = '%1' WHERE code = 'P00001'").arg(picture));

    fPPrn_Invoice* f = Open();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), QStringLiteral("송장출력"));
    fpSpread* sp = f->spList();
    // Every user's lines, sorted by customer as the courier file wants it.
    f->hcUser()->SetListIndex(0);
    f->cmbSort()->setCurrentIndex(1);
    QTest::keyClick(sp, Qt::Key_F5);
    ASSERT_EQ(sp->MaxRows(), 5);
    EXPECT_EQ(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("송장출력_정렬순서"), QString()),
              QString());  // only a choice by the user stores it
    const int r1 = RowOf(f, QStringLiteral("W1")), r2 = RowOf(f, QStringLiteral("W2")), r3 = RowOf(f, QStringLiteral("W3"));
    ASSERT_TRUE(r1 && r2 && r3);
    EXPECT_EQ(sp->GetText(Deliver, r1), QStringLiteral("한진택배"));
    EXPECT_EQ(sp->GetText(Freight, r1), QStringLiteral("선불"));
    EXPECT_EQ(sp->GetText(Printed, r3), QStringLiteral("0"));
    Tick(f, r1);
    Tick(f, r2);
    Tick(f, r3);
    EXPECT_EQ(sp->GetText(Sel, 0), QStringLiteral("3"));

    QString written;
    modExcel_sp::SetOpenHandler([&](const QString& path) { written = path; });
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(sp, Qt::Key_F8);
    ASSERT_FALSE(written.isEmpty()) << "no file";
    // The binary workbook couriers read, named as every export is.
    EXPECT_TRUE(QFileInfo(written).fileName().startsWith(QStringLiteral("Exp"))) << written.toStdString();
    EXPECT_TRUE(written.endsWith(QStringLiteral(".xls"))) << written.toStdString();
    const QString y = Clock::Today().toString(QStringLiteral("yyMMdd"));
    // Two shipments, numbered in list order; both lines of the first share its number.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT_WS(':', code, print_ox, checkno) ORDER BY code) FROM sale WHERE code IN ('W1','W2','W3')"),
              QStringLiteral("W1:1:%1,W2:1:%1,W3:3:%2").arg(y + QStringLiteral("0001"), y + QStringLiteral("0002")));
    // The exported rows left the list; the packages stay.
    EXPECT_EQ(sp->MaxRows(), 2);
    EXPECT_EQ(Count(QStringLiteral("exportlog")), 0);

    SheetBook book;
    ASSERT_TRUE(book.Open(written)) << book.Error().toStdString();
    EXPECT_EQ(book.FileFormat(), SheetBook::Format::Xls);
    SheetTable t;
    ASSERT_TRUE(book.ReadSheet(0, &t)) << book.Error().toStdString();
    const QStringList heads = {QStringLiteral("구분번호"), QStringLiteral("체결번호"), QStringLiteral("주문자명"), QStringLiteral("수취인명"),
                               QStringLiteral("우편번호"), QStringLiteral("전화번호"), QStringLiteral("이동통신"), QStringLiteral("주소"),
                               QStringLiteral("상품명"),   QStringLiteral("상품명"),   QStringLiteral("수량"),     QStringLiteral("부피"),
                               QStringLiteral("요금납부구분"), QStringLiteral("메세지")};
    for (int c = 0; c < 14; ++c)
        EXPECT_EQ(t.Cell(0, c), heads[c]) << c;
    const QString md = y.mid(2);
    const QStringList ship1 = {md + QStringLiteral("0001"), QString(), QStringLiteral("한빛"), QStringLiteral("홍길동"),
                               QStringLiteral("04500"), QString(), QString(), QStringLiteral("서울시 중구 세종대로 110 1층"),
                               QStringLiteral("볼트<3> | 너트<2>"), QStringLiteral("(T)0019000 [5]"), QStringLiteral("0"),
                               QStringLiteral("140"), QStringLiteral("선불"), QStringLiteral("문앞경비실")};
    for (int c = 0; c < 14; ++c)
        EXPECT_EQ(t.Cell(1, c), ship1[c]) << "shipment 1, column " << c + 1;
    EXPECT_EQ(t.Cell(2, 0), md + QStringLiteral("0002"));
    EXPECT_EQ(t.Cell(2, 3), QStringLiteral("김영수"));
    EXPECT_EQ(t.Cell(2, 9), QStringLiteral("(T)005000 [1]"));
    // Then the label rows: print time, writer, headers, one row per product.
    EXPECT_TRUE(t.Cell(4, 0).startsWith(QStringLiteral("출력일시:")));
    EXPECT_EQ(t.Cell(5, 0), QStringLiteral("작 성 자(김철수)"));
    EXPECT_EQ(t.Cell(6, 2), QStringLiteral("상품명"));
    EXPECT_EQ(t.Cell(7, 0), QStringLiteral("M-1"));
    EXPECT_EQ(t.Cell(7, 1), QStringLiteral("A1"));
    EXPECT_EQ(t.Cell(7, 2), QStringLiteral("[품절]볼트"));
    EXPECT_EQ(t.Cell(7, 3), QStringLiteral("4"));
    EXPECT_EQ(t.Cell(8, 2), QStringLiteral("너트"));
    EXPECT_EQ(t.Cell(8, 3), QStringLiteral("2"));
    EXPECT_EQ(t.RowCount(), 9);
    // The label sheet counts the booking numbers under the first product of each.
    EXPECT_EQ(f->spProd2()->GetText(6, 3), QStringLiteral("라벨합계=2"));
    EXPECT_EQ(f->spProd2()->GetText(6, 5), y.right(2) + QStringLiteral("0001 ") + y.right(2) + QStringLiteral("0002 "));
    // The first product keeps its colour and picture on the label sheet; the second has neither.
    for (int row : {5, 6}) {
        f->spProd2()->SetRow(row);
        f->spProd2()->SetCol(3);
        EXPECT_EQ(f->spProd2()->ForeColor(), row == 5 ? 255 : 0) << row;
        f->spProd2()->SetCol(5);
        EXPECT_EQ(f->spProd2()->TypePictPicture().isNull(), row != 5) << row;
    }
    QFile::remove(picture);
    book.Close();
    QFile::remove(written);

    // Package quantities: 4 → 3 raises the other package 0 → 1; amounts follow.
    const int q1 = RowOf(f, QString::number(p1)), q2 = RowOf(f, QString::number(p2));
    ASSERT_TRUE(q1 && q2);
    EXPECT_EQ(sp->GetText(Total, q1), QStringLiteral("200"));
    Type(f, Qnt, q1, QStringLiteral("3"));
    EXPECT_EQ(Text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', qnt, print_ox) ORDER BY code) FROM invoice WHERE salecode = 'W4'")),
              QStringLiteral("3:2,1:2"));
    EXPECT_DOUBLE_EQ(VbVal(sp->GetText(Total, q1)), 150);
    EXPECT_DOUBLE_EQ(VbVal(sp->GetText(Total, q2)), 50);
    // Moving more than the partner holds is refused and changes nothing.
    TestEnv::Clear();
    Type(f, Qnt, q1, QStringLiteral("5"));
    EXPECT_TRUE(HasBox(QStringLiteral("나눌 수량이 부족합니다")));
    EXPECT_EQ(sp->GetText(Qnt, q1), QStringLiteral("3"));
    EXPECT_EQ(Text(QStringLiteral("SELECT GROUP_CONCAT(qnt ORDER BY code) FROM invoice WHERE salecode = 'W4'")), QStringLiteral("3,1"));
    // An editor closed on an unchanged text saves nothing.
    Exec(QStringLiteral("UPDATE invoice SET print_ox = 1 WHERE code = %1").arg(p2));
    Type(f, InvoiceNo, q2, sp->GetText(InvoiceNo, q2));
    EXPECT_EQ(Num(QStringLiteral("SELECT print_ox FROM invoice WHERE code = %1").arg(p2)), 1);
    // Waybill number and freight terms of a package are saved; unknown freight is 0.
    Type(f, InvoiceNo, q2, QStringLiteral("5566-7788"));
    Type(f, Freight, q2, QStringLiteral("착불"));
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', invoiceno, receipttype, print_ox) FROM invoice WHERE code = %1").arg(p2)),
              QStringLiteral("5566-7788|2|2"));

    // The total sheet: the ticked package printed, then marked with its number.
    Tick(f, q2);
    printedRows.clear();
    QTest::mouseClick(f->btnInvoiceSum(), Qt::LeftButton);
    EXPECT_EQ(printedRows, QStringList{QStringLiteral("spProd2")});
    EXPECT_EQ(Num(QStringLiteral("SELECT print2_ox FROM invoice WHERE code = %1").arg(p2)), 1);
    EXPECT_EQ(sp->GetText(Print2Ox, q2), QStringLiteral("1"));
    // Cancelled in the preview: nothing is marked.
    printAnswer = false;
    sp->SetText(Sel, q2, QString());
    Tick(f, q1);
    QTest::mouseClick(f->btnInvoiceSum(), Qt::LeftButton);
    EXPECT_EQ(Num(QStringLiteral("SELECT print2_ox FROM invoice WHERE code = %1").arg(p1)), 0);

    // "제외" takes the active row out of the list only.
    sp->SetActiveCell(4, 1);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(sp, Qt::Key_F4);
    EXPECT_EQ(sp->MaxRows(), 1);
    EXPECT_EQ(Count(QStringLiteral("invoice")), 2);
}

TEST_F(WaybillWindowTest, SearchByBookingNumbersAndSelectionHandling)
{
    REQUIRE_FIRM();
    modMain::CurUserCode = QStringLiteral("00");
    Sale(QStringLiteral("B1"), QStringLiteral("C0000001"), QStringLiteral("P00001"), 1, 100, QStringLiteral("L1"),
         QStringLiteral("홍길동"), 1);
    Sale(QStringLiteral("B2"), QStringLiteral("C0000002"), QStringLiteral("P00001"), 1, 100);
    Sale(QStringLiteral("B3"), QStringLiteral("C0000003"), QStringLiteral("P00001"), 1, 100);
    Exec("UPDATE sale SET checkno = '2612170001' WHERE code = 'B1'");
    Exec("UPDATE sale SET checkno = '1112170003' WHERE code = 'B3'");
    fPPrn_Invoice* f = Open();
    ASSERT_NE(f, nullptr);
    fpSpread* sp = f->spList();
    f->hcUser()->SetListIndex(0);
    QTest::keyClick(sp, Qt::Key_F5);
    ASSERT_EQ(sp->MaxRows(), 3);
    // A block ticks rows not yet exported and clears ticked ones.
    Tick(f, 3);
    f->spList_BlockSelected(1, 1, 1, 3);
    EXPECT_EQ(sp->GetText(Sel, 1), QString());   // exported: not ticked by a block
    EXPECT_EQ(sp->GetText(Sel, 2), QStringLiteral("1"));
    EXPECT_EQ(sp->GetText(Sel, 3), QString());
    EXPECT_EQ(sp->GetText(Sel, 0), QStringLiteral("1"));  // the count of the last click
    // "전체선택" ticks every row, exported ones too; clearing writes "0".
    QTest::mouseClick(f->chkAllSel(), Qt::LeftButton);
    EXPECT_EQ(sp->GetText(Sel, 1), QStringLiteral("1"));
    QTest::mouseClick(f->chkAllSel(), Qt::LeftButton);
    EXPECT_EQ(sp->GetText(Sel, 2), QStringLiteral("0"));
    // Recipient columns show when their switch is cleared.
    EXPECT_TRUE(sp->IsColHidden(Addr));
    QTest::mouseClick(f->chkRece(), Qt::LeftButton);
    EXPECT_FALSE(sp->IsColHidden(Addr));
    EXPECT_TRUE(sp->IsColHidden(CustAddr));

    // The search dialog: rows 1 and 3 typed, row 2 left empty.
    searchStep = [](TaskForm* w) {
        auto* d = qobject_cast<fPPrn_Invoice_Search*>(w);
        if (!d)
            return;
        d->spList()->SetText(1, 1, QStringLiteral("170001"));
        d->spList()->SetText(1, 3, QStringLiteral("170003"));
        QTest::mouseClick(d->btnSel(), Qt::LeftButton);
    };
    QTest::mouseClick(f->btnSearchSale(), Qt::LeftButton);
    ASSERT_EQ(sp->MaxRows(), 2);
    EXPECT_EQ(sp->GetText(RowCode, 1), QStringLiteral("B1"));
    EXPECT_EQ(sp->GetText(RowCode, 2), QStringLiteral("B3"));
    // Closed without choosing: no filter, and the typed numbers are kept.
    searchStep = [](TaskForm* w) {
        if (auto* d = qobject_cast<fPPrn_Invoice_Search*>(w)) {
            EXPECT_EQ(d->spList()->GetText(1, 3), QStringLiteral("170003"));
            QTest::mouseClick(d->btnClose(), Qt::LeftButton);
        }
    };
    QTest::mouseClick(f->btnSearchSale(), Qt::LeftButton);
    EXPECT_EQ(sp->MaxRows(), 2);
    searchStep = nullptr;

    // The issue print numbers the ticked rows in the list only and logs the print.
    QTest::keyClick(sp, Qt::Key_F5);
    ASSERT_EQ(sp->MaxRows(), 3);
    Tick(f, 2);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});  // not sorted by customer: go on
    QTest::keyClick(sp, Qt::Key_F7);
    EXPECT_TRUE(HasBox(QStringLiteral("정렬기준이 거래처순이 아닙니다.")));
    EXPECT_EQ(sp->GetText(CheckNo, 2).size(), 10);
    EXPECT_EQ(Text("SELECT checkno FROM sale WHERE code = 'B2'"), QString());
    EXPECT_EQ(Count(QStringLiteral("exportlog"), QStringLiteral("branch = 0")), 1);
    // A ticked row without a courier stops the export with its row number.
    sp->SetText(Deliver, 2, QString());
    f->cmbSort()->setCurrentIndex(1);
    TestEnv::Clear();
    QTest::keyClick(sp, Qt::Key_F8);
    EXPECT_TRUE(HasBox(QStringLiteral("2 : 행에 택배사가 등록되지 않았습니다.")));
}

TEST_F(WaybillWindowTest, WithoutThePrintRightOnlyTotalPrintedAndUnexportedLinesShow)
{
    REQUIRE_FIRM();
    Sale(QStringLiteral("R1"), QStringLiteral("C0000001"), QStringLiteral("P00001"), 1, 100);
    Sale(QStringLiteral("R2"), QStringLiteral("C0000001"), QStringLiteral("P00001"), 1, 100);
    Exec("UPDATE sale SET print_ox = 1, print2_ox = 1 WHERE code = 'R2'");
    TestEnv::Clear();
    fPPrn_Invoice* f = Open();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(HasBox(QStringLiteral("해당메뉴[송장출력권한] 사용권한이 없습니다.")));
    EXPECT_TRUE(f->opPrint(1)->isChecked());
    for (int i : {0, 2, 3})
        EXPECT_FALSE(f->opPrint(i)->isEnabled()) << i;
    EXPECT_TRUE(f->opPrint(4)->isEnabled());
    ASSERT_EQ(f->spList()->MaxRows(), 1);
    EXPECT_EQ(f->spList()->GetText(RowCode, 1), QStringLiteral("R2"));
    QTest::mouseClick(f->opPrint(4), Qt::LeftButton);
    ASSERT_EQ(f->spList()->MaxRows(), 1);
    EXPECT_EQ(f->spList()->GetText(RowCode, 1), QStringLiteral("R1"));
}

TEST_F(WaybillWindowTest, APackageWhoseOtherPackagesAreNotListedKeepsItsQuantity)
{
    REQUIRE_FIRM();
    Sale(QStringLiteral("P1"), QStringLiteral("C0000001"), QStringLiteral("P00001"), 2, 200);
    const long a = Package(QStringLiteral("P1"), 1);
    const long b = Package(QStringLiteral("P1"), 1);
    Exec(QStringLiteral("UPDATE invoice SET packageno = '' WHERE code = %1").arg(b));  // not listed
    fPPrn_Invoice* f = OpenEveryUser();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->spList()->MaxRows(), 1);
    ASSERT_EQ(f->spList()->GetText(RowCode, 1), QString::number(a));
    TestEnv::Clear();
    Type(f, Qnt, 1, QStringLiteral("2"));
    EXPECT_TRUE(HasBox(QStringLiteral("같은 거래의 다른 송장이 목록에 없어")));
    EXPECT_EQ(f->spList()->GetText(Qnt, 1), QStringLiteral("1"));
    EXPECT_EQ(Text(QStringLiteral("SELECT GROUP_CONCAT(qnt ORDER BY code) FROM invoice WHERE salecode = 'P1'")), QStringLiteral("1,1"));
}

TEST_F(WaybillWindowTest, PrintShowsThePreviewEvenWithoutTheSharedOne)
{
    REQUIRE_FIRM();
    Sale(QStringLiteral("G1"), QStringLiteral("C0000001"), QStringLiteral("P00001"), 1, 100);
    fPPrn_Invoice* f = OpenEveryUser();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->spList()->MaxRows(), 1);
    Tick(f, 1);
    GridPreview = nullptr;
    const int logged = Count(QStringLiteral("exportlog"));
    TestEnv::QueueAnswers({modMsgBox::AnsYes});  // not sorted by customer: print anyway
    QTest::mouseClick(f->btnPrint(), Qt::LeftButton);
    EXPECT_EQ(printedRows, QStringList{QStringLiteral("spExcel")});
    EXPECT_EQ(Count(QStringLiteral("exportlog")), logged + 1);
}

TEST_F(WaybillWindowTest, AWorkstationWhoseCourierTakesTheZippedWorkbookExportsThat)
{
    REQUIRE_FIRM();
    modMain::CurUserCode = QStringLiteral("00");
    VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("송장출력_파일형식"), QStringLiteral("xlsx"));
    Sale(QStringLiteral("W1"), QStringLiteral("C0000001"), QStringLiteral("P00001"), 3, 15000);
    fPPrn_Invoice* f = Open();
    ASSERT_NE(f, nullptr);
    f->hcUser()->SetListIndex(0);
    f->cmbSort()->setCurrentIndex(1);
    QTest::keyClick(f->spList(), Qt::Key_F5);
    ASSERT_EQ(f->spList()->MaxRows(), 1);
    Tick(f, 1);
    QString written;
    modExcel_sp::SetOpenHandler([&](const QString& path) { written = path; });
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::mouseClick(f->btnExcel(), Qt::LeftButton);
    ASSERT_TRUE(written.endsWith(QStringLiteral(".xlsx"))) << written.toStdString();
    SheetBook book;
    ASSERT_TRUE(book.Open(written)) << book.Error().toStdString();
    EXPECT_EQ(book.FileFormat(), SheetBook::Format::Xlsx);
    SheetTable t;
    ASSERT_TRUE(book.ReadSheet(0, &t));
    EXPECT_EQ(t.Cell(0, 0), QStringLiteral("구분번호"));
    EXPECT_EQ(t.Cell(1, 3), QStringLiteral("홍길동"));
    EXPECT_EQ(Num("SELECT print_ox FROM sale WHERE code = 'W1'"), 1);
    book.Close();
    QFile::remove(written);
}

// Booking numbers are dated by the server's clock, which every workstation
// shares: one made a second before the new year and one made at midnight
// carry their own years, and both are read back a moment later to their
// lines, whatever the workstation's own clock says.
TEST_F(WaybillWindowTest, BookingNumbersAroundMidnightTakeTheYearOfTheServersClock)
{
    REQUIRE_FIRM();
    modMain::CurUserCode = QStringLiteral("00");
    Sale(QStringLiteral("W1"), QStringLiteral("C0000001"), QStringLiteral("P00001"), 1, 1000);
    Sale(QStringLiteral("W2"), QStringLiteral("C0000002"), QStringLiteral("P00002"), 1, 2000, QStringLiteral("L2"));
    QDateTime server(QDate(2030, 12, 31), QTime(23, 59, 59));
    Clock::SetServerSource([&server] { return server; });

    fPPrn_Invoice* f = OpenEveryUser();
    ASSERT_NE(f, nullptr);
    QString written;
    modExcel_sp::SetOpenHandler([&](const QString& path) { written = path; });
    auto exportRow = [&](const QString& code) {
        const int r = RowOf(f, code);
        ASSERT_TRUE(r) << code.toStdString();
        Tick(f, r);
        TestEnv::Clear();
        TestEnv::QueueAnswers({modMsgBox::AnsYes});
        QTest::keyClick(f->spList(), Qt::Key_F8);
        ASSERT_FALSE(written.isEmpty());
        QFile::remove(written);
        written.clear();
    };
    exportRow(QStringLiteral("W1"));
    server = QDateTime(QDate(2031, 1, 1), QTime(0, 0, 0));
    exportRow(QStringLiteral("W2"));
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(code, ':', checkno) ORDER BY code) FROM sale WHERE code IN ('W1','W2')"),
              QStringLiteral("W1:3012310001,W2:3101010001"));

    // The courier's file comes back five seconds later.
    server = QDateTime(QDate(2031, 1, 1), QTime(0, 0, 5));
    QTemporaryDir dir;
    const QString xls = dir.filePath(QStringLiteral("courier.xls"));
    {
        XlsWriter w;
        w.SetText(0, 0, QStringLiteral("구분번호"));
        w.SetText(0, 1, QStringLiteral("체결번호"));
        w.SetText(1, 0, QStringLiteral("12310001"));
        w.SetText(1, 1, QStringLiteral("WB-1"));
        w.SetText(2, 0, QStringLiteral("01010001"));
        w.SetText(2, 1, QStringLiteral("WB-2"));
        ASSERT_TRUE(w.Save(xls));
    }
    auto* in = qobject_cast<FrmTool_BatchInvoiceno*>(FormRegistry::Get(QStringLiteral("FrmTool_BatchInvoiceno")));
    ASSERT_NE(in, nullptr);
    in->Show();
    modCMDialog::SetOpenHandler([&](const modCMDialog::OpenRequest&) { return xls; });
    QTest::mouseClick(in->Frame()->btnGetXLSFile(), Qt::LeftButton);
    modCMDialog::SetOpenHandler({});
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::mouseClick(in->Frame()->btnImport(), Qt::LeftButton);
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(code, ':', invoiceno) ORDER BY code) FROM sale WHERE code IN ('W1','W2')"),
              QStringLiteral("W1:WB-1,W2:WB-2"))
        << in->Frame()->LogText().toStdString();
}

// A line's delivery comes from the customer's recipient block, else from
// its own name, phones and address; a line with neither shows as without an
// address, and the export names it before anything is numbered or marked.
TEST_F(WaybillWindowTest, LinesTakeTheCustomersOwnAddressAndOnesWithoutAnyAreNamedBeforeTheExport)
{
    REQUIRE_FIRM();
    modMain::CurUserCode = QStringLiteral("00");
    // C0000001 only its main address (as the import and the editor store
    // it), C0000002 a recipient block, C0000003 neither.
    Exec("UPDATE customer SET zip4 = '', addr41 = '', addr42 = '', recename = '', recetel = '', recehp = '' "
         "WHERE code IN ('C0000001', 'C0000003')");
    Exec("UPDATE customer SET zipcode = '06236', addr1 = '서울시 강남구 테헤란로 152', addr2 = '12층', telno1 = '02-555-0101', "
         "hpno = '010-5555-0101' WHERE code = 'C0000001'");
    Exec("UPDATE customer SET recename = '동해 물류센터' WHERE code = 'C0000002'");
    Sale(QStringLiteral("N1"), QStringLiteral("C0000001"), QStringLiteral("P00001"), 3, 15000);
    Sale(QStringLiteral("N2"), QStringLiteral("C0000002"), QStringLiteral("P00002"), 2, 4000);
    Sale(QStringLiteral("N3"), QStringLiteral("C0000003"), QStringLiteral("P00001"), 1, 5000);
    Exec("UPDATE sale SET decname = '', dezip = '', deaddr1 = '', deaddr2 = '', detel = '', dehp = ''");

    fPPrn_Invoice* f = OpenByCustomer();
    ASSERT_NE(f, nullptr);
    fpSpread* sp = f->spList();
    ASSERT_EQ(sp->MaxRows(), 3);
    auto shown = [&](const char* code) {
        const int r = RowOf(f, QString::fromLatin1(code));
        QStringList cells;
        for (int c : {DecName, Tel, Hp, Zip, Addr})
            cells << sp->GetText(c, r);
        return cells.join(QLatin1Char('|'));
    };
    EXPECT_EQ(shown("N1"), QStringLiteral("(주)한빛상사|02-555-0101|010-5555-0101|06236|서울시 강남구 테헤란로 152 12층"));
    EXPECT_EQ(shown("N2"), QStringLiteral("동해 물류센터|02-111-2222|010-1111-2222|04500|서울시 중구 세종대로 110 1층"));
    EXPECT_EQ(shown("N3"), QStringLiteral("||||(주소 없음)"));
    auto stored = [&](const char* code) {
        return Text(QStringLiteral("SELECT CONCAT_WS('|', decname, detel, dehp, dezip, deaddr1, deaddr2) FROM sale WHERE code = '%1'")
                        .arg(QString::fromLatin1(code)));
    };
    EXPECT_EQ(stored("N1"), QStringLiteral("(주)한빛상사|02-555-0101|010-5555-0101|06236|서울시 강남구 테헤란로 152|12층"));
    EXPECT_EQ(stored("N2"), QStringLiteral("동해 물류센터|02-111-2222|010-1111-2222|04500|서울시 중구 세종대로 110|1층"));
    EXPECT_EQ(stored("N3"), QStringLiteral("|||||")) << "nothing to complete from";
    for (int r = 1; r <= 3; ++r)
        Tick(f, r);

    QString written;
    modExcel_sp::SetOpenHandler([&](const QString& path) { written = path; });
    auto marks = [&] {
        return Text("SELECT GROUP_CONCAT(CONCAT_WS(':', code, print_ox, checkno) ORDER BY code) FROM sale");
    };
    // Declined: no file, no number, no mark.
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    QTest::keyClick(sp, Qt::Key_F8);
    EXPECT_TRUE(HasBox(QStringLiteral("배송지 주소가 없는 줄이 1건 있습니다.")));
    EXPECT_TRUE(HasBox(QStringLiteral("행: 서해 볼트 (N3)")));
    EXPECT_TRUE(written.isEmpty());
    EXPECT_EQ(marks(), QStringLiteral("N1:0:,N2:0:,N3:0:"));
    EXPECT_EQ(sp->GetText(Sel, 0), QStringLiteral("3"));

    // Agreed: the lines with an address go out, the other stays unmarked and listed.
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(sp, Qt::Key_F8);
    ASSERT_FALSE(written.isEmpty());
    const QString y = Clock::Today().toString(QStringLiteral("yyMMdd"));
    EXPECT_EQ(marks(), QStringLiteral("N1:1:%1,N2:1:%2,N3:0:").arg(y + QStringLiteral("0001"), y + QStringLiteral("0002")));
    ASSERT_EQ(sp->MaxRows(), 1);
    EXPECT_EQ(sp->GetText(RowCode, 1), QStringLiteral("N3"));
    EXPECT_EQ(sp->GetText(Sel, 1), QString());
    const SheetTable t = FirstSheet(written);
    auto sheetRow = [&](int r) {
        QStringList cells;
        for (int c = 2; c <= 7; ++c)
            cells << t.Cell(r, c);
        return cells.join(QLatin1Char('|'));
    };
    EXPECT_EQ(sheetRow(1), QStringLiteral("한빛|(주)한빛상사|06236|02-555-0101|010-5555-0101|서울시 강남구 테헤란로 152 12층"));
    EXPECT_EQ(sheetRow(2), QStringLiteral("동해|동해 물류센터|04500|02-111-2222|010-1111-2222|서울시 중구 세종대로 110 1층"));
    EXPECT_EQ(t.Cell(3, 0), QString()) << "a third shipment";
    EXPECT_TRUE(t.Cell(4, 0).startsWith(QStringLiteral("출력일시:")));

    // Only lines without an address ticked: told, and nothing is exported.
    written.clear();
    Tick(f, 1);
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(sp, Qt::Key_F8);
    EXPECT_TRUE(HasBox(QStringLiteral("내보낼 줄이 없습니다.")));
    EXPECT_TRUE(written.isEmpty());
    EXPECT_EQ(Text("SELECT CONCAT_WS(':', print_ox, checkno) FROM sale WHERE code = 'N3'"), QStringLiteral("0:"));
}

// A customer whose name is longer than a line's recipient column (the
// customer's holds 60 characters, the recipient 40), with an address and
// phones: the clerk's query completes the line with the name cut to its
// column and tells it in the courier log; the export takes the line
// without asking to leave it out, and a line of another customer of the
// same period is completed beside it.
TEST_F(WaybillWindowTest, ALongCustomerNameGoesOnTheLineCutToTheRecipientsColumn)
{
    REQUIRE_FIRM();
    modMain::CurUserCode = QStringLiteral("00");
    const QString name = QStringLiteral("주식회사 동해바다 종합물류 유통센터 경기남부 제2물류단지 출고팀 화물접수창구 담당");
    ASSERT_GT(name.size(), 40);
    ASSERT_LE(name.size(), 60);
    Exec(QStringLiteral("UPDATE customer SET compname = '%1', zip4 = '', addr41 = '', addr42 = '', recename = '', recetel = '', "
                        "recehp = '', zipcode = '06236', addr1 = '서울시 강남구 테헤란로 152', addr2 = '12층', telno1 = '02-555-0101', "
                        "hpno = '010-5555-0101' WHERE code = 'C0000001'")
             .arg(name));
    Sale(QStringLiteral("N1"), QStringLiteral("C0000001"), QStringLiteral("P00001"), 3, 15000);
    Sale(QStringLiteral("N2"), QStringLiteral("C0000002"), QStringLiteral("P00002"), 2, 4000);
    Exec("UPDATE sale SET decname = '', dezip = '', deaddr1 = '', deaddr2 = '', detel = '', dehp = ''");

    TestEnv::Clear();
    fPPrn_Invoice* f = OpenByCustomer();
    ASSERT_NE(f, nullptr);
    fpSpread* sp = f->spList();
    EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << TestEnv::Boxes().value(0).prompt.toStdString();
    ASSERT_EQ(sp->MaxRows(), 2);
    const int r = RowOf(f, QStringLiteral("N1"));
    QStringList cells;
    for (int c : {DecName, Tel, Hp, Zip, Addr})
        cells << sp->GetText(c, r);
    EXPECT_EQ(cells.join(QLatin1Char('|')),
              name.left(40) + QStringLiteral("|02-555-0101|010-5555-0101|06236|서울시 강남구 테헤란로 152 12층"));
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', decname, dezip, deaddr1) FROM sale WHERE code = 'N1'"),
              name.left(40) + QStringLiteral("|06236|서울시 강남구 테헤란로 152"));
    EXPECT_EQ(Text("SELECT dezip FROM sale WHERE code = 'N2'"), QStringLiteral("04500"));
    const QString log = Text("SELECT GROUP_CONCAT(bigo) FROM t_invoicelog");
    EXPECT_EQ(log, QStringLiteral("[송장출력] 거래처 C0000001의 이름이 수취인명 칸(40자)보다 길어 \"%1\"(으)로 잘라 넣었습니다.")
                       .arg(name.left(40)));
    // A second query finds nothing more to cut or to tell.
    QTest::keyClick(sp, Qt::Key_F5);
    EXPECT_EQ(Text("SELECT COUNT(*) FROM t_invoicelog"), QStringLiteral("1"));

    for (int row = 1; row <= sp->MaxRows(); ++row)
        Tick(f, row);
    QString written;
    modExcel_sp::SetOpenHandler([&](const QString& path) { written = path; });
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(sp, Qt::Key_F8);
    EXPECT_FALSE(HasBox(QStringLiteral("배송지 주소가 없는 줄")));
    ASSERT_FALSE(written.isEmpty());
    EXPECT_EQ(Text("SELECT print_ox FROM sale WHERE code = 'N1'"), QStringLiteral("1"));
    const SheetTable t = FirstSheet(written);
    QStringList recipients;
    for (int row = 1; row <= 2; ++row)
        recipients << t.Cell(row, 3);
    EXPECT_TRUE(recipients.contains(name.left(40))) << recipients.join(QLatin1Char('|')).toStdString();
}
