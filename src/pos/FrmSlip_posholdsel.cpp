#include "pos/FrmSlip_posholdsel.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "ui/grid/fpSpread.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {
MasterPickerForm::Setup setup()
{
    MasterPickerForm::Setup s;
    s.from = QStringLiteral("salehold AS s, customer AS c, product_m AS p");
    s.select = QStringLiteral("s.dealdate, s.dealtime, s.holdno, s.seq, c.compname, p.name AS pname, p.norm, s.qnt, "
                              "s.amount, s.tax, s.dc");
    s.where = QStringLiteral("s.ccode = c.code AND s.pcode = p.code");
    s.order = QStringLiteral("s.dealdate, s.dealtime, s.holdno, s.seq");
    s.columns = {
        ListColumn::Made(QStringLiteral("보류시각"), 7,
                         [](const MasterRecord& r) {
                             const QString t = r.value(QStringLiteral("dealtime")).left(4);
                             return t.size() == 4 ? t.left(2) + QLatin1Char(':') + t.mid(2) : t;
                         }),
        ListColumn::Field(QStringLiteral("보류번호"), 9, QStringLiteral("holdno")),
        ListColumn::Field(QStringLiteral("고객명"), 14, QStringLiteral("compname")),
        ListColumn::Made(QStringLiteral("상품명"), 24,
                         [](const MasterRecord& r) {
                             return r.value(QStringLiteral("pname")) + QLatin1Char(' ') + r.value(QStringLiteral("norm"));
                         }),
        ListColumn::Field(QStringLiteral("수량"), 7, QStringLiteral("qnt"), ListColumn::Number),
        ListColumn::Made(QStringLiteral("금액"), 11,
                         [](const MasterRecord& r) {
                             return QString::number(VbVal(r.value(QStringLiteral("amount"))) + VbVal(r.value(QStringLiteral("tax"))) -
                                                        VbVal(r.value(QStringLiteral("dc"))),
                                                    'g', 15);
                         }),
    };
    s.columns[4].decimals = modMain::QtyDecimals;
    s.columns[5].kind = ListColumn::Number;
    s.columns[5].decimals = modMain::AmountDecimals;
    s.resultColumns = {2};
    s.useFieldList = false;
    s.searchBox = false;
    s.rowLimit = false;
    return s;
}
}

FrmSlip_posholdsel::FrmSlip_posholdsel(QWidget* parent)
    : MasterPickerForm(QStringLiteral("FrmSlip_posholdsel"), QStringLiteral("보류자료 검색"), setup(), parent)
{
    auto* up = new QPushButton(QStringLiteral("↑"), this);
    up->setObjectName(QStringLiteral("btnUp"));
    auto* down = new QPushButton(QStringLiteral("↓"), this);
    down->setObjectName(QStringLiteral("btnDown"));
    topBar()->insertWidget(0, down);
    topBar()->insertWidget(0, up);
    connect(up, &QPushButton::clicked, this, Slot("btnUp_Click", [this] { btnUp_Click(); }));
    connect(down, &QPushButton::clicked, this, Slot("btnDown_Click", [this] { btnDown_Click(); }));
    resize(720, 360);
}

void FrmSlip_posholdsel::ExtraConditions(QStringList& where, MasterValues& values) const
{
    where << QStringLiteral("s.charge = ?");
    values << modMain::CurUserCode;
}

void FrmSlip_posholdsel::btnUp_Click()
{
    const int r = spList()->ActiveRow();
    if (r > 1)
        spList()->SetActiveCell(1, r - 1);
}

void FrmSlip_posholdsel::btnDown_Click()
{
    const int r = spList()->ActiveRow();
    if (r > 0 && r < spList()->MaxRows())
        spList()->SetActiveCell(1, r + 1);
}
