// Saving voucher lines with their postings: the voucher services (one
// transaction per voucher, the line inserts and the grouped postings) beside
// the same statements sent as plain SQL through the client library, in the
// same run on two copies of one firm, both on the one session; and beside
// them the previous release's plain form, which took no lock, on a third.
//   bench_posting --socket PATH [--lines 10000] [--per-voucher 100] [--current-month]
// The vouchers are back-dated (days of this year before this month, as a
// month-end closing may still reach them) unless --current-month dates them
// in this month. Beside the ratio both sides' statements a voucher are
// printed, as the server counts them.
#include "BenchArgs.h"
#include "BenchFirm.h"
#include "core/db/BalanceRule.h"
#include "core/util/Cp949.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "support/FirmFixture.h"
#include "vouchers/SlipStore.h"
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <algorithm>
#include <map>
#include <mysql.h>
#include <vector>

namespace {
const int kCustomers = 20, kProducts = 50;

QString cust(int i) { return QStringLiteral("B%1").arg(i, 7, 10, QLatin1Char('0')); }
QString prod(int i) { return QStringLiteral("Q%1").arg(i, 5, 10, QLatin1Char('0')); }

// The extra customers and products of the run, with their stock rows.
QString firmSql()
{
    QStringList c, b, p, d;
    for (int i = 0; i < kCustomers; ++i) {
        c << QStringLiteral("('%1', '거래처%2', 2)").arg(cust(i)).arg(i);
        b << QStringLiteral("('000000', '%1')").arg(cust(i));
    }
    for (int i = 0; i < kProducts; ++i) {
        p << QStringLiteral("('%1', '상품%2', 1, 1)").arg(prod(i)).arg(i);
        d << QStringLiteral("('%1', 1, 700, 1000)").arg(prod(i));
    }
    return TestFirm::Sql() + QStringLiteral("INSERT INTO customer (code, compname, taxmode) VALUES ") + c.join(',') +
           QStringLiteral(";INSERT INTO cust_base (yyyymm, ccode) VALUES ") + b.join(',') +
           QStringLiteral(";INSERT INTO product_m (code, name, taxmode, bmanage) VALUES ") + p.join(',') +
           QStringLiteral(";INSERT INTO product_d (pcode, ocode, buyprice, saleprice) VALUES ") + d.join(',') +
           QStringLiteral(";INSERT INTO invn_real (pcode, ocode, scode, qnt) SELECT code, 1, 1, 0 FROM product_m "
                          "WHERE code LIKE 'Q%';");
}

struct Line {
    QString ccode, pcode;
    double qnt, price, amount, tax, total;
};

// Voucher v: per-voucher lines of one customer over the products.
std::vector<Line> voucher(int v, int n)
{
    std::vector<Line> lines;
    for (int i = 0; i < n; ++i) {
        Line l{cust(v % kCustomers), prod((v * 7 + i) % kProducts), double(1 + (i % 5)), 1000, 0, 0, 0};
        l.amount = l.qnt * l.price;
        l.tax = l.amount / 10;
        l.total = l.amount + l.tax;
        lines.push_back(l);
    }
    return lines;
}

// A day per voucher: one user makes at most 9999 lines a day.
bool g_currentMonth = false;
QString dayOf(int v)
{
    const QDate today = QDate::currentDate();
    if (g_currentMonth)
        // Every day of the month, later ones too: on its first day the days
        // so far hold fewer lines than a run makes.
        return QDate(today.year(), today.month(), 1).addDays(v % today.daysInMonth()).toString(QStringLiteral("yyyy-MM-dd"));
    const QDate first(today.year() - (today.month() == 1 ? 1 : 0), 1, 1);
    const int days = std::max<qint64>(1, std::min<qint64>(300, first.daysTo(QDate(today.year(), today.month(), 1))));
    return first.addDays(v % days).toString(QStringLiteral("yyyy-MM-dd"));
}

// The statements the server has been sent on a session.
long long questions(MYSQL* c)
{
    long long n = -1;
    if (mysql_real_query(c, "SHOW SESSION STATUS LIKE 'Questions'", 36) == 0)
        if (MYSQL_RES* r = mysql_store_result(c)) {
            if (MYSQL_ROW row = mysql_fetch_row(r); row && row[1])
                n = std::atoll(row[1]);
            mysql_free_result(r);
        }
    return n;
}

// ---- the services ----
double cpuNow()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}
double g_cpu[3] = {0, 0, 0};

