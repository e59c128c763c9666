#include "FirmStock.h"
#include "FirmDb.h"
#include "FirmGen.h"
#include "LockMonBaseline.h"
#include "core/db/modLockMon.h"
#include "core/util/Cp949.h"

#include <QDate>
#include <QElapsedTimer>
#include <QList>
#include <cmath>
#include <mysql.h>
#include <random>

namespace FirmStock {
namespace {
bool run(MYSQL* c, const QByteArray& sql, QString* err)
{
    if (mysql_real_query(c, sql.constData(), (unsigned long)sql.size()) != 0) {
        *err = QString::fromUtf8(mysql_error(c));
        return false;
    }
    return true;
}
QByteArray text(const QString& s) { return '\'' + Cp949::FromUnicode(s) + '\''; }

// Multi-row INSERTs sent when a batch is full.
class Rows {
public:
    Rows(MYSQL* c, QByteArray head, int batch, QString* err) : c(c), head(std::move(head)), batch(batch), err(err) {}
    bool Add(const QByteArray& v)
    {
        if (n++ == 0)
            buf = head + v;
        else
            buf += "," + v;
        return n < batch || Flush();
    }
    // Rows another batch refers to (by a foreign key) go in before it.
    void After(Rows* parent) { first = parent; }
    bool Flush()
    {
        if (n == 0)
            return true;
        if (first && !first->Flush())
            return false;
        n = 0;
        return run(c, buf, err);
    }

private:
    MYSQL* c;
    QByteArray head, buf;
    int batch, n = 0;
    QString* err;
    Rows* first = nullptr;
};
}

namespace {
// The firm's month bases of stock made again from its opening stock and
// lines, each month's as the closing writes it; none when it has none.
bool MonthBases(MYSQL* c, long long* rows, QString* err)
{
    *rows = 0;
    const QString first = FirmDb::Scalar(c, "SELECT MIN(yyyymm) FROM invn_base WHERE yyyymm <> '000000'"),
                  last = FirmDb::Scalar(c, "SELECT MAX(yyyymm) FROM invn_base WHERE yyyymm <> '000000'");
    if (first.isEmpty())
        return true;
    const int n = (last.left(4).toInt() - first.left(4).toInt()) * 12 + last.mid(4, 2).toInt() - first.mid(4, 2).toInt() + 1;
    return LockMonBaseline::StockBases(c, modLockMon::AddMonths(first, -1), n, rows, err);
}

bool generate(MYSQL* c, const Shape& s, Report* rep, QString* err)
{
    QElapsedTimer timer;
    timer.start();
    Report r;
    std::mt19937 rng(s.seed);
    auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    if (!run(c, "SET autocommit = 0", err))
        return false;
    // A site or warehouse another benchmark made on a shared firm stays.
    for (int o = 2; o <= s.sites; ++o)
        if (!run(c, "INSERT INTO office (code, compname) VALUES (" + QByteArray::number(o) + "," +
                        text(QStringLiteral("지점%1").arg(o)) + ") ON DUPLICATE KEY UPDATE code = code", err))
            return false;
    for (int w = 2; w <= s.warehouses; ++w)
        if (!run(c, "INSERT INTO storehouse (code, name) VALUES (" + QByteArray::number(w) + "," +
                        text(QStringLiteral("창고%1").arg(w)) + ") ON DUPLICATE KEY UPDATE code = code", err))
            return false;
    // Five top classes of five middle classes of two small classes each.
    QList<QByteArray> small;
    {
        Rows cls(c, "INSERT INTO pclass (code, name, plevel, fullpath) VALUES ", s.batch, err);
        int n = 0;
        auto two = [](int v) { return QByteArray::number(v).rightJustified(2, '0'); };
        for (int t = 1; t <= 5; ++t) {
            const QByteArray tp = two(t);
            if (!cls.Add("('" + QByteArray::number(++n).rightJustified(4, '0') + "'," + text(QStringLiteral("대분류%1").arg(t)) +
                         ",0,'" + tp + "')"))
                return false;
            for (int m = 1; m <= 5; ++m) {
                const QByteArray mp = tp + two(m);
                if (!cls.Add("('" + QByteArray::number(++n).rightJustified(4, '0') + "'," +
                             text(QStringLiteral("중분류%1-%2").arg(t).arg(m)) + ",1,'" + mp + "')"))
                    return false;
                for (int k = 1; k <= 2; ++k) {
                    const QByteArray code = QByteArray::number(++n).rightJustified(4, '0');
                    small << code;
                    if (!cls.Add("('" + code + "'," + text(QStringLiteral("소분류%1-%2-%3").arg(t).arg(m).arg(k)) + ",2,'" +
                                 mp + two(k) + "')"))
                        return false;
                }
            }
        }
        if (!cls.Flush())
            return false;
    }
    // Classes by product number; average costs and places for every site.
    {
        QByteArray cases = "UPDATE product_m SET classcode = ELT(1 + MOD(CAST(SUBSTRING(code, 2) AS UNSIGNED), " +
                           QByteArray::number(small.size()) + ")";
        for (const QByteArray& code : small)
            cases += ",'" + code + "'";
        if (!run(c, cases + ") WHERE code <> '000000'", err))
            return false;
        Rows pd(c, "INSERT INTO product_d (pcode, ocode, buyprice, saleprice, avecost, loadplace) VALUES ", s.batch, err);
        for (int p = 0; p < s.products; ++p) {
            const QByteArray code = text(FirmGen::ProductCode(p));
            const double cost = std::round(uni(500, 50000) / 10) * 10;
            for (int o = 2; o <= s.sites; ++o)
                if (!pd.Add("(" + code + "," + QByteArray::number(o) + "," + QByteArray::number(cost, 'f', 0) + "," +
                            QByteArray::number(cost * 1.3, 'f', 0) + "," + QByteArray::number(cost, 'f', 0) + ",'R" +
                            QByteArray::number(p % 40) + "')"))
                    return false;
        }
        if (!pd.Flush() ||
            !run(c, "UPDATE product_d SET avecost = buyprice, loadplace = CONCAT('R', MOD(CAST(SUBSTRING(pcode, 2) AS UNSIGNED) - 1, 40)) "
                    "WHERE ocode = 1", err))
            return false;
    }
    // The running stock of every product at every site and warehouse.
    {
        Rows inv(c, "INSERT INTO invn_real (pcode, ocode, scode, qnt) VALUES ", s.batch, err);
        for (int p = 0; p < s.products; ++p) {
            const QByteArray code = text(FirmGen::ProductCode(p));
            for (int o = 1; o <= s.sites; ++o)
                for (int w = 1; w <= s.warehouses; ++w) {
                    const double q = uni(0, 1) < s.zeroShare ? 0 : double(pick(500) - 50);
                    if (!inv.Add("(" + code + "," + QByteArray::number(o) + "," + QByteArray::number(w) + "," +
                                 QByteArray::number(q, 'f', 0) + ")"))
                        return false;
                    ++r.stockRows;
                }
        }
        if (!inv.Flush())
            return false;
    }
    // Each stock row's opening: what was on hand before the firm's lines,
    // so that the running stock is the opening plus its movements; the
    // month bases of stock, where the firm has them, are made again from it.
    if (!run(c, "INSERT INTO invn_base (pcode, ocode, scode, yyyymm, indate, price, qnt) "
                "SELECT r.pcode, r.ocode, r.scode, '000000', '0000-00-00', COALESCE(d.buyprice, 0), r.qnt - COALESCE(m.q, 0) "
                "FROM invn_real r LEFT JOIN product_d d ON d.pcode = r.pcode AND d.ocode = r.ocode "
                "LEFT JOIN (SELECT pcode, ocode, scode, SUM(q) AS q FROM (SELECT pcode, ocode, scode, qnt AS q FROM buy "
                "WHERE gatype <> 1 UNION ALL SELECT pcode, ocode, scode, -qnt FROM sale WHERE gatype <> 1) AS u "
                "GROUP BY pcode, ocode, scode) AS m ON m.pcode = r.pcode AND m.ocode = r.ocode AND m.scode = r.scode "
                "WHERE r.pcode <> '000000'",
             err))
        return false;
    // Orders: mostly open parent lines, some delivered in part through a
    // child line, some delivered or cancelled.
    {
        Rows head(c, "INSERT INTO ordbook_m (ordno, part, ocode, ccode, orddate) VALUES ", s.batch, err);
        Rows line(c, "INSERT INTO ordbook_d (ordno, seq, parentseq, pcode, ordqnt, delqnt, deltype) VALUES ", s.batch, err);
        line.After(&head);
        for (int n = 1; n <= s.orders; ++n) {
            const QByteArray no = QByteArray::number(n);
            if (!head.Add("(" + no + "," + QByteArray::number(pick(2)) + "," + QByteArray::number(1 + pick(s.sites)) + "," +
                          text(FirmGen::CustomerCode(pick(100))) + ",'2026-12-01')"))
                return false;
            int seq = 0;
            for (int k = 1 + pick(5); k > 0; --k) {
                const QByteArray pc = text(FirmGen::ProductCode(pick(s.products)));
                const int ord = 1 + pick(50), roll = pick(10);
                const int parent = ++seq;
                const int type = roll == 0 ? 1 : roll == 1 ? 2 : 0;
                const int del = roll == 2 ? pick(ord) : 0;
                if (!line.Add("(" + no + "," + QByteArray::number(parent) + ",0," + pc + "," + QByteArray::number(ord) + "," +
                              QByteArray::number(type == 1 ? ord : del) + "," + QByteArray::number(type) + ")"))
                    return false;
                ++r.orderLines;
                if (del > 0) {
                    if (!line.Add("(" + no + "," + QByteArray::number(++seq) + "," + QByteArray::number(parent) + "," + pc + ",0," +
                                  QByteArray::number(del) + ",1)"))
                        return false;
                    ++r.orderLines;
                }
            }
        }
        if (!head.Flush() || !line.Flush())
            return false;
    }
    if (!run(c, "COMMIT", err) || !run(c, "SET autocommit = 1", err) || !MonthBases(c, &r.baseRows, err))
        return false;
    r.seconds = timer.nsecsElapsed() / 1e9;
    if (rep)
        *rep = r;
    return true;
}
}
}

