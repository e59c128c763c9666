#pragma once
// The two margin windows: a printer choice, OK and cancel row wired alike;
// each window keeps its own boxes and what OK stores.
#include "ui/grid/TaskForm.h"

class QPushButton;

class MarginDialog : public TaskForm {
    Q_OBJECT
public:
    QPushButton* btnPrnterSetup() const { return m_setup; }
    QPushButton* btnOK() const { return m_ok; }
    QPushButton* btnCancel() const { return m_cancel; }

    virtual void OK() = 0;
    // The printer choice of the A4 printer.
    virtual void ChoosePrinter();

protected:
    MarginDialog(const QString& name, QWidget* parent);
    // Makes the three buttons at their places (twips) on one row and wires
    // them; called where they belong in the window's order of controls.
    void AddButtons(double setupLeft, double okLeft, double cancelLeft, double top);
    void Form_Load() override;

private:
    QPushButton* m_setup = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
