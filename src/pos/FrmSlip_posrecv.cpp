#include "pos/FrmSlip_posrecv.h"
#include "core/db/Tables.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modBasic.h"
#include "core/util/modCompileEnv.h"
#include "core/util/modMsgBox.h"
#include "masters/FrmCRCard_save.h"
#include "masters/FrmRecvPoint.h"
#include "pos/FrmPosSetUp.h"
#include "pos/FrmSlip_pos.h"
#include "pos/PosApprovalLink.h"
#include "pos/PosRecvStore.h"
#include "pos/PosStore.h"
#include "pos/VanDevices.h"
#include "pos/modVan.h"
#include "print/FrmPrn_selPRT.h"
#include "ui/controls/FrmMLnInput.h"
#include "ui/controls/FrmTool_KeyPad.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/WindowStarts.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modFrmCtrl.h"
#include "core/util/UserPrompt.h"
#include "ui/grid/modMainLook.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <cmath>

namespace {
const QString kForm = QStringLiteral("FrmSlip_posrecv");
const QString kNoEvent = QStringLiteral("NOEVENT");
const QString kCrLf = QStringLiteral("\r\n");
const QString kToCardReceipt = QStringLiteral("입금화면의 [확인]버튼을 누르시면 신용카드 영수증이 발급됩니다.");

QString config(const QString& key, const QString& def)
{
    return VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"), key, def);
}

int copies(const QString& key, const QString& def)
{
    const double n = VbVal(config(key, def));
    return n < 0 ? 0 : int(n + 0.5);
}

QString whole(double v) { return QString::number(qint64(std::llround(v))); }

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};
}

