#pragma once
// The three windows of a master: the list (form name *_admin), the editor
// (*_save) and the picker (*_sel). Each master window states its parameters
// (table, columns, search keys, fields, captions) and overrides only where
// it departs from these templates.
//
// A record is column name → text: a query row, or the editor's saved fields
// by the columns they hold. Grid columns take their cells from a record, so
// that the same column list fills the grid from a query and, through the
// editor's call-back, from the saved record without a query.
#include "ui/controls/FrmFindFldList.h"
#include "ui/controls/MasterData.h"
#include "ui/controls/modMain_sel.h"
#include "ui/grid/TaskForm.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <functional>

class fpSpread;
class HCText;
class HCCombo;
class HCLimit;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class MasterEditorForm;
class SqlTransaction;

using MasterRecord = QHash<QString, QString>;

struct ListColumn {
    enum Kind { Text, Whole, Number };
    QString header;
    double width = 8;
    QString field;                                    // the record's column
    std::function<QString(const MasterRecord&)> make;  // or a cell made from several
    Kind kind = Text;
    int decimals = 0;
    bool locked = true;
    bool hidden = false;
    bool summed = false;

    QString Cell(const MasterRecord& r) const { return make ? make(r) : r.value(field); }
    static ListColumn Field(const QString& header, double width, const QString& field, Kind kind = Text);
    static ListColumn Made(const QString& header, double width, std::function<QString(const MasterRecord&)> f);
};
// The first non-empty of the columns ("telno1, telno2, hpno").
QString FirstFilled(const MasterRecord& r, const QStringList& columns);
// Two columns joined by one blank ("addr1 addr2").
QString Joined(const MasterRecord& r, const QString& a, const QString& b);

namespace MasterGrid {
// Headers, widths, kinds, locks and hidden columns; row-mode locked grid.
void Design(fpSpread* sp, const QList<ListColumn>& cols);
void FillRow(fpSpread* sp, int row, const QList<ListColumn>& cols, const MasterRecord& r);
// One row per record; a total row below when a column is summed.
void Fill(fpSpread* sp, const QList<ListColumn>& cols, const MasterRows& rows);
}

// A window that opens an editor and takes its saves back.
class MasterSyncTarget {
public:
    virtual ~MasterSyncTarget() = default;
    // mode 1 appends a row; any other mode rewrites the active row.
    virtual void SyncUpdate(MasterEditorForm* frm, int eUpdateMode) = 0;
};

// ---------------------------------------------------------------- editor

class MasterEditorForm : public TaskForm, public modMain_sel::EditorForm {
    Q_OBJECT
public:
    struct Field {
        int index;        // htField index: 0 the code, 1 the name
        QString caption = {};  // "*" first marks a required field
        QString column = {};
        int maxLength = 0;   // bytes while typing; 0 no limit
        int acceptType = 0;  // HCText: 1 numbers, 3 telephone numbers
        bool korean = true;
        int cutOnSave = 0;   // bytes kept when saved (postcode); 0 none
        bool besidePrevious = false;  // shown in the line of the field before
        int block = 0;       // the column of fields the row stands in (0 the first)
        // A row holding a control of the form's own instead of a text box
        // (combos, dates, lookup boxes, buttons); the form finds it by its
        // object name, and its label panel by "lbl_" + that name. Such rows
        // are no part of the htField array; their columns are the form's
        // (ExtraColumns, ShowExtra).
        std::function<QWidget*(QWidget* parent)> control = {};
        QString joinLabel = {};  // besidePrevious: a label between it and the box before ("-")
    };
    // A field that must not be empty when saved ("0" counts as empty when asked).
    struct Required {
        int index;
        QString caption;
        bool zeroIsEmpty = false;
    };
    // The record's code: typed or the largest + 1 (Number, field 0), given by
    // the database on insert (Database, no code field), or a typed text key
    // (Text, field 0, no automatic code).
    enum class CodeKind { Number, Database, Text };
    struct Setup {
        QString table;
        QString entity;      // "사업장(지점)": captions entity + " - 『신규입력』"
        QString nameCaption; // "상호": the required-field and duplicate texts
        QList<Field> fields;
        // Check boxes written as 0/1 columns: column → caption.
        QList<QPair<QString, QString>> flags;
        CodeKind code = CodeKind::Number;
        // Checked in this order before the code; empty: the name, "0" empty.
        QList<Required> required;
        // The duplicate question on the name (field 1) before a save.
        bool nameDuplicate = true;
        // The duplicate question counts only rows of the login site in this column.
        QString duplicateSiteColumn;
        // The box of an edit that changes nothing.
        QString noChange = QStringLiteral("수정된 내용이 없습니다.");
        // After the typed code when the code field is left on an existing one.
        QString codeExists = QStringLiteral("는 이미 존재하는 코드입니다.");
        // A key typed into the locked code field of an edit.
        QString codeLocked = QStringLiteral("코드는 수정할 수 없습니다.");
        // Settings key of the automatic-code box; empty: form name + "_AutoCode".
        QString autoCodeKey;
        // The continue box keeps its last state on this workstation (form name
        // in capitals + "_CHKCUNTINUE"); else a list ticks it on every opening.
        bool continuePerWorkstation = false;
        // CodeKind::Text: a code of this many characters that the automatic
        // code box can give (the next free one after the typed start); 0 none.
        int codeWidth = 0;
        // The field of the name: the starting text of a new record and the
        // name of AddedRec.
        int nameIndex = 1;
        // The right asked when the editor first shows; refused, it closes.
        QString right, rightTitle;
        // Closing a modal editor only hides it: its opener reads the fields
        // after the modal showing and unloads it.
        bool hideOnClose = false;
        // The key column of the table.
        QString keyColumn = QStringLiteral("code");
        // InsertColumns numbers the row afresh on each attempt (a thread or
        // line number under a unique key): a duplicate key tries again.
        bool numberedOnInsert = false;
    };

