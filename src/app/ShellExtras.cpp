#include "app/ShellExtras.h"
#include "core/db/SealedOption.h"
#include "app/CallerId.h"
#include "app/FrmTool_TMenu.h"
#include "app/MainBackground.h"
#include "app/Reminders.h"
#include "app/SerialDevices.h"
#include "app/ShellDialogs.h"
#include "app/ShellForms.h"
#include "app/ShellPrograms.h"
#include "app/frmMain.h"
#include "app/modMain.h"
#include "core/db/CommonOptions.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/modSystem.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/modFrmCtrl.h"
#include <QAbstractButton>
#include <QFileInfo>
#include <QToolBar>

namespace ShellExtras {
namespace {
QWidget* Child(QWidget* w, const QString& name)
{
    if (!w)
        return nullptr;
    for (QWidget* c : w->findChildren<QWidget*>())
        if (c->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

// Ticks "계속 등록하기" and shows it, so the window stays for the next entry.
void ContinueAdd(QWidget* w)
{
    if (auto* b = qobject_cast<QAbstractButton*>(Child(w, QStringLiteral("chkContinueAdd")))) {
        b->setChecked(true);
        b->setVisible(true);
    }
}

void PlaceUnderToolbar(QWidget* w, frmMain* m)
{
    if (QToolBar* tb = m->findChild<QToolBar*>(QStringLiteral("Toolbar1")))
        modFrmCtrl::MoveFormByCtrl(w, tb, 2, 3, 0, 0);
}

void ShowPlain(QWidget* w)
{
    if (auto* f = qobject_cast<TaskForm*>(w))
        f->Show();
    else if (w)
        w->show();
}

void RecvVoucher(frmMain* m, int bizMode)
{
    QWidget* w = ShellForms::Load(QStringLiteral("FrmSlip_recv"));
    if (!w)
        return;
    ShellForms::Invoke(w, "SetFormMode", {1, bizMode, QString(), 0});
    ContinueAdd(w);
    PlaceUnderToolbar(w, m);
    ShellForms::FormFocus(w);
}

void PriceEdit(int option)
{
    const QString win = QStringLiteral("FrmTool_EditPrice");
    ShellForms::Unload(win);
    QWidget* w = ShellForms::Load(win);
    if (!w)
        return;
    const QString names[] = {QStringLiteral("optSaleBuy(%1)").arg(option), QStringLiteral("optSaleBuy_%1").arg(option)};
    for (const QString& n : names)
        if (auto* b = qobject_cast<QAbstractButton*>(Child(w, n))) {
            b->setChecked(true);
            break;
        }
    ShellForms::FormFocus(w);
}


void PictureUpload(frmMain* m)
{
    modMain::PictureServer srv;
    switch (modMain::ReadPictureServer(srv)) {
    case modMain::PictureServerRead::NoMember:
        modMsgBox::MsgInfo(QStringLiteral("서버설정이 되어 있지 않아 전송을 할수 없습니다.\n먼저 서버설정을 해주세요."));
        m->RunCommand(QStringLiteral("mnuPDImageSetUp"));
        return;
    case modMain::PictureServerRead::NoPassword:
        return;
    case modMain::PictureServerRead::Read:
        break;
    }
    ShellPrograms::RunVarlokUp(srv.host, srv.account, srv.password, srv.port, srv.passive, srv.remote,
                               AppEnv::AppPath() + QStringLiteral("/DBS/상품이미지"), QStringLiteral("1"));
}
}

void RegisterOwnCommands()
{
    auto reg = [](const char* entry, frmMain::OwnCommand c) { frmMain::RegisterOwnCommand(QString::fromLatin1(entry), std::move(c)); };

    reg("mnuBase_FeeRate", [](frmMain*, int) {
        const QString win = QStringLiteral("frmCommSprEdit");
        QWidget* w = ShellForms::Load(win);
        if (!w)
            return;
        ShellForms::Invoke(w, "SetFormMode", {QStringLiteral("수수료율 관리"), QStringLiteral("feerate"), QStringLiteral("code"),
                                              QStringLiteral("rate"), QString()});
        ShellForms::ShowModal(w);
        ShellForms::Unload(win);
    });
    reg("mnuDeposite", [](frmMain* m, int) { RecvVoucher(m, 1); });
    reg("mnuSlip1", [](frmMain* m, int index) {
        if (index == 2)
            RecvVoucher(m, 0);
    });
    reg("mnuOffset1", [](frmMain* m, int) {
        QWidget* w = ShellForms::Load(QStringLiteral("FrmSlip_offset"));
        if (!w)
            return;
        QString cust;
        if (ShellForms::IsLoaded(QStringLiteral("FrmSlip_sale")))
            if (QWidget* box = Child(ShellForms::Load(QStringLiteral("FrmSlip_sale")), QStringLiteral("fbCust")))
                cust = box->property("CODE").toString();
        ShellForms::Invoke(w, "SetFormMode", {1, cust});
        ContinueAdd(w);
        PlaceUnderToolbar(w, m);
        ShellForms::ShowModal(w);
    });
    reg("mnuBankInOut", [](frmMain*, int) {
        const QString win = QStringLiteral("FrmRPT_fund_dtl2");
        ShellForms::Unload(win);
        QWidget* w = ShellForms::Load(win);
        if (!w)
            return;
        ShellForms::Invoke(w, "DoReport", {6, QString()});
        ShowPlain(w);
    });
    reg("mnuSpecification", [](frmMain*, int) {
        const QString win = QStringLiteral("FrmPrn_sale");
        ShellForms::Unload(win);
        ShowPlain(ShellForms::Load(win));
    });
    reg("mnuPriceEdit_B", [](frmMain*, int) { PriceEdit(0); });
    reg("mnuPriceEdit_S", [](frmMain*, int) { PriceEdit(1); });
    reg("mnuPDImageUpload", [](frmMain* m, int) { PictureUpload(m); });
    reg("mnuTool_bgsetup", [](frmMain* m, int index) {
        static const int numbers[] = {1, 2, 0, 3, 4, 5, 0, 6, 7};
        if (index >= 0 && index < 9 && numbers[index] != 0)
            modCompileEnv::RunBGCommand(numbers[index], m);
    });
    reg("mnuTool_Calc", [](frmMain*, int) {
        if (!ShellPrograms::StartCalculator())
            modMsgBox::MsgWarn(QStringLiteral("계산기 파일을 찾을 수 없습니다."));
    });
    reg("mnuView_Help", [](frmMain* m, int) {
        const QString file = AppEnv::AppFile(QStringLiteral("Doc/사용설명서.htm"));
        if (QFileInfo(file).isFile())
            ShellPrograms::Open(file);
        else
            modMsgBox::MsgWarn(file + QStringLiteral("파일을 찾을 수 없습니다."));
        Q_UNUSED(m);
    });
    reg("mnuAllWinClose", [](frmMain* m, int) { ShellForms::UnloadOtherForms(m->objectName()); });
    reg("mnuReLogin", [](frmMain* m, int) {
        ShellForms::UnloadOtherForms(m->objectName());
        if (QWidget* w = ShellForms::Load(QStringLiteral("FrmReLogin")))
            ShellForms::ShowModal(w);
    });
    reg("mnuBase_Exit", [](frmMain* m, int) { m->close(); });
    reg("mnuExit", [](frmMain* m, int) { m->close(); });
    reg("mnuReInstall", [](frmMain* m, int) {
        modGoURL::GoWebPage(ShellPrograms::Address(QStringLiteral("Installer")), QStringLiteral("프로그램을 재설치 하시겠습니까?"), false);
        m->SetCloseWithoutAsking(true);
        m->close();
    });
    reg("mnuSupport", [](frmMain*, int) { modGoURL::GoRemoteSupport(); });
    reg("mnuHelpDeskSub", [](frmMain*, int) { modASKey::StartHelpDesk(); });
    reg("mnuAddOption", [](frmMain*, int) {
        const QString host = ShellPrograms::Address(QStringLiteral("OptionServer"));
        modGoURL::GoWebPage(host.isEmpty() ? QString() : host + QStringLiteral("/html/addoption1.php"),
                            QStringLiteral("추가옵션 설명 홈페이지로 이동하시겠습니까?"), false);
    });
}

void RegisterForms()
{
    FormRegistry::Register(QStringLiteral("FrmTodaySCED"), [] { return new FrmTodaySCED; });
    FormRegistry::Register(QStringLiteral("FrmTool_TMenu"), [] { return new FrmTool_TMenu; });
    FormRegistry::Register(QStringLiteral("frmIntroMsg"), [] { return new frmIntroMsg; });
    FormRegistry::Register(QStringLiteral("frmAbout"), [] { return new frmAbout; });
}

void Install()
{
    RegisterForms();
    RegisterOwnCommands();
    MainWindowHooks& h = frmMain::Hooks();
    h.LoadMainBG = [](frmMain* m) { modCompileEnv::LoadMainBG(m); };
    h.ReDrawMainBG = [](frmMain* m) { modCompileEnv::ReDrawMainBG(m); };
    h.FreeMainBG = [](frmMain*) { modCompileEnv::FreeMainBG(); };
    h.ShowBGMenu = [](frmMain* m) { modCompileEnv::ShowBGMenu(m); };
    h.OpenSeeID = [](frmMain* m) { CallerId::OpenSeeID(m); };
    h.CloseSeeID = [](frmMain* m) { CallerId::CloseSeeID(m); };
    h.ScannerSetup = [](frmMain*) { SerialScanner::Setup(); };
    h.ScannerClose = [](frmMain*) { SerialScanner::Close(); };
    h.DisplaySetup = [](frmMain*) { modDisplayer::Setup(); };
    h.CheckSched = [](frmMain*) { frmMainSched::CheckSched(); };
    h.ShowTodayNotice = [](frmMain*) { modMain::ShowTodayNotice(); };
    h.RunVarlokDown = [](const QStringList& args) { ShellPrograms::RunVarlokDown(args); };
    modMain::Hooks().StartHelpDesk = [] { modASKey::StartHelpDesk(); };
}
}
