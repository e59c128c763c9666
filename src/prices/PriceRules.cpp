/*
 * Holds the arithmetic of numbered prices, the storage of their names and the two copies of head
 * office prices to other sites. Applied turns a stored value and a base price into a unit price,
 * and WonRound is a separate step that the caller adds. Each copy runs in one transaction that
 * stops at the first failed statement, and settled then turns its count into changed or failed
 * rows. Site 1 is the source of both copies.
 */
#include "prices/PriceRules.h"
#include "core/util/Clock.h"
#include "ui/grid/FrmProgress.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMath.h"
#include "ui/controls/MasterData.h"

#include <QDateTime>

namespace {
// A copy that did not commit wrote nothing: the rows it counted failed.
PriceRules::Counts settled(PriceRules::Counts c, bool committed)
{
    c.committed = committed;
    if (!committed) {
        // If a copy counted 7 rows and then did not commit, the result is 7 failed and 0 changed.
        c.failed = c.changed;
        c.changed = 0;
    }
    return c;
}
}

namespace PriceRules {
// Method 0 ignores the basis, 1 adds to it and 2 takes a percentage of it, not on top of it: value
// 90 on a basis of 1000 gives 900. Only the percentage is rounded here, to the configured price
// decimals. An unknown method gives 0.
double Applied(int method, double value, double basis)
{
    switch (method) {
    case 0: return value;
    case 1: return basis + value;
    case 2: return modMath::RoundNum(value / 100.0 * basis, modMain::PriceDecimals);
    default: return 0;
    }
}

// Rounds to nearest, up or by cutting off, according to the configured mode; any other mode
// returns the price unchanged.
double WonRound(double v)
{
    switch (modMain::WonUnitMode) {
    case 1: return modMath::RoundNum(v, modMain::WonUnitDigits);
    case 2: return modMath::RoundUpNum(v, modMain::WonUnitDigits);
    case 3: return modMath::TruncNum(v, modMain::WonUnitDigits);
    default: return v;
    }
}

// Callers join the result into SQL text, so it must stay limited to fixed column names. An unknown
// basis gives an empty string, which they test before building a query.
QString BasisColumn(int basis)
{
    switch (basis) {
    case 0: return QStringLiteral("buyprice");
    case 1: return QStringLiteral("saleprice");
    case 2: return QStringLiteral("baseprice");
    default: return {};
    }
}

double BasisPrice(const QString& pcode)
{
    const QString col = BasisColumn(modMain::MultiPriceBasis);
    // With no basis the price counts as 0; a surcharge then stands alone and a percentage comes to
    // 0.
    if (col.isEmpty())
        return 0;
    return VbVal(MasterData::Value(QStringLiteral("SELECT ") + col +
                                       QStringLiteral(" FROM product_d WHERE pcode = ? AND ocode = ?"),
                                   {pcode, int(modMain::CurSiteCode)}));
}

// Returns the names keyed and sorted by price number, which callers rely on when they walk the map
// in order.
QMap<int, QString> StoredNames()
{
    QMap<int, QString> names;
    // In LIKE a plain underscore matches any character; the ! makes it a literal one, so only keys
    // with that exact prefix are found.
    const MasterRows q = MasterData::Query(QStringLiteral(
        "SELECT o.optname, o.optvalue FROM options AS o WHERE o.optname LIKE '다중단가명!_%' ESCAPE '!' "
        "ORDER BY o.optname"));
    for (int r = 0; r < q.Count(); ++r) {
        // The last three characters are the number: "다중단가명_012" gives 12. An ending that yields no
        // positive number is skipped.
        const int no = int(VbVal(q.Value(r, QStringLiteral("optname")).right(3)));
        if (no > 0)
            names.insert(no, q.Value(r, QStringLiteral("optvalue")));
    }
    return names;
}

// Number 7 becomes "다중단가명_007". The padding has to match the three characters StoredNames reads
// back, so numbers from 1 to 999 survive the round trip.
QString NameKey(int no)
{
    return QStringLiteral("다중단가명_") + QStringLiteral("%1").arg(no, 3, 10, QLatin1Char('0'));
}

bool SaveName(int no, const QString& name)
{
    // Replaced in place, so that a failed write keeps the old name.
    bool stored = false;
    const SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
        const QString key = NameKey(no);
        const SqlResult u = tx.Execute(QStringLiteral("UPDATE options SET optvalue = ? WHERE optname = ?"), {name, key});
        if (!u.Ok())
            return false;
        // The row is counted instead of trusting the UPDATE's affected rows, because MySQL can
        // report 0 when the new text equals the old one, and an INSERT would then add a second
        // row.
        const SqlResult n = tx.Query(QStringLiteral("SELECT COUNT(*) FROM options WHERE optname = ?"), {key});
        if (!n.Ok())
            return false;
        if (n.Empty() || n.Row(0).Num(0) == 0) {
            const SqlResult i =
                tx.Execute(QStringLiteral("INSERT INTO options (optname, optvalue) VALUES (?, ?)"), {key, name});
            if (!i.Ok() || i.Affected() == 0)
                return false;
        }
        stored = true;
        return true;
    });
    // Success needs both the finished steps and the transaction's own result, so a failed commit
    // is reported as a failed save.
    return r.Ok() && stored;
}

