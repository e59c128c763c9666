// Products imported from an .xlsx sheet through the import window, beside
// the same rows (the product, its site prices and average cost, its
// opening-stock and current-stock rows, its numbered prices) stored by multi-row INSERTs of
// bound values in one transaction, in the same run. Both sides must store
// the same rows: fewer products, other prices or stock rows, or no
// numbered prices, fail the benchmark.
//   bench_import --socket PATH [--products 20000] [--rounds 3]
// Prints the median of the rounds of each side and their ratio.
#include "BenchArgs.h"
#include "BenchFirm.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/modMsgBox.h"
#include "core/util/modString.h"
#include "import/FrmTool_ImpData.h"
#include "import/ImportFrame.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QMap>
#include <algorithm>
#include <cstdio>
#include <vector>
#include <xlsxwriter.h>

namespace {
// The letter tells the rounds and the two sides apart, the number the products: code(0, 7) is
// A00007 and code(12, 7) is M00007. From product 100000 on the number takes six digits, so the
// code is seven bytes long and handInsert turns the whole round down.
QString code(int round, int i) { return QStringLiteral("%1%2").arg(QChar('A' + round)).arg(i, 5, 10, QLatin1Char('0')); }

// The numbered prices of product i: two on every row, a third on three rows
// of four (a row without it stores two).
constexpr int kNumbered = 3;
// Zero stands for no price. Product 5 has 855, 905 and 955; product 4 has 854 and 904 and a zero
// third. Only the last number may be zero, since handInsert stops at the first zero it meets.
double numbered(int i, int k)
{
    if (k == 3 && i % 4 == 0)
        return 0;
    return 800 + 50 * k + i % 40;
}

// Writes the sheet the window will read: a heading row, then product i on row i, counted from 0.
// The texts and amounts follow the same formulas as handInsert, so a change to one of them must be
// made in both or the digests differ.
bool writeSheet(const QString& path, int round, int n)
{
    lxw_workbook_options opt = {};
    // In this mode the library keeps only the current row in memory, so the cells must go in from
    // the top row down. Writing to an earlier row after a later one has begun would not work.
    opt.constant_memory = LXW_TRUE;
    lxw_workbook* wb = workbook_new_opt(QFile::encodeName(path).constData(), &opt);
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    // The loops below fill the columns by position, so the order of these headings has to match
    // the column numbers they use.
    const char* heads[] = {"상품코드", "상품명", "규격", "분류명", "매입가", "매출가", "기초재고", "다중단가1", "다중단가2", "다중단가3"};
    for (int c = 0; c < 10; ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), heads[c], nullptr);
    for (int i = 1; i <= n; ++i) {
        worksheet_write_string(ws, lxw_row_t(i), 0, code(round, i).toUtf8().constData(), nullptr);
        worksheet_write_string(ws, lxw_row_t(i), 1, QStringLiteral("상품%1").arg(i).toUtf8().constData(), nullptr);
        worksheet_write_string(ws, lxw_row_t(i), 2, QStringLiteral("%1mm").arg(i % 97).toUtf8().constData(), nullptr);
        worksheet_write_string(ws, lxw_row_t(i), 3, QStringLiteral("분류%1").arg(i / 1000).toUtf8().constData(), nullptr);
        worksheet_write_number(ws, lxw_row_t(i), 4, 700 + i % 50, nullptr);
        worksheet_write_number(ws, lxw_row_t(i), 5, 1000 + i % 50, nullptr);
        worksheet_write_number(ws, lxw_row_t(i), 6, i % 5, nullptr);
        // Price 1 goes to column 7, right after the opening stock in column 6. A missing third
        // price is written as the number 0, not left blank.
        for (int k = 1; k <= kNumbered; ++k)
            worksheet_write_number(ws, lxw_row_t(i), lxw_col_t(6 + k), numbered(i, k), nullptr);
    }
    // Closing is what assembles the file on disk and frees the workbook, so wb and ws can't be
    // used after it and the window can read the sheet only from here on.
    return workbook_close(wb) == LXW_NO_ERROR;
}

