/*
 * Runs the dialog that delivers or cancels the open quantity of one order line. The constructor
 * builds and wires the controls, Form_Load puts dates, choices and results back to their start
 * values, and DispRec reads a line into m_line and shows it. A changed quantity passes through
 * hcTxtDelQnt_LostFocus, which works out the remainder, and on to syncEnabled, which derives the
 * usable inputs. btnOK_Click gathers and checks the inputs and leaves the writing to
 * OrderDelivery::Deliver. Loading has to come before SetBusiMode and DispRec, because it resets
 * the mode and the choices.
 */
#include "orders/FrmSlip_ordsub.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modBasic.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMainFill.h"
#include "ui/grid/modMainLook.h"

#include <QButtonGroup>
#include <QDate>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Both remembered ticks are saved and read back under this section, so a changed name would drop
// the users' stored choices.
const QString kSection = QStringLiteral("Config_Form");
QString qntText(double v) { return modBasic::FormatDecNum(v, modMain::QtyDecimals, true, true); }
}

FrmSlip_ordsub::FrmSlip_ordsub(QWidget* parent) : TaskForm(QStringLiteral("FrmSlip_ordsub"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("납품처리"));
    auto* root = new QVBoxLayout(this);
    auto* info = new QGroupBox(QStringLiteral("주문정보"), this);
    auto* ig = new QGridLayout(info);
    // The position of a caption is also its index in m_info, and DispRec fills the labels by that
    // number, so a new caption in the middle shifts the values after it.
    const char* caps[] = {"거래처명:", "주문일자:", "납품예정:", "상 품 명:", "미납수량:", "단    가:", "금    액:", "비    고:", "규    격:"};
    for (int i = 0; i < 9; ++i) {
        ig->addWidget(new QLabel(QString::fromUtf8(caps[i]), info), i, 0);
        m_info[i] = new QLabel(info);
        m_info[i]->setObjectName(QStringLiteral("lblInfo%1").arg(i));
        ig->addWidget(m_info[i], i, 1);
    }
    root->addWidget(info);

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("*처리일자:"), this), 0, 0);
    m_hdDeal = new HCDate(this);
    g->addWidget(m_hdDeal, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("*처리수량:"), this), 1, 0);
    m_hcTxtDelQnt = new HCText(this);
    m_hcTxtDelQnt->SetAcceptType(1);
    g->addWidget(m_hcTxtDelQnt, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("*잔여수량:"), this), 2, 0);
    m_lblRemaind = new QLabel(QStringLiteral("0"), this);
    g->addWidget(m_lblRemaind, 2, 1);
    root->addLayout(g);

    auto* fraDel = new QGroupBox(QStringLiteral("처리구분"), this);
    auto* dl = new QHBoxLayout(fraDel);
    // The group ids equal the array indexes, and btnOK_Click passes those indexes on as delType
    // and endType, so the order of the captions carries meaning.
    auto* dgrp = new QButtonGroup(this);
    const char* dn[] = {"납품", "취소"};
    for (int i = 0; i < 2; ++i) {
        m_optDelType[i] = new QRadioButton(QString::fromUtf8(dn[i]), fraDel);
        dgrp->addButton(m_optDelType[i], i);
        dl->addWidget(m_optDelType[i]);
    }
    root->addWidget(fraDel);
    m_fraEnd = new QGroupBox(QStringLiteral("잔여수량에 대한 처리"), this);
    auto* el = new QGridLayout(m_fraEnd);
    auto* egrp = new QButtonGroup(this);
    const char* en[] = {"미납", "취소", "보관", "연기"};
    for (int i = 0; i < 4; ++i) {
        m_optEndType[i] = new QRadioButton(QString::fromUtf8(en[i]), m_fraEnd);
        egrp->addButton(m_optEndType[i], i);
        el->addWidget(m_optEndType[i], 0, i);
    }
    el->addWidget(new QLabel(QStringLiteral("*연기일자:"), m_fraEnd), 1, 0);
    m_hdDelay = new HCDate(m_fraEnd);
    el->addWidget(m_hdDelay, 1, 1, 1, 3);
    root->addWidget(m_fraEnd);

    m_chkLinkSale = new QCheckBox(QStringLiteral("매출전표 자동생성"), this);
    root->addWidget(m_chkLinkSale);
    m_fraSale = new QGroupBox(this);
    auto* sl = new QGridLayout(m_fraSale);
    sl->addWidget(new QLabel(QStringLiteral("*입출창고:"), m_fraSale), 0, 0);
    m_hcmbSHouse = new HCCombo(m_fraSale);
    sl->addWidget(m_hcmbSHouse, 0, 1);
    m_lblSaleDate = new QLabel(QStringLiteral("*매출일자:"), m_fraSale);
    sl->addWidget(m_lblSaleDate, 1, 0);
    m_hdSale = new HCDate(m_fraSale);
    sl->addWidget(m_hdSale, 1, 1);
    root->addWidget(m_fraSale);
    m_chkShipping = new QCheckBox(QStringLiteral("선적"), this);
    m_chkShipping->setVisible(false);
    root->addWidget(m_chkShipping);

    auto* bar = new QHBoxLayout;
    bar->addStretch();
    m_btnOK = new QPushButton(QStringLiteral("확인 &O"), this);
    m_btnClose = new QPushButton(QStringLiteral("닫기 &C"), this);
    m_btnOK->setAutoDefault(false);
    m_btnClose->setAutoDefault(false);
    bar->addWidget(m_btnOK);
    bar->addWidget(m_btnClose);
    root->addLayout(bar);

    connect(m_btnOK, &QPushButton::clicked, this, Slot("btnOK_Click", [this] { btnOK_Click(); }));
    // Closing empties Result, so a caller reading it afterwards finds no outcome from this dialog.
    connect(m_btnClose, &QPushButton::clicked, this, [this] {
        Result.clear();
        Hide();
    });
    // A change of choice toggles two buttons, so syncEnabled runs twice; it only derives states
    // from the current choices, and the second run ends in the same result.
    for (QRadioButton* b : m_optDelType)
        connect(b, &QRadioButton::toggled, this, [this] { syncEnabled(); });
    for (QRadioButton* b : m_optEndType)
        connect(b, &QRadioButton::toggled, this, [this] { syncEnabled(); });
    // The clicked signal comes from a click and not from setChecked, so restoring the tick in
    // Form_Load does not write the setting back. The Visible test also keeps clicks made while the
    // form is hidden out of the settings.
    connect(m_chkLinkSale, &QCheckBox::clicked, this, [this] {
        syncEnabled();
        if (Visible())
            VbSettings::SaveSetting(modMain::AppTitle, kSection, QStringLiteral("납품처리_매출자동생성"),
                                    m_chkLinkSale->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    });
    connect(m_chkShipping, &QCheckBox::clicked, this, [this] {
        if (Visible())
            VbSettings::SaveSetting(modMain::AppTitle, kSection, QStringLiteral("납품처리_선적자동생성"),
                                    m_chkShipping->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    });
    m_hcTxtDelQnt->txtBox()->installEventFilter(this);
    connect(m_hcTxtDelQnt, &HCText::Change, this, [this] { hcTxtDelQnt_LostFocus(); });
}

void FrmSlip_ordsub::Form_Load()
{
    // Setting the radio buttons below fires their toggled handlers. The flag holds those back
    // until all the values are in place, and one syncEnabled at the end does the work.
    m_loading = true;
    modMain::InitFormLook(this, true);
    m_busiMode = 1;
    Result.clear();
    m_nNewSubCode = 0;
    m_fDelQnt = 0;
    m_hcTxtDelQnt->SetDecPlace(short(modMain::QtyDecimals));
    // With nothing stored yet the default "1" leaves the slip creation ticked.
    m_chkLinkSale->setChecked(VbSettings::GetSetting(modMain::AppTitle, kSection, QStringLiteral("납품처리_매출자동생성"),
                                                     QStringLiteral("1")) == QLatin1String("1"));
    modMain::FillSHouseCombo(m_hcmbSHouse, false, -1, 2000);
    // Without a default warehouse of the user the first one is offered.
    if (m_hcmbSHouse->ListIndex() < 0 && m_hcmbSHouse->ListCount() > 0)
        m_hcmbSHouse->SetListIndex(0);
    m_hdDeal->ToDay();
    m_hdDelay->ToDay();
    m_hdSale->ToDay();
    m_optDelType[0]->setChecked(true);
    m_optEndType[0]->setChecked(true);
    m_loading = false;
    syncEnabled();
}

void FrmSlip_ordsub::SetBusiMode(int mode)
{
    // Any mode other than 0 counts as 1. The constructor's captions already suit mode 1, so only
    // mode 0 changes texts.
    m_busiMode = mode == 0 ? 0 : 1;
    if (m_busiMode == 0) {
        m_chkLinkSale->setText(QStringLiteral("매입전표 자동생성"));
        m_lblSaleDate->setText(QStringLiteral("*매입일자:"));
        if (modMain::SpecialBizType == 5) {
            // The shipping tick is built hidden and appears only here; btnOK_Click ignores it for
            // as long as it stays hidden.
            m_chkShipping->setVisible(true);
            m_chkShipping->setChecked(VbSettings::GetSetting(modMain::AppTitle, kSection, QStringLiteral("납품처리_선적자동생성"),
                                                             QStringLiteral("0")) == QLatin1String("1"));
        }
    }
}

// Empties only what is displayed; m_line keeps its contents until DispRec loads or resets it.
void FrmSlip_ordsub::ClearFields()
{
    for (QLabel* l : m_info)
        l->clear();
    m_hcTxtDelQnt->SetText(QString());
}

void FrmSlip_ordsub::DispRec(long nOrdNo, long nOrdSeq, long nGcode)
{
    ClearFields();
    // When the line can't be read, m_line goes back to a default one, so that a later confirm
    // can't work on the line shown before.
    if (!OrderDelivery::LoadLine(nOrdNo, int(nOrdSeq), m_line)) {
        m_line = DeliveryLine();
        return;
    }
    m_line.gcode = int(nGcode);
    // A line with children gets no choice for the remainder; btnOK_Click then sends end type 0.
    m_fraEnd->setVisible(!m_line.hasChildren);
    const double open = m_line.Open();
    m_info[0]->setText(m_line.cname);
    m_info[1]->setText(m_line.orddate);
    // A line without a planned delivery date shows today's date instead.
    m_info[2]->setText(m_line.deldate.isEmpty() ? Clock::Today().toString(QStringLiteral("yyyy-MM-dd")) : m_line.deldate);
    m_info[3]->setText(m_line.pname);
    m_info[4]->setText(qntText(open));
    m_info[5]->setText(modBasic::FormatDecNum(m_line.price, modMain::PriceDecimals, true, true));
    // The amount covers the open quantity, not the ordered one, and is rounded to whole units: 3
    // open at 1250.4 make 3751.2, shown as 3,751.
    m_info[6]->setText(modBasic::FormatDecNum(modMath::RoundNum(open * m_line.price, 0), 0, true, true));
    m_info[7]->setText(m_line.bigo);
    m_info[8]->setText(m_line.pnorm);
    // The full open quantity is proposed, so the remainder starts at 0 and the end types other
    // than the first start disabled.
    m_hcTxtDelQnt->SetText(modMath::DecimalText(open));
    hcTxtDelQnt_LostFocus();
    if (open <= 0)
        modMsgBox::MsgInfo(QStringLiteral("이미 완납된 주문자료입니다."));
}

void FrmSlip_ordsub::hcTxtDelQnt_LostFocus()
{
    if (m_loading)
        return;
    // With 10 open and 7 entered the remainder is 3, and all four end types can be chosen; with 10
    // entered only the first is left.
    const double rem = m_line.Open() - VbVal(m_hcTxtDelQnt->Text());
    m_lblRemaind->setText(qntText(rem));
    // The first end type is chosen before the others are disabled, since a disabled radio button
    // would otherwise stay checked. This also means that changing the quantity discards an end
    // type picked earlier, so the quantity has to be entered first.
    m_optEndType[0]->setChecked(true);
    // The small margin keeps a floating-point rest from counting as an open remainder.
    for (int i = 1; i < 4; ++i)
        m_optEndType[i]->setEnabled(rem > 1e-9);
    syncEnabled();
}

void FrmSlip_ordsub::syncEnabled()
{
    if (m_loading)
        return;
    // A cancellation creates no slip, so the tick and the warehouse and date fields go grey,
    // though the tick itself keeps its state.
    const bool deliver = m_optDelType[0]->isChecked();
    m_chkLinkSale->setEnabled(deliver);
    m_fraSale->setEnabled(deliver && m_chkLinkSale->isChecked());
    // The postponement date matters only for the last end type.
    m_hdDelay->SetEnabled(m_optEndType[3]->isChecked());
}

void FrmSlip_ordsub::btnOK_Click()
{
    DeliveryInput in;
    in.busiMode = m_busiMode;
    in.date = m_hdDeal->Text();
    in.qnt = VbVal(m_hcTxtDelQnt->Text());
    in.delType = m_optDelType[1]->isChecked() ? 1 : 0;
    in.endType = 0;
    for (int i = 0; i < 4; ++i)
        if (m_optEndType[i]->isChecked())
            in.endType = i;
    // A hidden group still has a checked button, which must not reach the delivery. isVisibleTo
    // asks whether the group would show along with the form, so the answer also holds while the
    // form itself is hidden.
    if (!m_fraEnd->isVisibleTo(this))
        in.endType = 0;
    in.delayDate = m_hdDelay->Text();
    in.makeSlip = m_chkLinkSale->isChecked();
    in.scode = int(VbVal(m_hcmbSHouse->Text2()));
    in.slipDate = m_hdSale->Text();
    in.ship = m_chkShipping->isVisibleTo(this) && m_chkShipping->isChecked();
    // Cancelling the entered quantity and also cancelling the rest is refused, as both choices
    // would then say the same.
    if (in.delType == 1 && in.endType == 1) {
        modMsgBox::MsgInfo(QStringLiteral("납품처리구분과 잔여수량 처리구분이 똑같습니다."));
        return;
    }
    // With 10 open, 12 gives -2 and is refused, while an excess below the margin, as decimal
    // arithmetic can leave, passes.
    if (m_line.Open() - in.qnt < -1e-9) {
        m_hcTxtDelQnt->txtBox()->setFocus();
        modMsgBox::MsgInfo(QStringLiteral("주문수량보다 납품수량이 많습니다."));
        return;
    }
    // makeSlip follows the tick even when a cancellation has greyed it out, so the delivery type
    // is tested too; otherwise a cancellation would demand a warehouse.
    if (in.makeSlip && in.delType == 0 && in.scode <= 0) {
        modMsgBox::MsgInfo(QStringLiteral("입출창고를 선택하세요."));
        return;
    }
    DeliveryResult out;
    // On failure the dialog stays open with its inputs, and the result fields are left as they
    // were.
    if (!OrderDelivery::Deliver(m_line, in, out)) {
        // True only when both the open and the entered quantity are zero.
        if (std::fabs(m_line.Open() - in.qnt) < 1e-9 && std::fabs(in.qnt) < 1e-9)
            m_hcTxtDelQnt->txtBox()->setFocus();
        return;
    }
    // The results are set before Hide, because the caller reads them once the modal display ends.
    m_fDelQnt = out.delQnt;
    m_nNewSubCode = out.newSubSeq;
    modTindrel::ShowFloatNotice(QStringLiteral("납품이 정상적으로 처리되었습니다."), 500);
    Result = out.result;
    Hide();
}
