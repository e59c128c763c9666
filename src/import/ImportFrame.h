#pragma once
// The frame every spreadsheet import window stands on: pick a file and a
// sheet, read it into the work grid (row 1 of the sheet becomes the column
// headers), assign the system's fields to sheet columns, and run a check
// pass that only reports and an import pass that writes, with a log box and
// a progress bar. A window supplies its field sets and its hooks:
//
//   m_frame = new ImportFrame(this, QStringLiteral("DataImp"));
//   int set = m_frame->AddFieldSet(QStringLiteral("cmbColumn"), QStringLiteral("lblCol1"), labels);
//   m_frame->SetHooks({.requireFields = ..., .pass = [this](bool check) { ... }, .finalMessage = ...});
//   // in the pass:
//   ImportFrame::Range r = m_frame->BeginPass();
//   for (int row = r.start; row <= r.end; ++row) {
//       QString name = m_frame->Text(row, 0);              // trimmed; default when unassigned
//       m_frame->CheckFieldLen(name, 40, "상품명", row);
//       QString why;
//       double price = m_frame->Amount(row, 4, "매입가", false, &why);  // why: the row is refused
//       ... m_frame->MarkRow(row); ... m_frame->Step();
//   }
//
// The sheet itself is never written. The reader's own log goes to
// "ILOGFILE.TXT" in the program folder.
#include "import/reader/SheetReader.h"
#include "core/db/SqlResult.h"
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QComboBox;
class SqlTransaction;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class TaskForm;
class fpSpread;

