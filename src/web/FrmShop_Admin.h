#pragma once
// "쇼핑몰 관리자 페이지": logs the user into the admin page of the firm's own
// online shop (a form POST of the stored address, admin id and password) and
// shows it. The password is kept sealed with the firm key. A top-level
// window of its own (a modal one over the product editor).
#include "ui/grid/TaskForm.h"
#include <QByteArray>
#include <QUrl>

class HCText;
class QCheckBox;
class QPushButton;
class QWidget;
class WebView;

class FrmShop_Admin : public TaskForm {
    Q_OBJECT
public:
    explicit FrmShop_Admin(QWidget* parent = nullptr);
    QWidget* pnlTop1 = nullptr;
    HCText* HCText1[3] = {};  // id, password, address
    QCheckBox* chkLock = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnClose = nullptr;
    WebView* Web = nullptr;  // null when the web engine's module could not be loaded

    void btnRefresh_Click();
    // The body of the login form: "mode=login&uid=" + id + "&passwd=" +
    // password, both encoded as form data in code page 949.
    static QByteArray MakePostData(const QString& id, const QString& password);
    static QByteArray FormEncode(const QString& text);
    // Where the login is posted: https, or http only on a loopback host (the
    // id and password must not cross the network in the clear); an address
    // typed without a scheme means https. Empty when refused.
    static QUrl LoginUrl(const QString& typed);

protected:
    void Form_Load() override;
    void Form_Resize() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void fieldLeft(int i);
    QString m_stored[3];  // what the options hold, as the fields show it
    bool m_toldNoKey = false;  // the password cannot be kept: said once an opening
    void applyLock(bool store);
};
