#include "pos/FrmVan_SignPad.h"
#include "core/util/Cp949.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "pos/VanDevices.h"
#include "pos/modVan.h"
#include "ui/grid/Twips.h"
#include "ui/grid/modMainLook.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QThread>

namespace {
std::function<void()>& waitHook()
{
    static std::function<void()> s_wait;
    return s_wait;
}

void waitOneSecond()
{
    if (waitHook())
        waitHook()();
    else
        QThread::msleep(1000);
}

int padPort()
{
    return int(VbVal(VbSettings::GetSetting(modVan::kCommonApp, modVan::kVanSection, QStringLiteral("SIGNPAD_PORT"),
                                            QStringLiteral("0"))));
}

void plainBox(const QString& text) { modMsgBox::ShowBox(text, QString(), modMsgBox::StyleOkOnly); }
}

void FrmVan_SignPad::SetWaitHook(std::function<void()> wait) { waitHook() = std::move(wait); }

FrmVan_SignPad::FrmVan_SignPad(QWidget* parent)
    : TaskForm(QStringLiteral("FrmVan_SignPad"), Kind::Dialog, parent), m_area(new QFrame(this)),
      m_msg(new QLabel(QStringLiteral("메시지"), this)), m_ok(new QPushButton(QStringLiteral("확인 &O"), this)),
      m_recEdit(new QPushButton(QStringLiteral("재서명 &E"), this))
{
    SetCaption(QStringLiteral("서명확인"));
    m_area->setObjectName(QStringLiteral("picPad"));
    m_area->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_msg->setObjectName(QStringLiteral("lblMsg"));
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_recEdit->setObjectName(QStringLiteral("btnRecEdit"));
    m_ok->setAutoDefault(false);
    m_recEdit->setAutoDefault(false);
    m_area->setGeometry(Twips::ToPixels(120, 120, 5400, 2200));
    m_msg->setGeometry(Twips::ToPixels(120, 2400, 5400, 300));
    m_recEdit->setGeometry(Twips::ToPixels(2880, 2800, 1300, 420));
    m_ok->setGeometry(Twips::ToPixels(4220, 2800, 1300, 420));
    SetWidth(5760);
    SetHeight(3720);
    connect(m_ok, &QPushButton::clicked, this, Slot("btnOK_Click", [this] { btnOK_Click(); }));
    connect(m_recEdit, &QPushButton::clicked, this, Slot("btnRecEdit_Click", [this] { btnRecEdit_Click(); }));
}

FrmVan_SignPad::~FrmVan_SignPad() { detachPad(); }

void FrmVan_SignPad::Form_Load()
{
    modMain::InitFormLook(this, true);
    modVan::VanSignState = false;
    m_ok->setEnabled(false);
    detachPad();
    modVan::VanSignData.clear();
}

void FrmVan_SignPad::Form_Unload(int*)
{
    modVan::VanSignState = false;
    if (KiccControl* k = VanDevices::Kicc())
        k->onStatus = nullptr;
    detachPad();
}

void FrmVan_SignPad::showPad(QWidget* w)
{
    detachPad();
    if (!w)
        return;
    m_pad = w;
    w->setParent(m_area);
    w->setGeometry(m_area->contentsRect());
    w->show();
    w->raise();
}

// The pad widgets belong to their controls, which outlive the dialog.
void FrmVan_SignPad::detachPad()
{
    if (m_pad) {
        m_pad->hide();
        m_pad->setParent(nullptr);
        m_pad = nullptr;
    }
}