double services(int from, int to, int per)
{
    const double cpu0 = cpuNow();
    QElapsedTimer t;
    t.start();
    const QString time = QStringLiteral("0930"), name = QStringLiteral("상품"), user = QStringLiteral("01");
    static const QStringList columns{QStringLiteral("ocode"),  QStringLiteral("ccode"),    QStringLiteral("scode"),
                                     QStringLiteral("pcode"),  QStringLiteral("pname"),    QStringLiteral("qnt"),
                                     QStringLiteral("price"),  QStringLiteral("amount"),   QStringLiteral("tax"),
                                     QStringLiteral("dc"),     QStringLiteral("total"),    QStringLiteral("dealdate"),
                                     QStringLiteral("charge"), QStringLiteral("regucode"), QStringLiteral("tcode"),
                                     QStringLiteral("gatype"), QStringLiteral("dealtime")};
    for (int v = from; v < to; ++v) {
        const QString date = dayOf(v);
        const QString prefix = SlipBatch::CodePrefix(date, QStringLiteral("01"));
        SlipBatch batch(1);
        batch.SetColumns(columns);
        for (const Line& l : voucher(v, per))
            batch.AddValues({1, l.ccode, 1, l.pcode, name, l.qnt, l.price, l.amount, l.tax, 0.0, l.total, date, user, user,
                             1, 0, time},
                            prefix);
        if (!batch.Store().Ok()) {
            std::fprintf(stderr, "services: voucher %d not stored\n", v);
            return 0;
        }
    }
    g_cpu[0] += cpuNow() - cpu0;
    return t.nsecsElapsed() / 1e9;
}

// ---- the same statements through the client library ----
QByteArray quote(MYSQL* c, const QString& s)
{
    const QByteArray in = Cp949::FromUnicode(s);
    QByteArray out(in.size() * 2 + 3, '\0');
    out[0] = '\'';
    const unsigned long n = mysql_real_escape_string(c, out.data() + 1, in.constData(), (unsigned long)in.size());
    out.resize(qsizetype(n) + 1);
    out += '\'';
    return out;
}

bool run(MYSQL* c, const QByteArray& sql)
{
    if (mysql_real_query(c, sql.constData(), (unsigned long)sql.size()) != 0) {
        std::fprintf(stderr, "plain: %s\n", mysql_error(c));
        return false;
    }
    if (MYSQL_RES* r = mysql_store_result(c))
        mysql_free_result(r);
    return true;
}

QByteArray n(double v) { return QByteArray::number(v, 'g', 15); }

// The day's top code, by a read the session keeps prepared, as the
// services keep their first read.
// One a firm: a prepared statement reads the database it was prepared on.
MYSQL_STMT* g_tops[2] = {nullptr, nullptr};
MYSQL_STMT* g_top = nullptr;
bool topCode(MYSQL* c, const QByteArray& prefix, int& serial, int firm)
{
    MYSQL_STMT*& stmt = g_tops[firm];
    // The prefix's last key of the program's own form, read backwards (MAX
    // passes every key of it).
    // The previous release matched the form on the server; the services
    // read the top key and look at its form themselves (the firms hold
    // codes of the own form only).
    static const char previous[] = "SELECT code FROM sale WHERE code BETWEEN ? AND ? AND code REGEXP '^.{8}[0-9]{4}$' "
                                   "ORDER BY code DESC LIMIT 1";
    static const char now[] = "SELECT code FROM sale WHERE code BETWEEN ? AND ? ORDER BY code DESC LIMIT 1";
    if (!stmt) {
        const char* sql = firm == 0 ? now : previous;
        stmt = mysql_stmt_init(c);
        if (!stmt || mysql_stmt_prepare(stmt, sql, (unsigned long)std::strlen(sql)) != 0)
            return false;
    }
    g_top = stmt;
    QByteArray low = prefix + "0000", high = prefix + "9999";
    unsigned long lowLen = (unsigned long)low.size(), highLen = (unsigned long)high.size();
    MYSQL_BIND in[2]{};
    in[0].buffer_type = in[1].buffer_type = MYSQL_TYPE_STRING;
    in[0].buffer = low.data();
    in[0].buffer_length = lowLen;
    in[0].length = &lowLen;
    in[1].buffer = high.data();
    in[1].buffer_length = highLen;
    in[1].length = &highLen;
    char top[32] = {};
    unsigned long topLen = 0;
    my_bool none = 0;
    MYSQL_BIND out{};
    out.buffer_type = MYSQL_TYPE_STRING;
    out.buffer = top;
    out.buffer_length = sizeof top;
    out.length = &topLen;
    out.is_null = &none;
    if (mysql_stmt_bind_param(g_top, in) || mysql_stmt_execute(g_top) || mysql_stmt_bind_result(g_top, &out) ||
        mysql_stmt_store_result(g_top))
        return false;
    const int got = mysql_stmt_fetch(g_top);
    if (got != 0 && got != MYSQL_NO_DATA)
        return false;
    serial = got == 0 && !none ? QByteArray(top, int(topLen)).right(4).toInt() + 1 : 1;
    mysql_stmt_free_result(g_top);
    return true;
}

