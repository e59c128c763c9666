#include "ui/controls/FrmSPChars.h"
#include "ui/controls/CtlCommon.h"

#include "ui/grid/fpSpread.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modMainLook.h"

#include <QVBoxLayout>

namespace {
constexpr int kCols = 9, kRows = 10;
}

const QString& FrmSPChars::Chars()
{
    static const QString s = QStringLiteral(
        "＇＂♂♀§※☆★○"
        "●◎◇◆□■△▲▽"
        "▼→←↑↓↔〓◁◀"
        "▷▶♤♠♡♥♧♣⊙"
        "◈▣◐◑▒▤▥▨▧"
        "▦▩♨☏☎☜☞¶†"
        "‡↕↗↙↖↘♭♩♪"
        "♬㉿㈜№㏇™㏂㏘℡"
        "ⅠⅡⅢⅣⅤⅥⅦ㏀㏁"
        "Ⅹ½θεδβαΩπ");
    return s;
}

FrmSPChars::FrmSPChars(QWidget* parent)
    : TaskForm(QStringLiteral("FrmSPChars"), Kind::Dialog, parent), m_list(new fpSpread(this))
{
    SetCaption(QStringLiteral("특수문자표"));
    m_list->setObjectName(QStringLiteral("spList"));
    m_list->SetMaxCols(kCols);
    m_list->SetMaxRows(kRows);
    m_list->SetRowHeadersShow(false);
    m_list->SetColHeadersShow(false);
    m_list->SetColWidth(-1, 4);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(m_list);
    resize(330, 300);
    connect(m_list, &fpSpread::ButtonClicked, this, [this](int col, int row, int) { ClickCell(col, row); });
    connect(m_list, &fpSpread::KeyDown, this, [this](int* key, int) {
        if (*key == 27) {
            *key = 0;
            Unload();
        }
    });
}

void FrmSPChars::Form_Load()
{
    modMain::InitFormLook(this, true);
    m_list->SetActiveCell(0, 0);
    m_list->clearSelection();
    m_list->SetCol(-1);
    m_list->SetRow(-1);
    m_list->SetCellType(fpSpread::CT_Button);
    const QString& chars = Chars();
    for (int r = 1; r <= m_list->MaxRows(); ++r)
        for (int c = 1; c <= m_list->MaxCols(); ++c) {
            m_list->SetCol(c);
            m_list->SetRow(r);
            m_list->SetTypeButtonText(chars.mid((r - 1) * kCols + (c - 1), 1));
        }
}

void FrmSPChars::ClickCell(int col, int row)
{
    if (!m_oTarget || col < 1 || col > kCols || row < 1 || row > kRows)
        return;
    m_list->SetCol(col);
    m_list->SetRow(row);
    CtlCommon::SetTargetText(m_oTarget, CtlCommon::TargetText(m_oTarget) + m_list->TypeButtonText());
}

void FrmSPChars::Form_Unload(int*)
{
    m_oTarget = nullptr;
}

void FrmSPChars::ShowFor(QWidget* target, QWidget* owner)
{
    if (!target)
        return;
    auto* w = new FrmSPChars;
    w->Load();
    w->SetFormInit(target);
    modFrmCtrl::MoveFormByCtrl(w, target, 2, 3);
    w->ShowModal(owner);
    if (w->IsLoaded())
        w->Unload();
    target->setFocus();
}