FrmSlip_posrecv::FrmSlip_posrecv(QWidget* parent) : TaskForm(kForm, Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("입금 전표(POS용)"));
    for (size_t i = 0; i < m_fields.size(); ++i) {
        m_fields[i] = new HCText(this);
        m_fields[i]->setObjectName(QStringLiteral("htField%1").arg(i));
        if (int(i) != FCardNo) {
            m_fields[i]->SetAcceptType(1);
            m_fields[i]->SetShowSeparate(true);
        }
        m_fields[i]->txtBox()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const int idx = int(i);
        connect(m_fields[i], &HCText::Change, this, Slot("htField_Change", [this, idx] { htField_Change(idx); }));
    }
    m_fields[FCardNo]->txtBox()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_fields[FCardNo]->txtBox()->installEventFilter(this);
    m_fields[FDue]->SetLocked(true);
    // The points used and the spare slot are never shown.
    for (int i : {int(FSpare), int(FUsePoint)}) {
        m_fields[size_t(i)]->setVisible(false);
        m_fields[size_t(i)]->setFixedSize(0, 0);
    }
    QFont big = font();
    big.setPointSize(14);
    big.setBold(true);
    for (int i : {FDue, FCash, FCard, FDC})
        m_fields[size_t(i)]->SetFont(big);
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (i != FUsePoint && i != FSpare)
            m_fields[i]->setFixedHeight(i == FCardNo || i == FSavePoint ? 26 : 32);
    for (int i : {FCash, FCard, FDC})
        connect(m_fields[size_t(i)], &HCText::Click, this, Slot("htField_Click", [this, i] { openKeyPad(i); }));

    m_change = new QLabel(QStringLiteral("0"), this);
    m_change->setObjectName(QStringLiteral("lblChange"));
    m_change->setFont(big);
    m_change->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_change->setFrameShape(QFrame::Panel);
    m_change->setFrameShadow(QFrame::Sunken);

    auto makeButton = [this](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
        return b;
    };
    auto label = [this](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Raised);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };

    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("amountGrid"));
    root->addLayout(grid);
    grid->addWidget(label(QStringLiteral("받을금액")), 0, 0);
    grid->addWidget(m_fields[FDue], 0, 1, 1, 2);
    grid->addWidget(label(QStringLiteral("현    금")), 1, 0);
    grid->addWidget(m_fields[FCash], 1, 1);
    grid->addWidget(m_fields[FSavePoint], 1, 2);
    grid->addWidget(label(QStringLiteral("카드금액")), 2, 0);
    grid->addWidget(m_fields[FCard], 2, 1);
    grid->addWidget(makeButton(QStringLiteral("btnAutoCardMoney"), QStringLiteral("자동")), 2, 2);
    grid->addWidget(label(QStringLiteral("할인금액")), 3, 0);
    grid->addWidget(m_fields[FDC], 3, 1);
    m_skipDC = new QCheckBox(QStringLiteral("건너뜀"), this);
    m_skipDC->setObjectName(QStringLiteral("chkSkipDC"));
    grid->addWidget(m_skipDC, 3, 2);
    grid->addWidget(label(QStringLiteral("거스름돈")), 4, 0);
    grid->addWidget(m_change, 4, 1);
    grid->addWidget(makeButton(QStringLiteral("btnPoint"), QStringLiteral("PT")), 4, 2);
    grid->setColumnStretch(1, 1);

    auto* quick = new QHBoxLayout;
    for (size_t i = 0; i < m_mon.size(); ++i) {
        m_mon[i] = makeButton(QStringLiteral("btnMon%1").arg(i), QString());
        m_mon[i]->setToolTip(QStringLiteral("F%1").arg(i + 1));
        const int idx = int(i);
        connect(m_mon[i], &QPushButton::clicked, this, Slot("btnMon_Click", [this, idx] { btnMon_Click(idx); }));
        quick->addWidget(m_mon[i]);
    }
    root->addLayout(quick);

    // Card part: the input kind, then the frame of the chosen kind.
    auto* card = new QGroupBox(this);
    auto* cardBox = new QVBoxLayout(card);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(new QLabel(QStringLiteral("입력구분"), card));
    auto* group = new QButtonGroup(this);
    const QString kindNames[] = {QStringLiteral("밴(VAN)사 승인"), QStringLiteral("외부승인 기록")};
    for (int i = 0; i < 2; ++i) {
        m_inputType[size_t(i)] = new QRadioButton(kindNames[i], card);
        m_inputType[size_t(i)]->setObjectName(QStringLiteral("optCardInputType%1").arg(i));
        group->addButton(m_inputType[size_t(i)], i);
        kinds->addWidget(m_inputType[size_t(i)]);
        connect(m_inputType[size_t(i)], &QRadioButton::clicked, this,
                Slot("optCardInputType_Click", [this, i] { optCardInputType_Click(i); }));
    }
    cardBox->addLayout(kinds);
    auto* stack = new QStackedLayout;
    for (int i = 0; i < 2; ++i) {
        m_fraCard[size_t(i)] = new QWidget(card);
        m_fraCard[size_t(i)]->setObjectName(QStringLiteral("fraCardType%1").arg(i));
        stack->addWidget(m_fraCard[size_t(i)]);
    }
    {
        auto* g = new QGridLayout(m_fraCard[0]);
        g->setContentsMargins(0, 0, 0, 0);
        g->addWidget(new QLabel(QStringLiteral("카드번호"), m_fraCard[0]), 0, 0);
        m_fields[FCardNo]->setParent(m_fraCard[0]);
        g->addWidget(m_fields[FCardNo], 0, 1, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("할부개월"), m_fraCard[0]), 1, 0);
        m_cardDiv = new QComboBox(m_fraCard[0]);
        m_cardDiv->setObjectName(QStringLiteral("cmbCardDiv"));
        m_cardDiv->addItems({QStringLiteral("00"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"),
                             QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("12"), QStringLiteral("24"),
                             QStringLiteral("36")});
        g->addWidget(m_cardDiv, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("※POS설정에서 영수증\n인쇄매수 설정 가능"), m_fraCard[0]), 1, 2);
    }
    {
        auto* g = new QHBoxLayout(m_fraCard[1]);
        g->setContentsMargins(0, 0, 0, 0);
        g->addWidget(new QLabel(QStringLiteral("카드종류"), m_fraCard[1]));
        m_crCard = new QComboBox(m_fraCard[1]);
        m_crCard->setObjectName(QStringLiteral("cmbCRCard"));
        g->addWidget(m_crCard, 1);
        auto* nw = new QPushButton(QStringLiteral("Ne&w"), m_fraCard[1]);
        nw->setObjectName(QStringLiteral("btnNewCRcard"));
        nw->setAutoDefault(false);
        g->addWidget(nw);
    }
    cardBox->addLayout(stack);
    root->addWidget(card);
    connect(m_inputType[0], &QRadioButton::toggled, stack, [stack](bool on) { stack->setCurrentIndex(on ? 0 : 1); });

    // Receipt choices.
    auto* opts = new QGridLayout;
    m_rcptType = new QComboBox(this);
    m_rcptType->setObjectName(QStringLiteral("cmbRcptType"));
    m_rcptType->addItems({QStringLiteral("영수증 기본형"), QStringLiteral("영수증 B형(미수금 인쇄)"), QStringLiteral("거래명세표")});
    opts->addWidget(m_rcptType, 0, 0);
    m_2line = new QCheckBox(QStringLiteral("2줄인쇄"), this);
    m_2line->setObjectName(QStringLiteral("chk2Line"));
    opts->addWidget(m_2line, 0, 1);
    m_defRecp = new QCheckBox(QStringLiteral("현금시 [영수증/명세서]발행(포커스)"), this);
    m_defRecp->setObjectName(QStringLiteral("chkDefRecp"));
    opts->addWidget(m_defRecp, 1, 0);
    m_drawer = new QCheckBox(QStringLiteral("금전함 자동열기"), this);
    m_drawer->setObjectName(QStringLiteral("chkOpenCashDrawer"));
    opts->addWidget(m_drawer, 1, 1);
    root->addLayout(opts);

    auto* tools = new QHBoxLayout;
    tools->addWidget(makeButton(QStringLiteral("btnSetUp"), QStringLiteral("POS 설정")));
    tools->addWidget(makeButton(QStringLiteral("btnPrnterSetup"), QStringLiteral("프린터선택(&P)")));
    tools->addWidget(makeButton(QStringLiteral("btnNotice"), QStringLiteral("전달사항")));
    root->addLayout(tools);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(makeButton(QStringLiteral("btnRcpt"), QStringLiteral("영수증\n명세서 F5")));
    bottom->addWidget(makeButton(QStringLiteral("btnCashRcpt"), QStringLiteral("현금\n영수증 F6")));
    bottom->addWidget(makeButton(QStringLiteral("btnOK"), QStringLiteral("확인 F7")));
    bottom->addWidget(makeButton(QStringLiteral("btnClose"), QStringLiteral("취소 F8")));
    root->addLayout(bottom);
    button(QStringLiteral("btnOK"))->setFocusPolicy(Qt::StrongFocus);

    const struct {
        const char* name;
        void (FrmSlip_posrecv::*fn)();
    } clicks[] = {
        {"btnOK", &FrmSlip_posrecv::btnOK_Click},
        {"btnRcpt", &FrmSlip_posrecv::btnRcpt_Click},
        {"btnCashRcpt", &FrmSlip_posrecv::btnCashRcpt_Click},
        {"btnClose", &FrmSlip_posrecv::btnClose_Click},
        {"btnAutoCardMoney", &FrmSlip_posrecv::btnAutoCardMoney_Click},
        {"btnPoint", &FrmSlip_posrecv::btnPoint_Click},
        {"btnSetUp", &FrmSlip_posrecv::btnSetUp_Click},
        {"btnPrnterSetup", &FrmSlip_posrecv::btnPrnterSetup_Click},
        {"btnNotice", &FrmSlip_posrecv::btnNotice_Click},
        {"btnNewCRcard", &FrmSlip_posrecv::btnNewCRcard_Click},
    };
    for (const auto& c : clicks) {
        auto fn = c.fn;
        connect(button(QString::fromLatin1(c.name)), &QPushButton::clicked, this,
                Slot(c.name, [this, fn] { (this->*fn)(); }));
    }

    connect(m_rcptType, qOverload<int>(&QComboBox::activated), this, Slot("cmbRcptType_Click", [this](int i) {
                m_2line->setEnabled(i != 2);
                saveSetting(QStringLiteral("POS영수증종류"), QString::number(i));
            }));
    connect(m_defRecp, &QCheckBox::clicked, this, Slot("chkDefRecp_Click", [this] {
                button(QStringLiteral("btnRcpt"))->setFocusPolicy(m_defRecp->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
                saveSetting(QStringLiteral("POS계산시영수증기본"), m_defRecp->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
            }));
    connect(m_skipDC, &QCheckBox::clicked, this, Slot("chkSkipDC_Click", [this] {
                m_fields[FDC]->txtBox()->setFocusPolicy(m_skipDC->isChecked() ? Qt::ClickFocus : Qt::StrongFocus);
            }));
    connect(m_drawer, &QCheckBox::clicked, this, Slot("chkOpenCashDrawer_Click", [this] {
                saveSetting(QStringLiteral("POS계산시금전함열기"), m_drawer->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
            }));
    connect(m_2line, &QCheckBox::clicked, this, Slot("chk2Line_Click", [this] {
                saveSetting(QStringLiteral("POS2줄인쇄"), m_2line->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
            }));
    resize(460, 560);
}

QPushButton* FrmSlip_posrecv::button(const QString& name) const { return findChild<QPushButton*>(name); }

double FrmSlip_posrecv::Amount(int field) const { return VbVal(m_fields[size_t(field)]->Text()); }

FrmSlip_pos* FrmSlip_posrecv::counter() const
{
    return qobject_cast<FrmSlip_pos*>(FormRegistry::Find(QStringLiteral("FrmSlip_pos")));
}

void FrmSlip_posrecv::saveSetting(const QString& key, const QString& value)
{
    if (m_visible)
        VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config"), key, value);
}

void FrmSlip_posrecv::readCopies()
{
    m_sTermNo = config(QStringLiteral("POS단말기번호"), QString());
    m_nCardRcptCnt = copies(QStringLiteral("POS영수증매수"), QStringLiteral("2"));
    m_nCashRcptCnt = copies(QStringLiteral("POS현금영수증매수"), QStringLiteral("2"));
    m_nRcptCnt = copies(QStringLiteral("POS간이영수증매수"), QStringLiteral("1"));
}

// ---------------------------------------------------------------- opening

void FrmSlip_posrecv::Form_Load()
{
    m_loading = true;
    modMain::InitFormLook(this, true);
    SetKeyToTab(true);
    for (int i : {FCash, FDue, FCard, FSavePoint, FUsePoint, FDC})
        m_fields[size_t(i)]->SetText(QStringLiteral("0"));
    m_fields[FCardNo]->SetText(QString());
    m_change->setText(QStringLiteral("0"));
    modMain::FillCRCardCombo(m_crCard, false, -1);
    m_cardDiv->setCurrentIndex(0);
    m_succ = false;
    m_savecode = 0;
    m_sDealDate.clear();
    m_sCCode.clear();
    m_sDealListNo.clear();
    m_sCardTrack.clear();
    readCopies();
    m_drawer->setChecked(config(QStringLiteral("POS계산시금전함열기"), QStringLiteral("0")) == QLatin1String("1"));
    m_defRecp->setChecked(config(QStringLiteral("POS계산시영수증기본"), QStringLiteral("1")) == QLatin1String("1"));
    button(QStringLiteral("btnRcpt"))->setFocusPolicy(m_defRecp->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    const int kind = int(VbVal(config(QStringLiteral("POS영수증종류"), QStringLiteral("0"))));
    m_rcptType->setCurrentIndex(kind >= 0 && kind <= 2 ? kind : 0);
    m_2line->setChecked(config(QStringLiteral("POS2줄인쇄"), QStringLiteral("0")) == QLatin1String("1"));
    m_2line->setEnabled(m_rcptType->currentIndex() != 2);
    const int input = config(QStringLiteral("POS카드입력방법"), QStringLiteral("0")) == QLatin1String("1") ? 1 : 0;
    m_inputType[size_t(input)]->setChecked(true);
    optCardInputType_Click(input);

    button(QStringLiteral("btnPoint"))->setVisible(modMain::PointMgmtOn);
    m_fields[FSavePoint]->setVisible(modMain::PointMgmtOn);
    // Without points the cash field takes the width of the total.
    if (auto* grid = findChild<QGridLayout*>(QStringLiteral("amountGrid"))) {
        grid->removeWidget(m_fields[FCash]);
        grid->addWidget(m_fields[FCash], 1, 1, 1, modMain::PointMgmtOn ? 1 : 2);
    }

    const SqlResult r = Tables::office().Load({int(modMain::CurSiteCode)}, m_office);
    m_hasOffice = r.Ok() && !r.Empty();
    m_loading = false;
    if (!m_hasOffice)
        modMsgBox::MsgInfo(QStringLiteral("공급자정보를 구할수 없습니다."));
}

void FrmSlip_posrecv::Form_Unload(int*)
{
    m_office = SqlRecord{};
    m_hasOffice = false;
}

void FrmSlip_posrecv::showEvent(QShowEvent* e)
{
    TaskForm::showEvent(e);
    m_fields[FUsePoint]->hide();  // kept for the point window only
    m_visible = true;
}

void FrmSlip_posrecv::SetAmounts(const QString& due, const QString& cash, const QString& card)
{
    m_fields[FDue]->SetText(due);
    if (!cash.isEmpty())
        m_fields[FCash]->SetText(cash);
    if (!card.isEmpty())
        m_fields[FCard]->SetText(card);
}

void FrmSlip_posrecv::InitForm(const QString& date, const QString& ccode, const QString& slipNo, bool cardFocus,
                               bool reprint)
{
    m_sDealDate = date;
    m_sCCode = ccode;
    m_sDealListNo = slipNo;
    if (reprint) {
        modVan::ClearVanData();
        PrnRcptByKind(RePrnCardCash());
        return;
    }
    // The field of the other road leaves the tab order.
    m_fields[cardFocus ? FCash : FCardNo]->txtBox()->setFocusPolicy(Qt::ClickFocus);
    m_fields[cardFocus ? FCardNo : FCash]->txtBox()->setFocus();
    if (modMain::UseCustDisplay)
        VanDevices::DisplayerPrint(QStringLiteral("합계금액:"),
                                   modBasic::FormatDecNum(Amount(FDue), modMain::AmountDecimals, true, true),
                                   QStringLiteral("이용해 주셔서 감사합니다."), QString());
}

// ---------------------------------------------------------------- amounts

void FrmSlip_posrecv::setQuiet(int field, const QString& text)
{
    HCText* f = m_fields[size_t(field)];
    f->setProperty("Tag", kNoEvent);
    f->SetText(text);
    f->setProperty("Tag", QString());
}

void FrmSlip_posrecv::showChange()
{
    const double paid = Amount(FCash) + Amount(FCard) + Amount(FUsePoint);
    const double change = paid - Amount(FDue) + Amount(FDC);
    m_change->setText(modBasic::FormatNumber(change < 0 ? 0 : change, QStringLiteral("#,##0")));
}

void FrmSlip_posrecv::htField_Change(int i)
{
    if (m_loading || m_fields[size_t(i)]->property("Tag").toString() == kNoEvent)
        return;
    if ((i == FDue || i == FDC) && modMain::PointMgmtOn)
        m_fields[FSavePoint]->SetText(
            modBasic::FormatDecNum((Amount(FDue) - Amount(FDC)) * modMain::PointRate, 0, false, true));
    if (i == FDue)
        SetMoneyButtons();
    if (i == FCard) {
        const bool noCard = Amount(FCard) == 0;
        button(QStringLiteral("btnRcpt"))->setEnabled(noCard);
        button(QStringLiteral("btnCashRcpt"))->setEnabled(noCard);
    }
    if (!m_visible)
        return;
    if (i == FCash || i == FCard || i == FDC) {
        const double total = Amount(FDue), cash = Amount(FCash), card = Amount(FCard);
        const double paid = cash + card + Amount(FUsePoint);
        if (i != FDC) {
            if (total <= paid && (cash == 0 || card == 0))
                setQuiet(FDC, QStringLiteral("0"));
            else if (total > paid && total != 0 && paid / total >= 0.9)
                setQuiet(FDC, whole(total - paid));
        }
        showChange();
    }
    if (i == FCardNo) {
        const bool blank = m_fields[FCardNo]->Text().trimmed().isEmpty();
        button(QStringLiteral("btnRcpt"))->setEnabled(blank);
        button(QStringLiteral("btnCashRcpt"))->setEnabled(blank);
    }
}

void FrmSlip_posrecv::SetMoneyButtons()
{
    for (QPushButton* b : m_mon)
        b->setText(QString());
    const qint64 due = qint64(std::trunc(Amount(FDue) - Amount(FDC)));
    if (due <= 0)
        return;
    const QString s = QString::number(due).rightJustified(5, QLatin1Char('0'));
    QList<qint64> found;
    auto add = [&](const QString& head, int digit, int zeros) {
        found << (head + QString::number(digit) + QString(zeros, QLatin1Char('0'))).toLongLong();
    };
    for (int p = 0; p < s.size() && found.size() < 4; ++p) {
        const QString head = s.left(p), rest = s.mid(p + 1);
        const int d = s[p].digitValue();
        if (d == 9)
            continue;
        const int n = int(rest.size());
        const bool restZero = rest.toLongLong() == 0;
        if (n == 4) {
            if (!restZero)
                add(head, d + 1, 4);
        } else if (n < 4 && d <= 4) {
            add(head, 5, n);
            if (found.size() >= 4)
                break;
            if (!restZero && d != 4)
                add(head, d + 1, n);
        } else if (n < 4) {
            if (!restZero)
                add(head, d + 1, n);
        }
        if (restZero)
            break;
    }
    for (int i = 0; i < found.size() && i < 4; ++i)
        m_mon[size_t(i)]->setText(modBasic::FormatNumber(double(found[i]), QStringLiteral("#,##0")));
}

void FrmSlip_posrecv::btnMon_Click(int i)
{
    const QString c = m_mon[size_t(i)]->text().remove(QLatin1Char(','));
    m_fields[FCash]->SetText(c.isEmpty() ? QStringLiteral("0") : c);
}

void FrmSlip_posrecv::btnAutoCardMoney_Click()
{
    if (m_fields[FCash]->Text() == m_fields[FDue]->Text()) {
        m_fields[FCard]->SetText(m_fields[FDue]->Text());
        m_fields[FCash]->SetText(QStringLiteral("0"));
        return;
    }
    const double cash = Amount(FCash), dc = Amount(FDC);
    const bool dcCounts = dc > 0 && cash != 0 && dc <= cash / 10;
    const double rest = Amount(FDue) - cash - Amount(FUsePoint) - (dcCounts ? dc : 0);
    m_fields[FCard]->SetText(rest > 0 ? whole(rest) : QStringLiteral("0"));
}

void FrmSlip_posrecv::openKeyPad(int field)
{
    auto* pad = new FrmTool_KeyPad;
    pad->Load();
    pad->SetFormMode(m_fields[size_t(field)]);
    modFrmCtrl::MoveFormByCtrl(pad, m_fields[size_t(field)], 1, field == FCard ? 4 : 3);
    pad->ShowModal(this);
    if (pad->IsLoaded())
        pad->Unload();
    m_fields[size_t(field)]->txtBox()->setFocus();
}

void FrmSlip_posrecv::btnPoint_Click()
{
    auto* f = new FrmRecvPoint;
    f->Load();
    f->pnlPrev()->setText(modBasic::FormatDecNum(modMain_SQL::GetCustPoint(m_sCCode), modMain::AmountDecimals, true, true) +
                          QLatin1Char(' '));
    f->htField(0)->SetText(m_fields[FSavePoint]->Text());
    f->htField(1)->SetText(m_fields[FUsePoint]->Text());
    f->m_fRecvMoney = Amount(FDue) - Amount(FDC);
    f->DispLeftPT();
    f->ShowModal(this);
    if (f->m_bOk) {
        m_fields[FSavePoint]->SetText(QString::number(f->m_AddPoint, 'g', 15));
        m_fields[FUsePoint]->SetText(QString::number(f->m_UsePoint, 'g', 15));
    }
    if (f->IsLoaded())
        f->Unload();
    button(QStringLiteral("btnPoint"))->setFocus();
}

// ---------------------------------------------------------------- the card

bool FrmSlip_posrecv::eventFilter(QObject* o, QEvent* e)
{
    if (m_fields[FCardNo] && o == m_fields[FCardNo]->txtBox() && e->type() == QEvent::FocusOut)
        Guarded("htField_LostFocus", [this] { htField_LostFocus(FCardNo); });
    return TaskForm::eventFilter(o, e);
}

void FrmSlip_posrecv::htField_LostFocus(int i)
{
    if (i != FCardNo)
        return;
    const QString track = m_fields[FCardNo]->Text();
    // The field shows the masked number; leaving it again keeps the track.
    if (track.contains(QLatin1Char('*')))
        return;
    m_sCardTrack = modVan::TypedTrack(track);
    m_fields[FCardNo]->SetText(modVan::ShownCardNo(m_sCardTrack));
}

void FrmSlip_posrecv::optCardInputType_Click(int i)
{
    m_fraCard[0]->setVisible(i == 0);
    m_fraCard[1]->setVisible(i == 1);
    saveSetting(QStringLiteral("POS카드입력방법"), QString::number(i));
}

bool FrmSlip_posrecv::externalCard() const { return m_inputType[1]->isChecked(); }

void FrmSlip_posrecv::keepApproval(long tranType)
{
    m_approved = tranType;
    m_approvedAmount = modVan::VanReq.Amount;
}

// An approval of this sale that the terminal already gave and whose payment
// is not written: in this window, or recorded by an earlier one.
bool FrmSlip_posrecv::haveApproval(long tranType)
{
    if (m_approved == tranType)
        return true;
    if (m_approved >= 0 || m_sDealListNo.isEmpty())
        return false;
    modVan::ClearVanData();
    if (!PosApprovalLink::PendingApproval(m_sDealListNo, tranType))
        return false;
    keepApproval(tranType);
    return true;
}

bool FrmSlip_posrecv::cardApproval()
{
    using namespace modVan;
    if (haveApproval(TranCardApproval)) {
        if (VbVal(m_approvedAmount) == Amount(FCard))
            return true;
        modMsgBox::MsgInfo(QStringLiteral("이 거래에는 이미 승인된 신용카드 결제가 있습니다.") + kCrLf +
                           QStringLiteral("(승인번호 ") + VanRes.AgreeNo.trimmed() + QStringLiteral(", 승인금액 ") +
                           modBasic::FormatNumber(VbVal(m_approvedAmount), QStringLiteral("#,##0")) +
                           QStringLiteral("원)") + kCrLf + kCrLf +
                           QStringLiteral("카드금액을 승인금액과 같게 입력하시거나, 승인을 취소한 뒤 다시 결제하세요."));
        return false;
    }
    if (m_sTermNo.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("단말기 번호가 설정되어 있지 않아 신용카드승인을 할 수 없습니다."));
        return false;
    }
    // A card read while the focus is still in its field (F7 straight after
    // the reader) has not been taken yet: take it now.
    htField_LostFocus(FCardNo);
    if (m_sCardTrack.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("신용카드번호가 입력되지 않았습니다."));
        m_fields[FCardNo]->txtBox()->setFocus();
        return false;
    }
    if (m_sCardTrack.size() <= 21) {
        modMsgBox::MsgInfo(QStringLiteral("카드번호를 직접입력하는 방식은 지원되지 않습니다.") + kCrLf + kCrLf +
                           QStringLiteral("카드 리더기를 사용해 주세요."));
        m_fields[FCardNo]->txtBox()->setFocus();
        return false;
    }
    bool approved = false;
    {
        WaitCursor wait;
        ClearVanData();
        VanReq.TermNo = m_sTermNo;
        VanReq.CardNo = m_sCardTrack;
        VanReq.Amount = m_fields[FCard]->Text();
        VanReq.Allot = m_cardDiv->currentText();
        VanReq.KeyedIn = false;
        VanReq.FCode = m_sDealListNo;
        approved = VanRequest(TranCardApproval);
    }
    if (approved)
        keepApproval(TranCardApproval);
    return approved;
}

// ---------------------------------------------------------------- confirming

void FrmSlip_posrecv::btnOK_Click()
{
    if (!button(QStringLiteral("btnOK"))->isEnabled())
        return;
    const bool card = Amount(FCard) != 0;
    if (card && !externalCard() && !cardApproval())
        return;
    if (card && externalCard() && m_crCard->currentIndex() < 0) {
        modMsgBox::MsgInfo(QStringLiteral("카드종류를 선택하세요."), QStringLiteral("필수입력"));
        m_crCard->setFocus();
        return;
    }
    if (!card && !m_fields[FCardNo]->Text().trimmed().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("카드금액이 입력되지 않고 카드번호만 입력되었습니다."));
        m_fields[FCardNo]->txtBox()->setFocus();
        return;
    }
    if (!SaveReceive())
        return;
    if (card && !externalCard())
        for (int n = 0; n < m_nCardRcptCnt; ++n)
            PrnRcpt(3);
    if (m_drawer->isChecked())
        VanDevices::OpenCashDrawer();
    Hide();
}

void FrmSlip_posrecv::btnRcpt_Click()
{
    if (!button(QStringLiteral("btnRcpt"))->isEnabled())
        return;
    if (Amount(FCard) != 0) {
        modMsgBox::MsgInfo(QStringLiteral("카드결제는 간이 영수증을 발행 할 수 없습니다.") + kCrLf + kToCardReceipt);
        return;
    }
    if (SaveReceive())
        PrnRcptByKind(1);
}

void FrmSlip_posrecv::btnCashRcpt_Click()
{
    using namespace modVan;
    if (!button(QStringLiteral("btnCashRcpt"))->isEnabled())
        return;
    if (Amount(FCard) != 0) {
        modMsgBox::MsgInfo(QStringLiteral("카드결제는 현금 영수증을 발행 할 수 없습니다.") + kCrLf + kToCardReceipt);
        return;
    }
    if (!haveApproval(TranCashApproval)) {
        if (m_sTermNo.isEmpty()) {
            modMsgBox::MsgInfo(QStringLiteral("단말기 번호가 설정되어 있지 않아 현금영수증을 발행할 수 없습니다."));
            return;
        }
        const QString id = UserPrompt::AskText(
            QStringLiteral("주민등록번호, 핸드폰번호, 현금영수증 카드번호 중 하나를 입력하세요.") + kCrLf +
                QStringLiteral("(\"-\" 없이 숫자만 입력하세요. 예: 01012345678)"),
            QStringLiteral("현금영수증"), QString());
        if (id.trimmed().isEmpty())
            return;
        bool approved = false;
        {
            WaitCursor wait;
            ClearVanData();
            VanReq.TermNo = m_sTermNo;
            VanReq.CardNo = id.trimmed();
            VanReq.Amount = whole(Amount(FDue) - Amount(FDC));
            VanReq.Allot = m_cardDiv->currentText();
            VanReq.KeyedIn = false;
            VanReq.FCode = m_sDealListNo;
            approved = VanRequest(TranCashApproval);
        }
        if (!approved)
            return;
        keepApproval(TranCashApproval);
    }
    if (!SaveReceive())
        return;
    for (int n = 0; n < m_nCashRcptCnt; ++n)
        PrnRcpt(2);
    Hide();
}

void FrmSlip_posrecv::btnClose_Click()
{
    if (button(QStringLiteral("btnClose"))->isEnabled())
        Hide();
}

bool FrmSlip_posrecv::SaveReceive()
{
    const double cash = Amount(FCash), card = Amount(FCard);
    const double dc = Amount(FDC), save = Amount(FSavePoint), use = Amount(FUsePoint);
    PosRecvStore::Payment p;
    p.dealdate = m_sDealDate;
    p.ccode = m_sCCode;
    p.deallistno = m_sDealListNo;
    p.points = modMain::PointMgmtOn;
    const bool cashRow = !(card > 0 && cash <= 0);
    if (cashRow) {
        PosRecvStore::Row r;
        r.type = 1;
        r.amount = cash - VbVal(m_change->text().remove(QLatin1Char(',')));
        r.dc = dc;
        r.savepoint = save;
        r.usepoint = use;
        p.rows.push_back(r);
    }
    if (card != 0) {
        PosRecvStore::Row r;
        r.type = 5;
        r.amount = card;
        // The discount and the points go with one row only.
        if (!cashRow) {
            r.dc = dc;
            r.savepoint = save;
            r.usepoint = use;
        }
        if (externalCard()) {
            r.subcode = QString::number(modBasic::ItemData(m_crCard, m_crCard->currentIndex()));
            r.submemo = modCompileEnv::LeftByte(m_crCard->currentText(), 30, true);
        } else {
            int code = 0;
            QString name;
            double rate = 0;
            // A payment must never name a card company that is not there.
            if (!PosApprovalLink::CardCompanyOf(modVan::VanRes.OutCom, code, name, rate))
                return false;
            r.subcode = QString::number(code);
            r.submemo = name;
            r.fee = rate * card / 100;
            r.bigo = modVan::VanRes.AgreeNo.trimmed();
        }
        p.rows.push_back(r);
    }
    std::vector<long> codes;
    if (!PosRecvStore::Save(p, codes))
        return false;
    m_succ = true;
    m_savecode = codes.empty() ? 0 : codes.back();
    m_approved = -1;
    return true;
}

// ---------------------------------------------------------------- printing

PosReceipt::Data FrmSlip_posrecv::ReceiptData() const
{
    using namespace modVan;
    PosReceipt::Data d;
    d.hasOffice = m_hasOffice;
    d.office = m_office;
    d.saleNoCaption = PosStore::MaskSlipNo(m_sDealListNo);
    if (FrmSlip_pos* pos = counter()) {
        d.saleNoCaption = pos->lblSaleNo()->text();
        fpSpread* sp = pos->spList();
        for (int r = 1; r <= sp->MaxRows(); ++r)
            d.items.push_back({sp->GetText(FrmSlip_pos::ColBarcode, r), sp->GetText(FrmSlip_pos::ColName, r),
                               sp->GetText(FrmSlip_pos::ColNorm, r), sp->GetText(FrmSlip_pos::ColQnt, r),
                               sp->GetText(FrmSlip_pos::ColPrice, r), sp->GetText(FrmSlip_pos::ColTotal, r),
                               sp->GetText(FrmSlip_pos::ColSupply, r), sp->GetText(FrmSlip_pos::ColTax, r)});
    }
    d.cash = Amount(FCash);
    d.card = Amount(FCard);
    d.due = Amount(FDue);
    d.dc = Amount(FDC);
    d.usePoint = Amount(FUsePoint);
    d.cardNo = m_fields[FCardNo]->Text();
    d.changeCaption = m_change->text();
    d.twoLine = m_2line->isChecked();
    d.vanCardNo = VanRes.CardNo;
    d.vanValidYYMM = VanReq.YearMon;
    d.vanIssuerName = VanRes.OutCom;
    d.vanMerchantNo = VanRes.MemNo;
    d.vanAmount = VanReq.Amount;
    d.vanInstalment = VanReq.Allot;
    d.vanApprovalNo = VanRes.AgreeNo;
    d.vanTradeNo = VanRes.TradeNo;
    d.ccode = m_sCCode;
    d.saleDate = m_sDealDate;
    return d;
}

void FrmSlip_posrecv::PrnRcpt(int iType) { PosReceipt::Print(iType, ReceiptData(), kForm); }

void FrmSlip_posrecv::PrnRcpt_Custom(int) { PosReceipt::PrintCustom(ReceiptData(), kForm); }

void FrmSlip_posrecv::PrnRcptByKind(int iType)
{
    switch (m_rcptType->currentIndex()) {
    case 0:
        for (int n = 0; n < m_nRcptCnt; ++n)
            PrnRcpt(iType);
        break;
    case 1:
        for (int n = 0; n < m_nRcptCnt; ++n)
            PrnRcpt_Custom(iType);
        break;
    default:
        PrnDealList();
        break;
    }
    Hide();
}

void FrmSlip_posrecv::PrnDealList()
{
    if (!modMain_SQL::PassAuthority(QStringLiteral("FrmPrn_Sale"), QStringLiteral("거래명세표 발행"), 0, QString(), true))
        return;
    Hide();
    const QString name = QString::fromLatin1(kPrnSale.name);
    if (!FormRegistry::IsRegistered(name)) {
        FormRegistry::Missing(QStringLiteral("FrmPrn_sale"));
        return;
    }
    if (TaskForm* f = FormRegistry::Find(name))
        f->Unload();
    if (m_sCCode.isEmpty())
        return;
    StatementStart s;
    s.date = m_sDealDate;
    s.custCode = m_sCCode;
    FrmSlip_pos* pos = counter();
    s.custName = pos && pos->fbCust()->CODE() == m_sCCode
                     ? pos->fbCust()->Text()
                     : modMySQL_Func::GetSqlValue(QStringLiteral("SELECT compname FROM customer WHERE code = ?"), {m_sCCode});
    s.prnSaleNo = m_sDealListNo;
    FormRegistry::OpenWithInit(kPrnSale, s);
}

int FrmSlip_posrecv::RePrnCardCash()
{
    using namespace modVan;
    const SqlResult in = modMySQL_Func::Query(
        QStringLiteral("SELECT cashcard, cardno, yearmon, allot, price FROM vanindata WHERE fcode = ? ORDER BY code LIMIT 1"),
        {m_sDealListNo});
    if (in.Failed())
        in.Report(QStringLiteral("RePrnCardCash"), ErrObjKind::Form, kForm);
    if (!in.Ok() || in.Empty()) {
        m_fields[FCash]->SetText(m_fields[FDue]->Text());
        return 1;
    }
    const SqlRow row = in.Row(0);
    const int kind = row.Text(0) == QLatin1String("0") ? 3 : 2;
    const double price = row.Num(4);
    VanRes.CardNo = row.Text(1);
    VanReq.YearMon = row.Text(2);
    VanReq.Allot = row.Text(3);
    VanReq.Amount = whole(price);
    if (kind == 3) {
        m_fields[FCard]->SetText(whole(price));
        m_fields[FCardNo]->SetText(MaskCardNo(row.Text(1), true));
        if (Amount(FDue) > price)
            m_fields[FCash]->SetText(whole(Amount(FDue) - price));
    } else {
        m_fields[FCash]->SetText(whole(price));
    }
    const SqlResult out = modMySQL_Func::Query(
        QStringLiteral("SELECT outcom, memno, agreeno, account FROM vanoutdata WHERE fcode = ? ORDER BY code LIMIT 1"),
        {m_sDealListNo});
    if (out.Failed())
        out.Report(QStringLiteral("RePrnCardCash"), ErrObjKind::Form, kForm);
    if (out.Ok() && !out.Empty()) {
        VanRes.OutCom = out.Row(0).Text(0);
        VanRes.MemNo = out.Row(0).Text(1);
        VanRes.AgreeNo = out.Row(0).Text(2);
        VanRes.TradeNo = out.Row(0).Text(3);
    }
    return kind;
}

// ---------------------------------------------------------------- other buttons

void FrmSlip_posrecv::btnSetUp_Click()
{
    auto* f = new FrmPosSetUp;
    f->Load();
    f->ShowModal(this);
    if (f->IsLoaded())
        f->Unload();
    readCopies();
}

void FrmSlip_posrecv::btnPrnterSetup_Click()
{
    auto* f = new FrmPrn_selPRT;
    f->Load();
    f->InitForm(4, QString());
    f->ShowModal(this);
    if (f->IsLoaded())
        f->Unload();
}

void FrmSlip_posrecv::btnNotice_Click()
{
    const QString old = PosReceipt::Notice();
    auto* f = new FrmMLnInput;
    f->Load();
    f->SetsCaption(QStringLiteral("POS영수증 전달사항"));
    f->SetMaxLine(10);
    f->SetValue(old);
    modFrmCtrl::MoveFormByCtrl(f, button(QStringLiteral("btnNotice")), 1, 3);
    f->ShowModal(this);
    const QString now = f->Value();
    if (f->IsLoaded())
        f->Unload();
    if (now != old)
        PosReceipt::SaveNotice(now);
}

void FrmSlip_posrecv::btnNewCRcard_Click()
{
    auto* f = new FrmCRCard_save;
    f->Load();
    f->SetFormMode(1, this, QString());
    modFrmCtrl::MoveFormByCtrl(f, this, 2, 6);
    f->ShowModal(this);
    if (f->IsLoaded())
        f->Unload();
    m_crCard->setFocus();
}

void FrmSlip_posrecv::SyncUpdateCRCard(MasterEditorForm* frm, int eUpdateMode)
{
    if (!frm || eUpdateMode != 1)
        return;
    m_crCard->addItem(frm->htField(1)->Text(), QVariant::fromValue(qlonglong(VbVal(frm->htField(0)->Text()))));
    m_crCard->setCurrentIndex(m_crCard->count() - 1);
}

void FrmSlip_posrecv::Form_KeyDown(int* key, int shift)
{
    if (shift != 0)
        return;
    const int k = *key;
    if (k >= VbKeys::F1 && k <= VbKeys::F1 + 3) {
        *key = 0;
        btnMon_Click(k - VbKeys::F1);
        return;
    }
    switch (k - VbKeys::F1) {
    case 4: *key = 0; btnRcpt_Click(); break;
    case 5: *key = 0; btnCashRcpt_Click(); break;
    case 6: *key = 0; btnOK_Click(); break;
    case 7: *key = 0; btnClose_Click(); break;
    default: break;
    }
}
