/*
 * Drives a spreadsheet import for an owner window, from the choice of a file to the closing box.
 * OpenExcelFile leads to LoadExcelSheet, which copies a sheet into the grid, and on to
 * FillFieldCombos, which pairs field captions with headers. Run then calls the owner's pass hook
 * twice, with true to check and with false to store. A pass starts with BeginPass, reads cells
 * through Text and Amount, and reports through RowEnds, StopAt and CountLine. The grid, the active
 * field set, the log and the counters are shared by these calls, and rows are grid rows, one less
 * than the sheet's.
 */
#include "import/ImportFrame.h"
#include "core/db/SqlTransaction.h"
#include "core/db/JobGuard.h"
#include "core/db/cMySQL.h"
#include "core/db/ColumnWidths.h"
#include <algorithm>
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/Clock.h"
#include "core/util/Cp949.h"
#include "core/util/VbSettings.h"
#include "core/util/modCompileEnv.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/FrmProgress.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modCMDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

namespace {
const QString kDash = QStringLiteral("------------------------------------");

// Takes out blanks inside the text too, so that a header "상 품 명" equals "상품명" in AutoMatchFields.
// Tabs and line breaks stay.
QString noBlanks(QString s)
{
    s.remove(QLatin1Char(' '));
    return s;
}

// The wait cursor for a scope.
struct WaitCursor {
    // Qt stacks override cursors, so scopes may nest, as when OpenExcelFile calls LoadExcelSheet;
    // each one takes back just its own.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};
}

// The frame and its widgets are children of the owner and go with it. Nothing is placed in the
// window yet: LayOutLeft arranges the left side, while the import button and the frames from
// AddFieldSet are left to the owner. The handlers read m_hooks only when they run, so the hooks
// can be set after construction.
ImportFrame::ImportFrame(TaskForm* owner, const QString& settingsSection)
    : QObject(owner), m_owner(owner), m_section(settingsSection)
{
    m_notes = new QWidget(owner);
    auto* nl = new QVBoxLayout(m_notes);
    nl->setContentsMargins(0, 0, 0, 0);
    for (const char* n : {"- 원본 엑셀파일의 1행에 헤더정보가 반드시 있어야 합니다.",
                          "- 아래자료는 엑셀의 사본으로서 원본 엑셀파일에 전혀 영향을 미치지 않으며 저장이 되지 않습니다.",
                          "- 가져오기가 성공한 경우 해당라인은 진하게 표시됩니다.",
                          "- 엑셀내에 사용하지 않는 빈 Sheet가 있을 경우 자동화 오류가 발생합니다."})
        nl->addWidget(new QLabel(QString::fromUtf8(n), m_notes));

    m_fileBox = new QGroupBox(QStringLiteral("엑셀 파일정보"), owner);
    auto* g = new QGridLayout(m_fileBox);
    g->addWidget(new QLabel(QStringLiteral("파일경로:"), m_fileBox), 0, 0);
    m_txtPath = new QLineEdit(m_fileBox);
    m_txtPath->setObjectName(QStringLiteral("txtPathExcel"));
    g->addWidget(m_txtPath, 0, 1, 1, 4);
    m_btnGetFile = new QPushButton(QStringLiteral("..."), m_fileBox);
    m_btnGetFile->setObjectName(QStringLiteral("btnGetXLSFile"));
    g->addWidget(m_btnGetFile, 0, 5);
    m_btnLoad = new QPushButton(QStringLiteral("불러오기"), m_fileBox);
    m_btnLoad->setObjectName(QStringLiteral("btnFileLoad"));
    g->addWidget(m_btnLoad, 0, 6);
    g->addWidget(new QLabel(QStringLiteral("작업시트명:"), m_fileBox), 1, 0);
    m_cmbSheet = new QComboBox(m_fileBox);
    m_cmbSheet->setObjectName(QStringLiteral("cmbSheet"));
    g->addWidget(m_cmbSheet, 1, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("자료수:"), m_fileBox), 1, 3);
    m_lblDataCnt = new QLabel(QStringLiteral("0"), m_fileBox);
    m_lblDataCnt->setObjectName(QStringLiteral("lblDataCnt"));
    g->addWidget(m_lblDataCnt, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("작업범위:"), m_fileBox), 2, 0);
    auto* range = new QHBoxLayout;
    m_txtStart = new QLineEdit(QStringLiteral("1"), m_fileBox);
    m_txtStart->setObjectName(QStringLiteral("txtStartRow"));
    m_txtEnd = new QLineEdit(m_fileBox);
    m_txtEnd->setObjectName(QStringLiteral("txtEndRow"));
    for (QLineEdit* e : {m_txtStart, m_txtEnd}) {
        // Eight digits fit an int, so the toInt calls in BeginPass can't overflow on typed text.
        e->setValidator(new QIntValidator(0, 99999999, e));
        e->setMaximumWidth(90);
    }
    range->addWidget(m_txtStart);
    range->addWidget(new QLabel(QStringLiteral("행 ~"), m_fileBox));
    range->addWidget(m_txtEnd);
    range->addWidget(new QLabel(QStringLiteral("행"), m_fileBox));
    range->addStretch();
    g->addLayout(range, 2, 1, 1, 6);

    m_grid = new fpSpread(owner);
    m_grid->setObjectName(QStringLiteral("spList"));
    m_grid->SetMaxRows(0);
    m_grid->SetMaxCols(0);
    m_txtLog = new QPlainTextEdit(owner);
    m_txtLog->setObjectName(QStringLiteral("txtLog"));
    m_txtLog->setReadOnly(true);
    m_txtLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_progress = new QProgressBar(owner);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_btnImport = new QPushButton(QStringLiteral("가져오기"), owner);
    m_btnImport->setObjectName(QStringLiteral("btnImport"));

    // Text set while the owner is hidden, for instance by LoadPathSetting before the window shows,
    // is not written back to the settings.
    connect(m_txtPath, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (m_owner->Visible())
            SaveSetting(m_hooks.pathSetting, t);
    });
    connect(m_btnGetFile, &QPushButton::clicked, this, [this] {
        m_owner->Guarded("btnGetXLSFile_Click", [this] {
            const QString p = SelectExcelFile(m_txtPath->text(), QStringLiteral("ExcelFiles (*.xls;*.xlsx)|*.xls;*.xlsx"),
                                              QStringLiteral("엑셀파일 선택"));
            if (p.isEmpty())
                return;
            m_txtPath->setText(p);
            OpenExcelFile(p);
        });
    });
    connect(m_btnLoad, &QPushButton::clicked, this, [this] {
        m_owner->Guarded("btnFileLoad_Click", [this] {
            if (m_txtPath->text().isEmpty()) {
                modMsgBox::MsgInfo(QStringLiteral("불러올 엑셀파일을 먼저 입력하세요."));
                m_txtPath->setFocus();
                return;
            }
            OpenExcelFile(m_txtPath->text());
        });
    });
    connect(m_cmbSheet, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int i) {
        // m_filling mutes the index changes that clear() and addItems() cause in OpenExcelFile,
        // which loads the sheet itself; otherwise a sheet would be read twice. Clearing the list
        // also reports -1.
        if (!m_filling && i >= 0)
            m_owner->Guarded("cmbSheet_Click", [this, i] { LoadExcelSheet(i); });
    });
    connect(m_btnImport, &QPushButton::clicked, this, [this] { m_owner->Guarded("btnImport_Click", [this] { Run(); }); });
}

