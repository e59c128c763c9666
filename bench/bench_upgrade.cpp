// The first start of an older database on the generated firm (gen_firm),
// its cash book keyed daily over the firm's years, beside a plain read of
// each change's table in the same run: the cash book purged by the previous
// release (one carried row a site, kind and account, the receipts' own
// lines gone, its archive in DBS), the tables without the keys and row
// numbers the start gives them. Then the cash book's change alone at each
// size of the cash book, beside a plain read of it, and how both grow.
// Each change's figures are compared with its plain read's: no row lost,
// and the cash book's money but what the change carries anew (the receipts'
// own lines) as before. Also the longest single statement each change ran
// (what a start killed meanwhile leaves running on the server). A firm of
// the previous release has its keys and row numbers: its first start makes
// the cash book's change alone.
//   bench_upgrade --socket PATH [--database NAME] [--lines N] [--cash 50000,300000] [--runs 1]
//   (a firm given by name is left as it is: the benchmark works on its copy NAME_upgrade)
//   (without --database a firm of that size is made first)
#include "BenchArgs.h"
#include "core/db/CashBookCarry.h"
#include "core/db/SchemaSetup.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/Cp949.h"
#include "firm/FirmBench.h"
#include "firm/FirmDb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <mysql.h>
#include <sqlite3.h>
#include <thread>

