// The receipts-and-issues ledger: its sections, openings and running stock
// against a recomputation from the movements (purchases and returns, sales,
// transfers inside and across sites, adjustments both ways, set making of
// every kind, across a month base), the two orders, the customer and
// receipts-only filters, and the window driven as a user would.
#include "core/db/AdoConnection.h"
#include "core/db/modReport.h"
#include "core/util/AppEnv.h"
#include "core/util/VbSettings.h"
#include "core/util/modMsgBox.h"
#include "stockrpt/FrmRPT_invnIO.h"
#include "stockrpt/StockLedger.h"
#include "stockrpt/StockReportForms.h"
#include "support/GridRows.h"
#include "support/ReportFirm.h"
// The scripted box handlers of the test start (support/TestEnv.cpp), put
// back after a test's own.
namespace TestEnv { void Install(); }
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"

#include <QCheckBox>
#include <QDate>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <tuple>

using namespace StockLedger;

namespace {
// The kind picks the table a movement is written to in Insert and the ledger rows expected from it
// in AllRows. A new kind needs a case in both switches, or the database and the expectation part
// ways.
enum Kind { Buy, Sell, Move, Adj, Make };
// One stock movement, written once and read twice: Insert turns it into database rows, AllRows
// into expected ledger rows. The entries are positional, so a field added in the middle shifts the
// values of every longer entry below.
struct Mv {
    Kind k;
    const char* date;
    const char* p;
    double q;
    // For a transfer o and s are the place the goods leave and o2 and s2 the place they reach; the
    // other kinds read o and s alone. A transfer that names no destination would go to site 1,
    // warehouse 1.
    int o = 1, s = 1, o2 = 1, s2 = 1;  // site and warehouse; a transfer's destination
    const char* cust = "C0000001";
    // A gatype of 1 keeps a purchase or sale out of the expected ledger, while 0 and 2 are listed.
    // A maketype of 0 gives the set and its parts, 1 the parts alone, 2 the set alone.
    int gatype = 0, tcode = 1, maketype = 0;
    const char* note = "";
};
// Stock before anything moved ("000000"): product, site, warehouse, quantity.
const struct {
    // These quantities reach the database under the month '000000' and are also where Recompute
    // starts, so both sides of a comparison rest on the same figures.
    const char* p;
    int o, s;
    double q;
} kOpening[] = {{"P00001", 1, 1, 100}, {"P00002", 1, 1, 50}, {"P00001", 2, 1, 30}};

// September lies before the month base of October; the rest after it.
const Mv kMoves[] = {
    {Buy, "2026-09-03", "P00001", 20},
    {Sell, "2026-09-10", "P00001", 15, 1, 1, 1, 1, "C0000002"},
    {Move, "2026-09-12", "P00001", 10, 1, 1, 1, 2},   // inside site 1
    {Move, "2026-09-15", "P00001", 5, 1, 1, 2, 1},    // to site 2
    {Adj, "2026-09-20", "P00002", -3, 1, 1, 1, 1, "", 0, 1, 0, "파손"},
    {Make, "2026-09-25", "P00003", 2},                // assembly: set in, parts out
    {Buy, "2026-10-05", "P00001", 40, 1, 1, 1, 1, "C0000002"},
    {Buy, "2026-10-05", "P00001", -2, 1, 1, 1, 1, "C0000002"},  // a return
    {Sell, "2026-10-05", "P00001", 7},
    {Sell, "2026-10-06", "P00001", 3, 1, 1, 1, 1, "C0000001", 1},  // provisional: never
    {Sell, "2026-10-07", "P00001", 3, 1, 1, 1, 1, "C0000001", 2},  // its delivery
    {Sell, "2026-10-08", "P00001", 1, 1, 1, 1, 1, "C0000003", 0, 2},  // a sample
    {Move, "2026-10-10", "P00001", 4, 1, 2, 1, 1},
    {Move, "2026-10-11", "P00001", 6, 2, 1, 1, 1},    // from site 2
    {Adj, "2026-10-12", "P00001", 5, 1, 1, 1, 1, "", 0, 1, 0, "실사"},
    {Adj, "2026-10-12", "P00001", -1, 1, 2},
    {Make, "2026-10-15", "P00003", 1, 1, 1, 1, 1, "", 0, 1, 1},  // parts out only
    {Make, "2026-10-16", "P00003", 3, 1, 1, 1, 1, "", 0, 1, 2},  // set in only
    {Buy, "2026-11-02", "P00002", 12, 2, 2, 1, 1, "C0000003"},
    {Sell, "2026-11-03", "P00001", 2, 2, 1, 1, 1, "C0000003"},
    {Sell, "2026-11-04", "P00004", 5},                // a hidden product
};
const struct {
    // The parts quantity is per set: making 2 of P00003 takes 2 * 2 = 4 of P00001 and 2 * 4 = 8 of
    // P00002.
    const char* p;
    double n;
} kParts[] = {{"P00001", 2}, {"P00002", 4}};  // one P00003

// One listed row of the ledger, as the movements give it.
struct Row {
    // The row is kept apart from the grid's own form so that the expected list never passes
    // through the code under test.
    QString p, date;
    int sect;
    // An AdjustDown row holds the absolute value, so an adjustment of -3 is listed as an issue of
    // 3. A returned purchase stays a receipt of -2 and lowers the stock through its sign.
    double q;  // as listed (a return keeps its sign)
    int o, s;
    QString cust;
    // Both rows of a transfer, and the set and parts of one making, share one index. It counts
    // from 1 like the number SetUp passes to Insert, so ties within a day and section sort as the
    // purchase and sale codes do.
    int idx;  // insertion order: the line codes follow it
    // This relies on the section values of StockLedger being ordered with the receipts first and
    // SetMade the last of them. A receipt section numbered after SetMade would be counted as an
    // issue here.
    bool Receipt() const { return sect <= SetMade; }
    // Summing the effects gives the change in stock: a purchase of 40, its return of -2 and a sale
    // of 7 come to 40 - 2 - 7 = 31.
    double Effect() const { return Receipt() ? q : -q; }
};

// The rows come from kMoves alone. What a test adds through Insert or deletes by SQL is not seen
// here, so Recompute and Listed hold only for periods the extra lines don't touch.
std::vector<Row> AllRows()
{
    std::vector<Row> rows;
    int idx = 0;
    for (const Mv& m : kMoves) {
        // The index advances for the provisional sale too, though it yields no row, because Insert
        // numbers that sale as well.
        ++idx;
        const QString p = QString::fromLatin1(m.p), d = QString::fromLatin1(m.date), c = QString::fromLatin1(m.cust);
        switch (m.k) {
        case Buy:
        case Sell:
            // Only gatype 1 is dropped; the sale with gatype 2 on the next day is what takes the 3
            // pieces out of stock.
            if (m.gatype != 1)
                rows.push_back({p, d, m.k == Buy ? Purchase : Sale, m.q, m.o, m.s, c, idx});
            break;
        case Move:
            // A transfer gives two rows of equal quantity at different places. With every site and
            // warehouse chosen both are listed and cancel out; with one place chosen the place
            // filter keeps one side or neither.
            rows.push_back({p, d, MoveIn, m.q, m.o2, m.s2, {}, idx});
            rows.push_back({p, d, MoveOut, m.q, m.o, m.s, {}, idx});
            break;
        // The sign of the adjustment chooses the section and is then removed, since Effect
        // subtracts an issue by itself. Keeping the minus would add the loss back to the stock.
        case Adj: rows.push_back({p, d, m.q > 0 ? AdjustUp : AdjustDown, std::abs(m.q), m.o, m.s, {}, idx}); break;
        case Make:
            if (m.maketype != 1)
                rows.push_back({p, d, SetMade, m.q, m.o, m.s, {}, idx});
            if (m.maketype != 2)
                for (const auto& part : kParts)
                    rows.push_back({QString::fromLatin1(part.p), d, Component, m.q * part.n, m.o, m.s, {}, idx});
            break;
        }
    }
    return rows;
}

// The choices of one query, held in plain form so that the same object both feeds Build through
// Opt and drives the expected side through Place and Product. Its members are set by position in
// the tests, the trace name first.
struct Filter {
    const char* name;
    int site = 0, shouse = 0;
    const char* pcode = "";
    const char* pname = "";
    const char* cls = "";
    bool term = true;
    const char* from = "";
    const char* to = "";
    const char* cust = "";
    bool inOnly = false;

