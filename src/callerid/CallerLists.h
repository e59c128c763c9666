#pragma once
// The two lists the caller-number router fills: the caller log
// ("수신번호 내역", one line per routed number) and the waiting list
// ("수신전화 처리대기", numbers no open window took, oldest first; the sales
// voucher's customer box takes the oldest). Both live in memory for the
// run; closing either only hides it.
#include "ui/grid/TaskForm.h"

class QListWidget;
class QPlainTextEdit;
class QPushButton;

class FrmSeeidList : public TaskForm {
    Q_OBJECT
public:
    explicit FrmSeeidList(QWidget* parent = nullptr);
    QPlainTextEdit* txtMsg = nullptr;
    // Appends the text and CR LF at the end, whatever is selected.
    Q_INVOKABLE void AddMsg(const QString& sMsg);

protected:
    void Form_Load() override;
    void Form_QueryUnload(int* cancel, int unloadMode) override;
    void changeEvent(QEvent* e) override;
};

class FrmSeeIDStanbyList : public TaskForm {
    Q_OBJECT
public:
    explicit FrmSeeIDStanbyList(QWidget* parent = nullptr);
    QListWidget* List1 = nullptr;
    QPushButton *btnDel = nullptr, *btnAllDel = nullptr, *btnAllList = nullptr, *cmdHelp = nullptr, *Command1 = nullptr;

    // Appends the number with the date stamp.
    Q_INVOKABLE void AddStanbyTel(const QString& sTel);
    // Takes the oldest entry off the list: its text before the first blank.
    Q_INVOKABLE QString GetStanbyTel();
    static QString HelpFile();

    void btnDel_Click();
    void btnAllDel_Click();
    void btnAllList_Click();
    void cmdHelp_Click();
    void Command1_Click();

protected:
    void Form_Load() override;
    void Form_QueryUnload(int* cancel, int unloadMode) override;
    void Form_Unload(int* cancel) override;
    void changeEvent(QEvent* e) override;
};

namespace CallerLists {
// The date stamp of both lists: number, " [", date and time, "]".
QString Stamped(const QString& number);
}