class ImportFrame : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // Run before anything else; false ends the run.
        std::function<bool()> requireFields;
        // Run before the check pass.
        std::function<void()> prepare;
        // pass(true) checks, pass(false) imports.
        std::function<void(bool)> pass;
        QString finalMessage;
        bool reportMissingFile = true;
        // The row prefix of a row's log lines; %1 is the sheet's row number.
        QString rowPrefix = QStringLiteral("%1행의 ");
        bool clearBoldBeforeImport = false;
        // Run in place of AutoMatchFields once the field lists are refilled
        // (a window that keeps its own column choices).
        std::function<void()> matchFields;
        // The key of the path box's setting in the window's section.
        QString pathSetting = QStringLiteral("ExcelFilePath");
    };
    struct Range {
        int start = 1, end = 0;
    };

    ImportFrame(TaskForm* owner, const QString& settingsSection);
    ~ImportFrame() override;

    void SetHooks(Hooks h) { m_hooks = std::move(h); }

    // The left column of an import window's root: the notes, the file box,
    // the list, the log and the progress bar, three parts of the width; the
    // window adds its own column (options, field frames, buttons) after it.
    void LayOutLeft(QHBoxLayout* root);

    // Widgets, made in the owner; the window lays them out.
    QWidget* Notes() const { return m_notes; }
    QGroupBox* FileBox() const { return m_fileBox; }
    fpSpread* spList() const { return m_grid; }
    QComboBox* cmbSheet() const { return m_cmbSheet; }
    QLabel* lblDataCnt() const { return m_lblDataCnt; }
    QLineEdit* txtPathExcel() const { return m_txtPath; }
    QLineEdit* txtStartRow() const { return m_txtStart; }
    QLineEdit* txtEndRow() const { return m_txtEnd; }
    QPlainTextEdit* txtLog() const { return m_txtLog; }
    QProgressBar* ProgressBar1() const { return m_progress; }
    QPushButton* btnImport() const { return m_btnImport; }
    QPushButton* btnGetXLSFile() const { return m_btnGetFile; }
    QPushButton* btnFileLoad() const { return m_btnLoad; }

    // A field set: one list per caption ("상품명:"), named prefix + "_" + i,
    // beside labels named labelPrefix + "_" + i, in a frame titled "필드지정".
    int AddFieldSet(const QString& comboPrefix, const QString& labelPrefix, const QStringList& captions);
    QGroupBox* FieldFrame(int set) const;
    QComboBox* Combo(int set, int field) const;
    QLabel* Label(int set, int field) const;
    int FieldCount(int set) const;
    void SetActiveSet(int set);
    int ActiveSet() const { return m_active; }

    // The settings store: the section of this window, under the program title.
    QString Setting(const QString& key, const QString& def = {}) const;
    void SaveSetting(const QString& key, const QString& value) const;
    // Fills the path box from "ExcelFilePath" (at window load).
    void LoadPathSetting();

    // ---- frame operations ----
    QString SelectExcelFile(const QString& currentPath, const QString& filter, const QString& title);
    void OpenExcelFile(const QString& path);
    void LoadExcelSheet(int sheetIndex);
    void FillFieldCombos();
    void AutoMatchFields();
    // True while FillFieldCombos refills the lists (their changes are no choice).
    bool Refilling() const { return m_refilling; }
    // The sheet's own row number of a grid row (the sheet's row 1 holds the
    // headers), the number every log line of a row gives.
    static int SheetRow(int gridRow) { return gridRow + 1; }
    // Cuts an over-long value to maxBytes (a Korean character counts 2, the
    // firm's length options are bytes) and then to maxChars characters (a
    // column's width), each cut logged; 0 is no limit.
    void CheckFieldLen(QString& text, int maxBytes, const QString& fieldName, int row, int maxChars = 0);
    // The characters a column holds, as the server counts them (a euckr
    // VARCHAR(30) holds 30 Hangul); fallback when it states no width.
    static int ColumnChars(const QString& table, const QString& column, int fallback = 0);
    // Why a text is too long for its column (naming the field and the
    // width); empty when it fits.
    static QString TooLong(const QString& text, const QString& table, const QString& column, const QString& fieldName);
    // Why a text cannot be stored as it is (a character code page 949 lacks,
    // or a NUL that would cut it), naming the character; empty when it can.
    static QString Unstorable(const QString& text, const QString& fieldName);
    void AppendLog(const QString& line);
    QString LogText() const { return m_log; }
    void ClearLog();
    bool RequireField(int field, const QString& message);
    // The run of the import button.
    void Run();

    // ---- what a pass reads ----
    int Handle() const { return m_handle; }
    int DataCount() const { return m_dataCount; }
    // Progress at 0 of the data count, the row range of the run.
    Range BeginPass();
    bool Assigned(int field) const;
    // The cell of the field's column, trimmed; empty when unassigned.
    QString Text(int row, int field) const;

    // ---- rows that are refused ----
    // The largest amount a money or quantity cell of the system holds.
    static constexpr double kMaxAmount = 999999999999.0;
    // The field's cell as a number the columns can hold: 0 when unassigned
    // or empty; otherwise the text must be a number and nothing else (a
    // thousands separator only between groups of three digits), within
    // kMaxAmount, not below 0 unless negative is allowed. Else *why tells.
    double Amount(int row, int field, const QString& fieldName, bool negative, QString* why) const;
    // No cell of the grid row holds text: the row is skipped, not refused.
    bool RowEmpty(int row) const;
    // Lists a refused row with its reasons; the import pass counts it.
    void Refuse(int row, const QStringList& why, bool check);
    int Refused() const { return m_refused; }
    int Skipped() const { return m_skipped; }
    void Skip() { ++m_skipped; }
    // The closing count of an import pass: rows stored, refused, skipped.
    void CountLine(int stored);

    // ---- a pass that cannot go on ----
    // Why a failed store ends the pass (empty when only its rows failed):
    // the server was lost (lost tells whether a loss was seen meanwhile),
    // or a job of another workstation refused it (a month-end closing).
    static QString CannotGoOn(const SqlResult& r, bool lost);
    // Runs a store's transaction (SqlTransaction::Run) with its boxes held:
    // *stop gets why the pass cannot go on (CannotGoOn), which the pass
    // tells in its one box; any other failure is shown as Run shows it.
    static SqlResult Store(const std::function<bool(SqlTransaction&)>& body, QString* stop);
    // Ends the pass at grid row `row`: the rows before it are stored or
    // listed, nothing from it on was stored (up to `unknownTo` it may have
    // been: a commit whose reply was lost). The log says so, and the run
    // shows one box (why, how many rows were stored, where to resume) in
    // place of its final message.
    void StopAt(int row, int stored, const QString& why, int unknownTo = 0);
    bool Stopped() const { return !m_stopBox.isEmpty(); }
    void MarkRow(int row);
    // Rows first..last in bold with one change of the grid (each change
    // repaints the whole grid's model, so a long run marks in blocks).
    void MarkRows(int first, int last);
    // The rows (in increasing order), each run of consecutive ones at once.
    void MarkRows(const std::vector<int>& rows);
    void Step();
    // The bar shows where a pass ended (its steps paint it now and then).
    void EndPass();
    // The steps of a pass over rows: an empty row is skipped; a row with
    // reasons against it is refused, and on the check pass every other row
    // ends here too. Each steps the progress and is true when the row goes
    // no further.
    bool SkippedEmpty(int row);
    bool RowEnds(int row, const QStringList& why, bool check);

    // How a cell's text reads as a number: blanks ignored, thousands
    // separators skipped, reading stops at the first character that cannot
    // continue the number; *whole tells whether the text was nothing else
    // (a comma that does not separate groups of three digits ends it).
    // *range is false for a number too large for a double.
    static double ReadNumber(const QString& text, bool* whole = nullptr, bool* range = nullptr);
    static long long RoundHalfEven(double v);

    static QString LogFilePath();
    // The next all-digit code of nLen characters of the column: the largest
    // such code + 1, zero-filled ("000001" when there is none). Codes with
    // letters do not count, so they never make the next code one that exists.
    static QString NextDigitCode(const QString& table, const QString& col, int nLen);
    // The question asked before an import writes anything: back up first.
    static QString BackupQuestion();

private:
    struct FieldSet {
        QGroupBox* frame = nullptr;
        std::vector<QComboBox*> combos;
        std::vector<QLabel*> labels;
    };
    void fillSheetList();
    void clearBold();

    TaskForm* m_owner;
    QString m_section;
    Hooks m_hooks;
    SheetBook m_book;
    int m_handle = -1;
    int m_dataCount = 0;
    int m_refused = 0, m_skipped = 0;
    QString m_stopBox;
    // Since the window was last let paint during a pass.
    QElapsedTimer m_stepClock;
    int m_active = 0;
    bool m_filling = false;
    bool m_refilling = false;
    QString m_log;
    std::vector<FieldSet> m_sets;

    QWidget* m_notes = nullptr;
    QGroupBox* m_fileBox = nullptr;
    fpSpread* m_grid = nullptr;
    QComboBox* m_cmbSheet = nullptr;
    QLabel* m_lblDataCnt = nullptr;
    QLineEdit *m_txtPath = nullptr, *m_txtStart = nullptr, *m_txtEnd = nullptr;
    QPlainTextEdit* m_txtLog = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton *m_btnImport = nullptr, *m_btnGetFile = nullptr, *m_btnLoad = nullptr;
};
