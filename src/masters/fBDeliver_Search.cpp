#include "masters/fBDeliver_Search.h"
#include "masters/fBDeliver_Save.h"

fBDeliver_Search::fBDeliver_Search(QWidget* parent)
    : ChannelPicker(fBDeliver_Save::Names(), QStringLiteral("택배사검색"),
                    ChannelPicker::NameSetup(QStringLiteral("t_deliver"), QStringLiteral("택배사명"),
                                             [] { return new fBDeliver_Save; }),
                    parent)
{
}