ImportFrame::~ImportFrame() = default;

QString ImportFrame::LogFilePath() { return QDir(AppEnv::AppPath()).filePath(QStringLiteral("ILOGFILE.TXT")); }

QString ImportFrame::Setting(const QString& key, const QString& def) const
{
    return VbSettings::GetSetting(AppEnv::AppTitle(), m_section, key, def);
}

void ImportFrame::LayOutLeft(QHBoxLayout* root)
{
    auto* left = new QVBoxLayout;
    left->addWidget(m_notes);
    left->addWidget(m_fileBox);
    left->addWidget(m_grid, 3);
    left->addWidget(m_txtLog, 1);
    left->addWidget(m_progress);
    root->addLayout(left, 3);
}

void ImportFrame::SaveSetting(const QString& key, const QString& value) const
{
    VbSettings::SaveSetting(AppEnv::AppTitle(), m_section, key, value);
}

void ImportFrame::LoadPathSetting()
{
    WaitCursor wait;
    m_txtPath->setText(Setting(m_hooks.pathSetting));
}

// Builds one scrollable column of captions with a combo each and returns the index that
// FieldFrame, Combo, Label and SetActiveSet expect. Each caption must end in one extra character
// such as a colon, because AutoMatchFields drops the last one before it compares.
int ImportFrame::AddFieldSet(const QString& comboPrefix, const QString& labelPrefix, const QStringList& captions)
{
    FieldSet s;
    s.frame = new QGroupBox(QStringLiteral("필드지정"), m_owner);
    auto* outer = new QVBoxLayout(s.frame);
    auto* scroll = new QScrollArea(s.frame);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget(scroll);
    auto* g = new QGridLayout(inner);
    for (int i = 0; i < captions.size(); ++i) {
        auto* l = new QLabel(captions[i], inner);
        l->setObjectName(labelPrefix + QLatin1Char('_') + QString::number(i));
        auto* c = new QComboBox(inner);
        c->setObjectName(comboPrefix + QLatin1Char('_') + QString::number(i));
        // Entry 0 stands for "not assigned". The headers follow it in grid order, so a combo's
        // index is also the grid column it points to; Assigned and Text depend on that.
        c->addItem(QStringLiteral("*"));
        c->setMinimumWidth(110);
        g->addWidget(l, i, 0, Qt::AlignRight);
        g->addWidget(c, i, 1);
        s.labels.push_back(l);
        s.combos.push_back(c);
    }
    // The empty row below the last field takes the spare height and keeps the fields together at
    // the top.
    g->setRowStretch(int(captions.size()), 1);
    scroll->setWidget(inner);
    // The list scrolls down only: every caption and its field stay in sight side by side.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumWidth(inner->minimumSizeHint().width() + scroll->verticalScrollBar()->sizeHint().width());
    outer->addWidget(scroll);
    m_sets.push_back(s);
    return int(m_sets.size()) - 1;
}

