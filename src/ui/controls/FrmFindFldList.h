#pragma once
// "검색범위 선택": which columns a picker matches its search word against,
// and how. Each picker keeps one chooser for its lifetime; the ticks and
// match modes are remembered per picker in the settings store ("Config",
// <picker>_<i> and <picker>_<i>_OP).
#include "ui/grid/TaskForm.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;

class FrmFindFldList : public TaskForm {
    Q_OBJECT
public:
    explicit FrmFindFldList(QWidget* parent = nullptr);

    // The owning picker's form name: the prefix of every stored key.
    void SetParentName(const QString& vNewValue) { m_parent = vNewValue; }
    QString ParentName() const { return m_parent; }
    void AddFItem(const QString& caption, const QString& FieldName, const QString& opsql);
    // Ticks the field unless a choice is stored for it already.
    void SelDefFItem(short Index);
    void ReadSetting();
    short SelCount() const;
    // The word over the ticked fields, joined by " OR "; empty with none.
    QString GetSQL(const QString& sFindWd) const;

    int FieldCount() const { return int(m_cols.size()); }
    bool IsTicked(int i) const;
    QString Mode(int i) const { return m_modes.value(i); }

    QListWidget* lstFindFld() const { return m_list; }
    QComboBox* cmbFindOP() const { return m_cmbOP; }
    QCheckBox* chkAll() const { return m_chkAll; }
    QPushButton* btnClose() const { return m_btnClose; }

protected:
    void Form_KeyDown(int* key, int shift) override;
    void Form_QueryUnload(int* cancel, int unloadMode) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    QString settingKey(int i) const;
    void setTick(int i, bool on);
    void showCurrentMode();
    void modePicked(int comboIndex);
    void tickChanged(int i);
    void allClicked(int state);
    bool shown() const { return isVisible(); }

    QListWidget* m_list;
    QComboBox* m_cmbOP;
    QCheckBox* m_chkAll;
    QPushButton* m_btnClose;
    QStringList m_cols, m_modes;
    QString m_parent;
    bool m_guard = false;      // set while the chooser moves the combo itself
    bool m_settingAll = false; // set while "전체" ticks the fields
};