// The rows the import writes for one product, by hand, as a careful
// engineer stores a price list: the same checks first (every text within
// its byte length, which codes exist already, each class name looked up
// once and made when missing), then the products, their site rows, their
// opening-stock and current-stock rows and their numbered prices in
// multi-row INSERTs of bound values, every row in one transaction with one
// commit.
bool handInsert(int round, int n, const QStringList& sites, const QList<QPair<int, int>>& stores)
{
    // A fixed time serves here because stored leaves the registration and modification times out
    // of its digests.
    const QString now = QStringLiteral("2024-03-05 10:00:00");
    // Counts products, not rows: each stock statement carries up to 500 rows for every pair in
    // stores, with five bound values a row, so a firm with more stores sends larger statements.
    const int chunk = 500;
    // Repeats one row's placeholders, so marks(3, "?") gives "?, ?, ?". The count must equal the
    // number of rows whose values were put in the list bound beside it.
    auto marks = [](int rows, const QString& one) {
        QStringList l;
        for (int i = 0; i < rows; ++i)
            l << one;
        return l.join(QStringLiteral(", "));
    };
    // The first statement found to have failed ends the lambda with false, so no later chunk is
    // sent.
    return SqlTransaction::Run([&](SqlTransaction& tx) {
               // The checks: lengths, existing codes, classes.
               QStringList codes;
               int tooLong = 0;
               for (int i = 1; i <= n; ++i) {
                   codes << code(round, i);
                   // The four tests join into one true or false, so tooLong counts products with a
                   // text that is too long, not the texts. The lengths are in bytes, which matters
                   // for the Korean names.
                   tooLong += modString::LenByte(codes.back()) > 6 || modString::LenByte(QStringLiteral("상품%1").arg(i)) > 100 ||
                              modString::LenByte(QStringLiteral("%1mm").arg(i % 97)) > 100 ||
                              modString::LenByte(QStringLiteral("분류%1").arg(i / 1000)) > 40;
               }
               if (tooLong > 0)
                   return false;
               QSet<QString> known;
               // Counts from 0 because it cuts the list itself, while the insert loop further down
               // counts products from 1. The last part may be short, so the placeholders follow
               // part.size(): 1,200 codes go as 500, 500 and 200.
               for (int from = 0; from < n; from += chunk) {
                   const QStringList part = codes.mid(from, chunk);
                   SqlResult q = tx.Query(QStringLiteral("SELECT code FROM product_m WHERE code IN (") +
                                              marks(int(part.size()), QStringLiteral("?")) + QLatin1Char(')'),
                                          SqlValues(part.begin(), part.end()));
                   if (!q.Ok())
                       return false;
                   for (const SqlRow& r : q.Rows())
                       known.insert(r.Text(0));
               }
               // The names change only every thousand products, so 20,000 products need 21
               // lookups, for i / 1000 from 0 to 20. They are the same in each round, so later
               // rounds find the classes the first one stored.
               QMap<QString, QString> classOf;
               for (int i = 1; i <= n; ++i) {
                   const QString name = QStringLiteral("분류%1").arg(i / 1000);
                   if (classOf.contains(name))
                       continue;
                   SqlResult q = tx.Query(QStringLiteral("SELECT code FROM pclass WHERE name = ?"), {name});
                   if (!q.Ok())
                       return false;
                   QString cc = q.Empty() ? QString() : q.Row(0).Text(0);
                   if (cc.isEmpty()) {
                       // The next free number among the four-digit codes: if the highest is 0100,
                       // the new class gets 0101. The query runs in the same transaction as the
                       // inserts, so it sees the classes made a moment ago and two new names don't
                       // get the same code.
                       SqlResult m = tx.Query(QStringLiteral("SELECT LPAD(IFNULL(MAX(CAST(code AS UNSIGNED)), 0) + 1, 4, '0') FROM pclass "
                                                             "WHERE code REGEXP '^[0-9]{4}$'"));
                       cc = m.Value();
                       // The path starts with 0100, the top class that main stores before the
                       // rounds.
                       if (!tx.Execute(QStringLiteral("INSERT INTO pclass (code, name, fullpath) VALUES (?, ?, ?)"),
                                       {cc, name, QStringLiteral("0100") + cc})
                                .Ok())
                           return false;
                   }
                   classOf.insert(name, cc);
               }
               // The rows, a chunk of products a statement per table.
               for (int from = 1; from <= n; from += chunk) {
                   // The last product of the chunk, itself included: with n = 1,200 the chunks are
                   // 1 to 500, 501 to 1,000 and 1,001 to 1,200.
                   const int to = std::min(n, from + chunk - 1);
                   // Flat lists of values, one per table, in the order of the placeholders of
                   // their statement. The counters hold rows, not values; nb serves both stock
                   // tables, since each store adds one row to either.
                   SqlValues pv, dv, bv, rv, kv;
                   int np = 0, nd = 0, nb = 0, nk = 0;
                   for (int i = from; i <= to; ++i) {
                       const QString c = codes[i - 1];
                       if (known.contains(c))
                           continue;
                       const double buy = 700 + i % 50, sale = 1000 + i % 50, qnt = i % 5;
                       pv.insert(pv.end(), {c, QStringLiteral("상품%1").arg(i), QStringLiteral("%1mm").arg(i % 97),
                                            classOf.value(QStringLiteral("분류%1").arg(i / 1000)), QStringLiteral("2024-03-05"), now});
                       ++np;
                       // A new product's opening stock, at its price, is its average cost.
                       for (const QString& s : sites) {
                           // Only the current site gets an average cost, and only when there is
                           // opening stock. There product 7, with a stock of 2, gets its buying
                           // price 707; product 5, with none, gets 0.
                           dv.insert(dv.end(), {c, s.toInt(), buy, sale, s.toInt() == modMain::CurSiteCode && qnt != 0 ? buy : 0.0});
                           ++nd;
                       }
                       for (const auto& st : stores) {
                           // The whole opening stock lies in store 1 of office 1. The other stores
                           // still get their rows, with a quantity of zero, and the digests count
                           // them.
                           const double q = st.first == 1 && st.second == 1 ? qnt : 0;
                           bv.insert(bv.end(), {st.first, st.second, c, buy, q});
                           rv.insert(rv.end(), {c, st.first, st.second, q, now});
                           ++nb;
                       }
                       // Ends at the first missing price, so product 4 stores two rows and product
                       // 5 three.
                       for (int k = 1; k <= kNumbered && numbered(i, k) != 0; ++k) {
                           kv.insert(kv.end(), {int(modMain::CurSiteCode), c, k, numbered(i, k), now});
                           ++nk;
                       }
                   }
                   // When every code of the chunk exists already there are no rows, and an INSERT
                   // with an empty VALUES list would be a syntax error. The nd, nb and nk tests
                   // below guard the same case for their tables.
                   if (np == 0)
                       continue;
                   if (tx.Execute(QStringLiteral("INSERT INTO product_m (code, code2, bcode, name, norm, taxmode, packqnt, classcode, unit, "
                                                 "bmanage, regdate, lastmodify, bigo, ccode, qcode) VALUES ") +
                                      marks(np, QStringLiteral("(?, '', '', ?, ?, 1, 0, ?, '', 1, ?, ?, '', '', 1)")),
                                  pv)
                           .Affected() != np)
                       return false;
                   if (nd > 0 && !tx.Execute(QStringLiteral("INSERT INTO product_d (pcode, ocode, buyprice, saleprice, baseprice, safeqnt, "
                                                            "safeqntmax, avecost) VALUES ") + marks(nd, QStringLiteral("(?, ?, ?, ?, 0, 0, 0, ?)")),
                                             dv)
                                      .Ok())
                       return false;
                   // The current stock is written only once the opening stock went in, as the
                   // second statement runs only if the first succeeded.
                   if (nb > 0 && (!tx.Execute(QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt) VALUES ") +
                                                  marks(nb, QStringLiteral("('000000', ?, ?, ?, ?, '0000-00-00', ?)")),
                                              bv)
                                       .Ok() ||
                                  !tx.Execute(QStringLiteral("INSERT INTO invn_real (pcode, ocode, scode, qnt, lastmodify) VALUES ") +
                                                  marks(nb, QStringLiteral("(?, ?, ?, ?, ?)")),
                                              rv)
                                       .Ok()))
                       return false;
                   if (nk > 0 && !tx.Execute(QStringLiteral("INSERT INTO multy_price (ocode, part, pcode, pseq, price, pricetype, bigo, "
                                                            "lastmodify) VALUES ") + marks(nk, QStringLiteral("(?, 1, ?, ?, ?, 0, '', ?)")),
                                             kv)
                                      .Ok())
                       return false;
               }
               return !tx.Failed();
           })
        .Ok();
}

