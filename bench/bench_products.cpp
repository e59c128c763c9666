// The product picker and the product list on a firm of 50,000 products and
// 3 sites, each beside one hand-written SQL query of the same rows sent
// through the client library and read row by row, in the same run.
//   bench_products --socket PATH [--products 50000] [--rounds 7]
// Prints the median of the rounds of each side and their ratio.
#include "BenchArgs.h"
#include "BenchFirm.h"
#include "firm/PlainModel.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Cp949.h"
#include "core/util/LoginState.h"
#include "products/FrmProd_admin.h"
#include "products/FrmProd_sel.h"
#include "ui/controls/HCLimit.h"
#include "ui/grid/fpSpread.h"

#include <QApplication>
#include <QCheckBox>
#include <cstdio>
#include <mysql.h>
#include <vector>

namespace {
QString firmSql(int products)
{
    const QString n = QString::number(products);
    return TestFirm::Sql() +
           QStringLiteral(
               "INSERT INTO office (code, compname) VALUES (3, '부산지점');"
               "INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('0001', '대분류', 0, '01'), "
               "('0002', '중분류', 1, '0101');"
               "INSERT INTO pclass (code, name, plevel, fullpath) SELECT LPAD(seq + 2, 4, '0'), CONCAT('분류', seq), 2, "
               "CONCAT('0101', LPAD(seq + 2, 4, '0')) FROM seq_1_to_50;"
               "INSERT INTO product_m (code, name, norm, classcode, bcode, code2, unit, taxmode, bmanage, bigo) "
               "SELECT CONCAT('Q', LPAD(seq, 5, '0')), CONCAT('상품', seq), CONCAT(seq % 97, 'mm'), "
               "LPAD(seq % 50 + 3, 4, '0'), CONCAT('880', LPAD(seq, 10, '0')), LPAD(seq % 10000, 4, '0'), 'EA', "
               "seq % 7 <> 0, 1, '' FROM seq_1_to_") +
           n +
           QStringLiteral(";INSERT INTO product_d (pcode, ocode, buyprice, saleprice, salecharge) "
                          "SELECT p.code, o.code, 700, 1000, '01' FROM product_m p, office o WHERE p.code LIKE 'Q%';"
                          "INSERT INTO invn_real (pcode, ocode, scode, qnt) SELECT p.code, o.code, s.code, 5 "
                          "FROM product_m p, office o, storehouse s WHERE p.code LIKE 'Q%';");
}

// The picker's rows as one would write them by hand: stock summed over the
// site's warehouses, the word over the default search fields.
QString pickerSql(const QString& word)
{
    const QString w = modMySQL_Func::EscapeSqlText(word);
    return QStringLiteral(
               "SELECT c.name AS cname, p.code, u.name AS uname, p.salestate, p.name, p.norm, d.buyprice, d.avecost, "
               "d.saleprice, p.bigo, p.ccode, p.bmanage, p.taxmode, p.bcode, p.unit, p.packqnt, p.code2, p.pic1, p.pic2, "
               "p.pic3, p.pic4, p.pic5, p.pic6, p.color, d.shelflife, SUM(i.qnt) AS curqnt FROM product_m AS p "
               "LEFT JOIN pclass AS c ON p.classcode = c.code INNER JOIN product_d AS d ON p.code = d.pcode "
               "INNER JOIN invn_real AS i ON p.code = i.pcode AND i.ocode = 1 "
               "LEFT JOIN local_user AS u ON u.code = d.salecharge WHERE p.hidden = 0 AND d.ocode = 1 AND "
               "(p.code LIKE '") +
           w + QStringLiteral("%' OR p.name LIKE '%") + w + QStringLiteral("%' OR p.norm LIKE '%") + w +
           QStringLiteral("%' OR p.code2 LIKE '") + w + QStringLiteral("%' OR p.bcode = '") + w +
           QStringLiteral("') GROUP BY p.code ORDER BY p.code, p.name, p.norm");
}

const QString kListSql = QStringLiteral(
    "SELECT p.classcode, c.name AS cname, p.code, u.name AS uname, p.salestate, p.name, p.norm, p.hidden, p.unit, "
    "d.buyprice, d.saleprice, d.avecost, d.safeqnt, d.safeqntmax, d.loadplace, LEFT(p.bigo, 100) AS bigo, p.code2, "
    "p.color, p.bcode, p.bmanage, p.subqnt, p.pic1, p.pic2, p.pic3, p.pic4, p.pic5, p.pic6, p.onlinehidden, p.taxmode, "
    "d.shelflife FROM product_m AS p LEFT JOIN pclass AS c ON p.classcode = c.code "
    "INNER JOIN product_d AS d ON p.code = d.pcode AND d.ocode = 1 LEFT JOIN local_user AS u ON u.code = d.salecharge "
    "WHERE p.hidden = 0 ORDER BY p.code, p.name, p.norm");

// Sends the query and reads every field of every row; the row count.
long plain(MYSQL* c, const QString& sql)
{
    size_t bytes = 0;
    return ReadEveryField(c, Cp949::FromUnicode(sql), &bytes);
}

struct Pair {
    std::vector<double> ours, base;
    long oursRows = 0, baseRows = 0;
};

// False when the two sides read different rows or none.
bool report(const char* what, Pair& p)
{
    const double a = Median(p.ours), b = Median(p.base);
    std::printf("%-30s window %8.1f ms  hand-written SQL %8.1f ms  ratio %5.2f  rows %ld/%ld%s\n", what, a, b,
                b > 0 ? a / b : 0, p.oursRows, p.baseRows,
                p.baseRows == 0 ? "  (NO ROWS)" : p.oursRows == p.baseRows ? "" : "  (ROWS DIFFER)");
    return p.baseRows > 0 && p.oursRows == p.baseRows;
}
}