// lock false: the previous release's form, which took no lock and read
// the cost with the customer.
double plain(MYSQL* c, int from, int to, int per, bool lock = true)
{
    const double cpu0 = cpuNow();
    QElapsedTimer t;
    t.start();
    for (int v = from; v < to; ++v) {
        const QString date = dayOf(v);
        const QByteArray day = date.toLatin1();
        const QByteArray prefix = SlipBatch::CodePrefix(date, QStringLiteral("01")).toLatin1();
        const std::vector<Line> lines = voucher(v, per);
        if (!run(c, "START TRANSACTION"))
            return 0;
        // The products' site rows first: the lines' cost is read from them held.
        std::map<QString, double> aveCost;
        if (lock) {
            std::vector<QString> codes;
            for (const Line& l : lines)
                codes.push_back(l.pcode);
            std::sort(codes.begin(), codes.end());
            codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
            QByteArray sql = "SELECT pcode, ocode, avecost, buyprice, saleprice FROM product_d WHERE ocode = 1 AND pcode IN (";
            for (size_t i = 0; i < codes.size(); ++i)
                sql += (i ? ", " : "") + quote(c, codes[i]);
            sql += ") FOR UPDATE";
            if (mysql_real_query(c, sql.constData(), (unsigned long)sql.size()) != 0)
                return 0;
            // A sale line stores its cost: the product's average cost as held.
            if (MYSQL_RES* held = mysql_store_result(c)) {
                while (MYSQL_ROW r = mysql_fetch_row(held))
                    aveCost[QString::fromLatin1(r[0])] = r[2] ? std::atof(r[2]) : 0;
                mysql_free_result(held);
            }
        }
        int serial = 1;
        if (!topCode(c, prefix, serial, lock ? 0 : 1)) {
            std::fprintf(stderr, "plain: %s\n", g_top ? mysql_stmt_error(g_top) : mysql_error(c));
            return 0;
        }
        // A full settlement and the customer's recipient (without the
        // lock, the cost too).
        QByteArray read = "SELECT recename, NULL, NULL FROM customer WHERE code = " + quote(c, lines[0].ccode);
        if (!lock) {
            read = "SELECT c.recename, d.pcode, d.avecost FROM customer c LEFT JOIN product_d d ON d.ocode = 1 AND d.pcode IN (";
            for (size_t i = 0; i < lines.size(); ++i)
                read += (i ? ", " : "") + quote(c, lines[i].pcode);
            read += ") WHERE c.code = " + quote(c, lines[0].ccode);
        }
        if (mysql_real_query(c, read.constData(), (unsigned long)read.size()) != 0)
            return 0;
        QByteArray recipient = "''";
        if (MYSQL_RES* got = mysql_store_result(c)) {
            while (MYSQL_ROW r = mysql_fetch_row(got)) {
                if (r[1])
                    aveCost[QString::fromLatin1(r[1])] = r[2] ? std::atof(r[2]) : 0;
                if (r[0]) {
                    const unsigned long len = mysql_fetch_lengths(got)[0];
                    QByteArray esc(int(len * 2 + 1), '\0');
                    esc.truncate(int(mysql_real_escape_string(c, esc.data(), r[0], len)));
                    recipient = "'" + esc + "'";
                }
            }
            mysql_free_result(got);
        }
        const QByteArray now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
        QByteArray ins = "INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, qnt, price, amount, tax, dc, total, "
                         "dealdate, charge, regucode, tcode, gatype, dealtime, cost, countrate, decname) VALUES ";
        std::map<QString, double> stock;
        double total = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            const QByteArray code = prefix + QByteArray::number(serial++).rightJustified(4, '0');
            // Every value as the services send it: texts escaped, numbers written out.
            ins += (i ? ", (" : "(") + quote(c, QString::fromLatin1(code)) + ", " + QByteArray::number(1) + ", " +
                   quote(c, l.ccode) + ", " + QByteArray::number(1) + ", " + quote(c, l.pcode) + ", " +
                   quote(c, QStringLiteral("상품")) + ", " + n(l.qnt) + ", " + n(l.price) + ", " + n(l.amount) + ", " +
                   n(l.tax) + ", " + n(0.0) + ", " + n(l.total) + ", " + quote(c, date) + ", " +
                   quote(c, QStringLiteral("01")) + ", " + quote(c, QStringLiteral("01")) + ", " + QByteArray::number(1) +
                   ", " + QByteArray::number(0) + ", " + quote(c, QStringLiteral("0930")) + ", " +
                   n(aveCost[l.pcode] * l.qnt) + ", " + n(100) + ", " + recipient + ")";
            stock[l.pcode] -= l.qnt;
            total += l.total;
        }
        if (!run(c, ins))
            return 0;
        if (!run(c, "UPDATE customer SET curn_baln_sale = curn_baln_sale + " + n(total) + ", lastmodify = " +
                        quote(c, QString::fromLatin1(now)) + ", lasttrade = IF(lasttrade < '" + day + "', '" + day +
                        "', lasttrade) WHERE code = " + quote(c, lines[0].ccode)))
            return 0;
        QByteArray up = "INSERT INTO invn_real (pcode, ocode, scode, qnt, lastmodify) VALUES ";
        bool first = true;
        for (const auto& [p, q] : stock) {
            up += (first ? "(" : ", (") + quote(c, p) + ", 1, 1, " + n(q) + ", " + quote(c, QString::fromLatin1(now)) + ")";
            first = false;
        }
        up += " ON DUPLICATE KEY UPDATE qnt = invn_real.qnt + VALUES(qnt), lastmodify = VALUES(lastmodify)";
        if (!run(c, up) || !run(c, "COMMIT"))
            return 0;
    }
    g_cpu[lock ? 1 : 2] += cpuNow() - cpu0;
    return t.nsecsElapsed() / 1e9;
}
}

