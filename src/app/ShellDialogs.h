#pragma once
// The start-up notice shown after login ("안내 메시지") and the about box.
#include "ui/grid/TaskForm.h"
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;

class frmIntroMsg : public TaskForm {
    Q_OBJECT
public:
    frmIntroMsg();
    QLabel* picture = nullptr;
    QPushButton* btnClose = nullptr;
    QCheckBox* Check1 = nullptr;
    // True when the notice shows after login ("Config"/"NoMsg" is "0").
    static bool ShouldShow();

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;
};

class frmAbout : public TaskForm {
    Q_OBJECT
public:
    frmAbout();
    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;

    void StartSysInfo();
    // A text value of the platform's registry; this platform has none, so
    // the answer is always "not found".
    static bool GetKeyValue(const QString& root, const QString& keyPath, const QString& valueName, QString* value);

protected:
    void Form_Load() override;
};
