/*
 * Builds and runs three kinds of window over a master table: an editor for one record, a list with
 * search and deletion, and a picker that hands one record back as text. Each window is shaped by
 * the Setup it is constructed with, and hooks such as BeforeSave, ListConditions or AfterFill are
 * called at fixed points of that frame. The list and the picker open an editor by loading it,
 * setting its mode and showing it modally, in that order. After a save the editor calls SyncUpdate
 * on its caller, which rewrites one grid row from the editor's record instead of querying again.
 * Table and column names come from Setup and are joined into the SQL, while the values travel
 * beside it in the order of their question marks.
 */
#include "ui/controls/MasterForms.h"
#include "core/db/ColumnWidths.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_sel.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modCompileEnv.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/modSystem.h"
#include "ui/controls/FrmFindFldList.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCLimit.h"
#include "ui/controls/HCText.h"
#include "core/db/modDBMS_comn.h"
#include "ui/grid/Twips.h"
#include "ui/grid/SSPanel.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modExcel_sp.h"
#include "ui/grid/modFormIni.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"
#include "ui/grid/modSpreadPrint.h"

#include <QAbstractItemView>
#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kNotFound = QStringLiteral("검색된 결과가 없습니다.");

// The wait cursor and the grid's redraw for one query; both come back
// however the query ends.
class BusyGrid {
public:
    explicit BusyGrid(fpSpread* sp) : m_sp(sp)
    {
        // Qt keeps override cursors on a stack, so this push needs exactly one restore, which the
        // destructor does on every return path. Missing it would leave the wait cursor over the
        // whole application.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_sp->SetReDraw(false);
    }
    ~BusyGrid()
    {
        m_sp->SetReDraw(true);
        QApplication::restoreOverrideCursor();
    }
    // A copy would switch the redraw on and pop the cursor a second time when it is destroyed.
    BusyGrid(const BusyGrid&) = delete;
    BusyGrid& operator=(const BusyGrid&) = delete;

private:
    // Borrowed, so the grid must outlive this object; the users here create it on the stack of a
    // refresh of their own grid.
    fpSpread* m_sp;
};

QPushButton* addButton(QWidget* owner, QHBoxLayout* lay, const QString& text)
{
    auto* b = new QPushButton(text, owner);
    // In a dialog an auto-default button can be pressed by Return typed in another control. Return
    // is used here by the search box and the grid, so the buttons stay out of it.
    b->setAutoDefault(false);
    lay->addWidget(b);
    return b;
}

// "ocode = ?" with the login site, when the window shows one site's rows.
QString siteWhere(const QString& column, MasterValues& values)
{
    // An empty column name means the window is not split by site: no condition comes back and no
    // value is appended. Otherwise exactly one value goes in, and the caller must add the returned
    // text to its statement at the same point, or later question marks would get the wrong values.
    if (column.isEmpty())
        return {};
    values << int(modMain::CurSiteCode);
    return column + QStringLiteral(" = ?");
}

// An event filter that selects the whole text of one line edit whenever it gains the focus. It
// makes the box its parent, so it is deleted together with it and needs no owner of its own.
class SelectOnFocus : public QObject {
public:
    explicit SelectOnFocus(QLineEdit* box) : QObject(box), m_box(box) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        // The selection waits for the next turn of the event loop, because the mouse press that
        // brings the focus would place the cursor afterwards and drop a selection made now. With
        // the box as context the call is discarded if the box is gone by then.
        if (e->type() == QEvent::FocusIn)
            QTimer::singleShot(0, m_box, &QLineEdit::selectAll);
        // The event is only watched; returning true would keep the box from ever handling its
        // focus.
        return false;
    }

private:
    QLineEdit* m_box;
};

// Finds the grid row a saved record belongs to. Mode 1 appends a row, so a grid of 12 rows grows
// to 13 and row becomes 13; in another mode it is the active row. That can be below 1 when no row
// is active, so callers test it before writing.
void setTarget(fpSpread* sp, int eUpdateMode, int& row)
{
    row = sp->ActiveRow();
    if (eUpdateMode == 1) {
        sp->SetMaxRows(sp->MaxRows() + 1);
        row = sp->MaxRows();
    }
}
}

// ---------------------------------------------------------------- columns

ListColumn ListColumn::Field(const QString& header, double width, const QString& field, Kind kind)
{
    ListColumn c;
    c.header = header;
    c.width = width;
    c.field = field;
    c.kind = kind;
    return c;
}

// A column whose text is computed by f from the whole record and not read from a single field.
// Kind, decimals, hidden, locked and summed keep their defaults until the set-up changes them.
ListColumn ListColumn::Made(const QString& header, double width, std::function<QString(const MasterRecord&)> f)
{
    ListColumn c;
    c.header = header;
    c.width = width;
    c.make = std::move(f);
    return c;
}

// The order of the names is the order of preference. A column missing from the record reads as
// empty, so it is passed over like a blank one; with none filled the result is empty.
QString FirstFilled(const MasterRecord& r, const QStringList& columns)
{
    for (const QString& c : columns)
        if (!r.value(c).isEmpty())
            return r.value(c);
    return {};
}

// The space is put in whatever the values are, so two empty columns give a single space and not an
// empty text.
QString Joined(const MasterRecord& r, const QString& a, const QString& b)
{
    return r.value(a) + QLatin1Char(' ') + r.value(b);
}

namespace MasterGrid {
// Grid columns count from 1 and the list from 0, hence cols[c - 1]; row 0 of the grid is the
// header. The common design runs first so that the settings of each column are laid over it and
// not lost under it.
void Design(fpSpread* sp, const QList<ListColumn>& cols)
{
    modSpread60::CommonSpreadDesign(sp, true, true, true, true, true);
    sp->SetMaxCols(int(cols.size()));
    for (int c = 1; c <= cols.size(); ++c) {
        const ListColumn& lc = cols[c - 1];
        sp->SetText(c, 0, lc.header);
        sp->SetColWidth(c, lc.width);
        if (lc.kind == ListColumn::Whole)
            modSpread60::SetNumberCol(sp, c, true);
        else if (lc.kind == ListColumn::Number)
            modSpread60::SetNumberCell(sp, c, lc.decimals, true);
        if (lc.hidden)
            modSpread60::SetColHidden(sp, c, true);
        // Only a column marked as not locked is touched; the others stay as the common design left
        // them.
        if (!lc.locked)
            modSpread60::SetColLock(sp, c, false, false);
    }
}

// Serves both a row from a query and a record taken from an editor, so a column function must cope
// with a record that lacks the columns of joined tables.
void FillRow(fpSpread* sp, int row, const QList<ListColumn>& cols, const MasterRecord& r)
{
    for (int c = 1; c <= cols.size(); ++c)
        sp->SetText(c, row, cols[c - 1].Cell(r));
}

void Fill(fpSpread* sp, const QList<ListColumn>& cols, const MasterRows& rows)
{
    // Sets the row count to the size of the result, so that each record has its row before it is
    // written: record 0 goes to grid row 1.
    sp->SetMaxRows(rows.Count());
    for (int r = 0; r < rows.Count(); ++r)
        FillRow(sp, r + 1, cols, rows.Row(r));
    // The total row appears only when some column is summed and there is at least one record. An
    // empty result therefore leaves the grid at 0 rows, which the windows read as "nothing found".
    bool summed = false;
    for (const ListColumn& c : cols)
        summed = summed || c.summed;
    if (!summed || rows.Count() == 0)
        return;
    modSpread60::AddGrandTotalRow(sp, 1, true, QStringLiteral("[합 계]"));
    for (int c = 1; c <= cols.size(); ++c)
        if (cols[c - 1].summed)
            modSpread60::SetColSumFormula(sp, c);
}
}

// ---------------------------------------------------------------- editor

MasterEditorForm::MasterEditorForm(const QString& formName, const QString& caption, Setup setup, QWidget* parent)
    : TaskForm(formName, Kind::Dialog, parent), m_setup(std::move(setup))
{
    SetCaption(caption);
    // A set-up that names no required fields still gets one: field 1 under the name caption, with
    // a zero counted as empty.
    if (m_setup.required.isEmpty())
        m_setup.required = {{1, m_setup.nameCaption, true}};
    BuildUi();
}