// These accessors index directly: the set must come from AddFieldSet and the field must be below
// FieldCount.
QGroupBox* ImportFrame::FieldFrame(int set) const { return m_sets[size_t(set)].frame; }
QComboBox* ImportFrame::Combo(int set, int field) const { return m_sets[size_t(set)].combos[size_t(field)]; }
QLabel* ImportFrame::Label(int set, int field) const { return m_sets[size_t(set)].labels[size_t(field)]; }
int ImportFrame::FieldCount(int set) const { return int(m_sets[size_t(set)].combos.size()); }
// Changes the index only. Assigned, Text and RequireField read the new set at once, but its combos
// keep their old entries until FillFieldCombos runs.
void ImportFrame::SetActiveSet(int set) { m_active = set; }

QString ImportFrame::SelectExcelFile(const QString& currentPath, const QString& filter, const QString& title)
{
    return modCMDialog::ShowOpenDlg(m_owner, title, currentPath, filter);
}

void ImportFrame::OpenExcelFile(const QString& path)
{
    if (!QFileInfo(m_txtPath->text().isEmpty() ? path : m_txtPath->text()).isFile()) {
        if (m_hooks.reportMissingFile)
            modMsgBox::MsgInfo(QStringLiteral("엑셀파일을 찾을수 없습니다.(존재하지 않는 파일경로 입니다.)"));
        return;
    }
    // Marked as closed before any of the returns below, so after a file that can't be tested or
    // opened LoadExcelSheet stops at its check for -1.
    m_handle = -1;
    m_book.Close();
    switch (SheetBook::Test(path)) {
    case SheetBook::NotSheet:
        modMsgBox::MsgInfo(QStringLiteral("엑셀파일이 아니거나, 지원되지 않는 버전입니다.\n"
                                          "만약 엑셀파일이 맞다면, 엑셀에서 [다른이름으로 저장]을 통하여\n"
                                          "[Microsoft Excel 3.0 워크시트] 이하 버전으로 만들어 주세요.\n"
                                          "4.0 이상은 지원되지 않습니다."));
        return;
    case SheetBook::CannotOpen:
        modMsgBox::MsgInfo(QStringLiteral("파일을 열수 없습니다. 열려있는 엑셀파일을 닫아 주세요."));
        return;
    case SheetBook::Readable:
        break;
    }
    WaitCursor wait;
    if (!m_book.Open(path, LogFilePath())) {
        modMsgBox::MsgInfo(QStringLiteral("엑셀파일의 정보를 알수 없습니다."));
        return;
    }
    static int s_nextHandle = 0;
    // Only -1 has a meaning in LoadExcelSheet; the remainder keeps an open book's handle between 0
    // and 29999.
    m_handle = ++s_nextHandle % 30000;
    const QStringList names = m_book.SheetNames();
    int select = 0;
    // The remembered sheet is used only while the window is not yet visible; a file opened later
    // starts at its first sheet. An index the book lacks falls back too: a kept 3 in a book of two
    // sheets selects 0.
    if (!m_owner->Visible()) {
        const int kept = Setting(QStringLiteral("SheetIdx"), QStringLiteral("0")).toInt();
        if (kept >= 0 && kept < names.size())
            select = kept;
    }
    m_filling = true;
    m_cmbSheet->clear();
    m_cmbSheet->addItems(names);
    m_cmbSheet->setCurrentIndex(select);
    m_filling = false;
    // Called directly because the signal was muted, and because the index may be the same as
    // before although the book is new.
    LoadExcelSheet(select);
}