void FrmVan_SignPad::SetFormMode(long eMode, bool bSignPad, const QString& sData)
{
    Q_UNUSED(bSignPad);
    detachPad();
    m_msg->clear();
    m_eMode = eMode;
    m_sData = sData;
    switch (eMode) {
    case modVan::KindKiccPad:
        if (KiccControl* k = VanDevices::Kicc()) {
            k->onStatus = [this](const QString& s) { KiccStatus(s); };
            showPad(k->PadWidget());
            if (m_pad)
                m_pad->setFocus();
        }
        break;
    case modVan::KindKis:
        if (KisPadControl* p = VanDevices::KisPad())
            showPad(p->PadWidget());
        m_ok->setEnabled(true);
        break;
    case modVan::KindKsnetPad: {
        KsnetPadControl* p = VanDevices::KsnetPad();
        if (p)
            showPad(p->PadWidget());
        m_ok->setEnabled(true);
        if (!p)
            break;
        p->Close();
        if (const int port = padPort())
            p->SetPort(port);
        p->Reset();
        const int st = p->Init();
        if (st < 0) {
            p->Close();
            plainBox(QStringLiteral("초기화요청 오류!! [") + QString::number(st) + QStringLiteral("]"));
            break;
        }
        ksnetSignRequest();
        break;
    }
    default:
        break;
    }
}

bool FrmVan_SignPad::ksnetSignRequest()
{
    KsnetPadControl* p = VanDevices::KsnetPad();
    if (!p)
        return false;
    const int st = p->RequestSign(QStringLiteral("서명해 주십시요."), QString(), QString(), m_sData);
    if (st < 0) {
        p->Close();
        plainBox(QStringLiteral("서명요청 오류!! [") + QString::number(st) + QStringLiteral("]"));
        return false;
    }
    return true;
}

void FrmVan_SignPad::KiccStatus(const QString& status)
{
    if (m_eMode != modVan::KindKiccPad)
        return;
    if (status == QLatin1String("A7") || status == QLatin1String("ACK")) {
        m_ok->setEnabled(true);
        if (isVisible())
            m_ok->setFocus();
    }
}

void FrmVan_SignPad::btnOK_Click()
{
    if (m_eMode != modVan::KindKsnetPad) {
        modVan::VanSignState = true;
        Hide();
        return;
    }
    KsnetPadControl* p = VanDevices::KsnetPad();
    QString data;
    // Six reads a second apart.
    for (int i = 0; i < 6 && p; ++i) {
        if (i > 0)
            waitOneSecond();
        data = p->SignData();
        if (!data.isEmpty())
            break;
    }
    if (data.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("서명이 입력되지 않았습니다. 재서명 하시기 바랍니다."));
        return;
    }
    const QString file = modVan::SignPicturePath();
    if (p->SaveSign(data, file) == 0) {
        for (int i = 0; i < 6; ++i) {
            if (i > 0)
                waitOneSecond();
            if (QFileInfo::exists(file)) {
                modVan::VanSignData = data;
                p->Reset();
                modVan::VanSignState = true;
                Hide();
                return;
            }
        }
    }
    modMsgBox::MsgInfo(QStringLiteral("서명이 잘못 입력되었습니다. 재서명 하시기 바랍니다."));
    btnRecEdit_Click();
}

void FrmVan_SignPad::btnRecEdit_Click()
{
    switch (m_eMode) {
    case modVan::KindKiccPad:
        if (KiccControl* k = VanDevices::Kicc()) {
            m_ok->setEnabled(false);
            k->SetPortOpen(false);
            k->SetPortOpen(true);
            k->ResetPad();
            k->SetAmount(int(VbVal(modVan::VanReq.Amount)));
            k->SetRequest(Cp949::FromUnicode(modVan::VanReqText));
            k->SetPadMode(2);
            k->StartSign();
        }
        break;
    case modVan::KindKis:
        if (KisPadControl* p = VanDevices::KisPad()) {
            p->Clear();
            QString text = m_sData, card = modVan::VanReq.CardNo.left(16);
            p->RequestSign(text, card);
        }
        break;
    case modVan::KindKsnetPad:
        if (KsnetPadControl* p = VanDevices::KsnetPad()) {
            const int st = p->Init();
            if (st < 0) {
                p->Close();
                plainBox(QStringLiteral("초기화요청 오류!! [") + QString::number(st) + QStringLiteral("]"));
                break;
            }
            if (ksnetSignRequest())
                p->Reset();
        }
        break;
    default:
        break;
    }
}
