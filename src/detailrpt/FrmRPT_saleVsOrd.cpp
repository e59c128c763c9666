/*
 * Lists the purchase and sale lines of a period and writes beside them what the same customer
 * still has open on orders of that kind for that product. FillSheet lists the lines through
 * RunList, reads the open quantities in a second grouped statement, and matches the two through a
 * hash keyed by texts read back from the grid. Columns 1, 4, 5 and 9 are therefore working data as
 * well as display, and OpenRow relies on them too. A double click stores its column before calling
 * OpenRow, which receives just the row.
 */
#include "detailrpt/FrmRPT_saleVsOrd.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "orders/FrmSlip_ordsel.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modMainLook.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHash>

namespace {
// The sort combo's handler and Form_Load share this section and key; if they differed, the stored
// choice would not be found again.
const QString kSortSection = QStringLiteral("정렬기준");
const QString kSortKey = QStringLiteral("거래처");

FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmRPT_saleVsOrd");
    s.titleSale = QStringLiteral("출고분 주문잔량 현황");
    s.controls = FrameSetup::Period | FrameSetup::PClass | FrameSetup::Cust | FrameSetup::Person;
    s.personLabel = QStringLiteral("담당자:");
    s.period = FrameSetup::PeriodStart::ThisMonth;
    s.width = 10410;
    s.orientation = 1;
    s.margins[0] = s.margins[1] = s.margins[2] = s.margins[3] = 0.5;
    return s;
}

std::vector<SaleRpt::Column> columns()
{
    using SaleRpt::Cell;
    return {{QStringLiteral("ccode"), 8, Cell::Text, true}, {QStringLiteral("거래처명"), 16}, {QStringLiteral("일자"), 10},
            {QStringLiteral("구분"), 5}, {QStringLiteral("pcode"), 6, Cell::Text, true}, {QStringLiteral("상  품  명"), 20},
            {QStringLiteral("규  격"), 14}, {QStringLiteral("수량"), 9, Cell::Qty}, {QStringLiteral("주문잔량"), 9, Cell::Qty}};
}
}

FrmRPT_saleVsOrd::FrmRPT_saleVsOrd(QWidget* parent) : DetailFrame(setup(), parent)
{
    m_cboGroup = AddCombo("cboGroup", QStringLiteral("그룹:"));
    m_cmbOrderBy = AddCombo("cmbOrderBy", QString(), {QStringLiteral("코드순"), QStringLiteral("이름순")});
    // The remaining quantity's cell decides, so the column travels along.
    disconnect(spList(), &fpSpread::DblClick, this, nullptr);
    // The disconnect above drops this form's existing double-click connections, so one click isn't
    // handled twice. Rows below 1 are not data rows and open nothing.
    connect(spList(), &fpSpread::DblClick, this, Slot("spList_DblClick", [this](int col, int row) {
                m_dblCol = col;
                if (row > 0)
                    OpenRow(row);
            }));
    // Another group empties the grid instead of querying, so no rows stay under a group they were
    // not read for.
    connect(m_cboGroup, qOverload<int>(&QComboBox::activated), this, [this] {
        if (Visible())
            spList()->SetMaxRows(0);
    });
    connect(m_cmbOrderBy, qOverload<int>(&QComboBox::activated), this, Slot("cmbOrderBy_Click", [this](int i) {
                StoreAndQuery(kSortSection, kSortKey, QString::number(i));
            }));
}

void FrmRPT_saleVsOrd::Form_Load()
{
    DetailFrame::Form_Load();
    modMain::FillCustGroupCombo(m_cboGroup, 0, true);
    fbCust()->SetFilterVal(QStringLiteral("2"));
    // Name order applies when nothing is stored, and any stored value but 0 also means name order.
    // Setting the index in code does not fire activated, so loading starts no query from here.
    const int stored = int(VbVal(VbSettings::GetSetting(modMain::AppTitle, kSortSection, kSortKey, QStringLiteral("1"))));
    m_cmbOrderBy->setCurrentIndex(stored == 0 ? 0 : 1);
    modMain::SetFormModeColor(this, 16436434);
}

void FrmRPT_saleVsOrd::InitSheet() { SaleRpt::Design(spList(), columns(), false); }

