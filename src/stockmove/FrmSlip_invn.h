#pragma once
// "재고조정": one stock adjustment of a product in a warehouse of the
// logged-in site, new (mode 1) or a stored one corrected (mode 2). The
// opener (the stock report) may preset and lock the warehouse and the cost;
// after a save it is called back through SyncUpdateInvnEdit(this, mode),
// reading the children "hdField0" (date), "hcmbSHouse" (warehouse),
// "htField0" (quantity), "htField1" (cost) and "htField2" (reason).
//
// The users of a site may lock the window with a screen password of their
// own (option "재고수정암호_" + site code, kept as a salted hash).
#include "stockmove/StockMoveStore.h"
#include "ui/grid/TaskForm.h"
#include <QPointer>

class HCCombo;
class HCDate;
class HCText;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmSlip_invn : public TaskForm {
    Q_OBJECT
public:
    explicit FrmSlip_invn(QWidget* parent = nullptr);

    Q_INVOKABLE void SetFormMode(int Mode, QWidget* Frm, const QString& param);
    void DispRec(long code);
    bool RecSave();
    // Save button and F2: checks, RecSave, the opener's callback, close.
    void btnSave_Click();
    void btnSavePwd_Click();
    // The screen password, asked once per opening (false: the window closed).
    bool FirstActivate();

    int Mode() const { return m_eMode; }
    long Code() const { return m_nCode; }
    HCDate* hdField0() const { return m_date; }
    HCText* htField(int i) const { return m_ht[i]; }
    HCCombo* hcmbSHouse() const { return m_store; }
    QLabel* lblPInfo(int i) const { return m_info[i]; }
    QLineEdit* txtSTEditPwd() const { return m_pwd; }
    QPushButton* btnSave() const { return m_save; }
    QPushButton* btnSavePwd() const { return m_savePwd; }

    static QString PasswordOption();

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;
    void Form_Unload(int* cancel) override;
    void showEvent(QShowEvent* e) override;

private:
    int m_eMode = 0;
    QPointer<QWidget> m_opener;
    long m_nCode = 0;
    StockMove::Adjustment m_asRead;  // the row under correction as read
    QString m_sOldDate;
    double m_fOldQnt = 0;
    int m_nOldSHouse = 0;
    bool m_bFirst = true;

    HCDate* m_date;
    HCText* m_ht[3];
    HCCombo* m_store;
    QLabel* m_info[2];
    QLineEdit* m_pwd;
    QPushButton* m_save;
    QPushButton* m_close;
    QPushButton* m_savePwd;
};
