#include "app/FrmLUser_save.h"
#include "ui/controls/MasterData.h"
#include "core/db/Tables.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginPassword.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/modSystem.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCText.h"
#include "ui/grid/VbKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kAdminCode = QStringLiteral("00");
const QString kNoChange = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");

QString autoCodeKey() { return QStringLiteral("FrmLUser_save_AutoCode"); }
}

FrmLUser_save::FrmLUser_save(QWidget* parent)
    : TaskForm(QStringLiteral("FrmLUser_save"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("사용자 추가, 수정"));
    BuildUi();
}

void FrmLUser_save::BuildUi()
{
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int row = 0;
    auto field = [&](int index, int maxLen, bool korean) {
        auto* t = new HCText(this);
        t->setObjectName(QStringLiteral("htField%1").arg(index));
        if (maxLen > 0)
            t->SetMaxLength(maxLen);
        modSystem::SetHanMode(korean, t->txtBox());
        m_fields.insert(index, t);
        return t;
    };
    auto line = [&](const QString& caption, QWidget* a, QWidget* b = nullptr) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(a, row, 1, 1, b ? 1 : 2);
        if (b)
            grid->addWidget(b, row, 2);
        ++row;
    };
    HCText* code = field(0, 2, false);
    code->SetConvertCase(1);
    m_chkAutoCode = new QCheckBox(QStringLiteral("자동(&A)"), this);
    line(QStringLiteral("*코    드"), code, m_chkAutoCode);
    HCText* id = field(1, 10, false);
    id->SetConvertCase(1);
    HCText* pwd = field(7, 10, false);
    pwd->SetConvertCase(1);
    pwd->SetPasswordChar(QStringLiteral("*"));
    line(QStringLiteral("*아이디/암호"), id, pwd);
    line(QStringLiteral("*성    명"), field(2, 20, true));
    m_cmbBPlace = new HCCombo(this);
    line(QStringLiteral("*소속사업장"), m_cmbBPlace);
    m_hcmbSHouse = new HCCombo(this);
    line(QStringLiteral(" 기본창고"), m_hcmbSHouse);
    line(QStringLiteral(" 주민등록번호"), field(6, 0, true));
    HCText* tel = field(3, 14, false);
    tel->SetAcceptType(3);
    line(QStringLiteral(" 전화번호"), tel);
    HCText* hp = field(5, 14, false);
    hp->SetAcceptType(3);
    line(QStringLiteral(" 휴대폰No"), hp);
    line(QStringLiteral(" 우편번호"), field(10, 7, true));
    line(QStringLiteral(" 주    소"), field(11, 60, true));
    line(QString(), field(12, 40, true));
    line(QStringLiteral(" 메    모"), field(13, 50, true));
    m_chkPDA = new QCheckBox(QStringLiteral("PDA 사용"), this);
    m_chkHidden = new QCheckBox(QStringLiteral("관리안함"), this);
    line(QString(), m_chkPDA, m_chkHidden);
    root->addLayout(grid);
    root->addWidget(new QLabel(QStringLiteral("『 *는 필수입력』"), this));
    auto* buttons = new QHBoxLayout;
    m_chkContinueAdd = new QCheckBox(QStringLiteral("계속 등록하기(&N)"), this);
    m_chkContinueAdd->setVisible(false);
    buttons->addWidget(m_chkContinueAdd);
    buttons->addStretch();
    m_btnSave = new QPushButton(QStringLiteral("저장 F2  "), this);
    m_btnClose = new QPushButton(QStringLiteral("닫기 &C   "), this);
    m_btnSave->setAutoDefault(false);
    m_btnClose->setAutoDefault(false);
    buttons->addWidget(m_btnSave);
    buttons->addWidget(m_btnClose);
    root->addLayout(buttons);

    code->txtBox()->installEventFilter(this);
    connect(m_btnSave, &QPushButton::clicked, this, [this] { btnSave_Click(); });
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(m_chkAutoCode, &QCheckBox::clicked, this, [this](bool on) {
        if (m_visible)
            VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config"), autoCodeKey(),
                                    on ? QStringLiteral("1") : QStringLiteral("0"));
        ApplyAutoCode(m_visible);
    });
}

void FrmLUser_save::Form_Load()
{
    m_mode = 0;
    m_chkAutoCode->setChecked(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"), autoCodeKey(),
                                                     QStringLiteral("1")) != QLatin1String("0"));
    ApplyAutoCode(false);
    if (modMain::CurUserCode != kAdminCode)
        LockExceptPwd();
    FillLists();
    ClearFields();
    m_visible = true;
}

