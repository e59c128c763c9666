#include "masters/fBDeliver_Save.h"

const ChannelNames& fBDeliver_Save::Names()
{
    static const ChannelNames n{QStringLiteral("t_deliver"),       QStringLiteral("fBDeliver_Save"),
                                QStringLiteral("fBDeliver_Admin"), QStringLiteral("fBDeliver_Search"),
                                QStringLiteral("택배사등록"),      QStringLiteral("택배사명")};
    return n;
}

fBDeliver_Save::fBDeliver_Save(QWidget* parent) : ChannelEditor(Names(), NameSetup(Names(), QStringLiteral("*택배사명")), parent) {}