void ImportFrame::LoadExcelSheet(int sheetIndex)
{
    // Count and rows are emptied before the first return, so a failed load never leaves the rows
    // of the previous sheet to be imported.
    m_lblDataCnt->setText(QStringLiteral("0"));
    m_dataCount = 0;
    m_grid->SetMaxRows(0);
    if (m_handle == -1)
        return;
    SheetTable t;
    {
        WaitCursor wait;
        if (!m_book.ReadSheet(sheetIndex, &t)) {
            m_grid->SetMaxCols(0);
            modMsgBox::MsgInfo(m_book.TooBig() ? m_book.Error() : QStringLiteral("엑셀파일 불러오기를 실패했습니다."));
            return;
        }
    }
    // Only the columns that hold something come into the grid: a stray cell
    // far to the right makes one column, not thousands of empty ones.
    const std::vector<int> used = t.UsedColumns();
    // Maps a sheet column counted from 0 to a grid column counted from 1. With used columns 0, 2
    // and 7, place[0] is 1, place[2] is 2 and place[7] is 3.
    std::vector<int> place(size_t(t.ColCount()), 0);
    for (size_t i = 0; i < used.size(); ++i)
        place[size_t(used[i])] = int(i) + 1;
    const int cols = int(used.size());
    // The header line is no data row: a sheet with headers only gives 0 rows but still fills the
    // field combos, while one without any line is reported below.
    const int rows = std::max(0, t.RowCount() - 1);
    if (t.RowCount() == 0) {
        m_grid->SetMaxCols(0);
        FillFieldCombos();
        modMsgBox::MsgInfo(QStringLiteral("선택한 시트에 자료가 없습니다. 다른 시트를 선택하세요."));
        return;
    }
    const bool big = rows > 5000;
    // One progress step per thousand lines: 12,500 rows give 13 steps, and the loop advances at
    // most 12 times, as a gap of several thousand lines counts as one.
    if (big)
        FrmProgress::SetFormMode(QStringLiteral("엑셀 자료를 불러오는 중입니다..."), rows / 1000 + 1);
    m_grid->SetReDraw(false);
    m_grid->SetMaxCols(cols);
    m_grid->SetMaxRows(rows);
    int shown = 0;
    for (const SheetTable::Row& line : t.rows) {
        // Sheet row 1 gives the headers; row r + 1 is grid row r.
        for (const auto& [c, text] : line.cells)
            m_grid->SetText(place[size_t(c)], line.index, text);
        if (big && line.index / 1000 > shown) {
            shown = line.index / 1000;
            FrmProgress::ProgInc();
        }
    }
    m_grid->SetReDraw(true);
    if (big)
        FrmProgress::Unload();
    m_dataCount = rows;
    // The label counts the rows that hold something, not the last row's
    // number (a stray far cell would make a sheet of a million rows).
    const auto filled = std::count_if(t.rows.begin(), t.rows.end(), [](const SheetTable::Row& r) { return r.index > 0; });
    m_lblDataCnt->setText(QLocale(QLocale::English).toString(qlonglong(filled)));
    FillFieldCombos();
}

// Rebuilds the combos of the active set alone, which drops the user's earlier choices, and then
// matches again. The matchFields hook replaces AutoMatchFields, it doesn't add to it. m_refilling
// stays true until the matching is done, since both steps change combo indexes.
void ImportFrame::FillFieldCombos()
{
    if (m_sets.empty())
        return;
    FieldSet& s = m_sets[size_t(m_active)];
    QStringList headers;
    for (int c = 1; c <= m_grid->MaxCols(); ++c)
        headers << m_grid->GetText(c, 0);
    m_refilling = true;
    for (QComboBox* c : s.combos) {
        c->clear();
        c->addItem(QStringLiteral("*"));
        c->setCurrentIndex(0);
        c->addItems(headers);
    }
    if (m_hooks.matchFields)
        m_hooks.matchFields();
    else
        AutoMatchFields();
    m_refilling = false;
}

// Compares each caption, without its last character and without blanks, with the combo entries:
// "상품명:" finds a header "상 품 명". The comparison is exact and case-sensitive, the first of two
// equal headers wins, and a field without a match stays at "*".
void ImportFrame::AutoMatchFields()
{
    if (m_sets.empty())
        return;
    FieldSet& s = m_sets[size_t(m_active)];
    for (size_t i = 0; i < s.combos.size(); ++i) {
        QString key = s.labels[i]->text();
        key.chop(1);
        key = noBlanks(key);
        QComboBox* c = s.combos[i];
        for (int k = 0; k < c->count(); ++k)
            if (noBlanks(c->itemText(k)) == key) {
                c->setCurrentIndex(k);
                break;
            }
    }
}

// Returns an empty string when the text can be stored, otherwise a message about the first
// obstacle. NUL is tested before the code page and shown as \0, so that it can't disturb the log.
QString ImportFrame::Unstorable(const QString& text, const QString& fieldName)
{
    if (text.contains(QChar(0)))
        return fieldName + QStringLiteral("에 NUL 문자(\\0)가 있어 저장할 수 없습니다. -> ") +
               QString(text).replace(QChar(0), QStringLiteral("\\0"));
    const QString c = Cp949::FirstUnstorable(text);
    if (c.isEmpty())
        return {};
    // A character of two units is a surrogate pair and is joined first: D83D DE00 is shown as
    // U+1F600. Shorter codes are padded to four digits, such as 00E9.
    const char32_t code = c.size() == 2 ? QChar::surrogateToUcs4(c.at(0), c.at(1)) : c.at(0).unicode();
    return fieldName + QStringLiteral("에 저장할 수 없는 문자 '%1'(U+%2)가 있습니다. -> ")
                           .arg(c, QString::number(uint(code), 16).toUpper().rightJustified(4, QLatin1Char('0'))) +
           text;
}