    MasterEditorForm(const QString& formName, const QString& caption, Setup setup, QWidget* parent = nullptr);

    void SetFormMode(int Mode, QWidget* Frm, const QString& param) override;
    QString AddedRec() const override { return m_addedRec; }
    int Mode() const { return m_mode; }

    HCText* htField(int index) const { return m_fields.value(index); }
    QCheckBox* chkFlag(const QString& column) const { return m_flags.value(column); }
    QCheckBox* chkAutoCode() const { return m_chkAutoCode; }
    QCheckBox* chkContinueAdd() const { return m_chkContinueAdd; }
    QPushButton* btnSave() const { return m_btnSave; }
    QLabel* pnlLabel(int index) const { return m_labels.value(index); }
    // The fields as a record by column (after a save: what was saved).
    MasterRecord Record() const;

    // The row below the fields for form-specific controls.
    QHBoxLayout* extraBar() const { return m_extra; }
    // A panel of the form's own under the fields of one column of fields
    // (Field::block), across the column: room a shorter column leaves.
    void AddBelowFields(int block, QWidget* panel);
    // The bottom row (continue box, save and close buttons).
    QHBoxLayout* buttonBar() const { return m_buttons; }

    // The record's code as text (the typed key, or the one the database gave).
    QString Code() const;
    // How the continue box stands when a list opens the editor for a new record.
    bool ContinueDefault() const;

    virtual void ClearFields();
    void DispRec(int code);
    void DispRec(const QString& textCode);
    // The save button; true when the record was stored.
    bool btnSave_Click();
    // The code check on leaving the code field (mode 1, automatic code off).
    virtual bool ValidateCode();

