/*
 * Turns the order shown in the order window into a printout, a preview or an Excel sheet. The
 * header text is built from what the window's controls show at that moment, so the window has to
 * be filled first. Print branches on the window's mode: 0 goes through the order sheet dialog,
 * other modes through printSales and the grid preview. Export borrows the grid's last row for the
 * same header text and puts the grid back afterwards. The samples store a fixture order, load it
 * into a real window and run these same paths without a user.
 */
#include "orders/OrderPrint.h"
#include "core/db/modMain_sel.h"
#include "core/db/modReport.h"
#include "core/util/LoginState.h"
#include "core/util/modMsgBox.h"
#include "core/util/modString.h"
#include "orders/FrmPrn_OrdBookopt.h"
#include "orders/FrmSlip_ord.h"
#include "orders/OrderBook.h"
#include "print/PrintSamples.h"
#include "print/RptReport.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCText.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/SpreadPrint.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modExcel_sp.h"
#include "ui/grid/modSpreadPrint.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <cstdio>

namespace {
// Prints the grid under the header block in its print form. Print passes the shared previewer and
// shows the preview; the sample passes its own previewer and skips it. With no previewer nothing
// is printed or logged.
bool printSales(FrmSlip_ord* f, cFpPreview* p, bool skipPreview)
{
    if (!p)
        return false;
    const bool ok = p->SpreadPreview(f->spList(), QStringLiteral("FrmSlip_ord"), QStringLiteral("수주내역 - ") + modMain::CurSiteName,
                                     OrderPrint::HeaderBlock(f, true), QString(), 1, 0.2, 0.2, 0.5, 0.5, true, 1, QString(),
                                     skipPreview, 16);
    modMain_sel::WriteExportLog(f, 0);
    return ok;
}

// A sales order of the fixture firm with two lines, one with a delivery place.
FrmSlip_ord* sampleOrder(int mode, long* ordno)
{
    if (!PrintSamples::StoreLongParties(QStringLiteral("C0000001")))
        return nullptr;
    OrderHeader h;
    h.part = mode;
    h.ccode = QStringLiteral("C0000001");
    h.orddate = QStringLiteral("2026-12-16");
    h.deldate = QStringLiteral("2026-12-20");
    h.bigo = QStringLiteral("오전 중 납품");
    OrderLine l;
    l.pcode = QStringLiteral("P00001");
    l.pname = QStringLiteral("볼트");
    l.pnorm = QStringLiteral("M6");
    l.ordqnt = 30;
    l.price = 1000;
    long n = 0;
    int seq = 0;
    // n starts at 0 and goes into the second insert as well, so both lines belong to one order.
    // The line amounts are 30 x 1000 = 30,000 and 120 x 150 = 18,000.
    if (!OrderBook::InsertDetail(n, h, l, seq))
        return nullptr;
    l.pcode = QStringLiteral("P00002");
    l.pname = QStringLiteral("너트");
    // The same line object is used again, so the specification has to be emptied or the second
    // product would carry "M6" too.
    l.pnorm = QString();
    l.ordqnt = 120;
    l.price = 150;
    if (!OrderBook::InsertDetail(n, h, l, seq))
        return nullptr;
    OrderBook::UpdateMaster(n, QStringLiteral("shop_receiver_uname"), QStringLiteral("강남 현장사무소"), true);
    OrderBook::UpdateMaster(n, QStringLiteral("shop_receiver_address"), QStringLiteral("서울시 강남구 테헤란로 1"), true);
    if (!PrintSamples::StoreLongProducts())
        return nullptr;
    auto* f = qobject_cast<FrmSlip_ord*>(FormRegistry::Get(QStringLiteral("FrmSlip_ord")));
    if (!f)
        return nullptr;
    // The window is started in the mode the order was stored with, and only then shows the order.
    f->InitForm(ModeStart{mode});
    f->DispData(n);
    *ordno = n;
    return f;
}
}