void FrmLUser_save::FillLists()
{
    m_cmbBPlace->Clear();
    const MasterRows sites = MasterData::Query(QStringLiteral("SELECT code, compname FROM office ORDER BY compname"));
    for (int r = 0; r < sites.Count(); ++r)
        m_cmbBPlace->AddItem(sites.Value(r, QStringLiteral("compname")), -1, sites.Value(r, QStringLiteral("code")));
    m_cmbBPlace->FindCODE(QString::number(modMain::CurSiteCode), true);

    m_hcmbSHouse->Clear();
    const MasterRows stores =
        MasterData::Query(QStringLiteral("SELECT code, name FROM storehouse WHERE hidden = 0 ORDER BY name"));
    for (int r = 0; r < stores.Count(); ++r)
        m_hcmbSHouse->AddItem(stores.Value(r, QStringLiteral("name")), -1, stores.Value(r, QStringLiteral("code")));
    m_hcmbSHouse->FindCODE(QString::number(modMain::DefSHouseCode), true);
}

void FrmLUser_save::ApplyAutoCode(bool focus)
{
    HCText* code = htField(0);
    if (!m_chkAutoCode->isEnabled())
        return;
    if (m_chkAutoCode->isChecked()) {
        code->SetLocked(true);
        code->SetBackColor(0x00FFFF);  // yellow
        code->setFocusPolicy(Qt::NoFocus);
        code->txtBox()->setFocusPolicy(Qt::NoFocus);
        code->SetText(QString());
    } else {
        code->SetLocked(false);
        code->SetBackColor(0xFFFFFF);
        code->setFocusPolicy(Qt::StrongFocus);
        code->txtBox()->setFocusPolicy(Qt::StrongFocus);
        if (focus)
            code->txtBox()->setFocus();
    }
}

void FrmLUser_save::SetFormMode(int Mode, QWidget* Frm, const QString& param)
{
    m_mode = Mode;
    m_opener = Frm;
    if (Mode == 1) {
        SetCaption(QStringLiteral("사용자") + QStringLiteral(" - 『신규입력』"));
        if (!param.isEmpty())
            htField(2)->SetText(param);
    } else if (Mode == 2) {
        SetCaption(QStringLiteral("사용자") + QStringLiteral(" - 『수정』"));
        htField(0)->SetLocked(true);
        htField(0)->txtBox()->setFocusPolicy(Qt::NoFocus);
        m_chkAutoCode->setEnabled(false);
        DispRec(param);
    }
}

void FrmLUser_save::LockExceptPwd()
{
    for (auto it = m_fields.begin(); it != m_fields.end(); ++it)
        it.value()->SetEnabled(it.key() == 7);
    m_cmbBPlace->SetEnabled(false);
    m_hcmbSHouse->SetEnabled(false);
}

void FrmLUser_save::DispRec(const QString& code)
{
    m_editCode = code;
    const MasterRows q = MasterData::Query(QStringLiteral("SELECT * FROM local_user WHERE code = ?"), {code});
    const QHash<QString, QString> row = q.Count() > 0 ? q.Row(0) : QHash<QString, QString>();
    try {
        if (!row.isEmpty()) {
            m_cmbBPlace->FindCODE(row.value(QStringLiteral("ocode")), true);
            m_hcmbSHouse->FindCODE(row.value(QStringLiteral("def_scode")), true);
            htField(0)->SetText(row.value(QStringLiteral("code")));
            htField(1)->SetText(row.value(QStringLiteral("loginid")));
            // The stored hash is never shown; an empty box keeps it.
            htField(7)->SetText(QString());
            QLineEdit* pwdBox = htField(7)->txtBox();
            pwdBox->setPlaceholderText(QStringLiteral("변경시에만 입력"));
            // The hint whole, at the font's real width.
            htField(7)->setMinimumWidth(pwdBox->fontMetrics().horizontalAdvance(pwdBox->placeholderText())
                                        + pwdBox->fontMetrics().averageCharWidth() * 2 + 12);
            htField(2)->SetText(row.value(QStringLiteral("name")));
            htField(3)->SetText(row.value(QStringLiteral("telno")));
            htField(5)->SetText(row.value(QStringLiteral("hpno")));
            htField(6)->SetText(row.value(QStringLiteral("serial")));
            htField(10)->SetText(row.value(QStringLiteral("zipcode")));
            htField(11)->SetText(row.value(QStringLiteral("addr1")));
            htField(12)->SetText(row.value(QStringLiteral("addr2")));
            htField(13)->SetText(row.value(QStringLiteral("bigo")));
            m_chkPDA->setChecked(row.value(QStringLiteral("pdause")).toInt() == 1);
            m_chkHidden->setChecked(row.value(QStringLiteral("hidden2")).toInt() != 0);
            if (code == kAdminCode)
                LockExceptPwd();
            if (modMain::CurUserCode != kAdminCode && code != modMain::CurUserCode) {
                // Another user's record: shown, not editable.
                for (HCText* t : std::as_const(m_fields))
                    t->SetEnabled(false);
                m_cmbBPlace->SetEnabled(false);
                m_hcmbSHouse->SetEnabled(false);
                m_chkPDA->setEnabled(false);
                m_chkHidden->setEnabled(false);
                m_chkAutoCode->setEnabled(false);
            }
        }
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("DispRec"), ErrObjKind::Form, QStringLiteral("FrmLUser_save"));
    }
}

