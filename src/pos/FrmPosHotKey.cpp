/*
 * Lets the user give each letter key a product, in a grid of 13 rows with two groups of four
 * columns (key, code, name, specification). Form_Load lays out the grid and its letters, then
 * LoadData fills in the codes from the file and looks up names in the product table. Edits pass
 * through CellEdited and stay in the grid until btnSave_Click writes the file. m_bChanged links
 * these steps: edits and deletions set it, loading and saving clear it, and Form_Unload asks
 * before closing while it is set. The on/off switch is stored separately, at the moment it is
 * clicked.
 */
#include "pos/FrmPosHotKey.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_sel.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/Cp949.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/modMain_sel.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modExcel_sp.h"
#include "ui/grid/modSpread60.h"
#include "ui/grid/modSpreadPrint.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kForm = QStringLiteral("FrmPosHotKey");
const QString kSwitch = QStringLiteral("포스단축키사용");

// A workstation that has no stored value counts as switched on.
QString switchValue()
{
    return VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config_Form"), kSwitch, QStringLiteral("1"));
}

// Letter L has its home in row ((L - 65) mod 13) + 1 and group (L - 65) div 13.
int homeRow(QChar c) { return (c.unicode() - 65) % 13 + 1; }
// The integer division comes first and gives the group: A to M yield 0 and so column 1, N to Z
// yield 1 and so column 5. N is 78, so it lands in row 13 % 13 + 1 = 1 and column 13 / 13 * 4 + 1
// = 5. Both functions expect a capital A to Z, which LoadData checks beforehand.
int homeCol(QChar c) { return (c.unicode() - 65) / 13 * 4 + 1; }
}

QString FrmPosHotKey::FilePath() { return AppEnv::AppFile(QStringLiteral("DBS/PosHotKey.dat")); }

FrmPosHotKey::FrmPosHotKey(QWidget* parent)
    : TaskForm(kForm, Kind::Dialog, parent), m_grid(new fpSpread(this)),
      m_enable(new QCheckBox(QStringLiteral("단축키 사용"), this)), m_help(new QLabel(this))
{
    SetCaption(QStringLiteral("POS 상품별 단축키 지정"));
    m_grid->setObjectName(QStringLiteral("spList"));
    m_enable->setObjectName(QStringLiteral("chkHKeyEnable"));
    m_help->setObjectName(QStringLiteral("lblHelp"));
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(m_enable);
    top->addStretch(1);
    const std::pair<const char*, const char*> buttons[] = {
        {"btnSave", "저장 F2"}, {"btnRecDel", "삭제 F4"}, {"btnPrint", "인쇄 F7"}, {"btnExcel", "엑셀 F8"}, {"btnClose", "닫기 &C"}};
    // The object names are more than labels: the connections below and Form_KeyDown find the
    // buttons by them, so a renamed button has to be changed in all three places.
    for (const auto& [name, caption] : buttons) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromUtf8(name));
        top->addWidget(b);
    }
    root->addLayout(top);
    root->addWidget(m_grid, 1);
    root->addWidget(m_help);
    auto on = [this](const char* name, const char* proc, std::function<void()> f) {
        connect(findChild<QPushButton*>(QString::fromUtf8(name)), &QPushButton::clicked, this, Slot(proc, f));
    };
    on("btnSave", "btnSave_Click", [this] { btnSave_Click(); });
    on("btnRecDel", "btnRecDel_Click", [this] { btnRecDel_Click(); });
    on("btnPrint", "btnPrint_Click", [this] { btnPrint_Click(); });
    on("btnExcel", "btnExcel_Click", [this] { btnExcel_Click(); });
    on("btnClose", "btnClose_Click", [this] { Unload(); });
    connect(m_enable, &QCheckBox::clicked, this, Slot("chkHKeyEnable_Click", [this] { chkHKeyEnable_Click(); }));
    // Mode 1 is the start of an edit: the old text is kept for a later restore and the Enter mark
    // is cleared. At the end of the edit CellEdited runs when the text changed or Enter was
    // pressed, so Enter on an unchanged empty name still reaches the lookup.
    connect(m_grid, &fpSpread::EditModeChanged, this, Slot("spList_EditMode", [this](int col, int row, int mode, bool changed) {
                if (mode == 1) {
                    m_sOldText = m_grid->GetText(col, row);
                    m_bEnterKey = false;
                } else if (changed || m_bEnterKey) {
                    CellEdited(col, row, m_sOldText, m_bEnterKey);
                }
            }));
    // During an edit Enter only leaves its mark, which the end of the edit reads. Outside an edit
    // no such end follows, so the lookup is started from here.
    connect(m_grid, &fpSpread::KeyDown, this, Slot("spList_KeyDown", [this](int* key, int) {
                if (*key != VbKeys::Return)
                    return;
                m_bEnterKey = true;
                // Enter on an empty name cell that is not being edited opens the lookup.
                const int c = m_grid->ActiveCol(), r = m_grid->ActiveRow();
                if (!m_grid->EditMode() && (c == 3 || c == 7) && m_grid->GetText(c, r).isEmpty())
                    CellEdited(c, r, QString(), true);
            }));
    resize(760, 420);
}

