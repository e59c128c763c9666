#pragma once
// fpSpread: the spreadsheet-style grid of every list, report and entry window.
//
// A QTableView over a compact model of its own: each row is a vector of text
// cells (allocated when the row first holds text), and colours, fonts, locks,
// cell types, tags and formulas are stored only where they were set. It holds
// 100,000 rows by 30 columns without stalling.
//
// Addressing
//   Rows and columns count from 1. Row 0 is the column-header row, column 0
//   the row-header column (its CellTag marks special rows: "subtot", "gndtot").
//   Most properties act on the target chosen by Col/Row: -1 in Col or Row
//   addresses every column or row, so (Col -1, Row -1) is the whole sheet,
//   (Col c, Row -1) column c and (Col -1, Row r) row r. With BlockMode True the
//   target is the block Col..Col2 by Row..Row2. A setting made at a broad
//   level clears the same setting at the narrower levels inside it; when two
//   levels hold one, cell beats row beats column beats sheet.
//
// Members (grouped)
//   Size and target   MaxRows, MaxCols, Col, Row, Col2, Row2, BlockMode,
//                     DataRowCnt, DataColCnt, ActiveCol, ActiveRow,
//                     SetActiveCell, LeftCol, TopRow, ShowCell, ReDraw, Refresh
//   Contents          Text, Value, Formula, CellTag (on the target);
//                     GetText, SetText, GetValue, GetFormula, SetFormula,
//                     GetCellTag, SetCellTag, RowTag, FormattedText (by address);
//                     ClearRange, InsertRows, DeleteRows, InsertRowGroups,
//                     InsertCols, DeleteCols, MoveColRange, Sort,
//                     SetRefStyle/GetRefStyle, AutoCalc
//   Selection         SelectedBlocks, SelectedRows, SelectBlock, ClearSelection
//   Cell types        CellType (CT_* values) and the Type* properties
//   Look              Lock, Protect, BackColor, ForeColor, FontBold, FontSize,
//                     FontName, TypeHAlign, TypeVAlign, ColWidth, RowHeight,
//                     ColHidden, RowHidden, RowPageBreak, ColMerge, ShadowColor,
//                     ShadowText, SelBackColor, GrayAreaBackColor,
//                     SetOddEvenRowColor, RowHeadersShow, ColHeadersShow,
//                     AddCellSpan, RemoveCellSpan, GetCellSpan
//   Behaviour         OperationMode, SelectBlockOptions, CursorType, CursorStyle,
//                     EditModePermanent, EditModeReplace, EditMode, NoBeep,
//                     UserColAction, AppearanceStyle, BackColorStyle,
//                     DAutoCellTypes, TextTip, SetActionKey, Index (control array)
//
// Values
//   Cells keep their text as set. Number and percent cells keep the plain
//   number ("1234.5"); Text and GetText give that plain number, FormattedText
//   what the cell shows ("1,234.50"). Check cells hold "1" or "0". A formula
//   cell gives the value its formula computes at the time of reading.
//   Formulas: numbers, cell references in R1C1 (R3C2, RC[-1], R[1]C, RC4)
//   or A1 notation, ranges a:b, SUM(...) over ranges and values, + - * /,
//   unary minus and parentheses. A failing formula gives the empty text.
//   Inserting and deleting rows moves absolute R1C1 row references below
//   the change, and widens or narrows a range that spans it. Clearing a
//   formula (Formula "") keeps its last value as the cell's text.
//
// Units
//   ColWidth is in character widths of the sheet font, RowHeight in points.
//   Colours are numbers red + 256 * green + 65536 * blue.
//
// Events, in the order they come
//   KeyDown(key, shift) before the grid handles a key (set *key to 0 to eat it);
//   mouse: MouseDown(button, shift, x, y), then Click / RightClick / DblClick;
//   editing: EditMode(col,row,1,false) when an editor opens,
//            EditMode(col,row,0,changed) when it closes, then Change(col,row)
//            when the text changed;
//   moving: LeaveCell(col,row,newCol,newRow,&cancel) before the active cell
//           moves (an open editor is closed first, with its EditMode/Change);
//           cancel keeps the active cell where it is;
//   ButtonClicked(col,row,down) for button and check cells (after the check
//           cell's value has flipped), ComboSelChange(col,row);
//   header click with UserColAction 1: BeforeUserSort(col,&cancel), the sort,
//           AfterUserSort(col);
//   ColWidthChange(col1,col2) after the user dragged a column border.
//   Changes made by code raise none of these except LeaveCell through
//   SetActiveCell.
//
// Structural changes (rows and columns inserted, deleted or moved, sorts)
// reach the view as such, never as a reset. The selection stays on the
// cells it held; the active cell keeps its number through inserts and
// deletes (code goes on writing into the row it just inserted) and moves
// with its row in a sort or a row-group insert.
#include <QColor>
#include <QPixmap>
#include <QTableView>
#include <memory>
#include <utility>
#include <QRect>
#include <vector>