    // The name pattern alone is read as UTF-8, since it may hold Hangul; the codes, the class path
    // and the dates are plain ASCII.
    Options Opt() const
    {
        Options o;
        o.site = site;
        o.shouse = shouse;
        o.pcode = QString::fromLatin1(pcode);
        o.pname = QString::fromUtf8(pname);
        o.classPath = QString::fromLatin1(cls);
        o.term = term;
        o.from = QString::fromLatin1(from);
        o.to = QString::fromLatin1(to);
        o.custCode = QString::fromLatin1(cust);
        o.inOnly = inOnly;
        return o;
    }
    // A 0 means every site or every warehouse. The two are tested apart, so site 0 with warehouse
    // 2 takes warehouse 2 of both sites.
    bool Place(int o, int s) const { return (site == 0 || o == site) && (shouse == 0 || s == shouse); }
    // This knows the test firm and is no general matcher: any class means P00001 and any name
    // pattern means P00002. A case with another class or pattern needs this method changed first.
    // The product code decides before the class, and the class before the name.
    bool Product(const QString& p) const
    {
        if (p == QLatin1String("P00004"))
            return false;  // hidden
        if (*pcode)
            return p == QLatin1String(pcode);
        if (*cls && p != QLatin1String("P00001"))
            return false;  // only P00001 has the class
        if (*pname)
            return p == QLatin1String("P00002");  // "너%"
        return true;
    }
};

// Stock of the filter's place at the start of a day, from the movements.
double Recompute(const Filter& f, const QString& p, const QString& day)
{
    // The month base of October is left out on purpose: the stock is the '000000' opening plus
    // every effect dated earlier, so it can serve as a check on a ledger that may start from a
    // base. For P00001 at site 1 on 2026-10-01 that is 100 + 20 - 15 - 5 - 4 = 96, the move
    // between its warehouses cancelling out.
    double q = 0;
    for (const auto& b : kOpening)
        if (QLatin1String(b.p) == p && f.Place(b.o, b.s))
            q += b.q;
    // ISO dates compare rightly as text, and the day itself is excluded. "0000" therefore gives
    // the bare openings and "9999" the stock after every movement.
    for (const Row& r : AllRows())
        if (r.p == p && f.Place(r.o, r.s) && r.date < day)
            q += r.Effect();
    return q;
}

// The rows the filter lists for a product, in the ledger's date order.
std::vector<Row> Listed(const Filter& f, const QString& p)
{
    std::vector<Row> out;
    // The tests here apply to listed rows only. Customer and receipts-only choices don't enter
    // Recompute, so the opening stays the full stock even when the list is narrowed.
    for (const Row& r : AllRows()) {
        if (r.p != p || !f.Place(r.o, r.s) || !f.Product(p))
            continue;
        // Both ends of the period are included, unlike the day in Recompute; Check makes up for it
        // by asking for the stock of the day after the last one.
        if (f.term && (r.date < QLatin1String(f.from) || r.date > QLatin1String(f.to)))
            continue;
        if (f.inOnly && !r.Receipt())
            continue;
        // The customer narrows purchases and sales alone. Transfers, adjustments and set making
        // have no customer and stay in the list whichever one is chosen.
        if (*f.cust && (r.sect == Purchase || r.sect == Sale) && r.cust != QLatin1String(f.cust))
            continue;
        out.push_back(r);
    }
    // Within a day the section decides before the index, so receipts precede issues: on 2026-10-05
    // the purchases of 40 and -2 come before the sale of 7.
    std::stable_sort(out.begin(), out.end(), [](const Row& a, const Row& b) {
        return std::tie(a.date, a.sect, a.idx) < std::tie(b.date, b.sect, b.idx);
    });
    return out;
}

// One product's block of the grid.
struct Block {
    // An opening row starts a block and a subtotal row completes it. The lines in between keep the
    // order of the grid, which the in-out test depends on.
    QString p;
    double opening = 0, closing = 0, in = 0, out = 0;
    // Tells a block closed by the grid's own subtotal from a lone block whose figures Blocks has
    // to work out itself.
    bool subtotal = false;
    struct Line {
        QString date;
        bool receipt;
        double q, stock;
        QString label;
    };
    std::vector<Line> lines;
};

// Reads a built grid back into blocks. The grid must start with an opening row, since a line or
// subtotal before one would have no block to go to.
std::vector<Block> Blocks(fpSpread* sp)
{
    std::vector<Block> blocks;
    // The last row is the grand total and is left to the caller, hence the strict comparison.
    for (int r = 1; r < sp->MaxRows(); ++r) {
        if (modSpread60::IsSubTotRow(sp, r)) {
            Block& b = blocks.back();
            EXPECT_EQ(sp->GetText(cDate, r), QStringLiteral("[소 계]"));
            // The sums and the closing are taken from the subtotal row as shown, not added up
            // here, so that Check compares the ledger's own arithmetic.
            b.in = VbVal(sp->GetText(cIn, r));
            b.out = VbVal(sp->GetText(cOut, r));
            b.closing = VbVal(sp->GetText(cStock, r));
            b.subtotal = true;
            continue;
        }
        if (sp->GetText(cDate, r) == QStringLiteral("[전기이월]")) {
            blocks.push_back({sp->GetText(cPCode, r), VbVal(sp->GetText(cStock, r))});
            EXPECT_EQ(sp->CellForeColor(cStock, r), kBlue);
            continue;
        }
        // A row counts as a receipt when its receipt cell holds any text. A return of -2 is thus
        // still a receipt, and an issue must leave that cell empty to be read rightly.
        const bool receipt = !sp->GetText(cIn, r).isEmpty();
        blocks.back().lines.push_back({sp->GetText(cDate, r), receipt, VbVal(sp->GetText(receipt ? cIn : cOut, r)),
                                       VbVal(sp->GetText(cStock, r)), sp->GetText(cLabel, r)});
    }
    // A list of one product has no subtotal beside its total row.
    if (blocks.size() == 1 && !blocks[0].subtotal) {
        // The lone block gets its closing from the last running stock, or from the opening if it
        // has no line, and its sums from the lines. Callers can then treat it like a block with a
        // subtotal.
        Block& b = blocks[0];
        b.closing = b.lines.empty() ? b.opening : b.lines.back().stock;
        for (const auto& l : b.lines)
            (l.receipt ? b.in : b.out) += l.q;
    }
    // With two or more products each block must have met its subtotal; one that is missing would
    // otherwise leave zeros that look like figures.
    for (const Block& b : blocks)
        EXPECT_TRUE(b.subtotal || blocks.size() == 1) << b.p.toStdString();
    return blocks;
}

// Every test starts from the same seeded movements and may add or delete lines of its own. The
// database holds what kMoves and kOpening say, plus the month base worked out from them.
class StockLedgerTest : public ReportFirmTest {
protected:
    void SetUp() override
    {
        ReportFirmTest::SetUp();
        // Nothing is seeded without a database; each test begins with REQUIRE_FIRM.
        if (!db.Ok() || HasFatalFailure())
            return;
        // Boxes are answered at once and their prompts kept, so a test can run without a user and
        // compare the notices. The handler refers to this fixture, which is why TearDown has to
        // replace it before the object goes.
        modMsgBox::SetHandler([this](const modMsgBox::BoxRequest& r) {
            boxes << r.prompt;
            return answer;
        });
        // The class is given to P00001 alone, which is what Filter::Product assumes for the path
        // "01".
        Exec("INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('0001', '철물', 0, '01')");
        Exec("UPDATE product_m SET classcode = '0001' WHERE code = 'P00001'");
        Exec("INSERT INTO saletype (code, name) VALUES (2, '샘플')");
        for (const auto& b : kOpening)
            Exec(QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, qnt) VALUES ('000000', %1, %2, '%3', %4)")
                     .arg(b.o)
                     .arg(b.s)
                     .arg(QLatin1String(b.p))
                     .arg(b.q));
        // The count starts at 1 for the first movement, in step with the index in AllRows. Seeding
        // in another order would break the expected order of lines that share a day and section.
        int n = 0;
        for (const Mv& m : kMoves)
            Insert(m, ++n);
        // The closing of September: the month base of October, place by place.
        for (const char* p : {"P00001", "P00002", "P00003"})
            for (int o : {1, 2})
                for (int s : {1, 2}) {
                    // Each of the four places gets its own base row for three products, zero
                    // quantities included. For P00001 at site 1 that is 86 in warehouse 1 and 10
                    // in warehouse 2, together the 96 that Recompute gives for the whole site.
                    Filter f{"base", o, s};
                    const double q = Recompute(f, QLatin1String(p), QStringLiteral("2026-10-01"));
                    Exec(QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt)"
                                        " VALUES ('202610', %1, %2, '%3', 1000, '2026-09-30', %4)")
                             .arg(o)
                             .arg(s)
                             .arg(QLatin1String(p))
                             .arg(q));
                }
    }
    void TearDown() override
    {
        // Put back even when SetUp returned early, so that the next test never calls a handler
        // tied to a fixture that is gone.
        TestEnv::Install();
        ReportFirmTest::TearDown();
    }
    // Writes one movement to the table of its kind. The number n becomes the code of a purchase or
    // sale and is ignored for the other kinds. The unit price is fixed by kind (1000, 900 for
    // transfers, 800 for adjustments, 3000 for a set, 100 for a part), so the price column shows
    // which source a row came from.
    void Insert(const Mv& m, int n)
    {
        const QString d = QLatin1String(m.date), p = QLatin1String(m.p);
        switch (m.k) {
        case Buy:
        case Sell:
            // The two tables share one statement. The first arg call fills %1 and %2 together;
            // each later one fills the lowest number left, so the calls must keep the order of the
            // placeholders. The column prnbigo is named for a sale only, and %13 adds its value to
            // match.
            Exec(QStringLiteral("INSERT INTO %1 (code, ocode, ccode, scode, pcode, pname, pnorm, qnt, price, amount, total,"
                                " dealdate, tcode, gatype%2) VALUES ('2610000%3', %4, '%5', %6, '%7', '', '', %8, 1000,"
                                " %9, %9, '%10', %11, %12%13)")
                     .arg(m.k == Buy ? QStringLiteral("buy") : QStringLiteral("sale"),
                          m.k == Sell ? QStringLiteral(", prnbigo") : QString())
                     .arg(n, 5, 10, QLatin1Char('0'))
                     .arg(m.o)
                     .arg(QLatin1String(m.cust))
                     .arg(m.s)
                     .arg(p)
                     .arg(m.q)
                     .arg(m.q * 1000)
                     .arg(d)
                     .arg(m.tcode)
                     .arg(m.gatype)
                     .arg(m.k == Sell ? QStringLiteral(", ''") : QString()));
            break;
        case Move:
            Exec(QStringLiteral("INSERT INTO invn_move (ocode_o, scode_o, ocode_i, scode_i, pcode, qnt, price, dealdate)"
                                " VALUES (%1, %2, %3, %4, '%5', %6, 900, '%7')")
                     .arg(m.o)
                     .arg(m.s)
                     .arg(m.o2)
                     .arg(m.s2)
                     .arg(p)
                     .arg(m.q)
                     .arg(d));
            break;
        case Adj:
            // The quantity goes in with its sign, the note as UTF-8; the expected side does the
            // split into up and down.
            Exec(QStringLiteral("INSERT INTO invn_edit (dealdate, ocode, scode, pcode, qnt, price, bigo)"
                                " VALUES ('%1', %2, %3, '%4', %5, 800, '%6')")
                     .arg(d)
                     .arg(m.o)
                     .arg(m.s)
                     .arg(p)
                     .arg(m.q)
                     .arg(QString::fromUtf8(m.note)));
            break;
        case Make:
            Exec(QStringLiteral("INSERT INTO makelist_m (ocode, scode, dealdate, pcode, qnt, price, maketype)"
                                " VALUES (%1, %2, '%3', '%4', %5, 3000, %6)")
                     .arg(m.o)
                     .arg(m.s)
                     .arg(d)
                     .arg(p)
                     .arg(m.q)
                     .arg(m.maketype));
            // The parts attach to the newest making through MAX(code), so they must follow their
            // own head row directly. They are stored for every maketype, also for the set-only
            // one, where AllRows expects no part to be listed.
            for (const auto& part : kParts)
                Exec(QStringLiteral("INSERT INTO makelist_d (code, pcode, unitqnt, qnt, price)"
                                    " SELECT MAX(code), '%1', %2, %3, 100 FROM makelist_m")
                         .arg(QLatin1String(part.p))
                         .arg(part.n)
                         .arg(m.q * part.n));
            break;
        }
    }
    // Every product block against the movements: opening, the listed rows in
    // order, the running stock, the subtotal and the closing stock.
    void Check(const Filter& f)
    {
        // Names the case in each failure below, since one test runs many filters through here.
        SCOPED_TRACE(f.name);
        // The same grid serves one case after another, so each Build has to replace what the last
        // one left.
        sp.SetMaxCols(kColCount);
        const Result r = Build(&sp, f.Opt());
        ASSERT_TRUE(r.ok);
        // Without a period the opening is the '000000' stock alone and every movement is listed
        // after it.
        const QString first = f.term ? QLatin1String(f.from) : QStringLiteral("0000");
        // The end date is included in the list, so the closing must equal the stock at the start
        // of the next day: for 2026-10-31 that is 2026-11-01.
        const QString after = f.term ? QDate::fromString(QLatin1String(f.to), Qt::ISODate).addDays(1).toString(Qt::ISODate)
                                     : QStringLiteral("9999");
        // A product is expected only if it has a row to list; stock alone is not enough. P00004 is
        // asked for too, and must stay out because Product refuses it.
        QStringList want;
        for (const char* p : {"P00001", "P00002", "P00003", "P00004"})
            if (!Listed(f, QLatin1String(p)).empty())
                want << QLatin1String(p);
        const std::vector<Block> blocks = Blocks(&sp);
        QStringList got;
        double openSum = 0, inSum = 0, outSum = 0;
        for (const Block& b : blocks) {
            SCOPED_TRACE(b.p.toStdString());
            got << b.p;
            const std::vector<Row> rows = Listed(f, b.p);
            EXPECT_DOUBLE_EQ(b.opening, Recompute(f, b.p, first));
            // A wrong number of lines ends this check here, since the loop below indexes both
            // lists with one counter.
            ASSERT_EQ(b.lines.size(), rows.size());
            // The running stock is rebuilt from the opening shown and the expected rows, and
            // compared line by line, so a wrong order shows up even when the closing is right.
            double s = b.opening, in = 0, out = 0;
            for (size_t i = 0; i < rows.size(); ++i) {
                EXPECT_EQ(b.lines[i].date, rows[i].date) << i;
                EXPECT_EQ(b.lines[i].receipt, rows[i].Receipt()) << i;
                EXPECT_DOUBLE_EQ(b.lines[i].q, rows[i].q) << i;
                s += rows[i].Effect();
                (rows[i].Receipt() ? in : out) += rows[i].q;
                EXPECT_DOUBLE_EQ(b.lines[i].stock, s) << i;
            }
            EXPECT_DOUBLE_EQ(b.in, in);
            EXPECT_DOUBLE_EQ(b.out, out);
            // For receipts only at site 1, warehouse 1 in October, P00001 opens at 86 and closes
            // at 86 + 40 - 2 + 4 + 6 + 5 = 139. The true stock of 2026-11-01 is 126, which is why
            // the comparison below leaves such lists out.
            EXPECT_DOUBLE_EQ(b.closing, s);
            // Without a customer or receipts-only choice the closing is the next day's stock.
            if (!*f.cust && !f.inOnly)
                EXPECT_DOUBLE_EQ(b.closing, Recompute(f, b.p, after));
            openSum += b.opening;
            inSum += in;
            outSum += out;
        }
        // The grid need not list products by code, so the codes are sorted before they are
        // compared; want is already in code order.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, want);
        // Guards against a case whose period or filter matches nothing, which would pass without
        // comparing a single line.
        ASSERT_FALSE(want.isEmpty()) << "a case that lists something";
        const int t = sp.MaxRows();
        EXPECT_EQ(sp.GetText(cPName, t), QStringLiteral("[합 계]"));
        EXPECT_EQ(sp.GetText(cDate, t), QStringLiteral("이월계:"));
        // The total row has no unit price and carries the sum of the openings in that column, next
        // to its caption in the date column.
        EXPECT_DOUBLE_EQ(VbVal(sp.GetText(cPrice, t)), openSum);
        EXPECT_DOUBLE_EQ(VbVal(sp.GetText(cIn, t)), inSum);
        EXPECT_DOUBLE_EQ(VbVal(sp.GetText(cOut, t)), outSum);
        EXPECT_DOUBLE_EQ(VbVal(sp.GetText(cStock, t)), openSum + inSum - outSum);
        EXPECT_DOUBLE_EQ(r.closing, openSum + inSum - outSum);
    }

    // The grid for tests that call Build directly; the window tests use the window's own.
    fpSpread sp;
    QStringList boxes;
    int answer = modMsgBox::AnsOk;
};
}

