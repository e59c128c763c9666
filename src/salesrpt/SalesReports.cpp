/*
 * Describes the lists of the sales and purchase analyses over the lines of one voucher table. Each
 * list builder only fills a ListReport with columns, pieces of the statement, the places that tie
 * a result field to a column, and row callbacks; it runs no query. The field names in the places
 * and callbacks must therefore match the aliases of the SELECT. The month list goes its own way:
 * FillMonths runs the statement of MonthSql, pivots the records and writes the grid itself.
 * SetAveragePrices works on a grid that is already filled.
 */
#include "salesrpt/SalesReports.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"
#include <QFile>
#include <QPixmap>

namespace SaleRpt {
namespace {
// Starts with a comma because it follows a select list that already has fields. The aliases are
// read back by name in the places and the row callbacks, so a renamed one has to be changed there
// too.
const QString kSums = QStringLiteral(", SUM(s.qnt) AS sumqnt, SUM(s.dc) AS sumdc, SUM(s.tax) AS sumtax"
                                     ", SUM(s.amount) AS sumamt, SUM(s.total) AS sumtot");

// The five summed columns of the lists marked in the second form: a
// delivery's quantity and money wrapped (counting nothing), the discount
// always counted.
void fiveSums(ListReport& r, int qty, int amount, int tax, int dc, int total)
{
    // The arguments come in the order the money columns have in the grids, with the discount
    // between tax and total. All are plain ints, so two swapped ones would compile and mark the
    // wrong column.
    r.marks = {2, qty, {amount, tax, total}};
    r.totals.sumCols = {qty, amount, tax, dc, total};
}
}

// Reads the stored setting and the login state into one plain value, so the list builders get
// their display choices as a parameter.
Look Look::FromLogin()
{
    Look l;
    // A set of bits: 1 shows the basic code, 2 the management code and 4 the bar code, so a stored
    // 5 shows the first and the last. With nothing stored the default 0 hides the columns that
    // depend on it.
    l.codeBits = int(VbVal(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("전표_표시상품코드"),
                                                  QStringLiteral("0"))));
    l.boxes = modMain::UseBoxQty == 1;
    l.memoSum = modMain::SaleMemoSum;
    return l;
}

