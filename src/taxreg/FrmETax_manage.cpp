/*
 * Lists the invoices the current site has issued through the tax-invoice hub and deletes single
 * ones. FillSheet needs a hub login and an open hub connection before it queries bill_publish,
 * then hands the rows to SaleRpt::Fill with a subtotal per issue date. The hub's idx travels in
 * the last grid column; RecDelete reads it back to remove the hub row and then to release the
 * local invoice in taxlist_m that holds the same number in etax. The two databases are written one
 * after the other, hub first.
 */
#include "taxreg/FrmETax_manage.h"

#include "core/db/modMDBMySQL_func.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "documents/TaxHub.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modSpread60.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {
// Grid columns count from 1 and must stay in step with the entries of columns(): cDate is 1 and
// belongs to the first entry, cIdx is 12 and belongs to the last.
enum : int { cDate = 1, cName, cNum, cItems, cQnt, cSheets, cSupply, cVat, cTotal, cAdm, cAdmValue, cIdx };

FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmETax_manage");
    s.purgeNote = false;  // tax invoices are never purged
    s.titleSale = QStringLiteral("전자 세금계산서 관리");
    s.controls = FrameSetup::Period;
    s.period = FrameSetup::PeriodStart::Today;
    return s;
}

// The last two columns serve the code rather than the reader: the admission value as stored, and
// the idx that RecDelete needs to find the hub row.
std::vector<SaleRpt::Column> columns()
{
    using C = SaleRpt::Cell;
    return {{QStringLiteral("발행일자"), 10, C::Text, false, 1},
            {QStringLiteral("회사명"), 26.25, C::Text, false, 2},
            {QStringLiteral("사업자번호"), 11.25, C::Text, false, 2},
            {QStringLiteral("거래내용"), 27},
            {QStringLiteral("수량"), 4.12, C::Qty},
            {QStringLiteral("매수"), 4.25, C::Whole},
            {QStringLiteral("공급가액"), 11, C::Amount},
            {QStringLiteral("부가세"), 10, C::Amount},
            {QStringLiteral("합계금액"), 11, C::Amount},
            {QStringLiteral("승인"), 4},
            {QStringLiteral("실승인값"), 4, C::Text, true},
            {QStringLiteral("ROWKEY"), 13, C::Text, true}};
}
}

FrmETax_manage::FrmETax_manage(QWidget* parent) : DetailFrame(setup(), parent)
{
    m_cmbAdmission = AddCombo("cmbAdmission", QStringLiteral("승인:"), {QStringLiteral("전체"), QStringLiteral("X"), QStringLiteral("O")});
    m_txtCompNo = new QLineEdit(this);
    m_txtCompNo->setObjectName(QStringLiteral("txtCompNo"));
    m_txtCompNo->setPlaceholderText(QStringLiteral("(예:111-11-...)"));
    AddExtra(m_txtCompNo, QStringLiteral("사업자No:"));
    AddDeleteButton();
    // A new choice goes through RunQueryIfShown, while the number box queries only on Enter, so a
    // half-typed number starts no search.
    connect(m_cmbAdmission, &QComboBox::currentIndexChanged, this, Slot("cmbAdmission_Click", [this] { RunQueryIfShown(); }));
    connect(m_txtCompNo, &QLineEdit::returnPressed, this, Slot("txtCompNo_KeyDown", [this] { btnQuery_Click(); }));
    connect(qApp, &QApplication::focusChanged, m_txtCompNo, [this](QWidget*, QWidget* now) {
        if (now == m_txtCompNo)
            QTimer::singleShot(0, m_txtCompNo, &QLineEdit::selectAll);
    });
}

void FrmETax_manage::Form_Load()
{
    DetailFrame::Form_Load();
    // Without the blocker, going back to the first entry would raise currentIndexChanged and call
    // RunQueryIfShown while the form is still loading.
    const QSignalBlocker block(m_cmbAdmission);
    m_cmbAdmission->setCurrentIndex(0);
    m_txtCompNo->clear();
}

void FrmETax_manage::InitSheet() { SaleRpt::Design(spList(), columns(), false); }

