// A scanned barcode at the counter on a firm of 50,000 products: the POS
// window's whole road for a saved slip (barcode lookup, price, supply and
// tax, the sale line stored with its balance and stock posting, the grid
// and the total), beside a hand-written road of the same statements sent
// through the client library in one transaction (lookup by the barcode
// index, INSERT of the line, relative balance and stock updates), in the
// same run and turn by turn.
//   bench_pos_scan --socket PATH [--products 50000] [--scans 200]
// Prints the median and slowest scan of each side and their ratio.
#include "BenchArgs.h"
#include "BenchFirm.h"
#include "core/util/Cp949.h"
#include "core/util/LoginState.h"
#include "pos/FrmSlip_pos.h"
#include "pos/PosForms.h"
#include "ui/grid/fpSpread.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <cstdio>
#include <mysql.h>
#include <vector>

namespace {
// Product 42 becomes code Q00042 with barcode 8800000000042, the same 880 plus ten digits that
// main builds for its scans. Every seventh product gets taxmode 0, the others 1. The joins have no
// condition between product and office or storehouse, so each new product gets a price row for
// every office and a stock row of 5 for every office and storehouse pair. C0000003 in the option
// is also the customer plainScan books to.
QString firmSql(int products)
{
    return TestFirm::Sql() +
           QStringLiteral("INSERT INTO product_m (code, name, norm, bcode, unit, taxmode, bmanage, bigo) "
                          "SELECT CONCAT('Q', LPAD(seq, 5, '0')), CONCAT('상품', seq), CONCAT(seq % 97, 'mm'), "
                          "CONCAT('880', LPAD(seq, 10, '0')), 'EA', seq % 7 <> 0, 1, '' FROM seq_1_to_") +
           QString::number(products) +
           QStringLiteral(";INSERT INTO product_d (pcode, ocode, buyprice, saleprice) "
                          "SELECT p.code, o.code, 700, 1000 FROM product_m p, office o WHERE p.code LIKE 'Q%';"
                          "INSERT INTO invn_real (pcode, ocode, scode, qnt) SELECT p.code, o.code, s.code, 5 "
                          "FROM product_m p, office o, storehouse s WHERE p.code LIKE 'Q%';"
                          "INSERT INTO options (optname, optvalue) VALUES ('POS_CCODE_1', 'C0000003');");
}

// The text goes out as CP949 bytes with an explicit length. Any result set is fetched and freed,
// because the client library refuses the next statement on a connection while a result is pending;
// an INSERT or UPDATE simply has none.
bool run(MYSQL* c, const QString& sql)
{
    const QByteArray b = Cp949::FromUnicode(sql);
    if (mysql_real_query(c, b.constData(), (unsigned long)b.size()) != 0) {
        std::fprintf(stderr, "plain: %s\n", mysql_error(c));
        return false;
    }
    if (MYSQL_RES* r = mysql_store_result(c))
        mysql_free_result(r);
    return true;
}

// One scan written by hand: the product and its price, then the line and
// its postings in one transaction.
bool plainScan(MYSQL* c, const QString& barcode, int serial)
{
    const QByteArray q = Cp949::FromUnicode(QStringLiteral("SELECT m.code, m.name, m.norm, m.taxmode, d.saleprice FROM product_m m "
                                                           "INNER JOIN product_d d ON d.pcode = m.code AND d.ocode = 1 "
                                                           "WHERE m.bcode = '") + barcode + QStringLiteral("' AND m.hidden = 0"));
    if (mysql_real_query(c, q.constData(), (unsigned long)q.size()) != 0)
        return false;
    MYSQL_RES* r = mysql_store_result(c);
    MYSQL_ROW row = r ? mysql_fetch_row(r) : nullptr;
    // An unknown or hidden barcode gives no row and fails the scan before anything is written.
    if (!row) {
        if (r)
            mysql_free_result(r);
        return false;
    }
    // The row's pointers belong to the result set, so the values are copied out before it is
    // freed.
    const QString pcode = QString::fromLatin1(row[0]);
    const QString name = Cp949::ToUnicode(QByteArray(row[1]));
    const QString norm = Cp949::ToUnicode(QByteArray(row[2]));
    const double price = QByteArray(row[4]).toDouble();
    mysql_free_result(r);
    // The serial keeps the line codes apart even when a barcode comes round again: serial 1 gives
    // 991231000001, serial 200 gives 991231000200.
    const QString code = QStringLiteral("991231%1").arg(serial, 6, 10, QLatin1Char('0'));
    const QString p = QString::number(price);
    // The chain stops at the first statement that fails, so COMMIT is reached only when the line,
    // the balance and the stock have all gone through. Quantity is 1, so price, amount and total
    // share one figure. An existing stock row drops by one; a missing one starts at -1.
    return run(c, QStringLiteral("START TRANSACTION")) &&
           run(c, QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, pnorm, qnt, price, amount, tax, "
                                 "dc, total, dealdate, charge, regucode, deallistno, dealtime) VALUES ('") +
                      code + QStringLiteral("', 1, 'C0000003', 1, '") + pcode + QStringLiteral("', '") + name +
                      QStringLiteral("', '") + norm + QStringLiteral("', 1, ") + p + QStringLiteral(", ") + p +
                      QStringLiteral(", 0, 0, ") + p + QStringLiteral(", '2099-12-31', '00', '00', '991231000001', '1200')")) &&
           run(c, QStringLiteral("UPDATE customer SET curn_baln_sale = curn_baln_sale + ") + p +
                      QStringLiteral(" WHERE code = 'C0000003'")) &&
           run(c, QStringLiteral("INSERT INTO invn_real (pcode, ocode, scode, qnt) VALUES ('") + pcode +
                      QStringLiteral("', 1, 1, -1) ON DUPLICATE KEY UPDATE qnt = qnt - 1")) &&
           run(c, QStringLiteral("COMMIT"));
}