namespace FirmStock {
bool Generate(MYSQL* c, const Shape& s, Report* rep, QString* err)
{
    // The stock side goes on a firm once: the benchmarks that share a firm
    // share it, and one of another shape would meet the first one's rows.
    const QString step = QStringLiteral("stock %1 sites %2 warehouses %3 orders %4 products %5 seed")
                             .arg(s.sites).arg(s.warehouses).arg(s.orders).arg(s.products).arg(s.seed);
    QString done;
    if (!FirmDb::Prepared(c, QStringLiteral("stock "), &done, err))
        return false;
    if (!done.isEmpty() && done != step) {
        // A whole firm's own stock side (gen_firm) stands for the usual shape
        // asked with another product count: the firm's products are what they are.
        const Shape usual;
        QString whole;
        if (s.sites == usual.sites && s.warehouses == usual.warehouses && s.orders == usual.orders && s.seed == usual.seed &&
            FirmDb::Prepared(c, QStringLiteral("whole firm"), &whole, err) && !whole.isEmpty()) {
            if (rep)
                *rep = Report{};
            return true;
        }
        *err = QStringLiteral("the firm's stock side was made in another shape (%1)").arg(done);
        return false;
    }
    if (rep)
        *rep = Report{};
    return FirmDb::Once(c, step, [&](MYSQL* m, QString* e) { return generate(m, s, rep, e); }, err);
}

bool GenerateWhole(MYSQL* c, const FirmGen::Shape& firm, FirmGen::Report* firmReport, Shape* shape, Report* report, QString* err)
{
    *shape = Shape{};
    shape->products = firm.products;
    // The month bases of stock come after the opening stock of every place
    // they carry.
    FirmGen::Shape lines = firm;
    lines.stockBases = false;
    if (!FirmGen::Generate(c, lines, firmReport, err) || !Generate(c, *shape, report, err))
        return false;
    if (firm.stockBases) {
        const QString first = QDate::fromString(firm.firstDay, Qt::ISODate).toString(QStringLiteral("yyyyMM"));
        if (!LockMonBaseline::StockBases(c, first, firm.years * 12 - 1, &firmReport->stockRows, err))
            return false;
    }
    return FirmDb::Once(c, QStringLiteral("whole firm"), [](st_mysql*, QString*) { return true; }, err);
}
}
