#include "FirmGen.h"
#include "FirmDb.h"
#include "LockMonBaseline.h"
#include "core/util/Cp949.h"

#include <QDate>
#include <QElapsedTimer>
#include <cmath>
#include <mysql.h>
#include <random>
#include <vector>

namespace FirmGen {
namespace {
// Multi-row INSERTs of one table, sent when a batch is full; the text is
// built as code page 949 bytes, as the connection expects.
class Inserter {
public:
    Inserter(MYSQL* c, const char* head, int batch, QString* err) : c(c), head(head), batch(batch), err(err) {}
    bool Add(const QByteArray& values)
    {
        if (n > 0)
            buf += ',';
        else
            buf = head;
        buf += values;
        if (++n >= batch)
            return Flush();
        return true;
    }
    bool Flush()
    {
        if (n == 0)
            return true;
        n = 0;
        if (mysql_real_query(c, buf.constData(), (unsigned long)buf.size()) != 0) {
            *err = QString::fromUtf8(mysql_error(c));
            return false;
        }
        return true;
    }

private:
    MYSQL* c;
    QByteArray head, buf;
    int batch, n = 0;
    QString* err;
};

bool exec(MYSQL* c, const char* sql, QString* err)
{
    if (mysql_query(c, sql) != 0) {
        *err = QString::fromUtf8(mysql_error(c));
        return false;
    }
    return true;
}

QByteArray num(double v) { return QByteArray::number(v, 'f', 0); }
QByteArray text(const QString& s) { return '\'' + Cp949::FromUnicode(s) + '\''; }

// The issue kind (saletype) of the generated sample issues.
constexpr int kSampleKind = 2;
}

QString CustomerCode(int i) { return QStringLiteral("C%1").arg(i + 1, 7, 10, QLatin1Char('0')); }
QString ProductCode(int i) { return QStringLiteral("P%1").arg(i + 1, 5, 10, QLatin1Char('0')); }

bool Generate(MYSQL* c, const Shape& s, Report* rep, QString* err)
{
    QElapsedTimer timer;
    timer.start();
    Report r;
    std::mt19937 rng(s.seed);
    auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    if (!FirmDb::Mark(c, err) || !exec(c, "SET unique_checks = 0", err) || !exec(c, "SET foreign_key_checks = 0", err) ||
        !exec(c, "SET autocommit = 0", err))
        return false;

    // Masters: the products now, the customers after their lines, with the
    // balances and points those lines leave. A product's average cost is its
    // buy price, what each sale line's cost is taken from. The sample issues
    // name a kind of their own.
    std::vector<double> aveCost(s.products, 0);
    {
        Inserter pm(c, "INSERT INTO product_m (code, name, norm, unit, packqnt, taxmode, bmanage) VALUES ", s.batch, err);
        Inserter pd(c, "INSERT INTO product_d (pcode, ocode, buyprice, saleprice, avecost) VALUES ", s.batch, err);
        for (int i = 0; i < s.products; ++i) {
            const double buy = std::round(uni(500, 50000) / 10) * 10;
            aveCost[i] = buy;
            if (!pm.Add("(" + text(ProductCode(i)) + "," + text(QStringLiteral("상품") + QString::number(i + 1)) + "," +
                        text(QStringLiteral("규격%1").arg(i % 50)) + "," + text(QStringLiteral("EA")) + "," +
                        QByteArray::number(i % 4 == 0 ? 12 : 0) + ",1,1)") ||
                !pd.Add("(" + text(ProductCode(i)) + ",1," + num(buy) + "," + num(std::round(buy * 1.3 / 10) * 10) + "," +
                        num(buy) + ")"))
                return false;
        }
        const QByteArray kind = "INSERT IGNORE INTO saletype (code, name) VALUES (" + QByteArray::number(kSampleKind) + "," +
                                text(QStringLiteral("견본출고")) + ")";
        if (!pm.Flush() || !pd.Flush())
            return false;
        if (mysql_real_query(c, kind.constData(), (unsigned long)kind.size()) != 0) {
            *err = QString::fromUtf8(mysql_error(c));
            return false;
        }
        if (!exec(c, "COMMIT", err))
            return false;
    }

    // Voucher lines day by day, tracking each customer's monthly movement
    // for the month bases.
    const QDate first = QDate::fromString(s.firstDay, Qt::ISODate);
    const QDate end = first.addYears(s.years);
    const int days = int(first.daysTo(end));
    const int months = s.years * 12;
    std::vector<double> saleMove(size_t(s.customers) * months, 0), buyMove(size_t(s.customers) * months, 0);
    std::vector<double> pointsUsed(s.customers, 0);
    Inserter sale(c, "INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, pnorm, qnt, price, amount, tax, dc, total,"
                     " dealdate, dealtime, charge, tcode, gatype, cost, countrate, prnbigo) VALUES ", s.batch, err);
    Inserter buy(c, "INSERT INTO buy (code, ocode, ccode, scode, pcode, pname, pnorm, qnt, price, amount, tax, dc, total,"
                    " dealdate, dealtime, charge, tcode, gatype) VALUES ", s.batch, err);
    Inserter recv(c, "INSERT INTO receive (ocode, dealdate, ccode, amount, dc, type, usepoint, bigo) VALUES ", s.batch, err);
    Inserter pay(c, "INSERT INTO payment (ocode, dealdate, ccode, amount, dc, type, usepoint, bigo) VALUES ", s.batch, err);
    long long made = 0;
    const int busy = std::max(0, std::min(s.busy, s.customers - 1));
    for (int d = 0; d < days; ++d) {
        const QDate day = first.addDays(d);
        const QByteArray date = day.toString(Qt::ISODate).toLatin1();
        const QByteArray stamp = day.toString(QStringLiteral("yyMMdd")).toLatin1() + "01";
        const int month = (day.year() - first.year()) * 12 + day.month() - first.month();
        const long long target = s.lines * (d + 1) / days;
        int saleNo = 0, buyNo = 0;
        for (; made < target; ++made) {
            const double kind = uni(0, 1);
            int cu = busy > 0 && uni(0, 1) < s.busyShare ? pick(busy) : busy + pick(s.customers - busy);
            const size_t at = size_t(cu) * months + month;
            if (kind < 0.85) {
                const bool isSale = kind < 0.6;
                const int p = pick(s.products);
                const double qnt = double(1 + pick(20));
                const double price = isSale ? std::round(uni(600, 60000) / 10) * 10 : std::round(uni(500, 50000) / 10) * 10;
                double amount = qnt * price, tax = std::round(amount / 10);
                double dc = pick(20) == 0 ? std::round(amount * 0.05) : 0;
                int gatype = 0, tcode = 1;
                const int roll = pick(200);
                if (isSale && roll == 0)
                    gatype = 1;
                else if (isSale && roll == 1)
                    gatype = 2;
                else if (isSale && roll == 2)
                    tcode = kSampleKind;
                // A sample issue goes out of the stock without money, as its
                // window stores it (no cost, no settlement rate); every other
                // sale line's derived columns are what the voucher's save
                // fills: the cost at the product's average cost, settled in full.
                const bool sample = tcode != 1;
                if (sample)
                    amount = tax = dc = 0;
                const double total = amount + tax - dc;
                const double cost = sample ? 0 : aveCost[p] * qnt, rate = sample ? 0 : 100;
                QByteArray serial = QByteArray::number(isSale ? ++saleNo : ++buyNo).rightJustified(4, '0');
                const QByteArray row = "('" + stamp + serial + "',1," + text(CustomerCode(cu)) + ",1," + text(ProductCode(p)) +
                                       "," + text(QStringLiteral("상품") + QString::number(p + 1)) + "," +
                                       text(QStringLiteral("규격%1").arg(p % 50)) + "," + num(qnt) + "," + num(price) + "," +
                                       num(amount) + "," + num(tax) + "," + num(dc) + "," + num(total) + ",'" + date +
                                       "','0900','01'," + QByteArray::number(tcode) + "," + QByteArray::number(gatype);
                if (gatype != 2)  // the balance rule: every issue kind but deliveries against a provisional sale
                    (isSale ? saleMove : buyMove)[at] += total;
                if (isSale ? !sale.Add(row + "," + num(cost) + "," + num(rate) + ",'')") : !buy.Add(row + ")"))
                    return false;
                ++(isSale ? r.sales : r.buys);
            } else {
                const bool isRecv = kind < 0.95;
                const double amount = std::round(uni(10000, 2000000) / 100) * 100;
                const double dc = pick(10) == 0 ? std::round(amount * 0.01) : 0;
                const double point = isRecv && pick(50) == 0 ? 500 : 0;
                const QByteArray row = "(1,'" + date + "'," + text(CustomerCode(cu)) + "," + num(amount) + "," + num(dc) + "," +
                                       QByteArray::number(1 + pick(6)) + "," + num(point) + ",'')";
                (isRecv ? saleMove : buyMove)[at] -= amount + dc + point;
                pointsUsed[cu] += point;
                if (isRecv ? !recv.Add(row) : !pay.Add(row))
                    return false;
                ++(isRecv ? r.receipts : r.payments);
            }
        }
    }
    if (!sale.Flush() || !buy.Flush() || !recv.Flush() || !pay.Flush() || !exec(c, "COMMIT", err))
        return false;

    // The customers, each balance the sum of its lines and money as the
    // balance rule counts them; the points a customer used were its opening
    // points, so none is left below zero.
    {
        Inserter cu(c, "INSERT INTO customer (code, compname, compalias, part, ocode, hidden, telno1, ceoname, addr1, "
                       "curn_baln_sale, curn_baln_buy, basepoint, curnpoint) VALUES ",
                    s.batch, err);
        for (int i = 0; i < s.customers; ++i) {
            double sb = 0, bb = 0;
            for (int m = 0; m < months; ++m) {
                sb += saleMove[size_t(i) * months + m];
                bb += buyMove[size_t(i) * months + m];
            }
            const QString n = QString::number(i + 1);
            if (!cu.Add("(" + text(CustomerCode(i)) + "," + text(QStringLiteral("(주)거래처") + n) + "," +
                        text(QStringLiteral("거래처") + n) + ",2,1,0,'02-000-" + QByteArray::number(i % 10000) + "'," +
                        text(QStringLiteral("대표") + n) + "," + text(QStringLiteral("서울시 중구 ") + n + QStringLiteral("번지")) +
                        "," + num(sb) + "," + num(bb) + "," + num(pointsUsed[i]) + ",0)"))
                return false;
        }
        if (!cu.Flush() || !exec(c, "COMMIT", err))
            return false;
    }

    // Month bases: the opening row, then one row per month the closings
    // have passed (a base of month M is the balance at the start of M); the
    // last month stays open.
    {
        Inserter base(c, "INSERT INTO cust_base (yyyymm, ccode, baln_buy, baln_sale) VALUES ", s.batch, err);
        for (int cu = 0; cu < s.customers; ++cu) {
            double sb = 0, bb = 0;
            const QByteArray code = text(CustomerCode(cu));
            if (!base.Add("('000000'," + code + ",0,0)"))
                return false;
            ++r.baseRows;
            for (int m = 1; m < months; ++m) {
                sb += saleMove[size_t(cu) * months + m - 1];
                bb += buyMove[size_t(cu) * months + m - 1];
                const QByteArray ym = first.addMonths(m).toString(QStringLiteral("yyyyMM")).toLatin1();
                if (!base.Add("('" + ym + "'," + code + "," + num(bb) + "," + num(sb) + ")"))
                    return false;
                ++r.baseRows;
            }
        }
        if (!base.Flush())
            return false;
        r.lastClosedMonth = first.addMonths(months - 1).toString(QStringLiteral("yyyyMM"));
        // The stock's bases as the closings leave them, of every place.
        if (!exec(c, "COMMIT", err) ||
            (s.stockBases && !LockMonBaseline::StockBases(c, first.toString(QStringLiteral("yyyyMM")), months - 1, &r.stockRows, err)))
            return false;
        // The closing month: the month before the latest base.
        const QByteArray closed = "INSERT INTO options (optname, optvalue) VALUES (" + text(QStringLiteral("마감년월")) + ",'" +
                                  first.addMonths(months - 2).toString(QStringLiteral("yyyyMM")).toLatin1() + "')";
        if (mysql_real_query(c, closed.constData(), (unsigned long)closed.size()) != 0) {
            *err = QString::fromUtf8(mysql_error(c));
            return false;
        }
        if (!exec(c, "COMMIT", err))
            return false;
    }
    r.seconds = timer.nsecsElapsed() / 1e9;
    if (rep)
        *rep = r;
    return exec(c, "SET autocommit = 1", err);
}
}