void MasterEditorForm::BuildUi()
{
    // Lays the fields out in blocks that stand side by side, each a grid with labels in column 0
    // and boxes from column 1. The blocks appear in the order in which the fields first mention
    // them, not by block number.
    auto* root = new QVBoxLayout(this);
    auto* blocks = new QHBoxLayout;
    struct Block {
        QGridLayout* grid = nullptr;
        // Row -1 stands for "no row yet": the first field moves it to 0, and a first field marked
        // as beside the previous one still opens a row.
        int row = -1, col = 0;
        QLabel* label = nullptr;  // the label panel of the last row that has one
        int labelRow = 0;
    };
    QMap<int, Block> byBlock;
    for (const Field& f : m_setup.fields) {
        Block& b = byBlock[f.block];
        if (!b.grid) {
            b.grid = new QGridLayout;
            blocks->addLayout(b.grid);
        }
        QWidget* box = nullptr;
        // A field with its own control factory never enters m_fields. Loading, saving and the
        // length check pass it by, so the window has to carry its value through ShowExtra and
        // ExtraColumns.
        if (f.control) {
            box = f.control(this);
        } else {
            auto* t = new HCText(this);
            t->setObjectName(QStringLiteral("htField%1").arg(f.index));
            t->SetAcceptType(f.acceptType);
            modSystem::SetHanMode(f.korean, t->txtBox());
            m_fields.insert(f.index, t);
            box = t;
        }
        // The field goes on in the current row. After a box in column 1, a join label takes column
        // 2 and the new box column 3; without the label the box takes column 2. No entry in
        // m_labels is made for it.
        if (f.besidePrevious && b.row >= 0) {
            if (!f.joinLabel.isEmpty())
                b.grid->addWidget(new QLabel(f.joinLabel, this), b.row, ++b.col);
            b.grid->addWidget(box, b.row, ++b.col);
            continue;
        }
        ++b.row;
        b.col = 1;
        // A row without a caption goes on with the field above it (a second
        // address line): the label above stands beside both, no blank panel.
        if (f.caption.isEmpty() && b.label) {
            // A widget already in a grid layout has to be taken out and added again to change its
            // span. With the label in row 2 and the new box in row 3 the span becomes 3 - 2 + 1 =
            // 2 rows.
            b.grid->removeWidget(b.label);
            b.grid->addWidget(b.label, b.labelRow, 0, b.row - b.labelRow + 1, 1);
            // Several field numbers may point to the same label, so changing the label of one
            // changes what stands beside the others.
            if (!f.control)
                m_labels.insert(f.index, b.label);
            b.grid->addWidget(box, b.row, 1);
            continue;
        }
        // A label panel of the window look: raised, recoloured at load.
        auto* label = new SSPanel(f.caption, this);
        b.label = label;
        b.labelRow = b.row;
        label->SetBackColor(modMain::ColPanelDesign);
        // The star only sets the colour. What is checked on saving is m_setup.required, so both
        // must be kept in step by the set-up.
        if (f.caption.startsWith(QLatin1Char('*')))
            label->SetForeColor(modMain::ColRequired);
        // A label of an ordinary field is found by its field number, that of an own control by the
        // object name "lbl_" plus the control's name. The factory must therefore have named the
        // control before it returns.
        if (!f.control)
            m_labels.insert(f.index, label);
        else
            label->setObjectName(QStringLiteral("lbl_") + box->objectName());
        b.grid->addWidget(label, b.row, 0);
        b.grid->addWidget(box, b.row, 1);
        // The tick for automatic codes is made only beside field 0, for number codes and for text
        // codes of a given width. Elsewhere m_chkAutoCode stays null, which the rest of the editor
        // tests for.
        if (!f.control && f.index == 0 &&
            (m_setup.code == CodeKind::Number || (m_setup.code == CodeKind::Text && m_setup.codeWidth > 0))) {
            m_chkAutoCode = new QCheckBox(QStringLiteral("자동(&A)"), this);
            m_chkAutoCode->setChecked(true);
            b.grid->addWidget(m_chkAutoCode, b.row, ++b.col);
        }
    }
    // Asking for block 0 creates it when no field used it, so the flags below always have a grid
    // to stand in.
    Block& first = byBlock[0];
    if (!first.grid) {
        first.grid = new QGridLayout;
        blocks->addLayout(first.grid);
    }
    for (const auto& fl : m_setup.flags) {
        auto* chk = new QCheckBox(fl.second, this);
        m_flags.insert(fl.first, chk);
        // The flags take the rows after the last field, one each, and move first.row on; the row
        // remembered below thus includes them.
        first.grid->addWidget(chk, ++first.row, 1);
    }
    // Columns of different lengths keep their rows at the top.
    if (byBlock.size() > 1)
        for (const Block& b : std::as_const(byBlock))
            b.grid->setRowStretch(b.row + 1, 1);
    // Keeps the last used row of each block, so that AddBelowFields can go on from there after
    // this function's local data is gone.
    for (auto it = byBlock.constBegin(); it != byBlock.constEnd(); ++it)
        m_blockGrids.insert(it.key(), {it.value().grid, it.value().row});
    root->addLayout(blocks);
    m_extra = new QHBoxLayout;
    root->addLayout(m_extra);
    root->addWidget(new QLabel(QStringLiteral("『 *는 필수입력』"), this));
    auto* buttons = new QHBoxLayout;
    m_buttons = buttons;
    m_chkContinueAdd = new QCheckBox(QStringLiteral("계속 등록하기(&N)"), this);
    // Stays hidden until an opener shows it for a new record; editing an existing one has nothing
    // to continue with.
    m_chkContinueAdd->setVisible(false);
    buttons->addWidget(m_chkContinueAdd);
    buttons->addStretch();
    m_btnSave = addButton(this, buttons, QStringLiteral("저장 F2"));
    m_btnClose = addButton(this, buttons, QStringLiteral("닫기 &C"));
    root->addLayout(buttons);

    // Only a typed code needs the filter, which guards a locked code and checks a new one for
    // duplicates. With a database-made key, field 0 is an ordinary field.
    if (HCText* code = htField(0); code && m_setup.code != CodeKind::Database)
        code->txtBox()->installEventFilter(this);
    // The clicked signal comes from the user and not from setChecked, so an opener that sets the
    // tick does not overwrite the stored choice.
    if (m_setup.continuePerWorkstation)
        connect(m_chkContinueAdd, &QCheckBox::clicked, this, Slot("chkCun_Click", [this](bool on) {
                    VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config"), continueKey(),
                                            on ? QStringLiteral("1") : QStringLiteral("0"));
                }));
    connect(m_btnSave, &QPushButton::clicked, this, Slot("btnSave_Click", [this] { btnSave_Click(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    // For the same reason setChecked in Form_Load does not reach this handler, and Form_Load has
    // to call ApplyAutoCode itself.
    if (m_chkAutoCode)
        connect(m_chkAutoCode, &QCheckBox::clicked, this, Slot("chkAutoCode_Click", [this](bool on) {
                    if (m_visible)
                        VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config"), autoCodeKey(),
                                                on ? QStringLiteral("1") : QStringLiteral("0"));
                    if (m_chkAutoCode->isEnabled())
                        ApplyAutoCode(m_visible);
                }));
}

void MasterEditorForm::Form_Load()
{
    // Brings the editor back to its starting state on each load. Because the mode is reset and the
    // boxes are emptied, SetFormMode has to come after Load; the other way round the loaded record
    // would be lost.
    modMain::InitFormLook(this, true);
    m_mode = 0;
    m_shown = false;
    m_firstActivate = true;
    if (m_chkAutoCode) {
        // Anything but a stored "0" counts as on, so a workstation without the setting starts with
        // automatic codes.
        m_chkAutoCode->setChecked(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"), autoCodeKey(),
                                                         QStringLiteral("1")) != QLatin1String("0"));
        ApplyAutoCode(false);
    }
    // A box as wide as the text it takes (bytes: a Hangul syllable counts
    // two), unless the window gave it a width of its own.
    const int charWidth = fontMetrics().averageCharWidth();
    for (const Field& f : m_setup.fields)
        if (f.maxLength > 0 && !f.control) {
            HCText* t = htField(f.index);
            t->SetMaxLength(f.maxLength);
            // The width is counted in average characters with 2 to spare and kept between 4 and
            // 30: a length of 10 gives 12, a length of 2 gives 6 and a length of 100 gives 32.
            if (t->minimumWidth() == 0)
                t->setMinimumWidth(charWidth * (std::clamp(f.maxLength, 4, 30) + 2));
        }
    ClearFields();
    // Set last, because ClearFields and the automatic code handler use it to tell loading from
    // use; before this point the focus is not moved and no setting is written.
    m_visible = true;
}

// With automatic codes on, the box is locked, skipped by Tab and emptied, since the number is only
// drawn on saving; a code typed before is dropped. Switched off, the box opens again and takes the
// focus if asked.
void MasterEditorForm::ApplyAutoCode(bool focus)
{
    HCText* code = htField(0);
    if (!code || !m_chkAutoCode)
        return;
    const bool on = m_chkAutoCode->isChecked();
    code->SetLocked(on);
    code->txtBox()->setFocusPolicy(on ? Qt::NoFocus : Qt::StrongFocus);
    if (on)
        code->SetText(QString());
    else if (focus)
        code->txtBox()->setFocus();
}

void MasterEditorForm::ClearFields()
{
    // Number boxes, those with accept type 1, start at "0" and the others empty.
    for (HCText* t : std::as_const(m_fields))
        t->SetText(t->AcceptType() == 1 ? QStringLiteral("0") : QString());
    for (QCheckBox* c : std::as_const(m_flags))
        c->setChecked(false);
    // An empty m_loaded means there is no earlier state to compare with; RecSave would then write
    // every column and not only the changed ones.
    m_loaded.clear();
    m_code = 0;
    if (!m_visible || !isVisible())
        return;
    HCText* code = htField(0);
    // The cursor goes to the code when it can be typed, otherwise to field 1, so that entry starts
    // at the first box open to the user.
    if (code && !code->Locked())
        code->txtBox()->setFocus();
    else if (HCText* name = htField(1))
        name->txtBox()->setFocus();
}

void MasterEditorForm::SetFormMode(int Mode, QWidget* Frm, const QString& param)
{
    m_mode = Mode;
    // Without a caller the earlier one is kept, so a change of mode alone does not cut the link
    // that SyncUpdate needs.
    if (Frm)
        m_caller = Frm;
    // Mode 1 is a new record and param the name to start with; mode 2 edits, and param is the key
    // of the record to load.
    if (Mode == 1) {
        SetCaption(m_setup.entity + QStringLiteral(" - 『신규입력』"));
        if (!param.isEmpty() && htField(m_setup.nameIndex))
            htField(m_setup.nameIndex)->SetText(param);
    } else if (Mode == 2) {
        SetCaption(m_setup.entity + QStringLiteral(" - 『수정』"));
        // Without a typed code field 0 is an ordinary field.
        if (HCText* code = htField(0); code && m_setup.code != CodeKind::Database) {
            code->SetLocked(true);
            code->txtBox()->setFocusPolicy(Qt::NoFocus);
        }
        // The tick may still be on from the stored setting. Disabling it keeps a click from
        // emptying the code of a record being edited, and on saving it counts only in mode 1.
        if (m_chkAutoCode)
            m_chkAutoCode->setEnabled(false);
        LoadRecord(param);
    }
}

void MasterEditorForm::LoadRecord(const QString& param)
{
    // A text code is passed on as it stands, so "0012" keeps its zeros; for the other kinds the
    // text becomes an integer.
    if (m_setup.code == CodeKind::Text)
        DispRec(param);
    else
        DispRec(int(VbVal(param)));
}

void MasterEditorForm::DispRec(int code) { dispKey(code); }

void MasterEditorForm::DispRec(const QString& textCode) { dispKey(textCode); }

void MasterEditorForm::dispKey(const QVariant& key)
{
    // Every column is read, because the fields, the flags and ShowExtra each pick theirs by name
    // from the same row.
    MasterRows q = MasterData::Query(QStringLiteral("SELECT * FROM ") + m_setup.table + (QStringLiteral(" WHERE ") + m_setup.keyColumn + QStringLiteral(" = ?")),
                                     {key});
    if (q.Count() == 0)
        return;
    const MasterRecord r = q.Row(0);
    for (const Field& f : m_setup.fields)
        if (!f.control)
            htField(f.index)->SetText(r.value(f.column));
    for (auto it = m_flags.constBegin(); it != m_flags.constEnd(); ++it)
        it.value()->setChecked(r.value(it.key()).toInt() != 0);
    // A database-made key may have no box, so it is kept in m_code, from where Code() and
    // keyValue() take it.
    if (m_setup.code == CodeKind::Database)
        m_code = r.value(m_setup.keyColumn).toLongLong();
    ShowExtra(r);
    // The state to compare with is read back from the boxes and not taken from the row, so a
    // number that a box shows in another form does not count as a change. ShowExtra must have run
    // before, since Record() also collects the window's own columns.
    m_loaded = Record();
    LoadedColumns(m_loaded, r);
}

bool MasterEditorForm::ContinueDefault() const
{
    // Without a setting per workstation the answer is always yes; with it, only a stored "0" means
    // no.
    return !m_setup.continuePerWorkstation ||
           VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"), continueKey(), QStringLiteral("1")) !=
               QLatin1String("0");
}

QString MasterEditorForm::Code() const
{
    if (m_setup.code == CodeKind::Database)
        return QString::number(m_code);
    return htField(0) ? htField(0)->Text() : QString();
}

QVariant MasterEditorForm::keyValue() const
{
    // The key is bound in the type of its kind: text as text, a database key as a 64-bit number
    // and a typed number as an integer.
    if (m_setup.code == CodeKind::Text)
        return Code();
    if (m_setup.code == CodeKind::Database)
        return m_code;
    return int(VbVal(Code()));
}

// Collects the record as it stands in the window, as texts by column name. Saving, the comparison
// with the loaded state and the callers' grid rows all build on it.
MasterRecord MasterEditorForm::Record() const
{
    MasterRecord r;
    for (const Field& f : m_setup.fields) {
        if (f.control)
            continue;
        QString v = htField(f.index)->Text();
        // The cut happens here, so the length check and the comparison in RecSave already see the
        // shortened text and not what is in the box.
        if (f.cutOnSave > 0)
            v = modCompileEnv::LeftByte(v, short(f.cutOnSave), true);
        r.insert(f.column, v);
    }
    for (auto it = m_flags.constBegin(); it != m_flags.constEnd(); ++it)
        r.insert(it.key(), it.value()->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // Runs after the fields and flags so that the window's own values win over them. The database
    // key is put in afterwards and cannot be replaced by the hook.
    ExtraColumns(r);
    if (m_setup.code == CodeKind::Database)
        r.insert(m_setup.keyColumn, Code());
    return r;
}

void MasterEditorForm::showExists() const
{
    modMsgBox::MsgInfo(QStringLiteral("『") + Code() + QStringLiteral("』") +
                       QStringLiteral("는 이미 존재하는 코드입니다."));
}

bool MasterEditorForm::ValidateCode()
{
    HCText* code = htField(0);
    // There is something to check only for a new record whose code is typed by hand. Returning
    // true here means "no objection", not that a code was found to be free.
    if (m_mode != 1 || !code || m_setup.code == CodeKind::Database || (m_chkAutoCode && m_chkAutoCode->isChecked()))
        return true;
    // An empty or zero code is let through, so the user can leave the box; the required check in
    // btnSave_Click deals with it.
    if (m_setup.code == CodeKind::Text ? code->Text().isEmpty() : int(VbVal(code->Text())) == 0)
        return true;
    // A count that could not be read becomes 0 and passes. That is no loss, because the unique key
    // is tested again when the record is inserted.
    if (MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM ") + m_setup.table + (QStringLiteral(" WHERE ") + m_setup.keyColumn + QStringLiteral(" = ?")),
                          {keyValue()})
            .toInt() == 0)
        return true;
    modMsgBox::MsgInfo(QStringLiteral("『") + code->Text() + QStringLiteral("』") + m_setup.codeExists);
    code->txtBox()->setFocus();
    return false;
}

bool MasterEditorForm::AutoCodeOn() const { return m_chkAutoCode && m_chkAutoCode->isChecked(); }

QString MasterEditorForm::NextCode()
{
    if (m_setup.code == CodeKind::Text)
        return modMySQL_Func::GetNextCode(m_setup.table, m_setup.keyColumn, short(m_setup.codeWidth),
                                          AutoCodeOn() || !htField(0) ? QString() : htField(0)->Text());
    // One more than the highest code: 1, 2 and 7 give 8, so gaps are not filled, and an empty
    // table gives 0 + 1 = 1. Nothing is reserved, so two workstations can draw the same number;
    // InsertRecord sorts that out.
    return QString::number(
        MasterData::Value(QStringLiteral("SELECT IFNULL(MAX(code), 0) + 1 FROM ") + m_setup.table).toInt());
}

bool MasterEditorForm::btnSave_Click()
{
    // The checks run from cheap to costly and stop at the first that fails, with the window still
    // open and nothing written. CheckRequired answers true when the box is missing its value.
    for (const Required& q : std::as_const(m_setup.required))
        if (HCText* t = htField(q.index); t && modFrmCtrl::CheckRequired(t->txtBox(), q.caption, q.zeroIsEmpty))
            return false;
    if (!BeforeSave())
        return false;
    if (!textsFit())
        return false;
    HCText* code = htField(0);
    // A number code is checked in any case, a text code only when the window offers automatic
    // codes. A database key is skipped, as it does not exist before the insert.
    if (m_setup.code != CodeKind::Database && code && (m_setup.code == CodeKind::Number || m_chkAutoCode)) {
        // The number is drawn as late as possible, after the other checks, to keep short the time
        // in which another workstation can take it.
        if (m_mode == 1 && AutoCodeOn())
            code->SetText(NextCode());
        // Zero counts as empty here. A number query that failed turns into "0" and is stopped at
        // this point.
        if (modFrmCtrl::CheckRequired(code->txtBox(), QStringLiteral("코드"), true))
            return false;
    }
    if (!RecSave()) {
        SaveFailed();
        return false;
    }
    // Code and name with a NUL character between them, the same form a picker gives by default, so
    // an opener can split both alike.
    if (m_mode == 1)
        m_addedRec = Code() + QChar(0) + (htField(m_setup.nameIndex) ? htField(m_setup.nameIndex)->Text() : QString());
    AfterSave();
    // A caller that is no sync target, or no caller at all, is passed over. This has to come
    // before ClearFields or Unload, because SyncUpdate reads the record from the boxes.
    if (auto* target = dynamic_cast<MasterSyncTarget*>(m_caller.data()))
        target->SyncUpdate(this, m_mode);
    modTindrel::ShowFloatNotice(QStringLiteral("자료가 저장되었습니다."));
    // To continue, the boxes are emptied and the mode stays as it is, so the next save adds
    // another record. The code box is then locked or opened again to match the tick.
    if (m_chkContinueAdd->isChecked()) {
        ClearFields();
        if (m_mode == 1 && m_chkAutoCode)
            ApplyAutoCode(false);
    } else {
        Unload();
    }
    return true;
}

bool MasterEditorForm::textsFit()
{
    // A box limits what is typed, not what is handed to it (a name to start
    // with, a paste, a text set by a window): what is longer than its
    // column is said here, never left to the server. A text as it was
    // loaded is the server's own and is not measured again.
    const MasterRecord r = Record();
    // Carries the last caption on to fields without one, so a second address line is named by the
    // label it stands beside.
    QString caption;
    for (const Field& f : m_setup.fields) {
        if (!f.caption.isEmpty())
            caption = f.caption;
        // Skipped are own controls, fields without a column and columns that ExtraColumns took
        // out, since they are not written from this box.
        HCText* box = f.control ? nullptr : htField(f.index);
        if (!box || f.column.isEmpty() || !r.contains(f.column))
            continue;
        if (m_mode == 2 && m_loaded.contains(f.column) && m_loaded.value(f.column) == r.value(f.column))
            continue;
        const ColumnWidths::Overlong o = ColumnWidths::Check(m_setup.table, {{f.column, r.value(f.column)}});
        if (!o)
            continue;
        QString name = caption;
        // Stars and padding spaces belong to the label's look: "*품 명" is named "품명" in the
        // message.
        name.remove(QLatin1Char('*')).remove(QLatin1Char(' '));
        modMsgBox::MsgInfo(ColumnWidths::Message(name, o));
        box->txtBox()->setFocus();
        return false;
    }
    return true;
}

MasterValues MasterEditorForm::rowValues(QStringList& columns) const
{
    MasterValues v;
    // The record as the window has it: the fields, the flags and the window's
    // own columns (ExtraColumns may also drop or change a field's).
    const MasterRecord r = Record();
    // The key starts out as taken, so no loop below can list it as a data column. It is added by
    // InsertRecord or used in the WHERE clause.
    QSet<QString> taken{m_setup.keyColumn};
    for (const Field& f : m_setup.fields) {
        // Field 0 is left out as it is normally the code. With a database-made key it is an
        // ordinary field, and the last loop picks up its column as text.
        if (f.control || f.index == 0 || !r.contains(f.column))
            continue;
        columns << f.column;
        taken << f.column;
        // A number box left empty stores 0.
        if (f.acceptType == 1)
            v << VbVal(r.value(f.column));
        else
            v << r.value(f.column);
    }
    // Flags are bound as integers; a flag missing from the record reads as empty and so becomes 0.
    for (auto it = m_flags.constBegin(); it != m_flags.constEnd(); ++it) {
        columns << it.key();
        taken << it.key();
        v << r.value(it.key()).toInt();
    }
    // What is left are the columns added by ExtraColumns. Names and values are appended in pairs
    // throughout, because both callers match them by position.
    for (auto it = r.constBegin(); it != r.constEnd(); ++it)
        if (!taken.contains(it.key())) {
            columns << it.key();
            v << it.value();
        }
    return v;
}

bool MasterEditorForm::RecSave()
{
    // The same name is allowed after a question. Answering no returns false, so the window stays
    // open with what was entered.
    if (m_setup.nameDuplicate && htField(1)) {
        const QString name = htField(1)->Text();
        QString nameCol;
        for (const Field& f : m_setup.fields)
            if (f.index == 1)
                nameCol = f.column;
        MasterValues dv{name};
        QString dup = QStringLiteral("SELECT COUNT(*) FROM ") + m_setup.table + QStringLiteral(" WHERE ") + nameCol +
                      QStringLiteral(" = ?");
        // A record being edited would otherwise find itself and ask about its own name.
        if (m_mode == 2) {
            dup += QStringLiteral(" AND code <> ?");
            dv << keyValue();
        }
        // The same name at another site does not count when the table keeps its rows by site.
        if (!m_setup.duplicateSiteColumn.isEmpty()) {
            dup += QStringLiteral(" AND ") + m_setup.duplicateSiteColumn + QStringLiteral(" = ?");
            dv << int(modMain::CurSiteCode);
        }
        if (MasterData::Value(dup, dv).toInt() > 0 &&
            modMsgBox::MsgYesNo(QStringLiteral("『") + name + QStringLiteral("』는 이미 등록된 ") +
                                    m_setup.nameCaption + QStringLiteral("입니다.\r\n\r\n그래도, 등록하시겠습니까?"),
                                QStringLiteral("동일 ") + m_setup.nameCaption + QStringLiteral(" 발견"),
                                false) != modMsgBox::AnsYes)
            return false;
    }
    QStringList cols;
    MasterValues vals = rowValues(cols);
    if (m_mode == 1) {
        // Catches a code already in use before a transaction is opened.
        if (m_setup.code != CodeKind::Database &&
            MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM ") + m_setup.table + (QStringLiteral(" WHERE ") + m_setup.keyColumn + QStringLiteral(" = ?")),
                              {keyValue()})
                    .toInt() > 0) {
            showExists();
            return false;
        }
        if (!InsertRecord(cols, vals))
            return false;
    } else {
        // Only the columns that changed since the record was shown.
        const MasterRecord now = Record();
        QStringList sets;
        MasterValues uv;
        for (int i = 0; i < cols.size(); ++i) {
            // Compares the texts as shown, not the bound values. If only the name was changed, the
            // statement has a single "name = ?" and two values, the name and the key.
            if (!m_loaded.isEmpty() && m_loaded.value(cols[i]) == now.value(cols[i]))
                continue;
            sets << cols[i] + QStringLiteral(" = ?");
            uv << vals[i];
        }
        // Stops here because an UPDATE with an empty SET list would not be valid SQL.
        if (sets.isEmpty()) {
            modMsgBox::MsgNotSaved(m_setup.noChange);
            return false;
        }
        // The key goes in last, to match the question mark of the WHERE clause after those of the
        // SET list.
        uv << keyValue();
        const MasterData::Outcome o = MasterData::Execute(QStringLiteral("UPDATE ") + m_setup.table +
                                                              QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                                                              (QStringLiteral(" WHERE ") + m_setup.keyColumn + QStringLiteral(" = ?")),
                                                          uv);
        // A refused statement was reported by the query service already.
        if (o == MasterData::Outcome::NoChange)
            modMsgBox::MsgNotSaved(QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다."));
        if (o != MasterData::Outcome::Done)
            return false;
    }
    // The saved state becomes the new base for comparison, so a further save from the same window
    // writes only what changed after this one.
    m_loaded = Record();
    return true;
}

bool MasterEditorForm::InsertRecord(const QStringList& columns, const MasterValues& values)
{
    const bool autoCode = m_chkAutoCode && m_chkAutoCode->isChecked();
    // The key decides between workstations: a code taken meanwhile is a
    // duplicate key; the automatic code then takes the next number.
    for (int attempt = 0;; ++attempt) {
        // Fresh copies for each attempt: the key is put in front and InsertColumns may add more,
        // which would pile up over the retries. keyValue() is read again too, and so picks up a
        // newly drawn number.
        QStringList cols = columns;
        MasterValues vals = values;
        if (m_setup.code != CodeKind::Database) {
            cols.prepend(m_setup.keyColumn);
            vals.prepend(keyValue());
        }
        InsertColumns(cols, vals);
        // One mark per column, so three columns give "?, ?, ?". InsertColumns must therefore add
        // to both lists equally.
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i)
            marks << QStringLiteral("?");
        // The record and the rows that follow it are kept together or not at all.
        SqlTransaction tx;
        // A duplicate key is expected here and dealt with below, so the transaction does not
        // report it to the user.
        tx.SetReport(false);
        const SqlResult r = MasterData::Run(tx,
                                            QStringLiteral("INSERT INTO ") + m_setup.table + QStringLiteral(" (") +
                                                cols.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                                marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                                            vals);
        // 1062 is MySQL's duplicate key error. When the number is made during the insert, going
        // round again calls InsertColumns anew. Attempts 0 to 4 may repeat, so there are at most
        // six tries before the failure is passed on.
        if (r.Failed() && r.ErrorNumber() == 1062 && m_setup.numberedOnInsert && attempt < 5) {
            tx.Rollback();
            continue;
        }
        // The rollback comes before the message, so that no transaction is held open while the box
        // waits for an answer. Only an automatic code is replaced; a typed one is the user's to
        // change.
        if (r.Failed() && r.ErrorNumber() == 1062 && m_setup.code != CodeKind::Database) {
            tx.Rollback();
            if (autoCode && attempt < 5) {
                htField(0)->SetText(NextCode());
                continue;
            }
            showExists();
            return false;
        }
        // From here on a failure is unexpected and is reported again, which covers the statements
        // of AfterInsert.
        tx.SetReport(true);
        // A text code that is not a number gives 0 here. The check after the commit therefore
        // binds keyValue() for text codes and not this number.
        const long long code = m_setup.code == CodeKind::Database ? r.InsertId() : keyValue().toLongLong();
        // AfterInsert writes on the same transaction and is reached only when the row went in. If
        // it returns false, the record itself is rolled back with it.
        bool kept = r.status() == SqlResult::Status::Done && AfterInsert(tx, int(code));
        if (kept) {
            const SqlResult c = tx.CommitResult();
            // A lost reply to the commit: the row tells whether it was kept.
            kept = c.Ok() ||
                   (c.Unknown() && MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM ") + m_setup.table +
                                                         (QStringLiteral(" WHERE ") + m_setup.keyColumn + QStringLiteral(" = ?")),
                                                     {m_setup.code == CodeKind::Text ? keyValue() : QVariant(code)})
                                           .toInt() > 0);
        }
        if (!kept) {
            tx.Rollback();
            modMsgBox::MsgInfo(QStringLiteral("자료저장을 실패하였습니다."));
            return false;
        }
        // Set only once the record is known to be kept. From then on Code() and Record() give the
        // new key, which the added record and the caller's grid row rely on.
        if (m_setup.code == CodeKind::Database)
            m_code = code;
        return true;
    }
}