SaleRpt::Run FrmETax_manage::FillSheet()
{
    // The login window is modal and reports back only through ETaxLoginID. If that is still empty
    // afterwards, nobody logged in and the run ends as failed, before the grid is cleared.
    if (modMain::ETaxLoginID.isEmpty()) {
        if (TaskForm* login = FormRegistry::Make(QStringLiteral("FrmETaxLogin"))) {
            login->ShowModal(this);
            login->Unload();
        }
        if (modMain::ETaxLoginID.isEmpty())
            return SaleRpt::Run{false, 0};
    }
    if (!TaxHub::Open())
        return SaleRpt::Run{false, 0};
    fpSpread* sp = spList();
    // The active row has to be read before the grid is emptied; SaleRpt::Fill gets it at the end
    // to place the cursor.
    const int remembered = sp->ActiveRow();
    sp->SetMaxRows(0);
    // Hyphens are stripped from the stored issuer number only, so TaxHub::Issuer has to supply it
    // without them. The date is put together as text and compared as text, which follows the
    // calendar only while month and day have two digits: "2024-03-05" sorts before "2024-03-10".
    QString sql = QStringLiteral(
        "SELECT CONCAT(year, '-', month, '-', day) AS idate, companyNum, companyName, item_1, standard_1, cnt_1, item_2, "
        "standard_2, cnt_2, item_3, standard_3, cnt_3, offerPrice, billPrice, totalPrice, admission, idx "
        "FROM bill_publish WHERE REPLACE(from_companynum, '-', '') = ? AND CONCAT(year, '-', month, '-', day) BETWEEN ? AND ?");
    // The values follow the question marks in order: issuer, from, to, and then whichever of the
    // two optional filters is added below. A filter must add its condition and its value together.
    SqlValues v{TaxHub::Issuer(modMain::CurSiteCode), hmDate()->Text1(), hmDate()->Text2()};
    // The combo index is itself the stored value: entry 1 ("X") looks for admission 1 and entry 2
    // ("O") for admission 2. Entry 0 adds no condition.
    if (m_cmbAdmission->currentIndex() > 0) {
        sql += QStringLiteral(" AND admission = ?");
        v.push_back(QString::number(m_cmbAdmission->currentIndex()));
    }
    // The number is compared exactly as typed, so it must be written with the same hyphens as in
    // companyNum.
    if (!m_txtCompNo->text().isEmpty()) {
        sql += QStringLiteral(" AND companyNum = ?");
        v.push_back(m_txtCompNo->text());
    }
    sql += QStringLiteral(" ORDER BY year, month, day, companyName, companyNum, idx");
    const SqlResult rows = modMDBMySQL_func::Query_MYSQL(sql, v);
    if (rows.Failed()) {
        rows.Report(QStringLiteral("Refresh_Sheet"), ErrObjKind::Form, Name());
        return SaleRpt::Run{false, 0};
    }
    SaleRpt::ListReport r;
    r.columns = columns();
    r.places = {{cDate, QStringLiteral("idate")},        {cName, QStringLiteral("companyName")},
                {cNum, QStringLiteral("companyNum")},    {cSupply, QStringLiteral("offerPrice")},
                {cVat, QStringLiteral("billPrice")},     {cTotal, QStringLiteral("totalPrice")},
                {cAdmValue, QStringLiteral("admission")}, {cIdx, QStringLiteral("idx")}};
    r.gatypeField.clear();
    // Field positions are looked up once, in threes of item, standard and count, so item k (from
    // 0) starts at at[3 * k]: the second item is at[3], its standard at[4] and its count at[5].
    const int at[9] = {rows.Col(QStringLiteral("item_1")), rows.Col(QStringLiteral("standard_1")), rows.Col(QStringLiteral("cnt_1")),
                       rows.Col(QStringLiteral("item_2")), rows.Col(QStringLiteral("standard_2")), rows.Col(QStringLiteral("cnt_2")),
                       rows.Col(QStringLiteral("item_3")), rows.Col(QStringLiteral("standard_3")), rows.Col(QStringLiteral("cnt_3"))};
    const int adm = rows.Col(QStringLiteral("admission"));
    // The lambda copies the positions because SaleRpt::Fill calls it later, for the rows it
    // writes. The first item is put in even when blank, the second and third only when named.
    // Counts of 3, 2 and blank give a quantity of 5.
    r.rowExtra = [at, adm](fpSpread* s, int row, const SqlRow& rec, double) {
        QString items = modBasic::MakeNameNorm(rec.Text(at[0]), rec.Text(at[1]));
        for (int k = 1; k < 3; ++k)
            if (!rec.Text(at[3 * k]).isEmpty())
                items += QStringLiteral(", ") + modBasic::MakeNameNorm(rec.Text(at[3 * k]), rec.Text(at[3 * k + 1]));
        s->SetText(cItems, row, items);
        s->SetText(cQnt, row, VbVal(rec.Text(at[2])) + VbVal(rec.Text(at[5])) + VbVal(rec.Text(at[8])));
        // Each invoice is one sheet, so the subtotals and the grand total of this column give the
        // number of invoices.
        s->SetText(cSheets, row, 1.0);
        s->SetText(cAdm, row, rec.Text(adm).trimmed() == QLatin1String("1") ? QStringLiteral("X") : QStringLiteral("O"));
    };
    r.totals = {true, cDate, {cQnt, cSheets, cSupply, cVat, cTotal}};
    r.subtotals.when = SaleRpt::Subtotals::Always;
    r.subtotals.keyCol = cDate;
    r.subtotals.labelCol = cName;
    r.cursorCol = cName;
    return SaleRpt::Fill(sp, r, rows, 1.0, remembered);
}

void FrmETax_manage::RecDelete()
{
    fpSpread* sp = spList();
    int row = sp->ActiveRow();
    // No active row, or a row without a positive idx in the key column, comes out as 0 and is
    // refused, so RemovePublished never receives an empty key.
    const int idx = row >= 1 && row <= sp->MaxRows() ? int(VbVal(sp->GetText(cIdx, row))) : 0;
    if (idx <= 0) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 그리드에서 삭제할 자료를 선택하세요."));
        sp->setFocus();
        return;
    }
    if (modMsgBox::MsgYesNo(QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"), {}, false) != modMsgBox::AnsYes) {
        sp->setFocus();
        return;
    }
    // Only the firm's own hub row: the issuer's number goes with the index.
    const SqlResult h = TaxHub::Open() ? TaxHub::RemovePublished(idx, TaxHub::Issuer(modMain::CurSiteCode))
                                       : SqlResult::Failure(0, QString());
    if (!h.Ok() || h.Affected() == 0) {
        modMsgBox::MsgWarn(QStringLiteral("자료를 삭제 할 수 없습니다.\r\n\r\n이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다."));
        return;
    }
    // The hub row is already gone here, so a failure is reported but does not stop the grid row
    // from being removed. Setting etax to 0 first would have left the invoice looking unsent if
    // the hub had then refused.
    const SqlResult l = modMySQL_Func::Execute(QStringLiteral("UPDATE taxlist_m SET etax = 0 WHERE etax = ?"), {idx});
    if (l.Failed())
        l.Report(QStringLiteral("btnRecDel_Click"), ErrObjKind::Form, Name());
    modSpread60::DeleteSpreadRow(sp, row, true);
    sp->setFocus();
}
