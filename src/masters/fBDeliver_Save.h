#pragma once
// "택배사등록": the editor of a courier company's name (t_deliver).
#include "masters/ChannelMasters.h"

class fBDeliver_Save : public ChannelEditor {
    Q_OBJECT
public:
    explicit fBDeliver_Save(QWidget* parent = nullptr);
    static const ChannelNames& Names();
};
