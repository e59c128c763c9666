#include "masters/FrmProd_util_pricepct.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "masters/ProdClassTree.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMainFill.h"
#include "ui/grid/modMainLook.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

FrmProd_util_pricepct::FrmProd_util_pricepct(QWidget* parent)
    : TaskForm(QStringLiteral("FrmProd_util_pricepct"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("대분류별 단가율 설정"));
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("대 분 류:"), this), 0, 0);
    m_cmbPCls = new HCCombo(this);
    m_cmbPCls->setObjectName(QStringLiteral("cmbPCls"));
    grid->addWidget(m_cmbPCls, 0, 1, 1, 2);
    static const char* const captions[] = {"매입가율:", "매출가율:"};
    for (int i = 0; i < 2; ++i) {
        m_chkApply[i] = new QCheckBox(QString::fromUtf8(captions[i]), this);
        m_htField[i] = new HCText(this);
        m_htField[i]->setObjectName(QStringLiteral("htField_%1").arg(i));
        m_htField[i]->SetAcceptType(1);
        grid->addWidget(m_chkApply[i], i + 1, 0);
        grid->addWidget(m_htField[i], i + 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("%"), this), i + 1, 2);
    }
    grid->addWidget(new QLabel(QStringLiteral("진행상태:"), this), 3, 0);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    grid->addWidget(m_progress, 3, 1, 1, 2);
    root->addLayout(grid);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    m_btnOK = new QPushButton(QStringLiteral("적용 &O"), this);
    m_btnCancel = new QPushButton(QStringLiteral("닫기 &C"), this);
    for (QPushButton* b : {m_btnOK, m_btnCancel}) {
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    root->addLayout(bar);
    resize(420, 200);

    for (int i = 0; i < 2; ++i)
        connect(m_htField[i], &HCText::Change, this, [this, i] {
            if (isVisible())
                m_chkApply[i]->setChecked(VbVal(m_htField[i]->Text()) != 0);
        });
    connect(m_btnOK, &QPushButton::clicked, this, Slot("btnOK_Click", [this] { btnOK_Click(); }));
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { Unload(); });
}

void FrmProd_util_pricepct::Form_Load()
{
    modMain::InitFormLook(this, true);
    modMain::FillPClassTree(m_cmbPCls, false, 0, true);
    for (HCText* t : m_htField)
        t->SetText(QStringLiteral("0"));
}

int FrmProd_util_pricepct::btnOK_Click()
{
    const bool buy = m_chkApply[0]->isChecked(), sale = m_chkApply[1]->isChecked();
    if (!buy && !sale) {
        modMsgBox::MsgInfo(QStringLiteral("적용할 단가율이 입력되지 않았습니다."));
        m_chkApply[0]->setFocus();
        return -1;
    }
    if (modMsgBox::MsgYesNo(QStringLiteral("대분류에 속하는 모든 상품의 단가율에 적용되며, 특별단가는 모두 지워집니다.") +
                                QStringLiteral("\r\n") + QStringLiteral("정말 적용하시겠습니까?"),
                            QString(), false) != modMsgBox::AnsYes)
        return -1;
    const int n = ProdClassTree::ApplyPricePct(
        m_cmbPCls->Text2(), buy, VbVal(m_htField[0]->Text()), sale, VbVal(m_htField[1]->Text()),
        modMain::CurSiteCode, [this](int done, int total) {
            m_progress->setMaximum(total);
            m_progress->setValue(done);
        });
    if (n == 0) {
        modMsgBox::MsgInfo(QStringLiteral("대분류에 속하는 상품이 하나도 없습니다."));
        return -1;
    }
    if (n < 0)
        return -1;
    modMsgBox::MsgInfo(QString::number(n) + QStringLiteral("건의 상품자료가 변경되었습니다."));
    return n;
}
