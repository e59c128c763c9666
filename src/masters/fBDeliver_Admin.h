#pragma once
// "택배사관리": every courier company.
#include "masters/ChannelMasters.h"

class fBDeliver_Admin : public ChannelList {
    Q_OBJECT
public:
    explicit fBDeliver_Admin(QWidget* parent = nullptr);
    void SyncUpdateDeliver(MasterEditorForm* frm, int eUpdateMode) { SyncUpdate(frm, eUpdateMode); }
};
