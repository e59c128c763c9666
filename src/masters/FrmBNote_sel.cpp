/*
 * Lets the user search the notes that are not hidden and pick one, handing back its number,
 * amount, issuer, maturity date and memo. The setup drives the base picker, and Form_Load then
 * formats the amount column.
 */
#include "masters/FrmBNote_sel.h"
#include "core/util/LoginState.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"

namespace {
MasterPickerForm::Setup setup()
{
    MasterPickerForm::Setup s;
    s.from = QStringLiteral("billnote");
    s.select = QStringLiteral("code, amount, publisher, expiredate, bigo");
    s.where = QStringLiteral("hidden = 0");
    s.order = QStringLiteral("code");
    s.findFields = {{QStringLiteral("어음번호"), QStringLiteral("code"), QStringLiteral("*s*"), true},
                    {QStringLiteral("발행자"), QStringLiteral("publisher"), QStringLiteral("*s*")},
                    {QStringLiteral("메모"), QStringLiteral("bigo"), QStringLiteral("*s*")}};
    s.columns = {
        ListColumn::Field(QStringLiteral("어음번호"), 14, QStringLiteral("code")),
        ListColumn::Field(QStringLiteral("액면가"), 12, QStringLiteral("amount"), ListColumn::Number),
        ListColumn::Field(QStringLiteral("발행자"), 12, QStringLiteral("publisher")),
        ListColumn::Field(QStringLiteral("만기일"), 10, QStringLiteral("expiredate")),
        ListColumn::Field(QStringLiteral("메모"), 18, QStringLiteral("bigo")),
    };
    // Index 1 in this list is the amount, which is grid column 2. The decimals are read when the
    // window is built, so modMain::AmountDecimals must be set by then.
    s.columns[1].decimals = modMain::AmountDecimals;
    // The result holds the five columns in this order, so callers depend on the positions; a new
    // column belongs at the end.
    s.resultColumns = {1, 2, 3, 4, 5};
    s.resultAsShown = true;
    return s;
}
}

FrmBNote_sel::FrmBNote_sel(QWidget* parent)
    : MasterPickerForm(QStringLiteral("FrmBNote_sel"), QStringLiteral("어음 검색"), setup(), parent)
{
}

void FrmBNote_sel::Form_Load()
{
    MasterPickerForm::Form_Load();
    // Runs after the base has loaded, so that this format is the last one applied to the column.
    // It takes the same decimals as the setup, and the two must stay alike.
    modSpread60::SetNumberCell(spList(), 2, modMain::AmountDecimals, true, -1, true);
}
