// The fast current stock and the stock of the day's issues: each query
// against a recomputation from the tables read plainly, the edge cases of
// their lists, and both windows driven as a user drives them.
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "stockrpt/FrmRPT_InvnFast.h"
#include "stockrpt/FrmRPT_todayInvn.h"
#include "stockrpt/StockFast.h"
#include "stockrpt/StockReportForms.h"
#include "stockrpt/TodayStock.h"
#include "support/FirmFixture.h"
#include "support/GridRows.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modExcel_sp.h"
#include "ui/grid/modSpread60.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <map>
#include <set>

namespace {
// Classes 01 철물 > 0101 볼트너트 > 010101 육각볼트, and 02 소모품; a third
// warehouse; P00001 (3 in a box) in three warehouses of site 1 and one of
// site 2, P00002 in one, the non-stock P00005 in one; open and closed order
// lines of both kinds and both sites.
class StockViewTest : public FirmTest {
protected:
    // Each step builds on the one before it: the classes, then the products put in them, then a
    // third warehouse, then a stock row for each combination, and only then the quantities. When
    // the database did not open, nothing is seeded; the tests themselves begin with REQUIRE_FIRM.
    void SetUp() override
    {
        FirmTest::SetUp();
        if (!db.Ok())
            return;
        // fullpath grows by two digits a level, so a class and everything below it share a prefix:
        // 0101 covers 0101 and 010101 but not 02. The class filters compare by that prefix, while
        // a product names its class by code.
        Exec("INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('0001', '철물', 0, '01'), "
             "('0002', '볼트너트', 1, '0101'), ('0003', '육각볼트', 2, '010101'), ('0004', '소모품', 0, '02')");
        Exec("UPDATE product_m SET classcode = '0003' WHERE code IN ('P00001', 'P00002', 'P00003')");
        Exec("UPDATE product_m SET classcode = '0004' WHERE code = 'P00004'");
        Exec("UPDATE product_m SET packqnt = 3, code2 = 'M-1' WHERE code = 'P00001'");
        Exec("INSERT INTO product_m (code, name, norm, taxmode, bmanage, unit, hidden, classcode) VALUES "
             "('P00005', '스패너', '', 1, 0, 'EA', 0, '0004')");
        // Cost and load place are kept per product and site. Recompute drops a stock row that has
        // no product_d row for its site, so the new product needs one for each site.
        Exec("INSERT INTO product_d (pcode, ocode, avecost) VALUES ('P00005', 1, 700), ('P00005', 2, 700)");
        Exec("INSERT INTO storehouse (code, name) VALUES (3, '가상창고')");
        // Adds a zero row for each product, site and warehouse that has none. SetStock only
        // updates, so without these rows its quantities would be lost silently. It has to follow
        // the inserts of P00005 and warehouse 3. Product 000000 is left out; the test that needs
        // it inserts its own row.
        Exec("INSERT INTO invn_real (pcode, ocode, scode, qnt) SELECT p.code, o.code, s.code, 0 "
             "FROM product_m p, office o, storehouse s WHERE p.code <> '000000' "
             "AND NOT EXISTS (SELECT 1 FROM invn_real i WHERE i.pcode = p.code AND i.ocode = o.code AND i.scode = s.code)");
        // The negative stock is deliberate: it shows how boxes and pieces are split below zero and
        // that totals take the sign along (-7 + 40 + 2 = 35).
        SetStock("P00001", 1, 1, -7);
        SetStock("P00001", 1, 2, 40);
        SetStock("P00001", 1, 3, 2);
        SetStock("P00001", 2, 1, 5);
        SetStock("P00002", 1, 1, 12);
        SetStock("P00005", 1, 1, 3);
        SetStock("P00004", 1, 1, 9);  // hidden
        // The place is in small letters because the filter cases ask for A-1 and must still find
        // it. The two sites get different costs, 100 and 120, so a cost taken from the wrong site
        // shows up in the cost and value columns.
        Exec("UPDATE product_d SET avecost = 100, loadplace = 'a-1' WHERE pcode = 'P00001' AND ocode = 1");
        Exec("UPDATE product_d SET avecost = 120 WHERE pcode = 'P00001' AND ocode = 2");
        Exec("UPDATE product_d SET avecost = 50, loadplace = 'B-2' WHERE pcode = 'P00002' AND ocode = 1");
        // Part 0 adds to the stock to come and part 1 takes from it, as Recompute signs them.
        // Orders 1 and 2 belong to site 1, order 3 to site 2.
        Exec("INSERT INTO ordbook_m (ordno, part, ocode, ccode, orddate) VALUES (1, 0, 1, 'C0000001', '2026-12-01'), "
             "(2, 1, 1, 'C0000002', '2026-12-01'), (3, 0, 2, 'C0000001', '2026-12-01')");
        // For P00001 at site 1 this leaves 10 - (6 - 2) = 6 open, and 9 over both sites with the 3
        // of order 3. Each remaining line is there to be ignored; counting the child line, for
        // example, would turn the 6 into 8. P00002 has only cancelled and held lines, so its order
        // quantity is 0.
        Exec("INSERT INTO ordbook_d (ordno, seq, parentseq, pcode, ordqnt, delqnt, deltype) VALUES "
             "(1, 1, 0, 'P00001', 10, 0, 0), "
             "(2, 1, 1, 'P00001', 6, 2, 0), "   // open 4, its own seq as parent
             "(2, 2, 1, 'P00001', 0, 2, 0), "   // child line
             "(2, 3, 0, 'P00001', 100, 0, 1), " // delivered
             "(2, 4, 0, 'P00002', 5, 0, 2), "   // cancelled
             "(2, 5, 0, 'P00002', 8, 1, 3), "   // held
             "(3, 1, 0, 'P00001', 3, 0, 0)");
        modMain::OfficeCount = 2;
        modMain::CurSiteName = QStringLiteral("본사");
        // The notice expected by the window test of the fast view contains this name.
        modMain::CurUserName = QStringLiteral("김철수");
    }
    void TearDown() override
    {
        // Windows go before the base fixture is torn down, so that one left open by a test that
        // stopped at an ASSERT does not stay on into the next test.
        for (TaskForm* f : FormRegistry::LoadedForms())
            f->Unload(TaskForm::UnloadByApp);
        FirmTest::TearDown();
    }
    // Only changes a row that exists. A product, site or warehouse added by a test needs its
    // invn_real row first, or the call changes nothing and reports nothing.
    void SetStock(const char* p, int o, int s, double q)
    {
        Exec(QStringLiteral("UPDATE invn_real SET qnt = %1 WHERE pcode = '%2' AND ocode = %3 AND scode = %4")
                 .arg(q).arg(QString::fromLatin1(p)).arg(o).arg(s));
    }
    // The defaults make a plain issue of site 1; a test names gatype, tcode or ocode only where it
    // wants another kind. The customer is fixed. The helper writes the sale row alone, so a test
    // that needs a certain stock beside it sets that with SetStock.
    void Sale(const char* code, const char* pcode, int scode, double qnt, const QString& date, int ocode = 1, int gatype = 0,
              int tcode = 1)
    {
        Exec(QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, qnt, dealdate, gatype, tcode) VALUES "
                            "('%1', %2, 'C0000001', %3, '%4', %5, '%6', %7, %8)")
                 .arg(QString::fromLatin1(code)).arg(ocode).arg(scode).arg(QString::fromLatin1(pcode)).arg(qnt)
                 .arg(date).arg(gatype).arg(tcode));
    }
    // The data rows of a grid (no subtotal or total rows).
    static std::vector<int> DataRows(fpSpread* sp)
    {
        // Grid rows count from 1, row 0 being the header. Subtotal and total rows carry a tag and
        // data rows have none, so the numbers returned can have gaps where a subtotal stands
        // between two products.
        std::vector<int> rows;
        for (int r = 1; r <= sp->MaxRows(); ++r)
            if (sp->RowTag(r).isEmpty())
                rows.push_back(r);
        return rows;
    }
    // An empty cell reads as 0, which the sums in ExpectAgrees rely on: the order quantity is
    // blank on a product's later rows, and there available stock is simply the stock.
    static double Cell(fpSpread* sp, int col, int row) { return VbVal(sp->GetText(col, row)); }
    // All rows of a table as text, by column name.
    std::vector<std::map<QString, QString>> Rows(const QString& sql)
    {
        // Values stay text, so callers convert them with toInt or VbVal and compare flags as "0"
        // and "1". A failed query is reported as a test failure and yields an empty list, not a
        // stop.
        std::vector<std::map<QString, QString>> out;
        SqlResult r = modMySQL_Func::Query(sql);
        EXPECT_TRUE(r.Ok()) << sql.toStdString();
        const int cols = r.Records() ? int(r.Records()->FieldCount()) : 0;
        for (const SqlRow row : r.Rows()) {
            std::map<QString, QString> m;
            for (int c = 0; c < cols; ++c)
                m[r.Records()->FieldName(c)] = row.Text(c);
            out.push_back(m);
        }
        return out;
    }
    // LIKE as the server compares: % and _ wildcards, letters without case.
    static bool Like(const QString& text, const QString& pattern)
    {
        // Builds a regular expression character by character: %트 becomes ^.*트$ and matches both 볼트
        // and 너트. Any other character is escaped, so a dot or bracket in a name stands for itself.
        QString re;
        for (const QChar c : pattern)
            re += c == QLatin1Char('%') ? QStringLiteral(".*") : c == QLatin1Char('_') ? QStringLiteral(".")
                                                                                     : QRegularExpression::escape(QString(c));
        // The anchors make a pattern without wildcards an exact match. Without them 볼 would be
        // found inside 볼트, and the case that expects it to list nothing would fail.
        return QRegularExpression(QStringLiteral("^") + re + QStringLiteral("$"), QRegularExpression::CaseInsensitiveOption)
            .match(text)
            .hasMatch();
    }
    template <class W>
    W* Open(const char* name)
    {
        // The window is found by its registered name, so a test must call
        // StockReportForms::Register before Open. An unknown name or a window of another type
        // gives a null pointer, which callers check with ASSERT_NE.
        TaskForm* t = FormRegistry::Get(QString::fromLatin1(name));
        EXPECT_NE(t, nullptr) << "registered " << FormRegistry::IsRegistered(QString::fromLatin1(name));
        auto* f = qobject_cast<W*>(t);
        EXPECT_NE(f, nullptr);
        if (f) {
            f->Show();
            // The window is made active because the tests look at QApplication::focusWidget, which
            // is only set while a window of the application is active.
            QApplication::setActiveWindow(f->window());
            (void)QTest::qWaitForWindowActive(f->window());
        }
        return f;
    }
};

