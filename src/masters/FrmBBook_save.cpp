/*
 * Edits a bank account and holds the rule for deleting one. The setup gives the base class the
 * fields and the required entries, InsertColumns adds what a new row needs beyond them, and
 * DeleteRecord is static so that a list can call it without an open editor.
 */
#include "masters/FrmBBook_save.h"
#include "core/util/LoginState.h"
#include "masters/MasterDelete.h"

namespace {
using F = MasterEditorForm::Field;
MasterEditorForm::Setup setup()
{
    MasterEditorForm::Setup s;
    s.table = QStringLiteral("bankbook");
    s.entity = QStringLiteral("계좌");
    s.nameCaption = QStringLiteral("계좌번호");
    s.fields = {
        F{0, QStringLiteral("*코    드"), QStringLiteral("code"), 2, 1, false},
        F{1, QStringLiteral("*계좌번호"), QStringLiteral("number"), 20, 0, false},
        F{2, QStringLiteral("*은 행 명"), QStringLiteral("bkname"), 30},
        F{3, QStringLiteral(" 계 좌 명"), QStringLiteral("name"), 20},
        F{13, QStringLiteral(" 메    모"), QStringLiteral("bigo"), 50},
    };
    // The first number is that of a field above, not its place in the list: the memo, for example,
    // is fifth but has number 13.
    s.required = {{1, QStringLiteral("계좌번호")}, {2, QStringLiteral("은행명")}};
    s.noChange = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");
    return s;
}
}

FrmBBook_save::FrmBBook_save(QWidget* parent)
    : MasterEditorForm(QStringLiteral("FrmBBook_save"), QStringLiteral("은행계좌 추가, 수정"), setup(), parent)
{
}

void FrmBBook_save::InsertColumns(QStringList& columns, MasterValues& values) const
{
    // Columns and values are matched by position, so ocode takes the site's code and limitamt
    // takes 0. Add to both lists in the same order.
    columns << QStringLiteral("ocode") << QStringLiteral("limitamt");
    values << int(modMain::CurSiteCode) << 0;
}

bool FrmBBook_save::DeleteRecord(int code)
{
    // Vouchers keep the code as text; the counts take every site.
    if (MasterListForm::RefusedInUse(
            {{QStringLiteral("receive"), QStringLiteral("subcode"), QStringLiteral("입금전표"), QStringLiteral("type = 6"), true},
             {QStringLiteral("payment"), QStringLiteral("subcode"), QStringLiteral("출금전표"), QStringLiteral("type = 6"), true},
             {QStringLiteral("cashbook"), QStringLiteral("subcode"), QStringLiteral("경비관리"), QStringLiteral("ctype = 2")},
             {QStringLiteral("t_market"), QStringLiteral("c_bankbook"), QStringLiteral("마켓관리")}},
            code))
        return false;
    // No site condition is needed, as a code stands for one account over all sites. An account
    // that was already gone also ends in the failure message and false.
    if (MasterData::Execute(QStringLiteral("DELETE FROM bankbook WHERE code = ?"), {code}) != MasterData::Outcome::Done) {
        MasterDelete::ShowFailed();
        return false;
    }
    return true;
}