void MasterEditorForm::AddBelowFields(int block, QWidget* panel)
{
    // A block that no field or flag uses is not known here, and the panel is then not placed at
    // all.
    auto it = m_blockGrids.find(block);
    if (it == m_blockGrids.end())
        return;
    QGridLayout* grid = it->first;
    // Moves the remembered row on, so a second panel lands below the first. With the last row at 4
    // the panel takes row 5 and the stretch goes to row 6.
    const int row = ++it->second;
    // The stretch that keeps the rows at the top moves below the panel.
    grid->setRowStretch(row, 0);
    grid->addWidget(panel, row, 0, 1, std::max(1, grid->columnCount()));
    grid->setRowStretch(row + 1, 1);
}

void MasterEditorForm::showEvent(QShowEvent* e)
{
    TaskForm::showEvent(e);
    m_shown = true;
    // Queued, so that the window has finished showing before FirstActivate runs, which may ask for
    // the right and unload the window again.
    if (m_firstActivate)
        QMetaObject::invokeMethod(this, [this] { Guarded("Form_Activate", [this] { FirstActivate(); }); },
                                  Qt::QueuedConnection);
}

bool MasterEditorForm::FirstActivate()
{
    if (!m_firstActivate)
        return true;
    // Cleared before anything else, so a second call still waiting in the queue finds nothing to
    // do. Loading the form sets it again.
    m_firstActivate = false;
    FirstShown();
    // An empty right means no check. When the right is refused the window closes itself, and false
    // tells the caller not to go on with it.
    if (m_setup.right.isEmpty() || modMain_SQL::PassAuthority(m_setup.right, m_setup.rightTitle))
        return true;
    Unload();
    return false;
}