TEST_F(StockLedgerTest, EverySectionAndOpeningAgainstTheMovements)
{
    REQUIRE_FIRM();
    // The start dates are set around the base of October and the transfer of 2026-10-11. From
    // 2026-09-13, site 1, warehouse 1 must open P00001 at 100 + 20 - 15 - 10 = 95 and not at the
    // 86 of the later base; from 2026-10-12, site 1 must open at 129 with the 6 pieces from site 2
    // already in.
    const Filter cases[] = {
        {"all sites, October", 0, 0, "", "", "", true, "2026-10-01", "2026-10-31"},
        {"site 1, a transfer from site 2 in the opening", 1, 0, "", "", "", true, "2026-10-12", "2026-11-30"},
        {"site 1 warehouse 1, mid-month before the base", 1, 1, "", "", "", true, "2026-09-13", "2026-10-31"},
        {"site 2, a transfer to site 1 in the opening", 2, 0, "", "", "", true, "2026-10-12", "2026-12-31"},
        {"site 2 before the base", 2, 0, "", "", "", true, "2026-09-01", "2026-12-31"},
        {"warehouse 2 of all sites", 0, 2, "", "", "", true, "2026-10-11", "2026-11-30"},
        {"one product, November", 0, 0, "P00001", "", "", true, "2026-11-01", "2026-11-30"},
        {"a class", 0, 0, "", "", "01", true, "2026-10-01", "2026-10-31"},
        {"a typed name", 0, 0, "", "너%", "", true, "2026-09-01", "2026-11-30"},
        {"no period: the opening rows alone", 0, 0, "", "", "", false},
        {"one customer", 0, 0, "", "", "", true, "2026-10-01", "2026-10-31", "C0000002"},
        {"receipts only", 1, 1, "", "", "", true, "2026-10-01", "2026-10-31", "", true},
    };
    for (const Filter& f : cases)
        Check(f);
    // Every case lists something, so the notice for an empty period must not have come up.
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
}

