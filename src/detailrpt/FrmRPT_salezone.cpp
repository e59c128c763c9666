/*
 * Lists the sale lines that left the storehouses in a period, one grid row per line, with
 * quantities also split into boxes and loose pieces when that setting is on. The constructor adds
 * the sort choice and replaces the base reaction to the site box. FillSheet turns the filter
 * controls into one SQL text with its values in the same order. It then hands both to RunList with
 * a description of where each field goes. boxes() decides in columns() and in FillSheet alike, so
 * hidden columns and unfilled cells go together.
 */
#include "detailrpt/FrmRPT_salezone.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"
#include <QComboBox>
#include <QDate>
#include <cmath>

namespace {
FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmRPT_salezone");
    s.custLabel = QStringLiteral("업체:");
    s.titleSale = QStringLiteral("출고 리스트");
    s.controls = FrameSetup::Period | FrameSetup::Site | FrameSetup::SHouse | FrameSetup::Cust | FrameSetup::Project |
                 FrameSetup::Person | FrameSetup::Prod | FrameSetup::PClass | FrameSetup::LoadPlace;
    s.chargeKey = QStringLiteral("출고리스트_담당구분");
    s.classQueries = true;
    s.headerSort = true;
    s.width = 11130;
    s.orientation = 1;
    s.margins[0] = 0.3;
    s.margins[1] = 0.2;
    return s;
}

bool boxes() { return modMain::UseBoxQty == 1; }

std::vector<SaleRpt::Column> columns()
{
    using SaleRpt::Cell;
    std::vector<SaleRpt::Column> c = {
        {QStringLiteral("ccode"), 8, Cell::Text, true, 1},     {QStringLiteral("거래처명"), 12, Cell::Text, false, 2},
        {QStringLiteral("CLSCODE"), 6, Cell::Text, true, 2},   {QStringLiteral("분류명"), 8, Cell::Text, false, 2},
        {QStringLiteral("적재위치"), 7, Cell::Text, false, 2}, {QStringLiteral("PCODE"), 6, Cell::Text, true, 2},
        {QStringLiteral("상품명"), 16, Cell::Text, false, 2},  {QStringLiteral("규격"), 10, Cell::Text, false, 2},
        {QStringLiteral("창고코드"), 5, Cell::Text, true},     {QStringLiteral("창고"), 7},
        {QStringLiteral("박스"), 5, Cell::Whole},              {QStringLiteral("낱개"), 5, Cell::Whole},
        {QStringLiteral("출고량"), 8, Cell::Qty},              {QStringLiteral("단위"), 4},
        {QStringLiteral("비고"), 12}};
    // Box columns are hidden and not removed, so the column numbers used in FillSheet hold in both
    // cases. Indexes here count from 0: c[10] is grid column 11. The freed width goes to name and
    // size, which grow from 16 to 21 and from 10 to 15.
    if (!boxes()) {
        c[6].width += c[10].width;
        c[7].width += c[11].width;
        c[10].hidden = c[11].hidden = true;
    }
    return c;
}
}

FrmRPT_salezone::FrmRPT_salezone(QWidget* parent) : DetailFrame(setup(), parent)
{
    m_cmbSort = AddCombo("cmbSort", QString(), {QStringLiteral("분류우선"), QStringLiteral("위치우선")});
    SetF3Target(fbProd());
    // Drops what the base class connected to the site box. It has to stand before the connect
    // below, as it removes every Click connection to this object and would take the new one as
    // well.
    disconnect(hcmbBPlace(), &HCCombo::Click, this, nullptr);
    connect(hcmbBPlace(), &HCCombo::Click, this, [this] {
        // Changes made while the form is not shown, such as filling the box, must not touch the
        // filter or the list.
        if (!Visible())
            return;
        const QString site = hcmbBPlace()->ListIndex() > 0 ? QString::number(int(VbVal(hcmbBPlace()->Text2()))) : QStringLiteral("0");
        // Three parts joined by zero characters, the middle one empty and the last the site, "0"
        // for the first entry. The list is cleared because its rows belong to the site chosen
        // before.
        fbCust()->SetFilterVal(QStringLiteral("1") + QChar(0) + QString() + QChar(0) + site);
        spList()->SetMaxRows(0);
    });
    connect(hcmbSHouse(), &HCCombo::Click, this, Slot("hcmbSHouse_Click", [this] { RunQueryIfShown(); }));
    // The list is cleared only when a customer was actually found, while the product box below
    // clears it after every search.
    connect(fbCust(), &ucFindBox::AfterFind, this, [this](bool& ok) {
        if (ok)
            spList()->SetMaxRows(0);
    });
    connect(fbProd(), &ucFindBox::AfterFind, this, [this](bool&) { spList()->SetMaxRows(0); });
}