using Tuple = std::tuple<QString, int, double, double, double>;  // pcode, warehouse, stock, cost, value

// The fast view recomputed from the tables read whole: the rows it must
// list and the net open order quantity of each product.
struct FastExpect {
    // Kept sorted by the tuple's own order, not in the order the grid shows. The display order is
    // checked by RowsComeInTheOrderOfOneSortedStatement.
    std::vector<Tuple> rows;
    // Purchase quantities count as plus and sales as minus, so a value can be negative. A product
    // without a counting line has no entry and stands for 0. Products the row filters leave out
    // may have one all the same; nobody reads it.
    std::map<QString, double> orders;
};

// Holds the second way of reaching the result. Recompute joins and filters whole tables in memory,
// and ExpectAgrees fills a real grid with the same options and compares the two, so a wrong join
// or condition in the query shows as a difference.
class StockFastTest : public StockViewTest {
protected:
    // Reads each table without conditions and applies the options row by row in C++. A new option
    // of StockFast has to be added here too, or cases that use it will disagree.
    FastExpect Recompute(const StockFast::Options& o)
    {
        std::map<QString, std::map<QString, QString>> prod, cls;
        for (auto& p : Rows(QStringLiteral("SELECT * FROM product_m")))
            prod[p["code"]] = p;
        for (auto& c : Rows(QStringLiteral("SELECT * FROM pclass")))
            cls[c["code"]] = c;
        // Keyed by product and site together, since the same product can have another cost and
        // another load place at each site.
        std::map<std::pair<QString, int>, std::map<QString, QString>> site;
        for (auto& d : Rows(QStringLiteral("SELECT * FROM product_d")))
            site[{d["pcode"], d["ocode"].toInt()}] = d;
        std::set<int> houses;
        for (auto& s : Rows(QStringLiteral("SELECT code FROM storehouse")))
            houses.insert(s["code"].toInt());
        FastExpect e;
        for (auto& i : Rows(QStringLiteral("SELECT * FROM invn_real"))) {
            const QString pc = i["pcode"];
            const int oc = i["ocode"].toInt(), sc = i["scode"].toInt();
            const double q = VbVal(i["qnt"]);
            // These three act as inner joins: a stock row whose product, warehouse or site data is
            // absent is dropped. The class is the only optional partner.
            if (!prod.count(pc) || !houses.count(sc) || !site.count({pc, oc}))
                continue;
            auto& p = prod[pc];
            // A product whose class is empty or gone is listed unless a class is chosen.
            if (p["hidden"] != QLatin1String("0"))
                continue;
            // The zero test looks at the single stock row, not at the product. With viewZero off,
            // P00002 keeps its row of 12 in warehouse 1 and loses only the empty ones of the other
            // warehouses.
            if ((!o.viewNoStock && p["bmanage"] != QLatin1String("1")) || (!o.viewZero && q == 0))
                continue;
            // A site or warehouse of 0 means no restriction.
            if ((o.site && oc != o.site) || (o.scode && sc != o.scode))
                continue;
            auto& d = site[{pc, oc}];
            // A chosen product switches off the name, place and class filters only. The tests
            // above still hold for it, so choosing the non-stock P00005 lists nothing unless
            // viewNoStock is set.
            if (!o.pcode.isEmpty()) {
                if (pc != o.pcode)
                    continue;
            } else if ((!o.pname.isEmpty() && !Like(p["name"], o.pname)) ||
                       (!o.loadPlace.isEmpty() && d["loadplace"].toUpper() != o.loadPlace.toUpper()) ||
                       (!o.classPath.isEmpty() && (!cls.count(p["classcode"]) ||
                                                   !cls[p["classcode"]]["fullpath"].startsWith(o.classPath)))) {
                continue;
            }
            const double cost = VbVal(d["avecost"]);
            // The value uses the cost of the row's own site: -7 at site 1 gives -700, and 5 at
            // site 2 gives 600. Negative stock therefore lowers the totals.
            e.rows.emplace_back(pc, sc, q, cost, q * cost);
        }
        std::map<int, std::map<QString, QString>> heads;
        for (auto& m : Rows(QStringLiteral("SELECT * FROM ordbook_m")))
            heads[m["ordno"].toInt()] = m;
        for (auto& d : Rows(QStringLiteral("SELECT * FROM ordbook_d"))) {
            auto& m = heads[d["ordno"].toInt()];
            const int part = m["part"].toInt();
            const bool top = d["parentseq"] == QLatin1String("0") || d["parentseq"] == d["seq"];
            // Orders are limited by site but not by warehouse, because an order line here is tied
            // to none. A list of warehouse 2 alone therefore still shows the full 6 for P00001.
            if (!top || d["deltype"] != QLatin1String("0") || (o.site && m["ocode"].toInt() != o.site) ||
                o.orderToStock[part] == 0)
                continue;
            // What is open is ordered less delivered. For P00001 at site 1 the purchase line adds
            // 10 - 0 and the sales line takes off 6 - 2, which leaves 6.
            e.orders[d["pcode"]] += (part == 0 ? 1 : -1) * (VbVal(d["ordqnt"]) - VbVal(d["delqnt"]));
        }
        std::sort(e.rows.begin(), e.rows.end());
        return e;
    }
    // The grid of a fill against the recomputation: the rows, each
    // product's order quantity on its first row only, available stock, the
    // subtotals and the total.
    void ExpectAgrees(const StockFast::Options& o, const char* what)
    {
        SCOPED_TRACE(what);
        fpSpread sp;
        // Design sets the columns up for the options and comes before Fill, with the same options
        // given to both.
        StockFast::Design(&sp, o);
        const StockFast::Result res = StockFast::Fill(&sp, o);
        ASSERT_TRUE(res.ok);
        const FastExpect e = Recompute(o);
        std::vector<Tuple> got;
        QString prev;
        std::map<QString, int> perProduct;
        double qnt = 0, value = 0, ord = 0;
        for (int r : DataRows(&sp)) {
            const QString pc = sp.GetText(StockFast::cPCode, r);
            got.emplace_back(pc, sp.GetText(StockFast::cSCode, r).toInt(), Cell(&sp, StockFast::cQnt, r),
                             Cell(&sp, StockFast::cCost, r), Cell(&sp, StockFast::cValue, r));
            ++perProduct[pc];
            qnt += Cell(&sp, StockFast::cQnt, r);
            value += Cell(&sp, StockFast::cValue, r);
            if (o.OrdersCount()) {
                // The comparison with the previous row works because the rows of a product stand
                // together. Showing the order quantity once keeps the total right: repeated over
                // the three warehouses of P00001, 6 would add up to 18.
                if (pc != prev) {
                    // The first row shows a plain 0 when nothing is open; a blank is reserved for
                    // the rows after it.
                    EXPECT_EQ(sp.GetText(StockFast::cOrdQnt, r), QString::number(e.orders.count(pc) ? e.orders.at(pc) : 0.0))
                        << pc.toStdString();
                    ord += Cell(&sp, StockFast::cOrdQnt, r);
                } else {
                    EXPECT_TRUE(sp.GetText(StockFast::cOrdQnt, r).isEmpty()) << "row " << r;
                }
                EXPECT_DOUBLE_EQ(Cell(&sp, StockFast::cAvail, r), Cell(&sp, StockFast::cQnt, r) + Cell(&sp, StockFast::cOrdQnt, r));
            }
            prev = pc;
        }
        // Both sides are sorted before they are compared, so this checks which rows are listed and
        // with what figures, not their order.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, e.rows);
        // An empty list has no total row either, so the checks on the last row would have nothing
        // to look at.
        if (e.rows.empty()) {
            EXPECT_EQ(sp.MaxRows(), 0);
            return;
        }
        const int last = sp.MaxRows();
        EXPECT_EQ(sp.RowTag(last), modSpread60::TagGrandTotal);
        EXPECT_EQ(sp.GetText(StockFast::cClsName, last), QStringLiteral("[합 계]"));
        // The sums were gathered from data rows only. A total that also added the subtotal rows
        // would come out too high here.
        EXPECT_DOUBLE_EQ(Cell(&sp, StockFast::cQnt, last), qnt);
        EXPECT_DOUBLE_EQ(Cell(&sp, StockFast::cValue, last), value);
        if (o.OrdersCount()) {
            EXPECT_DOUBLE_EQ(Cell(&sp, StockFast::cOrdQnt, last), ord);
            EXPECT_DOUBLE_EQ(Cell(&sp, StockFast::cAvail, last), qnt + ord);
        }
        int subtotals = 0;
        for (int r = 1; r < last; ++r)
            subtotals += modSpread60::IsSubTotRow(&sp, r) ? 1 : 0;
        // A run of one row gets none, and neither does a list of one product,
        // whose total says it all.
        int expected = 0;
        // With two products of three rows each, two subtotals are due; with a single product, or
        // with one row for each product, none. Rows of different sites count towards the same
        // product. This holds while modMain::OneLineSubTotal is off, since with it on a single row
        // gets a subtotal as well.
        for (auto& p : perProduct)
            expected += !o.noSubTotal && p.second > 1 && perProduct.size() > 1 ? 1 : 0;
        EXPECT_EQ(subtotals, expected);
    }
};
}