// ---------------------------------------------------------------- by date
ListReport ByDate(const Filter& f, int mode, const Look& look, const QString& custText)
{
    using namespace DateCol;
    // Mode 0 lists single voucher lines, 1 groups them by day and customer, 2 by day and product,
    // 3 by day, customer and product. Callers must keep to these four, since the tests on mode
    // outside the switch do not share its default.
    ListReport r;
    const bool box = look.boxes;
    // A customer's group mixes several products, so no product code can stand for the row and the
    // three code columns stay hidden whatever the setting says.
    const bool codes = mode != 1;
    // The columns stand in the order of their DateCol numbers, and one that a mode does not need
    // is hidden, not left out, so the numbers hold in every mode. When boxes are shown, the name
    // and the size each give up 2 units of width, which makes room for the box column of 4.
    r.columns = {
        {QStringLiteral("일자"), 10, Cell::Text, false, 1},
        {QStringLiteral("ccode"), 8, Cell::Text, true, 2},
        {QStringLiteral("거래처"), 15.58, Cell::Text, false, 2},
        {QStringLiteral("기본코드"), 9.75, Cell::Text, !(codes && (look.codeBits & 1))},
        {QStringLiteral("관리코드"), 9.75, Cell::Text, !(codes && (look.codeBits & 2))},
        {QStringLiteral("바코드"), 9.75, Cell::Text, !(codes && (look.codeBits & 4))},
        {QStringLiteral("상  품  명"), box ? 15.33 : 17.33, Cell::Text, false, 2},
        {QStringLiteral("규  격"), box ? 10.25 : 12.25},
        {QStringLiteral("단위"), 4.5},
        {QStringLiteral("박스"), 4, Cell::Whole, !box},
        {QStringLiteral("수량"), 6.37, Cell::Qty},
        {QStringLiteral("단  가"), 9, Cell::Price},
        {QStringLiteral("공급가액"), 10, Cell::Amount},
        {QStringLiteral("부가세"), 9, Cell::Amount},
        {QStringLiteral("할  인"), 9, Cell::Amount},
        {QStringLiteral("합계액"), 11, Cell::Amount},
        {QStringLiteral("비고"), 7.62, look.memoSum ? Cell::Whole : Cell::Text},
        {QStringLiteral("ROWKEY"), 8, Cell::Text, true},
    };
    r.from = FrameFrom(f);
    // The boxes are worked out from the row's quantity, which is the plain field in the line list
    // and the sum in a grouped one.
    const QString sumq = mode == 0 ? QStringLiteral("qnt") : QStringLiteral("sumqnt");
    switch (mode) {
    default:
    case 0:
        r.select = QStringLiteral("SELECT s.dealdate, s.ccode, c.compalias, c.compname, s.pname, s.pnorm, s.code"
                                  ", p.code AS pcode, p.code2, p.bcode, p.unit, p.packqnt, s.qnt, s.price, s.dc"
                                  ", s.tax, s.amount, s.total, s.gatype, s.prnbigo");
        // Two customers may share both names, so ccode comes before the line's code: it keeps one
        // customer's lines of a day together for the subtotal.
        r.orderBy = QStringLiteral(" ORDER BY s.dealdate, c.compalias, c.compname, s.ccode, s.code");
        r.places = {{Date, "dealdate"}, {CCode, "ccode"}, {CName, "compalias"}, {PCode, "pcode"}, {Code2, "code2"},
                    {BCode, "bcode"}, {PName, "pname"}, {PNorm, "pnorm"}, {Unit, "unit"}, {Qty, "qnt", true},
                    {Price, "price"}, {Amount, "amount", true}, {Tax, "tax", true}, {Dc, "dc"},
                    {Total, "total", true}, {Memo, "prnbigo"}, {RowKey, "code"}};
        break;
    case 1:
        // A customer's names follow from its code: the groups are keyed by the
        // code alone. The group's first line (the least code) names its
        // product: its code, name and size are taken together.
        r.select = QStringLiteral("SELECT s.dealdate, s.ccode, MAX(c.compalias) AS compalias, MAX(c.compname) AS compname, s.gatype"
                                  ", MIN(CONCAT(s.code, CHAR(1), s.pname, CHAR(1), s.pnorm)) AS firstline, COUNT(*) AS cnt") + kSums;
        // The kind of line is part of the key, so a customer can have more than one row on a day,
        // and the sums of different kinds are never mixed.
        r.groupBy = QStringLiteral(" GROUP BY s.dealdate, s.ccode, s.gatype");
        r.orderBy = QStringLiteral(" ORDER BY s.dealdate, compalias, compname, s.ccode, s.gatype");
        r.places = {{Date, "dealdate"}, {CCode, "ccode"}, {CName, "compalias"}, {Qty, "sumqnt", true},
                    {Amount, "sumamt", true}, {Tax, "sumtax", true}, {Dc, "sumdc"}, {Total, "sumtot", true}};
        r.rowExtra = [](fpSpread* sp, int row, const SqlRow& rec, double) {
            // Fields by the positions of the statement above (firstline 5,
            // cnt 6): a list of many groups looks no name up per row.
            const QString line = rec.Text(5);
            // The view only points into line, which has to stay alive until both parts have been
            // copied out with toString.
            const QStringView v(line);
            // The packed text is code, name and size with CHAR(1) between them. For S1, Pen and
            // Blue, a is 2 and b is 6, so the name is the 3 characters from position 3 and the
            // size starts at 7. Without a first mark both parts stay empty; without a second one
            // the rest is all name.
            const qsizetype a = v.indexOf(QChar(1)), b = a < 0 ? -1 : v.indexOf(QChar(1), a + 1);
            const QString name = a < 0 ? QString() : (b < 0 ? v.mid(a + 1) : v.mid(a + 1, b - a - 1)).toString();
            QString t = modMain_SQL::NameWithNorm(name, b < 0 ? QString() : v.mid(b + 1).toString());
            const int cnt = rec.Int(6);
            // The count includes the line already named, so a group of 4 lines reads as the
            // product followed by "외 3건".
            if (cnt > 1)
                t += QStringLiteral(" 외 ") + QString::number(cnt - 1) + QStringLiteral("건");
            sp->SetText(PName, row, t);
        };
        break;
    case 2:
        r.select = QStringLiteral("SELECT s.dealdate, s.pname, s.pnorm, p.code AS pcode, p.code2, p.bcode, p.packqnt"
                                  ", p.unit, s.gatype,  COUNT(*) AS cnt") + kSums;
        // Name and size are taken as written on the line, so a product sold under two names on one
        // day gets a row for each of them.
        r.groupBy = QStringLiteral(" GROUP BY s.dealdate, s.pname, s.pnorm, p.code, p.code2, p.bcode, p.unit, p.packqnt, s.gatype");
        r.orderBy = QStringLiteral(" ORDER BY s.dealdate, s.pname, s.pnorm, s.gatype");
        r.places = {{Date, "dealdate"}, {PCode, "pcode"}, {Code2, "code2"}, {BCode, "bcode"}, {PName, "pname"},
                    {PNorm, "pnorm"}, {Unit, "unit"}, {Qty, "sumqnt", true}, {Amount, "sumamt", true},
                    {Tax, "sumtax", true}, {Dc, "sumdc"}, {Total, "sumtot", true}};
        break;
    case 3:
        r.select = QStringLiteral("SELECT s.dealdate, s.ccode, c.compalias, c.compname"
                                  ", s.pname, s.pnorm, p.code AS pcode, p.code2, p.bcode, p.unit, p.packqnt"
                                  ", s.gatype,  COUNT(*) AS cnt") + kSums;
        r.groupBy = QStringLiteral(" GROUP BY s.dealdate, s.ccode, c.compalias, c.compname, p.code, p.code2"
                                   ", p.bcode, s.pname, s.pnorm, p.unit, p.packqnt, s.gatype");
        r.orderBy = QStringLiteral(" ORDER BY s.dealdate, c.compalias, c.compname, s.ccode, s.pname, s.pnorm, s.gatype");
        r.places = {{Date, "dealdate"}, {CCode, "ccode"}, {CName, "compalias"}, {PCode, "pcode"}, {Code2, "code2"},
                    {BCode, "bcode"}, {PName, "pname"}, {PNorm, "pnorm"}, {Unit, "unit"}, {Qty, "sumqnt", true},
                    {Amount, "sumamt", true}, {Tax, "sumtax", true}, {Dc, "sumdc"}, {Total, "sumtot", true}};
        break;
    }
    // The assignment below replaces the callback, so the one mode 1 has set is copied first and
    // called from the new one; without this its product text would be lost.
    auto before = r.rowExtra;
    // Everything is captured by value, because the callback is called after this function and its
    // locals are gone.
    r.rowExtra = [before, mode, box, sumq, custText](fpSpread* sp, int row, const SqlRow& rec, double sign) {
        if (before)
            before(sp, row, rec, sign);
        // This grouping merges the customers, so the row shows the customer choice of the filter
        // bar instead, or "전체" when that text is empty.
        if (mode == 2) {
            sp->SetText(CCode, row, QStringLiteral(" "));
            sp->SetText(CName, row, custText.isEmpty() ? QStringLiteral("전체") : custText);
        }
        // A customer's group mixes pack sizes and prices, so it gets neither boxes nor a unit
        // price.
        if (mode == 1)
            return;
        if (box) {
            const double pack = VbVal(rec.Text(QStringLiteral("packqnt")));
            // A product with no pack size keeps an empty box cell.
            if (pack > 0)
                sp->SetText(Box, row, sign * Boxes(rec.Num(sumq), pack));
        }
        // A grouped row shows the average price with tax: 9,000 net plus 900 tax over 10 pieces
        // gives 990. Returns of -10 pieces for -9,900 give 990 as well, so no sign is applied. A
        // group whose quantities cancel out to 0 gets no price, which also avoids the division by
        // zero.
        if (mode >= 2) {
            const double q = rec.Num(QStringLiteral("sumqnt"));
            if (q != 0)
                sp->SetText(Price, row, (rec.Num(QStringLiteral("sumamt")) + rec.Num(QStringLiteral("sumtax"))) / q);
        }
    };
    // The marks take the first form here, not the second that fiveSums sets, so this list also
    // fills its summed columns itself.
    r.marks = {1, Qty, {Amount, Tax, Total}};
    r.totals.labelCol = Date;
    r.totals.sumCols = {Qty, Amount, Tax, Dc, Total};
    if (box)
        r.totals.sumCols.push_back(Box);
    // The same setting has made the memo column numeric above; without it the column holds text
    // and is not summed.
    if (look.memoSum)
        r.totals.sumCols.push_back(Memo);
    // Reads the sums back from the total row t, so it can only work once they stand in the grid:
    // 99,000 over 100 pieces gives 990. It divides the total column, whereas the rows of modes 2
    // and 3 divide net plus tax.
    r.afterTotals = [](fpSpread* sp, int t) {
        const double q = VbVal(sp->GetText(Qty, t));
        if (q != 0)
            sp->SetText(Price, t, VbVal(sp->GetText(Total, t)) / q);
    };
    r.subtotals.when = Subtotals::Always;
    // The line list is sorted by day first, so the same customer comes back on later days and the
    // customer's code alone would not tell one day's block from another's; hence the key of two
    // columns. The grouped lists subtotal the whole day.
    if (mode == 0) {
        r.subtotals.keyCol = CCode;
        r.subtotals.twoColKey = true;
        r.subtotals.labelCol = PName;
    } else {
        r.subtotals.keyCol = Date;
        r.subtotals.labelCol = CName;
    }
    r.cursorCol = PName;
    return r;
}