// The fallback applies when no column is named or no width is known for it, so a caller gets its
// own limit instead of 0.
int ImportFrame::ColumnChars(const QString& table, const QString& column, int fallback)
{
    const int width = column.isEmpty() ? 0 : ColumnWidths::Of(table, column);
    return width > 0 ? width : fallback;
}

QString ImportFrame::TooLong(const QString& text, const QString& table, const QString& column, const QString& fieldName)
{
    const ColumnWidths::Overlong o = ColumnWidths::Check(table, {{column, text}});
    return o ? ColumnWidths::Message(fieldName, o) : QString();
}

// Shortens the text in place and logs each cut; a limit of 0 or less is off. Bytes count as in
// code page 949, where a Hangul syllable takes two: 25 syllables are 50 bytes and exceed a limit
// of 40. The character limit then works on the text already cut, so one cell can be logged twice.
void ImportFrame::CheckFieldLen(QString& text, int maxBytes, const QString& fieldName, int row, int maxChars)
{
    auto cut = [&](const QString& limit, const QString& kept) {
        AppendLog(m_hooks.rowPrefix.arg(SheetRow(row)) + fieldName + QStringLiteral(" 길이가 너무 깁니다.(최대 ") + limit +
                  QStringLiteral(") 길이만큼 자동으로 짤립니다.") + QStringLiteral(" -> ") + text);
        // Replaced only after the log line above has shown the full text; trimmed because the cut
        // may fall right behind a blank.
        text = kept.trimmed();
    };
    // Counted in full: the short count wraps past 32,767 bytes and let a
    // long cell through uncut.
    if (maxBytes > 0 && Cp949::ByteLen(text) > maxBytes)
        cut(QStringLiteral("%1바이트(한글 %2자)").arg(maxBytes).arg(maxBytes / 2),
            modCompileEnv::LeftByte(text, short(std::min(maxBytes, 32767)), true));
    if (maxChars > 0 && ColumnWidths::Length(text) > maxChars) {
        // Whole characters: a surrogate pair is one, as the server counts.
        int at = 0;
        // With maxChars 2 and "A", a surrogate pair, "B", the position goes from 0 to 1 to 3, so
        // the pair is kept whole.
        for (int n = 0; n < maxChars && at < text.size(); ++n)
            at += text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        cut(QStringLiteral("%1자").arg(maxChars), text.left(at));
    }
}

// Keeps the text in m_log as well, as Run compares it to learn whether the check found something.
// The cursor is a copy, so text the user has selected is not replaced.
void ImportFrame::AppendLog(const QString& line)
{
    m_log += line + QLatin1Char('\n');
    QTextCursor c = m_txtLog->textCursor();
    c.movePosition(QTextCursor::End);
    c.insertText(line + QLatin1Char('\n'));
}

void ImportFrame::ClearLog()
{
    m_log.clear();
    m_txtLog->clear();
}

bool ImportFrame::RequireField(int field, const QString& message)
{
    if (Assigned(field))
        return true;
    modMsgBox::ShowBox(message, {}, modMsgBox::StyleOkOnly);
    Combo(m_active, field)->setFocus();
    return false;
}

QString ImportFrame::BackupQuestion()
{
    return QStringLiteral(
        "백업필수!!\n\n사용자가 필드를 잘못 지정하는 경우 또는 잘못된 데이터의 입력으로\n\n처리도중 문제가 발생하는 경우가 있을수 있습니다.\n\n"
        "잘못처리된 자료는 복원 기능이 없으며 A/S 또한 어렵습니다.\n\n항상 백업후 [가져오기]를 하시고, 문제발생시 백업DB로 복원하시기 바랍니다.\n\n"
        "지금 가져오기를 시작하시겠습니까?");
}

