/*
 * Runs the list screen for the specialzip table on top of MasterListForm, which is given its
 * query, search keys and grid columns in one Setup value. Adding opens the lot-number search,
 * which leaves its picks as text in g_sParam; AddRecords then writes that text to the table and
 * the grid. Deleting works on the active grid row and identifies the record by the postcode in
 * column 1, so the column order set here and the cell numbers used in the methods must stay in
 * step.
 */
#include "address/fBSpecialZip.h"
#include "address/frmZipcodeSP.h"
#include "core/util/LoginState.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"
#include "ui/grid/modSpreadPrint.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>

namespace {
MasterListForm::Setup setup()
{
    MasterListForm::Setup s;
    s.table = QStringLiteral("specialzip");
    s.select = QStringLiteral("zipcode, sido, gugun, dong, bunji");
    s.order = QStringLiteral("zipcode");
    s.width = 15300;
    s.height = 9195;
    s.centred = false;
    s.showCount = false;
    s.exportLog = false;
    s.cursorCol = 1;
    // The first key names all five columns at once, so with keyIndex 0 a search starts out across
    // the whole record.
    s.keys = {{QStringLiteral("전체"), QStringLiteral("zipcode,sido,gugun,dong,bunji")},
              {QStringLiteral("시/도"), QStringLiteral("sido")},
              {QStringLiteral("구/군"), QStringLiteral("gugun")},
              {QStringLiteral("동/면"), QStringLiteral("dong")},
              {QStringLiteral("번지"), QStringLiteral("bunji")}};
    s.keyIndex = 0;
    s.columns = {ListColumn::Field(QStringLiteral("우편번호"), 10, QStringLiteral("zipcode")),
                 ListColumn::Field(QStringLiteral("시/도"), 14, QStringLiteral("sido")),
                 ListColumn::Field(QStringLiteral("구/군"), 16, QStringLiteral("gugun")),
                 ListColumn::Field(QStringLiteral("동/면"), 20, QStringLiteral("dong")),
                 ListColumn::Field(QStringLiteral("번지"), 20, QStringLiteral("bunji"))};
    s.printTitle = QStringLiteral("특수지역우편번호 등록");
    return s;
}
}

fBSpecialZip::fBSpecialZip(QWidget* parent)
    : MasterListForm(QStringLiteral("fBSpecialZip"), QStringLiteral("특수지역우편번호 등록"), setup(), parent)
{
    // Rows are chosen in the postcode search, never edited here.
    btnRecEdit()->hide();
}

void fBSpecialZip::AfterQuery()
{
    // Moves to the last row after a query; an empty grid has no row to activate.
    if (spList()->MaxRows() > 0)
        spList()->SetActiveCell(1, spList()->MaxRows());
}

void fBSpecialZip::btnRecAdd_Click()
{
    // Emptied first, so that closing the search without a choice leaves nothing for AddRecords to
    // store again from the previous round.
    g_sParam.clear();
    // QPointer turns null if the form is deleted while it loads or runs, hence the repeated tests
    // of sp before each further use.
    QPointer<frmZipcodeSP> sp = new frmZipcodeSP;
    sp->SetTarget(&g_sParam);
    sp->Load();
    if (sp && sp->HasDb()) {
        const int r = sp->InitForm(QString());
        if (r == 0) {
            modMsgBox::MsgInfo(QStringLiteral("해당 주소를 찾을 수 없습니다."));
        } else if (r != 1 && sp) {
            sp->ShowModal(QApplication::activeWindow());
        }
    }
    if (sp && sp->IsLoaded())
        sp->Unload();
    AddRecords(g_sParam);
}

void fBSpecialZip::AddRecords(const QString& param)
{
    if (param.isEmpty())
        return;
    // One record per '|' and one field per ';'. "12345;A;B;C;D|" gives one record and an empty
    // tail, which is skipped; value() yields an empty string for a field that is absent.
    for (const QString& rec : param.split(QLatin1Char('|'))) {
        if (rec.isEmpty())
            continue;
        const QStringList f = rec.split(QLatin1Char(';'));
        const QString zip = f.value(0), sido = f.value(1), gugun = f.value(2), dong = f.value(3), bunji = f.value(4);
        // The postcode decides between insert and update, so a code already stored gets its four
        // address fields replaced.
        const int n = MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM specialzip WHERE zipcode = ?"), {zip}).toInt();
        const MasterData::Outcome o = n == 0
            ? MasterData::Execute(QStringLiteral("INSERT INTO specialzip (zipcode, sido, gugun, dong, bunji) VALUES (?, ?, ?, ?, ?)"),
                                  {zip, sido, gugun, dong, bunji})
            : MasterData::Execute(QStringLiteral("UPDATE specialzip SET sido = ?, gugun = ?, dong = ?, bunji = ? WHERE zipcode = ?"),
                                  {sido, gugun, dong, bunji, zip});
        if (o != MasterData::Outcome::Done)
            continue;
        fpSpread* sp = spList();
        // Writes below the last row holding data; the grid is enlarged only when that row lies
        // beyond its present size.
        const int row = sp->DataRowCnt() + 1;
        sp->SetMaxRows(std::max(sp->MaxRows(), row));
        const QString cells[] = {zip, sido, gugun, dong, bunji};
        for (int c = 0; c < 5; ++c)
            sp->SetText(c + 1, row, cells[c]);
    }
}

void fBSpecialZip::btnRecDel_Click()
{
    fpSpread* sp = spList();
    // Read before the question and the deletion, because the row is gone from the grid afterwards.
    // No rows, no active row and a blank code all end in the same message.
    const QString zip = sp->MaxRows() > 0 && sp->ActiveRow() > 0 ? sp->GetText(1, sp->ActiveRow()) : QString();
    if (zip.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 그리드에서 삭제할 자료를 선택하세요."));
        sp->setFocus();
        return;
    }
    sp->ClearSelection();
    sp->SelectBlock(-1, sp->ActiveRow(), -1, sp->ActiveRow());
    if (modMsgBox::MsgYesNo(QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"), QStringLiteral("삭제"), true) !=
        modMsgBox::AnsYes) {
        sp->setFocus();
        return;
    }
    // The grid row goes only once the table has confirmed the deletion, so the list keeps showing
    // what is stored.
    if (MasterData::Execute(QStringLiteral("DELETE FROM specialzip WHERE zipcode = ?"), {zip}) == MasterData::Outcome::Done) {
        int row = -2;
        modSpread60::DeleteSpreadRow(sp, row, true, true);
    } else {
        modMsgBox::MsgWarn(QStringLiteral("코드[") + zip + QStringLiteral("]에 해당하는 ") +
                           QStringLiteral("자료를 삭제 할 수 없습니다.") + QStringLiteral("\r\n\r\n") +
                           QStringLiteral("이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다."));
    }
    sp->setFocus();
}

void fBSpecialZip::btnPrint_Click()
{
    if (GridPreview)
        GridPreview->SpreadPreview(spList(), Name(), Caption(), modMain::CurSiteName, QString(), 2, 0.3, 0.2, 0.5, 0.5,
                                   false, 1, QString(), false, 16);
}
