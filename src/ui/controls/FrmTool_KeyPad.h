#pragma once
// "숫자키패드": the on-screen number pad of the point-of-sale payment. Its
// buttons and keys type digits and runs of zeros into one text control of
// the opener; the first key after opening starts a new value.
#include "ui/grid/TaskForm.h"

#include <QPointer>

class QPushButton;

class FrmTool_KeyPad : public TaskForm {
    Q_OBJECT
public:
    explicit FrmTool_KeyPad(QWidget* parent = nullptr);

    Q_INVOKABLE void SetFormMode(QWidget* htField) { m_oField = htField; }

    // Buttons 0 to 9 type their digit, 10 "00", 11 "000", 12 "0000".
    QPushButton* btnNumber(int i) const { return m_num[i]; }
    QPushButton* btnBack() const { return m_back; }
    QPushButton* btnClear() const { return m_clear; }
    QPushButton* btnClose() const { return m_close; }

    void PressNumber(int index);
    void PressBack();
    void PressClear();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void Form_Load() override;
    void Form_Unload(int* cancel) override;

private:
    QPointer<QWidget> m_oField;
    bool m_bFirstKey = true;
    QPushButton* m_num[13];
    QPushButton* m_back;
    QPushButton* m_clear;
    QPushButton* m_close;
};