TEST_F(StockLedgerTest, TheMonthBaseCarriesTheOpeningWhenEarlierLinesAreGone)
{
    REQUIRE_FIRM();
    sp.SetMaxCols(kColCount);
    const Filter f{"site 1", 1, 0, "P00001", "", "", true, "2026-11-01", "2026-11-30"};
    // Recompute reads kMoves, which the deletions below don't touch. The wanted opening stays 131:
    // the base of 96 plus 35 from October. Starting from the '000000' opening without September's
    // lines would give 135.
    const double want = Recompute(f, QStringLiteral("P00001"), QStringLiteral("2026-11-01"));
    // September's lines purged: the base of October still holds their effect.
    for (const char* t : {"buy", "sale", "invn_move", "invn_edit", "makelist_m"})
        Exec(QStringLiteral("DELETE FROM %1 WHERE dealdate < '2026-10-01'").arg(QLatin1String(t)));
    Exec("DELETE FROM sale WHERE dealdate > '2026-11-30'");
    // Site 1 has no movement of P00001 in November, so without this sale the product would not be
    // listed and there would be no opening to compare.
    Exec("INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, pnorm, qnt, dealdate, prnbigo)"
         " VALUES ('261115010001', 1, 'C0000001', 1, 'P00001', '', '', 1, '2026-11-15', '')");
    const Result r = Build(&sp, f.Opt());
    ASSERT_TRUE(r.ok);
    EXPECT_DOUBLE_EQ(r.opening, want);
    EXPECT_DOUBLE_EQ(r.closing, want - 1);
    // The openings are in the work table of the query.
    AdoConnection& w = *modReport::g_oRptConn;
    // The second Build is handed the report connection as its work connection, so that the
    // openings can be read back from the table afterwards. One row is expected, as the filter
    // names one product.
    Options o = f.Opt();
    o.work = &w;
    Build(&sp, o);
    RecordsetPtr rs = w.OpenRecordset(QStringLiteral("SELECT pcode, preqnt FROM invnlist"));
    ASSERT_EQ(rs->TotalRows(), 1u);
    EXPECT_DOUBLE_EQ(VbVal(rs->Value(0, 1)), want);
}

