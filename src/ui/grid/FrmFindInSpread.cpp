/*
 * Searches a grid from the active cell onward and moves the active cell to the hit. SetFormInit
 * hands over the grid and the column limits and must come before a search; cmdFind_Click then
 * chooses the order of cells and asks SearchCol or SearchRow for each stretch. The word, direction
 * and whole-match choice outlive the dialog in file-wide variables: Form_Load fills the controls
 * from them and Form_Unload writes them back.
 */
#include "ui/grid/FrmFindInSpread.h"
#include "core/util/StateReset.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/fpSpread.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace SpreadSearch {
namespace {
// The stored and the displayed text both count: a cell holding 1234 and shown as 1,234 is found by
// either spelling.
bool matches(fpSpread* sp, int col, int row, const QString& text, int flags)
{
    const QString shown = sp->FormattedText(col, row);
    const QString raw = sp->GetText(col, row);
    if (flags & 2)
        return (!raw.isEmpty() && raw.contains(text, Qt::CaseInsensitive))
            || (!shown.isEmpty() && shown.contains(text, Qt::CaseInsensitive));
    return raw.compare(text, Qt::CaseInsensitive) == 0 || shown.compare(text, Qt::CaseInsensitive) == 0;
}
}

int SearchCol(fpSpread* sp, int col, int startRow, int endRow, const QString& text, int flags)
{
    if (!sp || text.isEmpty() || col < 1 || col > sp->MaxCols()) return -1;
    endRow = std::min(endRow, sp->MaxRows());
    // The search begins after startRow, so 0 takes in row 1, and passing the last hit continues
    // behind it.
    for (int r = std::max(1, startRow + 1); r <= endRow; ++r)
        if (matches(sp, col, r, text, flags)) return r;
    return -1;
}

int SearchRow(fpSpread* sp, int row, int startCol, int endCol, const QString& text, int flags)
{
    if (!sp || text.isEmpty() || row < 1 || row > sp->MaxRows()) return -1;
    endCol = std::min(endCol, sp->MaxCols());
    for (int c = std::max(1, startCol + 1); c <= endCol; ++c)
        if (matches(sp, c, row, text, flags)) return c;
    return -1;
}
}

namespace {
QString g_word;
int g_dir = 0;
bool g_same = false;
}

void FrmFindInSpread::ResetRemembered()
{
    g_word.clear();
    g_dir = 0;
    g_same = false;
}

namespace {
[[maybe_unused]] const bool s_reset = StateReset::Add(&FrmFindInSpread::ResetRemembered);
}