class SpreadModel;

class fpSpread : public QTableView {
    Q_OBJECT
public:
    // Cell types (CellType property).
    enum : int {
        CT_Date = 0, CT_Edit = 1, CT_Float = 2, CT_Integer = 3, CT_Pic = 4,
        CT_StaticText = 5, CT_Time = 6, CT_Button = 7, CT_ComboBox = 8,
        CT_Picture = 9, CT_CheckBox = 10, CT_Owner = 11, CT_Currency = 12,
        CT_Number = 13, CT_Percent = 14,
    };
    // ShowCell positions.
    enum : int { PosUpperLeft = 0, PosUpperCenter = 1, PosUpperRight = 2, PosCenterLeft = 3,
                 PosCenter = 4, PosCenterRight = 5, PosBottomLeft = 6, PosBottomCenter = 7,
                 PosBottomRight = 8, PosNearest = 9 };
    // Sort orders.
    enum : int { SortNone = 0, SortAscending = 1, SortDescending = 2 };

    explicit fpSpread(QWidget* parent = nullptr);
    ~fpSpread() override;

    // --- size and target ---
    int MaxRows() const;
    void SetMaxRows(int n);
    int MaxCols() const;
    void SetMaxCols(int n);
    int Col() const { return m_col; }
    void SetCol(int c) { m_col = c; }
    int Row() const { return m_row; }
    void SetRow(int r) { m_row = r; }
    int Col2() const { return m_col2; }
    void SetCol2(int c) { m_col2 = c; }
    int Row2() const { return m_row2; }
    void SetRow2(int r) { m_row2 = r; }
    bool BlockMode() const { return m_blockMode; }
    void SetBlockMode(bool b) { m_blockMode = b; }
    // Last row (column) that holds text or a formula; 0 when none.
    int DataRowCnt() const;
    int DataColCnt() const;
    // 0 when the grid has no rows (columns).
    int ActiveCol() const { return MaxCols() == 0 ? 0 : m_activeCol; }
    int ActiveRow() const { return MaxRows() == 0 ? 0 : m_activeRow; }
    // Raises LeaveCell; returns false when a handler cancelled the move.
    bool SetActiveCell(int col, int row);
    // The move once the event of the moment is over (from a handler of a
    // move, which takes no other move meanwhile); keys typed meanwhile wait
    // for it, and reach the cell it lands on.
    void SetActiveCellLater(int col, int row);
    int LeftCol() const;
    int TopRow() const;
    void ShowCell(int col, int row, int position);
    bool ReDraw() const { return m_redraw; }
    void SetReDraw(bool b);
    void Refresh();

    // --- contents on the target (Col, Row) ---
    QString Text() const { return GetText(m_col, m_row); }
    void SetText(const QString& t);
    QString Value() const { return GetValue(m_col, m_row); }
    void SetValue(const QString& v) { SetText(v); }
    QString Formula() const { return GetFormula(m_col, m_row); }
    // -1 in Col or Row sets (an empty text: clears) every cell of that range.
    void SetFormula(const QString& f);
    QString CellTag() const { return GetCellTag(m_col, m_row); }
    void SetCellTag(const QString& tag);

