#include "masters/FrmDCar_sel.h"
#include "core/util/LoginState.h"
#include "masters/FrmDCar_save.h"

namespace {
MasterPickerForm::Setup setup()
{
    MasterPickerForm::Setup s;
    s.from = QStringLiteral("delcar");
    s.select = QStringLiteral("code, carno, fare, drvname, bigo");
    s.siteColumn = QStringLiteral("ocode");
    s.order = QStringLiteral("carno, code");
    s.findFields = {{QStringLiteral("차번호"), QStringLiteral("carno"), QStringLiteral("*s*"), true},
                    {QStringLiteral("운전자명"), QStringLiteral("drvname"), QStringLiteral("*s*"), true},
                    {QStringLiteral("비고"), QStringLiteral("bigo"), QStringLiteral("*s*")}};
    ListColumn fare = ListColumn::Field(QStringLiteral("운임단가"), 11, QStringLiteral("fare"), ListColumn::Number);
    fare.decimals = modMain::AmountDecimals;
    ListColumn code = ListColumn::Field(QStringLiteral("코드"), 5, QStringLiteral("code"));
    code.hidden = true;
    s.columns = {
        ListColumn::Field(QStringLiteral("차번호"), 16, QStringLiteral("carno")),
        fare,
        ListColumn::Field(QStringLiteral("운전자명"), 18.87, QStringLiteral("drvname")),
        ListColumn::Field(QStringLiteral("비고"), 41, QStringLiteral("bigo")),
        code,
    };
    s.resultCode = 5;
    s.resultName = 1;
    s.makeEditor = [] { return new FrmDCar_save; };
    return s;
}
}

FrmDCar_sel::FrmDCar_sel(QWidget* parent)
    : MasterPickerForm(QStringLiteral("FrmDCar_sel"), QStringLiteral("운행차량 검색"), setup(), parent)
{
}
