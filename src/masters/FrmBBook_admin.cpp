/*
 * Lists the bank accounts of a site with their search keys, columns and print title, and opens
 * FrmBBook_save to add or change one. The base list does the querying and editing from the setup;
 * deleting is handed to the editor class.
 */
#include "masters/FrmBBook_admin.h"
#include "masters/FrmBBook_save.h"
#include "ui/grid/fpSpread.h"

namespace {
MasterListForm::Setup setup()
{
    MasterListForm::Setup s;
    s.table = QStringLiteral("bankbook");
    s.width = 10350;
    s.height = 9075;
    s.select = QStringLiteral("code, bkname, number, name, bigo");
    s.order = QStringLiteral("bkname, number");
    // The base narrows the list to one site by this column, so accounts of other sites do not
    // appear.
    s.siteColumn = QStringLiteral("ocode");
    s.keys = {{QStringLiteral("코드"), QStringLiteral("code")},
              {QStringLiteral("은행명"), QStringLiteral("bkname")},
              {QStringLiteral("계좌번호"), QStringLiteral("number")},
              {QStringLiteral("계좌명"), QStringLiteral("name")},
              {QStringLiteral("메모"), QStringLiteral("bigo")}};
    s.keyIndex = 2;
    // Grid columns count from 1, so 3 is the account number. It must follow if a column is put in
    // front.
    s.cursorCol = 3;
    s.columns = {
        ListColumn::Field(QStringLiteral("코드"), 5, QStringLiteral("code"), ListColumn::Whole),
        ListColumn::Field(QStringLiteral("은행명"), 16, QStringLiteral("bkname")),
        ListColumn::Field(QStringLiteral("계좌번호"), 20, QStringLiteral("number")),
        ListColumn::Field(QStringLiteral("계좌명"), 16, QStringLiteral("name")),
        ListColumn::Field(QStringLiteral("메모"), 26, QStringLiteral("bigo")),
    };
    s.printTitle = QStringLiteral("계좌 리스트");
    s.makeEditor = [] { return new FrmBBook_save; };
    return s;
}
}

FrmBBook_admin::FrmBBook_admin(QWidget* parent)
    : MasterListForm(QStringLiteral("FrmBBook_admin"), QStringLiteral("은행계좌 관리"), setup(), parent)
{
}

void FrmBBook_admin::Form_Load()
{
    MasterListForm::Form_Load();
    // The base must load first, because the row count tells whether the site has accounts. With
    // one account or more, no editor opens.
    if (spList()->MaxRows() == 0)
        btnRecAdd_Click();
}

// The checks for use live with the editor's class, so the rule stands in one place. False means
// the account still exists.
bool FrmBBook_admin::RecDelete(int code) { return FrmBBook_save::DeleteRecord(code); }
