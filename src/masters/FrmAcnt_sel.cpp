/*
 * Lists the cash book's accounts, narrows them by section and by a typed word, and lets the user
 * choose or delete one. The base picker runs the query; this class adds its conditions through
 * WordCondition and ExtraConditions and colours the rows in FillList. The option buttons only hold
 * the choice of section, and a click reads the list again. Deleting goes to the database first and
 * then takes the row out of the grid.
 */
#include "masters/FrmAcnt_sel.h"
#include "core/util/modMsgBox.h"
#include "masters/FinanceGrid.h"
#include "masters/FrmAcnt_save.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace {
// A value other than 0 and 1 is shown as it is stored, so an unexpected section stays visible in
// the list.
QString sectionName(const QString& section)
{
    if (section == QLatin1String("0"))
        return QStringLiteral("수입");
    if (section == QLatin1String("1"))
        return QStringLiteral("지출");
    return section;
}

MasterPickerForm::Setup setup()
{
    MasterPickerForm::Setup s;
    s.select = QStringLiteral("code, name, section");
    s.from = QStringLiteral("accounts");
    // Sorting by section first keeps equal sections together, which the merged first column needs;
    // descending order puts the expenses (1) above the income (0).
    s.order = QStringLiteral("section DESC, name");
    s.columns = {
        ListColumn::Made(QStringLiteral("구분"), 6, [](const MasterRecord& r) { return sectionName(r.value("section")); }),
        ListColumn::Field(QStringLiteral("코드"), 5, QStringLiteral("code")),
        ListColumn::Field(QStringLiteral("계정명"), 24, QStringLiteral("name")),
    };
    // These are grid columns counted from 1, the code and the name. Account 12 named 식비 gives "12
    // 식비". Moving a column means changing these numbers, and also those in btnRecDel_Click and
    // Form_Load.
    s.resultColumns = {2, 3};
    s.resultSeparator = QLatin1Char(' ');
    s.cursorCol = 2;
    s.searchBox = false;
    s.rowLimit = false;
    s.tickContinue = true;
    s.noRowMessage = QStringLiteral("리스트에서 계정을 선택하세요.");
    s.makeEditor = [] { return new FrmAcnt_save; };
    return s;
}
}

FrmAcnt_sel::FrmAcnt_sel(QWidget* parent)
    : MasterPickerForm(QStringLiteral("FrmAcnt_sel"), QStringLiteral("계정선택/관리"), setup(), parent)
{
    const QList<QRadioButton*> opts = FinanceGrid::AddOptions(
        this, topBar(), {QStringLiteral("수입(&i)"), QStringLiteral("지출(&O)"), QStringLiteral("전체(&A)")}, [this] {
            // A click has nothing to refresh while the window is not visible.
            if (isVisible())
                Refresh_Sheet();
        });
    for (int i = 0; i < 3; ++i)
        m_opt[i] = opts[i];
    // The delete button stands after the edit button.
    m_btnRecDel = new QPushButton(QStringLiteral("삭제 F4"), this);
    m_btnRecDel->setAutoDefault(false);
    // The edit button is found by its caption, so the text here must match the button's exactly;
    // without a match the delete button is not put into the bar. Items that are not push buttons
    // give null and are passed over.
    for (int i = 0; i < topBar()->count(); ++i) {
        auto* b = qobject_cast<QPushButton*>(topBar()->itemAt(i)->widget());
        if (b && b->text() == QStringLiteral("수정 &E")) {
            topBar()->insertWidget(i + 1, m_btnRecDel);
            break;
        }
    }
    connect(m_btnRecDel, &QPushButton::clicked, this, Slot("btnRecDel_Click", [this] { btnRecDel_Click(); }));
}

void FrmAcnt_sel::Form_Load()
{
    MasterPickerForm::Form_Load();
    // Option 2 is checked only after the base has loaded. Until then no option is checked, which
    // ExtraConditions treats like "all", so both states list the same accounts and no second query
    // is needed.
    m_opt[2]->setChecked(true);
    FinanceGrid::MergeColumn(spList(), 1);
}