void FrmLUser_save::ClearFields()
{
    for (HCText* t : std::as_const(m_fields))
        t->SetText(QString());
    m_chkPDA->setChecked(false);
    if (!m_visible || !isVisible())
        return;
    if (!htField(0)->Locked() && htField(0)->Enabled())
        htField(0)->txtBox()->setFocus();
    else if (htField(1)->isVisible() && htField(1)->Enabled())
        htField(1)->txtBox()->setFocus();
    else
        htField(2)->txtBox()->setFocus();
}

bool FrmLUser_save::Required(int index, const QString& label)
{
    if (!htField(index)->Text().isEmpty())
        return true;
    modMsgBox::MsgInfo(QStringLiteral("[") + label + QStringLiteral("]") + QStringLiteral("은(는) 필수 입력 사항입니다."),
                       QStringLiteral("필수입력"));
    if (htField(index)->Enabled() && htField(index)->isVisible())
        htField(index)->txtBox()->setFocus();
    return false;
}

bool FrmLUser_save::ValidateCode()
{
    if (m_mode != 1 || m_chkAutoCode->isChecked())
        return true;
    HCText* code = htField(0);
    const QString typed = code->Text().trimmed();
    try {
        if (typed.size() > 1) {
            if (modMySQL_Func::CheckDuplicate(QStringLiteral("local_user"), QStringLiteral("code"), typed)) {
                modMsgBox::MsgInfo(QStringLiteral("『") + typed + QStringLiteral("』는 이미 존재하는 코드입니다."));
                code->txtBox()->setFocus();
                return false;
            }
            return true;
        }
        code->SetText(modMySQL_Func::GetNextCode(QStringLiteral("local_user"), QStringLiteral("code"), 2, typed));
    } catch (const VbError&) {
        return false;
    }
    return true;
}

bool FrmLUser_save::btnSave_Click()
{
    m_btnSave->setFocus();
    if (!Required(1, QStringLiteral("아이디")) || !Required(2, QStringLiteral("성명")))
        return false;
    if (m_mode == 1 && htField(7)->Text().isEmpty()) {
        // Every new user gets a password.
        if (!Required(7, QStringLiteral("암호")))
            return false;
    }
    if (modMain::DBUser.toLower() == QLatin1String("nr") && htField(0)->Text() == kAdminCode) {
        modMsgBox::MsgInfo(QStringLiteral("공유ID(nr)로 접속하신 경우 관리자 정보를 수정할 수 없습니다."));
        return false;
    }
    try {
        if (m_mode == 1 && m_chkAutoCode->isChecked())
            htField(0)->SetText(modMySQL_Func::GetNextCode(QStringLiteral("local_user"), QStringLiteral("code"), 2,
                                                           htField(0)->Text()));
    } catch (const VbError&) {
        htField(0)->SetText(QString());
    }
    if (!Required(0, QStringLiteral("코드")))
        return false;
    if (!RecSave())
        return false;
    if (m_mode == 1)
        m_addedRec = htField(0)->Text() + QChar(0) + htField(2)->Text();
    if (auto* target = dynamic_cast<LUserSyncTarget*>(m_opener.data()))
        target->SyncUpdateLUser(this, m_mode);
    modTindrel::ShowFloatNotice(QStringLiteral("자료가 저장되었습니다."), 500);
    if (!m_chkContinueAdd->isHidden() && m_chkContinueAdd->isChecked() && m_mode == 1)
        ClearFields();
    else
        Unload();
    return true;
}

