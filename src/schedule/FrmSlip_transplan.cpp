/*
 * Runs an editable grid over the surgery table. Refresh_Sheet lists the records and ends with a
 * blank entry row; editMode checks a typed cell and hands it through EntryList to store, which
 * inserts the whole row or updates a single column. A false result from store makes the caller put
 * the old cell content back. The hidden Code column ties a grid row to its record, and m_storedId
 * keeps the sealed patient number under that same code, because the cell holds only its
 * displayable form.
 */
#include "schedule/FrmSlip_transplan.h"
#include "schedule/EntryList.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Clock.h"
#include "core/util/VbVal.h"
#include "core/util/modDate2.h"
#include "core/util/modMsgBox.h"
#include "core/util/modVerifyRule.h"
#include "schedule/PatientId.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMain_sel.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/FormKit.h"
#include "ui/grid/GridMenu.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ImplantCol;
using FormKit::Button;
using FormKit::FieldCaption;

namespace {
const QString kFailed = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");

// Describes one grid column. Entries are looked up as kCols[col - 1], so their order must follow
// ImplantCol exactly.
struct Column {
    const char* header;
    const char* name;  // table column; null: none
    int width;         // longest text the column holds; 0: no limit of its own
};
// A null name makes store skip the column and report success. The product name column carries
// pcode, since store writes the chosen product's code there and not the visible name; the Serial
// column is display only.
const Column kCols[] = {{"이식일자", "sdate", 10},  {"시간", "stime", 5},        {"상품코드", nullptr, 0},
                        {"제품명", "pcode", 0},     {"Serial번호", nullptr, 0},   {"시술자명", "drname", 20},
                        {"전문과목", "part", 20},   {"환자명", "patname", 20},    {"환자주민번호", "patid", 14},
                        {"환자주소", "pataddr", 60}, {"환자연락처", "pattel", 40}, {"사용", "used", 0},
                        {"RowKey", nullptr, 0}};
}

FrmSlip_transplan::FrmSlip_transplan(QWidget* parent) : TaskForm(QStringLiteral("FrmSlip_transplan"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("이식관리"));
    auto* root = new QVBoxLayout(this);
    m_pnlTop = new QWidget(this);
    m_pnlTop->setObjectName(QStringLiteral("pnlTop"));
    auto* top = new QHBoxLayout(m_pnlTop);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(FieldCaption(m_pnlTop, QStringLiteral("이식기간:")));
    m_hmDate = new HCTerm(m_pnlTop);
    m_hmDate->setObjectName(QStringLiteral("hmDate"));
    m_hmDate->setMinimumWidth(300);
    top->addWidget(m_hmDate);
    top->addWidget(FieldCaption(m_pnlTop, QStringLiteral("제품명:")));
    m_fbProd = new ucFindBox(m_pnlTop);
    m_fbProd->setObjectName(QStringLiteral("fbProd"));
    m_fbProd->SetFindType(1);
    top->addWidget(m_fbProd, 1);
    top->addWidget(FieldCaption(m_pnlTop, QStringLiteral("환자명:")));
    m_htField = new HCText(m_pnlTop);
    m_htField->setObjectName(QStringLiteral("htField0"));
    top->addWidget(m_htField);
    m_btnQuery = Button(m_pnlTop, QStringLiteral("조회 F5"), "btnQuery");
    m_btnClose = Button(m_pnlTop, QStringLiteral("닫기 &C"), "btnClose");
    top->addWidget(m_btnQuery);
    top->addWidget(m_btnClose);
    root->addWidget(m_pnlTop);
    auto* bar = new QHBoxLayout;
    m_btnRecDel = Button(this, QStringLiteral("삭제 F4"), "btnRecDel");
    m_btnPrint = Button(this, QStringLiteral("인쇄 F7"), "btnPrint");
    m_btnExcel = Button(this, QStringLiteral("엑셀 F8"), "btnExcel");
    bar->addStretch();
    for (QPushButton* b : {m_btnRecDel, m_btnPrint, m_btnExcel})
        bar->addWidget(b);
    root->addLayout(bar);
    m_sp = FormKit::ListGrid(this, root);

    // EntryList receives the buttons and the callbacks in a fixed order, so an entry left out must
    // stay as an empty {}. The address of m_bEnterKey is passed too, which lets the wiring report
    // an Enter key that editMode later reads.
    EntryList::Wire(this, m_sp,
                    {m_btnQuery, m_btnRecDel, m_btnPrint, m_btnExcel, m_btnClose, [this] { Refresh_Sheet(); },
                     [this] { RecDelete(); }, [this] { AddNewRow(); },
                     [this](int c, int r, int mode, bool changed) { editMode(c, r, mode, changed); },
                     {},
                     [this](int c, int r) {
                         // A tick on a stored row is written at once and taken back if that fails.
                         // On the entry row nothing is written yet, because the later INSERT reads
                         // the Used cell itself.
                         if (c == Used && !isEntryRow(r) && !store(r, Used, false))
                             EntryList::UndoCheck(m_sp, Used, r);
                     },
                     &m_bEnterKey});
}

