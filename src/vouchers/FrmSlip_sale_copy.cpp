/*
 * Builds the copy settings dialog and turns what is ticked in it into one SlipCopyTarget, without
 * touching any record. Form_Load puts the controls and the result back to their defaults, so
 * InitForm, which lays the voucher's side, site, warehouse and customer over them, has to come
 * after it, and SetSiteReceipt then locks what a site receipt may not change. Both the OK and the
 * return button end in btnOK_Click, which fills the target only after its checks pass, raises the
 * OK flag and hides the window. The choices therefore stay readable until the next load.
 */
#include "vouchers/FrmSlip_sale_copy.h"
#include "core/db/CommonOptions.h"
#include "core/util/Clock.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCDateAdv.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/modMainLook.h"
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// One key serves both the reading in Form_Load and the saving in the price buttons' handler; the
// two must stay the same or the last choice is not found again.
const QString kPriceKey = QStringLiteral("거래복사_단가방식");
}

FrmSlip_sale_copy::FrmSlip_sale_copy(QWidget* parent)
    : TaskForm(QStringLiteral("FrmSlip_sale_copy"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("거래복사 설정"));
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_lblDate = new QLabel(QStringLiteral("거래일자:"), this);
    m_hcDate = new HCDateAdv(this);
    m_hcDate->setObjectName(QStringLiteral("hcDate"));
    m_fbCust = new ucFindBox(this);
    m_fbCust->setObjectName(QStringLiteral("fbCust"));
    m_fbCust->SetFindType(0);
    m_hcmbBPlace = new HCCombo(this);
    m_hcmbBPlace->setObjectName(QStringLiteral("hcmbBPlace"));
    m_hcmbSHouse = new HCCombo(this);
    m_hcmbSHouse->setObjectName(QStringLiteral("hcmbSHouse"));
    grid->addWidget(m_lblDate, 0, 0);
    grid->addWidget(m_hcDate, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("거 래 처:"), this), 1, 0);
    grid->addWidget(m_fbCust, 1, 1);
    grid->addWidget(m_hcmbBPlace, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("창    고:"), this), 3, 0);
    grid->addWidget(m_hcmbSHouse, 3, 1);
    root->addLayout(grid);
    auto* frames = new QHBoxLayout;
    m_frameSType = new QGroupBox(QStringLiteral("거래구분"), this);
    auto* s = new QVBoxLayout(m_frameSType);
    const char* kinds[] = {"매입(&P)", "매출(&S)"};
    for (int i = 0; i < 2; ++i) {
        m_optSType[i] = new QRadioButton(QString::fromUtf8(kinds[i]), m_frameSType);
        s->addWidget(m_optSType[i]);
        // toggled fires for the button going off as well as for the one going on, so only the
        // latter acts. A customer picked for the other side is dropped. The filter written here
        // carries the side alone, which is why InitForm calls setFilter after ticking the side.
        connect(m_optSType[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on)
                return;
            m_fbCust->SetText(QString());
            m_fbCust->SetCODE(QString());
            m_fbCust->SetFilterVal(QString::number(i));
        });
    }
    m_optSType[0]->setChecked(true);
    m_framePType = new QGroupBox(QStringLiteral("단가처리 방식"), this);
    auto* p = new QVBoxLayout(m_framePType);
    const char* prices[] = {"그대로 복사(&0)", "거래처 단가적용(&1)", "기본단가(&2)"};
    for (int i = 0; i < 3; ++i) {
        m_optPType[i] = new QRadioButton(QString::fromUtf8(prices[i]), m_framePType);
        p->addWidget(m_optPType[i]);
        // Only a tick made while the dialog is visible is saved as the user's habit; ticks set by
        // code during construction, loading or preparation before it is shown leave the stored
        // value alone.
        connect(m_optPType[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && m_ready && Visible())
                VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config"), kPriceKey, QString::number(i));
        });
    }
    m_optPType[0]->setChecked(true);
    frames->addWidget(m_frameSType);
    frames->addWidget(m_framePType);
    root->addLayout(frames);
    root->addWidget(new QLabel(QStringLiteral("※복사후 취소 불가"), this));
    auto* buttons = new QHBoxLayout;
    m_btnOK = new QPushButton(QStringLiteral("확인 &O"), this);
    m_btnReturn = new QPushButton(QStringLiteral("반품 &R"), this);
    m_btnCancel = new QPushButton(QStringLiteral("취소 &C"), this);
    for (QPushButton* b : {m_btnOK, m_btnReturn, m_btnCancel})
        buttons->addWidget(b);
    root->addLayout(buttons);
    connect(m_btnOK, &QPushButton::clicked, this, Slot("btnOK_Click", [this] { btnOK_Click(false); }));
    connect(m_btnReturn, &QPushButton::clicked, this, Slot("btnReturn_Click", [this] { btnOK_Click(true); }));
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { Hide(); });
    // The Visible test keeps the site selection made by Form_Load and InitForm before showing from
    // wiping the customer just handed over.
    connect(m_hcmbBPlace, &HCCombo::Click, this, [this] {
        if (!Visible())
            return;
        setFilter(m_sType, int(VbVal(m_hcmbBPlace->Text2())));
        if (m_fbCust->Enabled()) {
            m_fbCust->SetText(QString());
            m_fbCust->SetCODE(QString());
        }
    });
}