bool FrmLUser_save::RecSave()
{
    const QString code = htField(0)->Text();
    const QString loginId = htField(1)->Text().toUpper();
    try {
        const SqlResult dup = modMySQL_Func::Query(
            QStringLiteral("SELECT COUNT(*) FROM local_user WHERE loginid = ? AND code <> ?"),
            {loginId, m_mode == 2 ? code : QString()});
        if (dup.Failed())
            throw VbError(dup.ErrorNumber(), QStringLiteral("FrmLUser_save"), dup.ErrorText());
        if (dup.Value().toInt() > 0) {
            modMsgBox::MsgInfo(QStringLiteral("『") + loginId + QStringLiteral("』는 이미 존재하는 아이디입니다."));
            htField(1)->txtBox()->setFocus();
            return false;
        }
        const int ocode = m_cmbBPlace->Text2().toInt();
        const int scode = qMax(1, m_hcmbSHouse->Text2().toInt());
        const QString typedPwd = htField(7)->Text();
        SqlRecord rec{{"name", htField(2)->Text()},      {"loginid", loginId},
                      {"ocode", ocode},                   {"def_scode", scode},
                      {"serial", htField(6)->Text()},     {"zipcode", htField(10)->Text()},
                      {"addr1", htField(11)->Text()},     {"addr2", htField(12)->Text()},
                      {"telno", htField(3)->Text()},      {"hpno", htField(5)->Text()},
                      {"bigo", htField(13)->Text()},      {"pdause", SqlValue::Flag(m_chkPDA->isChecked())},
                      {"hidden2", SqlValue::Flag(m_chkHidden->isChecked())}};
        SqlResult r;
        if (m_mode == 1) {
            if (modMySQL_Func::CheckDuplicate(QStringLiteral("local_user"), QStringLiteral("code"), code)) {
                modMsgBox::MsgInfo(QStringLiteral("『") + code + QStringLiteral("』는 이미 존재하는 코드입니다."));
                htField(0)->txtBox()->setFocus();
                return false;
            }
            rec.Set(QStringLiteral("code"), code);
            rec.Set(QStringLiteral("loginpwd"), LoginPassword::Hash(typedPwd));
            r = Tables::local_user().Insert(rec);
        } else {
            // A record shown read-only is never written.
            if (!htField(7)->Enabled()) {
                modMsgBox::MsgInfo(kNoChange);
                return false;
            }
            if (!typedPwd.isEmpty())
                rec.Set(QStringLiteral("loginpwd"), LoginPassword::Hash(typedPwd));
            r = Tables::local_user().UpdateByKey({code}, rec);
        }
        if (r.Failed() || r.Unknown()) {
            // A refusal is the server's error, not "nothing changed".
            r.Report(QStringLiteral("RecSave"), ErrObjKind::Form, QStringLiteral("FrmLUser_save"));
            return false;
        }
        if (r.NoChange()) {
            modMsgBox::MsgInfo(kNoChange);
            return false;
        }
        if (code == modMain::CurUserCode) {
            const short site = short(m_cmbBPlace->Text2().toInt());
            if (site != modMain::CurSiteCode) {
                modMain::CurSiteCode = site;
                modMsgBox::MsgInfo(QStringLiteral("로그인한 사용자의 소속사업장이 변경되었지만,\r\n"
                                                  "프로그램 종료후 다시 접속시 제대로 적용이 됩니다."));
            }
            const short wh = short(m_hcmbSHouse->Text2().toInt());
            if (wh != modMain::DefSHouseCode)
                modMain::DefSHouseCode = wh;
        }
        return true;
    } catch (const VbError&) {
        modMsgBox::MsgInfo(kNoChange);
        return false;
    }
}

void FrmLUser_save::Form_KeyDown(int* key, int)
{
    if (*key == VbKeys::F1 + 1) {
        *key = 0;
        btnSave_Click();
    }
}

bool FrmLUser_save::eventFilter(QObject* o, QEvent* e)
{
    HCText* code = htField(0);
    if (code && o == code->txtBox()) {
        if (e->type() == QEvent::FocusOut && m_mode == 1 && !m_chkAutoCode->isChecked()) {
            auto* fe = static_cast<QFocusEvent*>(e);
            if (fe->reason() != Qt::PopupFocusReason)
                ValidateCode();
        } else if (e->type() == QEvent::KeyPress && m_mode == 2) {
            modMsgBox::MsgInfo(QStringLiteral("코드는 수정할 수 없습니다."));
            return true;
        }
    }
    return TaskForm::eventFilter(o, e);
}