// Looks across all products and sites of the part. With no rows MAX is null, which reads as 0.
int MaxPriceNo(int part)
{
    return int(VbVal(MasterData::Value(QStringLiteral("SELECT MAX(pseq) FROM multy_price WHERE part = ?"), {part})));
}

QString Now()
{
    return Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

namespace {
// The progress window of one try of a copy; it is gone before a failure is
// reported, which happens after the rollback.
struct ProgressScope {
    // With no rows to copy the progress window is not opened.
    ProgressScope(const QString& title, int rows)
    {
        if (rows > 0)
            FrmProgress::SetFormMode(title, rows);
    }
    // Runs on each way out of the try, including the early returns after a failed statement.
    ~ProgressScope() { FrmProgress::Unload(); }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;
};
}

// Brings each head office price to the site by updating the row with the same part, product and
// number, or inserting it if there is none. Prices that exist only at the site are left alone.
Counts CopyHeadOfficeMultiPrices(int site)
{
    Counts c;
    if (site == 1)
        return c;
    const SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
        // The count starts again with each try, so rows of a try that was rolled back are not
        // added to the next.
        c = Counts{};
        const SqlResult src = tx.Query(QStringLiteral(
            "SELECT part, pcode, pseq, price, pricetype, bigo FROM multy_price WHERE ocode = 1 ORDER BY code"));
        if (!src.Ok())
            return false;
        // Taken once, so the rows written in one try carry the same lastmodify.
        const QString now = Now();
        const ProgressScope progress(QStringLiteral("다중단가 복사중..."), src.RowCount());
        for (int i = 0; i < src.RowCount(); ++i) {
            const SqlRow row = src.Row(i);
            const int part = int(row.Num(0));
            const QString pcode = row.Text(1);
            const long long pseq = static_cast<long long>(row.Num(2));
            const double price = row.Num(3);
            const int type = int(row.Num(4));
            const QString bigo = row.Text(5);
            // The count decides between UPDATE and INSERT, so running the copy again does not
            // double the rows.
            const SqlResult n = tx.Query(
                QStringLiteral("SELECT COUNT(*) FROM multy_price WHERE ocode = ? AND part = ? AND pcode = ? AND pseq = ?"),
                {site, part, pcode, pseq});
            if (!n.Ok())
                return false;
            SqlResult w = n.Row(0).Num(0) > 0
                              ? tx.Execute(QStringLiteral("UPDATE multy_price SET price = ?, pricetype = ?, bigo = ?, "
                                                          "lastmodify = ? WHERE ocode = ? AND part = ? AND pcode = ? "
                                                          "AND pseq = ?"),
                                           {price, type, bigo, now, site, part, pcode, pseq})
                              : tx.Execute(QStringLiteral("INSERT INTO multy_price (ocode, part, pcode, pseq, price, "
                                                          "pricetype, bigo, lastmodify) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                           {site, part, pcode, pseq, price, type, bigo, now});
            if (!w.Ok())
                return false;
            if (w.Affected() > 0)
                ++c.changed;
            FrmProgress::ProgInc();
        }
        return true;
    });
    return settled(c, r.Ok());
}

// Updates existing branch rows and inserts none, so a product without a row at a branch is passed
// over there. The changed count is of products: one altered at three branches counts once.
Counts CopyPricesToBranches(const QList<int>& sites, int kind, bool openingStock)
{
    Counts c;
    // An empty list would produce "IN ()", which is not valid SQL.
    if (sites.isEmpty())
        return c;
    QString in;
    SqlValues siteValues;
    // Three sites give "?, ?, ?" and three values in the same order.
    for (int s : sites) {
        in += in.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        siteValues.push_back(s);
    }
    const QString siteCond = QStringLiteral(" AND ocode IN (") + in + QStringLiteral(")");
    const SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
        c = Counts{};
        // The head office's rows read locked: a change of them another
        // workstation is storing is waited for and copied as committed,
        // never an older price over a branch row it has changed too.
        const SqlResult src = tx.Query(QStringLiteral(
            "SELECT pcode, buyprice, saleprice, baseprice, buypricepct, salepricepct FROM product_d WHERE ocode = 1 "
            "LOCK IN SHARE MODE"));
        if (!src.Ok())
            return false;
        // Stock prices add a second step for each product, so 100 products make 200 steps,
        // matching the two ProgInc calls below.
        const ProgressScope progress(QStringLiteral("단가 복사중..."), src.RowCount() * (openingStock ? 2 : 1));
        for (int i = 0; i < src.RowCount(); ++i) {
            const SqlRow row = src.Row(i);
            SqlValues v;
            QString sql;
            if (kind == 1) {
                // Kind 1 makes the head office's sale price the branch's purchase price: a sale
                // price of 1200 is stored as buyprice 1200, and the branch's other prices stay as
                // they are.
                sql = QStringLiteral("UPDATE product_d SET buyprice = ? WHERE pcode = ?");
                v = {row.Num(2), row.Text(0)};
            } else {
                sql = QStringLiteral("UPDATE product_d SET buyprice = ?, saleprice = ?, baseprice = ?, buypricepct = ?, "
                                     "salepricepct = ? WHERE pcode = ?");
                v = {row.Num(1), row.Num(2), row.Num(3), row.Num(4), row.Num(5), row.Text(0)};
            }
            // The site values go last because the site condition is appended after the product's
            // placeholder.
            for (const SqlValue& s : siteValues)
                v.push_back(s);
            SqlResult w = tx.Execute(sql + siteCond, v);
            if (!w.Ok())
                return false;
            bool changed = w.Affected() > 0;
            if (openingStock) {
                // The stock price follows the purchase price just given to the branch, so it
                // depends on kind in the same way.
                SqlValues b = {kind == 1 ? row.Num(2) : row.Num(1), row.Text(0)};
                for (const SqlValue& s : siteValues)
                    b.push_back(s);
                SqlResult o = tx.Execute(QStringLiteral("UPDATE invn_base SET price = ? WHERE pcode = ?") + siteCond +
                                             QStringLiteral(" AND yyyymm = '000000'"),
                                         b);
                if (!o.Ok())
                    return false;
                changed = changed || o.Affected() > 0;
                FrmProgress::ProgInc();
            }
            if (changed)
                ++c.changed;
            FrmProgress::ProgInc();
        }
        return true;
    });
    return settled(c, r.Ok());
}
}
