/*
 * Shows the product classes as three lists, from the widest level to the narrowest, with a fourth
 * list of products beside them. The active row of a list gives a path prefix through GetRowPath,
 * and the lists to its right are queried with that prefix; where a row gives none, the wider
 * prefix stays in force. Each class list ends in an entry row, known by its empty code, where
 * typing a name adds a class. Changes are stored through ProdClassTree first and then patched into
 * the grid, while m_loading keeps cursor moves made by code from reloading lists.
 */
#include "masters/FrmProd_class.h"
#include "core/util/AppEnv.h"
#include "core/util/VbSettings.h"
#include "core/util/modMsgBox.h"
#include "masters/ProdClassTree.h"
#include "ui/controls/MasterData.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"
#include "ui/grid/modSystem.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QEvent>
#include <QTimer>

namespace {
// Columns shared by all four grids; row 0 is the header. ColCode and ColPath are hidden: the first
// is empty in an entry row, the second feeds GetRowPath. ColPath also serves as the column count,
// so it has to stay last.
enum { ColMark = 1, ColNo, ColName, ColCode, ColPath };
const QString kCrLf = QStringLiteral("\r\n");
const QString kSortSection = QStringLiteral("정렬기준");
const QString kSortKey = QStringLiteral("대분류");

QPushButton* button(QWidget* owner, const QString& text)
{
    auto* b = new QPushButton(text, owner);
    b->setAutoDefault(false);
    return b;
}
// Anything but "1" counts as unmarked, including a cell never filled.
bool marked(fpSpread* sp, int row) { return sp->GetText(ColMark, row) == QLatin1String("1"); }

// A list without the focus shows its active row as selected (single
// selection); it takes back its own operation mode with the focus. The
// cell editor taking the focus from its grid is no loss of the focus.
class FocusSelectionLook : public QObject {
public:
    explicit FocusSelectionLook(fpSpread* sp) : QObject(sp), m_sp(sp) { sp->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // m_away is set only once a mode has been saved, so a focus gain without a real loss
        // before it leaves the operation mode alone.
        if (e->type() == QEvent::FocusIn && m_away) {
            m_away = false;
            m_sp->SetOperationMode(m_mode);
        } else if (e->type() == QEvent::FocusOut) {
            // While the event is being delivered the next focus widget may not be settled. The
            // zero timer looks once it is, so a cell editor inside the grid can be told from
            // another list.
            QTimer::singleShot(0, this, [this] {
                QWidget* f = QApplication::focusWidget();
                // The m_away test matters when two focus losses queue up: the second would
                // otherwise save mode 3 as the grid's own mode, and that mode could not be
                // restored.
                if (m_away || m_sp->hasFocus() || (f && m_sp->isAncestorOf(f)))
                    return;
                m_away = true;
                m_mode = m_sp->OperationMode();
                m_sp->SetOperationMode(3);
            });
        }
        return false;
    }

private:
    fpSpread* m_sp;
    bool m_away = false;
    int m_mode = 0;
};
}

