// A handheld's download of every product ("004") on a firm of 20,000
// products, through the link on the loopback address to a test handheld
// that fetches every chunk, beside reading the same rows with one
// hand-written query through the client library, in the same run.
//   bench_handheld --socket PATH [--products 20000] [--rounds 5]
// Prints the median of the rounds of each side and their ratio.
#include "BenchArgs.h"
#include "BenchFirm.h"
#include "comm/HandheldLink.h"
#include "comm/HandheldWire.h"
#include "core/util/Cp949.h"
#include "core/util/LoginPassword.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <cstdio>
#include <mysql.h>
#include <vector>

namespace {
QString firmSql(int products)
{
    return TestFirm::Sql() +
           QStringLiteral("INSERT INTO product_m (code, name, norm, bcode, code2, unit, taxmode, bmanage, lastmodify) "
                          "SELECT CONCAT('Q', LPAD(seq, 5, '0')), CONCAT('상품', seq), CONCAT(seq % 97, 'mm'), "
                          "CONCAT('880', LPAD(seq, 10, '0')), LPAD(seq % 10000, 4, '0'), 'EA', seq % 7 <> 0, 1, "
                          "'2026-12-01 10:00:00' FROM seq_1_to_") +
           QString::number(products) +
           QStringLiteral(";INSERT INTO product_d (pcode, ocode, buyprice, saleprice, baseprice) "
                          "SELECT p.code, o.code, 700, 1000, 900 FROM product_m p, office o WHERE p.code LIKE 'Q%';");
}

const char* kPlainSql =
    "SELECT m.code, m.bcode, m.name, m.norm, m.unit, d.baseprice, d.buyprice, d.saleprice, m.taxmode, m.code2 "
    "FROM product_m AS m INNER JOIN product_d AS d ON d.pcode = m.code AND d.ocode = 1";

// The rows of the query, none when it read no field.
long plain(MYSQL* c)
{
    size_t bytes = 0;
    const long rows = ReadEveryField(c, kPlainSql, &bytes);
    return rows >= 0 && bytes == 0 ? 0 : rows;
}

// Sends a request and runs the event loop until its answer is in: a short
// answer, a chunk of 50 records, a shorter last chunk once nothing more
// comes, or nothing when the link closes.
QByteArray ask(QTcpSocket& s, const QByteArray& req, bool chunk)
{
    s.write(req);
    s.flush();
    QByteArray got;
    QElapsedTimer t;
    t.start();
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        got += s.readAll();
        if (!chunk && !got.isEmpty())
            return got;
        if (chunk && got.count('\r') >= HandheldWire::kChunkRows)
            return got;
        if (chunk && got.endsWith('\r')) {
            QElapsedTimer w;
            w.start();
            while (w.elapsed() < 3) {
                QCoreApplication::processEvents(QEventLoop::AllEvents);
                got += s.readAll();
            }
            if (got.endsWith('\r'))
                return got;
        }
        if (s.state() != QAbstractSocket::ConnectedState || t.elapsed() > 20000)
            return got + s.readAll();
    }
}

// Connects and proves the user: the password check is no part of a download.
bool logIn(QTcpSocket& s, quint16 port)
{
    s.connectToHost(QHostAddress::LocalHost, port);
    return s.waitForConnected(3000) && ask(s, Cp949::FromUnicode(QStringLiteral("100KIM\tpw01\r")), false) == "1";
}

long download(QTcpSocket& s)
{
    if (ask(s, "004", false) != "s")
        return -1;
    long rows = 0;
    for (;;) {
        const QByteArray c = ask(s, "000", true);
        if (c.isEmpty())
            break;
        rows += long(c.count('\r'));
    }
    return rows;
}
}

int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: bench_handheld --socket PATH [--products 20000] [--rounds 5]\n");
    BenchOffscreen();
    QApplication app(argc, argv);
    const QString socket = BenchSocket();
    const int products = BenchArg("--products", QStringLiteral("20000")).toInt();
    const int rounds = BenchArg("--rounds", QStringLiteral("5")).toInt();
    if (socket.isEmpty()) {
        std::fprintf(stderr, "usage: bench_handheld --socket PATH [--products N] [--rounds N]\n");
        return 2;
    }
    BenchFirm firm;
    if (!firm.Open(socket, KORVEX_BENCH_SOURCE_DIR "/db/schema", firmSql(products)))
        return 1;
    firm.Db().Exec(QStringLiteral("UPDATE local_user SET pdause = 1, loginpwd = '%1' WHERE code = '01'")
                       .arg(LoginPassword::Hash(QStringLiteral("pw01"))));
    HandheldLink link;
    link.filter.allData = true;
    link.filter.site = 1;
    if (!link.Listen(QHostAddress::LocalHost, 0))
        return 1;
    std::vector<double> ours, base;
    long oursRows = 0, baseRows = 0;
    for (int r = 0; r < rounds; ++r) {
        QTcpSocket s;
        if (!logIn(s, link.Port()))
            return 1;
        ours.push_back(TimeMs([&] { oursRows = download(s); }));
        base.push_back(TimeMs([&] { baseRows = plain(firm.Plain()); }));
        // the link closes the connection after the last chunk
        for (int i = 0; i < 20 && link.Serving(); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    const double a = Median(ours), b = Median(base);
    std::printf("%d products; median of %d rounds\n", products, rounds);
    std::printf("%-30s link %8.1f ms  one query %8.1f ms  ratio %5.2f  rows %ld/%ld%s\n", "handheld product download", a,
                b, b > 0 ? a / b : 0.0, oursRows, baseRows, baseRows == 0 ? "  NO ROWS" : oursRows == baseRows ? "" : "  ROWS DIFFER");
    return baseRows > 0 && oursRows == baseRows ? 0 : 1;
}
