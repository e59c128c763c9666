#include "masters/fBMarket_Admin.h"
#include "masters/fBMarket_Save.h"
#include "ui/grid/fpSpread.h"

#include <QComboBox>

namespace {
MasterListForm::Setup setup()
{
    MasterListForm::Setup s = ChannelList::ListSetup(QStringLiteral("t_market"), 3);
    s.from = QStringLiteral("t_market AS m LEFT JOIN bankbook AS b ON b.code = m.c_bankbook");
    s.select = QStringLiteral("m.name, m.code, IF(m.c_bankbook = 0, '없음', b.bkname) AS bkname");
    ListColumn code = ListColumn::Field(QStringLiteral("code"), 5, QStringLiteral("code"), ListColumn::Whole);
    code.hidden = true;
    s.columns = {ListColumn::Field(QStringLiteral("마켓명"), 19.37, QStringLiteral("name")),
                 ListColumn::Field(QStringLiteral("입금은행"), 10.25, QStringLiteral("bkname")), code};
    s.makeEditor = [] { return new fBMarket_Save; };
    return s;
}
}

fBMarket_Admin::fBMarket_Admin(QWidget* parent)
    : ChannelList(fBMarket_Save::Names(), QStringLiteral("마켓관리"), setup(), parent)
{
}

void fBMarket_Admin::SyncUpdate(MasterEditorForm* frm, int eUpdateMode)
{
    ChannelList::SyncUpdate(frm, eUpdateMode);
    if (spList()->ActiveRow() > 0)
        spList()->SetText(2, spList()->ActiveRow(), static_cast<fBMarket_Save*>(frm)->cmbBank()->currentText());
}
