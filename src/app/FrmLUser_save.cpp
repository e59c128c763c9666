#include "app/FrmLUser_save.h"
#include "core/util/LoginPassword.h"
#include "core/util/LoginState.h"
#include "core/util/VbError.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCText.h"
#include "ui/grid/modFrmCtrl.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {
const QString kAdminCode = QStringLiteral("00");
const QString kNoChange = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");
constexpr int kPwd = 7;

MasterEditorForm::Setup setup()
{
    using F = MasterEditorForm::Field;
    MasterEditorForm::Setup s;
    s.table = QStringLiteral("local_user");
    s.entity = QStringLiteral("사용자");
    s.nameCaption = QStringLiteral("성명");
    s.code = MasterEditorForm::CodeKind::Text;
    s.codeWidth = 2;
    s.nameIndex = 2;
    s.nameDuplicate = false;  // the login id is checked instead
    s.autoCodeKey = QStringLiteral("FrmLUser_save_AutoCode");
    s.noChange = kNoChange;
    s.required = {{1, QStringLiteral("아이디")}, {2, QStringLiteral("성명")}};
    auto combo = [](const char* name) {
        return [name](QWidget* parent) -> QWidget* {
            auto* c = new HCCombo(parent);
            c->setObjectName(QString::fromLatin1(name));
            return c;
        };
    };
    F code{0, QStringLiteral("*코    드"), QStringLiteral("code"), 2};
    F id{1, QStringLiteral("*아이디/암호"), QStringLiteral("loginid"), 10};
    F pwd{kPwd, QString(), QStringLiteral("loginpwd"), 10};
    code.korean = id.korean = pwd.korean = false;
    pwd.besidePrevious = true;
    F site{-1, QStringLiteral("*소속사업장")};
    site.control = combo("cmbBPlace");
    F store{-1, QStringLiteral(" 기본창고")};
    store.control = combo("hcmbSHouse");
    F tel{3, QStringLiteral(" 전화번호"), QStringLiteral("telno"), 14, 3};
    F hp{5, QStringLiteral(" 휴대폰No"), QStringLiteral("hpno"), 14, 3};
    tel.korean = hp.korean = false;
    s.fields = {code,
                id,
                pwd,
                F{2, QStringLiteral("*성    명"), QStringLiteral("name"), 20},
                site,
                store,
                F{6, QStringLiteral(" 주민등록번호"), QStringLiteral("serial")},
                tel,
                hp,
                F{10, QStringLiteral(" 우편번호"), QStringLiteral("zipcode"), 7},
                F{11, QStringLiteral(" 주    소"), QStringLiteral("addr1"), 60},
                F{12, QString(), QStringLiteral("addr2"), 40},
                F{13, QStringLiteral(" 메    모"), QStringLiteral("bigo"), 50}};
    s.flags = {{QStringLiteral("pdause"), QStringLiteral("PDA 사용")},
               {QStringLiteral("hidden2"), QStringLiteral("관리안함")}};
    return s;
}
}

FrmLUser_save::FrmLUser_save(QWidget* parent)
    : MasterEditorForm(QStringLiteral("FrmLUser_save"), QStringLiteral("사용자 추가, 수정"), setup(), parent)
{
    m_cmbBPlace = findChild<HCCombo*>(QStringLiteral("cmbBPlace"));
    m_hcmbSHouse = findChild<HCCombo*>(QStringLiteral("hcmbSHouse"));
    for (int i : {0, 1, kPwd})
        htField(i)->SetConvertCase(1);
    htField(kPwd)->SetPasswordChar(QStringLiteral("*"));
}

