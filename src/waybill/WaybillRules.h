#pragma once
// The rules of the courier road that need no window and no database: the
// columns of the shipping list, shipments of the ticked rows, booking-number
// ranges and texts, the product texts of the courier sheet and the export
// states.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

// Columns of the shipping list (1-based, fixed: the sheets read them by number).
namespace WaybillCol {
enum : int {
    Sel = 1, Printed, DealDate, SaleCode, RegUser, CustName, LoadPlace, DecName, Tel, Hp, Zip, Addr, CustAddr,
    ProdCharge, SaleState, PName, PNorm, Qnt, Unit, Total, TradeType, Deliver, InvoiceNo, Market, PackageNo,
    Freight, Message, Bigo, RegUserC, CustC, ProdC, DeliverC, MarketC, OrderKey, PackageCode, SelNum, SelCnt,
    PrintOx, Print2Ox, TableKind, RowCode, CheckNo, Code2, PackageUnit, FontColor, PicPath,
    Count = PicPath
};
}

namespace WaybillRules {
// One row of the shipping list as the build reads it.
struct Row {
    bool marked = false;
    QString custCode, packageNo, address, recipient;
    int deliverCode = 0;
    QString checkNo;   // the row's booking number, empty for none
};

// A run of marked rows that go in one parcel: indexes into the rows.
struct Shipment {
    std::vector<int> rows;
};
// Rows in list order; a shipment takes the following marked rows with the
// same five keys, passing over unmarked rows, and ends at the first marked
// row with another key.
std::vector<Shipment> GroupShipments(const std::vector<Row>& rows);
// The shipment's booking number: the first of its rows with a number whose
// numeric value is not 0; empty when none has one.
QString StoredNumber(const std::vector<Row>& rows, const Shipment& s);

// The serial range of a user code: the allowed seventh characters and the
// serials from first to last. Codes outside the table use every digit.
struct SerialRange {
    QStringList digits;   // empty: any digit
    int start = 0;        // serials handed out are start+1 .. last
    int last = 9999;
};
SerialRange RangeOf(const QString& userCode);
// The day booking numbers are made and read back by: the server's (the
// clock every workstation shares), so that one made just before midnight
// and one read just after agree on the year. The caller reads it once per
// run; the workstation's day when the server cannot be asked.
QDate BookingDay();
// yymmdd + the serial with at least four digits.
QString BookingNumber(const QDate& day, int serial);
// The number on the courier sheet: without the year (8 characters).
QString SheetNumber(const QString& checkNo);
// The search key of a number: its last six characters.
QString ShortNumber(const QString& checkNo);

// The product name without a leading "[tag]".
QString StripBracketPrefix(const QString& text);
// What the label sheet names a product: "[state]" before the bare name.
QString ProdSheetName(const QString& pname, const QString& saleState);

// The two product columns of a shipment's sheet row.
struct ProductTexts {
    QString first, second;
    long firstColor = 0, secondColor = 0;
    double amount = 0, qnt = 0;
    QString messages;
    bool firstClosed = false;
    // Adds one row: bare product name, quantity text, colour, amount, message.
    void Add(const QString& pname, const QString& qntText, long color, double rowAmount, const QString& message,
             const QString& before, const QString& after);
    // Column 10: the second text, then "(T)00" + amount + " [" + quantity + "]".
    QString SecondColumn() const;
};
// Byte limit of the first product column.
constexpr int kFirstTextBytes = 160;

// print_ox after an export of the row: 2 becomes 3, every other state 1.
int ExportedState(int printOx);
// print_ox after a package is saved from the list: 1 becomes 2.
int SavedState(int printOx);
}