    // The first showing after loading: FirstShown, then the right of the
    // setup; false when it was refused and the editor closed.
    bool FirstActivate();

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;
    void Form_QueryUnload(int* cancel, int unloadMode) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // Since loading, the editor has been shown.
    bool WasShown() const { return m_shown; }
    // At the first showing, before the rights check.
    virtual void FirstShown() {}
    // After the row of a new record is inserted, in the same transaction,
    // before the call-back (stock rows of a new site or warehouse); false
    // rolls the new record back and fails the save.
    virtual bool AfterInsert(SqlTransaction& tx, int code) { return true; }
    // After any successful save.
    virtual void AfterSave() {}
    // Columns of the window's own controls, loaded and saved with the fields:
    // ExtraColumns adds them to the record of the fields (and may drop or
    // change a field's column there), ShowExtra shows them from a loaded row.
    virtual void ExtraColumns(MasterRecord& r) const {}
    virtual void ShowExtra(const MasterRecord& r) {}
    // The record as loaded, where a control cannot show the stored value (an
    // account that is gone): the column then counts as changed on saving.
    virtual void LoadedColumns(MasterRecord& loaded, const MasterRecord& row) const {}
    // Columns only a new record gets (the site that owns it).
    virtual void InsertColumns(QStringList& columns, MasterValues& values) const {}
    // Checks and fills of the form after the required fields, before the
    // automatic code; false stops the save.
    virtual bool BeforeSave() { return true; }
    // The automatic code of a new record (CodeKind::Number): the largest
    // code + 1.
    virtual QString NextCode();
    // Checks and writes the record; false when nothing was stored (the
    // user has been told why).
    virtual bool RecSave();
    // After a save that stored nothing.
    virtual void SaveFailed() {}
    // Mode 2: shows the record whose code is param.
    virtual void LoadRecord(const QString& param);
    void ApplyAutoCode(bool focus);
    // The automatic code box decides the code of a new record.
    bool AutoCodeOn() const;

private:
    void BuildUi();
    // Every field's text fits its column; else says which does not.
    bool textsFit();
    bool InsertRecord(const QStringList& columns, const MasterValues& values);
    void dispKey(const QVariant& key);
    QVariant keyValue() const;
    void showExists() const;
    QString continueKey() const { return Name().toUpper() + QStringLiteral("_CHKCUNTINUE"); }
    QString autoCodeKey() const
    {
        return m_setup.autoCodeKey.isEmpty() ? Name() + QStringLiteral("_AutoCode") : m_setup.autoCodeKey;
    }
    // The record's columns but the code, with their bound values.
    MasterValues rowValues(QStringList& columns) const;

    Setup m_setup;
    QMap<int, HCText*> m_fields;
    QMap<int, QLabel*> m_labels;
    long long m_code = 0;       // CodeKind::Database: the loaded or inserted code
    QMap<QString, QCheckBox*> m_flags;
    QCheckBox *m_chkAutoCode = nullptr, *m_chkContinueAdd = nullptr;
    QPushButton *m_btnSave = nullptr, *m_btnClose = nullptr;
    QHBoxLayout* m_extra = nullptr;
    QHBoxLayout* m_buttons = nullptr;
    // Each column of fields: its grid and its last row.
    QMap<int, QPair<QGridLayout*, int>> m_blockGrids;
    int m_mode = 0;
    QPointer<QWidget> m_caller;
    QString m_addedRec;
    MasterRecord m_loaded;  // the record as shown, for change tracking
    bool m_visible = false;
    bool m_shown = false;
    bool m_firstActivate = true;
};

// ---------------------------------------------------------------- list

struct SearchKey {
    QString caption;
    QString columns;  // one column or several joined by ","
};
// F3 on a search bar: the search text takes the focus, with Shift the key
// box, with Ctrl the operator box.
void FocusSearchPart(int shift, QWidget* text, QWidget* key, QWidget* op);

class MasterListForm : public TaskForm, public MasterSyncTarget {
    Q_OBJECT
public:
    struct Setup {
        QString table;
        double width = 11085;     // twips
        QString select;           // the query's column list
        QString from;             // the query's tables; empty: the table
        QString groupBy;          // empty: none
        QString order = QStringLiteral("code");
        QList<SearchKey> keys;
        int keyIndex = 1;         // the search key selected at load (when there are more)
        bool queryAtLoad = true;  // the list is queried when the window opens
        QString countCaption = QStringLiteral("전체 자료수:");
        bool reportCols = false;  // the grid menu offers the report-column chooser
        QList<ListColumn> columns;
        // Cells the call-back sets from a saved record where they differ
        // from the query's (column number → cell).
        QMap<int, std::function<QString(const MasterRecord&)>> syncCells;
        QString printTitle;
        std::function<MasterEditorForm*()> makeEditor;
        double height = 9075;     // twips
        // Only the rows whose column holds the login site (list and count).
        QString siteColumn;
        int cursorCol = 2;        // the column of the cell cursor after a query
        bool search = true;       // the search word, its keys, match modes and row limit
        int codeCol = 1;          // the grid column of the record's code
        bool printExport = true;  // the print and spreadsheet buttons (F7, F8)
        bool showCount = true;    // the record count in the top bar
        // The "no rows" notice also right after opening (else only on a reload).
        bool noticeAtOpen = true;
        // At the top of the main window centred in its width; else its top left.
        bool centred = true;
        // Print and export write the export log.
        bool exportLog = true;
    };

    MasterListForm(const QString& formName, const QString& caption, Setup setup, QWidget* parent = nullptr);