    // --- contents by address ---
    QString GetText(int col, int row) const;
    void SetText(int col, int row, const QString& text);
    void SetText(int col, int row, double value);
    QString GetValue(int col, int row) const { return GetText(col, row); }
    QString GetFormula(int col, int row) const;
    void SetFormula(int col, int row, const QString& formula);
    QString GetCellTag(int col, int row) const;
    void SetCellTag(int col, int row, const QString& tag);
    QString RowTag(int row) const { return GetCellTag(0, row); }
    // What the cell shows: numbers with their decimals and separators.
    QString FormattedText(int col, int row) const;
    // Clears texts (and, unless dataOnly, formats, tags and formulas) of a block.
    void ClearRange(int col, int row, int col2, int row2, bool dataOnly);
    // Insert n empty rows at row; MaxRows stays, the last n rows fall off.
    void InsertRows(int row, int n);
    // Remove n rows; MaxRows stays, n empty rows come in at the end.
    void DeleteRows(int row, int n);
    // Inserts blank rows before several rows in one pass: each {row, count}
    // names a row as numbered before the call, rows ascending (MaxRows + 1
    // appends). MaxRows grows by the rows inserted; row r of before ends at
    // r plus the counts at or before it.
    void InsertRowGroups(const std::vector<std::pair<int, int>>& at);
    void InsertCols(int col, int n);
    void DeleteCols(int col, int n);
    // Moves columns col..col2 (contents and formats) onto the columns from dest.
    void MoveColRange(int col, int col2, int dest);
    // Sorts the rows row..row2 (all columns) by the key columns; orders are
    // SortAscending / SortDescending. Row formats, tags and heights move
    // with their rows. Numbers compare as numbers, empty cells last.
    void Sort(int col, int row, int col2, int row2, const QList<int>& keys,
              const QList<int>& orders);
    // Everything a row holds (texts, formulas, tags, formats, height,
    // hidden, page break), to put back into a row later.
    struct RowState;
    std::shared_ptr<RowState> SaveRow(int row) const;
    void RestoreRow(int row, const std::shared_ptr<RowState>& state);
    int GetRefStyle() const { return m_refStyle; }
    void SetRefStyle(int s) { m_refStyle = s; }
    bool AutoCalc() const { return m_autoCalc; }
    void SetAutoCalc(bool b) { m_autoCalc = b; }

    // --- selection ---
    // A block of cells, inclusive.
    struct CellBlock {
        int col, row, col2, row2;
        bool operator==(const CellBlock&) const = default;
    };
    // The selected blocks in the order they were made.
    QList<CellBlock> SelectedBlocks() const;
    // Rows holding a selected cell, ascending.
    QList<int> SelectedRows() const;
    // Adds a block to the selection: col -1 takes whole rows, row -1 whole columns.
    void SelectBlock(int col, int row, int col2, int row2);
    void ClearSelection();

    // --- cell types (on the target) ---
    int CellType() const;
    void SetCellType(int type);
    int TypeNumberDecPlaces() const;
    void SetTypeNumberDecPlaces(int n);
    bool TypeNumberShowSep() const;
    void SetTypeNumberShowSep(bool b);
    double TypeNumberMax() const;
    void SetTypeNumberMax(double v);
    double TypeNumberMin() const;
    void SetTypeNumberMin(double v);
    int TypePercentDecPlaces() const;
    void SetTypePercentDecPlaces(int n);
    bool TypeNegRed() const;
    void SetTypeNegRed(bool b);
    // 0 left, 1 right, 2 centre; vertical: 0 top, 1 bottom, 2 centre.
    int TypeHAlign() const;
    void SetTypeHAlign(int a);
    int TypeVAlign() const;
    void SetTypeVAlign(int a);
    bool TypePictStretch() const;
    void SetTypePictStretch(bool b);
    bool TypePictCenter() const;
    void SetTypePictCenter(bool b);
    bool TypePictMaintainScale() const;
    void SetTypePictMaintainScale(bool b);
    QPixmap TypePictPicture() const;
    void SetTypePictPicture(const QPixmap& p);
    // Items separated by tabs.
    QString TypeComboBoxList() const;
    void SetTypeComboBoxList(const QString& items);
    bool TypeComboBoxEditable() const;
    void SetTypeComboBoxEditable(bool b);
    QString TypeButtonText() const;
    void SetTypeButtonText(const QString& t);
    // The picture beside the caption; a locked button shows it greyed.
    QPixmap TypeButtonPicture() const;
    void SetTypeButtonPicture(const QPixmap& p);
    QString TypeCheckText() const;
    void SetTypeCheckText(const QString& t);
    int TypeMaxEditLen() const;
    void SetTypeMaxEditLen(int n);
    bool TypeEditMultiLine() const;
    void SetTypeEditMultiLine(bool b);

