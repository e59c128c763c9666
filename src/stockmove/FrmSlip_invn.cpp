/*
 * Builds and runs the dialog for one stock adjustment. SetFormMode fills it for a new or a stored
 * adjustment, and the first showing queues a password prompt that can close the window again. A
 * save runs from btnSave_Click through RecSave to StockMove, then calls the opener back and
 * unloads. DispRec keeps the row as it was read in m_asRead and its date in m_sOldDate; the save
 * hands these back to detect a row changed elsewhere and to test the month the row came from.
 */
#include "stockmove/FrmSlip_invn.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/util/ChangedElsewhere.h"
#include "core/util/Clock.h"
#include "core/util/LoginPassword.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/FrmMLnInput.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMainFill.h"
#include "ui/grid/FormKit.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modMainLook.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using FormKit::Button;
using FormKit::FieldCaption;
using FormKit::Panel;

FrmSlip_invn::FrmSlip_invn(QWidget* parent) : TaskForm(QStringLiteral("FrmSlip_invn"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("재고조정"));
    auto* root = new QVBoxLayout(this);
    auto* info = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        m_info[i] = Panel(this);
        m_info[i]->setObjectName(QStringLiteral("lblPInfo%1").arg(i));
        info->addWidget(m_info[i], i == 0 ? 1 : 3);
    }
    root->addLayout(info);

    auto* g = new QGridLayout;
    root->addLayout(g);
    m_date = new HCDate(this);
    m_date->setObjectName(QStringLiteral("hdField0"));
    for (int i = 0; i < 3; ++i) {
        m_ht[i] = new HCText(this);
        m_ht[i]->setObjectName(QStringLiteral("htField%1").arg(i));
    }
    m_ht[0]->SetAcceptType(1);
    m_ht[1]->SetAcceptType(1);
    m_ht[0]->SetShowSeparate(true);
    m_ht[1]->SetShowSeparate(true);
    m_ht[2]->SetIMEMode(1);
    m_store = new HCCombo(this);
    m_store->setObjectName(QStringLiteral("hcmbSHouse"));
    g->addWidget(FieldCaption(this, QStringLiteral("*조정일자")), 0, 0);
    g->addWidget(m_date, 0, 1);
    g->addWidget(FieldCaption(this, QStringLiteral("*조정수량")), 1, 0);
    g->addWidget(m_ht[0], 1, 1);
    g->addWidget(new QLabel(QStringLiteral("(입출고량)"), this), 1, 2);
    g->addWidget(FieldCaption(this, QStringLiteral("*처리창고")), 2, 0);
    g->addWidget(m_store, 2, 1);
    g->addWidget(FieldCaption(this, QStringLiteral(" 단    가")), 3, 0);
    g->addWidget(m_ht[1], 3, 1);
    g->addWidget(new QLabel(QStringLiteral("(원가)"), this), 3, 2);
    g->addWidget(FieldCaption(this, QStringLiteral(" 사    유")), 4, 0);
    g->addWidget(m_ht[2], 4, 1, 1, 2);

    auto* bar = new QHBoxLayout;
    m_save = Button(this, QStringLiteral("저장 F2"), "btnSave");
    m_close = Button(this, QStringLiteral("닫기 &C"), "btnClose");
    bar->addStretch();
    bar->addWidget(m_save);
    bar->addWidget(m_close);
    root->addLayout(bar);

    auto* pwd = new QHBoxLayout;
    pwd->addWidget(new QLabel(QStringLiteral("암호:"), this));
    m_pwd = new QLineEdit(this);
    m_pwd->setObjectName(QStringLiteral("txtSTEditPwd"));
    m_pwd->setEchoMode(QLineEdit::Password);
    pwd->addWidget(m_pwd);
    m_savePwd = Button(this, QStringLiteral("암호저장"), "btnSavePwd");
    pwd->addWidget(m_savePwd);
    pwd->addWidget(new QLabel(QStringLiteral("(암호 지정시 본화면 사용권한이 제한됩니다.)"), this));
    root->addLayout(pwd);

    connect(m_save, &QPushButton::clicked, this, Slot("btnSave_Click", [this] { btnSave_Click(); }));
    connect(m_close, &QPushButton::clicked, this, [this] { Unload(); });
    connect(m_savePwd, &QPushButton::clicked, this, Slot("btnSavePwd_Click", [this] { btnSavePwd_Click(); }));
}

