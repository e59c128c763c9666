#pragma once
// "노르할119": the offer of the maker's remote support. It never downloads
// or starts a program: both the install button and the pictures open the
// information page (a setting) in the desktop's browser.
#include "ui/grid/TaskForm.h"
#include <functional>

class QCheckBox;
class QPushButton;

class frmNorhal119 : public TaskForm {
    Q_OBJECT
public:
    explicit frmNorhal119(QWidget* parent = nullptr);
    QPushButton* btnInstall = nullptr;
    QPushButton* btnClose = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* Picture1 = nullptr;
    QPushButton* Picture2 = nullptr;

    void btnInstall_Click();
    void OpenInfoPage();
    // Opens an address outside the program; failed runs once it is known
    // that nothing opened it (a refused address is told by the opener).
    static void OpenWebPage(const QString& address, const std::function<void()>& failed);
    // Tests: where OpenWebPage hands the address (empty: the desktop).
    static void SetOpener(std::function<bool(const QString&)> opener);
    static QString InfoPage();
};
