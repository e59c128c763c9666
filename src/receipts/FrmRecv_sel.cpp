/*
 * Supplies a picker window with its columns, filter bar and SQL, and adds deletion to the picking.
 * FindRecords copies the opener's mode and filters into the controls and refreshes; QuerySql reads
 * those same controls, so a search by the opener and one by the user take the same path. The mode
 * and the offset flag set there choose the table to list and also the store call that deletes.
 * RecDelete reads the grid by column number, so it depends on the column order given in setup().
 */
#include "receipts/FrmRecv_sel.h"
#include "core/db/ShownRow.h"
#include "core/util/ChangedElsewhere.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "receipts/RecvStore.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
const QString kClosed = QStringLiteral("마감된 월이기 때문에 전표를 변경,등록 및 삭제할 수 없습니다.\n"
                                       "전표를 처리하실려면 마감을 풀어주세요.");

// Both money columns take their decimals from the program-wide setting, so the amount and the
// discount show the same precision.
ListColumn money(const QString& header, const QString& field)
{
    ListColumn c = ListColumn::Field(header, 10, field, ListColumn::Number);
    c.decimals = modMain::AmountDecimals;
    return c;
}

// Columns count from 1 in this order, and RecDelete reads them by number: 1 date, 2 customer code,
// 4 amount, 5 discount, 12 voucher code. Moving or inserting a column means changing those numbers
// as well. The field names must match the columns QuerySql selects; the payment method alone is
// made from the type number instead of being read.
MasterPickerForm::Setup setup()
{
    MasterPickerForm::Setup s;
    s.columns = {
        ListColumn::Field(QStringLiteral("일자"), 9.5, QStringLiteral("dealdate")),
        ListColumn::Field(QStringLiteral("거래처코드"), 8, QStringLiteral("ccode")),
        ListColumn::Field(QStringLiteral("거래처명"), 16, QStringLiteral("compname")),
        money(QStringLiteral("금액"), QStringLiteral("amount")),
        money(QStringLiteral("할인"), QStringLiteral("dc")),
        ListColumn::Field(QStringLiteral("결제코드"), 4, QStringLiteral("type")),
        ListColumn::Made(QStringLiteral("결제방법"), 7,
                         [](const MasterRecord& r) { return RecvStore::KindName(r.value("type").toInt()); }),
        ListColumn::Field(QStringLiteral("결제정보"), 12, QStringLiteral("submemo")),
        ListColumn::Field(QStringLiteral("비고"), 14, QStringLiteral("bigo")),
        ListColumn::Field(QStringLiteral("사용PT"), 7, QStringLiteral("usepoint"), ListColumn::Number),
        ListColumn::Field(QStringLiteral("적립PT"), 7, QStringLiteral("savepoint"), ListColumn::Number),
        ListColumn::Field(QStringLiteral("CODE"), 6, QStringLiteral("code")),
        ListColumn::Field(QStringLiteral("어음번호등"), 10, QStringLiteral("subcode")),
    };
    // The voucher code's column, which ResultCode later reads back as a number.
    s.resultColumns = {12};
    s.searchBox = false;
    s.rowLimit = false;
    return s;
}
}

FrmRecv_sel::FrmRecv_sel(QWidget* parent)
    : MasterPickerForm(QStringLiteral("FrmRecv_sel"), QStringLiteral("입금 검색"), setup(), parent)
{
    m_hmDate = new HCTerm(this);
    m_hmDate->setObjectName(QStringLiteral("hmDate"));
    m_hmDate->setMinimumSize(260, 24);  // the control places its parts by its own size
    m_fbCust = new ucFindBox(this);
    m_fbCust->setObjectName(QStringLiteral("fbCust"));
    m_fbCust->setMinimumWidth(160);
    m_btnQuery = new QPushButton(QStringLiteral("조회 F5"), this);
    m_btnQuery->setObjectName(QStringLiteral("btnQuery"));
    m_btnDel = new QPushButton(QStringLiteral("삭제 F4"), this);
    m_btnDel->setObjectName(QStringLiteral("btnRecDel"));
    topBar()->addWidget(new QLabel(QStringLiteral("기간:"), this));
    topBar()->addWidget(m_hmDate);
    topBar()->addWidget(new QLabel(QStringLiteral("거래처:"), this));
    topBar()->addWidget(m_fbCust, 1);
    topBar()->addWidget(m_btnQuery);
    topBar()->addWidget(m_btnDel);
    // In a Qt dialog an auto-default button answers Enter; with this off, Enter cannot press the
    // query or, worse, the delete button.
    for (QPushButton* b : {m_btnQuery, m_btnDel})
        b->setAutoDefault(false);
    // The focus moves to the list only when there is a row to stand on; after an empty search it
    // stays where the filters can be changed.
    connect(m_btnQuery, &QPushButton::clicked, this, Slot("btnQuery_Click", [this] {
                Refresh_Sheet();
                if (spList()->MaxRows() > 0)
                    spList()->setFocus();
            }));
    connect(m_btnDel, &QPushButton::clicked, this, Slot("btnRecDel_Click", [this] { RecDelete(); }));
    // A customer search that ended without a hit leaves the present list alone.
    connect(m_fbCust, &ucFindBox::AfterFind, this, Slot("fbCust_AfterFind", [this](bool& ok) {
                if (ok)
                    Refresh_Sheet();
            }));
}

// The empty result makes ResultCode answer -1 until a row is chosen, and the offset flag is
// cleared so that it must be asked for anew through FindRecords.
void FrmRecv_sel::Form_Load()
{
    MasterPickerForm::Form_Load();
    m_offsetOnly = false;
    SetResult(QString());
    m_hmDate->ToDay();
}