void FrmLUser_save::Form_Load()
{
    MasterEditorForm::Form_Load();
    if (modMain::CurUserCode != kAdminCode)
        LockExceptPwd();
    FillLists();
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

void FrmLUser_save::LockExceptPwd()
{
    for (int i : {0, 1, 2, 3, 5, 6, 10, 11, 12, 13})
        htField(i)->SetEnabled(false);
    m_cmbBPlace->SetEnabled(false);
    m_hcmbSHouse->SetEnabled(false);
}

void FrmLUser_save::ShowExtra(const MasterRecord& r)
{
    m_cmbBPlace->FindCODE(r.value(QStringLiteral("ocode")), true);
    m_hcmbSHouse->FindCODE(r.value(QStringLiteral("def_scode")), true);
    // The stored hash is never shown; an empty box keeps it.
    htField(kPwd)->SetText(QString());
    QLineEdit* pwdBox = htField(kPwd)->txtBox();
    pwdBox->setPlaceholderText(QStringLiteral("변경시에만 입력"));
    // The hint whole, at the font's real width.
    htField(kPwd)->setMinimumWidth(pwdBox->fontMetrics().horizontalAdvance(pwdBox->placeholderText()) +
                                   pwdBox->fontMetrics().averageCharWidth() * 2 + 12);
    const QString code = r.value(QStringLiteral("code"));
    if (code == kAdminCode)
        LockExceptPwd();
    if (modMain::CurUserCode != kAdminCode && code != modMain::CurUserCode) {
        // Another user's record: shown, not editable.
        for (int i : {0, 1, 2, 3, 5, 6, kPwd, 10, 11, 12, 13})
            htField(i)->SetEnabled(false);
        m_cmbBPlace->SetEnabled(false);
        m_hcmbSHouse->SetEnabled(false);
        chkPDA()->setEnabled(false);
        chkHidden()->setEnabled(false);
        if (chkAutoCode())
            chkAutoCode()->setEnabled(false);
    }
}

void FrmLUser_save::ExtraColumns(MasterRecord& r) const
{
    r.insert(QStringLiteral("loginid"), r.value(QStringLiteral("loginid")).toUpper());
    r.insert(QStringLiteral("ocode"), QString::number(m_cmbBPlace->Text2().toInt()));
    r.insert(QStringLiteral("def_scode"), QString::number(qMax(1, m_hcmbSHouse->Text2().toInt())));
    // Only a typed password is written, and only as its hash.
    const QString typed = r.take(QStringLiteral("loginpwd"));
    if (typed.isEmpty())
        return;
    if (typed != m_pwdTyped) {
        m_pwdTyped = typed;
        m_pwdHash = LoginPassword::Hash(typed);
    }
    r.insert(QStringLiteral("loginpwd"), m_pwdHash);
}

bool FrmLUser_save::BeforeSave()
{
    // Every new user gets a password.
    if (Mode() == 1 && modFrmCtrl::CheckRequired(htField(kPwd)->txtBox(), QStringLiteral("암호")))
        return false;
    if (modMain::DBUser.toLower() == QLatin1String("nr") && htField(0)->Text() == kAdminCode) {
        modMsgBox::MsgInfo(QStringLiteral("공유ID(nr)로 접속하신 경우 관리자 정보를 수정할 수 없습니다."));
        return false;
    }
    // A record shown read-only is never written.
    if (Mode() == 2 && !htField(kPwd)->Enabled()) {
        modMsgBox::MsgNotSaved(kNoChange);
        return false;
    }
    const QString loginId = htField(1)->Text().toUpper();
    if (MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM local_user WHERE loginid = ? AND code <> ?"),
                          {loginId, Mode() == 2 ? Code() : QString()})
            .toInt() > 0) {
        modMsgBox::MsgInfo(QStringLiteral("『") + loginId + QStringLiteral("』는 이미 존재하는 아이디입니다."));
        htField(1)->txtBox()->setFocus();
        return false;
    }
    return true;
}

QString FrmLUser_save::NextCode()
{
    try {
        return MasterEditorForm::NextCode();
    } catch (const VbError&) {
        // No free code left: the code stays empty and is asked for.
        return QString();
    }
}

bool FrmLUser_save::ValidateCode()
{
    if (Mode() != 1 || AutoCodeOn())
        return true;
    HCText* code = htField(0);
    const QString typed = code->Text().trimmed();
    if (typed.size() > 1) {
        if (MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM local_user WHERE code = ?"), {typed}).toInt() == 0)
            return true;
        modMsgBox::MsgInfo(QStringLiteral("『") + typed + QStringLiteral("』는 이미 존재하는 코드입니다."));
        code->txtBox()->setFocus();
        return false;
    }
    code->SetText(NextCode());
    return true;
}

void FrmLUser_save::AfterSave()
{
    if (Code() != modMain::CurUserCode)
        return;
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
