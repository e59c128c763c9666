#pragma once
// "공지사항": the start-up notice text of the day, with print and the
// choice of its printer.
#include "ui/grid/TaskForm.h"

class QPlainTextEdit;
class QPushButton;

class frmBoard_View : public TaskForm {
    Q_OBJECT
public:
    explicit frmBoard_View(QWidget* parent = nullptr);
    QPlainTextEdit* txtBigo() const { return m_txtBigo; }
    QPushButton* btnPrint() const { return m_btnPrint; }
    QPushButton* btnPrnterSetup() const { return m_btnPrnterSetup; }
    // Prints the text line by line on the notice printer; false when the
    // print could not be made.
    bool btnPrint_Click();
    void btnPrnterSetup_Click();

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;

private:
    QPlainTextEdit* m_txtBigo;
    QPushButton *m_btnPrint, *m_btnPrnterSetup, *m_btnClose;
};
