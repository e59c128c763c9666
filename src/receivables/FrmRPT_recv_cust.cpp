/*
 * Lists the receipts or payments of a period, by business mode, with a subtotal per customer or
 * per date and a grand total. FillSheet builds the query, and fillRow writes one voucher into one
 * row. An edit starts from the active row, opens the voucher's window and reads that voucher again
 * with the same fields and the same fillRow, then adds the differences to the subtotal and the
 * total. The date, code and name columns change places with the sort order, so code reaches them
 * through m_cDate, m_cCode and m_cName, which setLayout keeps.
 */
#include "receivables/FrmRPT_recv_cust.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "receivables/VoucherOpen.h"
#include "masters/modCashBook_Link.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modSpread60.h"
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QPointer>
#include <QPushButton>

namespace {
// The two titles belong to the two business modes, receipts and payments. The period starts out as
// today.
FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmRPT_recv_cust");
    s.titleSale = QStringLiteral("입금현황");
    s.titleBuy = QStringLiteral("출금현황");
    s.controls = FrameSetup::Period | FrameSetup::Site | FrameSetup::Cust | FrameSetup::Person;
    s.chargeKey = QStringLiteral("업체별입금_담당구분");
    s.period = FrameSetup::PeriodStart::Today;
    s.salesPersonRule = false;
    return s;
}

// Columns that get subtotals and totals. btnRecEdit_Click keeps their old values and differences
// in arrays of six, so a seventh column here needs larger arrays there.
const std::vector<int> kSums = {FrmRPT_recv_cust::Amount, FrmRPT_recv_cust::Dc, FrmRPT_recv_cust::Sum, FrmRPT_recv_cust::Fee,
                                FrmRPT_recv_cust::SavePt, FrmRPT_recv_cust::UsePt};

// Used by the list and by the re-read of one voucher. The statement must provide the aliases s, c
// and u, and the order must match enum F: fType is 5 because s.type is the sixth field.
const QString kFields = QStringLiteral(
    "s.dealdate, s.ccode, c.compalias, s.amount, s.dc, s.type, s.submemo, s.subcode, s.fee, s.bigo, s.code, s.savepoint,"
    " s.usepoint, IFNULL(u.name, '') AS uname, s.gcode, s.proof, s.installment");
enum F { fDate, fCCode, fAlias, fAmount, fDc, fType, fSubmemo, fSubcode, fFee, fBigo, fCode, fSavePt, fUsePt, fUName, fGCode, fProof, fInstal };
}

FrmRPT_recv_cust::FrmRPT_recv_cust(QWidget* parent) : ReportFrame(setup(), parent)
{
    m_cboType = new QComboBox(this);
    m_cboType->setObjectName(QStringLiteral("cboType"));
    AddExtra(m_cboType, QStringLiteral("결제구분:"));
    m_cboSubcode = new QComboBox(this);
    m_cboSubcode->setObjectName(QStringLiteral("cboSubcode"));
    m_cboSubcode->setMinimumWidth(140);
    AddExtra(m_cboSubcode);
    // The index of the order matters beyond the ORDER BY: 2, by date, also moves the columns and
    // makes the date the subtotal key.
    AddSort({QStringLiteral("상호순"), QStringLiteral("코드순"), QStringLiteral("일자순")}, QStringLiteral("Config"),
            QStringLiteral("업체별입금정렬방법"));
    m_btnRecEdit = new QPushButton(QStringLiteral("  수정 &E  "), this);
    m_btnRecEdit->setObjectName(QStringLiteral("btnRecEdit"));
    AddExtra(m_btnRecEdit);
    // The detail list depends on the kind, so it is rebuilt before the query, which reads both
    // boxes.
    connect(m_cboType, qOverload<int>(&QComboBox::activated), this, Slot("cboType_Click", [this] {
                fillSubcodes();
                RunQueryIfShown();
            }));
    // m_skipSub is set while fillSubcodes rebuilds the list, which keeps a half-built list from
    // starting a query.
    connect(m_cboSubcode, qOverload<int>(&QComboBox::activated), this, Slot("cboSubcode_Click", [this] {
                if (!m_skipSub)
                    RunQueryIfShown();
            }));
    connect(m_btnRecEdit, &QPushButton::clicked, this, Slot("btnRecEdit_Click", [this] { btnRecEdit_Click(); }));
    connect(spList(), &fpSpread::KeyDown, this, [this](int* key, int) {
        if (*key == Qt::Key_Return || *key == Qt::Key_Enter || *key == 13) {
            if (spList()->ActiveRow() > 0)
                Guarded("spList_KeyDown", [this] { btnRecEdit_Click(); });
        }
    });
}