int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: bench_products --socket PATH [--products 50000] [--rounds 7]\n");
    BenchOffscreen();
    QApplication app(argc, argv);
    const QString socket = BenchSocket();
    const int products = std::max(100, BenchArg("--products", QStringLiteral("50000")).toInt());
    const int rounds = std::max(1, BenchArg("--rounds", QStringLiteral("7")).toInt());
    if (socket.isEmpty()) {
        std::fprintf(stderr, "usage: bench_products --socket PATH [--products N] [--rounds N]\n");
        return 2;
    }
    BenchFirm firm;
    if (!firm.Open(socket, KORVEX_BENCH_SOURCE_DIR "/db/schema", firmSql(products)))
        return 1;
    MYSQL* c = firm.Plain();
    modMain::CurUserCode = QStringLiteral("00");
    std::printf("%d products, 3 sites, 2 warehouses; median of %d rounds\n", products, rounds);

    auto* picker = new FrmProd_sel;
    picker->Load();
    picker->hclimit()->SetCheckLimit(0);
    const struct {
        const char* what;
        QString word;
    } searches[] = {{"picker: name fragment", QStringLiteral("상품123")},
                    {"picker: code prefix", QStringLiteral("Q0123")},
                    {"picker: barcode", QStringLiteral("8800000012345")}};
    int status = 0;
    for (const auto& s : searches) {
        Pair p;
        for (int r = 0; r < rounds; ++r) {
            // Each side in its turn, so that neither meets a warmer server.
            p.base.push_back(TimeMs([&] { p.baseRows = plain(c, pickerSql(s.word)); }));
            p.ours.push_back(TimeMs([&] {
                picker->FindRecords(s.word, {});
                p.oursRows = long(picker->spPList()->MaxRows());
            }));
        }
        status = report(s.what, p) ? status : 1;
    }
    picker->Unload();

    auto* list = new FrmProd_admin;
    list->Load();
    list->hclimit()->SetCheckLimit(0);
    list->chkAllPList()->setChecked(true);
    // The list's baseline: the same rows into a plain table model, every
    // field a cell (prices and stock levels as numbers); the bare read of
    // every field is printed beside it.
    PlainFill::Layout layout;
    layout.cols = 30;
    for (int f = 0; f < layout.cols; ++f)
        (f >= 9 && f <= 13 ? layout.nums : layout.texts).push_back({f, f + 1});
    Pair p;
    std::vector<double> bare;
    long bareRows = 0;
    for (int r = 0; r < rounds; ++r) {
        p.base.push_back(TimeMs([&] {
            const auto m = PlainFill::fetch(c, Cp949::FromUnicode(kListSql), layout);
            p.baseRows = m ? long(m->Rows()) : 0;
        }));
        p.ours.push_back(TimeMs([&] {
            list->Refresh_SheetP(QString());
            p.oursRows = long(list->spPList()->MaxRows());
        }));
        bare.push_back(TimeMs([&] { bareRows = plain(c, kListSql); }));
    }
    status = report("list: fill of every product", p) ? status : 1;
    std::printf("%-30s every field read, no model %8.1f ms  rows %ld\n", "", Median(bare), bareRows);
    list->Unload();
    return status;
}