TEST_F(StockFastTest, QueryAgreesWithARecomputationOverEveryFilter)
{
    REQUIRE_FIRM();
    StockFast::Options base = StockFast::FromLogin();
    // Site and order counting are set outright so that the cases do not hang on what the login
    // supplies. The remaining options come from FromLogin.
    base.site = 1;
    base.orderToStock = {1, 1};
    struct Case {
        const char* what;
        // Changes only what the case is about, on a copy of the base options.
        std::function<void(StockFast::Options&)> set;
    };
    const Case cases[] = {
        {"login site, defaults", [](StockFast::Options&) {}},
        {"every site", [](StockFast::Options& o) { o.site = 0; }},
        {"site 2", [](StockFast::Options& o) { o.site = 2; }},
        {"warehouse 2", [](StockFast::Options& o) { o.scode = 2; }},
        {"without zero stock", [](StockFast::Options& o) { o.viewZero = false; }},
        {"non-stock products too", [](StockFast::Options& o) { o.viewNoStock = true; }},
        {"middle class and below", [](StockFast::Options& o) { o.classPath = QStringLiteral("0101"); }},
        {"other top class", [](StockFast::Options& o) { o.classPath = QStringLiteral("02"); o.viewNoStock = true; }},
        {"name typed exactly", [](StockFast::Options& o) { o.pname = QStringLiteral("볼트"); }},
        {"name with a wildcard", [](StockFast::Options& o) { o.pname = QStringLiteral("%트"); }},
        {"name without wildcard is exact", [](StockFast::Options& o) { o.pname = QStringLiteral("볼"); }},
        {"load place, letter case ignored", [](StockFast::Options& o) { o.loadPlace = QStringLiteral("A-1"); }},
        {"chosen product ignores class and place",
         [](StockFast::Options& o) {
             // The class and the place both fail to fit P00002, so if either were still applied
             // the list would be empty.
             o.pcode = QStringLiteral("P00002");
             o.classPath = QStringLiteral("02");
             o.loadPlace = QStringLiteral("zz");
         }},
        {"no subtotals", [](StockFast::Options& o) { o.noSubTotal = true; }},
        {"only sales orders count", [](StockFast::Options& o) { o.orderToStock = {0, 1}; }},
        {"only purchase orders, every site", [](StockFast::Options& o) { o.orderToStock = {1, 0}; o.site = 0; }},
        {"orders do not count", [](StockFast::Options& o) { o.orderToStock = {0, 0}; }},
        {"nothing matches", [](StockFast::Options& o) { o.pname = QStringLiteral("없는상품"); }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that filters do not pile up from one to the next.
        StockFast::Options o = base;
        c.set(o);
        ExpectAgrees(o, c.what);
    }
}

// Products that name no class row (imported before any class, or of a
// class since deleted) keep their stock in the view.
TEST_F(StockFastTest, ProductsWithoutAClassRowAreListed)
{
    REQUIRE_FIRM();
    // P00002 gets a class code without a class row and P00005 an empty one, the two ways a product
    // can be without its class.
    Exec("UPDATE product_m SET classcode = 'ZZ' WHERE code = 'P00002'");
    Exec("UPDATE product_m SET classcode = '' WHERE code = 'P00005'");
    StockFast::Options base = StockFast::FromLogin();
    base.site = 1;
    base.orderToStock = {1, 1};
    // The former class of P00002 lay below 01, so with that path chosen its disappearance shows
    // that the filter goes by the class row and not by anything remembered of the product.
    for (const char* path : {"", "01"}) {
        StockFast::Options o = base;
        o.viewNoStock = true;
        o.classPath = QString::fromLatin1(path);
        ExpectAgrees(o, path[0] ? "a class chosen leaves them out" : "every class");
    }
    // ExpectAgrees would also pass if the query and the recomputation both dropped the two
    // products, so here they are looked for by code.
    fpSpread sp;
    StockFast::Options o = base;
    o.viewNoStock = true;
    StockFast::Design(&sp, o);
    ASSERT_TRUE(StockFast::Fill(&sp, o).ok);
    QStringList listed;
    for (int r : DataRows(&sp))
        listed << sp.GetText(StockFast::cPCode, r);
    EXPECT_TRUE(listed.contains(QStringLiteral("P00002")) && listed.contains(QStringLiteral("P00005"))) << listed.join(' ').toStdString();
}

TEST_F(StockFastTest, ThreeWarehousesOrdersBoxesAndTotals)
{
    REQUIRE_FIRM();
    // Set before the options are read and the grid is designed, so that the box and piece columns
    // are in use.
    modMain::UseBoxQty = 1;
    StockFast::Options o = StockFast::FromLogin();
    o.site = 1;
    o.orderToStock = {1, 1};
    o.viewZero = false;
    fpSpread sp;
    StockFast::Design(&sp, o);
    StockFast::Fill(&sp, o);
    // Ordered by class, product, warehouse name: P00002 너트 comes before P00001 볼트.
    ASSERT_EQ(sp.MaxRows(), 3 + 1 + 1 + 1);  // 볼트 x3, its subtotal, 너트, total; one-row groups get none
    // This is the only stock-managed product beside P00001 that has stock at site 1, and 너트 sorts
    // ahead of 볼트.
    EXPECT_EQ(sp.GetText(StockFast::cPName, 1), QStringLiteral("너트"));
    EXPECT_EQ(sp.GetText(StockFast::cPNorm, 1), QStringLiteral(" "));
    for (int r = 2; r <= 4; ++r)
        EXPECT_EQ(sp.GetText(StockFast::cPCode, r), QStringLiteral("P00001"));
    // Warehouses by name: 가상창고 (3), 기본 (1), 제2창고 (2).
    EXPECT_EQ(sp.GetText(StockFast::cSCode, 2) + sp.GetText(StockFast::cSCode, 3) + sp.GetText(StockFast::cSCode, 4),
              QStringLiteral("312"));
    // 10 open on the purchase order less 4 on the sales order; site 2's order is not this site's.
    EXPECT_EQ(sp.GetText(StockFast::cOrdQnt, 2), QStringLiteral("6"));
    EXPECT_TRUE(sp.GetText(StockFast::cOrdQnt, 3).isEmpty());
    // Both order lines of P00002 are cancelled or held, so nothing is open although 13 pieces were
    // ordered.
    EXPECT_EQ(sp.GetText(StockFast::cOrdQnt, 1), QStringLiteral("0"));
    // -7 with 3 in a box: -2 boxes and -1 piece; 40: 13 and 1.
    EXPECT_EQ(sp.GetText(StockFast::cQnt, 3), QStringLiteral("-7"));
    // The division cuts towards zero and the pieces take the sign of the stock: -2 x 3 - 1 = -7.
    // Rounding down instead would show -3 boxes and 2 pieces.
    EXPECT_EQ(sp.GetText(StockFast::cBox, 3), QStringLiteral("-2"));
    EXPECT_EQ(sp.GetText(StockFast::cPiece, 3), QStringLiteral("-1"));
    EXPECT_EQ(sp.GetText(StockFast::cBox, 4), QStringLiteral("13"));
    // A pack quantity of 0 leaves both empty.
    EXPECT_TRUE(sp.GetText(StockFast::cBox, 1).isEmpty());
    EXPECT_TRUE(sp.GetText(StockFast::cPiece, 1).isEmpty());
    EXPECT_EQ(sp.GetText(StockFast::cValue, 4), QStringLiteral("4000"));
    // The subtotal of 볼트: 35 in stock, boxes 0 - 2 + 13, pieces 2 - 1 + 1, order 6, available 41.
    EXPECT_TRUE(modSpread60::IsSubTotRow(&sp, 5));
    // The subtotal's label stands in the size column, whereas the grand total has its label in the
    // class name column.
    EXPECT_EQ(sp.GetText(StockFast::cPNorm, 5), QStringLiteral("[소 계]"));
    EXPECT_DOUBLE_EQ(Cell(&sp, StockFast::cQnt, 5), 35);
    // Boxes and pieces are summed by column and not split again from the summed stock. Here both
    // ways give 11 and 2, but over every site in TheListShowsEveryCellAsBefore a stock of 40 shows
    // as 12 boxes and 4 pieces, not 13 and 1.
    EXPECT_DOUBLE_EQ(Cell(&sp, StockFast::cBox, 5), 11);
    EXPECT_DOUBLE_EQ(Cell(&sp, StockFast::cPiece, 5), 2);
    EXPECT_DOUBLE_EQ(Cell(&sp, StockFast::cOrdQnt, 5), 6);
    EXPECT_DOUBLE_EQ(Cell(&sp, StockFast::cAvail, 5), 41);
    EXPECT_DOUBLE_EQ(Cell(&sp, StockFast::cValue, 5), 3500);
    // The total ignores the subtotal: 47 in stock, 6 ordered, 53 available.
    EXPECT_DOUBLE_EQ(Cell(&sp, StockFast::cQnt, 6), 47);
    EXPECT_DOUBLE_EQ(Cell(&sp, StockFast::cOrdQnt, 6), 6);
    EXPECT_DOUBLE_EQ(Cell(&sp, StockFast::cAvail, 6), 53);
    // The 3500 of 볼트 and 12 x 50 for 너트.
    EXPECT_DOUBLE_EQ(Cell(&sp, StockFast::cValue, 6), 3500 + 600);

    // Only sales orders count: -4; every site: each row at its own site's cost.
    o.orderToStock = {0, 1};
    // Fill is called again on the same grid without a new Design; the new rows take the place of
    // the old ones.
    StockFast::Fill(&sp, o);
    EXPECT_EQ(sp.GetText(StockFast::cOrdQnt, 2), QStringLiteral("-4"));
    o.site = 0;
    o.orderToStock = {1, 0};
    StockFast::Fill(&sp, o);
    // Zero stock is still left out, so warehouse 1 holds two rows of P00001: -7 at site 1 and 5 at
    // site 2. The costs are sorted because only their presence matters here, not which site comes
    // first.
    std::vector<double> costs;
    for (int r : DataRows(&sp))
        if (sp.GetText(StockFast::cPCode, r) == QLatin1String("P00001") && sp.GetText(StockFast::cSCode, r) == QLatin1String("1"))
            costs.push_back(Cell(&sp, StockFast::cCost, r));
    std::sort(costs.begin(), costs.end());
    EXPECT_EQ(costs, (std::vector<double>{100, 120}));
    // The first data row is the single row of P00002, so the second is the first of P00001, the
    // one that carries the order quantity.
    EXPECT_EQ(sp.GetText(StockFast::cOrdQnt, DataRows(&sp)[1]), QStringLiteral("13"));  // 10 here, 3 at site 2
}

TEST_F(StockFastTest, DesignHidesColumnsBySettings)
{
    REQUIRE_FIRM();
    // The settings are stored before FromLogin is called, because the options are read from them
    // at that moment.
    VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("전표_표시상품코드"), QStringLiteral("5"));
    VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("HideBuyPrice"), QStringLiteral("1"));
    // Without box quantities the box, piece and pack columns are all hidden.
    modMain::UseBoxQty = 0;
    StockFast::Options o = StockFast::FromLogin();
    EXPECT_TRUE(o.hideCost);
    EXPECT_TRUE(o.viewZero);  // zero stock listed by default
    fpSpread sp;
    StockFast::Design(&sp, o);
    // Hiding the purchase price takes away the cost column but leaves the value column, so the
    // list below expects cValue to be visible.
    const std::pair<int, bool> hidden[] = {
        {StockFast::cClsCode, true}, {StockFast::cPCode, false}, {StockFast::cCode2, true}, {StockFast::cBCode, false},
        {StockFast::cSCode, true},   {StockFast::cBox, true},    {StockFast::cPiece, true}, {StockFast::cPack, true},
        {StockFast::cOrdQnt, true},  {StockFast::cAvail, true},  {StockFast::cCost, true},  {StockFast::cValue, false}};
    for (auto [col, h] : hidden)
        EXPECT_EQ(sp.IsColHidden(col), h) << "column " << col;
    // Row 0 is the header row.
    EXPECT_EQ(sp.GetText(StockFast::cValue, 0), QStringLiteral("재고금액"));
}

