/*
 * Works out parcels, booking numbers and sheet texts from values alone; apart from the clock in
 * BookingDay nothing outside is read. GroupShipments gives index lists into the caller's rows, so
 * those rows must keep their order while StoredNumber looks up a shipment. ProductTexts is filled
 * by one Add per row and then read through SecondColumn.
 */
#include "waybill/WaybillRules.h"
#include "core/util/Clock.h"
#include "core/util/Cp949.h"
#include "core/util/VbVal.h"
#include "core/util/modMath.h"
#include "core/util/modString.h"

namespace WaybillRules {
namespace {
bool sameParcel(const Row& a, const Row& b)
{
    return a.custCode == b.custCode && a.packageNo == b.packageNo && a.deliverCode == b.deliverCode &&
           a.address == b.address && a.recipient == b.recipient;
}
}

std::vector<Shipment> GroupShipments(const std::vector<Row>& rows)
{
    std::vector<Shipment> out;
    const int n = int(rows.size());
    int i = 0;
    while (i < n) {
        while (i < n && !rows[size_t(i)].marked)
            ++i;
        if (i >= n)
            break;
        Shipment s;
        s.rows.push_back(i);
        const Row& first = rows[size_t(i)];
        int j = i + 1;
        for (; j < n; ++j) {
            const Row& r = rows[size_t(j)];
            if (!r.marked)
                continue;
            if (!sameParcel(first, r))
                break;
            s.rows.push_back(j);
        }
        out.push_back(std::move(s));
        // The row that ended the run starts the next shipment. Keys are not looked up further
        // back: marked rows A, A, B, A give three shipments, so rows of one parcel must stand
        // together in the list.
        i = j;
    }
    return out;
}

QString StoredNumber(const std::vector<Row>& rows, const Shipment& s)
{
    for (int i : s.rows) {
        const QString& k = rows[size_t(i)].checkNo;
        if (!k.isEmpty())
            return VbVal(k) != 0 ? k : QString();
    }
    return {};
}

// The seventh character of a booking number is the thousands digit of its serial, so digits and
// the start and last values must agree: user 51 on 2025-03-04 begins with 2503042001, whose
// seventh character is 2.
SerialRange RangeOf(const QString& userCode)
{
    struct Entry {
        const char* code;
        const char* digits;
        int start, last;
    };
    static const Entry table[] = {{"01", "01", 0, 1999},    {"51", "2", 2000, 2999},  {"39", "3", 3000, 3999},
                                  {"35", "45", 4000, 5999}, {"45", "67", 6000, 7999}, {"49", "89", 8000, 9999}};
    SerialRange r;
    for (const Entry& e : table) {
        if (userCode == QLatin1String(e.code)) {
            for (const char* d = e.digits; *d; ++d)
                r.digits << QString(QLatin1Char(*d));
            r.start = e.start;
            r.last = e.last;
            return r;
        }
    }
    return r;
}

QDate BookingDay()
{
    const QDate server = Clock::ServerToday();
    return server.isValid() ? server : Clock::Today();
}

QString BookingNumber(const QDate& day, int serial)
{
    return day.toString(QStringLiteral("yyMMdd")) + QStringLiteral("%1").arg(serial, 4, 10, QLatin1Char('0'));
}

QString SheetNumber(const QString& checkNo) { return checkNo.mid(2); }
QString ShortNumber(const QString& checkNo) { return checkNo.right(6); }

QString StripBracketPrefix(const QString& text)
{
    const int open = text.indexOf(QLatin1Char('['));
    if (open < 0)
        return text;
    const int close = text.indexOf(QLatin1Char(']'), open + 1);
    // A bracket that is not closed is no tag, and the text stays whole.
    return close < 0 ? text : text.mid(close + 1);
}

QString ProdSheetName(const QString& pname, const QString& saleState)
{
    const QString bare = StripBracketPrefix(pname);
    return saleState.isEmpty() ? bare : QLatin1Char('[') + saleState + QLatin1Char(']') + bare;
}

void ProductTexts::Add(const QString& pname, const QString& qntText, long color, double rowAmount,
                       const QString& message, const QString& before, const QString& after)
{
    const QString item = StripBracketPrefix(pname) + modMy_String::WrapNotEmpty(qntText, before, after);
    const QString sep = QStringLiteral(" | ");
    // Once closed, the first column stays closed, which keeps the products in order. With 100
    // bytes there, an item of 70 makes 170, over 160, and goes to the second column; a following
    // item of 20 joins it there although it would have fitted the first.
    if (!firstClosed && Cp949::ByteLen(first + item) > kFirstTextBytes)
        firstClosed = true;
    if (!firstClosed) {
        first += (first.isEmpty() ? QString() : sep) + item;
        firstColor = color;
    } else {
        second += (second.isEmpty() ? QString() : sep) + item;
        secondColor = color;
    }
    amount += rowAmount;
    qnt += VbVal(qntText);
    messages += message;
}

QString ProductTexts::SecondColumn() const
{
    // The totals cover both columns and are appended even when the second text is empty.
    return second + QStringLiteral("(T)00") + modMath::DecimalText(amount) + QStringLiteral(" [") + modMath::DecimalText(qnt) +
           QLatin1Char(']');
}

// WaybillStore::MarkExported has the same rule in its SQL, as savePackage has that of SavedState;
// a change must be made in both places.
int ExportedState(int printOx) { return printOx == 2 ? 3 : 1; }
int SavedState(int printOx) { return printOx == 1 ? 2 : printOx; }
}