// ---------------------------------------------------------------- by product
ListReport ByProduct(const Filter& f, const ProdChoice& c, const Look& look)
{
    using namespace ProdCol;
    // Type 0 gives a row for each code, name, size and kind of line; 1 splits these by customer, 2
    // by day, 3 by month and 4 by unit price. A split field has to be added in step to the select,
    // the grouping, the order, the places and the hidden flag of its column.
    ListReport r;
    // The product's code is the key of this list and always shown, so bit 1 of codeBits has no
    // effect here. The customer, date and price columns appear only for the types that fill them.
    r.columns = {
        {QStringLiteral("코드"), 8, Cell::Text, false, 1},
        {QStringLiteral("관리코드"), 10, Cell::Text, !(look.codeBits & 2)},
        {QStringLiteral("바코드"), 10, Cell::Text, !(look.codeBits & 4)},
        {QStringLiteral("상  품  명"), 23.75, Cell::Text, false, 2},
        {QStringLiteral("규  격"), 19.87, Cell::Text, false, 2},
        {QStringLiteral("이미지"), 8, Cell::Picture},
        {QStringLiteral("ccode"), 8, Cell::Text, true},
        {QStringLiteral("거래처"), 20.75, Cell::Text, c.type != 1},
        {QStringLiteral("일자"), 10, Cell::Text, c.type != 2 && c.type != 3},
        {QStringLiteral("단가"), 9, Cell::Price, c.type != 4},
        {QStringLiteral("박스"), 4, Cell::Whole},
        {QStringLiteral("수량"), 10, Cell::Qty},
        {QStringLiteral("단위"), 4.5},
        {QStringLiteral("공급가액"), 12, Cell::Amount},
        {QStringLiteral("부가세"), 10, Cell::Amount},
        {QStringLiteral("할  인"), 10, Cell::Amount},
        {QStringLiteral("합계액"), 12, Cell::Amount},
    };
    // The product's own columns follow from its code: the groups are keyed
    // by the line's code, names and kind (and the type's field) alone, and
    // the product's and customer's columns join to the groups afterwards.
    // Carried through the grouping (the picture's path above all) they made
    // the server's work table wide enough to double the time of the list.
    const QString day = c.type == 3 ? QStringLiteral("LEFT(s.dealdate,7)") : QStringLiteral("s.dealdate");
    r.select = QStringLiteral("SELECT s.pcode, s.pname, s.pnorm, s.gatype");
    r.groupBy = QStringLiteral(" GROUP BY s.pcode, s.pname, s.pnorm, s.gatype");
    // The outer select sees the groups as g, so it and the order can use only what the inner
    // select returns, under the inner aliases: g.sdate, not s.dealdate.
    r.wrapBefore = QStringLiteral("SELECT g.*, pm.code2, pm.bcode, pm.unit, pm.packqnt, pm.pic1");
    r.wrapAfter = QStringLiteral(") AS g STRAIGHT_JOIN product_m AS pm ON pm.code = g.pcode");
    QString tail;
    switch (c.type) {
    default:
    case 0:
        break;
    case 1:
        r.select += QStringLiteral(", s.ccode");
        r.groupBy += QStringLiteral(", s.ccode");
        r.wrapBefore += QStringLiteral(", cm.compalias");
        r.wrapAfter += QStringLiteral(" STRAIGHT_JOIN customer AS cm ON cm.code = g.ccode");
        // The customer's code follows the name so that two customers of the same name keep a fixed
        // order.
        tail = QStringLiteral(", cm.compalias, g.ccode");
        break;
    case 2:
    case 3:
        // For months the date is cut to 7 characters, so 2026-01-15 falls under 2026-01. Select
        // and grouping must use the same expression, or the server would be asked for a date that
        // is not fixed within its group.
        r.select += QStringLiteral(", ") + day + QStringLiteral(" AS sdate");
        r.groupBy += QStringLiteral(", ") + day;
        tail = QStringLiteral(", g.sdate");
        break;
    case 4:
        r.select += QStringLiteral(", s.price");
        r.groupBy += QStringLiteral(", s.price");
        tail = QStringLiteral(", g.price");
        break;
    }
    // Ends the outer select list, so it has to come after the switch, where type 1 still adds the
    // customer's name. The bracket opened here is closed at the start of wrapAfter.
    r.wrapBefore += QStringLiteral(" FROM (");
    r.select += kSums;
    r.from = FrameFrom(f);
    // The operator goes into the statement as text, so its index is checked against the four
    // entries first; only the limit is bound. Operator 3 with a limit of 100 keeps groups of 100
    // pieces or more. The test is made on each group, so with type 1 it looks at what one customer
    // took, not at the product's whole quantity. A limit of 0 or less switches it off.
    if (c.qtyOp >= 0 && c.qtyOp <= 3 && c.qtyLimit > 0) {
        static const char* ops[] = {"<", "<=", ">", ">="};
        r.having = QStringLiteral(" HAVING SUM(s.qnt) ") + QString::fromLatin1(ops[c.qtyOp]) + QStringLiteral(" ?");
        r.havingValues = {c.qtyLimit};
    }
    // The name order still includes the code, so products that share name and size are not
    // interleaved. The split field comes last, behind the kind of line.
    r.orderBy = (c.byCode ? QStringLiteral(" ORDER BY g.pcode, g.pname, g.pnorm, g.gatype")
                          : QStringLiteral(" ORDER BY g.pname, g.pnorm, g.pcode, g.gatype")) + tail;
    r.places = {{PCode, "pcode"}, {Code2, "code2"}, {BCode, "bcode"}, {PName, "pname"}, {PNorm, "pnorm"},
                {Unit, "unit"}, {Qty, "sumqnt"}, {Amount, "sumamt"}, {Tax, "sumtax"}, {Dc, "sumdc"}, {Total, "sumtot"}};
    // Only the field that the chosen type selects may be placed; the statement returns none of the
    // others.
    if (c.type == 1)
        r.places.push_back({CCode, "ccode"}), r.places.push_back({CName, "compalias"});
    else if (c.type == 2 || c.type == 3)
        r.places.push_back({SDate, "sdate"});
    else if (c.type == 4)
        r.places.push_back({Price, "price"});
    const bool box = look.boxes;
    r.rowExtra = [box](fpSpread* sp, int row, const SqlRow& rec, double) {
        if (box) {
            const double pack = VbVal(rec.Text(QStringLiteral("packqnt")));
            if (pack > 0)
                sp->SetText(Box, row, Boxes(rec.Num(QStringLiteral("sumqnt")), pack));
        }
        const QString pic = rec.Text(QStringLiteral("pic1"));
        // A path that leads to no file, or to one that Qt cannot read as an image, leaves the cell
        // without a picture and the row otherwise complete.
        if (!pic.isEmpty() && QFile::exists(pic)) {
            QPixmap pm;
            if (pm.load(pic)) {
                // The picture goes into the grid's current cell, so column and row are set first.
                // They stay there afterwards: later code must not count on an earlier position.
                sp->SetCol(Pic);
                sp->SetRow(row);
                sp->SetTypePictPicture(pm);
            }
        }
    };
    r.returnsSign = false;
    // Assigns the whole list of summed columns, so the box column may be added only after this
    // call.
    fiveSums(r, Qty, Amount, Tax, Dc, Total);
    r.totals.labelCol = PName;
    if (box)
        r.totals.sumCols.push_back(Box);
    // A split type can spread a product over many rows, which need a subtotal. Without a split the
    // product is already summed by its name, size and kind.
    r.subtotals.when = c.type != 0 ? Subtotals::Always : Subtotals::WithGaSale;
    r.subtotals.keyCol = PCode;
    r.subtotals.labelCol = PNorm;
    r.cursorCol = PName;
    return r;
}

