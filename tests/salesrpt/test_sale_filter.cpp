// The conditions of the analyses as text and bound values: which filter
// wins over which, and that no outside text ever lands in the statement.
#include "salesrpt/SaleFilter.h"
#include "support/FirmFixture.h"
#include "core/db/modMySQL_Func.h"
#include <functional>

namespace {
using SaleRpt::Filter;

// Numbers and texts are compared in one list this way: project 7 is expected as "7".
QStringList texts(const SqlValues& v)
{
    QStringList out;
    for (const SqlValue& x : v)
        out << x.toText();
    return out;
}

// These conditions open the text whatever else is chosen, and their two placeholders take the
// first and last day, both included. A case below states only what follows them.
const QString kBase = QStringLiteral(" AND s.tcode = 1 AND s.dealdate BETWEEN ? AND ?");
}

TEST(SaleFilter, ConditionsAreTextWithPlaceholdersAndTheirValues)
{
    struct Case {
        const char* name;
        // Changes a fresh filter that has nothing but its period set.
        std::function<void(Filter&)> set;
        QString sql;  // after the base
        QStringList values;  // after the period
    };
    const Case cases[] = {
        {"nothing chosen", [](Filter&) {}, {}, {}},
        {"a customer wins over the selection and the site; a project narrows it",
         [](Filter& f) {
             // Of the four fields set here only two leave a condition: the customer and the
             // project, bound in that order.
             f.custCode = "C0000001";
             f.custCodes = {"C0000002"};
             f.site = 2;
             f.project = 7;
         },
         " AND s.ccode = ? AND s.gcode = ?", {"C0000001", "7"}},
        {"a project without a customer is ignored", [](Filter& f) { f.project = 7; }, {}, {}},
        {"a selection of two", [](Filter& f) { f.custCodes = {"C1", "C'2"}; f.site = 2; }, " AND s.ccode IN (?, ?)", {"C1", "C'2"}},
        {"a selection of one, on the customer table",
         [](Filter& f) {
             // The column's name goes into the statement's text, since a name cannot be bound, so
             // it has to be one of the program's own. A selection of one is written with = instead
             // of IN.
             f.custCodes = {"C1"};
             f.multiColumn = "c.code";
         },
         " AND c.code = ?", {"C1"}},
        {"the customer's site", [](Filter& f) { f.site = 2; }, " AND c.ocode = ?", {"2"}},
        {"the login site on the line", [](Filter& f) { f.siteRule = Filter::SiteRule::LineLoginSite; f.loginSite = 3; f.site = 2; },
         " AND s.ocode = ?", {"3"}},
        {"stopped customers hidden only without a customer",
         [](Filter& f) {
             // A customer named outright is shown even when stopped, so the salestop condition
             // drops out.
             f.hideSaleStop = true;
             f.custCode = "C1";
         },
         " AND s.ccode = ?", {"C1"}},
        {"stopped customers hidden", [](Filter& f) { f.hideSaleStop = true; }, " AND c.salestop = 0", {}},
        {"a chosen product wins over name, place, class, sales person and tax type",
         [](Filter& f) {
             // Six fields are set and one condition comes out; the other five are dropped, not
             // joined to it.
             f.pcode = "P00001";
             f.pname = "볼%";
             f.loadPlace = "a-1";
             f.classPath = "01";
             f.prodVat = 2;
             f.salesPerson = "01";
         },
         " AND s.pcode = ?", {"P00001"}},
        {"typed name, sales person, place upper-cased, class prefix, taxable only",
         [](Filter& f) {
             // The conditions come in a fixed order, not the order of setting. The typed name is
             // bound with its own %, while the class path gets one added, so 0101 also finds
             // 01010100. The tax choice is shifted by one: 2 asks for taxmode 1, and 1 for taxmode
             // 0.
             f.pname = "볼%";
             f.salesPerson = "01";
             f.loadPlace = "a-1";
             f.classPath = "0101";
             f.prodVat = 2;
         },
         " AND s.pname LIKE ? AND d.salecharge = ? AND UPPER(d.loadplace) = ? AND pc.fullpath LIKE ? AND p.taxmode = ?",
         {"볼%", "01", "A-1", "0101%", "1"}},
        {"exempt only", [](Filter& f) { f.prodVat = 1; }, " AND p.taxmode = ?", {"0"}},
        {"memo contains, a quote included", [](Filter& f) { f.memo = "O'Neil"; }, " AND s.prnbigo LIKE ?", {"%O'Neil%"}},
        {"warehouse, the line's person, a group",
         [](Filter& f) {
             // With chargeKind 1 the person is looked for on the line (s.charge); the next case
             // leaves it unset and gets the customer's person (c.charge). The group is c.gcode,
             // not the s.gcode that holds a project.
             f.scode = 2;
             f.person = "02";
             f.chargeKind = 1;
             f.group = 4;
         },
         " AND s.scode = ? AND s.charge = ? AND c.gcode = ?", {"2", "02", "4"}},
        {"the customer's person", [](Filter& f) { f.person = "01"; }, " AND c.charge = ?", {"01"}},
        {"invoices not issued", [](Filter& f) { f.taxInvoice = 1; }, " AND s.taxlistno = ''", {}},
        {"invoices issued", [](Filter& f) { f.taxInvoice = 2; }, " AND s.taxlistno <> ''", {}},
        {"returns left out", [](Filter& f) { f.returns = SaleRpt::Returns::Exclude; }, " AND s.qnt >= 0", {}},
        {"returns only", [](Filter& f) { f.returns = SaleRpt::Returns::Only; }, " AND s.qnt < 0", {}},
    };
    for (const Case& c : cases) {
        Filter f;
        f.from = "2026-03-01";
        f.to = "2026-03-31";
        c.set(f);
        const SaleRpt::Cond cond = SaleRpt::Conditions(f);
        // The whole text is compared, so a change in the order or spacing of the conditions fails
        // here too.
        EXPECT_EQ(cond.sql, kBase + c.sql) << c.name;
        EXPECT_EQ(texts(cond.values), QStringList({"2026-03-01", "2026-03-31"}) + c.values) << c.name;
        // Values are bound by position, so one too many or too few would shift the rest. A
        // selection of two makes four: the period's two and the customers.
        EXPECT_EQ(cond.sql.count(QLatin1Char('?')), qsizetype(cond.values.size())) << c.name;
    }
    Filter f;
    EXPECT_DOUBLE_EQ(SaleRpt::ReturnsSign(f), 1);
    // Returns only takes lines with a quantity below zero, and the sign turns to -1 with it.
    f.returns = SaleRpt::Returns::Only;
    EXPECT_DOUBLE_EQ(SaleRpt::ReturnsSign(f), -1);
}