// What either side stored of a round (the codes of its letter): the
// products, their site prices, their opening-stock and current-stock rows,
// and the numbered prices, each as a count and a digest of its columns
// with the code's letter left out, so that the two letters compare.
QString stored(QChar letter)
{
    const QString like = QStringLiteral("'") + letter + QStringLiteral("%'");
    // MID(..., 2) drops the letter, so A00007 and M00007 both count as 00007. The ORDER BY inside
    // each GROUP_CONCAT fixes the row order, without which equal rows could give different
    // digests. The class is compared by name, not by code. IFNULL keeps the count of a table
    // without rows, as a NULL digest would make the whole part vanish.
    const QString sql =
        QStringLiteral("SELECT CONCAT_WS(' / ',"
                       " (SELECT CONCAT(COUNT(*), ' products ', IFNULL(SHA2(GROUP_CONCAT(CONCAT_WS('|', MID(p.code, 2), p.name, p.norm, p.bcode, "
                       "  p.code2, p.taxmode, p.packqnt, c.name, p.unit, p.bmanage, p.bigo, p.qcode) ORDER BY p.code), 256), ''))"
                       "  FROM product_m p LEFT JOIN pclass c ON c.code = p.classcode WHERE p.code LIKE %1),"
                       " (SELECT CONCAT(COUNT(*), ' site rows ', IFNULL(SHA2(GROUP_CONCAT(CONCAT_WS('|', MID(pcode, 2), ocode, buyprice, saleprice, "
                       "  baseprice, safeqnt, safeqntmax, avecost, shelflife) ORDER BY pcode, ocode), 256), '')) FROM product_d WHERE pcode LIKE %1),"
                       " (SELECT CONCAT(COUNT(*), ' opening rows ', IFNULL(SUM(qnt), 0), ' ', IFNULL(SHA2(GROUP_CONCAT(CONCAT_WS('|', MID(pcode, 2), "
                       "  yyyymm, ocode, scode, price, indate, qnt) ORDER BY pcode, ocode, scode), 256), '')) FROM invn_base WHERE pcode LIKE %1),"
                       " (SELECT CONCAT(COUNT(*), ' stock rows ', IFNULL(SUM(qnt), 0), ' ', IFNULL(SHA2(GROUP_CONCAT(CONCAT_WS('|', MID(pcode, 2), "
                       "  ocode, scode, qnt) ORDER BY pcode, ocode, scode), 256), '')) FROM invn_real WHERE pcode LIKE %1),"
                       " (SELECT CONCAT(COUNT(*), ' numbered prices ', IFNULL(SUM(price), 0), ' ', IFNULL(SHA2(GROUP_CONCAT(CONCAT_WS('|', MID(pcode, 2), "
                       "  ocode, part, pseq, price, pricetype, bigo) ORDER BY pcode, ocode, part, pseq), 256), '')) FROM multy_price WHERE pcode LIKE %1))")
            .arg(like);
    return modMySQL_Func::GetSqlValue(sql, {});
}
}