TEST_F(StockLedgerTest, OneDayListsTheSectionsInOrderWithTheirLabels)
{
    REQUIRE_FIRM();
    const char* day = "2026-12-01";
    int n = 100;
    // The movements go in out of section order, so that the list can only come out right by
    // sorting. The first is a sale, which belongs fifth.
    Insert({Sell, day, "P00001", 2, 1, 1, 1, 1, "C0000002", 0, 2}, ++n);
    Insert({Adj, day, "P00001", -1, 1, 1, 1, 1, "", 0, 1, 0, ""}, ++n);
    Insert({Move, day, "P00001", 3, 2, 1, 1, 1}, ++n);     // from site 2
    Insert({Move, day, "P00001", 4, 1, 1, 1, 2}, ++n);     // to warehouse 2
    // The making uses parts only: P00001 appears as an issue of 2, while the label names the set
    // and ends in (1), the number of sets made.
    Insert({Make, day, "P00003", 1, 1, 1, 1, 1, "", 0, 1, 1}, ++n);
    Insert({Adj, day, "P00001", 2, 1, 1, 1, 1, "", 0, 1, 0, "실사"}, ++n);
    Insert({Buy, day, "P00001", 5, 1, 1, 1, 1, "C0000003"}, ++n);
    // P00001 is itself the made product here, which Insert could not give without also storing
    // parts. It supplies the one section that is still missing for this product.
    Exec("INSERT INTO makelist_m (ocode, scode, dealdate, pcode, qnt, maketype, bigo) VALUES (1, 1, '2026-12-01', 'P00001', 6, 2, '')");
    sp.SetMaxCols(kColCount);
    // With one warehouse chosen each transfer shows one side only: the one from site 2 as a
    // receipt, the one to warehouse 2 as an issue.
    Options o = Filter{"", 1, 1, "P00001", "", "", true, day, day}.Opt();
    Build(&sp, o);
    QStringList labels;
    // Row 1 is the opening, so the eight movements stand in rows 2 to 9, the four receipts first.
    for (int r = 2; r <= 9; ++r)
        labels << sp.GetText(cLabel, r);
    EXPECT_EQ(labels, (QStringList{"서해", "사업장이동入(강남지점出)", "재고조정入(실사)", "세트구성", "[샘플]동해",
                                   "창고이동出(제2창고入)", "재고조정出", "세트: 공구세트 (1)"}));
    // Receipts marked on the unit price in date order.
    EXPECT_EQ(sp.CellForeColor(cPrice, 2), kBlue);
    // Row 6 is the sale, the first issue after the receipts.
    EXPECT_NE(sp.CellForeColor(cPrice, 6), kBlue);
    // Insert stores an empty norm on purchases and sales, so this text cannot have come from the
    // line itself.
    EXPECT_EQ(sp.GetText(cPNorm, 2), QStringLiteral("M6"));
}

TEST_F(StockLedgerTest, InOutOrderDrawsIssuesOnTheStockFirst)
{
    REQUIRE_FIRM();
    sp.SetMaxCols(kColCount);
    // P00002 alone at site 1, warehouse 1: opening 2, two receipts, four issues.
    Exec("DELETE FROM invn_base");
    // Everything is cleared, since any seeded movement or base would change the opening stock that
    // decides the order.
    Exec("DELETE FROM buy");
    Exec("DELETE FROM sale");
    Exec("DELETE FROM invn_move");
    Exec("DELETE FROM invn_edit");
    Exec("DELETE FROM makelist_m");
    Exec("DELETE FROM makelist_d");
    Exec("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, qnt) VALUES ('000000', 1, 1, 'P00002', 2)");
    int n = 200;
    Insert({Buy, "2026-12-01", "P00002", 10}, ++n);
    Insert({Sell, "2026-12-02", "P00002", 1}, ++n);
    Insert({Sell, "2026-12-03", "P00002", 4}, ++n);
    Insert({Buy, "2026-12-04", "P00002", 3}, ++n);
    Insert({Sell, "2026-12-05", "P00002", 9}, ++n);
    Insert({Sell, "2026-12-06", "P00002", 5}, ++n);
    Options o = Filter{"", 1, 1, "", "", "", true, "2026-12-01", "2026-12-31"}.Opt();
    o.order = InOut;
    Build(&sp, o);
    std::vector<Block> b = Blocks(&sp);
    ASSERT_EQ(b.size(), 1u);
    QStringList seq;
    // Each line becomes its day and a sign, plus for a receipt, so the whole order can be compared
    // at once.
    for (const auto& l : b[0].lines)
        seq << l.date.right(2) + (l.receipt ? QStringLiteral("+") : QStringLiteral("-"));
    // Issues while the stock is above 0, a receipt once it is not, even when
    // dated earlier; after the last receipt the rest, below 0.
    EXPECT_EQ(seq, (QStringList{"02-", "03-", "01+", "05-", "04+", "06-"}));
    // The order changes the running stock but not the closing: the receipts add up to 13 and the
    // issues to 19.
    EXPECT_DOUBLE_EQ(b[0].closing, 2 + 13 - 19);
    EXPECT_DOUBLE_EQ(b[0].lines.back().stock, -4);
    // The whole receipt row is blue in this order.
    const int receiptRow = 4;
    // The opening and two issues stand above it, so row 4 is the first receipt.
    EXPECT_FALSE(sp.GetText(cIn, receiptRow).isEmpty());
    EXPECT_EQ(sp.CellForeColor(cLabel, receiptRow), kBlue);
    // An opening of 0: the first receipt comes before any issue.
    Exec("DELETE FROM invn_base");
    Build(&sp, o);
    b = Blocks(&sp);
    // A stock of exactly 0 counts as used up; an issue is drawn only while something is left.
    EXPECT_TRUE(b[0].lines.front().receipt);
    EXPECT_EQ(b[0].lines.front().date, QStringLiteral("2026-12-01"));
}

TEST_F(StockLedgerTest, NothingInThePeriodSaysSoAndListsNothing)
{
    REQUIRE_FIRM();
    sp.SetMaxCols(kColCount);
    const Result r = Build(&sp, Filter{"", 0, 0, "", "", "", true, "2027-01-01", "2027-01-31"}.Opt());
    // An empty result is still a success: ok stays true, and only found and the notice tell that
    // nothing was listed.
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.found);
    EXPECT_EQ(sp.MaxRows(), 0);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("기간내 입출자료가 존재하지 않습니다.")});
    // A typed name is a pattern as typed: no wildcard is added, and a quote is text.
    boxes.clear();
    // The product is named 너트, so a bare 너 matches nothing, whereas 너% does in the first test.
    Build(&sp, Filter{"", 0, 0, "", "너", "", false}.Opt());
    EXPECT_EQ(sp.MaxRows(), 0);
    Build(&sp, Filter{"", 0, 0, "", "x' OR '1'='1", "", false}.Opt());
    EXPECT_EQ(sp.MaxRows(), 0);
    // One notice for each of the two queries, counted from the clearing above.
    EXPECT_EQ(boxes.size(), 2);
}