void FrmSlip_sale_copy::setFilter(int kind, int site)
{
    // The filter is one string of fields parted by NUL characters, with the middle field empty:
    // side 1 and site 2 give "1", NUL, NUL, "2". QString keeps its length, so the embedded NULs
    // survive.
    const QString nul(QChar(0));
    m_fbCust->SetFilterVal(QString::number(kind) + nul + nul + QString::number(site));
}

void FrmSlip_sale_copy::Form_Load()
{
    modMain::InitFormLook(this, true);
    m_sType = 0;
    // A stored value outside 0 to 2 is ignored, and the button already ticked stays.
    const int price = int(VbVal(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"), kPriceKey, QStringLiteral("0"))));
    if (price >= 0 && price < 3)
        m_optPType[price]->setChecked(true);
    modMain::FillOfficeCombo(m_hcmbBPlace, false);
    m_hcmbBPlace->FindCODE(QString::number(modMain::CurSiteCode), true);
    // Only from site 1 can another site be chosen; elsewhere the box stays on the current site.
    m_hcmbBPlace->SetEnabled(modMain::CurSiteCode == 1);
    modMain::FillSHouseCombo(m_hcmbSHouse, false, -1, 3440);
    // Clears the result of an earlier use. Cancel only hides the window, so without this an old OK
    // could still be read.
    m_target = SlipCopyTarget();
    m_isOK = false;
    m_hcDate->SetText(Clock::Today().toString(QStringLiteral("yyyy-MM-dd")));
    m_fbCust->SetText(QString());
    m_fbCust->SetFilterVal(QStringLiteral("0"));
    m_ready = true;
}

void FrmSlip_sale_copy::InitForm(int busiMode, const QString& defccode, const QString& defcname, int ocode, int sCode)
{
    m_sType = busiMode;
    m_target.ocode = ocode;
    m_target.scode = sCode;
    // If this changes the side, the handler empties the customer box, so the default customer is
    // filled in further down. If the side was already ticked no signal comes, and the explicit
    // setFilter is what sets the filter.
    m_optSType[busiMode == 0 ? 0 : 1]->setChecked(true);
    setFilter(busiMode, ocode);
    m_hcmbBPlace->FindCODE(QString::number(ocode), true);
    m_hcmbSHouse->FindCODE(QString::number(sCode), true);
    if (!defccode.isEmpty()) {
        m_fbCust->SetText(defcname);
        m_fbCust->SetCODE(defccode);
    }
}

void FrmSlip_sale_copy::SetSiteReceipt()
{
    SetCaption(QStringLiteral("사업장입고 설정"));
    m_lblDate->setText(QStringLiteral("입고일자:"));
    m_frameSType->setEnabled(false);
    // Prices are copied as they stand for a receipt. The disabled controls are still read by
    // btnOK_Click, so customer, site and side must have been set through InitForm before; with no
    // customer code OK is refused.
    m_optPType[0]->setChecked(true);
    m_framePType->setEnabled(false);
    m_fbCust->SetEnabled(false);
    m_hcmbBPlace->SetEnabled(false);
}

void FrmSlip_sale_copy::btnOK_Click(bool asReturn)
{
    if (m_fbCust->CODE().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("거래처를 입력하세요."));
        return;
    }
    const QString date = m_hcDate->Text();
    const QString closing = CommonOptions::Get(CommonOptions::CloseMonth);
    // Compares year and month as text: with a closing month of 202611, 2026-11-30 becomes 202611
    // and is refused, while 2026-12-01 becomes 202612 and passes. An empty date is refused too, as
    // an empty string sorts before or equal to anything.
    if (QString(date.left(7)).remove(QLatin1Char('-')) <= closing) {
        modMsgBox::MsgInfo(SlipLines::ClosedMonthText());
        m_hcDate->setFocus();
        return;
    }
    if (modMsgBox::MsgYesNo(QStringLiteral("정말로 복사할까요?"), {}, true) != modMsgBox::AnsYes)
        return;
    m_target.ccode = m_fbCust->CODE();
    m_target.cname = m_fbCust->Text();
    m_target.date = date;
    // The buttons share one group box and so exclude each other; the loop finds the one that is
    // ticked.
    for (int i = 0; i < 3; ++i)
        if (m_optPType[i]->isChecked())
            m_target.priceType = i;
    m_target.side = m_optSType[1]->isChecked() ? 1 : 0;
    // Site and warehouse are taken from the boxes, replacing the values InitForm stored in the
    // target.
    m_target.ocode = int(VbVal(m_hcmbBPlace->Text2()));
    m_target.scode = int(VbVal(m_hcmbSHouse->Text2()));
    m_target.isReturn = asReturn;
    m_isOK = true;
    Hide();
}