void FrmRPT_recv_cust::InitSheet()
{
    using SaleRpt::Cell;
    // The first three columns can change places later, the others stay where they are designed.
    // Without projects the project column is hidden and its 7.25 goes to the payment details, 8.58
    // + 7.25 = 15.83, so the overall width is the same. The last two columns are hidden and carry
    // the voucher code and the payment kind for btnRecEdit_Click.
    const std::vector<SaleRpt::Column> cols = {
        {QStringLiteral("코드"), 8, Cell::Text, false, 1},
        {QStringLiteral("거래처"), 12.25, Cell::Text, false, 2},
        {QStringLiteral("일자"), 10, Cell::Text, false, 2},
        {QStringLiteral("공사명"), 7.25, Cell::Text, !modMain::UseConstSite},
        {QStringLiteral("담당자"), 6},
        {QStringLiteral("결제방법"), 8},
        {QStringLiteral("결제정보"), modMain::UseConstSite ? 8.58 : 8.58 + 7.25},
        {QStringLiteral("할부"), 5, Cell::Whole},
        {QStringLiteral("금 액"), 11.58, Cell::Amount},
        {QStringLiteral("할  인"), 10, Cell::Amount},
        {QStringLiteral("합계액"), 12, Cell::Amount},
        {QStringLiteral("수수료"), 10.33, Cell::Amount},
        {QStringLiteral("적립PT"), 8, Cell::Whole, true},
        {QStringLiteral("사용PT"), 8, Cell::Whole, true},
        {QStringLiteral("비고"), 7.37},
        {QStringLiteral("증빙서류"), 8},
        {QStringLiteral("rowkey"), 8, Cell::Text, true},
        {QStringLiteral("결제코드"), 8, Cell::Text, true},
    };
    SaleRpt::Design(spList(), cols, false);
    // These positions describe the order just designed. They must be set before setLayout, which
    // compares them with the wanted order to decide whether to move anything.
    m_cCode = 1;
    m_cName = 2;
    m_cDate = 3;
    setLayout(SortIndex());
}

void FrmRPT_recv_cust::LoadOwnSettings()
{
    // The kinds come first, because fillSubcodes reads the selected kind.
    modMain::FillPayKind(m_cboType, true, true);
    fillSubcodes();
}

void FrmRPT_recv_cust::ModeChanged()
{
    // Points are shown for receipts only, and only when point management is on.
    const bool points = BusiMode() == 1 && modMain::PointMgmtOn;
    fpSpread* sp = spList();
    modSpread60::SetColHidden(sp, SavePt, !points);
    modSpread60::SetColHidden(sp, UsePt, !points);
    if (points) {
        // Room for the two point columns is taken from the memo and remarks columns, down to a
        // minimum of 2. From the designed widths without projects, the memo goes from 15.83 to
        // 15.83 - 8 - 0.5 = 7.33, while the remarks would go below zero and stop at 2.
        sp->SetColWidth(Memo, std::max(2.0, sp->ColWidth(Memo) - sp->ColWidth(SavePt) - 0.5));
        sp->SetColWidth(Bigo, std::max(2.0, sp->ColWidth(Bigo) - sp->ColWidth(UsePt) - 0.5));
    }
}