namespace {
// The tables the start changes on an older database, as it names them.
struct Change {
    const char* what;
    const char* table;
};
const Change kChanges[] = {{"현금 출납장", "cashbook"}, {"설정", "options"},        {"메뉴 권한", "priv_menu"},
                           {"거래처 기초 잔액", "cust_base"}, {"매출 자료", "sale"},  {"매입 자료", "buy"},
                           {"주문서 품목", "ordbook_d"},  {"견적서", "estimate_m"},  {"견적서 품목", "estimate_d"}};

bool steps(MYSQL* c, std::initializer_list<QByteArray> sql)
{
    for (const QByteArray& s : sql)
        if (!FirmDb::Query(c, s))
            return false;
    return true;
}

// What the generated firm lacks of the tables the start changes: menu
// rights of three users, orders of four lines each (one a twentieth of the
// firm's lines), estimates of four lines (one a hundredth).
bool prepare(MYSQL* c, QString* err)
{
    const QByteArray lines = QByteArray::number(std::max<long long>(100, FirmDb::ShapeArgs().lines));
    return FirmDb::Steps(
        c,
        {"INSERT IGNORE INTO priv_menu (menuid, ucode) SELECT seq DIV 3, LPAD(1 + seq % 3, 2, '0') FROM seq_3_to_1202",
         ("INSERT INTO ordbook_m (part, route, ordstate, ocode, ccode, orddate, deldate) SELECT 1 + seq % 2, 0, 1, 1, "
          "CONCAT('C', LPAD(1 + seq % 3000, 7, '0')), DATE_FORMAT('2021-01-01' + INTERVAL seq % 1800 DAY, '%Y-%m-%d'), "
          "DATE_FORMAT('2021-01-02' + INTERVAL seq % 1800 DAY, '%Y-%m-%d') FROM seq_1_to_" + QByteArray::number(lines.toLongLong() / 80))
             .constData(),
         "INSERT INTO ordbook_d (ordno, seq, pcode, pname, ordqnt, price, bigo) SELECT m.ordno, s.seq, "
         "CONCAT('P', LPAD(1 + (m.ordno * 7 + s.seq) % 20000, 5, '0')), 'item', 1 + s.seq, 1000, '' FROM ordbook_m m JOIN seq_1_to_4 s",
         ("INSERT INTO estimate_m (code, ocode, ccode, estidate) SELECT CONCAT('E', LPAD(seq, 11, '0')), 1, "
          "CONCAT('C', LPAD(1 + seq % 3000, 7, '0')), DATE_FORMAT('2021-01-01' + INTERVAL seq % 1800 DAY, '%Y-%m-%d') FROM seq_1_to_" +
          QByteArray::number(lines.toLongLong() / 100))
             .constData(),
         "INSERT INTO estimate_d (mcode, seq, pcode, pname, qnt, price, amount) SELECT m.code, s.seq, "
         "CONCAT('P', LPAD(1 + s.seq * 13 % 20000, 5, '0')), 'item', s.seq, 1000, 1000 * s.seq FROM estimate_m m JOIN seq_1_to_4 s",
         "COMMIT"},
        err);
}

// A cash book of n lines over the firm's days, keyed daily at two sites:
// cash, bank and card lines under five accounts, one in twenty a cash
// receipt's own line (of a receipt a purge took).
bool cashBook(MYSQL* c, long long n, const QString& first, const QString& last)
{
    const QByteArray f = first.toLatin1(), span = QByteArray::number(qMax<qint64>(1, QDate::fromString(first, Qt::ISODate)
                                                                                           .daysTo(QDate::fromString(last, Qt::ISODate))));
    return steps(c, {"DELETE FROM cashbook", "ALTER TABLE cashbook AUTO_INCREMENT = 1",
                     "INSERT INTO cashbook (ocode, sdate, ctype, subcode, acntname, detail, income, outlay, regucode, recvcode) "
                     "SELECT 1 + seq % 2, DATE_FORMAT('" + f + "' + INTERVAL (seq * " + span + " DIV " + QByteArray::number(n) +
                         ") DAY, '%Y-%m-%d'), IF(seq % 20 = 0, 1, 1 + seq % 3), 1, "
                         "IF(seq % 20 = 0, 'sales', ELT(1 + seq % 5, 'supplies', 'rent', 'sundry', 'interest', 'fees')), '', "
                         "IF(seq % 2 = 0, 100 + seq % 900, 0), IF(seq % 2 = 1, 50 + seq % 700, 0), '01', "
                         "IF(seq % 20 = 0, 900000000 + seq, 0) FROM seq_1_to_" + QByteArray::number(n),
                     "COMMIT"});
}

// The previous release's purge of the cash book before cutoff: its
// archive of the rows before it, its carry, its note; the result kept as
// the older cash book every run starts from.
bool olderPurge(MYSQL* c, const QString& cutoff)
{
    const QByteArray cut = cutoff.toLatin1();
    const QString path = QDir(AppEnv::AppFile(QStringLiteral("DBS"))).filePath(QStringLiteral("dbDelete_210101090000.db"));
    QDir().mkpath(QFileInfo(path).path());
    QFile::remove(path);
    sqlite3* a = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &a) != SQLITE_OK)
        return false;
    sqlite3_exec(a, "CREATE TABLE cashbook (code INTEGER, ocode INTEGER, sdate TEXT, ctype INTEGER, subcode INTEGER, acntname TEXT, "
                    "detail TEXT, income REAL, outlay REAL, uname TEXT, cname TEXT, transfer INTEGER, regucode TEXT, recvcode INTEGER, "
                    "carried INTEGER); BEGIN",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(a, "INSERT INTO cashbook VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", -1, &ins, nullptr);
    bool ok = FirmDb::Query(c, "SELECT code, ocode, sdate, ctype, subcode, acntname, detail, income, outlay, uname, cname, transfer, "
                               "regucode, recvcode, carried FROM cashbook WHERE sdate < '" + cut + "'");
    if (MYSQL_RES* r = ok ? mysql_use_result(c) : nullptr) {
        while (MYSQL_ROW row = mysql_fetch_row(r)) {
            for (int i = 0; i < 15; ++i)
                sqlite3_bind_text(ins, i + 1, row[i] ? row[i] : "", -1, SQLITE_TRANSIENT);
            for (int i : {0, 1, 3, 4, 11, 13, 14})
                sqlite3_bind_int64(ins, i + 1, std::atoll(row[i]));
            for (int i : {7, 8})
                sqlite3_bind_double(ins, i + 1, std::atof(row[i]));
            ok = ok && sqlite3_step(ins) == SQLITE_DONE;
            sqlite3_reset(ins);
        }
        mysql_free_result(r);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(a, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(a);
    // In the firm's code page, as the connection speaks it.
    const QByteArray carry = Cp949::FromUnicode(QStringLiteral("전기이월")), noted = Cp949::FromUnicode(QStringLiteral("자료정리기준일"));
    return ok &&
           steps(c, {"INSERT INTO cashbook (ocode, sdate, ctype, subcode, acntname, income, outlay, regucode, carried) "
                     "SELECT ocode, '" + cut + "', ctype, subcode, '" + carry + "', GREATEST(SUM(income) - SUM(outlay), 0), "
                     "GREATEST(SUM(outlay) - SUM(income), 0), '00', 1 FROM cashbook WHERE sdate < '" + cut + "' AND recvcode = 0 "
                     "GROUP BY ocode, ctype, subcode ORDER BY ocode, ctype, subcode",
                     "DELETE FROM cashbook WHERE sdate < '" + cut + "'",
                     "INSERT INTO options (optname, optvalue) VALUES ('" + noted + "', '" + cut +
                         "') ON DUPLICATE KEY UPDATE optvalue = VALUES(optvalue)",
                     "DROP TABLE IF EXISTS bench_cash_older", "CREATE TABLE bench_cash_older AS SELECT * FROM cashbook", "COMMIT"});
}

// The cash book as the purge left it, the change not made.
bool cashBookOlder(MYSQL* c)
{
    return steps(c, {"DELETE FROM cashbook", "INSERT INTO cashbook SELECT * FROM bench_cash_older",
                     "DELETE FROM dbversion WHERE dbid = 'cashbook_carried'", "COMMIT"});
}

// Every table as an older version left it: no keys, no row numbers.
bool tablesOlder(MYSQL* c)
{
    return cashBookOlder(c) &&
           steps(c, {"ALTER TABLE options DROP PRIMARY KEY, ADD KEY ix_options_optname (optname)",
                     "ALTER TABLE priv_menu DROP PRIMARY KEY, ADD KEY idx_priv_menu_menuid_ucode (menuid, ucode)",
                     "ALTER TABLE cust_base DROP PRIMARY KEY, ADD UNIQUE KEY uq_cust_base (ccode, yyyymm)",
                     "ALTER TABLE sale DROP INDEX uq_sale_rowno, DROP COLUMN rowno",
                     "ALTER TABLE buy DROP INDEX uq_buy_rowno, DROP COLUMN rowno",
                     "ALTER TABLE ordbook_d DROP INDEX uq_ordbook_d_rowno, DROP COLUMN rowno",
                     "ALTER TABLE estimate_m DROP INDEX uq_estimate_m_rowno, DROP COLUMN rowno",
                     "ALTER TABLE estimate_d DROP INDEX uq_estimate_d_rowno, DROP COLUMN rowno"});
}

// A plain read of a table: every row and column to the client; its rows
// and the net of its cash-book money (income - outlay of the rows that are
// no receipt's own), for the cash book.
struct Read {
    long long rows = 0;
    double net = 0;
};
bool plainRead(MYSQL* c, const char* table, Read* out)
{
    const bool cash = std::strcmp(table, "cashbook") == 0;
    if (!FirmDb::Query(c, QByteArray("SELECT ") + (cash ? "income, outlay, recvcode, t.*" : "t.*") + " FROM " + table + " t"))
        return false;
    MYSQL_RES* r = mysql_store_result(c);
    if (!r)
        return false;
    *out = Read();
    while (MYSQL_ROW row = mysql_fetch_row(r)) {
        ++out->rows;
        if (cash && std::atoll(row[2]) == 0)
            out->net += std::atof(row[0]) - std::atof(row[1]);
    }
    mysql_free_result(r);
    return true;
}

// The longest statement a session runs while it is watched, from a second
// connection (the server's own count of milliseconds).
class Watch {
public:
    // On no database: the start counts no such session among the workstations.
    Watch(const QString& socket, unsigned long id)
    {
        QString err;
        m_c = FirmDb::Connect(socket, QString(), &err);
        m_t = std::thread([this, id] {
            const QByteArray q = "SELECT IFNULL(MAX(TIME_MS), 0) FROM information_schema.PROCESSLIST WHERE ID = " + QByteArray::number(qulonglong(id)) +
                                 " AND COMMAND = 'Query'";
            while (!m_stop && m_c) {
                const double ms = FirmDb::Scalar(m_c, q).toDouble();
                if (ms > m_longest)
                    m_longest = ms;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~Watch() { Stop(); }
    double Stop()
    {
        m_stop = true;
        if (m_t.joinable())
            m_t.join();
        if (m_c)
            mysql_close(m_c);
        m_c = nullptr;
        return m_longest;
    }

private:
    MYSQL* m_c = nullptr;
    std::thread m_t;
    std::atomic<bool> m_stop{false};
    std::atomic<double> m_longest{0};
};

double median(std::vector<double> v) { return Median(std::move(v)); }
}

int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: bench_upgrade --socket PATH [--database NAME] [--lines N] [--cash 50000,300000] [--runs 1]\n");
    QCoreApplication app(argc, argv);
    FirmBench bench("bench_upgrade");
    QTemporaryDir home;
    qputenv("KORVEX_HOME", home.path().toLocal8Bit());
    if (const int rc = bench.Open("[--database NAME] [--lines N] [--cash 50000,300000] [--runs 1]", QStringLiteral("kvb_upgrade"),
                                  FirmDb::ShapeArgs(), prepare, QStringLiteral("upgrade")))
        return rc;
    if (!bench.SaleDays())
        return 1;
    // The start changes tables only while no other session uses the firm.
    modMySQL_Func::ResetConnections();
    MYSQL* c = bench.c;
    const int runs = std::max(1, BenchArg("--runs", QStringLiteral("1")).toInt());
    std::vector<long long> sizes;
    for (const QString& s : BenchArg("--cash", QStringLiteral("50000,300000")).split(QLatin1Char(','), Qt::SkipEmptyParts))
        sizes.push_back(s.toLongLong());
    std::sort(sizes.begin(), sizes.end());
    const QDate first = QDate::fromString(bench.first, Qt::ISODate), last = QDate::fromString(bench.last, Qt::ISODate);
    const QString cutoff = first.addDays(first.daysTo(last) / 3).toString(Qt::ISODate);
    bool agree = true;

    // ---- the first start: every change, on the largest cash book ----
    if (!cashBook(c, sizes.back(), bench.first, bench.last) || !olderPurge(c, cutoff))
        return 1;
    BenchSayFit(c);
    std::printf("\nfirst start of an older database (%lld cash-book lines, purged before %s)\n", sizes.back(), qPrintable(cutoff));
    std::printf("%-18s %10s %11s %11s %7s  %s\n", "change", "rows", "change ms", "read ms", "ratio", "figures");
    std::map<QString, std::vector<double>> ours, plain;
    std::map<QString, double> longest;
    std::map<QString, Read> before, after;
    for (int run = 0; run < runs; ++run) {
        if (!tablesOlder(c))
            return 1;
        for (const Change& ch : kChanges) {
            Read r;
            plain[QString::fromUtf8(ch.what)].push_back(TimeMs([&] { plainRead(c, ch.table, &r); }));
            before[QString::fromUtf8(ch.what)] = r;
        }
        // Each change's time: from its start, as the start tells it, to the next.
        QElapsedTimer t;
        QString now;
        std::unique_ptr<Watch> watch;
        auto close = [&] {
            if (now.isEmpty())
                return;
            ours[now].push_back(t.nsecsElapsed() / 1e6);
            longest[now] = std::max(longest[now], watch->Stop());
        };
        SchemaSetup::Report report;
        report.progress = [&](const QString& s) {
            close();
            now = s.section(QStringLiteral(": "), 1).section(QLatin1Char('\n'), 0, 0);
            watch = std::make_unique<Watch>(bench.socket, mysql_thread_id(c));
            t.start();
        };
        QString err;
        const bool ok = SchemaSetup::Apply(c, &err, SchemaSetup::SchemaDir(), &report);
        close();
        if (!ok) {
            std::fprintf(stderr, "bench_upgrade: the start failed: %s\n", qPrintable(err));
            return 1;
        }
        for (const QString& told : report.told)
            std::printf("told: %s\n", qPrintable(told));
        for (const Change& ch : kChanges)
            plainRead(c, ch.table, &after[QString::fromUtf8(ch.what)]);
    }
    const long long split = FirmDb::Scalar(c, "SELECT COUNT(*) FROM cashbook WHERE carried = 1 AND detail <> ''").toLongLong();
    for (const Change& ch : kChanges) {
        const QString w = QString::fromUtf8(ch.what);
        const Read &b = before[w], &a = after[w];
        const bool cash = std::strcmp(ch.table, "cashbook") == 0;
        // The cash book keeps its rows' money and gains the carry's parts;
        // a keyed table loses the rows stored twice (none here).
        const bool same = cash ? SameRounded(a.net, b.net) && split > 0 : a.rows == b.rows;
        std::printf("%-18s %10lld", ch.table, b.rows);
        const bool made = !ours[w].empty();
        agree = (cash ? PrintMedians(ch.table, "first start", b.rows, ours[w], plain[w], made, same, b.rows,
                                     "net %.0f / %.0f, %lld parts, longest statement %.0f ms", a.net, b.net, split, longest[w])
                      : PrintMedians(ch.table, "first start", b.rows, ours[w], plain[w], made, same, b.rows,
                                     "rows %lld / %lld, longest statement %.0f ms", a.rows, b.rows, longest[w])) &&
                agree;
    }

    // ---- the cash book's change alone as the cash book grows ----
    std::printf("\nthe cash book's change as the cash book grows\n");
    std::printf("%-18s %10s %11s %11s %7s  %s\n", "cash-book lines", "rows", "change ms", "read ms", "ratio", "figures");
    std::vector<std::pair<double, double>> perLine;
    for (long long n : sizes) {
        if (!cashBook(c, n, bench.first, bench.last) || !olderPurge(c, cutoff))
            return 1;
        std::vector<double> mine, base;
        double longestMs = 0;
        Read b, a;
        for (int run = 0; run < runs; ++run) {
            if (!cashBookOlder(c))
                return 1;
            base.push_back(TimeMs([&] { plainRead(c, "cashbook", &b); }));
            QStringList told;
            QString err;
            bool ok = false;
            Watch watch(bench.socket, mysql_thread_id(c));
            mine.push_back(TimeMs([&] { ok = CashBookCarry::Make(c, &told, &err); }));
            longestMs = std::max(longestMs, watch.Stop());
            if (!ok) {
                std::fprintf(stderr, "bench_upgrade: the change failed: %s\n", qPrintable(err));
                return 1;
            }
            plainRead(c, "cashbook", &a);
        }
        const long long parts = FirmDb::Scalar(c, "SELECT COUNT(*) FROM cashbook WHERE carried = 1 AND detail <> ''").toLongLong();
        std::printf("%-18lld %10lld", n, b.rows);
        agree = PrintMedians("cashbook", qPrintable(QString::number(n)), b.rows, mine, base, true, SameRounded(a.net, b.net) && parts > 0,
                             b.rows, "net %.0f / %.0f, %lld parts, longest %.0f ms", a.net, b.net, parts, longestMs) &&
                agree;
        perLine.push_back({median(mine) / double(n), median(base) / double(n)});
    }
    if (perLine.size() > 1)
        std::printf("growth %lld to %lld lines: the change %.2fx a line, the plain read %.2fx a line (1.00: linear)\n", sizes.front(),
                    sizes.back(), perLine.back().first / perLine.front().first, perLine.back().second / perLine.front().second);
    FirmDb::Query(c, "DROP TABLE IF EXISTS bench_cash_older");
    return agree ? 0 : 1;
}
