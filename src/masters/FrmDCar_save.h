#pragma once
// "운행차량 추가, 수정": the editor of a delivery vehicle of the login site
// (delcar). The driver's resident registration number is sealed with the
// firm's key and shown in full only to users with its right.
#include "ui/controls/MasterForms.h"

class QPushButton;

class FrmDCar_save : public MasterEditorForm {
    Q_OBJECT
public:
    explicit FrmDCar_save(QWidget* parent = nullptr);

    // The number as it is shown to users without the right ("900101-1******").
    static QString MaskJumin(const QString& plain);
    // True when the login user may read and change the driver's number.
    static bool MayReadJumin();

    QPushButton* btnDetail() const { return m_btnDetail; }
    long m_nCode() const { return Code().toLong(); }
    void ClearFields() override;

protected:
    void Form_Load() override;
    bool BeforeSave() override;
    void AfterSave() override;
    void ExtraColumns(MasterRecord& r) const override;
    void ShowExtra(const MasterRecord& r) override;
    void InsertColumns(QStringList& columns, MasterValues& values) const override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ApplyDetail(bool pressed);
    void btnZipcode_Click();

    QPushButton* m_btnDetail = nullptr;
    bool m_mayRead = false;
    QString m_storedJumin;        // the column as read (sealed)
    QString m_shownJumin;         // what the box showed then
    QString m_sealedPlain, m_sealedJumin;  // the seal made for the save
};
