/*
 * Edits one project with its customer, dates and person in charge. Those four are lookup and date
 * boxes outside the base editor's numbered fields, so ShowExtra fills them from the record and
 * ExtraColumns writes them back. BeforeSave insists on a customer that was really looked up. After
 * a changed person is saved, the vouchers of the project can be given the new person too, as far
 * as their month is still open.
 */
#include "masters/FrmConst_save.h"
#include "core/db/CommonOptions.h"
#include "core/db/SqlTransaction.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCText.h"
#include "ui/controls/ucFindBox.h"

#include <QDate>
#include <QLineEdit>

namespace {
using F = MasterEditorForm::Field;

// The lambda keeps the bare pointer and runs later, when the base editor builds its controls, so
// name must outlive the setup; the callers pass string literals. The constructor finds the box
// again by this name.
F findBox(const QString& caption, const char* name, long findType)
{
    F f{-1, caption};
    f.control = [name, findType](QWidget* parent) -> QWidget* {
        auto* b = new ucFindBox(parent);
        b->setObjectName(QString::fromLatin1(name));
        b->SetFindType(findType);
        b->setMinimumWidth(b->fontMetrics().averageCharWidth() * 24);
        return b;
    };
    return f;
}

// i becomes part of the object name, hdField0 for the start and hdField1 for the completion date.
// Both may stay empty, as a project need not have an end yet.
F dateBox(const QString& caption, int i, bool beside)
{
    F f{-1, caption};
    f.besidePrevious = beside;
    f.control = [i](QWidget* parent) -> QWidget* {
        auto* d = new HCDate(parent);
        d->setObjectName(QStringLiteral("hdField%1").arg(i));
        d->SetAllowEmpty(true);
        return d;
    };
    return f;
}

MasterEditorForm::Setup setup()
{
    MasterEditorForm::Setup s;
    s.table = QStringLiteral("constrt");
    s.entity = QStringLiteral("공사");
    s.nameCaption = QStringLiteral("공사명");
    s.code = MasterEditorForm::CodeKind::Database;
    s.required = {{1, QStringLiteral("공사명")}};
    s.noChange = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");
    // The first number is the one htField() and required use, not the place in the list: the
    // project name is number 1 although the customer box stands before it, and the memo is number
    // 13.
    s.fields = {
        F{0, QStringLiteral(" 코    드"), QStringLiteral("code"), 0, 1, false},
        findBox(QStringLiteral("*거 래 처"), "fbCust", 0),
        F{1, QStringLiteral("*공 사 명"), QStringLiteral("constname"), 50},
        dateBox(QStringLiteral(" 개 시 일"), 0, false),
        dateBox(QStringLiteral(" 완 료 일"), 1, false),
        findBox(QStringLiteral(" 담 당 자"), "fbUser", 2),
        F{2, QStringLiteral(" 업체담당자"), QStringLiteral("charge2"), 20},
        F{3, QStringLiteral(" 전화번호"), QStringLiteral("con_tel"), 20, 0, false},
        F{4, QStringLiteral(" 팩스번호"), QStringLiteral("con_fax"), 20, 0, false},
        F{13, QStringLiteral(" 메    모"), QStringLiteral("bigo"), 50},
    };
    return s;
}
}

FrmConst_save::FrmConst_save(QWidget* parent)
    : MasterEditorForm(QStringLiteral("FrmConst_save"), QStringLiteral("공사 추가, 수정"), setup(), parent)
{
    m_fbCust = findChild<ucFindBox*>(QStringLiteral("fbCust"));
    m_fbUser = findChild<ucFindBox*>(QStringLiteral("fbUser"));
    for (int i = 0; i < 2; ++i)
        m_hd[i] = findChild<HCDate*>(QStringLiteral("hdField%1").arg(i));
    m_fbCust->SetFilterVal(QStringLiteral("1"));
    m_fbCust->SetCodeShow(true);
    m_fbUser->SetCodeShow(false);
    m_fbUser->SetbAddNew(true);
    // The code box only shows the code the database gave.
    htField(0)->SetLocked(true);
    htField(0)->txtBox()->setFocusPolicy(Qt::NoFocus);
    htField(0)->SetBackColor(0x80FFFF);
}

// The resets come before the base load, so a record shown during that load is not wiped again.
void FrmConst_save::Form_Load()
{
    m_fbCust->FindName(QString());
    m_fbUser->FindName(QString());
    m_loadedCharge.clear();
    MasterEditorForm::Form_Load();
}

void FrmConst_save::SetCustomer(const QString& code, const QString& name)
{
    // The name first: typing a name forgets the code.
    m_fbCust->SetText(name);
    m_fbCust->SetCODE(code);
}

void FrmConst_save::ApplyEditorArgs(const modMain_sel::EditorArgs& args) { SetCustomer(args.custCode, args.custName); }

QString FrmConst_save::CustCode() const { return m_fbCust->CODE(); }
QString FrmConst_save::CustName() const { return m_fbCust->Text(); }