TEST_F(StockLedgerTest, WindowDrivenWithKeysAndOptions)
{
    REQUIRE_FIRM();
    // The form has to be registered before FormRegistry can hand it out by name.
    StockReportForms::Register();
    // The count is shared state outside the fixture, so the test sets it back to 1 at its end for
    // the tests that follow.
    modMain::OfficeCount = 2;
    // Stored before the window is fetched; with this value the three code columns checked below
    // must be visible.
    VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config"), QStringLiteral("전표_표시상품코드"), QStringLiteral("7"));
    TaskForm* tf = FormRegistry::Get(QStringLiteral("FrmRPT_invnIO"));
    ASSERT_NE(tf, nullptr) << boxes.join(QLatin1Char('|')).toStdString();
    auto* w = qobject_cast<FrmRPT_invnIO*>(tf);
    ASSERT_NE(w, nullptr) << tf->metaObject()->className();
    w->Show();
    EXPECT_EQ(w->Caption(), QStringLiteral("수불 현황"));
    // Two sites and no right to the other's stock: the notice, the user's site locked.
    EXPECT_TRUE(boxes.value(0).startsWith(QStringLiteral("현재 로그인한 사용자(")));
    EXPECT_EQ(w->hcmbBPlace()->Text2(), QStringLiteral("1"));
    fpSpread* g = w->spList();
    EXPECT_EQ(g->MaxRows(), 0);
    for (int c : {cCode2, cBCode, cPCode})
        EXPECT_FALSE(g->IsColHidden(c));
    EXPECT_TRUE(w->chkTerm()->isChecked());
    EXPECT_TRUE(w->optSort(0)->isChecked());
    // The user's site, the warehouse 1 (the default), October, F5.
    w->hmDate()->SetText1(QStringLiteral("2026-10-01"));
    w->hmDate()->SetText2(QStringLiteral("2026-10-31"));
    w->hcmbSHouse()->FindCODE(QStringLiteral("1"), true);
    QTest::keyClick(w, Qt::Key_F5);
    ASSERT_GT(g->MaxRows(), 0);
    // States the same choices as were made in the window, so that Recompute can judge the list
    // without asking the window.
    const Filter f{"window", 1, 1, "", "", "", true, "2026-10-01", "2026-10-31"};
    const std::vector<Block> blocks = Blocks(g);
    ASSERT_FALSE(blocks.empty());
    for (const Block& b : blocks) {
        EXPECT_DOUBLE_EQ(b.opening, Recompute(f, b.p, QStringLiteral("2026-10-01"))) << b.p.toStdString();
        EXPECT_DOUBLE_EQ(b.closing, Recompute(f, b.p, QStringLiteral("2026-11-01"))) << b.p.toStdString();
    }
    // The figures agree with the database's own sum of the stock moves.
    const double dbIn = Num("SELECT SUM(qnt) FROM buy WHERE ocode = 1 AND scode = 1 AND gatype <> 1 AND pcode <> 'P00004'"
                            " AND dealdate BETWEEN '2026-10-01' AND '2026-10-31'");
    // A blue price marks a receipt, and a label that is just a customer's name marks a purchase
    // among the receipts, as the others carry labels of their own. The sum must be 40 - 2 = 38,
    // returns included.
    double gridBuy = 0;
    for (int r = 1; r < g->MaxRows(); ++r)
        if (!modSpread60::IsSubTotRow(g, r) && g->CellForeColor(cPrice, r) == StockLedger::kBlue &&
            QStringList{"동해", "서해", "한빛"}.contains(g->GetText(cLabel, r)))
            gridBuy += VbVal(g->GetText(cIn, r));
    EXPECT_DOUBLE_EQ(gridBuy, dbIn);
    EXPECT_EQ(g->ActiveRow(), 1);
    EXPECT_EQ(g->ActiveCol(), cPName);
    // The period on the print header is that of the list shown.
    w->hmDate()->SetText1(QStringLiteral("2026-01-01"));
    EXPECT_TRUE(w->PrintHeader().contains(QStringLiteral("2026-10-01~2026-10-31")));
    EXPECT_TRUE(w->PrintHeader().contains(QStringLiteral("창고: ") + w->hcmbSHouse()->Text()));
    w->hmDate()->SetText1(QStringLiteral("2026-10-01"));
    // In-out order with one warehouse: stored, the grid emptied, F5 lists it.
    w->optSort(1)->setChecked(true);
    EXPECT_EQ(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config_Form"), QStringLiteral("수불현황_정렬방식")),
              QStringLiteral("1"));
    EXPECT_EQ(g->MaxRows(), 0);
    QTest::keyClick(w, Qt::Key_F5);
    EXPECT_GT(g->MaxRows(), 0);
    // The total must be that of the date order, 126 + 35 + 5 = 166, as the order moves lines but
    // not quantities.
    EXPECT_DOUBLE_EQ(w->LastResult().closing, Recompute(f, QStringLiteral("P00001"), QStringLiteral("2026-11-01")) +
                                                  Recompute(f, QStringLiteral("P00002"), QStringLiteral("2026-11-01")) +
                                                  Recompute(f, QStringLiteral("P00003"), QStringLiteral("2026-11-01")));
    // With every warehouse the notice, then the date order.
    boxes.clear();
    // Index 0 stands for every warehouse. Changing the choice empties the grid and shows nothing
    // until the next query.
    w->hcmbSHouse()->SetListIndex(0);
    EXPECT_EQ(g->MaxRows(), 0);
    w->btnQuery()->click();
    EXPECT_EQ(boxes.value(0), QStringLiteral("전체창고로 조회시 입출순이 지원되지 않기 때문에\n일자순으로 정렬됩니다."));
    // The fallback applies to this list alone: the in-out button stays checked although the rows
    // come in date order.
    EXPECT_TRUE(w->optSort(1)->isChecked());
    EXPECT_GT(g->MaxRows(), 0);
    // Receipts only empties the grid; the next query lists no issue.
    w->chkInOnly()->setChecked(true);
    EXPECT_EQ(g->MaxRows(), 0);
    QTest::keyClick(w, Qt::Key_F5);
    for (int r = 1; r < g->MaxRows(); ++r)
        if (!modSpread60::IsSubTotRow(g, r))
            EXPECT_TRUE(g->GetText(cOut, r).isEmpty()) << r;
    // The window's openings are its own work table, emptied when it closes.
    const QString table = w->Work().Invnlist();
    EXPECT_NE(table, QStringLiteral("invnlist"));
    EXPECT_GT(modReport::CountData(table), 0);
    w->Unload();
    EXPECT_EQ(modReport::CountData(table), 0);
    modMain::OfficeCount = 1;
}