int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: bench_posting --socket PATH [--lines 10000] [--per-voucher 100] [--current-month]\n");
    QCoreApplication app(argc, argv);
    const QString socket = BenchSocket();
    const int lines = std::max(1, BenchArg("--lines", QStringLiteral("10000")).toInt());
    const int per = std::max(1, BenchArg("--per-voucher", QStringLiteral("100")).toInt());
    g_currentMonth = QCoreApplication::arguments().contains(QStringLiteral("--current-month"));
    if (socket.isEmpty()) {
        std::fprintf(stderr, "usage: bench_posting --socket PATH [--lines N] [--per-voucher N]\n");
        return 2;
    }
    BenchUseServer(socket, KORVEX_BENCH_SOURCE_DIR "/db/schema");
    modMain::CurUserCode = QStringLiteral("01");
    modMain::SafeStockAlarm = 0;

    std::printf("%d lines with posting, %d lines a voucher (one transaction each), dated %s\n", lines, per,
                g_currentMonth ? "in this month" : "in earlier months of the year");
    std::vector<int> sizes{per};
    if (per != 1 && BenchArg("--only") != QLatin1String("batch"))
        sizes.push_back(1);
    int status = 0;
    for (int each : sizes) {
        const int vouchers = (lines + each - 1) / each;
        TestDb a(firmSql()), b(firmSql()), d(firmSql());
        if (!a.Ok() || !b.Ok() || !d.Ok())
            return 1;
        if (!TestFirm::ConnectQueryServices(a))
            return 1;
        // Both sides on the services' own session, each turn in its own
        // firm: a session's server thread keeps its place on the machine
        // for the run, and two sessions' places made one side faster than
        // the other by as much as a fifth, run after run.
        cMySQL* session = modMySQL_Func::g_oMySQL[0].get();
        MYSQL* c = session ? session->Handle() : nullptr;
        if (!c)
            return 1;
        const QByteArray firmA = a.Name().toLatin1(), firmB = b.Name().toLatin1(), firmD = d.Name().toLatin1();
        // The firms' databases of an earlier run were emptied row by row:
        // both sides start once the server has purged those rows, rather
        // than meet the purge (and the row numbers handed out again beside
        // rows not purged yet) in turns of their own.
        run(c, "SET GLOBAL innodb_max_purge_lag_wait = 0");
        // The vouchers in twenty turns, each side in its turn, so that
        // neither meets a warmer or a less busy server than the other.
        double s = 0, p = 0, l = 0;
        std::vector<double> ratios, lockless;
        long long sq = 0, pq = 0, lq = 0;
        bool counted = true;
        // The statements of one side's turn, as the server counts them (the
        // count's own read is one more).
        auto count = [&](long long& sum, auto&& side) {
            const long long q0 = questions(c);
            const double t = side();
            const long long q1 = questions(c);
            counted = counted && q0 >= 0 && q1 >= 0;
            sum += q1 - q0 - 1;
            return t;
        };
        auto plainTurn = [&](int from, int to, bool lock = true) {
            if (mysql_select_db(c, (lock ? firmB : firmD).constData()) != 0)
                return 0.0;
            const double t = count(lock ? pq : lq, [&] { return plain(c, from, to, each, lock); });
            return mysql_select_db(c, firmA.constData()) == 0 ? t : 0.0;
        };
        auto servicesTurn = [&](int from, int to) { return count(sq, [&] { return services(from, to, each); }); };
        const int turns = std::min(20, vouchers);
        for (int turn = 0; turn < turns; ++turn) {
            const int from = turn * vouchers / turns, to = (turn + 1) * vouchers / turns;
            // Each side goes first in every other turn: the side that
            // follows meets the server still cleaning up after the first
            // side's commits.
            // The previous release's lockless plain form in a third firm,
            // each of the three first in turn.
            double ps = 0, ss = 0, ls = 0;
            switch (turn % 3) {
            case 0:
                ps = plainTurn(from, to);
                ss = servicesTurn(from, to);
                ls = plainTurn(from, to, false);
                break;
            case 1:
                ss = servicesTurn(from, to);
                ls = plainTurn(from, to, false);
                ps = plainTurn(from, to);
                break;
            default:
                ls = plainTurn(from, to, false);
                ps = plainTurn(from, to);
                ss = servicesTurn(from, to);
                break;
            }
            if (ps == 0 || ss == 0 || ls == 0)
                return 1;
            p += ps;
            s += ss;
            l += ls;
            ratios.push_back(ps / ss);
            lockless.push_back(ls / ss);
        }
        // The median of the turns: a burst of other work on a shared
        // machine falls into a few turns of one side only.
        std::sort(ratios.begin(), ratios.end());
        std::sort(lockless.begin(), lockless.end());
        for (MYSQL_STMT*& top : g_tops) {
            if (top)
                mysql_stmt_close(top);
            top = nullptr;
        }
        g_top = nullptr;
        modMySQL_Func::ResetConnections();
        // Both firms must hold the same figures afterwards.
        const QString check = QStringLiteral("SELECT CONCAT(SUM(qnt), '/', (SELECT SUM(curn_baln_sale) FROM customer), '/', "
                                             "(SELECT CONCAT(SUM(cost), '/', SUM(countrate)) FROM sale)) FROM invn_real");
        const QString figures = a.Scalar(check);
        const bool same = !figures.isEmpty() && figures == b.Scalar(check) && figures == d.Scalar(check);
        if (!same || !counted)
            status = 1;
        const double done = double(vouchers) * each;
        std::printf("  %3d a voucher: services %8.0f lines/s   plain SQL %8.0f lines/s   ratio %.2f (median of %d turns %.2f)%s\n",
                    each, done / s, done / p, p / s, turns, ratios[ratios.size() / 2], same ? "" : "   (FIGURES DIFFER)");
        std::printf("                 against the previous release's plain SQL without the lock: %8.0f lines/s   ratio %.2f "
                    "(median of %d turns %.2f)\n",
                    done / l, l / s, turns, lockless[lockless.size() / 2]);
        std::printf("                 statements a voucher: services %.2f, plain SQL %.2f, without the lock %.2f\n",
                    double(sq) / vouchers, double(pq) / vouchers, double(lq) / vouchers);
        std::printf("                 client time a line: services %.1f us, plain SQL %.1f us (ratio %.2f), without the lock %.1f us\n",
                    g_cpu[0] / done * 1e6, g_cpu[1] / done * 1e6, g_cpu[1] > 0 ? g_cpu[0] / g_cpu[1] : 0.0, g_cpu[2] / done * 1e6);
        g_cpu[0] = g_cpu[1] = g_cpu[2] = 0;
    }
    return status;
}
