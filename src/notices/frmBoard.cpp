/*
 * Lists the notices whose period meets the one chosen in the date control, and lets the user edit,
 * delete and print them. setup() describes the table, the join and the columns to the list base
 * class; the overrides add the date filter, adjust the editor and bring the author column up to
 * date after a save. Deleting goes straight to t_board, past the editor.
 */
#include "notices/frmBoard.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "core/util/modMsgBox.h"
#include "notices/frmBoard_Save.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpreadPrint.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
QString Iso(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

MasterListForm::Setup setup()
{
    MasterListForm::Setup s;
    s.table = QStringLiteral("t_board");
    // A notice whose author's user row is gone still shows, under the code.
    s.from = QStringLiteral("t_board AS b LEFT JOIN local_user AS u ON u.code = b.ucode");
    s.select = QStringLiteral("b.code, b.ucode, u.name AS uname, b.sdate, b.edate, b.bigo");
    s.order = QStringLiteral("b.code");
    s.width = 15300;
    s.height = 9195;
    s.centred = false;
    s.search = false;
    s.showCount = false;
    s.exportLog = false;
    s.cursorCol = 1;
    s.codeCol = 1;
    // The order here fixes the column numbers used elsewhere: cursorCol and codeCol point at
    // column 1, and SyncUpdate writes the author into column 2.
    s.columns = {
        ListColumn::Field(QStringLiteral("관리번호"), 8, QStringLiteral("code"), ListColumn::Whole),
        ListColumn::Made(QStringLiteral("작성자"), 10,
                         [](const MasterRecord& r) {
                             const QString name = r.value(QStringLiteral("uname"));
                             return name.isEmpty() ? r.value(QStringLiteral("ucode")) : name;
                         }),
        ListColumn::Made(QStringLiteral("공지기간"), 22,
                         [](const MasterRecord& r) {
                             return r.value(QStringLiteral("sdate")) + QStringLiteral(" ~ ") +
                                    r.value(QStringLiteral("edate"));
                         }),
        ListColumn::Field(QStringLiteral("공지내용"), 60, QStringLiteral("bigo")),
    };
    s.printTitle = QStringLiteral("공지사항 관리");
    s.makeEditor = [] { return new frmBoard_Save; };
    return s;
}
}

frmBoard::frmBoard(QWidget* parent)
    : MasterListForm(QStringLiteral("frmBoard"), QStringLiteral("공지사항 관리"), setup(), parent)
{
    m_htDate = new HCTerm(this);
    m_htDate->setObjectName(QStringLiteral("htDate"));
    searchBar()->insertWidget(0, new QLabel(QStringLiteral("기간:"), this));
    searchBar()->insertWidget(1, m_htDate);
}

void frmBoard::PrepareLoad()
{
    // Both ends start as today, so the first list holds the notices valid today.
    const QString today = Iso(Clock::Today());
    m_htDate->SetText1(today);
    m_htDate->SetText2(today);
}

void frmBoard::ListConditions(QStringList& where, MasterValues& values) const
{
    // Every notice whose period meets the chosen one, also one that begins
    // before it and ends after it.
    where << QStringLiteral("b.sdate <= ? AND b.edate >= ?");
    // The end of the chosen period is bound first, to match the test on sdate. With the 10th to
    // the 20th chosen, a notice from the 1st to the 12th passes; one that ended on the 9th does
    // not.
    values << m_htDate->Text2() << m_htDate->Text1();
}

void frmBoard::PrepareEditor(MasterEditorForm* ed, int)
{
    // The board's editor closes after each save.
    ed->chkContinueAdd()->setChecked(false);
    // Hidden as well as cleared, so the user cannot tick it again.
    ed->chkContinueAdd()->setVisible(false);
}

void frmBoard::SyncUpdate(MasterEditorForm* frm, int eUpdateMode)
{
    MasterListForm::SyncUpdate(frm, eUpdateMode);
    // Read after the base call, since an added row changes which row is active.
    const int row = spList()->ActiveRow();
    // The author's name comes from a join and not from a column the editor saves, so it is taken
    // from the editor's label.
    if (auto* ed = qobject_cast<frmBoard_Save*>(frm); ed && row > 0)
        spList()->SetText(2, row, ed->AuthorName());
}

bool frmBoard::RecDelete(int code)
{
    // Done reports success and NoChange warns that no row was deleted; another outcome returns
    // false with no message from here.
    const MasterData::Outcome o = MasterData::Execute(QStringLiteral("DELETE FROM t_board WHERE code = ?"), {code});
    if (o == MasterData::Outcome::Done)
        return true;
    if (o == MasterData::Outcome::NoChange)
        modMsgBox::MsgWarn(QStringLiteral("코드[") + QString::number(code) +
                           QStringLiteral("]에 해당하는 자료를 삭제할 수 없습니다."));
    return false;
}

void frmBoard::btnPrint_Click()
{
    if (GridPreview)
        GridPreview->SpreadPreview(spList(), Name(), Caption(), modMain::CurSiteName, QString(), 1, 0.3, 0.2, 0.5, 0.5,
                                   false, 1, QString(), false, 16);
}