void MasterEditorForm::Form_QueryUnload(int* cancel, int unloadMode)
{
    // Closing a modal editor of this kind only hides it: the opener's ShowModal returns while the
    // form is still loaded and its values can be read. The opener then has to unload it. An unload
    // by the application goes through.
    if (m_setup.hideOnClose && Visible() && IsModal() && unloadMode != UnloadByApp) {
        *cancel = 1;
        Hide();
    }
}

void MasterEditorForm::Form_KeyDown(int* key, int shift)
{
    // F1 + 1 is F2, as on the button. The key is set to 0 before saving, so it counts as used even
    // while a message box is open.
    if (*key == (VbKeys::F1 + 1) && shift == 0) {
        *key = 0;
        btnSave_Click();
    }
}

bool MasterEditorForm::eventFilter(QObject* o, QEvent* e)
{
    HCText* code = htField(0);
    if (code && o == code->txtBox()) {
        if (e->type() == QEvent::KeyPress && m_mode == 2) {
            auto* ke = static_cast<QKeyEvent*>(e);
            // Only keys that would write a character bring the message and are swallowed; arrows,
            // Tab and the like carry no printable text and go on.
            if (!ke->text().isEmpty() && ke->text()[0].isPrint()) {
                modMsgBox::MsgInfo(m_setup.codeLocked);
                return true;
            }
        }
        // Not when a box or a popup takes the focus for a moment.
        if (e->type() == QEvent::FocusOut && m_visible) {
            // ValidateCode opens a message box itself. Without the test of the reason, the focus
            // lost to that box would start the same check again.
            const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
            if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
                Guarded("htField_LostFocus", [this] { ValidateCode(); });
        }
    }
    return TaskForm::eventFilter(o, e);
}