TEST_F(StockFastTest, WindowDrivenAsAUser)
{
    REQUIRE_FIRM();
    // Open finds windows by name, so they have to be registered first.
    StockReportForms::Register();
    modMain::OrderQtyToStock = {1, 1};
    // User 01 lacks the right to other sites: the notice, answered Yes, is silenced for next time.
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    // The answer is queued before the window opens because the notice comes up during opening; the
    // next checks find the box already shown and its answer stored.
    auto* f = Open<FrmRPT_InvnFast>("FrmRPT_InvnFast");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), QStringLiteral("최종 재고현황(빠른검색)"));
    EXPECT_TRUE(HasBox(QStringLiteral("현재 로그인한 사용자(김철수)는 다른 사업장의 재고조회권한이 없습니다.")));
    EXPECT_FALSE(f->hcmbBPlace()->isEnabled());
    EXPECT_EQ(f->hcmbBPlace()->Text2(), QStringLiteral("1"));
    // The Yes is kept as "1" under MSGSKIP. The last part of this test opens the window again and
    // relies on it.
    EXPECT_EQ(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("MSGSKIP"), QStringLiteral("재고조회 권한설명"), QString()),
              QStringLiteral("1"));
    // Opening lists nothing; the query waits for F5 or the button.
    EXPECT_EQ(f->spList()->MaxRows(), 0);

    QTest::keyClick(f->fbProd()->txtName(), Qt::Key_F5);
    fpSpread* sp = f->spList();
    const std::vector<int> rows = DataRows(sp);
    // Every stock-managed, visible product's rows of site 1, zero stock included.
    EXPECT_EQ(int(rows.size()), Count(QStringLiteral("invn_real i JOIN product_m p ON p.code = i.pcode"),
                                      QStringLiteral("i.ocode = 1 AND p.bmanage = 1 AND p.hidden = 0")));
    // Stock reads the quantity for product, site and warehouse past the view, so the figures are
    // compared with the table and not with another query of the same form.
    for (int r : rows)
        EXPECT_DOUBLE_EQ(Cell(sp, StockFast::cQnt, r),
                         Stock(sp->GetText(StockFast::cPCode, r), 1, sp->GetText(StockFast::cSCode, r).toInt()));
    // After a query the focus moves from the product box to the grid.
    EXPECT_EQ(QApplication::focusWidget(), sp);

    // Zero stock off: stored and queried at once.
    f->chkViewZero()->click();
    // The box starts out checked, so one click turns it off and stores "0". The reopened window at
    // the end must start from this value.
    EXPECT_EQ(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("재고현황_재고0보기"), QString()),
              QStringLiteral("0"));
    EXPECT_EQ(int(DataRows(sp).size()), 4);  // 너트 12, 볼트 -7, 40, 2
    // A new warehouse empties the grid until F5.
    f->hcmbSHouse()->FindCODE(QStringLiteral("2"), true);
    EXPECT_EQ(sp->MaxRows(), 0);
    QTest::keyClick(sp, Qt::Key_F5);
    // Warehouse 2 holds stock of P00001 only, and zero stock is off by now.
    ASSERT_EQ(int(DataRows(sp).size()), 1);
    EXPECT_EQ(sp->GetText(StockFast::cQnt, 1), QStringLiteral("40"));
    // The order quantity belongs to the product, so it is the same 6 although only one of the
    // three warehouses is listed.
    EXPECT_EQ(sp->GetText(StockFast::cOrdQnt, 1), QStringLiteral("6"));
    f->cmbLoadPlace()->setEditText(QStringLiteral("a-1"));
    EXPECT_EQ(f->PrintCentre(), QStringLiteral("( 사업장: 노르할Soft(본사), 창고: 제2창고, 위치: a-1 )"));
    // Emptied again so that the place does not narrow the later queries; the header was all it was
    // needed for.
    f->cmbLoadPlace()->setEditText(QString());
    // A double click on the total row opens nothing.
    int modals = 0;
    // The handler takes the place of the modal window and only counts, so the test does not wait
    // for someone to close it.
    FormRegistry::SetModalHandler([&](TaskForm*) { ++modals; });
    sp->SetActiveCell(StockFast::cPName, sp->MaxRows());
    emit sp->DblClick(StockFast::cPName, sp->MaxRows());
    EXPECT_EQ(modals, 0);
    // On a product row the product editor opens for it; the notice after it is silenced with Yes.
    QString edited;
    // Now the name is recorded too, to tell that it is the product editor that opens.
    FormRegistry::SetModalHandler([&](TaskForm* w) {
        ++modals;
        edited = w->Name();
    });
    // Earlier boxes are cleared so that the HasBox below can only be met by one shown after the
    // double click.
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    sp->SetActiveCell(StockFast::cPName, 1);
    emit sp->DblClick(StockFast::cPName, 1);
    // The handler holds references to modals and edited, which end with this test, so it is taken
    // out as soon as the double click is done.
    FormRegistry::SetModalHandler({});
    EXPECT_EQ(modals, 1);
    EXPECT_EQ(edited, QStringLiteral("FrmProd_save"));
    EXPECT_TRUE(HasBox(QStringLiteral("다시 열때부터 적용됩니다.")));
    EXPECT_EQ(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("MSGSKIP"), QStringLiteral("재고조회 상품수정설명"), QString()),
              QStringLiteral("1"));
    // Nothing found: the notice, an empty grid without a total row.
    f->fbProd()->SetText(QStringLiteral("없는상품"));
    // Cleared first, so that the last notice read below comes from this query.
    TestEnv::Clear();
    f->btnQuery()->click();
    EXPECT_EQ(sp->MaxRows(), 0);
    ASSERT_FALSE(TestEnv::Notices().isEmpty());
    EXPECT_EQ(TestEnv::Notices().back().text, QStringLiteral("검색된 결과가 없습니다."));
    // The window is unloaded so that the next Open goes through loading again and reads the stored
    // settings.
    f->Unload();

    // Opened again, the site notice stays silent.
    TestEnv::Clear();
    f = Open<FrmRPT_InvnFast>("FrmRPT_InvnFast");
    // No answer is queued this time: the stored MSGSKIP value has to keep the notice from
    // appearing at all.
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    EXPECT_FALSE(f->chkViewZero()->isChecked());
}

