/*
 * Builds a small dialog of three telephone boxes that doubles as storage for their text. Closing
 * it while it is shown only hides it, so the boxes can still be read through htField2.
 */
#include "masters/FrmCust_addTel.h"
#include "ui/controls/HCText.h"
#include "ui/grid/modMainLook.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FrmCust_addTel::FrmCust_addTel(QWidget* parent) : TaskForm(QStringLiteral("FrmCust_addTel"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("추가 전화번호"));
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        m_tel[i] = new HCText(this);
        m_tel[i]->setObjectName(QStringLiteral("htField2_%1").arg(i));
        m_tel[i]->SetAcceptType(3);
        // The box index starts at 0 and the label at 2, so m_tel[0] is captioned as telephone 2.
        grid->addWidget(new QLabel(QStringLiteral(" 전화번호%1").arg(i + 2), this), i, 0);
        grid->addWidget(m_tel[i], i, 1);
    }
    root->addLayout(grid);
    auto* close = new QPushButton(QStringLiteral("닫기 &C"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setAutoDefault(false);
    root->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, [this] { Unload(); });
}

void FrmCust_addTel::Form_Load()
{
    modMain::InitFormLook(this, true);
    for (HCText* t : m_tel)
        t->SetMaxLength(14);
}

void FrmCust_addTel::Form_QueryUnload(int* cancel, int unloadMode)
{
    // The editor reads the numbers at its save: hidden, not gone.
    if (Visible() && unloadMode != UnloadByApp) {
        *cancel = 1;
        Hide();
    }
}
