#pragma once
// "특수지역우편번호 등록": the postcodes of special delivery areas
// (specialzip), added from the lot-number postcode search.
#include "ui/controls/MasterForms.h"

class fBSpecialZip : public MasterListForm {
    Q_OBJECT
public:
    explicit fBSpecialZip(QWidget* parent = nullptr);
    // The lot-number search hands its rows back here.
    QString g_sParam;

    void btnRecAdd_Click() override;
    void btnRecDel_Click() override;
    void btnPrint_Click() override;
    // Stores the records of a hand-back text ("zip;sido;gugun;dong;bunji|…"),
    // appending a grid row for each record that changed the table.
    void AddRecords(const QString& param);

protected:
    bool RecDelete(int) override { return false; }
    void AfterQuery() override;
};