// Every row of one product's ledger over two days whose lines of one
// section sort by their codes as text, letter case ignored, and transfers
// by their numbers: date, price, receipt, issue, stock and label.
TEST_F(StockLedgerTest, OneProductKeepsEveryRowInItsOrder)
{
    REQUIRE_FIRM();
    // The expected order is A1, x10, X11, X9. Comparing by number would put X9 before x10, and
    // heeding case would put X11 before x10; the quantities 4, 1, 2, 3 tell the lines apart.
    const std::pair<const char*, int> sales[] = {{"x10", 1}, {"X11", 2}, {"X9", 3}, {"A1", 4}};
    for (const auto& [code, q] : sales)
        Exec(QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, pnorm, qnt, price, amount, total, dealdate,"
                            " tcode, gatype, prnbigo) VALUES ('%1', 1, 'C0000002', 1, 'P00001', '', '', %2, 1000, 1000, 1000, '2026-12-02',"
                            " 1, 0, '')")
                 .arg(QLatin1String(code))
                 .arg(q));
    // The quantities rise with each insertion, so the receipt column shows directly whether the
    // ten transfers kept their order. The number passed is 0 because Insert doesn't use it for
    // transfers.
    for (int q : {5, 6, 7, 8, 9, 10, 11, 12, 13, 14})
        Insert({Move, "2026-12-02", "P00001", q, 2, 1, 1, 1}, 0);
    // Entered with the higher code first: the purchase of 2 with code 93 must still be listed
    // before the purchase of 4 with code 97.
    Insert({Buy, "2026-12-03", "P00001", 4, 1, 1, 1, 1, "C0000003"}, 97);
    Insert({Buy, "2026-12-03", "P00001", 2, 1, 1, 1, 1, "C0000003"}, 93);
    Exec("UPDATE product_m SET name = '볼트', norm = 'M6', code2 = 'B-1', bcode = '8801' WHERE code = 'P00001'");
    sp.SetMaxCols(kColCount);
    const Result r = Build(&sp, Filter{"", 1, 0, "P00001", "", "", true, "2026-12-02", "2026-12-03"}.Opt());
    ASSERT_TRUE(r.ok);
    // The product's texts on every row but the total.
    const QStringList named = GridRows(&sp, {cCode2, cBCode, cPCode, cPName, cPNorm});
    // One opening, ten transfers, four sales, two purchases and the total make 18 rows; the loop
    // stops before the total.
    ASSERT_EQ(named.size(), 18);
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(named[i], QStringLiteral("B-1|8801|P00001|볼트|M6")) << i;
    const QStringList shown = GridRows(&sp, {cDate, cPrice, cIn, cOut, cStock, cLabel});
    const QStringList want = {
        "[전기이월]||||131|",
        "2026-12-02|900|5||136|사업장이동入(강남지점出)",
        "2026-12-02|900|6||142|사업장이동入(강남지점出)",
        "2026-12-02|900|7||149|사업장이동入(강남지점出)",
        "2026-12-02|900|8||157|사업장이동入(강남지점出)",
        "2026-12-02|900|9||166|사업장이동入(강남지점出)",
        "2026-12-02|900|10||176|사업장이동入(강남지점出)",
        "2026-12-02|900|11||187|사업장이동入(강남지점出)",
        "2026-12-02|900|12||199|사업장이동入(강남지점出)",
        "2026-12-02|900|13||212|사업장이동入(강남지점出)",
        "2026-12-02|900|14||226|사업장이동入(강남지점出)",
        "2026-12-02|1000||4|222|동해",
        "2026-12-02|1000||1|221|동해",
        "2026-12-02|1000||2|219|동해",
        "2026-12-02|1000||3|216|동해",
        "2026-12-03|1000|2||218|서해",
        "2026-12-03|1000|4||222|서해",
        "이월계:|131|101|10|222|",
    };
    // The total agrees with the lines: receipts of 95 in transfers and 6 in purchases give 101,
    // issues 10, and 131 + 101 - 10 = 222.
    EXPECT_EQ(shown, want);
}

namespace {
// Every cell of the window's grid, a row a text: the text of each column
// (and what it shows when that differs), the row's tag, the columns drawn blue, and the look of
// the name cell (back colour, bold, locked).
QStringList Shown(fpSpread* g)
{
    QStringList rows;
    for (int r = 1; r <= g->MaxRows(); ++r) {
        // Formulas are added to a row's text only when there are some, so an expected row without
        // the " f " part also states that no cell of it holds a formula.
        QString blue, formulas;
        for (int c = 1; c <= g->MaxCols(); ++c) {
            if (g->CellForeColor(c, r) == kBlue)
                blue += QString::number(c) + QLatin1Char(' ');
            if (!g->GetFormula(c, r).isEmpty())
                formulas += QString::number(c) + QLatin1Char('=') + g->GetFormula(c, r) + QLatin1Char(' ');
        }
        // Column 0 holds the row's tag, such as subtot or gndtot. A row with no blue cell keeps an
        // empty list there, hence the two spaces before "look" in the expected texts.
        rows << RowTexts(g, r) + QStringLiteral(" #") + g->GetCellTag(0, r) + QStringLiteral(" blue ") +
                    blue.trimmed() + QStringLiteral(" look ") + QString::number(g->CellBackColor(cPName, r), 16) +
                    (g->CellFontBold(cPName, r) ? QStringLiteral(" bold") : QString()) +
                    (g->IsCellLocked(cPName, r) ? QStringLiteral(" locked") : QString()) +
                    (formulas.isEmpty() ? QString() : QStringLiteral(" f ") + formulas.trimmed());
    }
    return rows;
}
}

