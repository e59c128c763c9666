/*
 * Lets the user search the bank accounts of a site and pick one. It consists only of a setup for
 * the base picker, which queries, fills the grid and builds the result from it; FrmBBook_save is
 * the editor for adding or changing an account on the way.
 */
#include "masters/FrmBBook_sel.h"
#include "masters/FrmBBook_save.h"

namespace {
MasterPickerForm::Setup setup()
{
    MasterPickerForm::Setup s;
    s.from = QStringLiteral("bankbook");
    s.select = QStringLiteral("code, bkname, number, name, bigo");
    s.siteColumn = QStringLiteral("ocode");
    s.order = QStringLiteral("bkname, number");
    // The fields differ in how they match. The code must be equal, the names and the memo may
    // contain the text anywhere, and the account number has a wildcard only in front, so the typed
    // digits are its end: 4567 finds 123-4567.
    s.findFields = {{QStringLiteral("코드"), QStringLiteral("code"), QStringLiteral("="), true},
                    {QStringLiteral("은행명"), QStringLiteral("bkname"), QStringLiteral("*s*"), true},
                    {QStringLiteral("계좌번호"), QStringLiteral("number"), QStringLiteral("*s"), true},
                    {QStringLiteral("계좌명"), QStringLiteral("name"), QStringLiteral("*s*")},
                    {QStringLiteral("메모"), QStringLiteral("bigo"), QStringLiteral("*s*")}};
    s.columns = {
        ListColumn::Field(QStringLiteral("코드"), 5, QStringLiteral("code")),
        ListColumn::Field(QStringLiteral("은행명"), 16, QStringLiteral("bkname")),
        ListColumn::Field(QStringLiteral("계좌번호"), 20, QStringLiteral("number")),
        ListColumn::Field(QStringLiteral("계좌명"), 16, QStringLiteral("name")),
        ListColumn::Field(QStringLiteral("메모"), 20, QStringLiteral("bigo")),
    };
    // Both are grid columns counted from 1. The name part of the result is column 3, the account
    // number, and not the account's name in column 4, so reordering the columns changes what
    // callers receive.
    s.resultCode = 1;
    s.resultName = 3;
    s.makeEditor = [] { return new FrmBBook_save; };
    return s;
}
}

FrmBBook_sel::FrmBBook_sel(QWidget* parent)
    : MasterPickerForm(QStringLiteral("FrmBBook_sel"), QStringLiteral("은행계좌 검색"), setup(), parent)
{
}
