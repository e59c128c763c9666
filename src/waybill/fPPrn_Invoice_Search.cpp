/*
 * Collects codes in a one-column grid and hands them over as one string joined with "|" in
 * g_sSelCode. Form_Load empties that string and sizes the grid; only btnSel_Click fills it, so
 * closing or clearing the list leaves the last result as it was. Signal handlers keep the selected
 * row range in m_blockFrom and m_blockTo, which the Delete key then uses.
 */
#include "waybill/fPPrn_Invoice_Search.h"
#include "ui/grid/FormKit.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

fPPrn_Invoice_Search::fPPrn_Invoice_Search(QWidget* parent)
    : TaskForm(QStringLiteral("fPPrn_Invoice_Search"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("구분번호 검색"));
    auto* root = new QVBoxLayout(this);
    m_spList = new fpSpread(this);
    m_spList->setObjectName(QStringLiteral("spList"));
    root->addWidget(m_spList, 1);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    m_btnRecDel = FormKit::Button(this, QStringLiteral("삭제 F4"), "btnRecDel");
    m_btnSel = FormKit::Button(this, QStringLiteral("선택 &S"), "btnSel");
    m_btnClose = FormKit::Button(this, QStringLiteral("닫기 &C"), "btnClose");
    for (QPushButton* b : {m_btnRecDel, m_btnSel, m_btnClose})
        bar->addWidget(b);
    root->addLayout(bar);
    connect(m_btnSel, &QPushButton::clicked, this, Slot("btnSel_Click", [this] { btnSel_Click(); }));
    connect(m_btnRecDel, &QPushButton::clicked, this, Slot("btnRecDel_Click", [this] { btnRecDel_Click(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Hide(); });
    // Only the rows are kept, since the grid has one column. 0 in both fields means no block.
    connect(m_spList, &fpSpread::BlockSelected, this, [this](int, int r, int, int r2) {
        m_blockFrom = r;
        m_blockTo = r2;
    });
    // A click or a cell change drops the remembered block, so that a later Delete does not clear
    // rows selected earlier.
    connect(m_spList, &fpSpread::Click, this, [this](int, int) { m_blockFrom = m_blockTo = 0; });
    connect(m_spList, &fpSpread::LeaveCell, this, [this](int, int, int, int, bool*) { m_blockFrom = m_blockTo = 0; });
    connect(m_spList, &fpSpread::KeyDown, this,
            [this](int* key, int shift) { Guarded("spList_KeyDown", [&] { spList_KeyDown(key, shift); }); });
}

void fPPrn_Invoice_Search::Form_Load()
{
    FormKit::CenterTop(this, 3600, 6600);
    modMain::InitFormLook(this, true);
    g_sSelCode.clear();
    modSpread60::CommonSpreadDesign(m_spList, false, true, false, false, true);
    m_spList->SetMaxCols(1);
    m_spList->SetMaxRows(500);
    m_spList->SetText(1, 0, QString());
    m_spList->SetColWidth(1, 20);
}

// Closing by the frame only hides it, as the button does.
void fPPrn_Invoice_Search::Form_QueryUnload(int* cancel, int unloadMode)
{
    // Other unload modes pass with cancel untouched, so the form can still be really unloaded.
    if (unloadMode == UnloadByFrame) {
        *cancel = 1;
        Hide();
    }
}

// Blank rows are skipped: "A", "", "B" in rows 1 to 3 give "A|B", and an empty grid gives an empty
// string.
void fPPrn_Invoice_Search::btnSel_Click()
{
    QStringList taken;
    const int last = m_spList->DataRowCnt();
    for (int r = 1; r <= last; ++r) {
        const QString t = m_spList->GetText(1, r);
        if (!t.isEmpty())
            taken << t;
    }
    g_sSelCode = taken.join(QLatin1Char('|'));
    Hide();
}

// Blanks the text of all rows, whatever is selected; the row count stays.
void fPPrn_Invoice_Search::btnRecDel_Click()
{
    for (int r = 1; r <= m_spList->MaxRows(); ++r)
        m_spList->SetText(1, r, QString());
}

void fPPrn_Invoice_Search::spList_KeyDown(int* key, int shift)
{
    if (*key != VbKeys::Delete)
        return;
    if (m_blockFrom > 0 && m_blockTo > 0) {
        // The ends may come in either order: a block from 7 to 3 clears rows 3 to 7.
        for (int r = std::min(m_blockFrom, m_blockTo); r <= std::max(m_blockFrom, m_blockTo); ++r)
            m_spList->SetText(1, r, QString());
    } else if (m_spList->ActiveRow() > 0) {
        m_spList->SetText(1, m_spList->ActiveRow(), QString());
    }
}
