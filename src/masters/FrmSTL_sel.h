#pragma once
// "결제구분 선택/관리": where the money of a cash-book line lies: cash, a
// bank account of the login site or a card company. Its Result is the
// code, the kind code and the detail joined by single blanks.
#include "ui/controls/MasterForms.h"

class QRadioButton;

class FrmSTL_sel : public MasterPickerForm {
    Q_OBJECT
public:
    explicit FrmSTL_sel(QWidget* parent = nullptr);
    // 0 cash, 1 bank accounts, 2 cards, 3 all.
    QRadioButton* optGubun(int i) const { return m_opt[i]; }
    int Kind() const;

protected:
    void Form_Load() override;
    QString QuerySql(MasterValues& values) override;
    void FillList(const MasterRows& rows) override;

private:
    bool cashListed() const;
    QRadioButton* m_opt[4] = {};
};