SaleRpt::Run FrmRPT_saleVsOrd::FillSheet()
{
    // The condition of both halves, with its values.
    QString cond = QStringLiteral(" AND s.dealdate BETWEEN ? AND ? AND s.tcode = 1");
    // These values follow the placeholders of cond in order; every clause added below must push
    // its own value at once.
    SqlValues cv{hmDate()->Text1(), hmDate()->Text2()};
    // The first entry of the combo, or one without a path, means no class condition.
    const bool byClass = cmbPCls()->ListIndex() > 0 && !cmbPCls()->Text2().isEmpty();
    if (byClass) {
        cond += QStringLiteral(" AND pc.fullpath LIKE ?");
        // A prefix match on the path takes in the class itself and every class whose path begins
        // with it.
        cv.push_back(cmbPCls()->Text2() + QLatin1Char('%'));
    }
    const QString cust = fbCust()->CODE().trimmed();
    // One code wins over a multiple selection. With neither, the login site applies, and only then
    // the group. Testing SelectedCodes() for emptiness as well keeps an empty list from reaching
    // SqlIn::Of.
    if (!cust.isEmpty()) {
        cond += QStringLiteral(" AND c.code = ?");
        cv.push_back(cust);
    } else if (fbCust()->GetMultiSelCount() == 0 || fbCust()->SelectedCodes().isEmpty()) {
        cond += QStringLiteral(" AND c.ocode = ?");
        cv.push_back(modMain::CurSiteCode);
        if (m_cboGroup->currentIndex() > 0) {
            cond += QStringLiteral(" AND c.gcode = ?");
            cv.push_back(m_cboGroup->currentData().toInt());
        }
    } else {
        cond += QStringLiteral(" AND c.code") + SqlIn::Of(fbCust()->SelectedCodes(), cv);
    }
    if (!fbUser()->CODE().trimmed().isEmpty()) {
        cond += QStringLiteral(" AND c.charge = ?");
        cv.push_back(fbUser()->CODE().trimmed());
    }
    // Product and class are joined only for a class filter. Without one, a line whose product is
    // missing from product_m still shows, since its name and size come from the line itself.
    const QString from = byClass ? QStringLiteral(" AS s, customer AS c, product_m AS p, pclass AS pc"
                                                  " WHERE s.ccode = c.code AND s.pcode = p.code AND p.classcode = pc.code")
                                 : QStringLiteral(" AS s, customer AS c WHERE s.ccode = c.code");
    // Both halves share from and cond and differ in the table and in the kind number, 0 for
    // purchase and 1 for sale. UNION ALL needs their columns to stay alike in number and order.
    auto half = [&](int kind, const QString& table) {
        return QStringLiteral("SELECT ") + QString::number(kind) +
               QStringLiteral(" AS kind, s.ccode, c.compalias, s.dealdate, s.code, s.pcode, s.pname, s.pnorm, s.qnt FROM ") + table +
               from + cond;
    };
    // The sort applies to the whole union, so it uses the result's column names without the s
    // prefix.
    QString sql = half(0, QStringLiteral("buy")) + QStringLiteral(" UNION ALL ") + half(1, QStringLiteral("sale")) +
                  (m_cmbOrderBy->currentIndex() == 0 ? QStringLiteral(" ORDER BY ccode") : QStringLiteral(" ORDER BY compalias, ccode")) +
                  QStringLiteral(", dealdate, code");
    // Each half has its own placeholders, so the values go in twice: a period and a site make
    // three values per half and six in all.
    SqlValues v = cv;
    v.insert(v.end(), cv.begin(), cv.end());

    SaleRpt::ListReport r;
    r.columns = columns();
    r.places = {{1, QStringLiteral("ccode")}, {2, QStringLiteral("compalias")}, {3, QStringLiteral("dealdate")},
                {5, QStringLiteral("pcode")}, {6, QStringLiteral("pname")}, {7, QStringLiteral("pnorm")}, {8, QStringLiteral("qnt")}};
    r.totals.on = false;
    r.cursorCol = 6;
    r.rowExtra = [](fpSpread* sp, int row, const SqlRow& rec, double) {
        const int kind = rec.Int(QStringLiteral("kind"));
        // Column 4 is read back by the matching loop below and by OpenRow, so a change of these
        // words must be made there too.
        sp->SetText(4, row, kind == 0 ? QStringLiteral("매입") : QStringLiteral("매출"));
        if (kind == 0) {
            sp->SetRow(row);
            // Column -1 addresses the whole row, which turns a purchase blue.
            sp->SetCol(-1);
            sp->SetForeColor(fpSpread::RGB(0, 0, 255));
        }
    };
    const SaleRpt::Run run = RunList(r, sql, v);
    if (!run.ok || run.rows == 0)
        return run;

    // What stays open on the orders, once, looked up per line.
    QString osql = QStringLiteral("SELECT m.ccode, m.part, d.pcode, SUM(d.ordqnt - d.delqnt) AS sumqnt"
                                  " FROM ordbook_m AS m, ordbook_d AS d WHERE m.ordno = d.ordno"
                                  " AND (d.seq = d.parentseq OR d.parentseq = 0) AND d.deltype = 0");
    SqlValues ov;
    // The sum has no date condition: open orders count whatever the listed period. Two orders of
    // 10 and 5 with 4 and 0 delivered leave 11. Keys that no listed line asks for are simply not
    // looked up.
    if (!cust.isEmpty()) {
        osql += QStringLiteral(" AND m.ccode = ?");
        ov.push_back(cust);
    } else {
        osql += QStringLiteral(" AND m.ocode = ?");
        ov.push_back(modMain::CurSiteCode);
    }
    osql += QStringLiteral(" GROUP BY m.ccode, m.part, d.pcode");
    SqlResult open;
    // If this read fails, the lines stay listed with column 9 empty, and the first run's result is
    // returned.
    if (!ReadList(osql, ov, open))
        return run;
    QHash<QString, double> left;
    // The NUL between the parts keeps keys apart that would otherwise run together, such as "1" +
    // "12" and "11" + "2". The grouping yields one row per key, so no insert replaces another.
    for (const SqlRow row : open.Rows())
        left.insert(row.Text(0) + QChar(0) + row.Text(1) + QChar(0) + row.Text(2), row.Num(3));
    fpSpread* sp = spList();
    for (int row = 1; row <= sp->MaxRows(); ++row) {
        const QString pcode = sp->GetText(5, row);
        if (pcode == QLatin1String("000000"))
            continue;
        // Turns the displayed word back into the number held in m.part, to match the middle part
        // of the key.
        const QString kind = sp->GetText(4, row) == QStringLiteral("매입") ? QStringLiteral("0") : QStringLiteral("1");
        const auto it = left.constFind(sp->GetText(1, row) + QChar(0) + kind + QChar(0) + pcode);
        // A zero is not written, so the cell stays blank and OpenRow ignores it.
        if (it != left.constEnd() && *it != 0)
            sp->SetText(9, row, *it);
    }
    return run;
}

