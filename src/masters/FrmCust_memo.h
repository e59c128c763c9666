#pragma once
// "거래처별 메모": the memo (customer.note) of one customer, beside the
// voucher, and the search over the memos of every customer ("메모검색").
#include "ui/grid/TaskForm.h"

class QListWidget;
class QPlainTextEdit;
class QPushButton;
class ucFindBox;

class FrmCust_memo : public TaskForm {
    Q_OBJECT
public:
    explicit FrmCust_memo(QWidget* parent = nullptr);

    // Loads the memo of the customer in fbCust; the voucher sets the box first.
    Q_INVOKABLE bool Proc_Load();
    bool SaveMemo();
    void btnFind_Click();
    bool Changed() const { return m_changed; }

    ucFindBox* fbCust() const { return m_fbCust; }
    QPlainTextEdit* Text1() const { return m_text; }

protected:
    void Form_Load() override;
    void Form_QueryUnload(int* cancel, int unloadMode) override;
    void Form_KeyDown(int* key, int shift) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Lock(bool on);

    ucFindBox* m_fbCust = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QPushButton *m_btnSave = nullptr, *m_btnFind = nullptr, *m_btnClose = nullptr;
    bool m_changed = false;
    bool m_loading = false;
    double m_geom[4] = {0, 0, 0, 0};
};

// "메모검색": the customers whose memo matched, one line each; Result is the
// code of the line taken (empty when closed without one).
class FrmCust_memoFind : public TaskForm {
    Q_OBJECT
public:
    explicit FrmCust_memoFind(QWidget* parent = nullptr);
    QString Result() const { return m_result; }
    QListWidget* List1() const { return m_list; }
    void AddLine(const QString& line);
    void TakeLine();

protected:
    void Form_KeyDown(int* key, int shift) override;

private:
    QListWidget* m_list = nullptr;
    QString m_result;
};