namespace OrderPrint {
// Builds five lines of text. A filled fbCust2 decides for the delivery place: name, phone, address
// and memo then come from its fields, and the fax stays empty. Otherwise they come from the
// customer and its info panels. The total and both dates are the same in either case.
QString HeaderBlock(FrmSlip_ord* f, bool printForm)
{
    QString name, phone, fax, addr, memo;
    if (!f->fbCust2()->Text().isEmpty()) {
        name = f->fbCust2()->Text();
        phone = f->htField(0)->Text();
        // Two address fields are joined by a space; trimming removes that space when one of them
        // is empty.
        addr = (f->htField(1)->Text() + QLatin1Char(' ') + f->htField(2)->Text()).trimmed();
        memo = f->htField(3)->Text();
    } else {
        name = f->fbCust()->Text();
        phone = f->pnlInfo(0)->text();
        fax = QStringLiteral("[팩스번호] ") + f->pnlInfo(1)->text();
        addr = f->pnlInfo(2)->text();
        memo = f->htField(5)->Text();
    }
    // Only the line break and the font codes before the order date differ between the two forms.
    // The padding lines up the second item of a row: a name of 10 characters gets 30 blanks before
    // the total.
    const QString br = printForm ? QStringLiteral("/n") : QStringLiteral("\r\n");
    return QStringLiteral("[주문처] ") + modString::rpad(name, 40) + QStringLiteral("[합계금액] ") + f->pnlTot()->text() + br +
           (printForm ? QStringLiteral("/f4/fb0") : QString()) + QStringLiteral("[주문일자] ") +
           modString::rpad(f->hdField(0)->Text(), 15) + QStringLiteral("[납품일자] ") + f->hdField(1)->Text() + br +
           QStringLiteral("[전화번호] ") + modString::rpad(phone, 15) + fax + br + QStringLiteral("[주    소] ") + addr + br +
           QStringLiteral("[메모사항] ") + memo;
}

void Print(FrmSlip_ord* f)
{
    // Order number 0 means that nothing is stored yet, so there is nothing to print.
    if (f->OrdNo() == 0) {
        modMsgBox::MsgInfo(QStringLiteral("등록된 주문 내역이 없습니다. 주문 내역을 등록하신 후 인쇄를 하세요."));
        return;
    }
    if (f->m_eBusiMode == 0) {
        auto* d = new FrmPrn_OrdBookopt;
        d->Load();
        d->SetOrdNo(f->OrdNo());
        // The dialog's second input starts with the order's memo, the same field HeaderBlock uses
        // for a customer.
        d->txtInput(1)->setText(f->htField(5)->Text());
        d->ShowModal(f);
        // The dialog may return from its modal run still loaded, and is then unloaded here.
        if (d->IsLoaded())
            d->Unload();
        return;
    }
    printSales(f, GridPreview, false);
}

// Exports the grid as it stands for a purchase order. For a sales order the last row is lent to
// the header block during the export, so the steps before and after the export belong together and
// share one condition.
void Export(FrmSlip_ord* f)
{
    fpSpread* sp = f->spList();
    const bool sales = f->m_eBusiMode == 1;
    const int last = sp->MaxRows();
    if (sales && last > 0) {
        // The whole last row becomes one static text cell that takes all lines of the header. With
        // 5 rows, row 5 holds the header during the export.
        sp->AddCellSpan(1, last, sp->MaxCols(), 1);
        sp->SetCol(1);
        sp->SetRow(last);
        sp->SetCellType(fpSpread::CT_StaticText);
        sp->SetBackColor(fpSpread::RGB(255, 255, 255));
        sp->SetText(1, last, HeaderBlock(f, false));
    }
    // An empty return value means no file was written, and then no export is logged.
    if (!modExcel_sp::ExportToExcelFile(sp, QStringLiteral("Sheet1"), true, false, false, true, true).isEmpty())
        modMain_sel::WriteExportLog(f, 1);
    if (sales && last > 0) {
        // Runs whether or not the export succeeded, since the header must not stay in the grid.
        // With 5 rows the span on row 5 is removed, the grid is cut to 4 rows and a new entry row
        // is added.
        sp->RemoveCellSpan(1, last);
        sp->SetMaxRows(last - 1);
        f->AddEntryRow();
    }
}

void RegisterSamples()
{
    // Runs the order sheet dialog without showing it: its inputs are filled by code and its print
    // button's method is called directly. The result is true only when the document reached the
    // printer call and that call succeeded.
    PrintSamples::Register(QStringLiteral("order-sheet"), QStringLiteral("발주서 (기본형, 단가 인쇄)"), [] {
        long n = 0;
        FrmSlip_ord* f = sampleOrder(0, &n);
        if (!f)
            return false;
        // The templates of the source tree when the data root has none.
        if (!QFileInfo::exists(modReport::g_sRptPath + QStringLiteral("/발주서.rpt")))
            modReport::g_sRptPath = qEnvironmentVariable("KORVEX_SOURCE_DIR") + QStringLiteral("/share/korvex/RPT");
        auto* d = new FrmPrn_OrdBookopt;
        d->Load();
        d->SetOrdNo(n);
        d->chkPrnPrice()->setChecked(true);
        d->txtInput(0)->setText(QStringLiteral("김철수 과장"));
        d->txtInput(1)->setText(f->htField(5)->Text());
        bool printed = false;
        // The handler takes the place of the preview and sends the document straight to the
        // printer. It captures the local variable printed by reference, so it has to be removed
        // before this function returns.
        RptPrint::SetPreviewHandler([&](const RptDocument& doc) {
            printed = RptPrint::ToPrinter(doc, QString());
            return printed;
        });
        d->btnPrint_Click(false);
        RptPrint::SetPreviewHandler({});
        d->Unload();
        f->Unload();
        return printed;
    });
    // Mode 1 leads to the grid print. The sample calls printSales rather than Print so that it can
    // pass its own previewer and skip the preview.
    PrintSamples::Register(QStringLiteral("order-sales"), QStringLiteral("수주내역 (주문서 인쇄, 배송처 머리글)"), [] {
        long n = 0;
        FrmSlip_ord* f = sampleOrder(1, &n);
        if (!f)
            return false;
        bool printed = false;
        PrintSamples::GridPrintsToPrinter(printed);
        cFpPreview preview;
        preview.SetAppName(modMain::AppTitle);
        printSales(f, &preview, true);
        // Takes the print handler away again, so that later prints are not caught by the sample.
        SpreadPrint::SetPrintHandler({});
        f->Unload();
        return printed;
    });
}
}