// Each round writes a sheet, stores its products by hand under one letter, imports the sheet
// through the window under another, and compares what the two left behind. A difference is noted
// and the rounds go on; a failed sheet or hand-written insert ends the run at once.
int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: bench_import --socket PATH [--products 20000] [--rounds 3]\n");
    BenchOffscreen();
    QApplication app(argc, argv);
    const QString socket = BenchSocket();
    const int n = std::max(100, BenchArg("--products", QStringLiteral("20000")).toInt());
    // Twelve rounds at most, because the window uses the letters A to L and the baseline M to X. A
    // thirteenth would import under M, which already holds the baseline's first round.
    const int rounds = std::max(1, std::min(12, BenchArg("--rounds", QStringLiteral("3")).toInt()));
    if (socket.isEmpty()) {
        std::fprintf(stderr, "usage: bench_import --socket PATH [--products N] [--rounds N]\n");
        return 2;
    }
    BenchFirm firm;
    if (!firm.Open(socket, KORVEX_BENCH_SOURCE_DIR "/db/schema",
                   TestFirm::Sql() + QStringLiteral("INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('0100', '대분류', 1, "
                                                    "'01000000'), ('0001', '기본', 2, '01000001');")))
        return 1;
    modMain::CurUserCode = QStringLiteral("00");
    // The digests of the stored rows cover every row, not the first megabyte.
    modMySQL_Func::Execute(QStringLiteral("SET SESSION group_concat_max_len = 1073741824"));
    // Answers message boxes in place of a user, Yes where the box asks yes or no and OK otherwise.
    // The low three bits of the style name the buttons, so the mask drops the icon and other
    // flags.
    modMsgBox::SetHandler([](const modMsgBox::BoxRequest& b) {
        return (b.style & 7) == modMsgBox::StyleYesNo ? int(modMsgBox::AnsYes) : int(modMsgBox::AnsOk);
    });
    QStringList sites;
    const SqlResult siteRows = modMySQL_Func::Query(QStringLiteral("SELECT code FROM office ORDER BY code"));
    for (const SqlRow& r : siteRows.Rows())
        sites << r.Text(0);
    QList<QPair<int, int>> stores;
    // Has no join condition on purpose of pairing every office with every store: two offices and
    // three stores give six stock rows a product.
    const SqlResult storeRows = modMySQL_Func::Query(QStringLiteral("SELECT o.code, s.code FROM office o, storehouse s ORDER BY 1, 2"));
    for (const SqlRow& r : storeRows.Rows())
        stores.append({r.Int(0), r.Int(1)});
    std::printf("%d products from .xlsx, %d sites, %d stock rows each; median of %d rounds\n", n, int(sites.size()),
                int(stores.size()), rounds);

    std::vector<double> ours, base, load;
    bool failed = false;
    for (int round = 0; round < rounds; ++round) {
        const QString path = QDir::temp().filePath(QStringLiteral("bench_import_%1.xlsx").arg(round));
        if (!writeSheet(path, round, n))
            return 1;
        QElapsedTimer t;
        t.start();
        // Runs after the sheet is written, so that work is not in its time, and before the
        // window's import, so the classes of the sheet exist by then.
        if (!handInsert(round + 12, n, sites, stores)) {
            std::fprintf(stderr, "hand-written insert failed\n");
            return 1;
        }
        base.push_back(t.nsecsElapsed() / 1e6);

        auto* w = new FrmTool_ImpData;
        w->Load();
        w->Show();
        // Restarted once the window is up, so opening it counts for neither side.
        t.restart();
        w->Frame()->txtPathExcel()->setText(path);
        // click() runs the directly connected slots before it returns, so the time taken after it
        // covers the work done in them. Reading the sheet is timed apart from the import because
        // the baseline has no such step.
        w->Frame()->btnFileLoad()->click();
        load.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        w->Frame()->btnImport()->click();
        ours.push_back(t.nsecsElapsed() / 1e6);
        const int made = modMySQL_Func::GetRecordCount(QStringLiteral("product_m"),
                                                        QStringLiteral("code LIKE '") + QChar('A' + round) + QStringLiteral("%'"));
        // Read after both clocks have stopped, so the digests cost neither side any time.
        const QString mine = stored(QChar('A' + round)), theirs = stored(QChar('A' + round + 12));
        if (modMySQL_Func::GetRecordCount(QStringLiteral("multy_price"), QStringLiteral("pcode LIKE '") + QChar('A' + round) +
                                                                              QStringLiteral("%'")) == 0) {
            std::fprintf(stderr, "round %d: no numbered prices imported\n", round);
            failed = true;
        }
        if (made != n) {
            std::fprintf(stderr, "round %d: %d of %d products imported\n", round, made, n);
            failed = true;
        }
        // The test for an empty text is needed because two failed queries would both give nothing
        // and pass as equal.
        if (mine.isEmpty() || mine != theirs) {
            std::fprintf(stderr, "round %d: the rows differ\n  window:   %s\n  baseline: %s\n", round, mine.toUtf8().constData(),
                         theirs.toUtf8().constData());
            failed = true;
        } else if (round == 0) {
            std::printf("both sides stored: %s\n", mine.toUtf8().constData());
        }
        w->Unload();
        QFile::remove(path);
    }
    std::printf("%-34s %9.1f ms\n", "read the sheet into the grid", Median(load));
    // Only the import is set against the baseline, not the reading of the sheet. A ratio above 1
    // means the window took longer.
    std::printf("%-34s window %9.1f ms  multi-row INSERTs %9.1f ms  ratio %5.2f  %s\n", "import of every row", Median(ours),
                Median(base), Median(ours) / Median(base), failed ? "DIFFER" : "agree");
    return failed ? 1 : 0;
}