// Builds the grid before LoadData runs, because LoadData places codes by the letter's home
// position and does not write the letter cells itself.
void FrmPosHotKey::Form_Load()
{
    m_bChanged = false;
    m_help->setText(QStringLiteral("※단축키는 [") + FilePath() + QStringLiteral("]파일에 저장됩니다."));
    // Setting the check box by code does not emit clicked, so loading the switch does not store it
    // again.
    m_enable->setChecked(switchValue() == QLatin1String("1"));
    modSpread60::CommonSpreadDesign(m_grid, false, false, false, true, true);
    m_grid->SetMaxCols(8);
    m_grid->SetMaxRows(13);
    const char* headers[] = {"키", "상품코드", "상품명", "규격"};
    const double widths[] = {4, 9, 20, 12};
    for (int g = 0; g < 2; ++g)
        for (int i = 0; i < 4; ++i) {
            // Column of item i in group g: the name (i = 2) of the second group is 1 * 4 + 2 + 1 =
            // 7.
            const int c = g * 4 + i + 1;
            m_grid->SetText(c, 0, QString::fromUtf8(headers[i]));
            m_grid->SetColWidth(c, widths[i]);
            m_grid->SetCol(c);
            m_grid->SetRow(-1);
            // Code and specification are locked, as they are filled from the chosen product. The
            // key letter and the name stay open for input.
            m_grid->SetLock(i == 1 || i == 3);
        }
    for (int r = 1; r <= 13; ++r) {
        // Row 1 gets A (65) and N (64 + 13 + 1 = 78), row 13 gets M (77) and Z (90).
        m_grid->SetText(1, r, QString(QChar(64 + r)));
        m_grid->SetText(5, r, QString(QChar(64 + 13 + r)));
    }
    m_grid->SetActiveCell(3, 1);
    LoadData();
}

// Empties the product cells and reads the file again; unsaved assignments are dropped. When the
// file cannot be opened, as before the first save, the grid stays empty and no message appears.
void FrmPosHotKey::LoadData()
{
    for (int r = 1; r <= 13; ++r)
        for (int c : {2, 3, 4, 6, 7, 8})
            m_grid->SetText(c, r, QString());
    m_bChanged = false;
    QFile f(FilePath());
    if (!f.open(QIODevice::ReadOnly))
        return;
    // The products are read once into a hash, so that the lines of the file need no query of their
    // own. Should a code occur twice, the last row in the sort order stays.
    QHash<QString, std::pair<QString, QString>> products;
    SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT code, name, norm FROM product_m ORDER BY code, name, norm"));
    for (const SqlRow row : q.Rows())
        products.insert(row.Text(0), {row.Text(1), row.Text(2)});
    // Splitting the raw bytes before decoding is sound because a line feed is never the second
    // byte of a code page 949 character. The CR of each CR LF is left over and is cut off below.
    for (const QByteArray& raw : f.readAll().split('\n')) {
        QString line = Cp949::ToUnicode(raw);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // The empty piece after the last line break is skipped here, and the empty test must come
        // before line[0] is read. Lines that do not start with a capital letter are passed over.
        if (line.isEmpty() || line[0] < QLatin1Char('A') || line[0] > QLatin1Char('Z'))
            continue;
        // The line "NP00002" goes to row 1, column 5: the code P00002 into column 6, name and
        // specification into 7 and 8. A second line for the same letter overwrites the first.
        const int r = homeRow(line[0]), c = homeCol(line[0]);
        const QString code = line.mid(1);
        m_grid->SetText(c + 1, r, code);
        const auto it = products.constFind(code);
        // A code that is no longer in the product table keeps its code cell with an empty name, so
        // the next save still writes it.
        m_grid->SetText(c + 2, r, it != products.constEnd() ? it->first : QString());
        m_grid->SetText(c + 3, r, it != products.constEnd() ? it->second : QString());
    }
}

