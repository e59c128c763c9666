/*
 * Builds a small dialog of six text boxes and keeps the outcome in the form itself. The OK handler
 * sets a flag and hides the window, so the caller can read Accepted() and the boxes afterwards;
 * cancel unloads without touching the flag.
 */
#include "products/FrmProd_save_bcode.h"
#include "ui/controls/HCText.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSystem.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FrmProd_save_bcode::FrmProd_save_bcode(QWidget* parent)
    : TaskForm(QStringLiteral("FrmProd_save_bcode"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("바코드 추가등록"));
    auto* root = new QVBoxLayout(this);
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("lblProdName"));
    root->addWidget(m_name);
    auto* grid = new QGridLayout;
    // Object names count from 0 and labels from 1: htField(0) is the box labelled 바코드1, htField(5)
    // is 바코드6.
    for (int i = 0; i < 6; ++i) {
        m_code[i] = new HCText(this);
        m_code[i]->setObjectName(QStringLiteral("htField%1").arg(i));
        modSystem::SetHanMode(false, m_code[i]->txtBox());
        grid->addWidget(new QLabel(QStringLiteral(" 바코드%1").arg(i + 1), this), i, 0);
        grid->addWidget(m_code[i], i, 1);
    }
    root->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("확인 &O"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto* cancel = new QPushButton(QStringLiteral("취소 &C"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* b : {ok, cancel}) {
        // In a QDialog, an auto-default button would let Enter in a barcode box press it.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, Slot("btnOK_Click", [this] { btnOK_Click(); }));
    connect(cancel, &QPushButton::clicked, this, [this] { Unload(); });
}

void FrmProd_save_bcode::Form_Load()
{
    modMain::InitFormLook(this, true);
    // Each load starts as not accepted, so an earlier OK can't carry over.
    m_ok = false;
}

void FrmProd_save_bcode::btnOK_Click()
{
    m_ok = true;
    // Hidden, not unloaded as on cancel, so the typed codes stay readable through htField.
    Hide();
}