// Nothing is touched before the required fields and the backup question are answered. The prepare
// hook runs once, ahead of the check, so both passes work with the same preparation.
void ImportFrame::Run()
{
    if (m_hooks.requireFields && !m_hooks.requireFields())
        return;
    if (modMsgBox::ShowBox(BackupQuestion(), {}, modMsgBox::StyleYesNo | modMsgBox::StyleQuestion | modMsgBox::StyleDefaultButton2) !=
        modMsgBox::AnsYes)
        return;
    ClearLog();
    WaitCursor wait;
    if (m_hooks.prepare)
        m_hooks.prepare();
    AppendLog(QStringLiteral("자료검사중..."));
    if (m_hooks.pass)
        m_hooks.pass(true);
    EndPass();
    // Every line the check pass logs counts as a problem, whatever it says. The literal must equal
    // the line appended above plus its line break; if one is changed alone, the question comes up
    // on each import.
    if (m_log != QStringLiteral("자료검사중...\n") &&
        modMsgBox::MsgYesNo(QStringLiteral("자료검사도중 문제가 발견되었습니다.\n그래도 가져오기를 하시겠습니까?"), {}, false) !=
            modMsgBox::AnsYes) {
        AppendLog(QStringLiteral("작업중단!"));
        return;
    }
    const QString fmt = QStringLiteral("HH:mm:ss");
    AppendLog(kDash);
    AppendLog(QStringLiteral("가져오기작업 시작 ") + Clock::Now().toString(fmt));
    AppendLog(kDash);
    AppendLog(QString());
    if (m_hooks.clearBoldBeforeImport)
        clearBold();
    // StopAt fills this text during the storing pass; one left from an earlier run would bring up
    // the warning again.
    m_stopBox.clear();
    if (m_hooks.pass)
        m_hooks.pass(false);
    EndPass();
    AppendLog(QString());
    AppendLog(kDash);
    AppendLog(QStringLiteral("가져오기작업 종료 ") + Clock::Now().toString(fmt));
    AppendLog(kDash);
    if (Stopped())
        modMsgBox::MsgWarn(m_stopBox);
    else
        modMsgBox::MsgInfo(m_hooks.finalMessage);
}

// Resets the bar, the paint clock and the counters, so each pass must call it before its first
// row. An empty end box means the last data row, and the end is held to the grid: 500 typed for
// 300 rows becomes 300.
ImportFrame::Range ImportFrame::BeginPass()
{
    EndPass();
    // At least 1, because a range of 0 to 0 would show a busy indicator.
    m_progress->setRange(0, std::max(1, m_dataCount));
    m_progress->setValue(0);
    m_progress->setUpdatesEnabled(false);
    m_stepClock.start();
    m_refused = m_skipped = 0;
    Range r;
    r.start = m_txtStart->text().trimmed().toInt();
    r.end = m_txtEnd->text().trimmed().isEmpty() ? m_grid->DataRowCnt() : m_txtEnd->text().trimmed().toInt();
    r.end = std::min(r.end, m_grid->MaxRows());
    return r;
}

// Index 0 is the "*" entry and -1 an empty choice, so a real column starts at 1. A field outside
// the set counts as not assigned.
bool ImportFrame::Assigned(int field) const
{
    const auto& s = m_sets[size_t(m_active)];
    return field >= 0 && size_t(field) < s.combos.size() && s.combos[size_t(field)]->currentIndex() >= 1;
}

QString ImportFrame::Text(int row, int field) const
{
    if (!Assigned(field))
        return {};
    return m_grid->GetText(m_sets[size_t(m_active)].combos[size_t(field)]->currentIndex(), row).trimmed();
}

// An unassigned field or a blank cell is 0 without complaint. A refused value also returns 0, so
// callers must look at why, which is written only on refusal and has to be empty beforehand. The
// text "1,20" is refused as no number, "-5" as below zero unless negative is allowed; kMaxAmount
// itself still passes.
double ImportFrame::Amount(int row, int field, const QString& fieldName, bool negative, QString* why) const
{
    if (!Assigned(field))
        return 0;
    const QString t = Text(row, field);
    bool whole = true, range = true;
    const double v = ReadNumber(t, &whole, &range);
    QString bad;
    if (!whole)
        bad = QStringLiteral("숫자가 아닙니다");
    else if (!range || std::fabs(v) > kMaxAmount)
        bad = QStringLiteral("너무 큽니다(최대 %1)").arg(QLocale(QLocale::English).toString(qlonglong(kMaxAmount)));
    else if (v < 0 && !negative)
        bad = QStringLiteral("0보다 작을 수 없습니다");
    if (bad.isEmpty())
        return v;
    if (why)
        *why = fieldName + QStringLiteral(" 값이 ") + bad + QStringLiteral(". -> ") + t;
    return 0;
}

// Looks at all grid columns, not just the assigned ones: a row with text only in an unused column
// is not empty and goes on to the checks.
bool ImportFrame::RowEmpty(int row) const
{
    for (int c = 1; c <= m_grid->MaxCols(); ++c)
        if (!m_grid->GetText(c, row).trimmed().isEmpty())
            return false;
    return true;
}

// While checking, just the reasons are logged; while storing, a closing line is added and the row
// counts once however many reasons it has. Two reasons give two lines in the check and three in
// the import.
void ImportFrame::Refuse(int row, const QStringList& why, bool check)
{
    for (const QString& w : why)
        AppendLog(m_hooks.rowPrefix.arg(SheetRow(row)) + w);
    if (!check) {
        AppendLog(m_hooks.rowPrefix.arg(SheetRow(row)) + QStringLiteral("자료는 가져오지 않았습니다."));
        ++m_refused;
    }
}