TEST(SaleFilter, TheSitesProductTableJoinsForAPlaceOrTheSalesPersonRule)
{
    Filter f;
    // Sales and purchases both get the alias s, which lets the same conditions serve either table.
    f.table = "buy";
    EXPECT_FALSE(SaleRpt::FrameFrom(f).contains(QStringLiteral("product_d")));
    EXPECT_TRUE(SaleRpt::FrameFrom(f).startsWith(QStringLiteral(" FROM buy AS s ")));
    f.loadPlace = "A";
    // The site's number stands in the join's text and is not bound; the values of Conditions
    // therefore still match the placeholders one for one.
    f.loginSite = 2;
    EXPECT_TRUE(SaleRpt::FrameFrom(f).contains(QStringLiteral("product_d AS d ON d.pcode = p.code AND d.ocode = 2")));
    // The place is emptied first, so the join that follows is owed to the sales person alone.
    f.loadPlace.clear();
    f.salesPerson = "01";
    EXPECT_TRUE(SaleRpt::FrameFrom(f).contains(QStringLiteral("product_d AS d")));
    // Conditions drops the sales person once a product is chosen, but the join does not depend on
    // that.
    f.pcode = "P00001";
    EXPECT_TRUE(SaleRpt::FrameFrom(f).contains(QStringLiteral("product_d AS d"))) << "a chosen product still joins it";
}

// The tests above only compare text; this one runs the statements and so needs the firm's
// database.
class SaleFilterDb : public FirmTest {};

TEST_F(SaleFilterDb, HostileTextsAreValuesNotStatement)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('A1', '체결', 2, '01010100')");
    Exec("UPDATE product_m SET classcode = 'A1'");
    // The doubled quote is SQL's way of writing one, so the stored memo is it's.
    Exec("INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, qnt, total, dealdate, tcode, prnbigo)"
         " VALUES ('S1', 1, 'C0000001', 1, 'P00001', '볼트', 1, 100, '2026-03-02', 1, 'it''s')");
    Filter f;
    f.from = "2026-03-01";
    f.to = "2026-03-31";
    // Puts frame, conditions and values together and runs them. The check for failure matters,
    // because a statement broken by a quote must not pass as a count of 0.
    auto count = [&](const Filter& x) {
        const SaleRpt::Cond c = SaleRpt::Conditions(x);
        const SqlResult r = modMySQL_Func::Query(QStringLiteral("SELECT COUNT(*)") + SaleRpt::FrameFrom(x) + c.sql, c.values);
        EXPECT_FALSE(r.Failed());
        return r.Value().toInt();
    };
    // The plain filter finds the line, so a 0 further down is the work of the changed field.
    EXPECT_EQ(count(f), 1);
    Filter g = f;
    // Pasted into the text this would be true for the line; bound, it is one long code that no
    // customer has.
    g.custCode = "C0000001' OR '1'='1";
    EXPECT_EQ(count(g), 0);
    g = f;
    // The first entry matches nothing and leaves its neighbour in the list intact, which finds the
    // line.
    g.custCodes = {"x') OR ('1'='1", "C0000001"};
    EXPECT_EQ(count(g), 1);
    g = f;
    g.memo = "'s";
    EXPECT_EQ(count(g), 1) << "the memo holds a quote";
}
