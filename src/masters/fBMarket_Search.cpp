#include "masters/fBMarket_Search.h"
#include "masters/fBMarket_Save.h"

fBMarket_Search::fBMarket_Search(QWidget* parent)
    : ChannelPicker(fBMarket_Save::Names(), QStringLiteral("마켓검색"),
                    ChannelPicker::NameSetup(QStringLiteral("t_market"), QStringLiteral("마켓명"),
                                             [] { return new fBMarket_Save; }),
                    parent)
{
}
