/*
 * Builds and runs the dialog that sets a customer's payable off against its receivable.
 * SetFormMode clears the window and then shows either a customer for a new offset or a stored
 * offset for editing. Both paths end in DispCustInfo, which reads the customer's part and calls
 * DispBaln for the two balances of the chosen date. btnSave_Click checks the entries, lays them
 * over m_edit and hands the result to RecvStore. The flag m_ready keeps the date's change handler
 * quiet while code fills the fields, and m_mode decides whether an amount is proposed.
 */
#include "receipts/FrmSlip_offset.h"
#include "core/util/Clock.h"
#include "core/db/modMain_SQL_Balance.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modBasic.h"
#include "core/util/modMsgBox.h"
#include "receipts/FrmRecv_sel.h"
#include "receipts/RecvLook.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCText.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modMainLook.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kRequired = QStringLiteral("필수입력");

using RecvLook::FieldLabel;
}

// Creates the controls and wires them up, without touching any data. Limits, decimals and the
// starting date follow in Form_Load, and content comes with SetFormMode.
FrmSlip_offset::FrmSlip_offset(QWidget* parent) : TaskForm(QStringLiteral("FrmSlip_offset"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("매입매출 상계처리"));
    auto* root = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    m_date = new HCDate(this);
    m_date->setObjectName(QStringLiteral("hdField0"));
    m_fbCust = new ucFindBox(this);
    m_fbCust->setObjectName(QStringLiteral("fbCust"));
    m_fbCust->SetFilterVal(QStringLiteral("2"));
    m_fbUser = new ucFindBox(this);
    m_fbUser->setObjectName(QStringLiteral("fbUser"));
    m_fbUser->SetFindType(2);
    for (ucFindBox* f : {m_fbCust, m_fbUser})
        f->setMinimumWidth(220);
    m_remark = new HCText(this);
    m_remark->setObjectName(QStringLiteral("htField0"));
    m_remark->SetLocked(true);
    m_amount = new HCText(this);
    m_amount->setObjectName(QStringLiteral("htField2"));
    m_amount->SetAcceptType(1);
    m_amount->SetShowSeparate(true);
    m_memo = new HCText(this);
    m_memo->setObjectName(QStringLiteral("htField13"));
    g->addWidget(FieldLabel(QStringLiteral("*처리일자"), this), 0, 0);
    g->addWidget(m_date, 0, 1);
    g->addWidget(FieldLabel(QStringLiteral("*거 래 처"), this), 1, 0);
    g->addWidget(m_fbCust, 1, 1);
    g->addWidget(m_remark, 2, 1);
    g->addWidget(FieldLabel(QStringLiteral(" 담 당 자"), this), 3, 0);
    g->addWidget(m_fbUser, 3, 1);
    g->addWidget(FieldLabel(QStringLiteral("*상계금액"), this), 4, 0);
    g->addWidget(m_amount, 4, 1);
    g->addWidget(FieldLabel(QStringLiteral(" 메    모"), this), 5, 0);
    g->addWidget(m_memo, 5, 1);
    // Receivable, payable and difference, one under the other.
    const int index[] = {1, 0, 2};
    const QString labels[] = {QStringLiteral("미 수 금:"), QStringLiteral("미 불 금:"), QStringLiteral("차감잔액:")};
    for (int k = 0; k < 3; ++k) {
        // Panels are numbered by balance side, not by row: row 0 takes panel 1 (receivable), row 1
        // panel 0 (payable) and row 2 panel 2 (difference). DispBaln and Baln rely on these
        // numbers.
        const int i = index[k];
        m_baln[i] = RecvLook::NumberPanel(this, QStringLiteral("pnlBaln%1").arg(i));
        g->addWidget(new QLabel(labels[k], this), k, 2);
        g->addWidget(m_baln[i], k, 3);
    }
    root->addLayout(g);
    auto* buttons = new QHBoxLayout;
    m_chkContinue = new QCheckBox(QStringLiteral("계속 등록하기(&N)"), this);
    m_chkContinue->setObjectName(QStringLiteral("chkContinueAdd"));
    // Stays hidden unless the caller shows it, as the receipt window does. While it is unticked, a
    // successful save closes the dialog.
    m_chkContinue->setVisible(false);
    buttons->addWidget(m_chkContinue);
    buttons->addStretch();
    auto button = [this, buttons](const QString& text, const char* name) {
        return RecvLook::AddButton(this, buttons, text, name);
    };
    m_btnCalc = button(QStringLiteral("계산기"), "btnCalculator");
    m_btnList = button(QStringLiteral("상계검색(&F)"), "btnListRecv");
    m_btnNew = button(QStringLiteral("새전표(&E)"), "btnNewRecv");
    m_btnSave = button(QStringLiteral("저장 F2"), "btnSave");
    m_btnClose = button(QStringLiteral("닫기 &C"), "btnClose");
    root->addLayout(buttons);

    connect(m_btnSave, &QPushButton::clicked, this, Slot("btnSave_Click", [this] { btnSave_Click(); }));
    connect(m_btnNew, &QPushButton::clicked, this, Slot("btnNewRecv_Click", [this] { SetFormMode(1, QString()); }));
    connect(m_btnList, &QPushButton::clicked, this, Slot("btnListRecv_Click", [this] { btnListRecv_Click(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(m_btnCalc, &QPushButton::clicked, this, [] { RecvLook::Calculator(); });
    // A search that ended without a customer leaves the fields as they are.
    connect(m_fbCust, &ucFindBox::AfterFind, this, Slot("fbCust_AfterFind", [this](bool& ok) {
                if (ok)
                    DispCustInfo(m_fbCust->CODE());
            }));
    connect(m_date, &HCDate::Change, this, Slot("hdField_Change", [this] {
                const QString d = m_date->Text();
                // Balances are queried again only for a complete date that differs from the one
                // last used, so a half-typed date or a repeated change signal costs no query.
                // Without a customer there is nothing to ask for.
                if (m_ready && QDate::fromString(d, Qt::ISODate).isValid() && d != m_balnDate &&
                    !m_fbCust->CODE().isEmpty())
                    DispBaln();
            }));
}

// Mode 0 means that SetFormMode has not run yet. m_ready goes up last, so that setting today's
// date here starts no balance query.
void FrmSlip_offset::Form_Load()
{
    modMain::InitFormLook(this, true);
    m_amount->SetDecPlace(short(modMain::AmountDecimals));
    m_memo->SetMaxLength(50);
    m_mode = 0;
    m_date->ToDay();
    m_ready = true;
}

// Resets all of the slip except the date, which therefore carries over to the next offset when the
// user goes on entering. m_edit becomes a blank record, so nothing of an earlier edit can reach a
// new one.
void FrmSlip_offset::ClearSlip()
{
    m_ready = false;
    m_amount->SetText(QStringLiteral("0"));
    m_remark->SetText(QString());
    m_memo->SetText(QString());
    m_edit = RecvStore::Offset();
    m_part = -1;
    for (ucFindBox* f : {m_fbCust, m_fbUser}) {
        f->SetText(QString());
        f->SetCODE(QString());
    }
    for (int i = 0; i < 3; ++i)
        SetBaln(i, 0);
    m_ready = true;
    if (isVisible())
        m_fbCust->txtName()->setFocus();
}

// In mode 2 param is the code of the payment row; every other mode counts as 1, where param is a
// customer code or empty. m_mode must be set before the display calls, because DispBaln reads it.
void FrmSlip_offset::SetFormMode(int SaveMode, const QString& param)
{
    Guarded("SetFormMode", [&] {
        ClearSlip();
        m_mode = SaveMode == 2 ? 2 : 1;
        // A customer handed in by the caller is skipped by Tab but can still be clicked. The
        // policy is restored first, since an earlier call may have narrowed it.
        m_fbCust->setFocusPolicy(Qt::StrongFocus);
        if (m_mode == 1) {
            SetCaption(QStringLiteral("매입매출 상계처리 - 『등록』"));
            m_btnNew->setEnabled(false);
            if (!param.isEmpty()) {
                DispCustInfo(param);
                m_fbCust->setFocusPolicy(Qt::ClickFocus);
            }
        } else {
            SetCaption(QStringLiteral("매입매출 상계처리 - 『수정』"));
            m_btnNew->setEnabled(true);
            DispRec(param.toLong());
        }
    });
}

// Shows the customer's name, person in charge and note, then its balances. For an unknown code the
// part stays -1, which matches neither side in DispBaln, so both balances come out as 0.
void FrmSlip_offset::DispCustInfo(const QString& code)
{
    m_remark->SetText(QString());
    const SqlResult q =
        modMySQL_Func::Query(QStringLiteral("SELECT compname, part, charge, bigo FROM customer WHERE code = ?"), {code});
    m_part = -1;
    if (!q.Empty()) {
        const SqlRow r = q.Row(0);
        m_fbCust->SetText(r.Text(0));
        m_fbCust->SetCODE(code);
        m_part = r.Int(1);
        m_fbUser->FindName(r.Text(2));
        m_fbUser->SetCODE(r.Text(2));
        m_remark->SetText(r.Text(3));
    }
    DispBaln();
}

// Reads a balance back from its panel, the counterpart of SetBaln: "1,234 " loses its comma and
// trailing blank and gives 1234. Checks built on it therefore work with the figure the user sees.
double FrmSlip_offset::Baln(int i) const { return VbVal(m_baln[i]->text().remove(QLatin1Char(',')).trimmed()); }

void FrmSlip_offset::SetBaln(int i, double v)
{
    m_baln[i]->setText(modBasic::FormatDecNum(v, modMain::AmountDecimals, true, true) + QLatin1Char(' '));
}

// Part 0 has a payable, part 1 a receivable and part 2 both; a side that does not apply counts as
// 0. With a payable of 300 and a receivable of 500 the difference shown is 200.
void FrmSlip_offset::DispBaln()
{
    // Remembered so that the date's change handler can tell whether the balances on show already
    // belong to the date.
    m_balnDate = m_date->Text();
    const QString code = m_fbCust->CODE();
    double p = 0, r = 0;
    if (!code.isEmpty()) {
        if (m_part == 0 || m_part == 2)
            p = modMain_SQL::GetCustBalnAt(code, 0, m_balnDate);
        if (m_part == 1 || m_part == 2)
            r = modMain_SQL::GetCustBalnAt(code, 1, m_balnDate);
    }
    SetBaln(0, p);
    SetBaln(1, r);
    SetBaln(2, r - p);
    // Only a new offset gets a proposed amount. In an edit the stored amount must survive the
    // reading of the balances.
    if (m_mode == 1 && !code.isEmpty())
        m_amount->SetText(QString::number(RecvStore::OffsetProposal(p, r), 'g', 15));
}

// Loads a stored offset into the window. If it can't be read, the window stays as ClearSlip left
// it.
void FrmSlip_offset::DispRec(long payCode)
{
    RecvStore::Offset o;
    if (!RecvStore::ReadOffset(payCode, o))
        return;
    // Kept as stored: the save takes its payment code from here, tests its date against the
    // closing and carries along the members that the window doesn't show.
    m_edit = o;
    // The date is set with the handler off; DispCustInfo below then reads the balances once, with
    // date and customer both in place.
    m_ready = false;
    m_date->SetText(o.dealdate);
    m_amount->SetText(QString::number(o.amount, 'g', 15));
    m_memo->SetText(o.bigo);
    m_ready = true;
    DispCustInfo(o.ccode);
    // Has to follow DispCustInfo, which fills in the customer's usual person in charge; the one
    // stored with the offset replaces it.
    m_fbUser->FindName(o.charge);
    m_fbUser->SetCODE(o.charge);
}

// Runs the checks in order and stops at the first that fails, leaving the window open with the
// cursor on the field concerned where there is one. Only after all of them pass is anything
// written.
bool FrmSlip_offset::btnSave_Click()
{
    // Returns false in every case, so that a check can tell the user and leave the save in one
    // statement. The focus may be null when no single field is to blame.
    auto refuse = [](const QString& text, QWidget* focus, const QString& title = {}) {
        modMsgBox::MsgInfo(text, title);
        if (focus && focus->isVisible())
            focus->setFocus();
        return false;
    };
    const QString date = m_date->Text();
    if (!QDate::fromString(date, Qt::ISODate).isValid())
        return refuse(QStringLiteral("처리일자가 잘못 입력되었습니다."), m_date);
    // Dates in ISO form sort as text, so "2024-10-02" is greater than "2024-09-30" and no
    // conversion is needed. A future date is allowed once the user confirms it.
    if (date > Clock::Today().toString(Qt::ISODate) &&
        modMsgBox::MsgYesNo(QStringLiteral("오늘이후 일자(미래)입니다. 그래도, 저장하시겠습니까?"), QString(), false) !=
            modMsgBox::AnsYes) {
        m_date->setFocus();
        return false;
    }
    if (m_fbCust->Text().isEmpty())
        return refuse(QStringLiteral("[거래처]은(는) 필수 입력 사항입니다."), m_fbCust->txtName(), kRequired);
    const QString code = m_fbCust->CODE();
    if (code.isEmpty())
        return refuse(QStringLiteral("거래처 코드가 입력되지 않았습니다."), m_fbCust->txtName(), kRequired);
    // Part 2 is a customer who both buys and sells; the others have just one side, so nothing to
    // set it against.
    if (m_part != 2)
        return refuse(QStringLiteral("상계처리는 매입매출처만 가능합니다."), m_fbCust->txtName());
    // Offsets follow the closing like every other receipt and payment.
    if (RecvStore::InClosedMonth(date) || (m_mode == 2 && RecvStore::InClosedMonth(m_edit.dealdate)))
        return refuse(QStringLiteral("마감된 월이기 때문에 전표를 변경,등록 및 삭제할 수 없습니다.\n"
                                     "전표를 처리하실려면 마감을 풀어주세요."),
                      m_date);
    // Once a day per customer, edits included: the pair is found by its date.
    // Asked here to spare the user the typing; the save checks it again.
    const QString onceADay = QStringLiteral("이미 동일일자에 입력된 상계처리가 있습니다.\n\n"
                                            "거래처별로 하루에 한번만 상계처리가 가능합니다.\n\n"
                                            "해당자료 검색후 금액을 수정하시기 바랍니다.");
    // An edit passes its own payment code along, so that it can be told apart from a second offset
    // on that day. A new one passes 0.
    if (RecvStore::OffsetOnDay(date, code, m_mode == 2 ? m_edit.payCode : 0) != 0)
        return refuse(onceADay, nullptr);
    if (Baln(0) == 0 || Baln(1) == 0)
        return refuse(QStringLiteral("미수금또는 미불금이 0입니다.\n"
                                     "미수금과 미불금이 모두 발생한 경우만 상계처리가 가능합니다."),
                      m_amount->txtBox(), QStringLiteral("상계처리"));
    const double amount = VbVal(m_amount->Text());
    if (amount == 0)
        return refuse(QStringLiteral("상계금액이 0이기 때문에 처리할 필요가 없습니다."), m_amount->txtBox(), kRequired);
    // Starts from m_edit, which is blank for a new offset, so members without a field in the
    // window go back as they were read.
    RecvStore::Offset o = m_edit;
    o.payCode = m_mode == 2 ? m_edit.payCode : 0;
    o.dealdate = date;
    o.ccode = code;
    o.amount = amount;
    o.charge = m_fbUser->CODE();
    o.bigo = m_memo->Text();
    // The outcomes are told apart for the user's sake: Refused gets the once-a-day text, Told
    // needs no further message, and everything else short of Saved gets the general one.
    const RecvStore::Outcome saved = RecvStore::SaveOffset(o);
    if (saved == RecvStore::Outcome::Refused)
        return refuse(onceADay, nullptr);
    // A job's refusal has told the clerk already, in its own words.
    if (saved == RecvStore::Outcome::Told)
        return false;
    if (saved != RecvStore::Outcome::Saved)
        return refuse(QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다."), nullptr);
    modTindrel::ShowFloatNotice(QStringLiteral("자료가 저장되었습니다."), 500);
    if (m_chkContinue->isChecked())
        SetFormMode(1, QString());
    else
        Unload();
    return true;
}

// Lists the offsets of the date shown and opens the one picked for editing. When nothing is picked
// (-1), an edit gives way to a blank slip, while a new slip keeps its entries.
void FrmSlip_offset::btnListRecv_Click()
{
    auto* sel = new FrmRecv_sel;
    sel->Load();
    sel->FindRecords(0, m_date->Text(), m_date->Text(), m_fbCust->CODE(), m_fbCust->Text(), true);
    modFrmCtrl::MoveFormByCtrl(sel, m_btnList, 2, 3, 0, 0);
    sel->ShowModal(this);
    // The result is taken before the list is unloaded.
    const long code = sel->ResultCode();
    sel->Unload();
    if (code != -1)
        SetFormMode(2, QString::number(code));
    else if (m_mode == 2)
        SetFormMode(1, QString());
    else
        m_btnList->setFocus();
}

void FrmSlip_offset::Form_KeyDown(int* key, int shift)
{
    // F1 + 1 is F2. The key is set to 0 so that it counts as used up.
    if (*key == VbKeys::F1 + 1 && shift == 0) {
        *key = 0;
        Guarded("btnSave_Click", [this] { btnSave_Click(); });
    }
}
