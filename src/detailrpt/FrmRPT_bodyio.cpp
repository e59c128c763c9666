/*
 * Lists implant records joined to the unit's product, its latest purchase and its latest sale,
 * narrowed by four optional text boxes. The constructor builds the boxes, InitSheet lays out the
 * grid, and FillSheet builds the statement with its bound values and hands both to RunList. The
 * column numbers in InitSheet, in the report's places and in its row callback are 1-based
 * positions in the list from columns(), so inserting a column there means renumbering all three.
 */
#include "detailrpt/FrmRPT_bodyio.h"
#include "ui/grid/HeaderFit.h"
#include "core/util/SealedText.h"
#include "core/util/ResidentNo.h"
#include "core/db/modMain_SQL.h"
#include "ui/controls/HCText.h"
#include "ui/grid/fpSpread.h"

namespace {
FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmRPT_bodyio");
    s.titleSale = QStringLiteral("조직입출고대장");
    s.controls = 0;
    s.margins[0] = 0.2;
    s.margins[1] = 0.2;
    return s;
}

std::vector<SaleRpt::Column> columns()
{
    return {{QStringLiteral("제품명"), 5, SaleRpt::Cell::Text, false, 1},
            {QStringLiteral("Serial 번호"), 6.62}, {QStringLiteral("유효기간"), 6.12}, {QStringLiteral("입고일"), 5.75},
            {QStringLiteral("Invoice"), 5.5}, {QStringLiteral("B/L 번호"), 6.62}, {QStringLiteral("면장번호"), 6.37},
            {QStringLiteral("출고일"), 5.62}, {QStringLiteral("병원명"), 5.62}, {QStringLiteral("병원주소(시,도,동)"), 12.12},
            {QStringLiteral("시술자명"), 4.62}, {QStringLiteral("전문과목"), 3.62}, {QStringLiteral("이식일시"), 5.87},
            {QStringLiteral("환자명"), 4.5}, {QStringLiteral("환자주민번호"), 6}, {QStringLiteral("환자주소"), 10.5},
            {QStringLiteral("환자연락처"), 9.75}, {QStringLiteral("사용여부"), 3.5}, {QStringLiteral("비고"), 7.37}};
}

// "yyyy-mm-dd" as "yy.mm.dd".
QString shortDate(const QString& d) { return d.mid(2, 2) + QLatin1Char('.') + d.mid(5, 2) + QLatin1Char('.') + d.mid(8, 2); }
}

FrmRPT_bodyio::FrmRPT_bodyio(QWidget* parent) : DetailFrame(setup(), parent)
{
    const char* names[] = {"htField0", "htField1", "htField2", "htField3"};
    for (int i = 0; i < 4; ++i) {
        m_htField[i] = new HCText(this);
        m_htField[i]->setObjectName(QString::fromLatin1(names[i]));
        m_htField[i]->setMinimumWidth(110);
    }
    // The boxes are added product first, while their indexes run patient, hospital, serial,
    // product. FillSheet addresses them by index, so this order can change freely but the indexes
    // can't.
    AddExtra(m_htField[3], QStringLiteral("제품명:"));
    AddExtra(m_htField[0], QStringLiteral("환자명:"));
    AddExtra(m_htField[1], QStringLiteral("병원명:"));
    AddExtra(m_htField[2], QStringLiteral("SerialNo:"));
    SetF3Target(m_htField[3]);
}

void FrmRPT_bodyio::InitSheet()
{
    SaleRpt::Design(spList(), columns(), true);
    fpSpread* sp = spList();
    sp->SetOperationMode(0);
    // Row -1 addresses the whole column. The dates, the invoice number, the patient name and the
    // used mark are left out and keep to one line.
    for (int c : {1, 2, 6, 7, 9, 10, 11, 12, 13, 15, 16, 17, 19}) {
        sp->SetCol(c);
        sp->SetRow(-1);
        sp->SetTypeEditMultiLine(true);
    }
    sp->SetCol(18);
    sp->SetRow(-1);
    sp->SetTypeHAlign(2);
    HeaderFit::FitHeaderCaptions(sp);
}