// Belongs at the end of the storing pass: in the check pass its line would be taken by Run as a
// problem found.
void ImportFrame::CountLine(int stored)
{
    AppendLog(QString::number(stored) + QStringLiteral("건의 자료를 가져오기 하였습니다."));
    if (m_refused > 0)
        AppendLog(QString::number(m_refused) + QStringLiteral("건의 자료는 문제가 있어 가져오지 않았습니다."));
    if (m_skipped > 0)
        AppendLog(QString::number(m_skipped) + QStringLiteral("개의 빈 행은 건너뛰었습니다."));
}

// Tells a failure of the whole pass from one of a single row; empty means the next row can be
// tried. JobGuard comes first so that the first line of its own text is shown rather than the
// general one. An unknown outcome is treated like a lost connection.
QString ImportFrame::CannotGoOn(const SqlResult& r, bool lost)
{
    if (JobGuard::Told(r))
        return r.ErrorText().section(QStringLiteral("\r\n"), 0, 0);
    if (lost || r.Unknown() || cMySQL::IsServerLoss(r.ErrorNumber()))
        return QStringLiteral("데이터베이스 서버와의 연결이 끊어져 가져오기를 멈추었습니다.");
    return {};
}

// Runs the body in a transaction and sorts the outcome: stop is empty on success and for a failure
// of the row alone, and holds the reason when the pass must end. It must not be null. A body that
// fails without an error number is left to the caller to explain.
SqlResult ImportFrame::Store(const std::function<bool(SqlTransaction&)>& body, QString* stop)
{
    SqlResult r;
    bool lost = false;
    {
        // Holds reports back while the transaction runs. The inner block must end before
        // ReportStatementFailure below, and ServerLost has to be read while the scope still lives.
        cMySQL::ReportScope held(cMySQL::ReportScope::Hold::All);
        r = SqlTransaction::Run(body);
        lost = held.ServerLost();
    }
    stop->clear();
    if (r.Ok())
        return r;
    *stop = CannotGoOn(r, lost);
    if (stop->isEmpty() && r.ErrorNumber() != 0)
        cMySQL::ReportStatementFailure(r.ErrorNumber(), r.ErrorText(), r.Sql());
    return r;
}

// The given row is the first one to import again. If unknownTo is not below it, the rows between
// are named as uncertain. For row 41 the box says sheet row 42 and working range 41, because the
// range boxes count grid rows without the header.
void ImportFrame::StopAt(int row, int stored, const QString& why, int unknownTo)
{
    QString unsure;
    if (unknownTo >= row) {
        unsure = QStringLiteral("%1행~%2행은 저장되었는지 알 수 없습니다. 상품(거래처) 목록에서 확인하세요.")
                     .arg(SheetRow(row))
                     .arg(SheetRow(unknownTo));
        AppendLog(unsure);
    }
    AppendLog(QStringLiteral("%1행부터는 저장하지 않았습니다. (").arg(SheetRow(row)) + why + QLatin1Char(')'));
    m_stopBox = why + QStringLiteral("\r\n\r\n%1건을 저장하였습니다.\r\n엑셀의 %2행(작업범위 %3행)부터 다시 가져오기 하세요.")
                          .arg(stored)
                          .arg(SheetRow(row))
                          .arg(row);
    if (!unsure.isEmpty())
        m_stopBox += QStringLiteral("\r\n") + unsure;
}

void ImportFrame::MarkRow(int row)
{
    m_grid->SetCol(-1);
    m_grid->SetRow(row);
    m_grid->SetFontBold(true);
}

// Marks a run of rows with one block instead of one call per row. Block mode is switched off
// again, otherwise later settings by Row and Col would hit the whole block.
void ImportFrame::MarkRows(int first, int last)
{
    if (first > last)
        return;
    m_grid->SetBlockMode(true);
    m_grid->SetCol(-1);
    m_grid->SetCol2(-1);
    m_grid->SetRow(first);
    m_grid->SetRow2(last);
    m_grid->SetFontBold(true);
    m_grid->SetBlockMode(false);
}

// Joins neighbours into blocks: 3, 4, 5, 9 become 3 to 5 and 9 to 9. Rows out of order are still
// marked, only in more blocks.
void ImportFrame::MarkRows(const std::vector<int>& rows)
{
    size_t i = 0;
    while (i < rows.size()) {
        size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        MarkRows(rows[i], rows[j]);
        i = j + 1;
    }
}

void ImportFrame::clearBold()
{
    // Column and row -1 together address the whole grid.
    m_grid->SetCol(-1);
    m_grid->SetRow(-1);
    m_grid->SetFontBold(false);
}

// On true the row is finished, counted and stepped, and the caller just goes on to the next.
bool ImportFrame::SkippedEmpty(int row)
{
    if (!RowEmpty(row))
        return false;
    Skip();
    Step();
    return true;
}

