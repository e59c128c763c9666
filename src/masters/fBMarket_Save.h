#pragma once
// "마켓등록": the editor of a sales channel (t_market) and the bank account
// its takings go to.
#include "masters/ChannelMasters.h"

class QComboBox;

class fBMarket_Save : public ChannelEditor {
    Q_OBJECT
public:
    explicit fBMarket_Save(QWidget* parent = nullptr);
    static const ChannelNames& Names();
    QComboBox* cmbBank() const { return m_cmbBank; }

protected:
    void Form_Load() override;
    void ExtraColumns(MasterRecord& r) const override;
    void ShowExtra(const MasterRecord& r) override;
    void LoadedColumns(MasterRecord& loaded, const MasterRecord& row) const override;

private:
    QComboBox* m_cmbBank = nullptr;
};
