/*
 * Asks for the date and warehouse of a bulk delivery and only records the answer; nothing is
 * delivered here. Form_Load resets the confirmation and offers defaults, and btnOK_Click stores
 * the choice in m_bOk, m_sDate and m_iSCode before hiding the form.
 */
#include "orders/FrmSlip_ordsub2.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/modMainFill.h"
#include "ui/grid/modMainLook.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FrmSlip_ordsub2::FrmSlip_ordsub2(QWidget* parent) : TaskForm(QStringLiteral("FrmSlip_ordsub2"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("일괄 납품처리"));
    auto* root = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("일자:"), this), 0, 0);
    m_hdDate = new HCDate(this);
    g->addWidget(m_hdDate, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("창고:"), this), 1, 0);
    m_hcmbSHouse = new HCCombo(this);
    g->addWidget(m_hcmbSHouse, 1, 1);
    root->addLayout(g);
    // The notice tells the user that lines already delivered in part are left out; this form does
    // not check that itself.
    for (const char* n : {"※현 주문건에서 미납상태인 모든 상품을 한꺼번에 완납처리합니다.", "단, 1회이상 납품된 자료는 처리할 수 없으며",
                          "100%미납인 자료만 처리됩니다."})
        root->addWidget(new QLabel(QString::fromUtf8(n), this));
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    auto* ok = new QPushButton(QStringLiteral("확인 &O"), this);
    auto* close = new QPushButton(QStringLiteral("닫기 &C"), this);
    ok->setAutoDefault(false);
    close->setAutoDefault(false);
    bar->addWidget(ok);
    bar->addWidget(close);
    root->addLayout(bar);
    connect(ok, &QPushButton::clicked, this, Slot("btnOK_Click", [this] { btnOK_Click(); }));
    // Closing leaves m_bOk as loading set it, false, so the date and warehouse fields count only
    // when m_bOk is true.
    connect(close, &QPushButton::clicked, this, [this] { Hide(); });
}

void FrmSlip_ordsub2::Form_Load()
{
    modMain::InitFormLook(this, true);
    m_bOk = false;
    m_hdDate->ToDay();
    modMain::FillSHouseCombo(m_hcmbSHouse, false, -1, 2000);
    // Without a default warehouse of the user the first one is offered.
    if (m_hcmbSHouse->ListIndex() < 0 && m_hcmbSHouse->ListCount() > 0)
        m_hcmbSHouse->SetListIndex(0);
}

void FrmSlip_ordsub2::btnOK_Click()
{
    // Text2 is read as a number, so an empty list or selection gives 0 and is refused, and the
    // form stays open.
    if (VbVal(m_hcmbSHouse->Text2()) <= 0) {
        modMsgBox::MsgInfo(QStringLiteral("창고를 선택하세요."));
        return;
    }
    m_bOk = true;
    m_sDate = m_hdDate->Text();
    m_iSCode = int(VbVal(m_hcmbSHouse->Text2()));
    Hide();
}