    // The list's query; the button, F5 and the search word's Enter all run
    // it, so a window that lists its own way overrides this one.
    virtual void Refresh_Sheet();
    void SyncUpdate(MasterEditorForm* frm, int eUpdateMode) override;
    // The code of the active row; 0 without rows.
    int SelectedCode() const;
    virtual void DispRecordCount();

    void btnQuery_Click();
    virtual void btnRecAdd_Click();
    virtual void btnRecEdit_Click();
    virtual void btnRecDel_Click();
    virtual void btnPrint_Click();
    void btnExcel_Click();

    fpSpread* spList() const { return m_spList; }
    QLineEdit* htName() const { return m_htName; }
    HCCombo* cmbFindKey() const { return m_cmbFindKey; }
    QComboBox* cmbFindOP() const { return m_cmbFindOP; }
    HCLimit* hclimit() const { return m_hclimit; }
    QLabel* lblRecCount() const { return m_lblRecCount; }
    QPushButton* btnQuery() const { return m_btnQuery; }
    QPushButton* btnRecAdd() const { return m_btnRecAdd; }
    QPushButton* btnRecEdit() const { return m_btnRecEdit; }
    QPushButton* btnRecDel() const { return m_btnRecDel; }
    QPushButton* btnPrint() const { return m_btnPrint; }
    QPushButton* btnExcel() const { return m_btnExcel; }
    QWidget* pnlTop() const { return m_pnlTop; }
    QWidget* pnlBottom() const { return m_pnlBottom; }

    // One reference check of a delete: table.column = code.
    struct InUse {
        QString table, column, label;
        QString cond = {};    // a further condition of the count ("type = 6")
        bool asText = false;  // the column holds the code as text
    };
    // True (and the box "해당 데이터가 「label」에서 사용중...") at the first
    // table that holds rows with the code; tables not yet in the database
    // hold none.
    static bool RefusedInUse(const QList<InUse>& checks, const QVariant& code);
    // The form's delete routine (after the selection check and the
    // question); true when the record is gone.
    virtual bool RecDelete(int code) = 0;

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_Resize() override;
    void Form_KeyDown(int* key, int shift) override;
    // Form-specific preparations at load, and after the call-back appended.
    virtual void PrepareLoad() {}
    virtual void AfterAppend() {}
    // The query's parts where a form departs: the column list, conditions
    // joined by AND after the site's and the search word's (values bound in
    // order), and the order.
    virtual QString ListSelect() const { return m_setup.select; }
    virtual void ListConditions(QStringList& where, MasterValues& values) const {}
    virtual QString ListOrder() const { return m_setup.order; }
    // After the grid was filled from the query.
    virtual void AfterFill(const MasterRows& rows) {}
    // At the end of a refresh, the cell cursor placed.
    virtual void AfterQuery() {}
    // The top bar, for form-specific buttons.
    QHBoxLayout* topBar() const { return m_topBar; }
    // The search and record bar, for form-specific controls.
    QHBoxLayout* searchBar() const { return m_searchBar; }
    // Opens the editor: mode 1 new (param as the editor takes it), 2 the
    // record whose code is param.
    void OpenEditor(int mode, const QString& param);
    // The editor after SetFormMode and the continue box, before it shows.
    virtual void PrepareEditor(MasterEditorForm* ed, int mode) {}

private:
    void BuildUi();

    Setup m_setup;
    QWidget *m_pnlTop = nullptr, *m_pnlBottom = nullptr;
    QHBoxLayout* m_topBar = nullptr;
    QHBoxLayout* m_searchBar = nullptr;
    fpSpread* m_spList = nullptr;
    QLineEdit* m_htName = nullptr;
    HCCombo* m_cmbFindKey = nullptr;
    QComboBox* m_cmbFindOP = nullptr;
    HCLimit* m_hclimit = nullptr;
    QLabel* m_lblRecCount = nullptr;
    QPushButton *m_btnQuery = nullptr, *m_btnRecAdd = nullptr, *m_btnRecEdit = nullptr, *m_btnRecDel = nullptr,
                *m_btnPrint = nullptr, *m_btnExcel = nullptr, *m_btnClose = nullptr;
    double m_geom[4] = {0, 0, 0, 0};
    bool m_opening = false;
};

// ---------------------------------------------------------------- picker

struct FindField {
    QString caption;
    QString columns;
    QString mode;  // "*s*", "s*", "*s", "="
    bool byDefault = false;
};