// ---------------------------------------------------------------- by person
ListReport ByPerson(const Filter& f, int mode, const QString& custText)
{
    using namespace ChrgCol;
    // Mode 0 gives a row for each person and kind of line; 1 splits it by customer, 2 by product,
    // 3 by day and 4 by month.
    ListReport r;
    r.columns = {
        {QStringLiteral("코드"), 6, Cell::Text, false, 1},
        {QStringLiteral("담당자"), 11.5, Cell::Text, false, 2},
        {QStringLiteral("거래처"), 37.1, Cell::Text, false, 2},
        {QStringLiteral("PCODE"), 8, Cell::Text, true, 2},
        {QStringLiteral("상  품  명"), 12.75, Cell::Text, mode != 2, 2},
        {QStringLiteral("규  격"), 11.87, Cell::Text, mode != 2, 2},
        {QStringLiteral("단위"), 4.5, Cell::Text, mode != 2},
        {QStringLiteral("일자"), 10, Cell::Text, mode != 3 && mode != 4},
        {QStringLiteral("수량"), 12, Cell::Qty},
        {QStringLiteral("공급가액"), 14, Cell::Amount},
        {QStringLiteral("부가세"), 14, Cell::Amount},
        {QStringLiteral("할  인"), 12, Cell::Amount},
        {QStringLiteral("합계액"), 14, Cell::Amount},
    };
    // One column decides who the person is, the customer's or the line's. The same text goes into
    // the join, the select, the grouping and the order, so these cannot disagree.
    const QString k = ChargeColumn(f);
    // Lines whose person is no user stay in the list under "미지정".
    r.from = QStringLiteral(" FROM ") + f.table + QStringLiteral(" AS s STRAIGHT_JOIN product_m AS p ON s.pcode = p.code"
                                                                 " STRAIGHT_JOIN customer AS c ON s.ccode = c.code"
                                                                 " LEFT JOIN local_user AS u ON u.code = ") + k +
             QStringLiteral(" WHERE 1 = 1");
    // The code follows the name, so two persons of the same name are not mixed. Lines without a
    // matching user have a null name, which MySQL sorts first.
    const QString o = QStringLiteral(" ORDER BY u.name, ") + k + QStringLiteral(", s.gatype");
    // This and the next string are the common start of every mode's select and grouping. A plain
    // field that a mode adds to one has to go into the other as well.
    const QString head = QStringLiteral("SELECT u.name, ") + k + QStringLiteral(" AS charge");
    const QString group = QStringLiteral(" GROUP BY u.name, ") + k;
    switch (mode) {
    default:
    case 0:
        r.select = head + QStringLiteral(", s.gatype") + kSums;
        r.groupBy = group + QStringLiteral(", s.gatype");
        r.orderBy = o;
        break;
    case 1:
        r.select = head + QStringLiteral(", c.compalias, c.compname, s.ccode, s.gatype") + kSums;
        r.groupBy = group + QStringLiteral(", c.compalias, c.compname, s.ccode, s.gatype");
        r.orderBy = o + QStringLiteral(", c.compalias, c.compname, s.ccode");
        break;
    case 2:
        r.select = head + QStringLiteral(", s.pcode, s.pname, s.pnorm, p.unit, s.gatype") + kSums;
        r.groupBy = group + QStringLiteral(", s.pcode, s.pname, s.pnorm, p.unit, s.gatype");
        r.orderBy = o + QStringLiteral(", s.pname, s.pnorm, s.pcode");
        break;
    case 3:
    case 4: {
        const QString d = mode == 3 ? QStringLiteral("s.dealdate") : QStringLiteral("LEFT(s.dealdate,7)");
        r.select = head + QStringLiteral(", ") + d + QStringLiteral(" AS sdate, s.gatype") + kSums;
        r.groupBy = group + QStringLiteral(", ") + d + QStringLiteral(", s.gatype");
        r.orderBy = o + QStringLiteral(",") + d;
        break;
    }
    }
    r.places = {{Qty, "sumqnt"}, {Amount, "sumamt"}, {Tax, "sumtax"}, {Dc, "sumdc"}, {Total, "sumtot"}};
    // Only this mode selects a customer; in the others the row callback fills the column with the
    // text of the filter bar.
    if (mode == 1)
        r.places.push_back({CName, "compalias"});
    if (mode == 2)
        r.places.insert(r.places.end(), {{PCode, "pcode"}, {PName, "pname"}, {PNorm, "pnorm"}, {Unit, "unit"}});
    if (mode == 3 || mode == 4)
        r.places.push_back({SDate, "sdate"});
    // The left join leaves the name empty for a person who is no user. Such a row still shows its
    // code, so two unknown codes can be told apart although both read "미지정".
    r.rowExtra = [mode, custText](fpSpread* sp, int row, const SqlRow& rec, double) {
        const QString code = rec.Text(QStringLiteral("charge"));
        const QString name = rec.Text(QStringLiteral("name"));
        sp->SetText(Code, row, code);
        sp->SetText(Name, row, code.isEmpty() || name.isEmpty() ? QStringLiteral("미지정") : name);
        if (mode != 1)
            sp->SetText(CName, row, custText);
    };
    r.returnsSign = false;
    fiveSums(r, Qty, Amount, Tax, Dc, Total);
    r.totals.labelCol = Name;
    r.subtotals.when = mode != 0 ? Subtotals::Always : Subtotals::WithGaSale;
    r.subtotals.keyCol = Code;
    r.subtotals.labelCol = Name;
    r.cursorCol = PName;
    return r;
}