    // --- look (on the target) ---
    bool Lock() const;
    void SetLock(bool b);
    bool Protect() const { return m_protect; }
    void SetProtect(bool b) { m_protect = b; }
    long BackColor() const;
    void SetBackColor(long rgb);
    long ForeColor() const;
    void SetForeColor(long rgb);
    bool FontBold() const;
    void SetFontBold(bool b);
    double FontSize() const;
    void SetFontSize(double pt);
    QString FontName() const;
    void SetFontName(const QString& name);
    // Resolved values of one cell (what it shows).
    bool IsCellLocked(int col, int row) const;
    long CellBackColor(int col, int row) const;
    long CellForeColor(int col, int row) const;
    bool CellFontBold(int col, int row) const;
    double CellFontSize(int col, int row) const;
    int CellTypeAt(int col, int row) const;

    double ColWidth(int col) const;
    void SetColWidth(int col, double w);   // col -1: every column
    // Widens each shown column whose caption or a text of the rows in view
    // is wider than the column (a code shown as "0000…", an amount cut).
    void WidenCutColumns();
    // Widens each percent column, each code column (captioned "코드"), each
    // figure column and each column of dates to its widest formatted text
    // over the rows given (every row when none is), so that no percentage,
    // code, figure or date shows cut ("40.0…", "00000…", "897,867,5…",
    // "202…"); runs by itself over the rows a fill or an edit changed.
    void FitFigureColumns(int firstRow = 1, int lastRow = -1);
    // Widens a column to `needPx` pixels when it is narrower (a figure of
    // the total grid under this one), and has the window fit its grids again
    // once the fill is over; true when it widened.
    bool WidenColumnTo(int col, int needPx);
    // Columns of long text (a name, a remark) that may narrow, each down to
    // `least` characters, their text elided and whole in its tip, so that
    // the key column stays in view when the window can grow no further.
    struct GiveWayCol {
        int col;
        double least;
    };
    void SetGiveWayColumns(std::vector<GiveWayCol> cols) { m_giveWay = std::move(cols); }
    bool GivesWay(int col) const;
    // Without columns named: the wide text columns after the first shown
    // one (names, sizes, remarks; not codes or dates) give way, the widest
    // first, and the lead up to the first of them stays in place.
    void SetGiveWayByDefault(bool on) { m_giveWayByDefault = on; }
    bool GivesWayByDefault() const { return m_giveWayByDefault && m_giveWay.empty(); }
    // The column the user comes for (a balance): the one named, else the
    // rightmost shown numeric column; 0 when there is none.
    void SetKeyColumn(int col) { m_keyCol = col; }
    int KeyColumn() const;
    // Where giving way is not enough: the first n columns stay in place
    // while the user scrolls to the key column.
    void SetFrozenLead(int n) { m_frozenLead = n; }
    // Narrows the give-way columns left of the key column, in the order
    // named, until the key column ends inside the view (else freezes the
    // lead); the grid stays at its first column.
    void GiveWay();
    // The columns that gave way take back the widths they had before, for a
    // window that has room again (the work area grew).
    void TakeBackGivenWay();
    double RowHeight(int row) const;
    void SetRowHeight(int row, double h);  // row -1: every data row
    bool ColHidden() const { return IsColHidden(m_col); }
    void SetColHidden(bool b);
    bool RowHidden() const { return IsRowHidden(m_row); }
    void SetRowHidden(bool b);
    bool IsColHidden(int col) const;
    bool IsRowHidden(int row) const;
    bool RowPageBreak() const;
    void SetRowPageBreak(bool b);
    // 0 none, 1 always, 2 restricted by the column to the left.
    int ColMerge() const;
    void SetColMerge(int m);
    long ShadowColor() const { return m_shadowColor; }
    void SetShadowColor(long c);
    long ShadowText() const { return m_shadowText; }
    void SetShadowText(long c);
    long SelBackColor() const { return m_selBackColor; }
    void SetSelBackColor(long c);
    long GrayAreaBackColor() const { return m_grayAreaColor; }
    void SetGrayAreaBackColor(long c);
    void SetOddEvenRowColor(long oddBack, long oddFore, long evenBack, long evenFore);
    void GetOddEvenRowColor(long* oddBack, long* oddFore, long* evenBack, long* evenFore) const;
    bool RowHeadersShow() const { return m_rowHeadersShow; }
    void SetRowHeadersShow(bool b);
    bool ColHeadersShow() const { return m_colHeadersShow; }
    void SetColHeadersShow(bool b);
    void AddCellSpan(int col, int row, int numCols, int numRows);
    void RemoveCellSpan(int col, int row);
    // The span that covers (col, row); false when none.
    bool GetCellSpan(int col, int row, int* anchorCol, int* anchorRow, int* numCols, int* numRows) const;
    // Every span: x, y its first column and row, width and height its columns and rows.
    std::vector<QRect> CellSpans() const;

