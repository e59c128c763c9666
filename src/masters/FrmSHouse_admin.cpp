/*
 * Describes the warehouse list to the generic list form and adds the rules that are special to
 * warehouses. The base class works from the table, search keys and columns that setup() returns.
 * RecDelete runs its refusals first and then removes the warehouse and its stock rows in one
 * transaction. MergeWarehouses is started from the event filter on the edit button and leaves the
 * data work to SiteStock, in a transaction of its own.
 */
#include "masters/FrmSHouse_admin.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMain_SQL.h"
#include "core/util/modMsgBox.h"
#include "masters/FrmSHouse_save.h"
#include "masters/MasterDelete.h"
#include "masters/SiteStock.h"

#include <QMouseEvent>
#include <QPushButton>

namespace {
MasterListForm::Setup setup()
{
    MasterListForm::Setup s;
    s.table = QStringLiteral("storehouse");
    s.width = 10350;
    // The made columns below look up telno, hpno, addr1 and addr2 by name in each record, so these
    // fields have to stay in the select list.
    s.select = QStringLiteral("code, name, telno, hpno, addr1, addr2, bigo");
    s.order = QStringLiteral("name, code");
    s.keys = {{QStringLiteral("코드"), QStringLiteral("code")},
              {QStringLiteral("창고명"), QStringLiteral("name")},
              {QStringLiteral("Tel,HP"), QStringLiteral("telno,hpno")},
              {QStringLiteral("주소일반"), QStringLiteral("addr1")},
              {QStringLiteral("주소번지"), QStringLiteral("addr2")},
              {QStringLiteral("메모"), QStringLiteral("bigo")}};
    s.columns = {
        ListColumn::Field(QStringLiteral("코드"), 5, QStringLiteral("code"), ListColumn::Whole),
        ListColumn::Field(QStringLiteral("창고명"), 22.5, QStringLiteral("name")),
        ListColumn::Made(QStringLiteral("연락처"), 13, [](const MasterRecord& r) { return FirstFilled(r, {"telno", "hpno"}); }),
        ListColumn::Made(QStringLiteral("주소"), 29, [](const MasterRecord& r) { return Joined(r, "addr1", "addr2"); }),
        ListColumn::Field(QStringLiteral("메모"), 12.08, QStringLiteral("bigo")),
    };
    s.printTitle = QStringLiteral("창고 리스트");
    s.makeEditor = [] { return new FrmSHouse_save; };
    return s;
}
}

FrmSHouse_admin::FrmSHouse_admin(QWidget* parent)
    : MasterListForm(QStringLiteral("FrmSHouse_admin"), QStringLiteral("창고 관리"), setup(), parent)
{
    // A push button emits clicked for the left button only, so the right press has to be caught as
    // a raw mouse event.
    btnRecEdit()->installEventFilter(this);
}

bool FrmSHouse_admin::eventFilter(QObject* o, QEvent* e)
{
    if (o == btnRecEdit() && e->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(e);
        // Only Shift, Ctrl and Alt are compared. Ctrl + Shift does not start the merge, while
        // other modifier bits, such as the keypad one, do not prevent it.
        const Qt::KeyboardModifiers mods =
            me->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (me->button() == Qt::RightButton && mods == Qt::ControlModifier) {
            Guarded("btnRecEdit_MouseDown", [this] { MergeWarehouses(); });
            // Returning true keeps the press from the button; all other events go on to the base
            // class filter.
            return true;
        }
    }
    return MasterListForm::eventFilter(o, e);
}

// The refusals run from the fixed code 1 through references to remaining stock, and the first that
// applies ends the delete before a transaction is opened.
bool FrmSHouse_admin::RecDelete(int code)
{
    if (MasterDelete::RefuseBaseRecord(code))
        return false;
    // Each entry gives a table, the column that holds the warehouse code and the caption of the
    // table. invn_move is listed twice because a move names two warehouses: a row with 2 in
    // scode_o and 3 in scode_i blocks the delete of both. A new table that refers to warehouses
    // needs an entry here.
    if (RefusedInUse({{QStringLiteral("office"), QStringLiteral("def_scode"), QStringLiteral("사업장")},
                      {QStringLiteral("invn_edit"), QStringLiteral("scode"), QStringLiteral("재고조정")},
                      {QStringLiteral("sale"), QStringLiteral("scode"), QStringLiteral("매출전표")},
                      {QStringLiteral("buy"), QStringLiteral("scode"), QStringLiteral("매입전표")},
                      {QStringLiteral("invn_move"), QStringLiteral("scode_o"), QStringLiteral("창고/사업장간 재고이동")},
                      {QStringLiteral("invn_move"), QStringLiteral("scode_i"), QStringLiteral("창고/사업장간 재고이동")},
                      {QStringLiteral("sale_ready"), QStringLiteral("scode"), QStringLiteral("대기매출")}},
                     code) ||
        MasterDelete::RefuseStock(QStringLiteral("scode"), code))
        return false;
    SqlTransaction tx;
    // Any outcome but Done, for instance when the row is already gone, undoes the transaction and
    // shows the failure box.
    if (MasterData::Execute(tx, QStringLiteral("DELETE FROM storehouse WHERE code = ?"), {code}) !=
        MasterData::Outcome::Done) {
        tx.Rollback();
        MasterDelete::ShowFailed();
        return false;
    }
    // Its stock rows are all zero by now; left in place they would still
    // count in the site totals.
    MasterData::Execute(tx, QStringLiteral("DELETE FROM invn_real WHERE scode = ?"), {code});
    MasterData::Execute(tx, QStringLiteral("DELETE FROM invn_base WHERE scode = ?"), {code});
    // Users who had this warehouse as their default fall back to code 1, which RefuseBaseRecord
    // keeps from being deleted.
    MasterData::Execute(tx, QStringLiteral("UPDATE local_user SET def_scode = 1 WHERE def_scode = ?"), {code});
    if (!tx.Commit()) {
        MasterDelete::ShowFailed();
        return false;
    }
    return true;
}

bool FrmSHouse_admin::MergeWarehouses()
{
    if (modMsgBox::MsgYesNo(QStringLiteral("창고통합작업을 정말 시작하시겠습니까?"), QString(), false) != modMsgBox::AnsYes)
        return false;
    if (!modMain_SQL::PassAuthority(QStringLiteral("FrmSHouse_merge"), QStringLiteral("창고통합작업")))
        return false;
    SqlTransaction tx;
    // Commit is tried only after the merge has succeeded. A failure of either ends in the same
    // rollback and warning.
    if (!SiteStock::MergeWarehouses(tx) || !tx.Commit()) {
        tx.Rollback();
        modMsgBox::MsgWarn(QStringLiteral("창고통합작업을 하지 못했습니다. 바뀐 자료는 없습니다."));
        return false;
    }
    // The message leaves two steps to the user: deleting the other warehouses, which goes through
    // the checks of RecDelete, and running the data check.
    modMsgBox::MsgInfo(QStringLiteral("처리완료 되었습니다.\r\n"
                                      "기본창고를 제외한 모든 창고를 직접 삭제후, 데이터점검 및 복구를 돌려주시기 바랍니다."));
    return true;
}