// The site code is part of the key, so sites lock this window independently: site 3 uses
// "재고수정암호_3". Reading, rehashing and saving must share this key, or a saved password would not be
// asked for.
QString FrmSlip_invn::PasswordOption() { return QStringLiteral("재고수정암호_") + QString::number(modMain::CurSiteCode); }

// Resets the mode and the input fields, so SetFormMode has to come after it; a mode set earlier
// would be back at 0 here. The two product labels are not touched.
void FrmSlip_invn::Form_Load()
{
    modMain::InitFormLook(this, true);
    m_eMode = 0;
    m_bFirst = true;
    m_date->SetText(Clock::Today().toString(QStringLiteral("yyyy-MM-dd")));
    modMain::FillSHouseCombo(m_store, false, -1, 0);
    m_ht[2]->SetMaxLength(50);
    m_ht[0]->SetDecPlace(short(modMain::QtyDecimals));
    m_ht[1]->SetDecPlace(short(modMain::PriceDecimals));
    m_ht[0]->SetText(QStringLiteral("0"));
    m_ht[1]->SetText(QStringLiteral("0"));
    m_ht[2]->SetText(QString());
    m_nCode = 0;
    m_asRead = StockMove::Adjustment();
    // An empty old date tells btnSave_Click that there is no stored row whose month must be tested
    // too.
    m_sOldDate.clear();
    m_fOldQnt = 0;
    m_nOldSHouse = 0;
}

void FrmSlip_invn::Form_Unload(int*) { m_opener = nullptr; }

// The meaning of param depends on the mode: a product code for mode 1, the number of the stored
// adjustment as text for mode 2. A null Frm keeps the opener set before.
void FrmSlip_invn::SetFormMode(int Mode, QWidget* Frm, const QString& param)
{
    m_eMode = Mode;
    if (Frm)
        m_opener = Frm;
    if (Mode == 1) {
        SetCaption(QStringLiteral("재고조정 - 『신규입력』"));
        if (!param.isEmpty()) {
            m_info[0]->setText(param);
            m_info[1]->setText(modMain_SQL::GetName_Prod(param, true));
        }
    } else if (Mode == 2) {
        SetCaption(QStringLiteral("재고조정 - 『수정』"));
        DispRec(long(VbVal(param)));
    }
}

// If loading fails, the window keeps what it showed, its code included. RecSave also calls this
// after a conflict, to replace the user's entries with the stored ones.
void FrmSlip_invn::DispRec(long code)
{
    StockMove::Adjustment a;
    if (!StockMove::LoadAdjustment(code, a))
        return;
    m_nCode = a.code;
    m_asRead = a;
    m_date->SetText(a.dealdate);
    m_store->FindCODE(QString::number(a.scode), true);
    m_ht[0]->SetText(modMath::DecimalText(a.qnt));
    m_ht[1]->SetText(modMath::DecimalText(a.price));
    m_ht[2]->SetText(a.bigo);
    m_info[0]->setText(a.pcode);
    m_info[1]->setText(modMain_SQL::GetName_Prod(a.pcode, true));
    // Read back from the control rather than from the row, so it has the form that m_date->Text()
    // gives at save time.
    m_sOldDate = m_date->Text();
    m_fOldQnt = VbVal(m_ht[0]->Text());
    m_nOldSHouse = a.scode;
}

// The prompt is queued because it is modal: run directly, it would hold up the show event until
// answered. FirstActivate clears the flag, so a second show before that merely queues a call that
// returns at once.
void FrmSlip_invn::showEvent(QShowEvent* e)
{
    TaskForm::showEvent(e);
    if (m_bFirst)
        QMetaObject::invokeMethod(this, [this] { Guarded("Form_Activate", [this] { FirstActivate(); }); }, Qt::QueuedConnection);
}

bool FrmSlip_invn::FirstActivate()
{
    if (!m_bFirst)
        return true;
    // Cleared before the dialog opens, since its event loop may deliver another queued call, which
    // would prompt a second time.
    m_bFirst = false;
    const QString stored = modMain_SQL::GetOption(PasswordOption(), QString());
    if (stored.isEmpty())
        return true;
    // An empty entry closes the window at once and without a message. Wrong entries count 1, 2, 3,
    // and the third closes it after its message.
    for (int wrong = 0;;) {
        auto* dlg = new FrmInputPwd;
        dlg->Load();
        dlg->ShowModal(this);
        const QString typed = dlg->m_sInput;
        if (dlg->IsLoaded())
            dlg->Unload();
        bool rehash = false;
        if (!typed.isEmpty() && LoginPassword::Verify(typed, stored, &rehash)) {
            // A password kept in plain text by an older installation is
            // replaced by its hash at once.
            if (rehash)
                modMain_SQL::SetOption(PasswordOption(), LoginPassword::Hash(typed));
            return true;
        }
        if (!typed.isEmpty()) {
            modMsgBox::MsgInfo(QStringLiteral("입력된 암호가 잘못되었습니다.\r\n(대소문자는 구분하지 않습니다.)"));
            ++wrong;
        }
        if (typed.isEmpty() || wrong >= 3) {
            Unload();
            return false;
        }
    }
}