// Stores the switch at once, without btnSave_Click and without touching m_bChanged. Nothing is
// stored while the window is not visible.
void FrmPosHotKey::chkHKeyEnable_Click()
{
    if (isVisible())
        VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config_Form"), kSwitch,
                                m_enable->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// Checks a finished edit and completes the row. A key cell must hold one free letter; a name cell
// is resolved to a product, directly or through the selection. Input that is refused or cancelled
// is replaced by oldText.
void FrmPosHotKey::CellEdited(int col, int row, const QString& oldText, bool enter)
{
    const QString text = m_grid->GetText(col, row);
    const bool nameCell = col == 3 || col == 7;
    // An unchanged cell needs no work, except that Enter on an empty name cell asks for the
    // product selection.
    if (text == oldText && !(enter && nameCell && text.isEmpty()))
        return;
    m_bChanged = true;
    if (col == 1 || col == 5) {
        // Small letters are accepted and stored as capitals, so "b" becomes "B".
        const QString up = text.toUpper();
        if (up.size() != 1 || up[0] < QLatin1Char('A') || up[0] > QLatin1Char('Z')) {
            modMsgBox::MsgInfo(QStringLiteral("A~Z만 입력가능합니다."));
            m_grid->SetText(col, row, oldText);
            m_grid->setFocus();
            return;
        }
        // A letter counts as taken only when another key cell shows it and has a product code
        // beside it. The edited cell itself is left out of the comparison.
        for (int r = 1; r <= 13; ++r)
            for (int c : {1, 5})
                if ((r != row || c != col) && m_grid->GetText(c, r) == up && !m_grid->GetText(c + 1, r).isEmpty()) {
                    modMsgBox::MsgInfo(QStringLiteral("이미 동일한 키가 지정되어 있습니다."));
                    m_grid->SetText(col, row, oldText);
                    m_grid->setFocus();
                    return;
                }
        m_grid->SetText(col, row, up);
        return;
    }
    if (!nameCell)
        return;
    // The typed text is first tried as a direct match. Only a returned code together with its
    // record fills the row; otherwise the text goes on to the selection below.
    if (!text.isEmpty()) {
        RecordsetPtr rs;
        QString setInfo;
        const QString code = modMain_SQL::GetProdByBarCode(rs, text, false, setInfo);
        if (!code.isEmpty() && rs) {
            m_grid->SetText(col - 1, row, code);
            m_grid->SetText(col, row, rs->Fields(QStringLiteral("name")));
            m_grid->SetText(col + 1, row, rs->Fields(QStringLiteral("norm")));
            m_grid->setFocus();
            return;
        }
    }
    QString code;
    // Also reached with empty text, so emptying a name does not remove an assignment: the
    // selection opens, and leaving it without a product brings the old name back. Removal goes
    // through btnRecDel_Click.
    const QString rec = modMain_sel::SelProd(text, code, nullptr, 2, false, true, QString());
    if (!code.isEmpty()) {
        // The selection returns its fields in one string parted by null characters, name first and
        // specification second. value() gives an empty text for a field that is absent.
        const QStringList f = rec.split(QChar(0));
        m_grid->SetText(col - 1, row, code);
        m_grid->SetText(col, row, f.value(0));
        m_grid->SetText(col + 1, row, f.value(1));
    } else {
        m_grid->SetText(col, row, oldText);
        m_grid->SetActiveCell(col, row);
    }
    m_grid->setFocus();
}

// Deletes in the grid only; the file changes with the next save. The letter cell stays, so the key
// can be given a product again.
void FrmPosHotKey::btnRecDel_Click()
{
    const int row = m_grid->ActiveRow();
    // The cursor may be anywhere in a group: in column 7 the group starts at 5, and columns 6 to 8
    // are emptied.
    const int first = m_grid->ActiveCol() <= 4 ? 1 : 5;
    if (row < 1 || m_grid->GetText(first + 1, row).isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("상품이 지정된 단축키만 삭제가능합니다.\n(현재 커서가 위치한 곳의 단축키 삭제)"));
    } else if (modMsgBox::MsgYesNo(QStringLiteral("현재 커서위치의 단축키를 삭제할까요?"), QString(), false) == modMsgBox::AnsYes) {
        for (int c = first + 1; c <= first + 3; ++c)
            m_grid->SetText(c, row, QString());
        m_bChanged = true;
        modTindrel::ShowFloatNotice(QStringLiteral("해당 단축키를 삭제하였습니다."));
    }
    m_grid->setFocus();
}