    // --- behaviour ---
    // 0 normal, 1 read only, 2 row mode, 3 single selection, 4 multi, 5 extended.
    int OperationMode() const { return m_operationMode; }
    void SetOperationMode(int m);
    int SelectBlockOptions() const { return m_selectBlockOptions; }
    void SetSelectBlockOptions(int o);
    int CursorType() const { return m_cursorType; }
    void SetCursorType(int t) { m_cursorType = t; }
    int CursorStyle() const { return m_cursorStyle; }
    void SetCursorStyle(int s);
    bool EditModePermanent() const { return m_editModePermanent; }
    void SetEditModePermanent(bool b) { m_editModePermanent = b; }
    bool EditModeReplace() const { return m_editModeReplace; }
    void SetEditModeReplace(bool b) { m_editModeReplace = b; }
    // Where Enter moves the active cell once it has ended an edit (or on a
    // cell not being edited): EnterNone stays, EnterDown the same column of
    // the next visible row, EnterRight the next visible column of the row,
    // EnterNext the same and then the next row's first.
    enum { EnterNone = 0, EnterDown = 2, EnterRight = 4, EnterNext = 5 };
    int EditEnterAction() const { return m_editEnterAction; }
    void SetEditEnterAction(int a) { m_editEnterAction = a; }
    bool EditMode() const;
    void SetEditMode(bool b);
    bool NoBeep() const { return m_noBeep; }
    void SetNoBeep(bool b) { m_noBeep = b; }
    int UserColAction() const { return m_userColAction; }
    void SetUserColAction(int a);
    int AppearanceStyle() const { return m_appearanceStyle; }
    void SetAppearanceStyle(int s) { m_appearanceStyle = s; }
    int BackColorStyle() const { return m_backColorStyle; }
    void SetBackColorStyle(int s) { m_backColorStyle = s; }
    bool DAutoCellTypes() const { return m_dAutoCellTypes; }
    void SetDAutoCellTypes(bool b) { m_dAutoCellTypes = b; }
    int TextTip() const { return m_textTip; }
    void SetTextTip(int t) { m_textTip = t; }
    // Built-in action keys (0 clear, 1 current, 2 pop-up); key 0 switches one off.
    void SetActionKey(int action, bool shift, bool ctrl, int key);
    int ActionKey(int action) const;
    // Element number in a control array, -1 when the grid is no element.
    int Index() const { return m_index; }
    void SetIndex(int i) { m_index = i; }
    QString Name() const { return objectName(); }

    // Colour numbers and QColor.
    static QColor ToQColor(long rgb);
    static long FromQColor(const QColor& c);
    static constexpr long RGB(int r, int g, int b) { return r + 256L * g + 65536L * b; }

signals:
    void KeyDown(int* keyCode, int shift);
    void MouseDown(int button, int shift, double x, double y);
    void Click(int col, int row);
    void DblClick(int col, int row);
    void RightClick(int clickType, int col, int row, int x, int y);
    void EditModeChanged(int col, int row, int mode, bool changeMade);
    void Change(int col, int row);
    void LeaveCell(int col, int row, int newCol, int newRow, bool* cancel);
    void ButtonClicked(int col, int row, int buttonDown);
    void ComboSelChange(int col, int row);
    void BeforeUserSort(int col, bool* cancel);
    void AfterUserSort(int col);
    void ColWidthChange(int col1, int col2);
    // The user has selected a block of more than one cell by dragging the
    // mouse from (col, row) to (col2, row2); raised when the button is let go.
    void BlockSelected(int col, int row, int col2, int row2);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void showEvent(QShowEvent* e) override;
    void updateGeometries() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery q) const override;