// What the window shows, every row and column, for one product (each
// section, both orders, a set with its making) and for all products with
// their subtotals, listed by F5 as a user would.
TEST_F(StockLedgerTest, TheWindowShowsEveryCellOfTheLedger)
{
    REQUIRE_FIRM();
    StockReportForms::Register();
    Exec("UPDATE product_m SET code2 = 'B-1', bcode = '8801' WHERE code = 'P00001'");
    // Quantities with decimals, on both sides.
    Insert({Buy, "2026-11-20", "P00001", 2.35, 1, 1, 1, 1, "C0000003"}, 301);
    Insert({Sell, "2026-11-20", "P00001", 0.1}, 302);
    auto* w = qobject_cast<FrmRPT_invnIO*>(FormRegistry::Get(QStringLiteral("FrmRPT_invnIO")));
    ASSERT_NE(w, nullptr);
    w->Show();
    fpSpread* g = w->spList();
    // Each case sets every control, because one window serves them all and would otherwise keep
    // the choice of the case before.
    const struct Case {
        const char* name;
        const char* pcode;
        // These are positions in the lists, not codes. Site index 1 selects site 2 here, as the
        // opening of 30 for P00001 shows.
        int site, shouse;  // list index: 0 every one
        // The value is also used as the index of the sort button, so ByDate and InOut must match
        // the order of the two buttons.
        int order;
        const char* from;
        const char* to;
        QStringList want;
    } cases[] = {
        {"one product, every site, date order", "P00001", 0, 0, ByDate, "2026-09-01", "2026-11-30", {
             "B-1|8801|P00001|볼트|M6|[전기이월]||||130| # blue 10 look ffffff locked",
             "B-1|8801|P00001|볼트|M6|2026-09-03|1000=1,000|20||150|한빛 # blue 7 look fbf9f3 locked",
             "B-1|8801|P00001|볼트|M6|2026-09-10|1000=1,000||15|135|동해 # blue  look ffffff locked",
             "B-1|8801|P00001|볼트|M6|2026-09-12|900|10||145|창고이동入(기본창고出) # blue 7 look fbf9f3 locked",
             "B-1|8801|P00001|볼트|M6|2026-09-12|900||10|135|창고이동出(제2창고入) # blue  look ffffff locked",
             "B-1|8801|P00001|볼트|M6|2026-09-15|900|5||140|사업장이동入(노르할Soft(본사)出) # blue 7 look fbf9f3 locked",
             "B-1|8801|P00001|볼트|M6|2026-09-15|900||5|135|사업장이동出(강남지점入) # blue  look ffffff locked",
             "B-1|8801|P00001|볼트|M6|2026-09-25|100||4|131|세트: 공구세트 (2) # blue  look fbf9f3 locked",
             "B-1|8801|P00001|볼트|M6|2026-10-05|1000=1,000|40||171|동해 # blue 7 look ffffff locked",
             "B-1|8801|P00001|볼트|M6|2026-10-05|1000=1,000|-2||169|동해 # blue 7 look fbf9f3 locked",
             "B-1|8801|P00001|볼트|M6|2026-10-05|1000=1,000||7|162|한빛 # blue  look ffffff locked",
             "B-1|8801|P00001|볼트|M6|2026-10-07|1000=1,000||3|159|한빛 # blue  look fbf9f3 locked",
             "B-1|8801|P00001|볼트|M6|2026-10-08|1000=1,000||1|158|[샘플]서해 # blue  look ffffff locked",
             "B-1|8801|P00001|볼트|M6|2026-10-10|900|4||162|창고이동入(제2창고出) # blue 7 look fbf9f3 locked",
             "B-1|8801|P00001|볼트|M6|2026-10-10|900||4|158|창고이동出(기본창고入) # blue  look ffffff locked",
             "B-1|8801|P00001|볼트|M6|2026-10-11|900|6||164|사업장이동入(강남지점出) # blue 7 look fbf9f3 locked",
             "B-1|8801|P00001|볼트|M6|2026-10-11|900||6|158|사업장이동出(노르할Soft(본사)入) # blue  look ffffff locked",
             "B-1|8801|P00001|볼트|M6|2026-10-12|800|5||163|재고조정入(실사) # blue 7 look fbf9f3 locked",
             "B-1|8801|P00001|볼트|M6|2026-10-12|800||1|162|재고조정出 # blue  look ffffff locked",
             "B-1|8801|P00001|볼트|M6|2026-10-15|100||2|160|세트: 공구세트 (1) # blue  look fbf9f3 locked",
             "B-1|8801|P00001|볼트|M6|2026-11-03|1000=1,000||2|158|서해 # blue  look ffffff locked",
             "B-1|8801|P00001|볼트|M6|2026-11-20|1000=1,000|2.35=2||160.35=160|서해 # blue 7 look fbf9f3 locked",
             "B-1|8801|P00001|볼트|M6|2026-11-20|1000=1,000||0.1=0|160.25=160|한빛 # blue  look ffffff locked",
             "|||[합 계]||이월계:|130|90.35=90|60.1=60|160.25=160| #gndtot blue  look e0f0e0 bold locked",
         }},
        {"one product, a warehouse, in-out order", "P00001", 1, 1, InOut, "2026-09-01", "2026-11-30", {
             "B-1|8801|P00001|볼트|M6|[전기이월]||||30| # blue 10 look ffffff locked",
             "B-1|8801|P00001|볼트|M6|2026-10-11|900||6|24|사업장이동出(노르할Soft(본사)入) # blue  look fbf9f3 locked",
             "B-1|8801|P00001|볼트|M6|2026-11-03|1000=1,000||2|22|서해 # blue  look ffffff locked",
             "B-1|8801|P00001|볼트|M6|2026-09-15|900|5||27|사업장이동入(노르할Soft(본사)出) # blue 1 2 3 4 5 6 7 8 9 10 11 look fbf9f3 locked",
             "|||[합 계]||이월계:|30|5|8|27| #gndtot blue  look e0f0e0 bold locked",
         }},
        {"a set made and taken apart", "P00003", 0, 0, ByDate, "2026-09-01", "2026-10-31", {
             "|8803|P00003|공구세트| |[전기이월]||||0| # blue 10 look ffffff locked",
             "|8803|P00003|공구세트| |2026-09-25|3000=3,000|2||2|세트구성 # blue 7 look fbf9f3 locked",
             "|8803|P00003|공구세트| |2026-10-16|3000=3,000|3||5|세트구성 # blue 7 look ffffff locked",
             "|||[합 계]||이월계:|0|5|0|5| #gndtot blue  look e0f0e0 bold locked",
         }},
        {"every product with subtotals", "", 1, 0, ByDate, "2026-10-01", "2026-11-30", {
             "|8802|P00002|너트| |[전기이월]||||0| # blue 10 look ffffff locked",
             "|8802|P00002|너트| |2026-11-02|1000=1,000|12||12|서해 # blue 7 look fbf9f3 locked",
             "|||||[소 계]||12|0|12| #subtot blue  look e0ffe0 bold locked",
             "B-1|8801|P00001|볼트|M6|[전기이월]||||35| # blue 10 look fbf9f3 locked",
             "B-1|8801|P00001|볼트|M6|2026-10-11|900||6|29|사업장이동出(노르할Soft(본사)入) # blue  look ffffff locked",
             "B-1|8801|P00001|볼트|M6|2026-11-03|1000=1,000||2|27|서해 # blue  look fbf9f3 locked",
             "|||||[소 계]||0|8|27| #subtot blue  look e0ffe0 bold locked",
             "|||[합 계]||이월계:|35|12|8|39| #gndtot blue  look e0f0e0 bold locked",
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w->fbProd()->SetCODE(QLatin1String(c.pcode));
        w->hcmbBPlace()->SetListIndex(c.site);
        w->hcmbSHouse()->SetListIndex(c.shouse);
        w->optSort(c.order)->setChecked(true);
        w->hmDate()->SetText1(QLatin1String(c.from));
        w->hmDate()->SetText2(QLatin1String(c.to));
        QTest::keyClick(w, Qt::Key_F5);
        const QStringList shown = Shown(g);
        // On a mismatch the message prints the rows quoted and separated by commas, in the form of
        // the expected lists above, which makes the two easy to compare.
        EXPECT_EQ(shown, c.want) << ('"' + shown.join(QStringLiteral("\",\n\"")) + '"').toStdString();
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
    // A hidden product and a code of none list nothing, with the notice.
    for (const char* p : {"P00004", "P09999"}) {
        w->fbProd()->SetCODE(QLatin1String(p));
        w->hmDate()->SetText1(QStringLiteral("2026-09-01"));
        QTest::keyClick(w, Qt::Key_F5);
        EXPECT_EQ(g->MaxRows(), 0) << p;
    }
    // No box had come up before the loop, so the two notices belong to the two codes, one each.
    EXPECT_EQ(boxes, QStringList(2, QStringLiteral("기간내 입출자료가 존재하지 않습니다.")));
    w->Unload();
}