// ---------------------------------------------------------------- by customer
ListReport ByCustomer(const Filter& f, int mode, bool byCode)
{
    using namespace CustCol;
    // Mode 0 gives a row for each customer and kind of line; 1 splits it by product, 2 by day, 3
    // by month, and 4 by product with different unit prices kept in separate groups.
    ListReport r;
    const bool prod = mode == 1 || mode == 4;
    const bool day = mode == 2 || mode == 3;
    r.columns = {
        {QStringLiteral("코드"), 8, Cell::Text, false, 1},
        {QStringLiteral("거래처"), 48.75, Cell::Text, false, 2},
        {QStringLiteral("PCODE"), 8, Cell::Text, true, 2},
        {QStringLiteral("상  품  명"), 12.75, Cell::Text, !prod, 2},
        {QStringLiteral("규  격"), 11.87, Cell::Text, !prod, 2},
        {QStringLiteral("단위"), 4.5, Cell::Text, !prod},
        {QStringLiteral("일자"), 10, Cell::Text, !day},
        {QStringLiteral("수량"), 12, Cell::Qty},
        {QStringLiteral("공급가액"), 14, Cell::Amount},
        {QStringLiteral("부가세"), 14, Cell::Amount},
        {QStringLiteral("할  인"), 12, Cell::Amount},
        {QStringLiteral("합계액"), 14, Cell::Amount},
    };
    // The names follow from the code; the groups are keyed by the code alone.
    const QString head = QStringLiteral("SELECT MAX(c.compalias) AS compalias, MAX(c.compname) AS compname, s.ccode");
    // Each mode extends this grouping with its own fields, and the kind of line is always among
    // them.
    const QString group = QStringLiteral(" GROUP BY s.ccode");
    const QString d = mode == 3 ? QStringLiteral("LEFT(s.dealdate,7)") : QStringLiteral("s.dealdate");
    QString tail;
    switch (mode) {
    default:
    case 0:
        r.select = head + QStringLiteral(", s.gatype");
        r.groupBy = group + QStringLiteral(", s.gatype");
        break;
    case 1:
    case 4:
        r.select = head + QStringLiteral(", s.pcode, s.pname, s.pnorm, p.unit, s.gatype");
        r.groupBy = group + (mode == 1 ? QStringLiteral(", s.pcode, s.pname, s.pnorm, p.unit, s.gatype")
                                       : QStringLiteral(", s.pcode, s.pname, s.pnorm, s.price, p.unit, s.gatype"));
        tail = QStringLiteral(", s.pname, s.pnorm, s.pcode");
        break;
    case 2:
    case 3:
        r.select = head + QStringLiteral(", ") + d + QStringLiteral(" AS sdate, s.gatype");
        r.groupBy = group + QStringLiteral(", s.gatype, ") + d;
        tail = QStringLiteral(",") + d;
        break;
    }
    r.select += kSums;
    r.from = FrameFrom(f);
    // The name order uses the aliases of the MAX columns, not c.compalias: the rows are grouped by
    // the code, so the plain column is no key. The code follows the names to keep customers of the
    // same name apart.
    r.orderBy = (byCode ? QStringLiteral(" ORDER BY s.ccode, s.gatype") : QStringLiteral(" ORDER BY compalias, compname, s.ccode, s.gatype")) + tail;
    r.places = {{Code, "ccode"}, {Name, "compalias"}, {Qty, "sumqnt", true}, {Amount, "sumamt", true},
                {Tax, "sumtax", true}, {Dc, "sumdc"}, {Total, "sumtot", true}};
    // The product fields may be placed only in the modes that select them, the same ones that show
    // these columns.
    if (prod)
        r.places.insert(r.places.end(), {{PCode, "pcode"}, {PName, "pname"}, {PNorm, "pnorm"}, {Unit, "unit"}});
    if (day)
        r.places.push_back({SDate, "sdate"});
    fiveSums(r, Qty, Amount, Tax, Dc, Total);
    r.totals.labelCol = Name;
    r.subtotals.when = mode != 0 ? Subtotals::Always : Subtotals::WithGaSale;
    r.subtotals.keyCol = Code;
    r.subtotals.labelCol = Name;
    r.cursorCol = Name;
    return r;
}

// ---------------------------------------------------------------- by group
ListReport ByGroup(const Filter& f, bool byCode)
{
    using namespace GroupCol;
    ListReport r;
    r.columns = {
        {QStringLiteral("코드"), 6, Cell::Text, false, 1},
        {QStringLiteral("그룹명"), 25.5, Cell::Text, false, 2},
        {QStringLiteral("수량"), 11, Cell::Qty},
        {QStringLiteral("공급가액"), 12, Cell::Amount},
        {QStringLiteral("부가세"), 11, Cell::Amount},
        {QStringLiteral("할  인"), 11, Cell::Amount},
        {QStringLiteral("합계액"), 12, Cell::Amount},
    };
    r.select = QStringLiteral("SELECT g.code, g.name, s.gatype") + kSums;
    // The group table needs a FROM of its own, which keeps the aliases s, c, p and pc for the
    // conditions. The group is an inner join, so the lines of a customer whose gcode names no
    // group are not in this list, and its total can be lower than that of the customer list.
    r.from = QStringLiteral(" FROM ") + f.table +
             QStringLiteral(" AS s STRAIGHT_JOIN customer AS c ON c.code = s.ccode STRAIGHT_JOIN custgroup AS g ON g.code = c.gcode"
                            " STRAIGHT_JOIN product_m AS p ON p.code = s.pcode LEFT JOIN pclass AS pc ON pc.code = p.classcode"
                            " WHERE 1 = 1");
    r.groupBy = QStringLiteral(" GROUP BY g.code, g.name, s.gatype");
    // The kind of line comes last, so the rows of one group stay next to each other for the
    // subtotal.
    r.orderBy = byCode ? QStringLiteral(" ORDER BY g.code, s.gatype") : QStringLiteral(" ORDER BY g.name, g.code, s.gatype");
    r.places = {{Code, "code"}, {Name, "name"}, {Qty, "sumqnt"}, {Amount, "sumamt"}, {Tax, "sumtax"}, {Dc, "sumdc"},
                {Total, "sumtot"}};
    r.returnsSign = false;
    fiveSums(r, Qty, Amount, Tax, Dc, Total);
    r.totals.labelCol = Code;
    r.subtotals.when = Subtotals::WithGaSale;
    r.subtotals.keyCol = Code;
    r.subtotals.labelCol = Name;
    r.cursorCol = Name;
    return r;
}

