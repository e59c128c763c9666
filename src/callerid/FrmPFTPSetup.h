#pragma once
// "상품이미지용 FTP서버설정": which server the product pictures are shared
// through (the maker's hosting under the firm's member id, or the firm's own
// FTP server) and its access data, kept as common settings; the passwords
// are sealed with the firm key. Shift+Ctrl+Alt with the right button on the
// background gathers the scattered product pictures into the shared folder.
#include "ui/grid/TaskForm.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class FrmPFTPSetup : public TaskForm {
    Q_OBJECT
public:
    explicit FrmPFTPSetup(QWidget* parent = nullptr);
    QRadioButton* Option1[2] = {};
    QGroupBox* FraSvrInfo[2] = {};
    QLineEdit* txtInput[7] = {};
    QCheckBox* chkPsvmode = nullptr;
    QCheckBox* chkDownStop = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

    void cmdSave_Click();
    void GatherPictures();
    static QString PictureFolder();

protected:
    void Form_Load() override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void showFrame(int i);
};
