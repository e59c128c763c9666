#include "pos/FrmSlip_posrcptsel.h"
#include "core/util/AppEnv.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
const QString kKey = QStringLiteral("POS영수증종류");
}

FrmSlip_posrcptsel::FrmSlip_posrcptsel(QWidget* parent)
    : TaskForm(QStringLiteral("FrmSlip_posrcptsel"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("POS 영수증 종류"));
    auto* root = new QVBoxLayout(this);
    auto* group = new QButtonGroup(this);
    const char* captions[] = {"영수증 기본형", "영수증 B형(미수금 인쇄)", "거래명세표"};
    for (int i = 0; i < 3; ++i) {
        m_opt[i] = new QRadioButton(QString::fromUtf8(captions[i]), this);
        m_opt[i]->setObjectName(QStringLiteral("Option1%1").arg(i));
        group->addButton(m_opt[i], i);
        root->addWidget(m_opt[i]);
    }
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("확인 &O"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto* cancel = new QPushButton(QStringLiteral("취소 &C"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    root->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, Slot("btnOK_Click", [this] { btnOK_Click(); }));
    connect(cancel, &QPushButton::clicked, this, Slot("btnCancel_Click", [this] { btnCancel_Click(); }));
}

void FrmSlip_posrcptsel::Form_Load()
{
    const long kind = std::lround(VbVal(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"), kKey,
                                                               QStringLiteral("0"))));
    // A kind outside the three leaves every option clear.
    if (kind >= 0 && kind <= 2)
        m_opt[kind]->setChecked(true);
    m_bOk = false;
}

void FrmSlip_posrcptsel::btnOK_Click()
{
    m_bOk = true;
    int idx = 0;
    for (int i = 0; i < 3; ++i)
        if (m_opt[i]->isChecked()) {
            idx = i;
            break;
        }
    VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config"), kKey, QString::number(idx));
    Hide();
}