void FrmRPT_recv_cust::fillSubcodes()
{
    m_skipSub = true;
    const int kind = int(VbVal(m_cboType->currentData().toString()));
    // Kinds 5 and 6 have details of their own to choose from. For the others the list holds a
    // single entry with the value 0 and nothing is selected; FillSheet reads both cases as no
    // filter.
    if (kind == 5 || kind == 6) {
        long site = -1;
        modCashBook_Link::FillSTLDtl(m_cboSubcode, kind, false, site, true);
    } else {
        m_cboSubcode->clear();
        m_cboSubcode->addItem(QStringLiteral("전체"), 0);
        m_cboSubcode->setCurrentIndex(-1);
    }
    m_skipSub = false;
}

// The date order puts the date first; the other orders the customer.
void FrmRPT_recv_cust::setLayout(int sort)
{
    fpSpread* sp = spList();
    const bool byDate = sort == 2;
    // Nothing to do when the columns already stand in the wanted order. FillSheet calls this on
    // each run, and without the test the widths would be rotated again each time.
    if (byDate == (m_cDate == 1))
        return;
    // The rows were written for the old column order, so they are dropped before the columns
    // change their meaning.
    sp->SetMaxRows(0);
    if (byDate) {
        // The width of column 3 is saved first because the next line overwrites it. Widths of 8,
        // 12.25 and 10 for code, name and date become 10, 8 and 12.25 for date, code and name; the
        // other branch turns them back.
        const double w3 = sp->ColWidth(3);
        sp->SetColWidth(3, sp->ColWidth(2));
        sp->SetColWidth(2, sp->ColWidth(1));
        sp->SetColWidth(1, w3);
        m_cDate = 1;
        m_cCode = 2;
        m_cName = 3;
    } else {
        const double w1 = sp->ColWidth(1);
        sp->SetColWidth(1, sp->ColWidth(2));
        sp->SetColWidth(2, sp->ColWidth(3));
        sp->SetColWidth(3, w1);
        m_cCode = 1;
        m_cName = 2;
        m_cDate = 3;
    }
    // Row 0 is the heading, which has to follow the new positions.
    sp->SetText(m_cCode, 0, QStringLiteral("코드"));
    sp->SetText(m_cName, 0, QStringLiteral("거래처"));
    sp->SetText(m_cDate, 0, QStringLiteral("일자"));
}

// Writes one voucher, for a new list as well as after an edit. The row must already exist, and the
// fields must be those of kFields.
void FrmRPT_recv_cust::fillRow(int row, const SqlRow& r, const QHash<int, QString>& projects, bool projectNames)
{
    fpSpread* sp = spList();
    sp->SetText(m_cCode, row, r.Text(fCCode));
    sp->SetText(m_cName, row, r.Text(fAlias));
    sp->SetText(m_cDate, row, r.Text(fDate));
    // A voucher whose project isn't in the map gets an empty name.
    if (projectNames)
        sp->SetText(Project, row, projects.value(r.Int(fGCode)));
    sp->SetText(Person, row, r.Text(fUName));
    // The raw kind goes into the hidden column beside the readable name, because btnRecEdit_Click
    // chooses the window by the number.
    sp->SetText(KindCode, row, r.Text(fType));
    sp->SetText(Kind, row, modBasic::GetPayKindName(r.Int(fType)));
    sp->SetText(Amount, row, r.Num(fAmount));
    sp->SetText(Dc, row, r.Num(fDc));
    // Computed here, not read: an amount of 95,000 with a discount of 5,000 gives 100,000. The fee
    // is not part of it.
    sp->SetText(Sum, row, r.Num(fAmount) + r.Num(fDc));
    sp->SetText(Fee, row, r.Num(fFee));
    sp->SetText(SavePt, row, r.Num(fSavePt));
    sp->SetText(UsePt, row, r.Num(fUsePt));
    sp->SetText(Memo, row, r.Text(fSubmemo));
    sp->SetText(Instal, row, r.Num(fInstal));
    sp->SetText(Bigo, row, r.Text(fBigo));
    sp->SetText(Proof, row, r.Text(fProof));
    // The voucher code identifies the row for editing. Subtotal and total rows have none, which is
    // how they are told apart.
    sp->SetText(RowKey, row, r.Text(fCode));
}