// Sorts its own copy, so the caller's order stays. With an even count it takes the upper of the
// two middle values: of 200 times, the 101st smallest. The list must not be empty, which main's
// minimum of five scans ensures.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
}

int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: bench_pos_scan --socket PATH [--products 50000] [--scans 200]\n");
    // Has to come before QApplication, which picks its platform plugin when it is constructed.
    BenchOffscreen();
    QApplication app(argc, argv);
    const QString socket = BenchSocket();
    // Text that is no number converts to 0 and so ends up at the minimum.
    const int products = std::max(100, BenchArg("--products", QStringLiteral("50000")).toInt());
    const int scans = std::max(5, BenchArg("--scans", QStringLiteral("200")).toInt());
    if (socket.isEmpty()) {
        std::fprintf(stderr, "usage: bench_pos_scan --socket PATH [--products N] [--scans N]\n");
        return 2;
    }
    BenchFirm firm;
    if (!firm.Open(socket, KORVEX_BENCH_SOURCE_DIR "/db/schema", firmSql(products)))
        return 1;
    TestDb& db = firm.Db();
    MYSQL* c = firm.Plain();
    modMain::UseSpecialPrice = 0;

    // The forms must be registered before the registry is asked for one.
    PosForms::Register();
    auto* w = dynamic_cast<FrmSlip_pos*>(FormRegistry::Get(QStringLiteral("FrmSlip_pos")));
    if (!w)
        return 1;
    w->Show();
    // A saved slip, so that every scan is written at once.
    w->txtInput()->setText(QStringLiteral("8800000000001"));
    // This line for product 1 is the extra one in the final check of scans + 1.
    w->InputEnter();
    if (!w->SaveSlip())
        return 1;

    std::vector<double> ours, base;
    QElapsedTimer t;
    for (int i = 0; i < scans; ++i) {
        // The stride spreads the scans over the product table instead of taking neighbours: with
        // 50000 products, i = 0, 1 and 7 give products 1, 7920 and 5434. Both sides get the same
        // barcode.
        const QString barcode = QStringLiteral("880") + QString::number(1 + (i * 7919) % products).rightJustified(10, QLatin1Char('0'));
        t.start();
        if (!plainScan(c, barcode, i + 1))
            return 1;
        base.push_back(t.nsecsElapsed() / 1e6);
        t.start();
        w->txtInput()->setText(barcode);
        w->InputEnter();
        // repaint() draws at once, where update() would wait for an event loop that does not run
        // here, so the drawing of the total is part of the measured time.
        w->lblTot()->repaint();
        ours.push_back(t.nsecsElapsed() / 1e6);
    }
    // Counts by the window's own slip number; the hand-written lines carry 991231000001 instead.
    const int stored = int(VbVal(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM sale WHERE deallistno = '") + w->SaleNoTag() +
                                           QLatin1Char('\''))));
    std::printf("%d products; %d scans into a saved slip (%d lines stored, total %s)\n", products, scans, stored,
                qPrintable(w->lblTot()->text()));
    const double a = median(ours), b = median(base);
    std::printf("%-34s median %7.2f ms   slowest %7.2f ms\n", "POS window: scan to total",
                a, *std::max_element(ours.begin(), ours.end()));
    std::printf("%-34s median %7.2f ms   slowest %7.2f ms\n", "hand-written SQL: lookup + line",
                b, *std::max_element(base.begin(), base.end()));
    // Above 1 the window is the slower side: 6 ms against 4 ms prints 1.50.
    std::printf("ratio %.2f (one frame at 60 Hz is 16.7 ms)\n", b > 0 ? a / b : 0);
    // Queued before Unload, so that a question asked on closing finds its answer waiting.
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    w->Unload();
    // The loop does not look at whether InputEnter stored its line, so a lost scan shows only
    // here: 200 scans must leave 201 lines.
    return stored == scans + 1 ? 0 : 1;
}