void FrmAcnt_sel::Form_KeyDown(int* key, int shift)
{
    // F1 + 3 is F4. The key is set to 0 to mark it as used; F4 together with a shift state goes on
    // to the base.
    if (*key == (VbKeys::F1 + 3) && shift == 0) {
        *key = 0;
        btnRecDel_Click();
        return;
    }
    MasterPickerForm::Form_KeyDown(key, shift);
}

QString FrmAcnt_sel::WordCondition(const QString& word, MasterValues& values) const
{
    bool number = false;
    // The whole word must read as a number: "12" looks for code 12, "12a" for a name containing
    // it. Notation such as "1e3" also counts as a number, here 1000.
    const double n = word.trimmed().toDouble(&number);
    if (!number)
        return MasterData::FindCond(QStringLiteral("name"), word, QStringLiteral("*s*"), values);
    values << n;
    return QStringLiteral("code = ?");
}

void FrmAcnt_sel::ExtraConditions(QStringList& where, MasterValues& values) const
{
    // Each placeholder added to where needs its value appended in the same step, since the values
    // are bound by position. Option 2 adds neither.
    if (m_opt[0]->isChecked() || m_opt[1]->isChecked()) {
        where << QStringLiteral("section = ?");
        values << (m_opt[0]->isChecked() ? 0 : 1);
    }
}

void FrmAcnt_sel::FillList(const MasterRows& rows)
{
    // The base fills the grid first, so the rows to be coloured exist.
    MasterPickerForm::FillList(rows);
    fpSpread* sp = spList();
    for (int r = 0; r < rows.Count(); ++r) {
        if (rows.Value(r, QStringLiteral("section")) != QLatin1String("0"))
            continue;
        sp->SetCol(-1);
        // Records count from 0 and grid rows from 1, so record 0 is row 1. Column -1 addresses the
        // whole row.
        sp->SetRow(r + 1);
        sp->SetForeColor(fpSpread::RGB(0, 80, 250));
    }
}

void FrmAcnt_sel::SyncUpdateACNT(int code, const QString& name, int section, int eUpdateMode)
{
    // The keys are the column names of the list's query, so the row is filled as if it had been
    // read from the database, the section's caption included.
    SyncRecord({{QStringLiteral("code"), QString::number(code)},
                {QStringLiteral("name"), name},
                {QStringLiteral("section"), QString::number(section)}},
               eUpdateMode);
}

void FrmAcnt_sel::btnRecDel_Click()
{
    fpSpread* sp = spList();
    const int row = sp->ActiveRow();
    // Guards against an empty list or a cursor that stands on no row, where there would be no code
    // to read.
    if (sp->MaxRows() < 1 || row < 1) {
        modMsgBox::MsgInfo(QStringLiteral("삭제할 계정을 선택하세요."));
        sp->setFocus();
        return;
    }
    const QString code = sp->GetText(2, row);
    if (modMsgBox::MsgYesNo(QStringLiteral("[") + sp->GetText(3, row) + QStringLiteral("]를 정말로 삭제 하시겠습니까?"),
                            QStringLiteral("계정삭제"), true) == modMsgBox::AnsYes) {
        // Cash-book lines keep the name they were written with.
        const MasterData::Outcome o =
            MasterData::Execute(QStringLiteral("DELETE FROM accounts WHERE code = ?"), {code.toLongLong()});
        // The row leaves the grid only once the database has deleted it. NoChange means that no
        // record had this code, and the row then stays.
        if (o == MasterData::Outcome::Done) {
            int r = -2;
            modSpread60::DeleteSpreadRow(sp, r, true, true);
        } else if (o == MasterData::Outcome::NoChange) {
            modMsgBox::MsgWarn(QStringLiteral("코드[") + code + QStringLiteral("]에 해당하는 자료를 삭제 할 수 없습니다."));
        }
    }
    sp->setFocus();
}
