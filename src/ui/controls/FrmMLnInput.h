#pragma once
// Text entry dialogs: a note of a few lines with an optional byte limit
// (FrmMLnInput), and one masked password (FrmInputPwd, "암호입력").
// Both are made for one question: the opener creates one, shows it modally,
// reads Value or m_sInput and unloads it.
#include "ui/grid/TaskForm.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class FrmMLnInput : public TaskForm {
    Q_OBJECT
public:
    explicit FrmMLnInput(QWidget* parent = nullptr);

    QString Value() const { return m_value; }
    // Also puts the text into the box.
    void SetValue(const QString& sValue);
    void SetsCaption(const QString& s) { SetCaption(s); }
    // Visible lines of the box (1 to 131); 1 also makes Enter leave the box.
    void SetMaxLine(short n);
    short MaxLine() const { return m_maxLine; }
    // Byte limit of the text (a Korean character counts 2); 0 or less: none.
    void SetMaxChar(short n) { m_maxChar = n; }
    short MaxChar() const { return m_maxChar; }

    QPlainTextEdit* Text1() const { return m_text; }
    QPushButton* btnOK() const { return m_ok; }
    QPushButton* btnCancel() const { return m_cancel; }

    void OK();
    void Cancel();

protected:
    void Form_Load() override;
    void Form_QueryUnload(int* cancel, int unloadMode) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void textChanged();
    QPlainTextEdit* m_text;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QString m_value;
    short m_maxLine = 2;
    short m_maxChar = 0;
    bool m_cutting = false;
};

class FrmInputPwd : public TaskForm {
    Q_OBJECT
public:
    explicit FrmInputPwd(QWidget* parent = nullptr);

    // "" until OK; the typed text after it.
    QString m_sInput;

    QLineEdit* txtInput() const { return m_input; }
    QPushButton* cmdOK() const { return m_ok; }
    QPushButton* cmdCancel() const { return m_cancel; }

    void OK();
    void Cancel();

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;
    void Form_QueryUnload(int* cancel, int unloadMode) override;

private:
    QLabel* m_label;
    QLineEdit* m_input;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
