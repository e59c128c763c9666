#pragma once
// The start arguments of the windows that the main menu, the report
// drill-downs and the voucher jump open anew with a business mode. A window
// registers the one it takes (WindowInit.h):
//
//   FormRegistry::RegisterWithInit<FrmSlip_sale>(kSlipSale);
//
// and the menu starts it with the type its entry names; a window that takes
// another type is refused, never started in the wrong mode.
#include "ui/grid/WindowInit.h"
#include <QString>
#include <QStringList>

// InitForm(busiMode)
struct ModeStart {
    int busiMode = 0;
};
// InitForm(busiMode, sCCode, sCName, sDate, sSaleCode): the voucher.
struct SlipStart {
    int busiMode = 0;
    QString sCCode, sCName, sDate, sSaleCode;
};
// InitForm(busiMode, bShowData, CCode, CName, pcode, PName, TermFr, TermTo):
// the order reports.
struct OrdReportStart {
    int busiMode = 0;
    bool bShowData = false;
    QString CCode, CName, pcode, PName, TermFr, TermTo;
};
// InitForm(busiMode, kind): the price lists.
struct ModeKindStart {
    int busiMode = 0;
    int kind = 0;
};

// The tax invoice window handed a day and a customer by the sales voucher
// (or by the manual invoice window: immdMode 1 lists its hand-written
// invoices, taxFree chooses the tax-free ones): it lists, marks every line
// and starts the print run.
struct TaxIssueStart {
    QString sDate, sCCode, sCName;
    int immdMode = 0;
    bool taxFree = false;
};

// The statement window preset by a voucher window (sales voucher, stock
// move, sample issue, counter receipt): its lines of that day are ticked,
// numbered and printed at once. The caller passes the right "FrmPrn_Sale"
// first and unloads an open statement window, so that no preset outlives it.
struct StatementStart {
    QString date;                      // "YYYY-MM-DD", both ends of the period
    QString custCode, custName;        // empty: the window stays open, nothing printed
    bool sample = false;               // sample issues or stock moves
    int ocodeO = 0, scodeO = 0, ocodeI = 0, scodeI = 0;  // stock moves
    bool custLocked = false;           // the customer box disabled
    QString prnSaleNo;                 // one issued statement, printed again
    QString caption;                   // empty: "거래명세표 발행"
};

// The arguments as text, in InitForm's order ("1", "C2", "", …).
QStringList StartArgs(const ModeStart& s);
QStringList StartArgs(const SlipStart& s);
QStringList StartArgs(const OrdReportStart& s);
QStringList StartArgs(const ModeKindStart& s);
QStringList StartArgs(const TaxIssueStart& s);

inline constexpr FormRegistry::InitKey<SlipStart> kSlipSale{"FrmSlip_sale"};
inline constexpr FormRegistry::InitKey<ModeStart> kSlipOrd{"FrmSlip_ord"};
inline constexpr FormRegistry::InitKey<TaxIssueStart> kPrnTax{"FrmPrn_tax"};
inline constexpr FormRegistry::InitKey<StatementStart> kPrnSale{"FrmPrn_sale"};