QString FrmRPT_saleVsOrd::PrintCentre() const
{
    return PeriodHeader(QStringLiteral("검색기간"), {{QStringLiteral("담당자"), fbUser()->Text()}});
}

void FrmRPT_saleVsOrd::OpenRow(int row)
{
    fpSpread* sp = spList();
    // Nothing opens outside column 9 or where no quantity remains.
    if (m_dblCol != 9 || VbVal(sp->GetText(9, row)) == 0)
        return;
    const QString k = sp->GetText(4, row);
    int kind;
    if (k == QStringLiteral("매입"))
        kind = 0;
    else if (k == QStringLiteral("매출"))
        kind = 1;
    else {
        modMsgBox::MsgInfo(QStringLiteral("해당줄의 거래구분을 알수 없습니다."));
        return;
    }
    if (TaskForm* old = FormRegistry::Find(QStringLiteral("FrmSlip_ordsel")))
        old->Unload();
    // The cast gives null if the registry returns nothing or another kind of form; the double
    // click then ends here.
    auto* f = qobject_cast<FrmSlip_ordsel*>(FormRegistry::Get(QStringLiteral("FrmSlip_ordsel")));
    if (!f)
        return;
    f->fbCust()->SetText(sp->GetText(2, row));
    f->fbCust()->SetCODE(sp->GetText(1, row));
    f->fbProd()->SetText(sp->GetText(6, row));
    f->fbProd()->SetCODE(sp->GetText(5, row));
    for (int i = 0; i < 5; ++i)
        if (QCheckBox* c = f->chkDelState(i))
            c->setChecked(true);
    // The search covers the last 100 days up to today, not this report's period: on 2024-04-10 it
    // starts at 2024-01-01. All conditions must be set before DoReport runs.
    const QDate today = Clock::Today();
    f->hmDate()->SetText1(today.addDays(-100).toString(QStringLiteral("yyyy-MM-dd")));
    f->hmDate()->SetText2(today.toString(QStringLiteral("yyyy-MM-dd")));
    f->DoReport(kind, QString(), QString(), -1);
    modFrmCtrl::FormFocus(f);
}
