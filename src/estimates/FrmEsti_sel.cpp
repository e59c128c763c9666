/*
 * Searches the stored estimates and passes the chosen one on. The period and customer boxes supply
 * the values of one query in Refresh_Sheet, which writes each estimate's code into column 8 of the
 * grid. GetSelCode reads that column back from the active row, and Choose hands the code to the
 * estimate window's DispData. Columns are addressed by plain numbers, so DesignGrid, the field
 * order of the query and the fill loop have to change together.
 */
#include "estimates/FrmEsti_sel.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modBasic.h"
#include "core/util/modMsgBox.h"
#include "estimates/FrmSlip_esti.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/FormKit.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using FormKit::Button;

FrmEsti_sel::FrmEsti_sel(QWidget* parent) : TaskForm(QStringLiteral("FrmEsti_sel"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("견적서 검색"));
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("검색기간:"), this));
    m_htDate = new HCTerm(this);
    m_htDate->setObjectName(QStringLiteral("htDate"));
    m_htDate->setMinimumWidth(270);
    bar->addWidget(m_htDate);
    bar->addWidget(new QLabel(QStringLiteral("거래처:"), this));
    m_fbCust = new ucFindBox(this);
    m_fbCust->setObjectName(QStringLiteral("fbCust"));
    m_fbCust->setMinimumWidth(220);
    bar->addWidget(m_fbCust, 1);
    // ChoiceBar also creates the grid and the three buttons; m_spList is null until its result is
    // taken over below.
    const FormKit::ChoiceParts parts = FormKit::ChoiceBar(this, bar, root, [this] { Refresh_Sheet(); }, [this] { Choose(); });
    m_btnFind = parts.find;
    m_btnSel = parts.sel;
    m_btnClose = parts.close;
    m_spList = parts.list;
}

void FrmEsti_sel::Form_Load()
{
    FormKit::CenterTop(this, 12600, 6600);
    modMain::InitFormLook(this, true);
    m_result.clear();
    m_htDate->ThisMonth();
    m_fbCust->SetText(QString());
    m_fbCust->SetCODE(QString());
    m_fbCust->SetFilterVal(QStringLiteral("1"));
    DesignGrid();
    m_place.Load(this);
}

void FrmEsti_sel::DesignGrid()
{
    fpSpread* sp = m_spList;
    modSpread60::CommonSpreadDesign(sp, true, true, true, true, true);
    sp->SetMaxCols(8);
    const std::pair<const char*, double> cols[] = {{"견적일자", 10}, {"거래처명", 20}, {"견적금액", 12}, {"상태", 5},
                                                   {"건수", 5},      {"견적내용", 24}, {"납품예정일", 10}, {"견적서코드", 13}};
    for (int c = 1; c <= 8; ++c) {
        sp->SetText(c, 0, QString::fromUtf8(cols[c - 1].first));
        sp->SetColWidth(c, cols[c - 1].second);
    }
    // The amount follows the program's amount decimals; the line count in column 5 is a whole
    // number.
    modSpread60::SetNumberCell(sp, 3, modMain::AmountDecimals);
    modSpread60::SetNumberCell(sp, 5, 0);
}

void FrmEsti_sel::Refresh_Sheet()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fpSpread* sp = m_spList;
    sp->SetReDraw(false);
    sp->SetMaxRows(0);
    // The join with the lines makes COUNT(*) the number of lines: an estimate with three lines
    // gives one row with cnt 3, one without lines is not listed.
    QString sql = QStringLiteral("SELECT m.estidate, c.compname, m.amount, m.state, COUNT(*) AS cnt, m.title, m.derivedate, m.code "
                                 "FROM estimate_m AS m, estimate_d AS d, customer AS c "
                                 "WHERE m.code = d.mcode AND m.ccode = c.code AND m.ocode = ? AND m.estidate BETWEEN ? AND ?");
    // The values stand in the order of the question marks: site, first day, last day. BETWEEN
    // includes both days.
    SqlValues v{int(modMain::CurSiteCode), m_htDate->Text1(), m_htDate->Text2()};
    // Condition and value are added together, so the number of question marks keeps matching the
    // number of values. This has to come before the GROUP BY.
    if (!m_fbCust->CODE().isEmpty()) {
        sql += QStringLiteral(" AND m.ccode = ?");
        v.emplace_back(m_fbCust->CODE());
    }
    sql += QStringLiteral(" GROUP BY m.estidate, m.ccode, c.compname, m.amount, m.title, m.derivedate, m.code, m.state ORDER BY m.code");
    SqlResult r = modMySQL_Func::Query(sql, v);
    // A failed query counts as zero rows and so ends like a search without hits.
    const int rows = r.Ok() ? r.RowCount() : 0;
    sp->SetMaxRows(rows);
    for (int i = 0; i < rows; ++i) {
        const SqlRow row = r.Row(size_t(i));
        // Row 0 of the grid is the heading, so result row 0 goes to grid row 1.
        const int R = i + 1;
        sp->SetText(1, R, row.Text(0));
        sp->SetText(2, R, row.Text(1));
        sp->SetText(3, R, row.Text(2));
        const int st = row.Int(3);
        sp->SetText(4, R, st == 1 ? QStringLiteral("매출") : st == 2 ? QStringLiteral("주문") : QString());
        sp->SetText(5, R, row.Text(4));
        sp->SetText(6, R, row.Text(5));
        sp->SetText(7, R, row.Text(6));
        sp->SetText(8, R, row.Text(7));
    }
    // On the first opening the search runs before the window is shown, and an empty list then
    // gives no notice.
    if (rows > 0)
        sp->SetActiveCell(8, 1);
    else if (Visible())
        modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
    sp->SetReDraw(true);
    QApplication::restoreOverrideCursor();
}

QString FrmEsti_sel::GetSelCode() const
{
    // Row 0 is the heading and no choice; the caller gets an empty text for it, as for an empty
    // list.
    if (m_spList->MaxRows() == 0 || m_spList->ActiveRow() <= 0)
        return QString();
    return m_spList->GetText(8, m_spList->ActiveRow());
}

void FrmEsti_sel::Choose()
{
    if (m_spList->ActiveRow() <= 0 || m_spList->MaxRows() == 0) {
        modMsgBox::MsgInfo(QStringLiteral("리스트에서 자료를 선택하세요."));
        return;
    }
    // Kept before the window is fetched, so Result() has the code even when that fails.
    m_result = GetSelCode();
    auto* f = qobject_cast<FrmSlip_esti*>(FormRegistry::Get(QStringLiteral("FrmSlip_esti")));
    if (!f)
        return;
    f->DispData(m_result);
    modFrmCtrl::FormFocus(f);
}

void FrmEsti_sel::Form_KeyDown(int* key, int shift)
{
    if (shift != 0)
        return;
    // F1 + 2 is F3, F1 + 4 is F5. The key is set to 0 once it has been used here.
    if (*key == VbKeys::F1 + 2) {
        *key = 0;
        m_htDate->setFocus();
    } else if (*key == VbKeys::F1 + 4) {
        *key = 0;
        Guarded("btnFind_Click", [this] { Refresh_Sheet(); });
    }
}

void FrmEsti_sel::Form_Unload(int*) { m_place.SaveIfMoved(this); }