// ---------------------------------------------------------------- by class
ListReport ByClass(const Filter& f, bool summary, bool byCode, const Look& look)
{
    using namespace ClsCol;
    // The summary gives a row for each class and kind of line; the detailed form splits the class
    // by product.
    ListReport r;
    r.columns = {
        {QStringLiteral("코드"), 6, Cell::Text, false, 1},
        {QStringLiteral("분류명"), 14, Cell::Text, false, 2},
        {QStringLiteral("기본코드"), 8, Cell::Text, summary || !(look.codeBits & 1)},
        {QStringLiteral("관리코드"), 8, Cell::Text, summary || !(look.codeBits & 2)},
        {QStringLiteral("바코드"), 8, Cell::Text, summary || !(look.codeBits & 4)},
        {QStringLiteral("상품명"), 20, Cell::Text, false, 2},
        {QStringLiteral("규격"), 12},
        {QStringLiteral("수량"), 10, Cell::Qty},
        {QStringLiteral("단위"), 4.5, Cell::Text, summary},
        {QStringLiteral("공급가액"), 12, Cell::Amount},
        {QStringLiteral("부가세"), 11, Cell::Amount},
        {QStringLiteral("할  인"), 11, Cell::Amount},
        {QStringLiteral("합계액"), 12, Cell::Amount},
    };
    // Begins with a comma and is empty for the summary, so the same text fits into the select, the
    // grouping and the order, and the three always name the same product fields.
    const QString detail = summary ? QString() : QStringLiteral(", p.code, p.code2, p.bcode, p.name, p.norm, p.unit");
    const bool person = !f.person.isEmpty();
    const bool cust = person;
    r.select = QStringLiteral("SELECT pc.code AS pccode, pc.name AS pcname") + detail + QStringLiteral(", s.gatype, pc.fullpath") + kSums;
    r.from = QStringLiteral(" FROM ") + f.table +
             QStringLiteral(" AS s STRAIGHT_JOIN product_m AS p ON p.code = s.pcode LEFT JOIN pclass AS pc ON pc.code = p.classcode") +
             (cust ? QStringLiteral(" STRAIGHT_JOIN customer AS c ON c.code = s.ccode") : QString()) + QStringLiteral(" WHERE 1 = 1");
    // The class is a left join, so lines of products without a class row are kept and gather under
    // an empty code and name. The path is a key because it is selected and, in code order, sorted
    // by.
    r.groupBy = QStringLiteral(" GROUP BY pc.code, pc.name") + detail + QStringLiteral(", s.gatype, pc.fullpath");
    // Sorting by the path puts a class beside those whose path begins with its own, while sorting
    // by name can scatter them. The product fields come last, so they order the rows only inside a
    // class.
    r.orderBy = (byCode ? QStringLiteral(" ORDER BY pc.fullpath, s.gatype") : QStringLiteral(" ORDER BY pc.name, pc.code, s.gatype")) + detail;
    r.places = {{Code, "pccode"}, {Name, "pcname"}, {Qty, "sumqnt"}, {Amount, "sumamt"}, {Tax, "sumtax"}, {Dc, "sumdc"},
                {Total, "sumtot"}};
    // The product name column is visible in both forms, so the summary, which has no product,
    // writes "전체" there.
    if (!summary)
        r.places.insert(r.places.end(), {{PCode, "code"}, {Code2, "code2"}, {BCode, "bcode"}, {PName, "name"},
                                         {PNorm, "norm"}, {Unit, "unit"}});
    else
        r.rowExtra = [](fpSpread* sp, int row, const SqlRow&, double) { sp->SetText(PName, row, QStringLiteral("전체")); };
    r.returnsSign = false;
    fiveSums(r, Qty, Amount, Tax, Dc, Total);
    r.totals.labelCol = Code;
    r.subtotals.when = summary ? Subtotals::WithGaSale : Subtotals::Always;
    r.subtotals.keyCol = Code;
    r.subtotals.labelCol = Code;
    r.subtotals.copyCol1 = Name;
    r.cursorCol = Name;
    return r;
}