namespace {
class TodayStockTest : public StockViewTest {
protected:
    // Adds sales to the stock of the base fixture. Warehouses 1 and 2 of site 1 are each given 10
    // pieces out and 40 in stock for P00001; the other sales are rows that a certain condition
    // must leave out or that only some filter brings in.
    void SetUp() override
    {
        StockViewTest::SetUp();
        if (!db.Ok())
            return;
        // Replaces the -7 of the base fixture, so quantities quoted for the fast view do not hold
        // in these tests.
        SetStock("P00001", 1, 1, 40);
        SetStock("P00001", 2, 1, 15);
        today = QDate::currentDate().toString(Qt::ISODate);
        yesterday = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
        const QString t = today, y = yesterday;
        // Three issues of one product from one warehouse have to come out as a single row of 2 + 3
        // + 5 = 10.
        Sale("S1", "P00001", 1, 2, t);
        Sale("S2", "P00001", 1, 3, t);
        Sale("S3", "P00001", 1, 5, t);
        Sale("S4", "P00001", 2, 4, t);
        Sale("S5", "P00001", 2, 1, t, 1, 0, 2);   // a sample issue counts
        // Counting this one as well as its delivery S7 would make the issues of warehouse 2 come
        // to 17 and not 10.
        Sale("S6", "P00001", 2, 7, t, 1, 1);      // a provisional sale does not
        Sale("S7", "P00001", 2, 7, t, 1, 2);      // its delivery does
        Sale("S8", "P00001", 2, -2, t);           // a return reduces
        Sale("S9", "P00002", 1, 6, y);  // yesterday only
        Sale("SA", "P00005", 1, 1, t);            // not stock-managed
        // The view shows issues of the login site only, so these 50 must stay out even when site 2
        // or every site is chosen for the stock.
        Sale("SB", "P00001", 1, 50, t, 2);        // another site's issue
        Sale("SC", "P00002", 9, 1, t);            // no stock row for that warehouse
    }
    // ISO text, the form in which the dates go into the sale rows and into the period of the
    // options.
    QString today, yesterday;
};
}