// The joins to purchase and sale are inner, so a record whose unit has no purchase or no sale is
// not listed. The purchase subquery looks only at purchases that have a buy_add row, so a newer
// one without it can't hide the record. WHERE 1 = 1 lets each filter begin with AND.
SaleRpt::Run FrmRPT_bodyio::FillSheet()
{
    // The unit's import purchase and its sale are its latest lines of each.
    QString sql = QStringLiteral(
        "SELECT p.name AS pname, p.norm, p.code2, b.dealdate AS indate, b2.invoiceno, b2.blno, b2.licenseno,"
        " s.dealdate AS outdate, c.compname, c.addr1 AS hospaddr1, c.addr2 AS hospaddr2,"
        " g.drname, g.part, g.sdate AS transdate, g.stime, g.patname, g.patid, g.pataddr, g.pattel, g.used, p.bigo"
        " FROM surgery AS g JOIN product_m AS p ON p.code = g.pcode"
        " JOIN buy AS b ON b.code = (SELECT MAX(b1.code) FROM buy AS b1 JOIN buy_add AS a1 ON a1.buycode = b1.code"
        " WHERE b1.pcode = p.code)"
        " JOIN buy_add AS b2 ON b2.buycode = b.code"
        " JOIN sale AS s ON s.code = (SELECT MAX(s1.code) FROM sale AS s1 WHERE s1.pcode = p.code)"
        " JOIN customer AS c ON s.ccode = c.code WHERE 1 = 1");
    SqlValues v;
    // Adds one condition and its value together, which keeps the values in the order of the
    // placeholders; an empty box adds neither. The column name is spliced in and must come from
    // code, while the typed text is bound. Typing "A12" gives '%A12%' with anywhere set and 'A12%'
    // without.
    auto like = [&](int box, const QString& col, bool anywhere) {
        const QString t = m_htField[box]->Text();
        if (t.isEmpty())
            return;
        sql += QStringLiteral(" AND ") + col + QStringLiteral(" LIKE ?");
        v.push_back(anywhere ? QLatin1Char('%') + t + QLatin1Char('%') : t + QLatin1Char('%'));
    };
    like(3, QStringLiteral("p.name"), true);
    like(0, QStringLiteral("g.patname"), true);
    like(1, QStringLiteral("c.compname"), true);
    // The serial number must match from its first character, unlike the three names.
    like(2, QStringLiteral("p.norm"), false);
    // g.code comes last so that records with the same unit, day and time keep a fixed order.
    sql += QStringLiteral(" ORDER BY p.name, p.norm, g.sdate, g.stime, g.code");
    // The right is asked once per fill and captured by value, so every row of one listing follows
    // the same answer.
    const bool fullId =
        modMain_SQL::PassAuthority(QStringLiteral("FRMRPT_BODYIO_PATID"), QStringLiteral("환자주민번호 보기"), 0, QString(), false);
    SaleRpt::ListReport r;
    r.columns = columns();
    // Columns 4, 8, 10, 13, 15 and 18 are absent here because rowExtra composes them.
    r.places = {{1, QStringLiteral("pname")}, {2, QStringLiteral("norm")}, {3, QStringLiteral("code2")},
                {5, QStringLiteral("invoiceno")}, {6, QStringLiteral("blno")}, {7, QStringLiteral("licenseno")},
                {9, QStringLiteral("compname")}, {11, QStringLiteral("drname")}, {12, QStringLiteral("part")},
                {14, QStringLiteral("patname")}, {16, QStringLiteral("pataddr")}, {17, QStringLiteral("pattel")},
                {19, QStringLiteral("bigo")}};
    r.rowExtra = [fullId](fpSpread* sp, int row, const SqlRow& rec, double) {
        // "2024-03-05" becomes "24.03.05".
        sp->SetText(4, row, shortDate(rec.Text(QStringLiteral("indate"))));
        sp->SetText(8, row, shortDate(rec.Text(QStringLiteral("outdate"))));
        sp->SetText(10, row, rec.Text(QStringLiteral("hospaddr1")) + QLatin1Char(' ') + rec.Text(QStringLiteral("hospaddr2")));
        // The first two characters of the time give the hour: "2024-03-05" with "1430" shows as
        // "24.03.05 14H".
        sp->SetText(13, row, shortDate(rec.Text(QStringLiteral("transdate"))) + QLatin1Char(' ') +
                                 rec.Text(QStringLiteral("stime")).left(2) + QLatin1Char('H'));
        // The implant records keep the number sealed with the firm key.
        sp->SetText(15, row, ResidentNo::Shown(rec.Text(QStringLiteral("patid")), fullId));
        // Every value other than 1 shows the cross.
        sp->SetText(18, row, rec.Int(QStringLiteral("used")) == 1 ? QStringLiteral("○") : QStringLiteral("Ｘ"));
    };
    r.totals.on = false;
    r.cursorCol = 1;
    return RunList(r, sql, v);
}