// Everything QuerySql depends on is set before the refresh: the mode, the offset flag, both dates
// and the customer. The name is for display, since the query filters by code; with an empty sCCode
// the vouchers of every customer are listed. The return value is the number of rows found, 0 when
// there are none.
long FrmRecv_sel::FindRecords(int eBMode, const QString& sFromDate, const QString& sToDate, const QString& sCCode,
                              const QString& sCName, bool bOffSetOnly)
{
    // Any mode other than 1 counts as 0, so the table choice and the caption have just two cases.
    m_eBMode = eBMode == 1 ? 1 : 0;
    m_offsetOnly = bOffSetOnly;
    SetCaption(bOffSetOnly ? QStringLiteral("상계처리 검색")
                           : m_eBMode == 1 ? QStringLiteral("입금 검색") : QStringLiteral("출금 검색"));
    m_hmDate->SetText1(sFromDate);
    m_hmDate->SetText2(sToDate);
    m_fbCust->SetFilterVal(QString::number(m_eBMode));
    m_fbCust->SetText(sCName);
    m_fbCust->SetCODE(sCCode);
    Refresh_Sheet();
    return spList()->MaxRows();
}

long FrmRecv_sel::ResultCode() const
{
    const QString r = Result();
    return r.isEmpty() ? -1 : r.toLong();
}

// The values must be added in the order of the question marks: site, from, to, then the customer
// if one is chosen. The table name cannot be bound, so it is joined into the text from a literal
// or from RecvStore::Table. Both dates belong to the period, and the inner join drops a voucher
// whose customer no longer exists.
QString FrmRecv_sel::QuerySql(MasterValues& values)
{
    const QString table = m_offsetOnly ? QStringLiteral("payment") : RecvStore::Table(m_eBMode);
    QString sql = QStringLiteral("SELECT r.code, r.dealdate, r.ccode, c.compname, r.amount, r.dc, r.type, r.submemo, "
                                 "r.subcode, r.usepoint, r.savepoint, r.bigo FROM ") +
                  table +
                  QStringLiteral(" r JOIN customer c ON r.ccode = c.code WHERE r.ocode = ? AND r.dealdate BETWEEN ? AND ?");
    values << int(modMain::CurSiteCode) << m_hmDate->Text1() << m_hmDate->Text2();
    if (!m_fbCust->CODE().isEmpty()) {
        sql += QStringLiteral(" AND r.ccode = ?");
        values << m_fbCust->CODE();
    }
    // Type 7 marks an offset. Offsets are read from payment and kept out of the ordinary lists, so
    // a payment row of type 7 appears under the offset search alone.
    sql += m_offsetOnly ? QStringLiteral(" AND r.type = 7") : QStringLiteral(" AND r.type <> 7");
    return sql + QStringLiteral(" ORDER BY r.dealdate, c.compname, r.code");
}

// The checks run from cheap to final: a row with a code, a month still open, then the user's
// consent. The grid row goes only after the store answers Saved; after any other outcome it stays
// in the list.
bool FrmRecv_sel::RecDelete()
{
    fpSpread* sp = spList();
    int row = sp->ActiveRow();
    // An empty list or no active row gives code 0, which the first branch treats as nothing
    // selected.
    const long code = sp->MaxRows() > 0 && row > 0 ? long(VbVal(sp->GetText(12, row))) : 0;
    bool deleted = false;
    if (code == 0) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 그리드에서 삭제할 자료를 선택하세요."));
    } else if (RecvStore::InClosedMonth(sp->GetText(1, row))) {
        modMsgBox::MsgInfo(kClosed);
    } else if (modMsgBox::MsgYesNo(QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"), QStringLiteral("전표 삭제"),
                                   true) == modMsgBox::AnsYes) {
        // The voucher as the list shows it: date, customer and money.
        ShownRow shown;
        shown.Text("dealdate", sp->GetText(1, row))
            .Text("ccode", sp->GetText(2, row))
            .Number("amount", VbVal(sp->GetText(4, row)))
            .Number("dc", VbVal(sp->GetText(5, row)));
        // An offset has its own store call, because deleting by mode alone would not tell it from
        // a payment.
        const RecvStore::Outcome o =
            m_offsetOnly ? RecvStore::DeleteOffset(code, &shown) : RecvStore::Delete(m_eBMode, code, &shown);
        if (o == RecvStore::Outcome::Saved) {
            modSpread60::DeleteSpreadRow(sp, row, true, true);
            deleted = true;
        } else if (o == RecvStore::Outcome::Stale) {
            ChangedElsewhere::TellGone();
        } else if (o == RecvStore::Outcome::NoChange) {
            modMsgBox::MsgWarn(QStringLiteral("자료를 삭제 할 수 없습니다.\n\n"
                                              "이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다."));
        }
    }
    sp->setFocus();
    return deleted;
}

// F3 goes to the customer box, F4 deletes and F5 queries, each only without Shift, Ctrl or Alt. A
// handled key is set to 0 so that it is not acted on again; other keys go to the base form.
void FrmRecv_sel::Form_KeyDown(int* key, int shift)
{
    if (shift == 0 && *key == VbKeys::F1 + 2) {
        *key = 0;
        m_fbCust->txtName()->setFocus();
    } else if (shift == 0 && *key == VbKeys::F1 + 3) {
        *key = 0;
        Guarded("RecDelete", [this] { RecDelete(); });
    } else if (shift == 0 && *key == VbKeys::F1 + 4) {
        *key = 0;
        Guarded("btnQuery_Click", [this] { Refresh_Sheet(); });
    } else {
        MasterPickerForm::Form_KeyDown(key, shift);
    }
}
