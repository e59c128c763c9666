/*
 * Prints the waybill papers without a user, by driving the real window. Both samples go through
 * printWith, which inserts the sample lines, redirects preview and printing, logs in as the
 * administrator, queries, ticks the rows and presses a button. The preview, the user, and the
 * modal and print handlers are program-wide state, so they are put back or cleared before it
 * returns. The result tells whether something was printed.
 */
#include "waybill/WaybillSamples.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "print/PrintSamples.h"
#include "ui/controls/HCCombo.h"
#include "ui/grid/FrmSPPrint_Preview.h"
#include "ui/grid/SpreadPrint.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpreadPrint.h"
#include "waybill/WaybillRules.h"
#include "waybill/fPPrn_Invoice.h"

#include <QComboBox>

namespace {
// A day's shipping: three parcels of two customers, two products, one of
// them sold out and coloured.
bool sampleLines()
{
    const QString today = Clock::Today().toString(QStringLiteral("yyyy-MM-dd"));
    bool ok = modMySQL_Func::Execute(QStringLiteral("INSERT IGNORE INTO t_deliver (code, name) VALUES (2, '한진택배')")).Ok();
    // The ok chain stops at the first failure: later statements are then not sent, and printWith
    // gives up before it touches shared state.
    ok = ok && modMySQL_Func::Execute(QStringLiteral("UPDATE product_m SET fontcolor = 255, code2 = 'M-100', salestate = '품절' "
                                                     "WHERE code = 'P00001'")).Ok();
    struct Line {
        const char *code, *ccode, *pcode, *pname, *decname, *addr;
        double qnt, total;
        const char* packageno;
    };
    // S1 and S2 agree in customer, package number, courier, address and recipient and so form one
    // parcel. S3 and S4 share a customer but differ in package number, address and recipient,
    // which makes three parcels of four lines.
    const Line lines[] = {
        {"S1", "C0000001", "P00001", "[특가]볼트", "홍길동", "서울특별시 중구 세종대로 110", 3, 4500, "L1"},
        {"S2", "C0000001", "P00002", "너트", "홍길동", "서울특별시 중구 세종대로 110", 20, 6000, "L1"},
        {"S3", "C0000002", "P00001", "볼트", "김영수", "부산광역시 해운대구 센텀중앙로 79", 5, 7500, "L2"},
        {"S4", "C0000002", "P00002", "너트", "이민지", "대구광역시 수성구 달구벌대로 2450", 10, 3000, "L3"},
    };
    int t = 1000;
    for (const Line& l : lines)
        ok = ok && modMySQL_Func::Execute(
                       QStringLiteral("INSERT INTO sale (code, ocode, scode, ccode, pcode, pname, qnt, total, dealdate, dealtime, "
                                      "regucode, c_deliver, c_market, packageno, decname, dezip, deaddr1, deaddr2, print_ox, "
                                      "receipttype, tradetype, message) VALUES (?, 1, 1, ?, ?, ?, ?, ?, ?, ?, '01', 2, 1, ?, ?, "
                                      "'04500', ?, '1층', 0, 1, 1, '부재시 경비실')"),
                       {QString::fromUtf8(l.code), QString::fromUtf8(l.ccode), QString::fromUtf8(l.pcode), QString::fromUtf8(l.pname),
                        l.qnt, l.total, today, QString::number(++t), QString::fromUtf8(l.packageno), QString::fromUtf8(l.decname),
                        QString::fromUtf8(l.addr)})
                            .Ok();
    return ok;
}

// Opens the waybill window on the sample lines, ticks them all and runs
// the button; the preview prints straight to the sample's file.
bool printWith(bool totalSheet)
{
    if (!sampleLines())
        return false;
    cFpPreview preview;
    preview.SetAppName(modMain::AppTitle);
    cFpPreview* before = GridPreview;
    // The local preview stands in only when the program has none. It lives on this stack frame, so
    // GridPreview must be set back before the return or it would point to a dead object.
    if (!GridPreview)
        GridPreview = &preview;
    bool printed = false;
    PrintSamples::GridPrintsToPrinter(printed);
    // No one is there to answer a modal window, so the handler prints the sheet at once and leaves
    // the outcome in m_bPrintedOK, where a user's print would be reported.
    FormRegistry::SetModalHandler([](TaskForm* w) {
        if (w->Name() == QLatin1String("FrmSPPrint_Preview") && modSpreadPrint::g_oPrnSpread)
            FrmSPPrint_Preview::m_bPrintedOK = SpreadPrint::PrintSheet(modSpreadPrint::g_oPrnSpread);
    });
    // The administrator, who sees lines of every print state.
    const QString user = modMain::CurUserCode, userName = modMain::CurUserName;
    modMain::CurUserCode = QStringLiteral("00");
    if (modMain::CurUserName.isEmpty())
        modMain::CurUserName = QStringLiteral("관리자");
    auto* f = qobject_cast<fPPrn_Invoice*>(FormRegistry::Get(QStringLiteral("fPPrn_Invoice")));
    if (f) {
        f->Show();
        f->hcUser()->SetListIndex(0);
        f->cmbSort()->setCurrentIndex(1);
        f->btnQuery_Click();
        // Grid rows count from 1. The tick is set as text and the click handler is then called
        // directly, as no mouse event brings it about.
        for (int r = 1; r <= f->spList()->MaxRows(); ++r) {
            f->spList()->SetText(WaybillCol::Sel, r, QStringLiteral("1"));
            f->spList_ButtonClicked(WaybillCol::Sel, r);
        }
        // The total sheet after an issue print has numbered the parcels.
        if (totalSheet && f->BuildCourierSheets(false))
            f->btnInvoiceSum_Click();
        else
            f->btnPrint_Click();
        f->Unload();
    }
    // From here on the shared state is undone, also when the window could not be had. The print
    // handler was set up with a reference to the local printed, so it has to be gone before this
    // function ends.
    modMain::CurUserCode = user;
    modMain::CurUserName = userName;
    FormRegistry::SetModalHandler({});
    SpreadPrint::SetPrintHandler({});
    GridPreview = before;
    return printed;
}
}

namespace WaybillSamples {
void Register()
{
    // The functions run when a sample is asked for, not here; they differ in the flag that selects
    // the button.
    PrintSamples::Register(QStringLiteral("waybill-total"), QStringLiteral("송장합계 (상품별 피킹 목록, 라벨합계)"),
                           [] { return printWith(true); });
    PrintSamples::Register(QStringLiteral("waybill-issue"), QStringLiteral("송장 발행 (택배 시트와 피킹 목록)"),
                           [] { return printWith(false); });
}
}
