#pragma once
// "특수문자표": 90 special characters of the Korean code page as buttons;
// each click appends its character to one text control of the opener.
#include "ui/grid/TaskForm.h"

#include <QPointer>

class fpSpread;

class FrmSPChars : public TaskForm {
    Q_OBJECT
public:
    explicit FrmSPChars(QWidget* parent = nullptr);

    Q_INVOKABLE void SetFormInit(QWidget* obj) { m_oTarget = obj; }
    // The picker for one text control, centred under it and shown modally
    // over owner; the control has the focus again afterwards.
    static void ShowFor(QWidget* target, QWidget* owner);

    fpSpread* spList() const { return m_list; }
    // The 90 characters, row by row, nine to a row.
    static const QString& Chars();
    // A click on the button cell (col, row), both counted from 1.
    void ClickCell(int col, int row);

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;

private:
    QPointer<QWidget> m_oTarget;
    fpSpread* m_list;
};