SaleRpt::Run FrmRPT_recv_cust::FillSheet()
{
    // Must come before any row is written, since fillRow relies on the column positions.
    setLayout(SortIndex());
    fpSpread* sp = spList();
    const int remembered = sp->ActiveRow();
    sp->SetMaxRows(0);
    const SaleRpt::Filter f = CurrentFilter();
    const QString table = BusiMode() == 0 ? QStringLiteral("payment") : QStringLiteral("receive");
    // Vouchers whose person is no user are listed all the same.
    QString sql = QStringLiteral("SELECT ") + kFields + QStringLiteral(" FROM ") + table +
                  QStringLiteral(" AS s INNER JOIN customer AS c ON s.ccode = c.code LEFT JOIN local_user AS u ON u.code = s.charge"
                                 " WHERE s.dealdate BETWEEN ? AND ?");
    // Both dates are included in the period. The values are bound by position, so each condition
    // below pushes its value as it is added.
    SqlValues v{f.from, f.to};
    QString projectSql = QStringLiteral("SELECT t.code, t.constname FROM constrt AS t");
    SqlValues pv;
    // One customer goes before a list of customers, and the site counts only when neither is
    // given. The project query gets the same customer restriction but has its own value list, as
    // it runs separately; with a site alone it reads the projects of all customers.
    if (!f.custCode.isEmpty()) {
        sql += QStringLiteral(" AND s.ccode = ?");
        v.push_back(f.custCode);
        projectSql += QStringLiteral(" WHERE t.ccode = ?");
        pv.push_back(f.custCode);
    } else if (!f.custCodes.isEmpty()) {
        sql += QStringLiteral(" AND c.code") + SqlIn::Of(f.custCodes, v);
        projectSql += QStringLiteral(" WHERE t.ccode") + SqlIn::Of(f.custCodes, pv);
    } else if (f.site > 0) {
        sql += QStringLiteral(" AND c.ocode = ?");
        v.push_back(f.site);
    }
    if (!f.person.isEmpty()) {
        // Charge kind 1 filters by the person on the voucher, otherwise by the person in charge of
        // the customer. The name shown in the list is the voucher's person in both cases.
        sql += ChargeKind() == 1 ? QStringLiteral(" AND s.charge = ?") : QStringLiteral(" AND c.charge = ?");
        v.push_back(f.person);
    }
    const int kind = int(VbVal(m_cboType->currentData().toString()));
    if (kind > 0) {
        sql += QStringLiteral(" AND s.type = ?");
        v.push_back(kind);
        // A detail box without a selection counts as 0, so just the kind is filtered.
        const int sub = m_cboSubcode->currentIndex() >= 0 ? int(VbVal(m_cboSubcode->currentData().toString())) : 0;
        if (sub > 0) {
            sql += QStringLiteral(" AND s.subcode = ?");
            v.push_back(QString::number(sub));
        }
    }
    // Subtotals need the rows of a group next to each other. In the name order s.ccode follows the
    // names, which keeps two customers with the same names from mixing. The voucher code at the
    // end fixes the order of vouchers on the same day.
    switch (SortIndex()) {
    case 1: sql += QStringLiteral(" ORDER BY s.ccode, s.dealdate, s.code"); break;
    case 2: sql += QStringLiteral(" ORDER BY s.dealdate, c.compalias, c.compname, s.ccode, s.code"); break;
    default: sql += QStringLiteral(" ORDER BY c.compalias, c.compname, s.ccode, s.dealdate, s.code"); break;
    }
    const SqlResult q = modMySQL_Func::Query(sql, v);
    if (!q.Ok()) {
        q.Report(QStringLiteral("Refresh_Sheet"), ErrObjKind::Form, Name());
        return {false, 0};
    }
    // An empty period is a success with 0 rows, and no total is added.
    if (q.Empty())
        return {true, 0};
    QHash<int, QString> projects;
    if (modMain::UseConstSite) {
        const SqlResult p = modMySQL_Func::Query(projectSql, pv);
        for (const SqlRow& r : p.Rows())  // a failed query leaves the names empty
            projects.insert(r.Int(0), r.Text(1));
    }
    sp->SetMaxRows(q.RowCount());
    int row = 0;
    for (const SqlRow& r : q.Rows())
        fillRow(++row, r, projects, modMain::UseConstSite);
    sp->SetActiveCell(m_cName, remembered >= 1 && remembered <= row ? remembered : 1);
    // The total goes in while the sheet holds vouchers only, so no subtotal is summed into it. The
    // number returned also counts vouchers only.
    SaleRpt::AddTotalRow(sp, {true, 1, kSums});
    // The key must be the column the rows are sorted by: the date in the date order, otherwise the
    // customer code rather than the name, since names may repeat.
    const int key = SortIndex() == 2 ? m_cDate : m_cCode;
    modSpread60::InsertSubTotal(sp, key, kSums, int(kSums.size()) - 1, 2, 0, 1, true);
    return {true, row};
}