TEST_F(TodayStockTest, IssuesBesideTheStockOfEachWarehouse)
{
    REQUIRE_FIRM();
    modMain::UseBoxQty = 1;
    // Twelve to a box makes 40 pieces split into 3 boxes with 4 over, replacing the 3 to a box of
    // the base fixture.
    Exec("UPDATE product_m SET packqnt = 12 WHERE code = 'P00001'");
    TodayStock::Options o = TodayStock::FromLogin();
    EXPECT_EQ(o.from, today);
    fpSpread sp;
    TodayStock::Design(&sp, o);
    TodayStock::Fill(&sp, o);
    // Two warehouses and the total. This view puts in no subtotal, not even when several products
    // are listed.
    ASSERT_EQ(sp.MaxRows(), 3);
    // 기본 (1): 2 + 3 + 5 = 10 out, 40 left = 3 boxes of 12 and 4 pieces.
    EXPECT_EQ(sp.GetText(TodayStock::cSCode, 1), QStringLiteral("1"));
    EXPECT_EQ(sp.GetText(TodayStock::cOutQnt, 1), QStringLiteral("10"));
    EXPECT_EQ(sp.GetText(TodayStock::cCurQnt, 1), QStringLiteral("40"));
    EXPECT_EQ(sp.GetText(TodayStock::cBox, 1), QStringLiteral("3"));
    EXPECT_EQ(sp.GetText(TodayStock::cPiece, 1), QStringLiteral("4"));
    EXPECT_EQ(sp.GetText(TodayStock::cUnit, 1), QStringLiteral("EA"));
    // 제2창고 (2): 4 + 1 + 7 - 2 = 10 out, 40 left.
    EXPECT_EQ(sp.GetText(TodayStock::cSCode, 2), QStringLiteral("2"));
    // The return of 2 is taken off and the sample issue is counted, so this warehouse also reaches
    // 10.
    EXPECT_EQ(sp.GetText(TodayStock::cOutQnt, 2), QStringLiteral("10"));
    EXPECT_EQ(sp.GetText(TodayStock::cCurQnt, 2), QStringLiteral("40"));
    EXPECT_EQ(sp.RowTag(3), modSpread60::TagGrandTotal);
    EXPECT_EQ(sp.GetText(TodayStock::cClsName, 3), QStringLiteral("[합 계]"));
    EXPECT_DOUBLE_EQ(Cell(&sp, TodayStock::cOutQnt, 3), 20);
    EXPECT_DOUBLE_EQ(Cell(&sp, TodayStock::cCurQnt, 3), 80);

    struct Case {
        const char* what;
        std::function<void(TodayStock::Options&)> set;
        // In the order the grid shows them: these lists are compared without sorting, so 너트
        // (P00002) has to stand before 볼트 (P00001).
        std::vector<std::tuple<QString, int, double, double>> rows;  // product, warehouse, out, stock
    };
    const QString p1 = QStringLiteral("P00001"), p2 = QStringLiteral("P00002");
    // The site chooses whose stock is shown and leaves the issues alone. Over every site warehouse
    // 1 shows 40 + 15 = 55 in stock beside 10 out; a join that met each sale once per site would
    // give 20. P00005 lists nothing even when chosen, as it is not stock-managed.
    const Case cases[] = {
        {"two days", [&](TodayStock::Options& x) { x.from = yesterday; },
         {{p2, 1, 6, 12}, {p1, 1, 10, 40}, {p1, 2, 10, 40}}},
        {"warehouse 2", [](TodayStock::Options& x) { x.scode = 2; }, {{p1, 2, 10, 40}}},
        // The login site's issues beside site 2's stock in the same warehouses.
        {"site 2's stock", [](TodayStock::Options& x) { x.site = 2; }, {{p1, 1, 10, 15}, {p1, 2, 10, 0}}},
        // Every site: the stocks summed, each issue counted once.
        {"every site", [](TodayStock::Options& x) { x.site = 0; }, {{p1, 1, 10, 55}, {p1, 2, 10, 40}}},
        {"a class without them", [](TodayStock::Options& x) { x.classPath = QStringLiteral("02"); }, {}},
        {"name typed", [](TodayStock::Options& x) { x.pname = QStringLiteral("볼트"); }, {{p1, 1, 10, 40}, {p1, 2, 10, 40}}},
        {"chosen product ignores the class", [&](TodayStock::Options& x) {
             x.pcode = p1;
             x.classPath = QStringLiteral("02");
         }, {{p1, 1, 10, 40}, {p1, 2, 10, 40}}},
        {"load place of the stock's site", [](TodayStock::Options& x) { x.loadPlace = QStringLiteral("A-1"); },
         {{p1, 1, 10, 40}, {p1, 2, 10, 40}}},
        {"non-stock product chosen", [](TodayStock::Options& x) { x.pcode = QStringLiteral("P00005"); }, {}},
        {"another period", [](TodayStock::Options& x) { x.from = x.to = QStringLiteral("2020-01-01"); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Options start anew from the login for each case, but the grid is the same one
        // throughout, so rows left over from an earlier fill would show up in the comparison.
        TodayStock::Options x = TodayStock::FromLogin();
        c.set(x);
        const TodayStock::Result r = TodayStock::Fill(&sp, x);
        ASSERT_TRUE(r.ok);
        std::vector<std::tuple<QString, int, double, double>> got;
        for (int row : DataRows(&sp))
            got.emplace_back(sp.GetText(TodayStock::cPCode, row), sp.GetText(TodayStock::cSCode, row).toInt(),
                             Cell(&sp, TodayStock::cOutQnt, row), Cell(&sp, TodayStock::cCurQnt, row));
        EXPECT_EQ(got, c.rows);
        // One row more than the data for the total, and none at all when nothing was found.
        EXPECT_EQ(sp.MaxRows(), c.rows.empty() ? 0 : int(c.rows.size()) + 1);
    }
}

// The day's issues of a product whose class is gone stand as before, without a class name.
TEST_F(TodayStockTest, AProductWhoseClassIsGoneKeepsItsRows)
{
    REQUIRE_FIRM();
    const TodayStock::Options o = TodayStock::FromLogin();
    fpSpread sp;
    TodayStock::Design(&sp, o);
    ASSERT_TRUE(TodayStock::Fill(&sp, o).ok);
    // The class name is left out of the columns compared because it is the one thing expected to
    // change.
    const std::vector<int> pinned = {TodayStock::cPCode, TodayStock::cSCode, TodayStock::cOutQnt, TodayStock::cCurQnt};
    const QStringList before = GridRows(&sp, pinned);
    // Two warehouses and the total row. The fixed count keeps the later comparison from passing
    // with two empty lists.
    ASSERT_EQ(before.size(), 3);
    // No class has the code ZZ, so the product now points to nothing.
    Exec("UPDATE product_m SET classcode = 'ZZ' WHERE code = 'P00001'");
    ASSERT_TRUE(TodayStock::Fill(&sp, o).ok);
    EXPECT_EQ(GridRows(&sp, pinned), before);
    EXPECT_EQ(sp.GetText(TodayStock::cClsName, 1), QString());
}

TEST_F(TodayStockTest, FreeLineProductOnlyWhenChosen)
{
    REQUIRE_FIRM();
    // The product is given all that the view asks of others: stock management, a class, a stock
    // row, data for the site and an issue today. What then keeps it off the list can only be its
    // code.
    Exec("UPDATE product_m SET bmanage = 1, classcode = '0004' WHERE code = '000000'");
    // The base fixture makes no stock rows for 000000, so it is inserted here.
    Exec("INSERT INTO invn_real (pcode, ocode, scode, qnt) VALUES ('000000', 1, 1, 0)");
    Exec("INSERT INTO product_d (pcode, ocode) VALUES ('000000', 1)");
    Sale("SD", "000000", 1, 3, today);
    fpSpread sp;
    TodayStock::Options o = TodayStock::FromLogin();
    TodayStock::Design(&sp, o);
    TodayStock::Fill(&sp, o);
    for (int r : DataRows(&sp))
        EXPECT_NE(sp.GetText(TodayStock::cPCode, r), QStringLiteral("000000"));
    // Choosing the code outright is the one way to see it.
    o.pcode = QStringLiteral("000000");
    TodayStock::Fill(&sp, o);
    ASSERT_EQ(DataRows(&sp).size(), 1u);
    EXPECT_EQ(sp.GetText(TodayStock::cOutQnt, 1), QStringLiteral("3"));
}

TEST_F(TodayStockTest, WindowDrivenAsAUser)
{
    REQUIRE_FIRM();
    StockReportForms::Register();
    // Set before the window opens, since the right to other sites is checked then. No answer is
    // queued because no notice is expected.
    modMain::CurUserCode = QStringLiteral("00");  // the administrator sees every site
    // The window starts with this warehouse chosen, which is why the first query below finds one
    // row and a total.
    modMain::DefSHouseCode = 2;
    auto* f = Open<FrmRPT_todayInvn>("FrmRPT_todayInvn");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    EXPECT_TRUE(f->hcmbBPlace()->isEnabled());
    EXPECT_EQ(f->hcmbSHouse()->Text2(), QStringLiteral("2"));
    EXPECT_EQ(f->hmDate()->Text1(), today);
    EXPECT_EQ(f->hmDate()->Text2(), today);
    EXPECT_EQ(f->spList()->MaxRows(), 0);
    fpSpread* sp = f->spList();
    QTest::keyClick(f->fbProd()->txtName(), Qt::Key_F5);
    ASSERT_EQ(sp->MaxRows(), 2);
    EXPECT_EQ(sp->GetText(TodayStock::cOutQnt, 1), QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(Cell(sp, TodayStock::cCurQnt, 1), Stock(QStringLiteral("P00001"), 1, 2));
    // A new warehouse queries at once.
    f->hcmbSHouse()->SetListIndex(0);
    EXPECT_EQ(int(DataRows(sp).size()), 2);
    // A new site empties the grid; F5 shows the chosen site's stock beside the login site's issues.
    f->hcmbBPlace()->FindCODE(QStringLiteral("2"), true);
    EXPECT_EQ(sp->MaxRows(), 0);
    QTest::keyClick(sp, Qt::Key_F5);
    ASSERT_EQ(int(DataRows(sp).size()), 2);
    // The 15 is site 2's stock in warehouse 1, while the 10 out beside it is still what site 1
    // issued.
    EXPECT_EQ(sp->GetText(TodayStock::cCurQnt, 1), QStringLiteral("15"));
    EXPECT_EQ(sp->GetText(TodayStock::cOutQnt, 1), QStringLiteral("10"));
    // The period does not empty the grid; the next query reads it.
    f->hmDate()->SetText1(yesterday);
    EXPECT_EQ(int(DataRows(sp).size()), 2);
    f->hcmbBPlace()->FindCODE(QStringLiteral("1"), true);
    f->btnQuery()->click();
    // With the period starting yesterday, the issue of P00002 joins the two rows of P00001.
    EXPECT_EQ(int(DataRows(sp).size()), 3);

    // F7 prints with the period and choices in the header and logs branch 0;
    // F8 asks, writes the file and logs branch 1.
    EXPECT_EQ(f->PrintCentre(), QStringLiteral("( 출고일: ") + yesterday.mid(5) + QStringLiteral(" ~ ") + today.mid(5) +
                                    QStringLiteral(", 노르할Soft(본사), [전체창고] )"));
    QTest::keyClick(sp, Qt::Key_F7);
    // The user code logged is that of the administrator set at the start.
    EXPECT_EQ(Count(QStringLiteral("exportlog"), QStringLiteral("branch = 0 AND ucode = '00' AND menuname = '당일 출고분 재고'")), 1);
    // The handler that would open the finished file is replaced by one that does nothing, so no
    // spreadsheet program starts during the test. It is put back after the export.
    modExcel_sp::SetOpenHandler([](const QString&) {});
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    // The key is sent to the date box and not to the grid, which shows that the window's keys work
    // from its other controls too.
    QTest::keyClick(f->hmDate(), Qt::Key_F8);
    modExcel_sp::SetOpenHandler({});
    EXPECT_TRUE(HasBox(QStringLiteral("엑셀로 자료를 내보내기 하시겠습니까?")));
    EXPECT_EQ(Count(QStringLiteral("exportlog"), QStringLiteral("branch = 1")), 1);
    // F3 puts the focus on the product box wherever it is.
    QTest::keyClick(sp, Qt::Key_F3);
    EXPECT_EQ(QApplication::focusWidget(), f->fbProd()->txtName());
}

TEST_F(StockFastTest, AFailedStatementIsReportedAndListsNothing)
{
    REQUIRE_FIRM();
    fpSpread sp;
    StockFast::Options o = StockFast::FromLogin();
    StockFast::Design(&sp, o);
    // There must be rows to begin with, or the empty grid after the failure would prove nothing.
    ASSERT_GT(StockFast::Fill(&sp, o).rows, 0);
    // Without the class table the statement fails on the server. From here to the renaming back
    // only EXPECT is used, so that a failed check cannot leave the table under the other name.
    Exec("RENAME TABLE pclass TO pclass_gone");
    TestEnv::Clear();
    EXPECT_FALSE(StockFast::Fill(&sp, o).ok);
    // The rows of the successful fill must be gone, so that old figures are not taken for the
    // result of the failed query.
    EXPECT_EQ(sp.MaxRows(), 0);
    EXPECT_TRUE(HasBox(QStringLiteral("Refresh_Sheet")));
    TodayStock::Options t = TodayStock::FromLogin();
    // Cleared again, or the box of the first failure would satisfy the check of the second.
    TestEnv::Clear();
    EXPECT_FALSE(TodayStock::Fill(&sp, t).ok);
    EXPECT_TRUE(HasBox(QStringLiteral("Refresh_Sheet")));
    // MySQL cannot roll back a RENAME TABLE, so the old name has to be restored by hand for
    // whatever runs next.
    Exec("RENAME TABLE pclass_gone TO pclass");
}

// Every data row and its texts in the order one sorted statement of the
// joined rows gives (class name, class, name, size, code, warehouse name
// and code, then site), over every site and with a chosen warehouse.
TEST_F(StockFastTest, RowsComeInTheOrderOfOneSortedStatement)
{
    REQUIRE_FIRM();
    // Gives P00002 values in the columns that compare codes and pack, so that two swapped columns
    // would be noticed.
    Exec("UPDATE product_m SET code2 = CONCAT('M', code), bcode = CONCAT('88', code), packqnt = 6 WHERE code = 'P00002'");
    // Spreads the stock between -10 and 39, different from row to row but the same on each run.
    // CRC32 is unsigned, so it is cast before the 10 is taken off; otherwise MySQL would refuse a
    // result below zero.
    Exec("UPDATE invn_real SET qnt = CAST(CRC32(CONCAT(pcode, ocode, scode)) % 50 AS SIGNED) - 10");
    // 0 stands for all warehouses.
    for (const int scode : {0, 2}) {
        StockFast::Options o = StockFast::FromLogin();
        o.site = 0;
        o.scode = scode;
        // The statement below has no condition on stock management, so non-stock products have to
        // be listed as well.
        o.viewNoStock = true;
        fpSpread sp;
        StockFast::Design(&sp, o);
        ASSERT_TRUE(StockFast::Fill(&sp, o).ok);
        // The class is joined with LEFT JOIN, like the optional class of the view. The site comes
        // last in the sort, because over every site the same product and warehouse occur twice and
        // nothing before it tells the two apart. The warehouse is bound twice: once to ask whether
        // it is 0, once to compare.
        const SqlResult want = modMySQL_Func::Query(
            QStringLiteral("SELECT p.classcode, c.name, p.code, p.code2, p.bcode, p.name, p.norm, i.scode, s.name,"
                           " p.packqnt, i.qnt, d.avecost FROM product_m AS p LEFT JOIN pclass AS c ON p.classcode = c.code"
                           " JOIN invn_real AS i ON p.code = i.pcode JOIN storehouse AS s ON i.scode = s.code"
                           " JOIN product_d AS d ON p.code = d.pcode AND i.ocode = d.ocode WHERE p.hidden = 0 AND (? = 0 OR i.scode = ?)"
                           " ORDER BY c.name, p.classcode, p.name, p.norm, p.code, s.name, i.scode, i.ocode"),
            {scode, scode});
        ASSERT_TRUE(want.Ok());
        const std::vector<int> rows = DataRows(&sp);
        // The counts must agree before rows is indexed by the position in the statement's result.
        ASSERT_EQ(int(rows.size()), want.RowCount()) << "warehouse " << scode;
        // In the order of the statement's columns, since k is used for both; a column added to one
        // has to be added to the other at the same place.
        const int cols[] = {StockFast::cClsCode, StockFast::cClsName, StockFast::cPCode, StockFast::cCode2, StockFast::cBCode,
                            StockFast::cPName, StockFast::cPNorm, StockFast::cSCode, StockFast::cSName, StockFast::cPack,
                            StockFast::cQnt, StockFast::cCost};
        for (int i = 0; i < want.RowCount(); ++i)
            for (int k = 0; k < int(std::size(cols)); ++k) {
                // An empty size shows as one space.
                const QString w = want.Row(size_t(i)).Text(k);
                EXPECT_EQ(sp.GetText(cols[k], rows[size_t(i)]), cols[k] == StockFast::cPNorm && w.isEmpty() ? QStringLiteral(" ") : w)
                    << "warehouse " << scode << " row " << rows[size_t(i)] << " column " << cols[k];
            }
    }
}

namespace {
// Every cell of a grid, a row a text: each column's text (and what it
// shows when that differs), the row's tag, the look of the row (back
// colours of the name and value cells, bold, locked, height) and formulas.
QStringList EveryCell(fpSpread* g)
{
    // Turns a whole grid into text so that one comparison covers contents and looks together. A
    // failure then prints the row as a readable line.
    QStringList rows;
    for (int r = 1; r <= g->MaxRows(); ++r) {
        QString formulas;
        for (int c = 1; c <= g->MaxCols(); ++c)
            if (!g->GetFormula(c, r).isEmpty())
                formulas += QStringLiteral(" f%1=").arg(c) + g->GetFormula(c, r);
        // A text such as 4000=4,000 means that the cell holds 4000 and shows 4,000; 2.5=3 shows a
        // rounded figure while the full one is kept. Data rows change colour by their number in
        // the grid, odd ones ffffff and even ones fbf9f3, with subtotal rows counted too.
        rows << RowTexts(g, r) + QStringLiteral(" #") + g->RowTag(r) + QStringLiteral(" look ") +
                    QString::number(g->CellBackColor(StockFast::cPName, r), 16) + QLatin1Char('/') +
                    QString::number(g->CellBackColor(StockFast::cValue, r), 16) +
                    (g->CellFontBold(StockFast::cPName, r) ? QStringLiteral(" bold") : QString()) +
                    (g->IsCellLocked(StockFast::cQnt, r) ? QStringLiteral(" locked") : QString()) +
                    QStringLiteral(" h") + QString::number(g->RowHeight(r)) + formulas;
    }
    return rows;
}
}

// What the list shows, every row and column: the login site listed by F5
// in the window as a user would, then every site, one warehouse, without
// zero stock or subtotals, only sales orders counting, one product,
// one-row subtotals and boxes off.
TEST_F(StockFastTest, TheListShowsEveryCellAsBefore)
{
    REQUIRE_FIRM();
    StockReportForms::Register();
    modMain::OrderQtyToStock = {1, 1};
    modMain::UseBoxQty = 1;
    // With 6 to a box the 12 pieces of 너트 show as 2 boxes and 0 pieces.
    Exec("UPDATE product_m SET code2 = 'N-2', bcode = '8802', norm = 'M8', packqnt = 6 WHERE code = 'P00002'");
    // Fractions make the difference between kept and shown figures visible: 2.5 at 33.5 is 83.75
    // and shows as 84. P00003 appears only in the case that lists non-stock products.
    Exec("UPDATE product_d SET avecost = 33.5 WHERE pcode = 'P00003' AND ocode = 1");
    SetStock("P00003", 1, 2, 2.5);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    auto* f = Open<FrmRPT_InvnFast>("FrmRPT_InvnFast");
    ASSERT_NE(f, nullptr);
    QTest::keyClick(f->fbProd()->txtName(), Qt::Key_F5);
    // The text beside each list is its key in the expected map below, so both have to be spelled
    // alike.
    std::vector<std::pair<std::string, QStringList>> got = {{"window, login site", EveryCell(f->spList())}};
    f->Unload();
    struct Case {
        const char* what;
        std::function<void(StockFast::Options&)> set;
    };
    const Case cases[] = {
        {"every site, purchase orders", [](StockFast::Options& o) { o.site = 0; o.orderToStock = {1, 0}; }},
        {"warehouse 1, without zero stock", [](StockFast::Options& o) { o.scode = 1; o.viewZero = false; }},
        {"no subtotals, cost hidden, sales orders", [](StockFast::Options& o) {
             // The cost stays in the cells: the expected rows of this case still hold 50 and 100,
             // since hiding concerns the column and not its contents.
             o.noSubTotal = true;
             o.hideCost = true;
             o.orderToStock = {0, 1};
         }},
        {"orders do not count, non-stock too", [](StockFast::Options& o) { o.orderToStock = {0, 0}; o.viewNoStock = true; }},
    };
    for (const Case& c : cases) {
        StockFast::Options o = StockFast::FromLogin();
        o.site = 1;
        o.orderToStock = {1, 1};
        c.set(o);
        fpSpread sp;
        StockFast::Design(&sp, o);
        ASSERT_TRUE(StockFast::Fill(&sp, o).ok) << c.what;
        got.emplace_back(c.what, EveryCell(&sp));
    }
    // A chosen product lists no subtotal; with one-row subtotals on, a
    // product of one row gets one too.
    const Case more[] = {
        {"one product", [](StockFast::Options& o) { o.pcode = QStringLiteral("P00001"); }},
        {"one-row subtotals", [](StockFast::Options& o) { o.scode = 1; }},
        {"boxes off", [](StockFast::Options&) {}},
    };
    // Kept to be put back after the loop, as the setting is shared by everything that fills a
    // list.
    const short oneLine = modMain::OneLineSubTotal;
    for (const Case& c : more) {
        // The two switches go by the name of the case. A case that is renamed has to be renamed
        // here and in the expected map too, or it would run with the ordinary settings.
        modMain::OneLineSubTotal = std::string(c.what) == "one-row subtotals" ? 1 : 0;
        // With boxes off the box and piece cells of data rows are blank, but the pack quantity is
        // still filled in.
        modMain::UseBoxQty = std::string(c.what) == "boxes off" ? 0 : 1;
        // The counting of orders is not set for these cases; it comes from
        // modMain::OrderQtyToStock, set at the start of the test, which is why 6 is expected for
        // P00001.
        StockFast::Options o = StockFast::FromLogin();
        o.site = 1;
        c.set(o);
        fpSpread sp;
        StockFast::Design(&sp, o);
        ASSERT_TRUE(StockFast::Fill(&sp, o).ok) << c.what;
        got.emplace_back(c.what, EveryCell(&sp));
    }
    modMain::OneLineSubTotal = oneLine;
    // Columns: class code and name, code, code 2, barcode, name, size,
    // warehouse code and name, stock, boxes, pieces, pack, orders,
    // available, cost, value.
    const std::map<std::string, QStringList> want = {
        {"window, login site", {
            "0003|육각볼트|P00002|N-2|8802|너트|M8|3|가상창고|0|0|0|6|0|0|50|0 # look ffffff/ffffff locked h12",
            "0003|육각볼트|P00002|N-2|8802|너트|M8|1|기본창고|12|2|0|6||12|50|600 # look fbf9f3/fbf9f3 locked h12",
            "0003|육각볼트|P00002|N-2|8802|너트|M8|2|제2창고|0|0|0|6||0|50|0 # look ffffff/ffffff locked h12",
            "||||||[소 계]|||12|2|0||0|12||600 #subtot look e0ffe0/e0ffe0 bold locked h12",
            "0003|육각볼트|P00001|M-1|8801|볼트|M6|3|가상창고|2|0|2|3|6|8|100|200 # look ffffff/ffffff locked h12",
            "0003|육각볼트|P00001|M-1|8801|볼트|M6|1|기본창고|-7|-2|-1|3||-7|100|-700 # look fbf9f3/fbf9f3 locked h12",
            "0003|육각볼트|P00001|M-1|8801|볼트|M6|2|제2창고|40|13|1|3||40|100|4000=4,000 # look ffffff/ffffff locked h12",
            "||||||[소 계]|||35|11|2||6|41||3500=3,500 #subtot look e0ffe0/e0ffe0 bold locked h12",
            "|[합 계]||||||||47|13|2||6|53||4100=4,100 #gndtot look e0f0e0/e0f0e0 bold locked h12",
        }},
        {"every site, purchase orders", {
            "0003|육각볼트|P00002|N-2|8802|너트|M8|3|가상창고|0|0|0|6|0|0|50|0 # look ffffff/ffffff locked h12",
            "0003|육각볼트|P00002|N-2|8802|너트|M8|3|가상창고|0|0|0|6||0|0|0 # look fbf9f3/fbf9f3 locked h12",
            "0003|육각볼트|P00002|N-2|8802|너트|M8|1|기본창고|12|2|0|6||12|50|600 # look ffffff/ffffff locked h12",
            "0003|육각볼트|P00002|N-2|8802|너트|M8|1|기본창고|0|0|0|6||0|0|0 # look fbf9f3/fbf9f3 locked h12",
            "0003|육각볼트|P00002|N-2|8802|너트|M8|2|제2창고|0|0|0|6||0|50|0 # look ffffff/ffffff locked h12",
            "0003|육각볼트|P00002|N-2|8802|너트|M8|2|제2창고|0|0|0|6||0|0|0 # look fbf9f3/fbf9f3 locked h12",
            "||||||[소 계]|||12|2|0||0|12||600 #subtot look e0ffe0/e0ffe0 bold locked h12",
            "0003|육각볼트|P00001|M-1|8801|볼트|M6|3|가상창고|2|0|2|3|13|15|100|200 # look fbf9f3/fbf9f3 locked h12",
            "0003|육각볼트|P00001|M-1|8801|볼트|M6|3|가상창고|0|0|0|3||0|120|0 # look ffffff/ffffff locked h12",
            "0003|육각볼트|P00001|M-1|8801|볼트|M6|1|기본창고|-7|-2|-1|3||-7|100|-700 # look fbf9f3/fbf9f3 locked h12",
            "0003|육각볼트|P00001|M-1|8801|볼트|M6|1|기본창고|5|1|2|3||5|120|600 # look ffffff/ffffff locked h12",
            "0003|육각볼트|P00001|M-1|8801|볼트|M6|2|제2창고|40|13|1|3||40|100|4000=4,000 # look fbf9f3/fbf9f3 locked h12",
            "0003|육각볼트|P00001|M-1|8801|볼트|M6|2|제2창고|0|0|0|3||0|120|0 # look ffffff/ffffff locked h12",
            "||||||[소 계]|||40|12|4||13|53||4100=4,100 #subtot look e0ffe0/e0ffe0 bold locked h12",
            "|[합 계]||||||||52|14|4||13|65||4700=4,700 #gndtot look e0f0e0/e0f0e0 bold locked h12",
        }},
        {"warehouse 1, without zero stock", {
            "0003|육각볼트|P00002|N-2|8802|너트|M8|1|기본창고|12|2|0|6|0|12|50|600 # look ffffff/ffffff locked h12",
            "0003|육각볼트|P00001|M-1|8801|볼트|M6|1|기본창고|-7|-2|-1|3|6|-1|100|-700 # look fbf9f3/fbf9f3 locked h12",
            "|[합 계]||||||||5|0|-1||6|11||-100 #gndtot look e0f0e0/e0f0e0 bold locked h12",
        }},
        {"no subtotals, cost hidden, sales orders", {
            "0003|육각볼트|P00002|N-2|8802|너트|M8|3|가상창고|0|0|0|6|0|0|50|0 # look ffffff/ffffff locked h12",
            "0003|육각볼트|P00002|N-2|8802|너트|M8|1|기본창고|12|2|0|6||12|50|600 # look fbf9f3/fbf9f3 locked h12",
            "0003|육각볼트|P00002|N-2|8802|너트|M8|2|제2창고|0|0|0|6||0|50|0 # look ffffff/ffffff locked h12",
            "0003|육각볼트|P00001|M-1|8801|볼트|M6|3|가상창고|2|0|2|3|-4|-2|100|200 # look fbf9f3/fbf9f3 locked h12",
            "0003|육각볼트|P00001|M-1|8801|볼트|M6|1|기본창고|-7|-2|-1|3||-7|100|-700 # look ffffff/ffffff locked h12",
            "0003|육각볼트|P00001|M-1|8801|볼트|M6|2|제2창고|40|13|1|3||40|100|4000=4,000 # look fbf9f3/fbf9f3 locked h12",
            "|[합 계]||||||||47|13|2||-4|43||4100=4,100 #gndtot look e0f0e0/e0f0e0 bold locked h12",
        }},
        {"orders do not count, non-stock too", {
            "0004|소모품|P00005|||스패너| |3|가상창고|0|||0|||700|0 # look ffffff/ffffff locked h12",
            "0004|소모품|P00005|||스패너| |1|기본창고|3|||0|||700|2100=2,100 # look fbf9f3/fbf9f3 locked h12",
            "0004|소모품|P00005|||스패너| |2|제2창고|0|||0|||700|0 # look ffffff/ffffff locked h12",
            "||||||[소 계]|||3|0|0||0|||2100=2,100 #subtot look e0ffe0/e0ffe0 bold locked h12",
            "0003|육각볼트|P00003||8803|공구세트| |3|가상창고|0|||0|||33.5=34|0 # look ffffff/ffffff locked h12",
            "0003|육각볼트|P00003||8803|공구세트| |1|기본창고|0|||0|||33.5=34|0 # look fbf9f3/fbf9f3 locked h12",
            "0003|육각볼트|P00003||8803|공구세트| |2|제2창고|2.5=3|||0|||33.5=34|83.75=84 # look ffffff/ffffff locked h12",
            "||||||[소 계]|||2.5=3|0|0||0|||83.75=84 #subtot look e0ffe0/e0ffe0 bold locked h12",
            "0003|육각볼트|P00002|N-2|8802|너트|M8|3|가상창고|0|0|0|6|||50|0 # look ffffff/ffffff locked h12",
            "0003|육각볼트|P00002|N-2|8802|너트|M8|1|기본창고|12|2|0|6|||50|600 # look fbf9f3/fbf9f3 locked h12",
            "0003|육각볼트|P00002|N-2|8802|너트|M8|2|제2창고|0|0|0|6|||50|0 # look ffffff/ffffff locked h12",
            "||||||[소 계]|||12|2|0||0|||600 #subtot look e0ffe0/e0ffe0 bold locked h12",
            "0003|육각볼트|P00001|M-1|8801|볼트|M6|3|가상창고|2|0|2|3|||100|200 # look ffffff/ffffff locked h12",
            "0003|육각볼트|P00001|M-1|8801|볼트|M6|1|기본창고|-7|-2|-1|3|||100|-700 # look fbf9f3/fbf9f3 locked h12",
            "0003|육각볼트|P00001|M-1|8801|볼트|M6|2|제2창고|40|13|1|3|||100|4000=4,000 # look ffffff/ffffff locked h12",
            "||||||[소 계]|||35|11|2||0|||3500=3,500 #subtot look e0ffe0/e0ffe0 bold locked h12",
            "|[합 계]||||||||52.5=53|13|2|||||6283.75=6,284 #gndtot look e0f0e0/e0f0e0 bold locked h12",
        }},
        {"one product", {
            "0003|육각볼트|P00001|M-1|8801|볼트|M6|3|가상창고|2|0|2|3|6|8|100|200 # look ffffff/ffffff locked h12",
            "0003|육각볼트|P00001|M-1|8801|볼트|M6|1|기본창고|-7|-2|-1|3||-7|100|-700 # look fbf9f3/fbf9f3 locked h12",
            "0003|육각볼트|P00001|M-1|8801|볼트|M6|2|제2창고|40|13|1|3||40|100|4000=4,000 # look ffffff/ffffff locked h12",
            "|[합 계]||||||||35|11|2||6|41||3500=3,500 #gndtot look e0f0e0/e0f0e0 bold locked h12",
        }},
        {"one-row subtotals", {
            "0003|육각볼트|P00002|N-2|8802|너트|M8|1|기본창고|12|2|0|6|0|12|50|600 # look ffffff/ffffff locked h12",
            "||||||[소 계]|||12|2|0||0|12||600 #subtot look e0ffe0/e0ffe0 bold locked h12",
            "0003|육각볼트|P00001|M-1|8801|볼트|M6|1|기본창고|-7|-2|-1|3|6|-1|100|-700 # look ffffff/ffffff locked h12",
            "||||||[소 계]|||-7|-2|-1||6|-1||-700 #subtot look e0ffe0/e0ffe0 bold locked h12",
            "|[합 계]||||||||5|0|-1||6|11||-100 #gndtot look e0f0e0/e0f0e0 bold locked h12",
        }},
        {"boxes off", {
            "0003|육각볼트|P00002|N-2|8802|너트|M8|3|가상창고|0|||6|0|0|50|0 # look ffffff/ffffff locked h12",
            "0003|육각볼트|P00002|N-2|8802|너트|M8|1|기본창고|12|||6||12|50|600 # look fbf9f3/fbf9f3 locked h12",
            "0003|육각볼트|P00002|N-2|8802|너트|M8|2|제2창고|0|||6||0|50|0 # look ffffff/ffffff locked h12",
            "||||||[소 계]|||12|0|0||0|12||600 #subtot look e0ffe0/e0ffe0 bold locked h12",
            "0003|육각볼트|P00001|M-1|8801|볼트|M6|3|가상창고|2|||3|6|8|100|200 # look ffffff/ffffff locked h12",
            "0003|육각볼트|P00001|M-1|8801|볼트|M6|1|기본창고|-7|||3||-7|100|-700 # look fbf9f3/fbf9f3 locked h12",
            "0003|육각볼트|P00001|M-1|8801|볼트|M6|2|제2창고|40|||3||40|100|4000=4,000 # look ffffff/ffffff locked h12",
            "||||||[소 계]|||35|0|0||6|41||3500=3,500 #subtot look e0ffe0/e0ffe0 bold locked h12",
            "|[합 계]||||||||47||||6|53||4100=4,100 #gndtot look e0f0e0/e0f0e0 bold locked h12",
        }},
    };
    // As many results as expected lists. Together with the lookup by name in the loop, this
    // catches a case that was added or dropped on one side only.
    ASSERT_EQ(got.size(), want.size());
    for (const auto& [what, rows] : got) {
        // Checked before at(), which would throw on an unknown name and hide which one it was.
        ASSERT_TRUE(want.count(what)) << what;
        EXPECT_EQ(rows, want.at(what)) << what;
    }
}