// ---------------------------------------------------------------- set components
ListReport BySetComponent(const Filter& f, bool byCode)
{
    using namespace SetCol;
    // Lists what was sold by single product: products sold as they are and, in the second half of
    // a union, the components of the sets sold. The conditions are needed twice with their values
    // in between, so the list supplies a function that writes the whole statement, not the usual
    // pieces.
    ListReport r;
    r.columns = {
        {QStringLiteral("코드"), 8, Cell::Text, false, 1},
        {QStringLiteral("상  품  명 (단품)"), 22, Cell::Text, false, 2},
        {QStringLiteral("규  격"), 14, Cell::Text, false, 2},
        {QStringLiteral("세 트 명"), 22},
        {QStringLiteral("포장단위"), 8, Cell::Whole},
        {QStringLiteral("판매수량"), 10, Cell::Qty},
        {QStringLiteral("평균단가"), 10, Cell::Price},
        {QStringLiteral("금액"), 12, Cell::Amount},
    };
    r.statement = [byCode](const Filter& in, SqlValues& v) {
        // Each half takes the product condition of its own.
        Filter shared = in;
        // Conditions would test a chosen product against the voucher line. That suits the first
        // half, but in the second the line carries the set's code and the choice means the
        // component, so it is taken out here and added to each half by hand.
        shared.pcode.clear();
        shared.pname.clear();
        shared.classPath.clear();
        shared.loadPlace.clear();
        const Cond c = Conditions(shared);
        // A single product's row sorts among its sets by its own code, name
        // and size, copied only after the grouping: copied inside it, the
        // grouping's rows outgrew the server's in-memory temporary table.
        QString sql = QStringLiteral("SELECT 0 AS kind, g.pcode, g.pname, g.pnorm, g.pcode AS setcode, g.pname AS setname, g.pnorm AS setnorm"
                                     ", 1 AS unitqnt, g.sumqnt, g.sumtot FROM (SELECT s.pcode, s.pname, s.pnorm, SUM(s.qnt) AS sumqnt, SUM(s.total) AS sumtot"
                                     " FROM ") + in.table + QStringLiteral(" AS s STRAIGHT_JOIN product_m AS p ON p.code = s.pcode"
                                                                          " STRAIGHT_JOIN customer AS c ON c.code = s.ccode WHERE 1 = 1") + c.sql;
        // Values are bound by position, so each is appended in the order in which its question
        // mark enters the text. A piece moved in the statement needs its value moved with it.
        v.insert(v.end(), c.values.begin(), c.values.end());
        if (!in.pcode.isEmpty()) {
            sql += QStringLiteral(" AND s.pcode = ?");
            v.push_back(in.pcode);
        } else if (!in.pname.isEmpty()) {
            sql += QStringLiteral(" AND s.pname LIKE ?");
            v.push_back(in.pname);
        }
        // The halves divide the lines by bmanage: the first skips 2 and the second takes only 2,
        // so no line counts in both. A set sold 3 times with 2 of a component in it gives 6
        // pieces, valued at 6 times the component's own sale price at the login site; the set's
        // price is not split up.
        sql += QStringLiteral(" AND p.bmanage <> 2 GROUP BY s.pcode, s.pname, s.pnorm) AS g UNION ALL"
                              " SELECT 1, t.pscode AS pcode, p2.name AS pname, p2.norm AS pnorm, s.pcode AS setcode, s.pname AS setname, s.pnorm AS setnorm"
                              ", t.qnt AS unitqnt, SUM(s.qnt*t.qnt) AS sumqnt, SUM(s.qnt*t.qnt*p2d.saleprice) AS sumtot"
                              // The few set products lead and their lines come by the
                              // product's index: read from the lines of the period, every
                              // line of the period was met once more only to be left out.
                              " FROM prodset AS t STRAIGHT_JOIN product_m AS p ON p.code = t.pcode STRAIGHT_JOIN ") +
               in.table + QStringLiteral(" AS s ON s.pcode = t.pcode STRAIGHT_JOIN customer AS c ON c.code = s.ccode"
                                         " STRAIGHT_JOIN product_m AS p2 ON p2.code = t.pscode"
                                         " STRAIGHT_JOIN product_d AS p2d ON p2d.pcode = p2.code AND p2d.ocode = ? WHERE 1 = 1") + c.sql;
        // The site's question mark stands in the join, ahead of the WHERE, so its value goes in
        // before the second copy of the conditions.
        v.push_back(in.loginSite);
        v.insert(v.end(), c.values.begin(), c.values.end());
        if (!in.pcode.isEmpty()) {
            sql += QStringLiteral(" AND t.pscode = ?");
            v.push_back(in.pcode);
        }
        // The set's fields are keys too, so a component that belongs to two sets gets a row under
        // each.
        sql += QStringLiteral(" AND p.bmanage = 2 GROUP BY t.pscode, p2.name, p2.norm, s.pcode, s.pname, s.pnorm, t.qnt");
        // The union is sorted by column position: 2 to 4 are the component's code, name and size,
        // 5 to 7 those of the set. A field inserted before them would change the order without an
        // error. Both orders finish the component before the set, which keeps its rows together
        // for the subtotal.
        sql += byCode ? QStringLiteral(" ORDER BY 2, 3, 4, 5, 6, 7") : QStringLiteral(" ORDER BY 3, 4, 2, 6, 7, 5");
        return sql;
    };
    r.places = {{Code, "pcode"}, {Name, "pname"}, {Norm, "pnorm"}, {Qty, "sumqnt"}, {Amount, "sumtot"}};
    r.rowExtra = [](fpSpread* sp, int row, const SqlRow& rec, double) {
        // The two halves are told apart by kind: 1 is a component and names its set with the
        // pieces per set, 0 is a product sold on its own and reads "단품" with no pieces per set.
        if (rec.Int(QStringLiteral("kind")) == 1) {
            sp->SetText(SetName, row, modMain_SQL::NameWithNorm(rec.Text(QStringLiteral("setname")), rec.Text(QStringLiteral("setnorm"))));
            sp->SetText(PerSet, row, rec.Num(QStringLiteral("unitqnt")));
        } else {
            sp->SetText(SetName, row, QStringLiteral("단품"));
        }
    };
    r.returnsSign = false;
    // The union returns no gatype, so the list must not name one.
    r.gatypeField.clear();
    r.totals.on = false;
    r.subtotals.when = Subtotals::Always;
    r.subtotals.keyCol = Code;
    r.subtotals.labelCol = Code;
    r.subtotals.copyCol1 = Name;
    r.subtotals.copyCol2 = Norm;
    // The average price is not summed: added-up averages mean nothing. SetAveragePrices fills that
    // column from these two sums.
    r.subtotals.sumCols = {Qty, Amount};
    r.cursorCol = Name;
    return r;
}

// Reads quantity and amount back from the grid, so it has to run after the rows are filled; it
// treats every row alike, so subtotals already there get their average too. A row of 6 pieces for
// 9,000 shows 1,500, and one without a quantity keeps its cell as it is.
void SetAveragePrices(fpSpread* sp)
{
    using namespace SetCol;
    for (int row = 1; row <= sp->MaxRows(); ++row) {
        const double q = VbVal(sp->GetText(Qty, row));
        if (q != 0)
            sp->SetText(AvgPrice, row, VbVal(sp->GetText(Amount, row)) / q);
    }
}