void FrmSlip_transplan::Form_Load()
{
    FormKit::CenterTop(this, 15300, 9195);
    modMain::InitFormLook(this, true);
    const QDate today = Clock::Today();
    // The period runs from the first of the month to today: on 2024-03-15 it is 2024-03-01 to
    // 2024-03-15.
    m_hmDate->SetText1(QDate(today.year(), today.month(), 1).toString(QStringLiteral("yyyy-MM-dd")));
    m_hmDate->SetText2(today.toString(QStringLiteral("yyyy-MM-dd")));
    m_fbProd->SetText(QString());
    m_fbProd->SetCODE(QString());
    // Must be known before the first listing, which passes it to PatientId::Shown for every
    // record.
    m_mayReadId = PatientId::MayRead();
    PatientId::SealStored();
    spreadDesign();
    m_place.Load(this);
    // Queued, so the first query runs from the event loop after Form_Load has returned and the
    // form is set up. Guarded wraps the call because it runs outside the handler that queued it.
    QMetaObject::invokeMethod(this, [this] { Guarded("Form_Load", [this] { Refresh_Sheet(); }); }, Qt::QueuedConnection);
}

void FrmSlip_transplan::Form_Unload(int*) { m_place.SaveIfMoved(this); }

void FrmSlip_transplan::Form_Resize() { FormKit::KeepMinSize(this); }

void FrmSlip_transplan::spreadDesign()
{
    fpSpread* sp = m_sp;
    modSpread60::CommonSpreadDesign(sp, false, true, true, true, true);
    sp->SetEditEnterAction(fpSpread::EnterRight);
    sp->SetMaxCols(Count);
    // Needs one width for each of the 13 columns, in enum order.
    const double widths[] = {10, 6, 7, 18, 14, 9, 9, 9, 14, 24, 12, 5, 7};
    for (int c = 1; c <= Count; ++c) {
        sp->SetText(c, 0, QString::fromUtf8(kCols[c - 1].header));
        sp->SetColWidth(c, widths[c - 1]);
        sp->SetCol(c);
        // Row -1 addresses the whole column, so the limit also holds for rows added later.
        sp->SetRow(-1);
        // No more than the table column holds.
        sp->SetTypeMaxEditLen(kCols[c - 1].width ? kCols[c - 1].width : 60);
    }
    sp->SetCol(Used);
    sp->SetRow(-1);
    sp->SetCellType(fpSpread::CT_CheckBox);
    modSpread60::SetColLock(sp, Serial, true, true);
    for (int c : {PCode, Code})
        modSpread60::SetColLock(sp, c, false, true);
    sp->SetRow(-1);
    sp->SetCol(SDate);
    sp->SetColMerge(1);
}

