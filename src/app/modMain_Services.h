#pragma once
// Small services that windows of many subsystems share: report printer and
// margin settings, opening a voucher from a report row, product picture
// paths, the special-character picker, last trade dates, transaction
// statement numbers, the customer look-up log, sale codes of a waybill,
// pasted order text, the purchase-price alert, the cash drawer and the
// display hint of the status bar.
#include <QString>
#include <QStringList>

class QWidget;

// What the print windows hand to the report-template engine: the printer,
// the four margins in twips (0 keeps the template's) and the destination.
struct ReportControl {
    enum Destination { ToWindow = 0, ToPrinter = 1 };
    QString PrinterDriver, PrinterName, PrinterPort;
    int MarginTop = 0, MarginLeft = 0, MarginRight = 0, MarginBottom = 0;
    int Destination = ToWindow;
};

namespace modMain {
// Printer of "A4일반_Printer", margins and preview choice of a report key.
void LoadCRPTSetting(ReportControl& rpt, const QString& reportKey);
// Margins in twips from the stored "top,left,right,bottom" centimetres.
void ParseCRPTMargins(const QString& text, int out[4]);

// Opens the sales (1) or purchase (0) voucher on a customer, date and line.
void OpenSlipSale(const QString& custCode, long bizMode, const QString& date,
                  const QString& custName, const QString& lineCode);
// True for the date texts the system accepts ("YYYY-MM-DD" and its kin).
bool IsDateText(const QString& text);

QString GetProdImgPath(const QString& path);
void ShowSPChars(QWidget* textControl);

void UpdateLastTrade(const QString& custCode, const QString& date);
// "yymmdd" + user code + serial; "" when that day's numbers are used up.
QString GetNextDealNo(const QString& date, const QString& table);
// kind 1 looked at, 2 changed, 3 added; rowCode 0 inserts and receives the key.
void WriteCustQueryLog(const QString& custCode, long kind, long& rowCode);
// "'code1', 'code2'" of the sale lines carrying the waybill number; "" for none.
QString GetSaleCodesByInvoice(const QString& invoiceNo);

QStringList ParseOrderText(const QString& text, const QString& itemMark, const QString& lineSep,
                           const QString& qtyStart, const QString& qtyEnd, const QString& priceStart,
                           const QString& priceEnd, const QString& allQtyStart, const QString& allQtyEnd);
QString CleanNumText(const QString& text);
QString GetTextBetween(const QString& text, const QString& startMark, const QString& endMark);

void AlarmBuyPriceEdit(const QString& prodCode);

// The cash drawer's device (default "LPT1:"; a device path on this platform).
QString CashDrawerDevice();
void SetCashDrawerDevice(const QString& path);
// ESC p 0: pulse on drawer pin 2, 90 x 2 ms on and off.
QByteArray CashDrawerPulse();
void OpenCashDrawer();
// Text of the main window's status-bar panel "displayer".
void SetDisplayerPanel(const QString& text);
}
