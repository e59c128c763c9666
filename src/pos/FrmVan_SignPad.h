#pragma once
// "서명확인": the customer signs on the sign pad of the card terminal while a
// card request waits. It shows the pad of the current network (KICC 5, KIS
// 6, KSNET 7) and tells afterwards whether the signature was confirmed
// (modVan::VanSignState; for KSNET also VanSignData and "sign.bmp"). In
// mode 0 it only hosts the KICC control and is never shown.
//
//   auto* dlg = new FrmVan_SignPad;
//   dlg->Load();
//   dlg->SetFormMode(modVan::VanKind, false, amountText);
//   dlg->ShowModal(owner);
//   const bool signed = modVan::VanSignState;   // read before unloading
//   dlg->Unload();
#include "ui/grid/TaskForm.h"
#include <functional>

class QFrame;
class QLabel;
class QPushButton;

class FrmVan_SignPad : public TaskForm {
    Q_OBJECT
public:
    explicit FrmVan_SignPad(QWidget* parent = nullptr);
    ~FrmVan_SignPad() override;

    void SetFormMode(long eMode, bool bSignPad, const QString& sData);
    long Mode() const { return m_eMode; }

    void btnOK_Click();
    void btnRecEdit_Click();
    // A status text of the KICC pad ("A7" or "ACK": signed).
    void KiccStatus(const QString& status);

    QPushButton* btnOK() const { return m_ok; }
    QPushButton* btnRecEdit() const { return m_recEdit; }
    QLabel* lblMsg() const { return m_msg; }
    // The widget of the shown pad, null when none.
    QWidget* PadWidget() const { return m_pad; }

    // The one-second waits of the KSNET pad (tests make them instant).
    static void SetWaitHook(std::function<void()> wait);

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;

private:
    void showPad(QWidget* w);
    void detachPad();
    bool ksnetSignRequest();
    QFrame* m_area;
    QLabel* m_msg;
    QPushButton* m_ok;
    QPushButton* m_recEdit;
    QWidget* m_pad = nullptr;
    long m_eMode = 0;
    QString m_sData;
};