void FrmRPT_salezone::Form_Load()
{
    DetailFrame::Form_Load();
    // Follows the base Form_Load so that these settings have the last word. The customer code is
    // shown just when the fbConst box is not.
    fbCust()->SetFilterVal(QStringLiteral("1"));
    fbConst()->setVisible(modMain::UseConstSite);
    fbCust()->SetCodeShow(!modMain::UseConstSite);
    hcmbBPlace()->setEnabled(true);
}

void FrmRPT_salezone::InitSheet() { SaleRpt::Design(spList(), columns(), true); }

SaleRpt::Run FrmRPT_salezone::FillSheet()
{
    // The LEFT JOIN keeps products without a class. product_d, storehouse and customer are matched
    // in the WHERE clause, so a line lacking one of them drops out. Every condition added below
    // must push its value at the same moment, as values are bound by position.
    QString sql = QStringLiteral(
        "SELECT s.ccode, c.compalias, p.classcode, pc.name AS clsname, pd.loadplace, p.unit, s.pcode, s.pname, s.pnorm, s.scode,"
        " h.name AS sname, p.packqnt, s.qnt, s.prnbigo"
        " FROM sale AS s JOIN product_m AS p ON s.pcode = p.code LEFT JOIN pclass AS pc ON p.classcode = pc.code,"
        " product_d AS pd, storehouse AS h, customer AS c"
        " WHERE s.scode = h.code AND s.ccode = c.code AND pd.pcode = p.code"
        " AND s.dealdate BETWEEN ? AND ?");
    SqlValues v{hmDate()->Text1(), hmDate()->Text2()};
    const QString cust = fbCust()->CODE().trimmed();
    if (!cust.isEmpty()) {
        sql += QStringLiteral(" AND s.ccode = ?");
        v.push_back(cust);
        // The gcode filter applies only within one chosen customer. isHidden() reports whether the
        // box itself was hidden, so unlike isVisible() it does not depend on the window being on
        // screen.
        if (!fbConst()->isHidden() && !fbConst()->CODE().trimmed().isEmpty()) {
            sql += QStringLiteral(" AND s.gcode = ?");
            v.push_back(int(VbVal(fbConst()->CODE())));
        }
    } else if (fbCust()->GetMultiSelCount() > 0 && !fbCust()->SelectedCodes().isEmpty()) {
        // Several selected customers count only when no single code is entered.
        sql += QStringLiteral(" AND s.ccode") + SqlIn::Of(fbCust()->SelectedCodes(), v);
    }
    if (!fbUser()->CODE().trimmed().isEmpty()) {
        // Compares either the person on the sale line or the one on the customer record, by the
        // charge choice.
        sql += ChargeKind() == 1 ? QStringLiteral(" AND s.charge = ?") : QStringLiteral(" AND c.charge = ?");
        v.push_back(fbUser()->CODE().trimmed());
    }
    const QString place = cmbLoadPlace()->currentText().trimmed();
    if (!place.isEmpty()) {
        sql += QStringLiteral(" AND UCASE(pd.loadplace) = ?");
        // Both sides are put in upper case, so the spelling of the place may differ in case.
        v.push_back(place.toUpper());
    }
    if (hcmbBPlace()->ListIndex() > 0) {
        sql += QStringLiteral(" AND s.ocode = ?");
        v.push_back(int(VbVal(hcmbBPlace()->Text2())));
    }
    // Takes the product_d row of the line's own site. Without it a product with rows for several
    // sites would repeat each of its lines.
    sql += QStringLiteral(" AND pd.ocode = s.ocode");
    if (hcmbSHouse()->ListIndex() > 0) {
        sql += QStringLiteral(" AND s.scode = ?");
        v.push_back(int(VbVal(hcmbSHouse()->Text2())));
    }
    // Leaves out the gatype 1 lines, while the other kinds stay in.
    sql += QStringLiteral(" AND s.gatype <> 1");
    if (!fbProd()->CODE().trimmed().isEmpty()) {
        sql += QStringLiteral(" AND s.pcode = ?");
        v.push_back(fbProd()->CODE().trimmed());
    } else {
        // Name and class are looked at only without a product code. The name is bound as it
        // stands, without an added wildcard, while the class path gets a trailing % and so takes
        // in all paths that begin with it.
        if (!fbProd()->Text().isEmpty()) {
            sql += QStringLiteral(" AND s.pname LIKE ?");
            v.push_back(fbProd()->Text());
        }
        if (cmbPCls()->ListIndex() > 0 && !cmbPCls()->Text2().isEmpty()) {
            sql += QStringLiteral(" AND pc.fullpath LIKE ?");
            v.push_back(cmbPCls()->Text2() + QLatin1Char('%'));
        }
    }
    // The customer leads in both orders; only class and storage place change rank.
    sql += m_cmbSort->currentIndex() == 1
               ? QStringLiteral(" ORDER BY c.compalias, s.ccode, pd.loadplace, pc.name, p.classcode, p.name, p.norm, h.name, s.scode")
               : QStringLiteral(" ORDER BY c.compalias, s.ccode, pc.name, p.classcode, pd.loadplace, p.name, p.norm, h.name, s.scode");
    SaleRpt::ListReport r;
    r.columns = columns();
    r.places = {{1, QStringLiteral("ccode")}, {2, QStringLiteral("compalias")}, {3, QStringLiteral("classcode")},
                {4, QStringLiteral("clsname")}, {5, QStringLiteral("loadplace")}, {6, QStringLiteral("pcode")},
                {7, QStringLiteral("pname")}, {9, QStringLiteral("scode")}, {10, QStringLiteral("sname")},
                {13, QStringLiteral("qnt")}, {14, QStringLiteral("unit")}, {15, QStringLiteral("prnbigo")}};
    const bool box = boxes();
    // Fills what the plain field places cannot: size, boxes and loose pieces. `box` is captured by
    // value, so rows and totals follow the same setting throughout a run.
    r.rowExtra = [box](fpSpread* sp, int row, const SqlRow& rec, double) {
        const QString norm = rec.Text(QStringLiteral("pnorm"));
        sp->SetText(8, row, norm.isEmpty() ? QStringLiteral(" ") : norm);
        const double per = rec.Num(QStringLiteral("packqnt"));
        // A pack of one or less has no boxes to split into, so both cells stay blank.
        if (!box || per <= 1)
            return;
        const double q = std::nearbyint(rec.Num(QStringLiteral("qnt")));
        const double p = std::nearbyint(per);
        if (p == 0)
            return;
        sp->SetText(11, row, SaleRpt::Boxes(rec.Num(QStringLiteral("qnt")), per));
        // Remainder of the rounded figures: 25 pieces at 10 a box leave 5. fmod keeps the sign of
        // the quantity, so -25 leaves -5.
        sp->SetText(12, row, std::fmod(q, p));
    };
    // The box columns are totalled only when they are filled.
    r.totals = {true, 2, box ? std::vector<int>{11, 12, 13} : std::vector<int>{13}};
    r.cursorCol = 7;
    return RunList(r, sql, v);
}

QString FrmRPT_salezone::PrintCentre() const
{
    // Keeps five characters from the sixth on, which turns yyyy-mm-dd into mm-dd.
    auto md = [](const QString& d) { return d.mid(5, 5); };
    QString h = QStringLiteral("( 출고일: ") + md(hmDate()->Text1()) + QStringLiteral(" ~ ") + md(hmDate()->Text2()) +
                QStringLiteral(", ") + hcmbBPlace()->Text() + QStringLiteral(", ") + hcmbSHouse()->Text();
    // The person is added only when the box holds a text, so the heading has no empty label.
    if (!fbUser()->Text().isEmpty())
        h += QStringLiteral(", 담당자: ") + fbUser()->Text();
    return h + QStringLiteral(" )");
}