void FrmRPT_recv_cust::OpenRow(int row)
{
    // The row is only checked here; the edit itself works on the active row.
    if (row > 0)
        btnRecEdit_Click();
}

void FrmRPT_recv_cust::btnRecEdit_Click()
{
    fpSpread* sp = spList();
    const int row = sp->ActiveRow();
    // Subtotal and total rows have an empty row key, which reads as 0 and ends in the message to
    // choose a voucher first.
    const long code = row > 0 ? long(VbVal(sp->GetText(RowKey, row))) : 0;
    auto noVoucher = [&] {
        modMsgBox::MsgInfo(QStringLiteral("먼저 그리드에서 수정할 자료를 선택하세요."));
        sp->setFocus();
    };
    if (code == 0) {
        noVoucher();
        return;
    }
    const int kind = int(VbVal(sp->GetText(KindCode, row)));
    const bool receipts = BusiMode() == 1;
    QString form, param;
    // Kind 7 is an offset of purchases against sales and has its own window and its own right. The
    // other kinds open the receipt or payment voucher under the right for that direction.
    if (kind != 7) {
        if (!modMain_SQL::PassAuthority(receipts ? QStringLiteral("FrmSlip_recv_S") : QStringLiteral("FrmSlip_recv_B"),
                                        receipts ? QStringLiteral("입금전표") : QStringLiteral("출금전표")))
            return;
        form = QStringLiteral("FrmSlip_recv");
        param = QString::number(code);
    } else {
        // The offset window is keyed by the offset's payment row.
        const long offset = receipts ? modMain_SQL::GetOffsetCode(sp->GetText(m_cDate, row), sp->GetText(m_cCode, row), 0) : code;
        if (offset == 0) {
            noVoucher();
            return;
        }
        if (!modMain_SQL::PassAuthority(QStringLiteral("FRMSLIP_OFFSET"), QStringLiteral("매입매출 상계처리")))
            return;
        form = QStringLiteral("FrmSlip_offset");
        param = QString::number(offset);
    }
    QPointer<TaskForm> f = Receivables::FreeVoucherWindow(form);
    if (!f)
        return;
    // The two windows take different arguments: the voucher window needs the business mode as
    // well, the offset window just the code.
    if (kind != 7)
        QMetaObject::invokeMethod(f, "SetFormMode", Q_ARG(int, 2), Q_ARG(int, BusiMode()), Q_ARG(QString, param), Q_ARG(int, 0));
    else
        QMetaObject::invokeMethod(f, "SetFormMode", Q_ARG(int, 2), Q_ARG(QString, param));
    for (const char* b : {"btnNewRecv", "btnListRecv"})
        if (auto* w = f->findChild<QPushButton*>(QString::fromLatin1(b)))
            w->setVisible(false);
    if (f) {
        modFrmCtrl::MoveFormByCtrl(f, m_btnRecEdit, 2, 3);
        f->ShowModal(this);
    }

    // The line, its subtotal and the total follow the edit.
    double old[6];
    // The sheet still shows the values from before the edit. They have to be taken now, because
    // fillRow overwrites them.
    for (size_t i = 0; i < kSums.size(); ++i)
        old[i] = VbVal(sp->GetText(kSums[i], row));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString table = receipts ? QStringLiteral("receive") : QStringLiteral("payment");
    const SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT ") + kFields + QStringLiteral(" FROM ") + table +
                                                 QStringLiteral(" AS s INNER JOIN customer AS c ON s.ccode = c.code"
                                                                " LEFT JOIN local_user AS u ON u.code = s.charge WHERE s.code = ?"),
                                             {qlonglong(code)});
    // The wait cursor is restored before the result is tested, so that it is gone on the early
    // return and while the message is shown.
    QApplication::restoreOverrideCursor();
    // A voucher that was deleted in the window gives no row here; the message is shown and the
    // sheet stays as it is.
    if (!q.Ok() || q.Empty()) {
        modMsgBox::MsgInfo(QStringLiteral("수정된 자료를 찾을 수 없습니다."));
        sp->setFocus();
        return;
    }
    for (const SqlRow& r : q.Rows()) {
        QHash<int, QString> projects;
        // One name is looked up instead of loading the project list; code 0 means no project.
        if (modMain::UseConstSite && r.Int(fGCode) != 0)
            projects.insert(r.Int(fGCode), modMain_SQL::GetConstName(r.Text(fGCode)));
        fillRow(row, r, projects, modMain::UseConstSite);
        break;
    }
    double diff[6];
    bool changed = false;
    for (size_t i = 0; i < kSums.size(); ++i) {
        // An amount lowered from 100,000 to 80,000 gives -20,000 for the amount and for the sum,
        // so the subtotal and the total each drop by 20,000. If no difference remains, both are
        // left alone.
        diff[i] = VbVal(sp->GetText(kSums[i], row)) - old[i];
        changed = changed || diff[i] != 0;
    }
    if (changed) {
        const int keyCol = SortIndex() == 2 ? m_cDate : m_cCode;
        const QString key = sp->GetText(keyCol, row);
        const int last = sp->MaxRows();
        auto add = [&](int r) {
            for (size_t i = 0; i < kSums.size(); ++i)
                sp->SetText(kSums[i], r, VbVal(sp->GetText(kSums[i], r)) + diff[i]);
        };
        // Searches downwards from the edited line and passes over lines with the same key. The
        // first line with another key ends the search, and it is the subtotal if it has no row
        // key. The last row is left out because it is the grand total, which is adjusted
        // separately.
        for (int r = row + 1; r < last; ++r) {
            if (sp->GetText(keyCol, r) == key)
                continue;
            if (sp->GetText(RowKey, r).isEmpty())
                add(r);  // the group's subtotal
            break;
        }
        add(last);
    }
    sp->setFocus();
}

QString FrmRPT_recv_cust::PrintCentre() const
{
    QString h = QStringLiteral("( 검색기간: ") + hmDate()->Text1() + QStringLiteral(" ~ ") + hmDate()->Text2();
    // The person is printed only when no customer is entered, though the list is filtered by both.
    // The payment kind is added when an entry after the first is chosen.
    if (!fbCust()->Text().isEmpty())
        h += QStringLiteral(", 거래처: ") + fbCust()->Text();
    else if (!fbUser()->Text().isEmpty())
        h += QStringLiteral(", 담당자: ") + fbUser()->Text();
    if (m_cboType->currentIndex() > 0)
        h += QStringLiteral(", 결제방법: ") + m_cboType->currentText();
    return h + QStringLiteral(" )");
}
