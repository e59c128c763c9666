/*
 * Edits the counter settings of this workstation and the default sales customer of the current
 * site. Form_Load fills the controls from three stores: the program's own Config section, the
 * common VAN section and the per-site options. btnOK_Click checks the terminal number and then
 * writes the values back to the same places. The raw network and simulator values read at load are
 * kept in m_storedKind and m_storedSim, because OK may have to write back a value the controls
 * can't show. The card log box is the exception: its click handler stores it at once.
 */
#include "pos/FrmPosSetUp.h"
#include "core/db/CommonOptions.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "pos/FrmVan_StrtOpening.h"
#include "pos/modVan.h"
#include "core/util/modString.h"
#include "ui/controls/ucFindBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
const QString kConfig = QStringLiteral("Config");
const QString kSimKey = QStringLiteral("모의단말기");

// Reads and writes the Config section of this program. The network kind and the simulator value
// don't go through this pair: they are kept under modVan::kCommonApp.
QString config(const QString& key, const QString& def) { return VbSettings::GetSetting(AppEnv::AppTitle(), kConfig, key, def); }
void store(const QString& key, const QString& v) { VbSettings::SaveSetting(AppEnv::AppTitle(), kConfig, key, v); }
int site() { return modMain::CurSiteCode; }
}

FrmPosSetUp::FrmPosSetUp(QWidget* parent)
    : TaskForm(QStringLiteral("FrmPosSetUp"), Kind::Dialog, parent), m_termNo(new QLineEdit(this)),
      m_bold(new QCheckBox(QStringLiteral("영수증 진하게 인쇄(&Bold)-일부기능 제한"), this)),
      m_noQ(new QCheckBox(QStringLiteral("삭제시 묻지 않기"), this)),
      m_cardLog(new QCheckBox(QStringLiteral("신용카드 결제시 파일로 로그남김"), this)),
      m_sim(new QCheckBox(QStringLiteral("모의 단말기 사용(시험용, 실제 승인 없음)"), this)), m_cust(new ucFindBox(this))
{
    SetCaption(QStringLiteral("POS 환경설정"));
    m_termNo->setObjectName(QStringLiteral("txtTerminalNo"));
    m_bold->setObjectName(QStringLiteral("chkBold"));
    m_noQ->setObjectName(QStringLiteral("chkNoQMsg"));
    m_cardLog->setObjectName(QStringLiteral("chkCRCardLodWrite"));
    m_sim->setObjectName(QStringLiteral("chkSimulator"));
    m_cust->setObjectName(QStringLiteral("fbCust"));
    auto* root = new QVBoxLayout(this);

    auto* rcpt = new QGroupBox(QStringLiteral("[영수증 설정]"), this);
    auto* rl = new QGridLayout(rcpt);
    const char* labels[] = {"카드 영수증:", "현금 영수증:", "간이 영수증:"};
    for (int i = 0; i < 3; ++i) {
        m_copies[i] = new QLineEdit(rcpt);
        m_copies[i]->setObjectName(QStringLiteral("htField%1").arg(i));
        m_copies[i]->setMaximumWidth(60);
        rl->addWidget(new QLabel(QString::fromUtf8(labels[i]), rcpt), i, 0);
        rl->addWidget(m_copies[i], i, 1);
        rl->addWidget(new QLabel(QStringLiteral("장"), rcpt), i, 2);
    }
    m_bold->setParent(rcpt);
    rl->addWidget(m_bold, 3, 0, 1, 3);
    root->addWidget(rcpt);

    auto* van = new QGroupBox(QStringLiteral("[신용카드 VAN 설정]"), this);
    auto* vl = new QGridLayout(van);
    m_termNo->setParent(van);
    vl->addWidget(new QLabel(QStringLiteral("단말기번호:"), van), 0, 0);
    vl->addWidget(m_termNo, 0, 1, 1, 3);
    vl->addWidget(new QLabel(QStringLiteral("VAN사:"), van), 1, 0);
    auto* group = new QButtonGroup(this);
    const char* vans[] = {"KICC", "KS NET", "NICE", "STAR POS"};
    // The index is the button's id, the argument of optVan_Click and the number stored as the
    // network kind. Reordering the captions would change the meaning of stored settings.
    for (int i = 0; i < 4; ++i) {
        m_van[i] = new QRadioButton(QString::fromUtf8(vans[i]), van);
        m_van[i]->setObjectName(QStringLiteral("optVan%1").arg(i));
        group->addButton(m_van[i], i);
        vl->addWidget(m_van[i], 1, 1 + i);
        connect(m_van[i], &QRadioButton::clicked, this, Slot("optVan_Click", [this, i] { optVan_Click(i); }));
    }
    vl->addWidget(new QLabel(QStringLiteral("(VAN사 수정시 결제승인이 되지 않습니다)"), van), 2, 1, 1, 4);
    m_cardLog->setParent(van);
    m_sim->setParent(van);
    vl->addWidget(m_cardLog, 3, 0, 1, 5);
    vl->addWidget(m_sim, 4, 0, 1, 5);
    root->addWidget(van);

    auto* gen = new QGroupBox(QStringLiteral("[일반 설정]"), this);
    auto* gl = new QGridLayout(gen);
    m_noQ->setParent(gen);
    m_cust->setParent(gen);
    gl->addWidget(m_noQ, 0, 0, 1, 2);
    gl->addWidget(new QLabel(QStringLiteral("기본고객:"), gen), 1, 0);
    gl->addWidget(m_cust, 1, 1);
    root->addWidget(gen);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("확인 &O"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto* cancel = new QPushButton(QStringLiteral("취소 &C"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    root->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, Slot("btnOK_Click", [this] { btnOK_Click(); }));
    connect(cancel, &QPushButton::clicked, this, Slot("btnCancel_Click", [this] { btnCancel_Click(); }));
    // clicked comes from the user and not from setChecked, so filling the boxes in Form_Load
    // doesn't run these handlers.
    connect(m_cardLog, &QCheckBox::clicked, this, Slot("chkCRCardLodWrite_Click", [this] { chkCRCardLodWrite_Click(); }));
}

void FrmPosSetUp::Form_Load()
{
    m_termNo->setText(config(QStringLiteral("POS단말기번호"), QString()));
    // Kept as read, since btnOK_Click falls back on it when no network button is checked.
    m_storedKind = VbSettings::GetSetting(modVan::kCommonApp, modVan::kVanSection, QStringLiteral("VAN구분"), QStringLiteral("0"));
    // A kind outside 0 to 3 leaves all four buttons unchecked; the test also keeps the array index
    // in range.
    const long kind = std::lround(VbVal(m_storedKind));
    if (kind >= 0 && kind <= 3)
        m_van[kind]->setChecked(true);
    m_noQ->setChecked(config(QStringLiteral("POS삭제시묻지않기"), QStringLiteral("0")) == QLatin1String("1"));
    m_cardLog->setChecked(config(QStringLiteral("POS카드결제로그남김"), QStringLiteral("0")) == QLatin1String("1"));
    m_copies[0]->setText(config(QStringLiteral("POS영수증매수"), QStringLiteral("2")));
    m_copies[1]->setText(config(QStringLiteral("POS현금영수증매수"), QStringLiteral("2")));
    m_copies[2]->setText(config(QStringLiteral("POS간이영수증매수"), QStringLiteral("1")));
    m_bold->setChecked(config(QStringLiteral("POS영수증BOLD"), QStringLiteral("0")) == QLatin1String("1"));
    // 0 is off and 1 to 4 are on. The box can't show which of the four it is, so the text is kept
    // for btnOK_Click.
    m_storedSim = VbSettings::GetSetting(modVan::kCommonApp, modVan::kVanSection, kSimKey, QStringLiteral("0"));
    m_sim->setChecked(VbVal(m_storedSim) >= 1 && VbVal(m_storedSim) <= 4);
    m_cust->FindName(QString());
    m_cust->SetFilterVal(QStringLiteral("1"));
    // The customer belongs to the site, unlike the workstation settings above. An empty option
    // leaves the box blank.
    const QString code = CommonOptions::Get(CommonOptions::PosDefaultCustomer, site());
    if (!code.isEmpty())
        m_cust->FindName(code);
}

void FrmPosSetUp::chkCRCardLodWrite_Click()
{
    if (!isVisible())
        return;
    // Stored without waiting for OK, so Cancel doesn't take it back. VanLogOn is set along with it
    // so that the running program follows without a restart.
    store(QStringLiteral("POS카드결제로그남김"), m_cardLog->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    modVan::VanLogOn = m_cardLog->isChecked();
}

void FrmPosSetUp::optVan_Click(int index)
{
    // The opening dialog comes up for the STAR POS button, and just while its ini is not there
    // yet.
    if (!isVisible() || index != modVan::KindStarPos || modVan::StarPosIniExists())
        return;
    auto* dlg = new FrmVan_StrtOpening;
    dlg->Load();
    // Passes the terminal number as it stands on the screen, which may not be stored yet.
    dlg->SetFormMode(m_termNo->text(), QString(), QString());
    dlg->ShowModal(this);
    dlg->Unload();
}

void FrmPosSetUp::btnOK_Click()
{
    // -1 means no button is checked; the width test and the stored kind then use the value read at
    // load.
    int kind = -1;
    for (int i = 0; i < 4; ++i)
        if (m_van[i]->isChecked()) {
            kind = i;
            break;
        }
    // A terminal number the network's record cannot carry is refused here,
    // not at the first payment.
    const int width = modVan::TermNoWidth(kind >= 0 ? kind : int(VbVal(m_storedKind)));
    // The limit counts bytes, not characters, so a Hangul letter takes more than one place. A
    // width of 0 sets no limit. The test comes before the first store, so a refusal leaves the
    // settings of this method as they were.
    if (width > 0 && modString::LenByte(m_termNo->text()) > width) {
        modMsgBox::MsgInfo(QStringLiteral("[단말기번호] 최대 %1자리").arg(width) + QStringLiteral("\r\n\r\n") +
                           QStringLiteral("단말기번호를 확인하세요."));
        m_termNo->setFocus();
        m_termNo->selectAll();
        return;
    }
    store(QStringLiteral("POS단말기번호"), m_termNo->text());
    // A stored network this window does not offer stays unless one is chosen.
    const QString kindText = kind >= 0 ? QString::number(kind)
                             : (VbVal(m_storedKind) >= 4 && VbVal(m_storedKind) <= 9) ? m_storedKind
                                                                                      : QStringLiteral("0");
    // With no button checked, a stored "7" is written back as "7", while a stored "12" becomes
    // "0". A checked NICE button gives "2".
    VbSettings::SaveSetting(modVan::kCommonApp, modVan::kVanSection, QStringLiteral("VAN구분"), kindText);
    store(QStringLiteral("POS삭제시묻지않기"), m_noQ->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    store(QStringLiteral("POS영수증매수"), m_copies[0]->text());
    store(QStringLiteral("POS현금영수증매수"), m_copies[1]->text());
    store(QStringLiteral("POS간이영수증매수"), m_copies[2]->text());
    store(QStringLiteral("POS영수증BOLD"), m_bold->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // The simulator keeps a stored test answer (refuse, time-out...) while ticked.
    const bool wasOn = VbVal(m_storedSim) >= 1 && VbVal(m_storedSim) <= 4;
    // With the box ticked, a stored "3" stays "3" and a stored "0" becomes "1". Unticked it writes
    // "0", so ticking it again on a later visit starts from "1".
    VbSettings::SaveSetting(modVan::kCommonApp, modVan::kVanSection, kSimKey,
                            m_sim->isChecked() ? (wasOn ? m_storedSim : QStringLiteral("1")) : QStringLiteral("0"));
    // An empty box stores an empty code, and the sales window then asks for a default customer
    // when it next opens.
    CommonOptions::Set(CommonOptions::PosDefaultCustomer, m_cust->CODE(), site());
    modTindrel::ShowFloatNotice(QStringLiteral("설정이 적용되었습니다."), 500);
    // Hiding ends the modal run; the opener unloads the window afterwards.
    Hide();
}
