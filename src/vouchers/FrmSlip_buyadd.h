#pragma once
// "매입 추가자료": the import documents of one purchase line (invoice,
// bill of lading, customs licence), opened by F9 on a purchase voucher.
#include "ui/grid/TaskForm.h"

class HCText;
class QLabel;
class QPushButton;

class FrmSlip_buyadd : public TaskForm {
    Q_OBJECT
public:
    explicit FrmSlip_buyadd(QWidget* parent = nullptr);

    // The line and its product: the labels and the stored numbers.
    void Setting(const QString& SaleNo, const QString& pcode);
    // True when a row was written (the window then closes).
    bool btnSave_Click();

    int Mode() const { return m_mode; }
    HCText* htField(int i) const { return m_ht[i]; }
    QLabel* lblPName() const { return m_lblPName; }
    QLabel* lblSerial() const { return m_lblSerial; }

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;

private:
    QString m_saleNo;
    int m_mode = 0;  // 1 insert, 2 update
    HCText* m_ht[3] = {};
    QLabel *m_lblPName = nullptr, *m_lblSerial = nullptr;
    QPushButton *m_btnSave = nullptr, *m_btnClose = nullptr;
};