void FrmConst_save::ClearFields()
{
    // The customer and the person in charge stay for the next project.
    MasterEditorForm::ClearFields();
    m_hd[0]->SetText(Clock::Today().toString(QStringLiteral("yyyy-MM-dd")));
    m_hd[1]->SetText(QString());
}

// m_loadedCharge keeps the person as stored in the record, for AfterSave to compare with the one
// saved.
void FrmConst_save::ShowExtra(const MasterRecord& r)
{
    m_fbCust->FindName(r.value(QStringLiteral("ccode")));
    m_hd[0]->SetText(r.value(QStringLiteral("startdate")));
    m_hd[1]->SetText(r.value(QStringLiteral("overdate")));
    m_fbUser->FindName(r.value(QStringLiteral("charge")));
    m_loadedCharge = r.value(QStringLiteral("charge"));
}

// The code is taken out because the database assigns it. Every value without a numbered field must
// be added here, or an edit to it would not be stored.
void FrmConst_save::ExtraColumns(MasterRecord& r) const
{
    r.remove(QStringLiteral("code"));
    r.insert(QStringLiteral("ccode"), m_fbCust->CODE());
    r.insert(QStringLiteral("startdate"), m_hd[0]->Text());
    r.insert(QStringLiteral("overdate"), m_hd[1]->Text());
    r.insert(QStringLiteral("charge"), m_fbUser->CODE());
}

// The site is given only when a row is inserted and is not among the columns of ExtraColumns, so
// changing a project leaves its site as it was.
void FrmConst_save::InsertColumns(QStringList& columns, MasterValues& values) const
{
    columns << QStringLiteral("ocode");
    values << int(modMain::CurSiteCode);
}

bool FrmConst_save::BeforeSave()
{
    if (!m_fbCust->CODE().isEmpty())
        return true;
    // A name typed without Enter has not been looked up.
    modMsgBox::MsgInfo(QStringLiteral("거래처가 입력되지 않았습니다.\n만약, 거래처명을 입력하였다면 거래처란에서 엔터키를 "
                                      "눌러주세요."));
    m_fbCust->setFocus();
    return false;
}

// Only a change (mode 2) can have an earlier person to replace. The new person is remembered even
// after a No, so saving again in the same window does not repeat the question.
void FrmConst_save::AfterSave()
{
    htField(0)->SetText(Code());
    const QString charge = m_fbUser->CODE();
    if (Mode() == 2 && charge != m_loadedCharge)
        RewriteCharge(charge);
    m_loadedCharge = charge;
}

// Adds day 01 to the closing month and moves on one month, so a closed December gives the first of
// January of the next year. An empty setting leaves just "01", which is no valid date and yields
// the empty string.
QString FrmConst_save::FirstOpenDay()
{
    // The closing month of the firm, as every window reads it.
    const QString closed = CommonOptions::Get(CommonOptions::CloseMonth);
    const QDate month = QDate::fromString(closed + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    if (!month.isValid())
        return {};
    return month.addMonths(1).toString(QStringLiteral("yyyy-MM-dd"));
}

// Runs after the project itself is saved, so a No or a failure here leaves that saved project in
// place.
void FrmConst_save::RewriteCharge(const QString& charge)
{
    // The lines of closed months keep the person they were posted with.
    if (modMsgBox::MsgYesNo(QStringLiteral("공사현장의 담당자가 변경되었습니다.\n\n이 공사현장의 매출전표와 입금전표의 "
                                           "담당자도 새 담당자로 바꾸시겠습니까?\n(마감된 달의 전표는 바뀌지 않습니다.)"),
                            QStringLiteral("담당자 변경"), true) != modMsgBox::AnsYes)
        return;
    const QString from = FirstOpenDay();
    // The date condition and its value must come and go together: both depend on from being
    // non-empty. Without a closed month, vouchers of any date are changed.
    const QString open = from.isEmpty() ? QString() : QStringLiteral(" AND dealdate >= ?");
    bool ok = true;
    {
        // Sales and receipts change together or not at all.
        SqlTransaction tx;
        for (const char* table : {"sale", "receive"}) {
            // The values follow the order of the placeholders: new person, project code, then the
            // first open day.
            MasterValues v{charge, Code().toInt()};
            if (!from.isEmpty())
                v << from;
            if (MasterData::Execute(tx, QStringLiteral("UPDATE ") + QString::fromLatin1(table) +
                                            QStringLiteral(" SET charge = ? WHERE gcode = ?") + open,
                                    v) == MasterData::Outcome::Failed) {
                ok = false;
                break;
            }
        }
        // Marking the transaction as failed makes the Commit below undo the first table when the
        // second one could not be updated.
        if (!ok)
            tx.Fail();
        ok = tx.Commit();  // a failure rolls back, then shows the standard box
    }
    // Told only once the transaction has let its rows go.
    if (!ok)
        modMsgBox::MsgInfo(QStringLiteral("공사현장은 저장되었으나, 매출전표와 입금전표의 담당자를 바꾸지 못했습니다.\n"
                                          "(바뀐 전표는 없습니다.)"));
}
