#pragma once
// "마켓검색": the sales channels whose name contains a text; the choice goes
// to the market lookup.
#include "masters/ChannelMasters.h"

class fBMarket_Search : public ChannelPicker {
    Q_OBJECT
public:
    explicit fBMarket_Search(QWidget* parent = nullptr);
    void SyncUpdateMarket(MasterEditorForm* frm, int eUpdateMode) { SyncUpdate(frm, eUpdateMode); }
};