// ---------------------------------------------------------------- list

MasterListForm::MasterListForm(const QString& formName, const QString& caption, Setup setup, QWidget* parent)
    : TaskForm(formName, Kind::Task, parent), m_setup(std::move(setup))
{
    SetCaption(caption);
    BuildUi();
}

void MasterListForm::BuildUi()
{
    auto* root = new QVBoxLayout(this);
    m_pnlTop = new QWidget(this);
    m_topBar = new QHBoxLayout(m_pnlTop);
    m_topBar->setContentsMargins(0, 0, 0, 0);
    m_btnPrint = addButton(this, m_topBar, QStringLiteral("인쇄 F7"));
    m_btnExcel = addButton(this, m_topBar, QStringLiteral("엑셀 F8"));
    m_topBar->addStretch();
    auto* countLabel = new QLabel(m_setup.countCaption, this);
    m_topBar->addWidget(countLabel);
    m_lblRecCount = new QLabel(this);
    m_topBar->addWidget(m_lblRecCount);
    countLabel->setVisible(m_setup.showCount);
    m_lblRecCount->setVisible(m_setup.showCount);
    m_btnPrint->setVisible(m_setup.printExport);
    m_btnExcel->setVisible(m_setup.printExport);
    m_btnClose = addButton(this, m_topBar, QStringLiteral("닫기 &C"));
    root->addWidget(m_pnlTop);

    m_pnlBottom = new QWidget(this);
    auto* bar = new QHBoxLayout(m_pnlBottom);
    m_searchBar = bar;
    bar->setContentsMargins(0, 0, 0, 0);
    auto* findLabel = new QLabel(QStringLiteral("검색(F3):"), this);
    bar->addWidget(findLabel);
    m_htName = new QLineEdit(this);
    m_htName->setToolTip(QStringLiteral("검색어(F3)"));
    bar->addWidget(m_htName, 1);
    m_htName->setMinimumWidth(fontMetrics().averageCharWidth() * 14);
    m_cmbFindKey = new HCCombo(this);
    m_cmbFindKey->setToolTip(QStringLiteral("검색구분(Shift+F3)"));
    m_cmbFindKey->setMinimumWidth(fontMetrics().averageCharWidth() * 12);
    bar->addWidget(m_cmbFindKey);
    m_cmbFindOP = new QComboBox(this);
    m_cmbFindOP->setToolTip(QStringLiteral("검색연산(Ctrl+F3)"));
    bar->addWidget(m_cmbFindOP);
    m_hclimit = new HCLimit(this);
    bar->addWidget(m_hclimit);
    m_btnQuery = addButton(this, bar, QStringLiteral("조회 F5"));
    m_btnRecAdd = addButton(this, bar, QStringLiteral("추가 F2"));
    m_btnRecEdit = addButton(this, bar, QStringLiteral("수정 &E"));
    m_btnRecDel = addButton(this, bar, QStringLiteral("삭제 F4"));
    root->addWidget(m_pnlBottom);
    // The search controls are hidden, not left out, because other code uses them without a null
    // test. The stretch at the front moves the remaining buttons to the right.
    if (!m_setup.search) {
        for (QWidget* w : std::initializer_list<QWidget*>{findLabel, m_htName, m_cmbFindKey, m_cmbFindOP, m_hclimit})
            w->setVisible(false);
        bar->insertStretch(0);
    }
    // The search word is what a clerk types first into a list (hidden, the
    // window's next control takes the keys).
    SetFirstControl(m_htName);

    m_spList = new fpSpread(this);
    m_spList->setObjectName(QStringLiteral("spList"));
    root->addWidget(m_spList, 1);

    connect(m_btnQuery, &QPushButton::clicked, this, Slot("btnQuery_Click", [this] { btnQuery_Click(); }));
    connect(m_htName, &QLineEdit::returnPressed, this, Slot("htName_KeyPress", [this] { btnQuery_Click(); }));
    connect(m_btnRecAdd, &QPushButton::clicked, this, Slot("btnRecAdd_Click", [this] { btnRecAdd_Click(); }));
    connect(m_btnRecEdit, &QPushButton::clicked, this, Slot("btnRecEdit_Click", [this] { btnRecEdit_Click(); }));
    connect(m_btnRecDel, &QPushButton::clicked, this, Slot("btnRecDel_Click", [this] { btnRecDel_Click(); }));
    connect(m_btnPrint, &QPushButton::clicked, this, Slot("btnPrint_Click", [this] { btnPrint_Click(); }));
    connect(m_btnExcel, &QPushButton::clicked, this, Slot("btnExcel_Click", [this] { btnExcel_Click(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    // Row 0 is the header, and a double click there picks no record.
    connect(m_spList, &fpSpread::DblClick, this, Slot("spList_DblClick", [this](int, int row) {
                if (row > 0)
                    btnRecEdit_Click();
            }));
    connect(m_spList, &fpSpread::KeyDown, this, Slot("spList_KeyDown", [this](int* key, int) {
                if (*key == VbKeys::Return) {
                    *key = 0;
                    btnRecEdit_Click();
                }
            }));
    connect(m_spList, &fpSpread::RightClick, this, Slot("spList_RightClick", [this](int, int, int, int, int) {
                modSpread60::ShowSpreadMenu(this, m_spList, m_setup.reportCols, QString(), false, true);
            }));
    // The range includes both ends, and each width is stored as soon as it changes, independently
    // of the position saved on unload.
    connect(m_spList, &fpSpread::ColWidthChange, this, Slot("spList_ColWidthChange", [this](int c1, int c2) {
                for (int c = c1; c <= c2; ++c)
                    modFormIni::SaveColWidthIni(this, m_spList, c);
            }));
}

void MasterListForm::Form_Load()
{
    // Centred across the main window but never left of its edge: a main window 20000 wide and a
    // form 12000 wide give 4000, while a form wider than the main window starts at 0.
    if (QWidget* main = FormRegistry::MainWindow(); main && m_setup.centred)
        Move(std::max(0.0, (Twips::FromPixelsX(main->width()) - m_setup.width) / 2), 0, m_setup.width, m_setup.height);
    else if (main)
        Move(0, 0, m_setup.width, m_setup.height);  // the main window's top left
    else
        Move(Left(), Top(), m_setup.width, m_setup.height);
    modMain::InitFormLook(this, true);
    // Called before the grid is designed and the keys are filled in, so a window can still change
    // its set-up here.
    PrepareLoad();
    MasterGrid::Design(m_spList, m_setup.columns);
    m_spList->SetMaxRows(0);
    // Comes after the design, so that what it restores for this workstation is not overwritten by
    // the widths of the set-up.
    modFormIni::LoadFormIni(this, false);
    m_cmbFindKey->Clear();
    for (const SearchKey& k : m_setup.keys)
        m_cmbFindKey->AddItem(k.caption, -1, k.columns);
    // A start index beyond the last key falls back to the first one; without keys nothing is
    // selected.
    if (!m_setup.keys.isEmpty())
        m_cmbFindKey->SetListIndex(m_setup.keys.size() > m_setup.keyIndex ? m_setup.keyIndex : 0);
    modDBMS_comn::FillFindModeCombo(m_cmbFindOP, 0);
    m_hclimit->ReadProperties(0, Name());
    DispRecordCount();
    Show();
    // As the window stands once shown; only a change is written on unload.
    m_geom[0] = Left();
    m_geom[1] = Top();
    m_geom[2] = Width();
    m_geom[3] = Height();
    if (m_setup.queryAtLoad) {
        // The window is already visible here, so an empty table would bring up the "nothing found"
        // notice at once. m_opening holds it back for this first query unless the set-up wants it.
        m_opening = !m_setup.noticeAtOpen;
        Refresh_Sheet();
        m_opening = false;
    }
}

void FocusSearchPart(int shift, QWidget* text, QWidget* key, QWidget* op)
{
    // Shift 1 is the Shift key and 2 is Ctrl, as the tooltips say: F3 goes to the word, Shift+F3
    // to the key, Ctrl+F3 to the operator. Other combinations go to the word.
    if (shift == 1)
        key->setFocus();
    else if (shift == 2)
        op->setFocus();
    else
        text->setFocus();
}

void MasterListForm::Form_Unload(int* cancel)
{
    if (Left() != m_geom[0] || Top() != m_geom[1] || Width() != m_geom[2] || Height() != m_geom[3])
        modFormIni::SaveFormIni(this);
}

void MasterListForm::Form_Resize()
{
    // A maximised or minimised window has its size from the system, so the lower limit is applied
    // only in the normal state.
    if (WindowState() != StateNormal)
        return;
    // Only the side that is too small grows: 4000 by 6000 becomes 4635 by 6000. The resize that
    // Move causes then finds both sides large enough and ends there.
    if (Width() < 4635 || Height() < 5000)
        Move(Left(), Top(), std::max(Width(), 4635.0), std::max(Height(), 5000.0));
}

void MasterListForm::DispRecordCount()
{
    if (!m_setup.showCount)
        return;
    MasterValues values;
    const QString where = siteWhere(m_setup.siteColumn, values);
    // Counts the records of the table, for this site if it has a site column. The search word
    // plays no part, so the number can differ from the rows in the grid.
    m_lblRecCount->setText(
        MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM ") + m_setup.table +
                              (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                          values));
}

void MasterListForm::Refresh_Sheet()
{
    BusyGrid busy(m_spList);
    // Read before the grid is emptied, which would lose it.
    const int remembered = m_spList->ActiveRow();
    m_spList->SetMaxRows(0);
    QString sql = QStringLiteral("SELECT ") + m_hclimit->GetSQLTop() + ListSelect() + QStringLiteral(" FROM ") +
                  (m_setup.from.isEmpty() ? m_setup.table : m_setup.from);
    MasterValues values;
    QStringList where;
    // Site, search word and the window's own conditions are added in this order, each with its
    // text and its values together. Moving only one of the two would bind values to the wrong
    // marks.
    if (const QString site = siteWhere(m_setup.siteColumn, values); !site.isEmpty())
        where << site;
    const QString word = m_setup.search ? m_htName->text() : QString();
    if (!word.isEmpty()) {
        const int k = m_cmbFindKey->ListIndex();
        // Without a selected key the word is looked for in the code column.
        const QString cols = k >= 0 && k < m_setup.keys.size() ? m_setup.keys[k].columns : QStringLiteral("code");
        where << MasterData::FindCond(cols, word, m_cmbFindOP->currentText(), values);
    }
    ListConditions(where, values);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    if (!m_setup.groupBy.isEmpty())
        sql += QStringLiteral(" GROUP BY ") + m_setup.groupBy;
    sql += QStringLiteral(" ORDER BY ") + ListOrder() + (m_setup.search ? m_hclimit->GetSQL() : QString());
    MasterRows rows = MasterData::Query(sql, values);
    MasterGrid::Fill(m_spList, m_setup.columns, rows);
    AfterFill(rows);
    // The cursor goes back to its old row number if that still exists: row 40 stays 40 in 60 rows
    // but becomes 1 in 25. It is the position that is kept, not the record.
    if (rows.Count() > 0)
        m_spList->SetActiveCell(m_setup.cursorCol, remembered >= 1 && remembered <= rows.Count() ? remembered : 1);
    else if (isVisible() && !m_opening)
        modTindrel::ShowFloatNotice(kNotFound, 500);
    // Called for an empty or failed query as well, unlike a step that depends on rows.
    AfterQuery();
}

void MasterListForm::btnQuery_Click()
{
    // The focus moves to the grid only when there is something to choose, so that Return can open
    // a row; otherwise it stays at the search word. F5 calls Refresh_Sheet directly and leaves the
    // focus alone.
    Refresh_Sheet();
    if (m_spList->MaxRows() > 0)
        m_spList->setFocus();
}

// The code of the active row, with 0 for "nothing chosen". A code cell that holds no number also
// reads as 0, so this serves lists with number codes above 0.
int MasterListForm::SelectedCode() const
{
    if (m_spList->MaxRows() < 1 || m_spList->ActiveRow() < 1)
        return 0;
    return int(VbVal(m_spList->GetText(m_setup.codeCol, m_spList->ActiveRow())));
}

void MasterListForm::OpenEditor(int mode, const QString& param)
{
    if (!m_setup.makeEditor)
        return;
    MasterEditorForm* ed = m_setup.makeEditor();
    ed->Load();
    ed->SetFormMode(mode, this, param);
    if (mode == 1) {
        ed->chkContinueAdd()->setVisible(true);
        ed->chkContinueAdd()->setChecked(ed->ContinueDefault());
    }
    // Runs after the record is loaded and before the editor is shown, so a window can still preset
    // or change the boxes.
    PrepareEditor(ed, mode);
    modFrmCtrl::MoveFormByCtrl(ed, mode == 1 ? m_pnlBottom : m_pnlTop, 2, 3);
    ed->ShowModal(this);
    // A plain save unloads the editor by itself. One that was only hidden on closing is still
    // loaded and is cleared away here.
    if (ed->IsLoaded())
        ed->Unload();
    m_spList->setFocus();
}

void MasterListForm::btnRecAdd_Click() { OpenEditor(1, QString()); }

void MasterListForm::btnRecEdit_Click()
{
    const int code = SelectedCode();
    if (code == 0) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 그리드에서 수정할 자료를 선택하세요."));
        m_spList->setFocus();
        return;
    }
    OpenEditor(2, QString::number(code));
}

void MasterListForm::btnRecDel_Click()
{
    // The order of the conditions matters: the question comes first, RecDelete runs only after a
    // yes, and the row leaves the grid only when RecDelete succeeded. The list is not queried
    // again.
    const int code = SelectedCode();
    if (code == 0) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 그리드에서 삭제할 자료를 선택하세요."));
    } else if (modMsgBox::MsgYesNo(QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"), QString(), true) ==
                   modMsgBox::AnsYes &&
               RecDelete(code)) {
        int row = -2;
        modSpread60::DeleteSpreadRow(m_spList, row, true, true);
        DispRecordCount();
    }
    m_spList->setFocus();
}

// Goes through the tables that may refer to the code and stops at the first with a matching row,
// naming it in the message. True means the deletion must not go on.
bool MasterListForm::RefusedInUse(const QList<InUse>& checks, const QVariant& code)
{
    for (const InUse& c : checks) {
        if (!MasterData::TableExists(c.table))
            continue;
        // With asText the code is bound as text, so 12 is compared as "12" with a text column. The
        // extra condition follows AND as it stands, so one that contains OR has to bring its own
        // brackets.
        const int n = MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM ") + c.table + QStringLiteral(" WHERE ") +
                                            c.column + QStringLiteral(" = ?") +
                                            (c.cond.isEmpty() ? QString() : QStringLiteral(" AND ") + c.cond),
                                        {c.asText ? QVariant(code.toString()) : code})
                          .toInt();
        if (n > 0) {
            modMsgBox::MsgInfo(QStringLiteral("해당 데이터가 「") + c.label +
                               QStringLiteral("」에서 사용중이기 때문에 삭제할 수 없습니다."));
            return true;
        }
    }
    return false;
}

void MasterListForm::btnPrint_Click()
{
    if (GridPreview)
        GridPreview->SpreadPreview(m_spList, Name(), m_setup.printTitle, modMain::CurSiteName, QString(), 1, 0.5, 0.5,
                                   0.5, 0.5, true, 1, QString(), false, 16);
    if (m_setup.exportLog)
        modMain_sel::WriteExportLog(this, 0);
}

void MasterListForm::btnExcel_Click()
{
    // An empty file name means nothing was exported, and then nothing is logged.
    if (!modExcel_sp::ExportToExcelFile(m_spList, QStringLiteral("Sheet1"), true, false, false, true, true).isEmpty() &&
        m_setup.exportLog)
        modMain_sel::WriteExportLog(this, 1);
}

void MasterListForm::SyncUpdate(MasterEditorForm* frm, int eUpdateMode)
{
    int row = 0;
    // While the modal editor is open the active row stays on the record being edited, so mode 2
    // writes back to the row it came from.
    setTarget(m_spList, eUpdateMode, row);
    if (eUpdateMode == 1) {
        DispRecordCount();
        AfterAppend();
    }
    if (row < 1)
        return;
    const MasterRecord r = frm->Record();
    MasterGrid::FillRow(m_spList, row, m_setup.columns, r);
    // The editor's record has no columns of joined tables, so FillRow may leave such cells blank.
    // These functions fill them in afterwards, by grid column counted from 1.
    for (auto it = m_setup.syncCells.constBegin(); it != m_setup.syncCells.constEnd(); ++it)
        m_spList->SetText(it.key(), row, it.value()(r));
    m_spList->SetActiveCell(m_spList->ActiveCol(), row);
}

void MasterListForm::Form_KeyDown(int* key, int shift)
{
    // The key is copied first because eat() sets it to 0, and it is eaten before the action since
    // that may open a modal window. F3 is taken with any shift state, which FocusSearchPart sorts
    // out; F7 and F8 are left alone when the window does not print.
    const int k = *key;
    auto eat = [key] { *key = 0; };
    if (k == (VbKeys::F1 + 1) && shift == 0) {
        eat();
        btnRecAdd_Click();
    } else if (k == (VbKeys::F1 + 2)) {
        eat();
        FocusSearchPart(shift, m_htName, m_cmbFindKey, m_cmbFindOP);
    } else if (k == (VbKeys::F1 + 3) && shift == 0) {
        eat();
        btnRecDel_Click();
    } else if (k == (VbKeys::F1 + 4) && shift == 0) {
        eat();
        Refresh_Sheet();
    } else if (k == (VbKeys::F1 + 6) && shift == 0 && m_setup.printExport) {
        eat();
        btnPrint_Click();
    } else if (k == (VbKeys::F1 + 7) && shift == 0 && m_setup.printExport) {
        eat();
        btnExcel_Click();
    }
}

// ---------------------------------------------------------------- picker

MasterPickerForm::MasterPickerForm(const QString& formName, const QString& caption, Setup setup, QWidget* parent)
    : TaskForm(formName, Kind::Dialog, parent), m_setup(std::move(setup))
{
    SetCaption(caption);
    auto* root = new QVBoxLayout(this);
    m_pnlTop = new QWidget(this);
    auto* top = new QHBoxLayout(m_pnlTop);
    m_topBar = top;
    top->setContentsMargins(0, 0, 0, 0);
    auto* findLabel = new QLabel(QStringLiteral("검색(F3):"), this);
    top->addWidget(findLabel);
    m_txtInput = new QLineEdit(this);
    m_txtInput->setMinimumWidth(fontMetrics().averageCharWidth() * 16);
    // Entering the search word selects it, so that typing replaces it.
    m_txtInput->installEventFilter(new SelectOnFocus(m_txtInput));
    top->addWidget(m_txtInput, 1);
    if (!m_setup.searchBox) {
        // The list of search fields works on the search word, so it goes when the box goes. This
        // has to happen before the button is made below and before Form_Load creates the list.
        m_setup.useFieldList = false;
        findLabel->setVisible(false);
        m_txtInput->setVisible(false);
        top->addStretch(1);
    }
    if (m_setup.useFieldList) {
        m_btnShowFindFld = addButton(this, top, QStringLiteral("..."));
        m_btnShowFindFld->setToolTip(QStringLiteral("단축키: Shift + F3"));
        m_btnShowFindFld->setFixedWidth(m_btnShowFindFld->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    }
    m_hclimit = new HCLimit(this);
    top->addWidget(m_hclimit);
    m_btnRecAdd = addButton(this, top, QStringLiteral("추가 F2"));
    m_btnRecEdit = addButton(this, top, QStringLiteral("수정 &E"));
    m_btnSel = addButton(this, top, QStringLiteral("선택 &S"));
    m_btnClose = addButton(this, top, QStringLiteral("닫기 &C"));
    m_hclimit->setVisible(m_setup.rowLimit);
    m_btnRecAdd->setVisible(bool(m_setup.makeEditor));
    m_btnRecEdit->setVisible(bool(m_setup.makeEditor));
    root->addWidget(m_pnlTop);
    m_spList = new fpSpread(this);
    m_spList->setObjectName(QStringLiteral("spList"));
    root->addWidget(m_spList, 1);

    connect(m_btnSel, &QPushButton::clicked, this, Slot("btnSel_Click", [this] { btnSel_Click(); }));
    connect(m_btnRecAdd, &QPushButton::clicked, this, Slot("btnRecAdd_Click", [this] { btnRecAdd_Click(); }));
    connect(m_btnRecEdit, &QPushButton::clicked, this, Slot("btnRecEdit_Click", [this] { btnRecEdit_Click(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    if (m_btnShowFindFld)
        connect(m_btnShowFindFld, &QPushButton::clicked, this, Slot("btnShowFindFld_Click", [this] { ShowFindFields(); }));
    // Return searches and then moves to the grid, so a second Return takes the first row. Without
    // a hit the focus stays in the box for another word.
    connect(m_txtInput, &QLineEdit::returnPressed, this, Slot("txtInput_KeyPress", [this] {
                Refresh_Sheet();
                if (m_spList->MaxRows() == 0)
                    modMsgBox::MsgInfo(QStringLiteral("검색된 자료가 없습니다."));
                else
                    m_spList->setFocus();
            }));
    connect(m_spList, &fpSpread::DblClick, this, Slot("spList_DblClick", [this](int, int row) {
                if (row > 0)
                    btnSel_Click();
            }));
    connect(m_spList, &fpSpread::KeyDown, this, Slot("spList_KeyDown", [this](int* key, int shift) {
                if (*key == VbKeys::Return) {
                    *key = 0;
                    btnSel_Click();
                    return;
                }
                // Past the last row to the first and back, with two rows or more.
                const int n = m_spList->MaxRows(), r = m_spList->ActiveRow();
                if (n < 2 || shift != 0)
                    return;
                if (*key == VbKeys::Down && r == n) {
                    *key = 0;
                    m_spList->SetActiveCell(m_spList->ActiveCol(), 1);
                } else if (*key == VbKeys::Up && r == 1) {
                    *key = 0;
                    m_spList->SetActiveCell(m_spList->ActiveCol(), n);
                }
            }));
    connect(m_spList, &fpSpread::RightClick, this, Slot("spList_RightClick", [this](int, int, int, int, int) {
                modSpread60::ShowSpreadMenu(this, m_spList, false, QString(), false, true);
            }));
    connect(m_spList, &fpSpread::ColWidthChange, this, Slot("spList_ColWidthChange", [this](int c1, int c2) {
                for (int c = c1; c <= c2; ++c)
                    modFormIni::SaveColWidthIni(this, m_spList, c);
            }));
}

void MasterPickerForm::Form_Load()
{
    modMain::InitFormLook(this, true);
    // Cleared at the start, so a window closed without a choice gives an empty result.
    m_result.clear();
    MasterGrid::Design(m_spList, m_setup.columns);
    m_spList->SetMaxRows(0);
    if (m_setup.useFieldList) {
        m_fldList = new FrmFindFldList;
        m_fldList->Load();
        m_fldList->SetParentName(Name());
        for (const FindField& f : m_setup.findFields)
            m_fldList->AddFItem(f.caption, f.columns, f.mode);
        // The items must exist before a default can be set on them, and the stored setting is read
        // last so that it can replace the defaults.
        for (int i = 0; i < m_setup.findFields.size(); ++i)
            if (m_setup.findFields[i].byDefault)
                m_fldList->SelDefFItem(short(i));
        m_fldList->ReadSetting();
    }
    modFormIni::LoadFormIni(this, false);
}

void MasterPickerForm::changeEvent(QEvent* e)
{
    TaskForm::changeEvent(e);
    // When the window becomes active with rows in it, as after FindRecords, the keys go to the
    // grid at once and not to the search word.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && m_spList->MaxRows() > 0)
        m_spList->setFocus();
}

void MasterPickerForm::Form_Unload(int* cancel)
{
    // Closed (닫기, Esc, its frame) rather than chosen from: no record, even
    // the one a search of a single row had made ready.
    m_result.clear();
    // The list of search fields is a form of its own, loaded with the picker, and has to be
    // unloaded with it.
    if (m_fldList && m_fldList->IsLoaded())
        m_fldList->Unload();
}

void MasterPickerForm::ShowFindFields()
{
    if (!m_fldList)
        return;
    modFrmCtrl::MoveFormByCtrl(m_fldList, m_txtInput, 0, 3);
    m_fldList->ShowModal(this);
}

// Searches before the window is shown and returns the number of rows. With exactly one the result
// is ready, so an opener need not show the window; it has to read the result before the unload
// clears it. The filter is set first because Refresh_Sheet builds its statement from it.
long MasterPickerForm::FindRecords(const QString& sFWord, const QString& sExtra)
{
    ApplyFilter(sExtra);
    m_txtInput->setText(sFWord);
    Refresh_Sheet();
    const long n = m_spList->MaxRows();
    if (n == 1)
        m_result = RecordOf(1);
    else if (n > 1)
        m_spList->setFocusPolicy(Qt::NoFocus);
    return n;
}

QString MasterPickerForm::SearchWord() const { return m_txtInput->text(); }

int MasterPickerForm::CodeColumn() const
{
    // When result columns are listed, the first of them has to be the code, since editing a row
    // takes its key from here.
    return m_setup.resultColumns.isEmpty() ? m_setup.resultCode : m_setup.resultColumns.first();
}

QString MasterPickerForm::RecordOf(int row) const
{
    auto cell = [&](int col) {
        return m_setup.resultAsShown ? m_spList->FormattedText(col, row) : m_spList->GetText(col, row);
    };
    // Without listed columns the record is the code, a NUL character and the name: code 12 is
    // given as "12", NUL and its name. Listed columns are joined by the set-up's own separator in
    // the order they are listed.
    if (m_setup.resultColumns.isEmpty())
        return cell(m_setup.resultCode) + QChar(0) + cell(m_setup.resultName);
    QStringList parts;
    for (int c : m_setup.resultColumns)
        parts << cell(c);
    return parts.join(m_setup.resultSeparator);
}

void MasterPickerForm::Refresh_Sheet()
{
    BusyGrid busy(m_spList);
    m_spList->SetMaxRows(0);
    MasterValues values;
    const QString sql = QuerySql(values);
    MasterRows rows;
    // An empty statement is not sent; the grid is then filled from no rows and stays empty.
    if (!sql.isEmpty())
        rows = MasterData::Query(sql, values);
    FillList(rows);
    // Starts on the first row after each search, so Return takes the top hit; the earlier position
    // is not kept as it is in the list window.
    if (m_spList->MaxRows() > 0)
        m_spList->SetActiveCell(m_setup.cursorCol, 1);
    else if (isVisible())
        modTindrel::ShowFloatNotice(kNotFound, 500);
}

void MasterPickerForm::FillList(const MasterRows& rows) { MasterGrid::Fill(m_spList, m_setup.columns, rows); }

QString MasterPickerForm::QuerySql(MasterValues& values)
{
    QString sql = QStringLiteral("SELECT ") + m_hclimit->GetSQLTop() + m_setup.select + QStringLiteral(" FROM ") +
                  m_setup.from;
    QStringList where;
    if (!m_setup.where.isEmpty())
        where << m_setup.where;
    if (const QString site = siteWhere(m_setup.siteColumn, values); !site.isEmpty())
        where << site;
    const QString word = m_txtInput->text();
    if (!word.isEmpty()) {
        // The condition may be several alternatives joined by OR, and AND binds tighter in SQL.
        // Without the brackets, "site AND a OR b" would also let in rows of other sites that match
        // b.
        const QString cond = WordCondition(word, values);
        if (!cond.isEmpty())
            where << QLatin1Char('(') + cond + QLatin1Char(')');
    }
    ExtraConditions(where, values);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ") + ListOrder() + (m_setup.rowLimit ? m_hclimit->GetSQL() : QString());
    return sql;
}

QString MasterPickerForm::WordCondition(const QString& word, MasterValues& values) const
{
    // With the field list the condition comes from the fields ticked there, and values is left as
    // it is.
    if (m_fldList)
        return m_fldList->GetSQL(word);
    QStringList ors;
    // Each search field has its own match mode and adds one value per column, in the order in
    // which the parts are joined.
    for (const FindField& f : m_setup.findFields)
        ors << MasterData::FindCond(f.columns, word, f.mode, values);
    return ors.join(QStringLiteral(" OR "));
}

void MasterPickerForm::btnSel_Click()
{
    const int row = m_spList->ActiveRow();
    if (m_spList->MaxRows() < 1 || row < 1) {
        modMsgBox::MsgInfo(m_setup.noRowMessage);
        return;
    }
    // The window is hidden and not unloaded, because Form_Unload clears m_result. The opener reads
    // the record after ShowModal returns.
    m_result = RecordOf(row);
    Hide();
}

void MasterPickerForm::OpenEditor(int mode, const QString& code)
{
    if (!m_setup.makeEditor)
        return;
    MasterEditorForm* ed = m_setup.makeEditor();
    ed->Load();
    ed->SetFormMode(mode, this, code);
    if (mode == 1) {
        ed->chkContinueAdd()->setVisible(true);
        // Here the tick comes from the picker's set-up and not from the setting stored for the
        // workstation, which the list window uses.
        ed->chkContinueAdd()->setChecked(m_setup.tickContinue);
    }
    PrepareEditor(ed, mode);
    modFrmCtrl::MoveFormByCtrl(ed, m_pnlTop, 2, 3);
    ed->ShowModal(this);
    if (ed->IsLoaded())
        ed->Unload();
    m_spList->setFocus();
}

void MasterPickerForm::btnRecAdd_Click() { OpenEditor(1, QString()); }

void MasterPickerForm::btnRecEdit_Click()
{
    const QString code = m_spList->MaxRows() > 0 && m_spList->ActiveRow() > 0
                             ? m_spList->GetText(CodeColumn(), m_spList->ActiveRow())
                             : QString();
    // The code stays a text so that letters work too: "A1" has no number value but is not blank
    // and goes through. Only a blank code means that no row was chosen.
    if (VbVal(code) == 0 && code.trimmed().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 그리드에서 수정할 자료를 선택하세요."));
        m_spList->setFocus();
        return;
    }
    OpenEditor(2, code);
}

void MasterPickerForm::SyncUpdate(MasterEditorForm* frm, int eUpdateMode) { SyncRecord(frm->Record(), eUpdateMode); }

// Kept apart from SyncUpdate so that a record that did not come from an editor can be put into the
// grid in the same way.
void MasterPickerForm::SyncRecord(const MasterRecord& r, int eUpdateMode)
{
    int row = 0;
    setTarget(m_spList, eUpdateMode, row);
    if (row < 1)
        return;
    MasterGrid::FillRow(m_spList, row, m_setup.columns, r);
    m_spList->SetActiveCell(m_spList->ActiveCol(), row);
}

namespace {
// The keys are in the editor of a grid cell of the window.
bool inCellEdit(const QWidget* form)
{
    QWidget* w = QApplication::focusWidget();
    // A cell's editor sits inside the item view, so the view is found among the parents of the
    // focused widget. The search starts at the parent, so a view that has the focus itself does
    // not count, and it ends at the form.
    for (QWidget* p = w ? w->parentWidget() : nullptr; p && p != form; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p))
            return true;
    return false;
}
}

// Each branch sets the key to 0 before it acts, so it is not handled a second time. F2 does
// nothing more when the set-up has no editor, nor Shift+F3 when there is no field list.
void MasterPickerForm::Form_KeyDown(int* key, int shift)
{
    if (*key == (VbKeys::F1 + 1) && shift == 0) {
        *key = 0;
        btnRecAdd_Click();
    } else if (*key == (VbKeys::F1 + 2) && shift == 0) {
        *key = 0;
        m_txtInput->setFocus();
    } else if (*key == (VbKeys::F1 + 2) && shift == 1) {
        *key = 0;
        ShowFindFields();
    } else if (*key == VbKeys::Escape && shift == 0 && !inCellEdit(this)) {
        // Esc closes as 닫기 does; in a cell's edit it only ends the edit.
        *key = 0;
        Unload();
    } else if ((*key == VbKeys::Up || *key == VbKeys::Down) && shift == 0 && focusWidget() == m_txtInput) {
        // Up and Down leave the search word as Tab does.
        const bool next = *key == VbKeys::Down;
        *key = 0;
        // Down moves forward and Up back. The direction was read before the key was set to 0;
        // afterwards both would look like Up.
        focusNextPrevChild(next);
    }
}
