#pragma once
// "마켓관리": every sales channel with its deposit account.
#include "masters/ChannelMasters.h"

class fBMarket_Admin : public ChannelList {
    Q_OBJECT
public:
    explicit fBMarket_Admin(QWidget* parent = nullptr);
    void SyncUpdateMarket(MasterEditorForm* frm, int eUpdateMode) { SyncUpdate(frm, eUpdateMode); }
    void SyncUpdate(MasterEditorForm* frm, int eUpdateMode) override;
};