private:
    friend class SpreadModel;
    friend class SpreadDelegate;
    struct Target { int c1, r1, c2, r2; };
    Target target() const;
    void applyHeaderLook();
    void syncView();            // hidden rows/cols, sizes, spans into the view
    void syncSpans();
    void syncSectionSizes();
    void fitRowHeader();
    void fitWindowLater();
    void setDefaultRowPixels(int px);
    // Hidden state and size of the view's sections from the stored rows/columns.
    void syncRowSections(int from, int to);
    void syncColSections(int from, int to);
    // After a structural change: sections, spans, current cell, repaint.
    void structureDone(int rowFrom, int rowTo);
    void colsDone(int from);
    void keepCurrent();
    // leave false: the cell reached without asking the LeaveCell handler
    // (a handler that names again the cell it is moving to, or a chain of
    // steered moves that does not end).
    bool requestMove(int col, int row, bool leave = true);
    void headerClicked(int section);
    void sectionResized(int logical, int oldSize, int newSize);
    int colPixels(double w) const;
    // room a cell's text needs beside its width, on both sides together
    int cellTextPadding() const;
    int rowPixels(double h) const;
    bool isEditor(const QWidget* w) const;
    void editorOpened(int col, int row);
    void editorClosed(int col, int row, bool changed);
    void toggleCheck(int col, int row);

    std::unique_ptr<SpreadModel> m_model;
    int m_col = 1, m_row = 1, m_col2 = 1, m_row2 = 1;
    // The cell where the left button went down (0: none), for BlockSelected.
    int m_pressCol = 0, m_pressRow = 0;
    bool m_blockMode = false;
    int m_activeCol = 1, m_activeRow = 1;
    bool m_redraw = true;
    int m_refStyle = 1;
    bool m_autoCalc = true;
    bool m_protect = true;
    long m_shadowColor = RGB(192, 192, 192), m_shadowText = 0;
    long m_selBackColor = RGB(0, 0, 128), m_grayAreaColor = RGB(128, 128, 128);
    bool m_rowHeadersShow = true, m_colHeadersShow = true;
    int m_operationMode = 0, m_selectBlockOptions = 15, m_cursorType = 0, m_cursorStyle = 0;
    bool m_editModePermanent = false, m_editModeReplace = false, m_noBeep = false;
    int m_userColAction = 0, m_appearanceStyle = 1, m_backColorStyle = 0;
    bool m_dAutoCellTypes = true;
    int m_textTip = 0;
    std::vector<GiveWayCol> m_giveWay;
    // The default's columns narrowed so far (a narrowed name is no wide column any more).
    std::vector<GiveWayCol> m_gaveWay;
    bool m_giveWayByDefault = false, m_givingWay = false;
    // rows changed since the last figure fit (0: none pending)
    int m_fitFirstRow = 0, m_fitLastRow = 0;
    // each narrowed column's width before it gave way
    std::vector<std::pair<int, double>> m_widthBeforeGiving;
    int m_keyCol = 0, m_frozenLead = 0;
    std::vector<GiveWayCol> giveWayColumns() const;
    int m_actionKeys[3] = {46, 13, 0};
    int m_index = -1;
    double m_defRowHeight = 12.0, m_headerRowHeight = 12.0;
    int m_sortCol = 0, m_sortOrder = SortNone;
    bool m_inMove = false, m_syncing = false;
    // A mouse press that adds to or takes from the selection (Ctrl, or any
    // click of a multi-selection grid): the move leaves the selection to it.
    bool m_pressToggles = false;
    int m_editEnterAction = EnterNone;
    // A move asked for while another is under way (a LeaveCell or edit-mode
    // handler that cancels and sends the cursor elsewhere): done right after.
    int m_pendingCol = 0, m_pendingRow = 0;
    int m_steerDepth = 0;  // moves named by LeaveCell handlers, one inside the other
    void enterMove();
    bool m_editing = false, m_headerDrag = false;
    // A composition that opened a closed cell goes on in its editor while
    // the grid keeps the focus, until the input method commits it.
    bool m_imeOpening = false;
    int m_editCol = 0, m_editRow = 0;
    QString m_editOld;
};