// Both months must be open: moving an adjustment from March to April alters the stock of March as
// well, so a closed March stops it even when April is open.
void FrmSlip_invn::btnSave_Click()
{
    if ((!m_sOldDate.isEmpty() && StockMove::MonthClosed(m_sOldDate)) || StockMove::MonthClosed(m_date->Text())) {
        StockMove::ShowClosedMonth();
        m_date->setFocus();
        return;
    }
    // Zero ends the save whichever way CheckRequired answers. Negative quantities pass, as an
    // adjustment may also lower the stock.
    if (VbVal(m_ht[0]->Text()) == 0) {
        if (!modFrmCtrl::CheckRequired(m_ht[0], QStringLiteral("조정수량"), true)) {
            modMsgBox::MsgInfo(QStringLiteral("[조정수량]은(는) 필수 입력 사항입니다."), QStringLiteral("필수입력"));
            m_ht[0]->setFocus();
        }
        return;
    }
    if (!RecSave())
        return;
    // Must come before Unload: the opener reads this window's fields during the call, and
    // Form_Unload drops m_opener. The method is found by name and argument types, so a renamed one
    // fails at run time, not when compiling.
    if (m_opener)
        QMetaObject::invokeMethod(m_opener, "SyncUpdateInvnEdit", Q_ARG(QWidget*, this), Q_ARG(int, m_eMode));
    modTindrel::ShowFloatNotice(QStringLiteral("자료가 저장되었습니다."), 500);
    Unload();
}

bool FrmSlip_invn::RecSave()
{
    StockMove::Adjustment a;
    a.code = m_nCode;
    a.dealdate = m_date->Text();
    // The product code is taken from the label, so the text of m_info[0] is data and must stay the
    // bare code.
    a.pcode = m_info[0]->text();
    a.scode = int(VbVal(m_store->Text2()));
    a.qnt = VbVal(m_ht[0]->Text());
    a.price = VbVal(m_ht[1]->Text());
    a.bigo = m_ht[2]->Text();
    StockMove::Outcome o;
    if (m_eMode == 1) {
        o = StockMove::AddAdjustment(a);
        // The new number is kept so that Code() already answers with it when the opener is called
        // back.
        if (o == StockMove::Outcome::Done)
            m_nCode = a.code;
    } else {
        o = StockMove::ChangeAdjustment(a, &m_asRead);
    }
    // Reloading also renews m_asRead, so the next save is compared with the row as it now stands.
    // The window stays open for the user to enter the change again.
    if (o == StockMove::Outcome::Stale) {
        ChangedElsewhere::Tell();
        DispRec(m_nCode);
        return false;
    }
    if (o == StockMove::Outcome::Closed) {
        StockMove::ShowClosedMonth();
        return false;
    }
    if (o != StockMove::Outcome::Done) {
        modMsgBox::MsgNotSaved(QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다."));
        return false;
    }
    return true;
}

void FrmSlip_invn::btnSavePwd_Click()
{
    // Saving an empty box stores an empty option, which FirstActivate takes as no password: this
    // is how the lock is removed.
    const QString typed = m_pwd->text();
    if (modMain_SQL::SetOption(PasswordOption(), typed.isEmpty() ? QString() : LoginPassword::Hash(typed))) {
        modTindrel::ShowFloatNotice(QStringLiteral("암호가 저장되었습니다."), 500);
        m_pwd->clear();
    } else {
        modMsgBox::MsgInfo(QStringLiteral("암호저장중 오류가 발생했습니다."));
    }
}

void FrmSlip_invn::Form_KeyDown(int* key, int shift)
{
    // F1 + 1 is F2. Zeroing the key marks it as used; with Shift, Ctrl or Alt held it is left
    // alone.
    if (*key == VbKeys::F1 + 1 && shift == 0) {
        *key = 0;
        Guarded("btnSave_Click", [this] { btnSave_Click(); });
    }
}