FrmProd_class::FrmProd_class(QWidget* parent) : TaskForm(QStringLiteral("FrmProd_class"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("상품 분류 관리"));
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("정렬:"), this));
    m_cmbOrderBy = new QComboBox(this);
    m_cmbOrderBy->setObjectName(QStringLiteral("cmbOrderBy"));
    m_cmbOrderBy->addItems({QStringLiteral("코드순"), QStringLiteral("이름순")});
    top->addWidget(m_cmbOrderBy);
    m_btnQuery = button(this, QStringLiteral("다시보기 F5"));
    m_btnQuery->setToolTip(QStringLiteral("소분류 다시보기"));
    top->addWidget(m_btnQuery);
    auto* label = new QLabel(
        QStringLiteral("※최대 등록가능 건수: 대분류 99건, 중분류: 한 대분류당 99건, 소분류: 분류통합 9999건"), this);
    label->setObjectName(QStringLiteral("Label1"));
    top->addWidget(label, 1);
    m_btnClose = button(this, QStringLiteral("닫기 &C"));
    top->addWidget(m_btnClose);
    root->addLayout(top);

    auto* lists = new QHBoxLayout;
    // The index is the level: 0 to 2 are classes, 3 is products. The widest level has nothing to
    // move under and products are not deleted here, so m_btnMove[0] and m_btnRecDel[3] are not
    // created and must not be used.
    for (int i = 0; i < 4; ++i) {
        auto* col = new QVBoxLayout;
        auto* bar = new QHBoxLayout;
        m_chkAll[i] = new QCheckBox(QStringLiteral("전체선택"), this);
        bar->addWidget(m_chkAll[i]);
        bar->addStretch();
        if (i >= 1) {
            m_btnMove[i] = button(this, QStringLiteral("◀ 이동"));
            m_btnMove[i]->setToolTip(ProdClassTree::LevelName(i) + QStringLiteral(" 이동: 왼쪽 목록에 체크한 ") +
                                     ProdClassTree::LevelName(i - 1) + QStringLiteral("(으)로"));
            bar->addWidget(m_btnMove[i]);
        }
        if (i <= 2) {
            m_btnRecDel[i] = button(this, QStringLiteral("삭제 F4"));
            bar->addWidget(m_btnRecDel[i]);
        }
        col->addLayout(bar);
        m_sp[i] = new fpSpread(this);
        m_sp[i]->setObjectName(QStringLiteral("spList_%1").arg(i));
        col->addWidget(m_sp[i], 1);
        lists->addLayout(col, 1);
    }
    root->addLayout(lists, 1);
    resize(1100, 560);

    for (int i = 0; i < 4; ++i) {
        fpSpread* sp = m_sp[i];
        // Marks the entry row along with the rest; the delete and move handlers take that mark
        // back through unmarkEntryRow before they count.
        connect(m_chkAll[i], &QCheckBox::toggled, this, [this, i, sp](bool on) {
            for (int r = 1; r <= sp->MaxRows(); ++r)
                sp->SetText(ColMark, r, on ? QStringLiteral("1") : QStringLiteral("0"));
            CountMarks(i);
        });
        connect(sp, &fpSpread::ButtonClicked, this, [this, i](int col, int, int) {
            if (col == ColMark)
                CountMarks(i);
        });
        new FocusSelectionLook(sp);
        // A block dragged over several rows turns over the mark of each row.
        connect(sp, &fpSpread::BlockSelected, this, [this, i, sp](int, int row, int col2, int row2) {
            if (row == row2)
                return;
            // A drag may run upwards, hence min and max: from row 5 to row 3 it turns over 3, 4
            // and 5. Rows outside the list, such as the header, are skipped.
            for (int r = std::min(row, row2); r <= std::max(row, row2); ++r)
                if (r >= 1 && r <= sp->MaxRows())
                    sp->SetText(ColMark, r, marked(sp, r) ? QStringLiteral("0") : QStringLiteral("1"));
            CountMarks(i);
            sp->SetActiveCell(col2, row2);
        });
        connect(sp, &fpSpread::KeyDown, this, [this, i](int* key, int shift) {
            if (shift == 0)
                Guarded("spList_KeyDown", [&] { listKey(i, key); });
        });
        if (i <= 2) {
            connect(m_btnRecDel[i], &QPushButton::clicked, this,
                    Slot("btnRecDel_Click", [this, i] { btnRecDel_Click(i); }));
            connect(sp, &fpSpread::EditModeChanged, this, [this, i](int c, int r, int mode, bool changed) {
                Guarded("spList_EditMode", [&] { spList_EditMode(i, c, r, mode, changed); });
            });
            connect(sp, &fpSpread::LeaveCell, this, [this, i, sp](int col, int row, int newCol, int newRow, bool*) {
                // Going to a mark cell does not reload the lists to the right. A move needs a mark
                // in this list and marks in the next one, and a reload would clear the latter.
                // m_loading shuts out the cursor moves made while lists are filled.
                if (m_loading || newCol == ColMark || newRow == row || newRow < 1 || newRow > sp->MaxRows())
                    return;
                Guarded("spList_LeaveCell", [&] { FollowCursor(i, newRow); });
                (void)col;
            });
        }
        if (i >= 1)
            connect(m_btnMove[i], &QPushButton::clicked, this, Slot("btnMove_Click", [this, i] { btnMove_Click(i); }));
    }
    connect(m_btnQuery, &QPushButton::clicked, this, Slot("btnQuery_Click", [this] { btnQuery_Click(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    // currentIndexChanged also fires when Form_Load sets the stored order; m_loading then prevents
    // a needless save and an early query.
    connect(m_cmbOrderBy, &QComboBox::currentIndexChanged, this, Slot("cmbOrderBy_Click", [this] {
                if (m_loading)
                    return;
                VbSettings::SaveSetting(AppEnv::AppTitle(), kSortSection, kSortKey,
                                        QString::number(m_cmbOrderBy->currentIndex()));
                btnQuery_Click();
            }));
}

// Designs the grids and restores the sort order under m_loading, then fills the lists once at the
// end.
void FrmProd_class::Form_Load()
{
    modMain::InitFormLook(this, true);
    m_loading = true;
    for (int i = 0; i < 4; ++i) {
        fpSpread* sp = m_sp[i];
        if (i == 3) {
            modSpread60::CheckListSpreadDesign(sp, ColMark, true, false);
            sp->SetSelBackColor(fpSpread::RGB(254, 254, 186));
        } else {
            modSpread60::CommonSpreadDesign(sp, false, true, true, false, true);
        }
        sp->SetMaxCols(ColPath);
        static const char* const headers[] = {"대분류명", "중분류명", "소분류명", "상품명"};
        sp->SetText(ColMark, 0, QStringLiteral("0"));
        sp->SetText(ColNo, 0, QStringLiteral("코드"));
        sp->SetText(ColName, 0, QString::fromUtf8(headers[i]));
        sp->SetText(ColCode, 0, QStringLiteral("code"));
        sp->SetText(ColPath, 0, QStringLiteral("fullpath"));
        sp->SetColWidth(ColMark, 3);
        sp->SetColWidth(ColNo, i == 1 ? 5 : (i == 3 ? 7 : 4));
        sp->SetColWidth(ColName, i == 3 ? 22 : 16);
        sp->SetCol(ColMark);
        // Row -1 addresses the whole column, so the cell type and the lock apply to every row of
        // ColMark.
        sp->SetRow(-1);
        sp->SetCellType(fpSpread::CT_CheckBox);
        sp->SetLock(false);
        modSpread60::SetColLock(sp, ColNo, false, true);
        if (i == 3)
            modSpread60::SetColLock(sp, ColName, false, true);
        modSpread60::SetColHidden(sp, ColCode, true);
        modSpread60::SetColHidden(sp, ColPath, true);
        if (i <= 2)
            modSystem::SetHanMode(true, sp);
    }
    // A stored value other than 1 falls back to the order by code, so a damaged setting cannot
    // select an index the box lacks.
    m_cmbOrderBy->setCurrentIndex(
        VbSettings::GetSetting(AppEnv::AppTitle(), kSortSection, kSortKey, QStringLiteral("0")).toInt() == 1 ? 1 : 0);
    m_loading = false;
    btnQuery_Click();
}

// Refills the lists from left to right. The order matters, because each query uses the active row
// of the list filled just before. If the middle list gives no path, p1 takes over p0 and the small
// classes of the whole large class are shown.
void FrmProd_class::btnQuery_Click()
{
    ListClasses(0, {});
    const QString p0 = GetRowPath(0, -2);
    ListClasses(1, p0);
    QString p1 = GetRowPath(1, -2);
    if (p1.isEmpty())
        p1 = p0;
    ListClasses(2, p1);
    QString p2 = GetRowPath(2, -2);
    if (p2.isEmpty())
        p2 = p1;
    ListProducts(p2);
}

// Runs while the cursor is on its way to newRow, so this level is read through newRow and the
// other levels through their active rows.
void FrmProd_class::FollowCursor(int level, int newRow)
{
    // The lists below show what the new row holds (or the wider choice above).
    const QString above = level > 0 ? GetRowPath(level - 1, -2) : QString();
    QString path = GetRowPath(level, newRow);
    if (path.isEmpty())
        path = above;
    // Filling a list sets its active cell; without the flag that could start FollowCursor again
    // for the lists below.
    m_loading = true;
    if (level == 0) {
        ListClasses(1, path);
        QString p1 = GetRowPath(1, -2);
        if (p1.isEmpty())
            p1 = path;
        ListClasses(2, p1);
        QString p2 = GetRowPath(2, -2);
        ListProducts(p2.isEmpty() ? p1 : p2);
    } else if (level == 1) {
        ListClasses(2, path);
        QString p2 = GetRowPath(2, -2);
        ListProducts(p2.isEmpty() ? path : p2);
    } else {
        // Reached when neither the small nor the middle list gives a path. With the large list on
        // a class, the products of that whole class are shown; without one, all products that have
        // a class.
        if (path.isEmpty())
            path = GetRowPath(0, -2);
        ListProducts(path);
    }
    m_loading = false;
}

// Reads the classes of one level under a path prefix; an empty path lists the whole level. Marks
// are lost, since the rows are rebuilt.
void FrmProd_class::ListClasses(int level, const QString& path)
{
    fpSpread* sp = m_sp[level];
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Saved and put back rather than cleared, because FollowCursor calls this with the flag
    // already set and still needs it afterwards.
    const bool wasLoading = m_loading;
    m_loading = true;
    // Has to be read before the rows are dropped.
    const int remembered = sp->ActiveRow();
    sp->SetReDraw(false);
    sp->SetMaxRows(0);
    QString sql = QStringLiteral("SELECT code, name, fullpath FROM pclass WHERE plevel = ?");
    MasterValues values{level};
    // Keeps the classes whose fullpath starts with the path: a prefix of 4 characters is compared
    // with the first 4 of fullpath.
    if (!path.isEmpty()) {
        sql += QStringLiteral(" AND LEFT(fullpath, ?) = ?");
        values << int(path.size()) << path;
    }
    sql += m_cmbOrderBy->currentIndex() == 0 ? QStringLiteral(" ORDER BY fullpath, code")
                                             : QStringLiteral(" ORDER BY name, fullpath, code");
    const MasterRows rows = MasterData::Query(sql, values);
    sp->SetMaxRows(rows.Count());
    for (int r = 0; r < rows.Count(); ++r) {
        const QString full = rows.Value(r, QStringLiteral("fullpath"));
        sp->SetText(ColMark, r + 1, QStringLiteral("0"));
        sp->SetText(ColNo, r + 1, ProdClassTree::ShownNumber(level, full));
        sp->SetText(ColName, r + 1, rows.Value(r, QStringLiteral("name")));
        sp->SetText(ColCode, r + 1, rows.Value(r, QStringLiteral("code")));
        sp->SetText(ColPath, r + 1, full);
    }
    // The row number is kept, not the class. With 4 classes found, row 3 stays row 3, while row 7,
    // or the entry row at 5, goes back to row 1.
    if (rows.Count() > 0)
        sp->SetActiveCell(ColName, remembered < 1 || remembered > rows.Count() ? 1 : remembered);
    // Comes after the rows are filled, since the title takes its count from the number of rows at
    // that moment.
    AddEntryRow(level);
    sp->SetText(ColMark, 0, QStringLiteral("0"));
    sp->SetReDraw(true);
    m_loading = wasLoading;
    QApplication::restoreOverrideCursor();
}

// Fills the product list under a path prefix, or with every class when the path is empty. It
// leaves m_loading alone, as no LeaveCell handler is connected to this grid.
void FrmProd_class::ListProducts(const QString& path)
{
    fpSpread* sp = m_sp[3];
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int remembered = sp->ActiveRow();
    sp->SetReDraw(false);
    sp->SetMaxRows(0);
    // The join drops products whose classcode has no row in pclass, even with an empty path.
    QString sql = QStringLiteral("SELECT p.code, p.name, p.norm, c.fullpath, p.hidden FROM product_m AS p, pclass AS c "
                                 "WHERE p.classcode = c.code");
    MasterValues values;
    if (!path.isEmpty()) {
        sql += QStringLiteral(" AND LEFT(c.fullpath, ?) = ?");
        values << int(path.size()) << path;
    }
    sql += m_cmbOrderBy->currentIndex() == 0 ? QStringLiteral(" ORDER BY p.code, p.name, p.norm")
                                             : QStringLiteral(" ORDER BY p.name, p.norm, p.code");
    const MasterRows rows = MasterData::Query(sql, values);
    sp->SetMaxRows(rows.Count());
    for (int r = 0; r < rows.Count(); ++r) {
        const int row = r + 1;
        sp->SetText(ColMark, row, QStringLiteral("0"));
        sp->SetText(ColNo, row, rows.Value(r, QStringLiteral("code")));
        sp->SetText(ColName, row,
                    modBasic::MakeNameNorm(rows.Value(r, QStringLiteral("name")), rows.Value(r, QStringLiteral("norm"))));
        sp->SetText(ColCode, row, rows.Value(r, QStringLiteral("code")));
        sp->SetText(ColPath, row, rows.Value(r, QStringLiteral("fullpath")));
        // Hidden products are listed and counted like the others, but shown in red.
        if (rows.Value(r, QStringLiteral("hidden")) == QLatin1String("1"))
            for (int c = 1; c <= ColPath; ++c) {
                sp->SetCol(c);
                sp->SetRow(row);
                sp->SetForeColor(fpSpread::RGB(255, 0, 0));
            }
    }
    if (rows.Count() > 0)
        sp->SetActiveCell(ColName, remembered < 1 || remembered > rows.Count() ? 1 : remembered);
    sp->SetText(ColMark, 0, QStringLiteral("0"));
    sp->SetText(ColName, 0, QStringLiteral("상품명(%1)").arg(rows.Count()));
    sp->SetReDraw(true);
    QApplication::restoreOverrideCursor();
}

// Gives the path prefix of a class row; row -2 stands for the active row. The result is empty for
// the header, a row out of range, and level -1 or 3, and callers take empty as "no narrowing from
// here".
QString FrmProd_class::GetRowPath(int level, int row) const
{
    if (level < 0 || level > 2 || row == 0)
        return {};
    fpSpread* sp = m_sp[level];
    if (row == -2)
        row = sp->ActiveRow();
    if (row < 1 || row > sp->MaxRows())
        return {};
    return ProdClassTree::PathPrefix(level, sp->GetText(ColPath, row));
}

// Call it only when every row holds a class: the count is taken before the list grows. With 12
// classes the title shows 12 and row 13 becomes the entry row, recognised later by its empty
// ColCode.
void FrmProd_class::AddEntryRow(int level)
{
    fpSpread* sp = m_sp[level];
    sp->SetText(ColName, 0, ProdClassTree::LevelName(level) + QStringLiteral("명(%1)").arg(sp->MaxRows()));
    sp->SetMaxRows(sp->MaxRows() + 1);
    sp->SetText(ColMark, sp->MaxRows(), QStringLiteral("0"));
}

// Counts a marked entry row too, so callers that need real classes run unmarkEntryRow first.
int FrmProd_class::MarkCount(int level) const
{
    int n = 0;
    for (int r = 1; r <= m_sp[level]->MaxRows(); ++r)
        n += marked(m_sp[level], r) ? 1 : 0;
    return n;
}

void FrmProd_class::CountMarks(int level)
{
    m_sp[level]->SetText(ColMark, 0, QString::number(MarkCount(level)));
}

// Takes the mark off the last row if it has no code. The product list has no entry row and is left
// as it is.
void FrmProd_class::unmarkEntryRow(int level)
{
    fpSpread* sp = m_sp[level];
    const int last = sp->MaxRows();
    if (level <= 2 && last > 0 && sp->GetText(ColCode, last).isEmpty() && marked(sp, last)) {
        sp->SetText(ColMark, last, QStringLiteral("0"));
        CountMarks(level);
    }
}

// Called when editing starts (mode 1) and when it ends. The start keeps the old name in m_prev;
// the end renames the class if the row has a code and adds one if it has none.
void FrmProd_class::spList_EditMode(int level, int col, int row, int mode, bool changeMade)
{
    fpSpread* sp = m_sp[level];
    if (col != ColName)
        return;
    if (mode == 1) {
        m_prev = sp->GetText(col, row);
        return;
    }
    if (!changeMade)
        return;
    const bool entry = row == sp->MaxRows();
    const QString code = sp->GetText(ColCode, row);
    // Only a new name in the entry row goes through without ReallyEdit; for an existing class a
    // false result ends the edit here.
    if (!entry || !code.isEmpty()) {
        if (!modSpread60::ReallyEdit(sp, m_prev, col, row, true))
            return;
    }
    const QString parent = level > 0 ? GetRowPath(level - 1, -2) : QString();
    // A new class below the top level needs a parent path from the active row on its left.
    // Renaming goes by code and needs none.
    if (parent.isEmpty() && level > 0 && entry && code.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("상위 분류가 선택되지 않았습니다.") + kCrLf + kCrLf +
                           QStringLiteral("먼저 상위분류 선택후 입력하세요."));
        sp->SetText(col, row, m_prev);
        sp->SetActiveCell(col, row);
        sp->setFocus();
        return;
    }
    const QString name = sp->GetText(col, row);
    if (!code.isEmpty()) {
        // The database is changed first; when that fails, the old name returns to the cell.
        if (!ProdClassTree::RenameClass(code, name))
            sp->SetText(col, row, m_prev);
    } else {
        ProdClassTree::NewClass added;
        if (!ProdClassTree::AddClass(level, parent, name, added)) {
            // A refused number keeps the typed name in the entry row.
            sp->setFocus();
            return;
        }
        // The code turns the entry row into a class row, and only then is the next one added. With
        // 3 classes, row 4 becomes the fourth class, the title shows 4 and row 5 is the new entry
        // row. The class stays at the end until the list is read again.
        sp->SetText(ColCode, row, added.code);
        sp->SetText(ColNo, row, ProdClassTree::ShownNumber(level, added.fullpath));
        sp->SetText(ColPath, row, added.fullpath);
        AddEntryRow(level);
    }
    sp->setFocus();
}

// Deletes the marked classes one by one and stops at the first that is refused or fails. Those
// deleted before it stay deleted.
void FrmProd_class::btnRecDel_Click(int level)
{
    fpSpread* sp = m_sp[level];
    unmarkEntryRow(level);
    if (MarkCount(level) == 0) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 그리드에서 삭제할 자료를 선택하세요."));
        return;
    }
    if (modMsgBox::MsgYesNo(QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"), QString(), true) !=
        modMsgBox::AnsYes)
        return;
    bool stopped = false;
    // The index moves on only past unmarked rows, because a deletion pulls the next row up. With
    // rows 2 and 3 marked, the old row 3 is handled as row 2 in the next pass.
    for (int r = 1; r <= sp->MaxRows();) {
        if (!marked(sp, r)) {
            ++r;
            continue;
        }
        const QString code = sp->GetText(ColCode, r);
        if (code.isEmpty()) {
            modMsgBox::MsgInfo(QStringLiteral("먼저 그리드에서 삭제할 자료를 선택하세요."));
            stopped = true;
            break;
        }
        // An empty refusal text means the class may go. DeleteClass is not reached when there is a
        // refusal.
        if (!ProdClassTree::DeleteRefusal(level, code, sp->GetText(ColPath, r)).isEmpty() ||
            !ProdClassTree::DeleteClass(code)) {
            stopped = true;
            break;
        }
        sp->DeleteRows(r, 1);
        // DeleteRows shifts the rows up; the row left over at the end is cut off here.
        sp->SetMaxRows(sp->MaxRows() - 1);
        CountMarks(level);
    }
    if (!stopped) {
        modTindrel::ShowFloatNotice(QStringLiteral("자료를 삭제하였습니다."), 500);
        const int last = sp->MaxRows();
        if (last == 0 || !sp->GetText(ColCode, last).isEmpty())
            AddEntryRow(level);
    }
    // One row is the entry row and is not counted; max keeps the number from going below zero.
    sp->SetText(ColName, 0,
                ProdClassTree::LevelName(level) + QStringLiteral("명(%1)").arg(std::max(0, sp->MaxRows() - 1)));
    if (sp->MaxRows() > 0)
        sp->setFocus();
}

// Moves the marked rows of list i under the one class marked in list i - 1. The target is the
// marked class, not the active row, so the two may differ.
void FrmProd_class::btnMove_Click(int i)
{
    // The left neighbour m_sp[i - 1] exists only from 1 upwards.
    if (i < 1 || i > 3)
        return;
    fpSpread* parent = m_sp[i - 1];
    fpSpread* sp = m_sp[i];
    const QString parentName = ProdClassTree::LevelName(i - 1);
    unmarkEntryRow(i - 1);
    const int parentMarks = MarkCount(i - 1);
    if (parentMarks == 0) {
        modMsgBox::MsgInfo(QStringLiteral("이동할 상위 분류(") + parentName + QStringLiteral(")에 체크를 하세요."));
        parent->setFocus();
        return;
    }
    if (parentMarks > 1) {
        modMsgBox::MsgInfo(QStringLiteral("상위분류(") + parentName +
                           QStringLiteral(")가 2개이상 선택되었습니다. 하나만 선택하세요."));
        parent->setFocus();
        return;
    }
    QString targetCode, targetName;
    for (int r = 1; r <= parent->MaxRows(); ++r)
        if (marked(parent, r) && !parent->GetText(ColCode, r).isEmpty()) {
            targetCode = parent->GetText(ColCode, r);
            targetName = parent->GetText(ColName, r);
            break;
        }
    if (targetCode.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("선택한 상위분류(") + parentName + QStringLiteral(")의 코드를 찾을 수 없습니다."));
        parent->setFocus();
        return;
    }
    unmarkEntryRow(i);
    // Collects the codes before the question, so the whole selection goes to ProdClassTree in one
    // call.
    QStringList codes;
    for (int r = 1; r <= sp->MaxRows(); ++r)
        if (marked(sp, r) && !sp->GetText(ColCode, r).isEmpty())
            codes << sp->GetText(ColCode, r);
    if (codes.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("이동할 하위분류(") + ProdClassTree::LevelName(i) +
                           QStringLiteral(")에 체크를 하세요."));
        sp->setFocus();
        return;
    }
    if (modMsgBox::MsgYesNo(QStringLiteral("선택한 자료들을 [") + targetName + QStringLiteral("]로 이동하시겠습니까?"),
                            QString(), true) != modMsgBox::AnsYes)
        return;
    const bool ok = i == 1   ? ProdClassTree::MoveMiddleClasses(codes, targetCode)
                    : i == 2 ? ProdClassTree::MoveSmallClasses(codes, targetCode)
                             : ProdClassTree::MoveProducts(codes, targetCode);
    if (!ok)
        return;  // nothing moved; the lists still show the tree as it is
    // Takes the moved rows out of this grid without a new query; reading the lists again shows
    // them under their new parent.
    removeMarkedRows(i);
    if (sp->MaxRows() > 0)
        sp->setFocus();
    else
        m_btnMove[i]->setFocus();
}