// ---------------------------------------------------------------- by month
QString MonthSql(const Filter& f, const MonthChoice& c, SqlValues& values)
{
    // Gives one record for each key and month with the fields code, name, norm, month and sumval,
    // which FillMonths hands to the pivot by these names. Every key has to return all five.
    const QString p = ChargeColumn(f);
    // Quantities win over the tax choice, which matters for money alone: a line of 11,000 with
    // 1,000 tax counts as 11,000 with tax and 10,000 without.
    const QString v = c.quantities ? QStringLiteral("s.qnt") : c.withVat ? QStringLiteral("s.total") : QStringLiteral("s.total-s.tax");
    QString select, group, order;
    const QString m = QStringLiteral("LEFT(s.dealdate,7)");
    switch (c.key) {
    case MonthKey::Total:
        // Empty texts take the place of the key, so the record has the same fields as for the
        // other keys; FillMonths knows the row by its empty code.
        select = QStringLiteral("SELECT '' AS code, '' AS name, '' AS norm, ") + m + QStringLiteral(" AS month");
        group = QStringLiteral(" GROUP BY ") + m;
        order = QStringLiteral(" ORDER BY ") + m;
        break;
    case MonthKey::Person:
        select = QStringLiteral("SELECT ") + p + QStringLiteral(" AS code, u.name AS name, '' AS norm, ") + m + QStringLiteral(" AS month");
        group = QStringLiteral(" GROUP BY u.name, ") + p + QStringLiteral(", ") + m;
        order = c.byCode ? QStringLiteral(" ORDER BY ") + p + QStringLiteral(", ") + m
                         : QStringLiteral(" ORDER BY u.name, ") + p + QStringLiteral(", ") + m;
        break;
    case MonthKey::Customer:
        // Select and order stay empty for this key, because its statement is put together
        // separately at the end.
        group = QStringLiteral(" GROUP BY s.ccode, ") + m;
        break;
    case MonthKey::Product:
        select = QStringLiteral("SELECT s.pcode AS code, s.pname AS name, s.pnorm AS norm, ") + m + QStringLiteral(" AS month");
        group = QStringLiteral(" GROUP BY s.pcode, s.pname, s.pnorm, ") + m;
        order = c.byCode ? QStringLiteral(" ORDER BY s.pcode, s.pname, s.pnorm, ") + m
                         : QStringLiteral(" ORDER BY s.pname, s.pnorm, s.pcode, ") + m;
        break;
    }
    QString from = QStringLiteral(" FROM ") + f.table + QStringLiteral(" AS s STRAIGHT_JOIN customer AS c ON c.code = s.ccode");
    // Lines whose person is no user stay in the person list under "미지정".
    if (c.key == MonthKey::Person)
        from += QStringLiteral(" LEFT JOIN local_user AS u ON u.code = ") + p;
    // Quantities leave out gatype 1 and money leaves out gatype 2, so the two views do not count
    // the same lines. This also supplies the WHERE that the conditions continue.
    from += c.quantities ? QStringLiteral(" WHERE s.gatype <> 1") : QStringLiteral(" WHERE s.gatype <> 2");
    const Cond cond = Conditions(f);
    // Replaces whatever the caller's list held. The rest of the statement has no question marks,
    // so these are all its values.
    values = cond.values;
    if (c.key == MonthKey::Customer) {
        // The customer's name joins to the customer's months afterwards:
        // carried through the grouping it made the server's work table
        // wide and the list twice as slow.
        return QStringLiteral("SELECT g.code, cm.compalias AS name, '' AS norm, g.month, g.sumval FROM (SELECT s.ccode AS code, ") + m +
               QStringLiteral(" AS month, SUM(") + v + QStringLiteral(") AS sumval") + from + cond.sql + group +
               QStringLiteral(") AS g STRAIGHT_JOIN customer AS cm ON cm.code = g.code") +
               (c.byCode ? QStringLiteral(" ORDER BY g.code, g.month") : QStringLiteral(" ORDER BY name, g.code, g.month"));
    }
    return select + QStringLiteral(", SUM(") + v + QStringLiteral(") AS sumval") + from + cond.sql + group + order;
}

// Fits the grid to one column for each month, starting at First: 3 months end at column First + 2,
// and an empty list leaves no month column. Only columns added by this call get a width and a
// number format, so those already there keep the width they have.
void DesignMonths(fpSpread* sp, const QStringList& months, bool quantities)
{
    using namespace MonthCol;
    const int old = sp->MaxCols();
    sp->SetMaxCols(First - 1 + int(months.size()));
    for (int c = std::max(old + 1, int(First)); c <= sp->MaxCols(); ++c) {
        sp->SetColWidth(c, 11);
        modSpread60::SetNumberCell(sp, c, quantities ? modMain::QtyDecimals : modMain::AmountDecimals, true, -1, true);
    }
    // The headings are written for every month, since a column that was kept may now stand for
    // another one.
    for (int k = 0; k < months.size(); ++k)
        sp->SetText(First + k, 0, months.at(k));
}

// Empties the grid, sets up the months, runs the query and writes one row for each key. A period
// without months or a query without records returns early with no rows; a failed query is reported
// and clears ok, so the caller can tell it from an empty result.
Run FillMonths(fpSpread* sp, const Filter& f, const MonthChoice& c, const QString& formName)
{
    using namespace MonthCol;
    Run run;
    // Read before the rows are removed, because afterwards there is no active data row left to ask
    // for.
    const int remembered = sp->ActiveRow();
    sp->SetMaxRows(0);
    const QStringList months = MonthPivot::Months(f.from, f.to);
    // Done before the query, so the headings match the chosen period even if nothing is found.
    DesignMonths(sp, months, c.quantities);
    if (months.isEmpty())
        return run;
    SqlValues v;
    const QString sql = MonthSql(f, c, v);
    const SqlResult rows = modMySQL_Func::Query(sql, v);
    if (rows.Failed()) {
        rows.Report(QStringLiteral("FillSheet"), ErrObjKind::Form, formName);
        run.ok = false;
        return run;
    }
    const std::vector<MonthPivot::Row> pivot = MonthPivot::Pivot(rows, months, QStringLiteral("code"), QStringLiteral("name"),
                                                                QStringLiteral("norm"), QStringLiteral("month"), QStringLiteral("sumval"));
    if (pivot.empty())
        return run;
    sp->SetMaxRows(int(pivot.size()));
    for (size_t i = 0; i < pivot.size(); ++i) {
        const MonthPivot::Row& pr = pivot[i];
        const int row = int(i) + 1;
        // A row without a code is the single row of the total, or in the person list the lines
        // with no person. A person's code that matches no user keeps its code and gets only the
        // substitute name.
        if (pr.code.isEmpty()) {
            sp->SetText(Name, row, c.key == MonthKey::Total ? QStringLiteral("합계") : c.key == MonthKey::Person ? QStringLiteral("미지정") : QString());
        } else {
            sp->SetText(Code, row, pr.code);
            sp->SetText(Name, row, c.key == MonthKey::Person && pr.name.isEmpty() ? QStringLiteral("미지정") : pr.name);
        }
        sp->SetText(Norm, row, pr.norm);
        double sum = 0;
        for (size_t k = 0; k < pr.values.size(); ++k) {
            // A month without a record keeps an empty cell, which sets it apart from a month whose
            // lines add up to 0. With 100, nothing and 250 the row's total is 350.
            if (!pr.has[k])
                continue;
            sp->SetText(First + int(k), row, pr.values[k]);
            sum += pr.values[k];
        }
        sp->SetText(Total, row, sum);
    }
    // Counted before the total row is added, so the run reports data rows only.
    run.rows = int(pivot.size());
    // The old row is taken up again if the new list still has it: row 12 in a list of 8 falls back
    // to row 1.
    sp->SetActiveCell(Name, remembered >= 1 && remembered <= run.rows ? remembered : 1);
    // The list by total is already one summed row, so a total row would only repeat it.
    if (c.key != MonthKey::Total) {
        modSpread60::AddGrandTotalRow(sp, Name, true, QStringLiteral("[합 계]"), fpSpread::RGB(224, 240, 224));
        // The formulas cover the row totals and the months up to the last column, so the month
        // columns have to be in place by now.
        for (int col = Total; col <= sp->MaxCols(); ++col)
            modSpread60::SetColSumFormula(sp, col, true);
    }
    return run;
}
}