// Returns false only for a row without faults in the storing pass; the caller then stores it and
// calls Step itself. In the check pass each row ends here, so nothing gets stored.
bool ImportFrame::RowEnds(int row, const QStringList& why, bool check)
{
    if (!why.isEmpty())
        Refuse(row, why, check);
    else if (!check)
        return false;
    Step();
    return true;
}

void ImportFrame::Step()
{
    // Between the paints the bar only counts: its own repaint of a row
    // costs more than the row.
    m_progress->setValue(std::min(m_progress->maximum(), m_progress->value() + 1));
    // The window is painted about four times a second while a pass runs: a
    // paint of a grid of many rows costs more than many rows of the pass.
    if (m_stepClock.isValid() && m_stepClock.elapsed() < 250)
        return;
    // Restarted before the paint, so the paint's own time counts towards the next quarter second.
    m_stepClock.start();
    m_progress->setUpdatesEnabled(true);
    // User input is held back: a click handled here could load another sheet or start a second
    // import in the middle of this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_progress->setUpdatesEnabled(false);
}

// Lets the bar paint again after Step or BeginPass has frozen it. Calling it twice does no harm,
// so Run does it after each pass even if the pass ended early.
void ImportFrame::EndPass() { m_progress->setUpdatesEnabled(true); }

// Reads the number at the start of a text and returns what it could read, with whole telling
// whether that was all of it: "1,234.5" gives 1234.5, "12abc" gives 12 with whole false. Both
// pointers may be null. A value no double holds returns 0 with range false.
double ImportFrame::ReadNumber(const QString& text, bool* whole, bool* range)
{
    QString digits;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (i < n && text[i].isSpace())
            ++i;
    };
    skipBlanks();
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        digits += text[i++];
    skipBlanks();
    bool any = false, point = false;
    // Digits since the last comma, and whether a comma was met.
    int group = 0;
    qsizetype atComma = 0;  // digits read before the last comma
    bool grouped = false, badGroup = false;
    while (i < n) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            digits += c;
            any = true;
            if (!point)
                ++group;
        } else if (c == QLatin1Char(',') && any && !point) {
            // a thousands separator: the group before it has three digits
            // (the first one to three)
            if (!grouped && group > 3) {
                badGroup = true;
                break;
            }
            if (grouped && group != 3) {
                badGroup = true;
                // Goes back to the last point where the grouping was right: "12,34,567" fails at
                // the second comma and leaves 12.
                digits.truncate(atComma);
                break;
            }
            grouped = true;
            group = 0;
            atComma = digits.size();
        } else if (c == QLatin1Char('.') && !point) {
            if (grouped && group != 3) {
                badGroup = true;
                digits.truncate(atComma);
                break;
            }
            digits += c;
            point = true;
        } else if (c == QLatin1Char(' ')) {
        } else {
            break;
        }
        // A blank adds nothing and ends nothing, so "1 234" reads as 1234.
        ++i;
    }
    if (grouped && !point && !badGroup && group != 3 && i == n) {
        badGroup = true;  // "1,20": the last group is short
        digits.truncate(atComma);
    }
    // The exponent is taken only with at least one digit: "1.5E+3" is 1500, while "12e" stops
    // before the letter and gives 12 with whole false.
    if (any && !badGroup && i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        QString exp = QStringLiteral("e");
        if (j < n && (text[j] == QLatin1Char('-') || text[j] == QLatin1Char('+')))
            exp += text[j++];
        const qsizetype first = j;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128)
            exp += text[j++];
        if (j > first) {
            digits += exp;
            i = j;
        }
    }
    skipBlanks();
    // Blank text counts as whole and gives 0, so an empty cell is no error; a lone sign or point
    // has no digit and is refused.
    if (whole)
        *whole = text.trimmed().isEmpty() || (any && !badGroup && i == n);
    if (range)
        *range = true;
    if (!any)
        return 0;
    bool ok = false;
    const double v = digits.toDouble(&ok);
    if (ok && std::isfinite(v))
        return v;
    if (range)
        *range = false;
    return 0;
}

// Takes the highest code of this form in the table and returns the one after it. Nothing is
// reserved, so a code has to be stored before the next is asked for.
QString ImportFrame::NextDigitCode(const QString& table, const QString& col, int nLen)
{
    // Table and column are the callers' own names, never outside text.
    const SqlLike::CodeForm form{table, col, nLen};
    const QString top = modMySQL_Func::GetSqlValue(SqlLike::LastCode(form, 0), SqlLike::LastCodeBounds(form, QString()));
    return SqlLike::NextCode(QString(), top, nLen);
}

// Ties go to the even neighbour under the default rounding mode: 2.5 gives 2, 3.5 gives 4.
// Infinite values, NaN and sizes above 9e15 give 0; below that limit a double holds every whole
// number exactly and the cast can't overflow.
long long ImportFrame::RoundHalfEven(double v)
{
    if (!std::isfinite(v) || std::fabs(v) > 9e15)
        return 0;
    return (long long)std::nearbyint(v);
}
