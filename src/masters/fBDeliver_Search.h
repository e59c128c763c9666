#pragma once
// "택배사검색": the couriers whose name contains a text; the choice goes to
// the courier lookup.
#include "masters/ChannelMasters.h"

class fBDeliver_Search : public ChannelPicker {
    Q_OBJECT
public:
    explicit fBDeliver_Search(QWidget* parent = nullptr);
    void SyncUpdateDeliver(MasterEditorForm* frm, int eUpdateMode) { SyncUpdate(frm, eUpdateMode); }
};