FrmFindInSpread::FrmFindInSpread() : TaskForm(QStringLiteral("FrmFindInSpread"), Kind::Dialog)
{
    SetCaption(QStringLiteral("찾기"));
    auto* g = new QGridLayout(this);
    txtFindWd = new QLineEdit(this);
    cboFindDir = new QComboBox(this);
    // The item order matters: cmdFind_Click and g_dir work with the index, and 1 means down the
    // columns.
    cboFindDir->addItems({QStringLiteral("행(가로방향)"), QStringLiteral("열(세로방향)")});
    chkSameAll = new QCheckBox(QStringLiteral("완전일치(&A)"), this);
    cmdFind = new QPushButton(QStringLiteral("다음 찾기(&N)"), this);
    cmdClose = new QPushButton(QStringLiteral("닫기(&C)"), this);
    auto* l1 = new QLabel(QStringLiteral("찾을 내용(&F):"), this);
    l1->setBuddy(txtFindWd);
    auto* l2 = new QLabel(QStringLiteral("검색 방향(&D):"), this);
    l2->setBuddy(cboFindDir);
    g->addWidget(l1, 0, 0);
    g->addWidget(txtFindWd, 0, 1);
    g->addWidget(cmdFind, 0, 2);
    g->addWidget(l2, 1, 0);
    g->addWidget(cboFindDir, 1, 1);
    g->addWidget(cmdClose, 1, 2);
    g->addWidget(chkSameAll, 2, 1);
    cmdFind->setDefault(true);
    connect(cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

void FrmFindInSpread::Form_Load()
{
    txtFindWd->setText(g_word);
    cboFindDir->setCurrentIndex(g_dir);
    chkSameAll->setChecked(g_same);
    QTimer::singleShot(0, txtFindWd, [t = QPointer<QLineEdit>(txtFindWd)] { if (t) t->selectAll(); });
}

void FrmFindInSpread::Form_Unload(int*)
{
    g_word = txtFindWd->text();
    g_dir = std::max(0, cboFindDir->currentIndex());
    g_same = chkSameAll->isChecked();
    m_sp = nullptr;
}

void FrmFindInSpread::SetFormInit(fpSpread* sp, int MinCol, int MaxCol)
{
    m_sp = sp;
    // m_startCol is the column before the first one searched, as SearchRow starts behind it:
    // MinCol 3 becomes 2 and -1 becomes 0. With MaxCol -1 the column count is taken now and does
    // not follow columns added later.
    m_startCol = MinCol == -1 ? 0 : MinCol - 1;
    m_lastCol = MaxCol == -1 ? (sp ? sp->MaxCols() : 0) : MaxCol;
}

void FrmFindInSpread::cmdClose_Click() { Unload(); }

void FrmFindInSpread::cmdFind_Click()
{
    fpSpread* sp = m_sp;
    if (!sp) return;
    const QString word = txtFindWd->text();
    const int flags = chkSameAll->isChecked() ? 0 : 2;
    const int r0 = sp->ActiveRow(), c0 = sp->ActiveCol();
    const int m = sp->MaxRows(), s = m_startCol, e = m_lastCol;
    int foundCol = -1, foundRow = -1;
    using SpreadSearch::SearchCol;
    using SpreadSearch::SearchRow;

    if (cboFindDir->currentIndex() == 1) {
        // The cells below the active one come first, then the columns to its right, then those
        // from the left limit up to and including the active column. Whole columns are searched
        // with start row 0 so that row 1 is included.
        int r = SearchCol(sp, c0, r0, m, word, flags);
        if (r != -1) { foundCol = c0; foundRow = r; }
        for (int c = c0 + 1; foundRow == -1 && c <= e; ++c) {
            if (sp->IsColHidden(c)) continue;
            r = SearchCol(sp, c, 0, m, word, flags);
            if (r != -1) { foundCol = c; foundRow = r; }
        }
        for (int c = s + 1; foundRow == -1 && c <= c0; ++c) {
            if (sp->IsColHidden(c)) continue;
            r = SearchCol(sp, c, 0, m, word, flags);
            if (r != -1) { foundCol = c; foundRow = r; }
        }
    } else {
        int c = SearchRow(sp, r0, c0, e, word, flags);
        if (c != -1 && !sp->IsColHidden(c)) { foundCol = c; foundRow = r0; }
        // SearchRow knows nothing of hidden columns, so after a hit in one the row is searched on
        // behind it. With hits in columns 2 and 5 and column 2 hidden, column 5 is taken.
        auto searchWhole = [&](int row) {
            int start = s;
            for (;;) {
                const int hit = SearchRow(sp, row, start, e, word, flags);
                if (hit == -1) return false;
                if (!sp->IsColHidden(hit)) { foundCol = hit; foundRow = row; return true; }
                start = hit;
            }
        };
        // From row 5 of 10 the two loops go through rows 6 to 10, then 1 to 5.
        for (int r = r0 + 1; foundRow == -1 && r <= m; ++r) searchWhole(r);
        for (int r = 1; foundRow == -1 && r <= r0; ++r) searchWhole(r);
    }

    // The wrap ends in the active row or column, so the active cell itself can be found again;
    // that counts as no hit.
    if (foundRow == -1 || (foundCol == c0 && foundRow == r0)) {
        modMsgBox::MsgInfo(QStringLiteral("일치하는 데이터가 없습니다."), QStringLiteral("검색실패"));
        return;
    }
    sp->SetActiveCell(foundCol, foundRow);
    sp->scrollTo(sp->model()->index(foundRow - 1, foundCol - 1), QAbstractItemView::PositionAtTop);
}