class MasterPickerForm : public TaskForm, public MasterSyncTarget, public modMain_sel::PickerForm {
    Q_OBJECT
public:
    struct Setup {
        QString from;      // "SELECT " + select + " FROM " + from + " WHERE " + where
        QString select;
        QString where;     // fixed condition ("hidden = 0")
        QString order;
        QList<FindField> findFields;
        QList<ListColumn> columns;
        // Result = column resultCode + NUL + column resultName.
        int resultCode = 1, resultName = 2;
        std::function<MasterEditorForm*()> makeEditor;
        // When the search fields come from the chooser; else code = word OR name contains.
        bool useFieldList = true;
        // Only the rows whose column holds the login site.
        QString siteColumn;
        // Result = these cells joined by the separator (else resultCode and resultName).
        QList<int> resultColumns;
        QChar resultSeparator = QChar(0);
        bool resultAsShown = false;  // the cells as the grid shows them (separators)
        int cursorCol = 1;           // the column of the cell cursor after a query
        // Without the search box only FindRecords gives the word.
        bool searchBox = true;
        bool rowLimit = true;
        bool tickContinue = false;   // the editor's "계속 등록하기" ticked on adding
        QString noRowMessage = QStringLiteral("리스트에서 자료를 선택하세요.");
    };

    MasterPickerForm(const QString& formName, const QString& caption, Setup setup, QWidget* parent = nullptr);

    long FindRecords(const QString& sFWord, const QString& sExtra = {}) override;
    QString Result() const override { return m_result; }
    void Refresh_Sheet();
    void SyncUpdate(MasterEditorForm* frm, int eUpdateMode) override;
    // The call-back from a saved record (editors of other shapes).
    void SyncRecord(const MasterRecord& r, int eUpdateMode);
    virtual void btnSel_Click();
    virtual void btnRecAdd_Click();
    virtual void btnRecEdit_Click();

    fpSpread* spList() const { return m_spList; }
    QLineEdit* txtInput() const { return m_txtInput; }
    HCLimit* hclimit() const { return m_hclimit; }
    FrmFindFldList* findFldList() const { return m_fldList; }
    QWidget* pnlTop() const { return m_pnlTop; }

    // The word of the last search.
    QString SearchWord() const;
    // The code cell of a row (the first result column).
    int CodeColumn() const;

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_KeyDown(int* key, int shift) override;

    // Opens the editor (mode 1 new, 2 the code) over the picker; an editor
    // that is no MasterEditorForm is opened by an override.
    virtual void OpenEditor(int mode, const QString& code);
    // The editor after SetFormMode and the continue box, before it shows.
    virtual void PrepareEditor(MasterEditorForm* ed, int mode) {}
    // Becoming active gives the grid the focus when it has rows.
    void changeEvent(QEvent* e) override;
    // The query of the list; empty text reads nothing. By default it is
    // made of the setup and the parts below.
    virtual QString QuerySql(MasterValues& values);
    // The filter text of FindRecords (fields joined by NUL), before the search.
    virtual void ApplyFilter(const QString& sExtra) {}
    // The condition of the search word; empty for none.
    virtual QString WordCondition(const QString& word, MasterValues& values) const;
    // Conditions joined by AND after the word's (values bound in order).
    virtual void ExtraConditions(QStringList& where, MasterValues& values) const {}
    virtual QString ListOrder() const { return m_setup.order; }
    // The result of a grid row: the result columns joined by the separator,
    // or code + NUL + name.
    virtual QString RecordOf(int row) const;
    void SetResult(const QString& r) { m_result = r; }
    // The rows of the query into the grid.
    virtual void FillList(const MasterRows& rows);
    // The top bar, for form-specific controls.
    QHBoxLayout* topBar() const { return m_topBar; }

private:
    void ShowFindFields();

    Setup m_setup;
    QWidget* m_pnlTop = nullptr;
    QHBoxLayout* m_topBar = nullptr;
    fpSpread* m_spList = nullptr;
    QLineEdit* m_txtInput = nullptr;
    HCLimit* m_hclimit = nullptr;
    QPushButton *m_btnShowFindFld = nullptr, *m_btnRecAdd = nullptr, *m_btnRecEdit = nullptr, *m_btnSel = nullptr,
                *m_btnClose = nullptr;
    QPointer<FrmFindFldList> m_fldList;
    QString m_result;
};
