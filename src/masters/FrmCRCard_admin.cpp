/*
 * Lists the card companies of the crcard table and deletes one when nothing refers to it any more.
 * A local function describes the query, the columns and the editor once, and the base list form
 * works from that description. Deletion first looks for vouchers and cash book lines that name the
 * card.
 */
#include "masters/FrmCRCard_admin.h"
#include "masters/FrmCRCard_save.h"
#include "masters/MasterDelete.h"

namespace {
MasterListForm::Setup setup()
{
    MasterListForm::Setup s;
    s.table = QStringLiteral("crcard");
    s.width = 4860;
    s.height = 4785;
    s.select = QStringLiteral("code, name, fee, setday");
    s.order = QStringLiteral("name, code");
    s.search = false;
    s.columns = {
        ListColumn::Field(QStringLiteral("코드"), 4.5, QStringLiteral("code"), ListColumn::Whole),
        ListColumn::Field(QStringLiteral("카드명"), 14, QStringLiteral("name")),
        ListColumn::Field(QStringLiteral("수수료"), 6, QStringLiteral("fee"), ListColumn::Number),
        ListColumn::Field(QStringLiteral("결제일"), 5, QStringLiteral("setday"), ListColumn::Whole),
    };
    // The index counts from 0, so 2 is the fee column; it has to follow if the columns are
    // reordered.
    s.columns[2].decimals = 2;
    s.printTitle = QStringLiteral("신용카드 리스트");
    s.makeEditor = [] { return new FrmCRCard_save; };
    return s;
}
}

FrmCRCard_admin::FrmCRCard_admin(QWidget* parent)
    : MasterListForm(QStringLiteral("FrmCRCard_admin"), QStringLiteral("신용카드 관리"), setup(), parent)
{
}

// The search for uses has to come before the DELETE. A subcode is compared with the card's code
// only in rows that meet the condition given for their table. False tells the caller that nothing
// was deleted.
bool FrmCRCard_admin::RecDelete(int code)
{
    // Cards typed in by hand (kind 8) name the card company as well.
    if (RefusedInUse({{QStringLiteral("receive"), QStringLiteral("subcode"), QStringLiteral("입금전표"),
                       QStringLiteral("type IN (5, 8)"), true},
                      {QStringLiteral("payment"), QStringLiteral("subcode"), QStringLiteral("출금전표"),
                       QStringLiteral("type IN (5, 8)"), true},
                      {QStringLiteral("cashbook"), QStringLiteral("subcode"), QStringLiteral("경비관리"),
                       QStringLiteral("ctype = 3")}},
                     code))
        return false;
    if (MasterData::Execute(QStringLiteral("DELETE FROM crcard WHERE code = ?"), {code}) != MasterData::Outcome::Done) {
        MasterDelete::ShowFailed();
        return false;
    }
    return true;
}
