#include "masters/fBDeliver_Admin.h"
#include "masters/fBDeliver_Save.h"

namespace {
MasterListForm::Setup setup()
{
    MasterListForm::Setup s = ChannelList::ListSetup(QStringLiteral("t_deliver"), 2);
    s.from = QStringLiteral("t_deliver AS m");
    s.select = QStringLiteral("m.name, m.code");
    ListColumn code = ListColumn::Field(QStringLiteral("code"), 5, QStringLiteral("code"), ListColumn::Whole);
    code.hidden = true;
    s.columns = {ListColumn::Field(QStringLiteral("택배사명"), 19.37, QStringLiteral("name")), code};
    s.makeEditor = [] { return new fBDeliver_Save; };
    return s;
}
}

fBDeliver_Admin::fBDeliver_Admin(QWidget* parent)
    : ChannelList(fBDeliver_Save::Names(), QStringLiteral("택배사관리"), setup(), parent)
{
}