// Removes the marked rows that have a code; a row without one stays, which keeps the entry row.
void FrmProd_class::removeMarkedRows(int level)
{
    fpSpread* sp = m_sp[level];
    for (int r = 1; r <= sp->MaxRows();) {
        if (marked(sp, r) && !sp->GetText(ColCode, r).isEmpty()) {
            sp->DeleteRows(r, 1);
            sp->SetMaxRows(sp->MaxRows() - 1);
        } else {
            ++r;
        }
    }
    CountMarks(level);
    // Products have no entry row. Six rows left are six products on level 3, but five classes on
    // the other levels.
    const int listed = level == 3 ? sp->MaxRows() : std::max(0, sp->MaxRows() - 1);
    sp->SetText(ColName, 0, ProdClassTree::LevelName(level) + QStringLiteral("명(%1)").arg(listed));
}

// Handles the plain keys of a list. Setting the key to 0 marks it as used; otherwise the grid
// still gets it.
void FrmProd_class::listKey(int level, int* key)
{
    fpSpread* sp = m_sp[level];
    // F1 + 3 is F4, the key named on the delete buttons, so it works on the levels that have one.
    if (*key == VbKeys::F1 + 3 && level <= 2) {
        *key = 0;
        btnRecDel_Click(level);
    } else if (*key == VbKeys::Right && sp->ActiveCol() == ColName) {
        // Right from the name column goes to the next list and wraps round: level 3 leads to 0. An
        // empty list does not take the focus.
        fpSpread* next = m_sp[(level + 1) % 4];
        if (next->MaxRows() > 0) {
            *key = 0;
            next->setFocus();
        }
    } else if (*key == VbKeys::Left && sp->ActiveCol() == ColMark) {
        // Adding 3 modulo 4 is one step back without a negative index: level 0 leads to 3, level 2
        // to 1.
        fpSpread* prev = m_sp[(level + 3) % 4];
        if (prev->MaxRows() > 0) {
            *key = 0;
            prev->setFocus();
        }
    }
}

void FrmProd_class::Form_KeyDown(int* key, int shift)
{
    // F1 + 4 is F5, the key named on the refresh button.
    if (shift == 0 && *key == VbKeys::F1 + 4) {
        *key = 0;
        btnQuery_Click();
    }
}