bool FrmSlip_transplan::isEntryRow(int row) const { return EntryList::IsEntryRow(m_sp, row); }

// Returns 0 when the grid is empty or the row is a header. Otherwise the result comes from the
// Code cell, which Refresh_Sheet fills for listed records and store fills after an insert.
long FrmSlip_transplan::GetRowCode(int row) const
{
    if (m_sp->MaxRows() == 0 || row <= 0)
        return 0;
    return long(VbVal(m_sp->GetText(Code, row)));
}

// An empty or unknown product code leaves the filter and the list as they are. The name is looked
// up first because the find box needs both text and code, and Refresh_Sheet filters by the code
// alone.
void FrmSlip_transplan::ShowProduct(const QString& pcode)
{
    if (pcode.isEmpty())
        return;
    const QString name = modMySQL_Func::GetSqlValue(QStringLiteral("SELECT name FROM product_m WHERE code = ?"), {pcode});
    if (name.isEmpty())
        return;
    m_fbProd->SetText(name);
    m_fbProd->SetCODE(pcode);
    Refresh_Sheet();
}

void FrmSlip_transplan::Refresh_Sheet()
{
    fpSpread* sp = m_sp;
    sp->SetMaxRows(0);
    sp->SetReDraw(false);
    // Emptied together with the rows, so no number of an earlier listing can be matched to a new
    // one.
    m_storedId.clear();
    QString sql = QStringLiteral(
        "SELECT g.sdate, g.stime, g.pcode, p.name, p.norm, g.drname, g.part, g.patname, g.patid, g.pataddr, g.pattel, g.used, "
        "g.code FROM surgery AS g JOIN product_m AS p ON p.code = g.pcode WHERE 1 = 1");
    SqlValues v;
    const QString patient = m_htField->Text().trimmed();
    // The period counts only when neither product nor patient is given. With either filter set,
    // records of all dates are listed, so a unit can be found without knowing when it was used.
    if (m_fbProd->CODE().isEmpty() && patient.isEmpty()) {
        sql += QStringLiteral(" AND g.sdate >= ? AND g.sdate <= ?");
        v = {m_hmDate->Text1(), m_hmDate->Text2()};
    }
    if (!m_fbProd->CODE().isEmpty()) {
        sql += QStringLiteral(" AND g.pcode = ?");
        v.emplace_back(m_fbProd->CODE());
    }
    if (!patient.isEmpty()) {
        sql += QStringLiteral(" AND g.patname LIKE ? ESCAPE '!'");
        // The pattern built here has to use the same escape character as the ESCAPE clause above.
        v.emplace_back(SqlLike::Contains(patient));
    }
    sql += QStringLiteral(" ORDER BY g.sdate, g.stime, g.code");
    SqlResult q = modMySQL_Func::Query(sql, v);
    sp->SetMaxRows(q.RowCount());
    int r = 0;
    for (const SqlRow row : q.Rows()) {
        ++r;
        // The SELECT list follows the column enum, so column c reads field c - 1. p.norm therefore
        // lands in Serial and g.code, field 12, in Code, column 13. Changing either order means
        // changing the other.
        for (int c = SDate; c <= Code; ++c)
            sp->SetText(c, r, row.Text(c - 1));
        // The sealed value is kept before the next line replaces the cell with its displayable
        // form.
        m_storedId.insert(long(row.Long(Code - 1)), row.Text(PatId - 1));
        sp->SetText(PatId, r, PatientId::Shown(row.Text(PatId - 1), m_mayReadId));
        sp->SetText(Used, r, row.Int(Used - 1) == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    }
    if (r == 0 && Visible())
        modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
    // Added after the empty check, since r counts only found records. The cursor then goes to
    // MaxRows, which is this entry row.
    AddNewRow();
    sp->SetReDraw(true);
    sp->SetActiveCell(SDate, sp->MaxRows());
    if (Visible())
        sp->setFocus();
}

void FrmSlip_transplan::AddNewRow()
{
    const int n = m_sp->MaxRows() + 1;
    m_sp->SetMaxRows(n);
    m_sp->SetText(SDate, n, Clock::Today().toString(QStringLiteral("yyyy-MM-dd")));
    m_sp->SetText(Used, n, QStringLiteral("0"));
}

// Called with mode 1 when editing starts, to remember the old content, and otherwise when it ends,
// to check and store.
void FrmSlip_transplan::editMode(int col, int row, int mode, bool changed)
{
    fpSpread* sp = m_sp;
    if (mode == 1) {
        EntryList::EditBegun(sp, col, row, Count, m_sOldText, m_oldRow);
        m_bEnterKey = false;
        return;
    }
    QString text = sp->GetText(col, row);
    // An unchanged cell needs no store. The exception is an empty product name left with Enter,
    // which goes on to open the product choice.
    if (!changed && !(text.isEmpty() && m_bEnterKey && col == PName))
        return;
    // A product choice fills three cells, so undoing it restores the code and Serial as well as
    // the name. The saved row is zero based, hence c - 1.
    auto back = [&] {
        sp->SetText(col, row, m_sOldText);
        if (col == PName)
            for (int c : {PCode, Serial})
                sp->SetText(c, row, m_oldRow.value(c - 1));
    };
    switch (col) {
    case SDate:
        if (!text.isEmpty()) {
            // The text is written back after the check, so the cell shows the form the check left
            // it in. An emptied date passes here and is refused in store.
            if (!modDate2::MyFormatDate(text)) {
                back();
                return;
            }
            sp->SetText(col, row, text);
        }
        break;
    case STime:
        if (!text.isEmpty()) {
            if (!modVerifyRule::MyFormatTime(text)) {
                back();
                return;
            }
            sp->SetText(col, row, text);
        }
        break;
    case PName: {
        QString code;
        const QString rec = modMain_sel::SelProd(text, code, m_pnlTop, 2, false, true, QString());
        // No code means no product was chosen: the old cells return and the cursor stays on the
        // name.
        if (code.isEmpty()) {
            back();
            sp->SetActiveCell(col, row);
            return;
        }
        // Takes the part before the first record separator and splits it at null characters. With
        // "A", null, "B" in front of the separator, A becomes the name and B goes to Serial.
        const QStringList f =
            rec.section(QStringLiteral("|") + QChar(0) + QChar(0) + QStringLiteral("|"), 0, 0).split(QChar(0));
        sp->SetText(PCode, row, code);
        sp->SetText(PName, row, f.value(0));
        sp->SetText(Serial, row, f.value(1));
        break;
    }
    default:
        break;
    }
    // If storing fails, the old content returns so the grid does not show a value the table lacks.
    if (!EntryList::StoreTyped(m_sp, col, row, PName, [&](bool fresh) { return store(row, col, fresh); },
                               [this] { AddNewRow(); }))
        back();
}

// With fresh set, inserts the whole row; otherwise updates just the column given. It shows its own
// message before returning false, so callers only have to undo.
bool FrmSlip_transplan::store(int row, int col, bool fresh)
{
    fpSpread* sp = m_sp;
    if (sp->GetText(SDate, row).isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("이식일자가 입력되지 않았습니다. 필수입력 입니다."));
        if (sp->ActiveCol() != SDate || sp->ActiveRow() != row)
            sp->SetActiveCell(SDate, row);
        sp->setFocus();
        return false;
    }
    // The registration number is kept sealed; without the firm key none is stored.
    std::optional<QString> sealed = QString();
    const long code = GetRowCode(row);
    const QString typedId = sp->GetText(PatId, row);
    // Only an insert or an edit of the number itself needs sealing; other columns can be updated
    // without the firm key.
    if (fresh || col == PatId) {
        // If the cell still shows the stored number's displayable form, the stored sealed value is
        // reused. Without this, a masked text would be sealed as though it were the number.
        if (!fresh && PatientId::Shown(m_storedId.value(code), m_mayReadId) == typedId)
            sealed = m_storedId.value(code);
        else
            sealed = PatientId::Sealed(typedId);
        if (!sealed) {
            modMsgBox::MsgInfo(PatientId::NoKeyText());
            sp->setFocus();
            return false;
        }
    }
    SqlResult r;
    if (fresh) {
        r = modMySQL_Func::Execute(
            QStringLiteral("INSERT INTO surgery (pcode, drname, part, sdate, stime, patname, patid, pataddr, pattel, used, bigo) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
            {sp->GetText(PCode, row), sp->GetText(DrName, row), sp->GetText(Part, row), sp->GetText(SDate, row),
             sp->GetText(STime, row), sp->GetText(PatName, row), *sealed, sp->GetText(PatAddr, row),
             sp->GetText(PatTel, row), sp->GetText(Used, row) == QLatin1String("1") ? 1 : 0});
    } else {
        const char* name = kCols[col - 1].name;
        // Nothing to write for a column without a table field; this counts as success so the
        // caller does not undo.
        if (!name)
            return true;
        // Three columns store something other than their visible text: the product code, a 1 or 0
        // for the tick, and the sealed number.
        SqlValue value = sp->GetText(col, row);
        if (col == PName)
            value = sp->GetText(PCode, row);
        else if (col == Used)
            value = sp->GetText(col, row) == QLatin1String("1") ? 1 : 0;
        else if (col == PatId)
            value = *sealed;
        // The column name is joined into the statement because a placeholder can stand only for a
        // value; it comes from kCols, not from typed text.
        r = modMySQL_Func::Execute(QStringLiteral("UPDATE surgery SET ") + QString::fromLatin1(name) +
                                       QStringLiteral(" = ? WHERE code = ?"),
                                   {value, qlonglong(code)});
    }
    // No affected row is treated as a failure, which includes an update whose record no longer
    // exists.
    if (r.Affected() < 1) {
        modMsgBox::MsgNotSaved(kFailed);
        sp->setFocus();
        return false;
    }
    const long stored = fresh ? long(r.InsertId()) : code;
    // With its new code in place the row is treated as stored, so later edits update this record.
    if (fresh)
        sp->SetText(Code, row, QString::number(stored));
    if (fresh || col == PatId) {
        // The map and the cell change together, because the next edit compares the typed text with
        // the stored number's displayable form.
        m_storedId.insert(stored, *sealed);
        sp->SetText(PatId, row, PatientId::Shown(*sealed, m_mayReadId));
    }
    sp->setFocus();
    return true;
}

void FrmSlip_transplan::RecDelete()
{
    EntryList::DeleteActive(m_sp, GetRowCode(m_sp->ActiveRow()),
                            {QStringLiteral("surgery"), QStringLiteral("삭제할 자료를 선택하세요."),
                             QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"), QStringLiteral("삭제"), QStringLiteral("코드["),
                             Count});
}

// Handled keys are set to 0 so they go no further. F1 + 3 is F4, F1 + 4 is F5, and so on. The keys
// click the buttons, so they share the button's handler and do nothing while it is disabled.
void FrmSlip_transplan::Form_KeyDown(int* key, int shift)
{
    if (shift != 0)
        return;
    switch (*key) {
    case VbKeys::F1 + 2:
        *key = 0;
        m_hmDate->setFocus();
        return;
    case VbKeys::F1 + 3: *key = 0; m_btnRecDel->click(); return;
    case VbKeys::F1 + 4: *key = 0; m_btnQuery->click(); return;
    case VbKeys::F1 + 6: *key = 0; m_btnPrint->click(); return;
    case VbKeys::F1 + 7: *key = 0; m_btnExcel->click(); return;
    default: return;
    }
}
