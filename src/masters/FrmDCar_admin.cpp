#include "masters/FrmDCar_admin.h"
#include "core/util/LoginState.h"
#include "masters/FrmDCar_save.h"
#include "masters/OtherMasters.h"
#include "ui/grid/fpSpread.h"

#include <QLabel>

namespace {
MasterListForm::Setup setup()
{
    MasterListForm::Setup s;
    s.table = QStringLiteral("delcar");
    s.width = 10350;
    s.height = 9075;
    s.select = QStringLiteral("code, carno, fare, drvname, tel1, bigo");
    s.order = QStringLiteral("carno, code");
    s.siteColumn = QStringLiteral("ocode");
    s.keys = {{QStringLiteral("차번호"), QStringLiteral("carno")},
              {QStringLiteral("운전자명"), QStringLiteral("drvname")},
              {QStringLiteral("연락처"), QStringLiteral("tel1")},
              {QStringLiteral("비고"), QStringLiteral("bigo")}};
    s.keyIndex = 1;
    s.cursorCol = 1;
    s.codeCol = 6;
    ListColumn fare = ListColumn::Field(QStringLiteral("운임단가"), 10, QStringLiteral("fare"), ListColumn::Number);
    fare.decimals = modMain::AmountDecimals;
    ListColumn code = ListColumn::Field(QStringLiteral("코드"), 5, QStringLiteral("code"), ListColumn::Whole);
    code.hidden = true;
    s.columns = {
        ListColumn::Field(QStringLiteral("차번호"), 13, QStringLiteral("carno")),
        fare,
        ListColumn::Field(QStringLiteral("운전자명"), 12.37, QStringLiteral("drvname")),
        ListColumn::Field(QStringLiteral("연락처"), 22.12, QStringLiteral("tel1")),
        ListColumn::Field(QStringLiteral("비고"), 23.87, QStringLiteral("bigo")),
        code,
    };
    s.printTitle = QStringLiteral("운행차량 리스트");
    s.makeEditor = [] { return new FrmDCar_save; };
    return s;
}
}

FrmDCar_admin::FrmDCar_admin(QWidget* parent)
    : MasterListForm(QStringLiteral("FrmDCar_admin"), QStringLiteral("운행차량 관리"), setup(), parent)
{
}

void FrmDCar_admin::Form_Load()
{
    MasterListForm::Form_Load();
    if (spList()->MaxRows() == 0)
        btnRecAdd_Click();
}

void FrmDCar_admin::DispRecordCount()
{
    lblRecCount()->setText(MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM delcar")));
}

bool FrmDCar_admin::RecDelete(int code)
{
    if (RefusedInUse({{QStringLiteral("sale"), QStringLiteral("delcarcode"), QStringLiteral("매출전표")},
                      {QStringLiteral("buy"), QStringLiteral("delcarcode"), QStringLiteral("매입전표")}},
                     code))
        return false;
    return OtherMasters::DeleteRow(QStringLiteral("delcar"), code);
}