// Writes the keys that have a product code, with the letter taken from its cell and not from the
// row. The order goes row by row, so with the home letters A is followed by N, then B and O. With
// no product assigned the file becomes empty.
void FrmPosHotKey::btnSave_Click()
{
    QByteArray out;
    for (int r = 1; r <= 13; ++r)
        for (int c : {1, 5})
            if (!m_grid->GetText(c + 1, r).isEmpty())
                out += Cp949::FromUnicode(m_grid->GetText(c, r) + m_grid->GetText(c + 1, r)) + "\r\n";
    // Creates the folder when it does not exist yet; opening the file would fail without it.
    QDir().mkpath(QFileInfo(FilePath()).absolutePath());
    QFile f(FilePath());
    // QFile buffers its output, so a full disk may show only at the flush, which is why that is
    // tested too. On failure m_bChanged keeps its value, and closing the window still asks about
    // unsaved changes.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(out) != out.size() || !f.flush()) {
        ErrorReport::Show(75, f.errorString(), QStringLiteral("btnSave_Click"), ErrObjKind::Form, kForm);
        return;
    }
    f.close();
    m_bChanged = false;
    modTindrel::ShowFloatNotice(QStringLiteral("자료가 저장되었습니다."));
}

void FrmPosHotKey::btnPrint_Click()
{
    if (!GridPreview)
        return;
    // Prints the grid as it stands, unsaved edits included. The log entry is written only when the
    // preview reports success.
    if (GridPreview->SpreadPreview(m_grid, kForm, QStringLiteral("POS단축키 목록"), modMain::CurSiteName, QString(), 1, 0.5,
                                   0.5, 0.5, 0.5, true, 1, QString(), false, 16))
        modMain_sel::WriteExportLog(this, 0);
}

void FrmPosHotKey::btnExcel_Click()
{
    // An empty return value means that no file came out, and nothing is logged.
    if (!modExcel_sp::ExportToExcelFile(m_grid, QStringLiteral("Sheet1")).isEmpty())
        modMain_sel::WriteExportLog(this, 1);
}

// Maps F2, F4, F7 and F8 to the buttons that show these keys in their captions. Keys pressed
// together with Shift, Ctrl or Alt are left alone, and so are other keys.
void FrmPosHotKey::Form_KeyDown(int* key, int shift)
{
    if (shift != 0)
        return;
    const char* name = nullptr;
    switch (*key) {
    case VbKeys::F1 + 1: name = "btnSave"; break;
    case VbKeys::F1 + 3: name = "btnRecDel"; break;
    case VbKeys::F1 + 6: name = "btnPrint"; break;
    case VbKeys::F1 + 7: name = "btnExcel"; break;
    default: return;
    }
    *key = 0;
    // click() takes the same way as the mouse, through the connected slot, and does nothing while
    // the button is disabled.
    findChild<QPushButton*>(QString::fromLatin1(name))->click();
}

// Setting *cancel to 1 keeps the window open. That happens for an answer other than yes, and the
// question is asked only while changes are unsaved.
void FrmPosHotKey::Form_Unload(int* cancel)
{
    if (m_bChanged &&
        modMsgBox::MsgYesNo(QStringLiteral("변경된 내용이 저장되지 않았습니다.\n그래도, 종료하시겠습니까?"), QString(), false) !=
            modMsgBox::AnsYes)
        *cancel = 1;
}
