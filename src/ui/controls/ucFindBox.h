#pragma once
// The code-or-name lookup box: the user types part of a name or code and
// presses Enter; the picker driver of the box's kind finds the record; the
// box shows its name and code and raises AfterFind(True). Any change of the
// name text drops the code and raises AfterFind(False).
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

class ucFindBox : public QWidget {
    Q_OBJECT
public:
    // One line: a layout gives the box the height of its name box, never a stretched one.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    explicit ucFindBox(QWidget* parent = nullptr);

    QLineEdit* txtName() const { return m_name; }
    QLabel* pnlCCode() const { return m_code; }
    QPushButton* btnMultiSel() const { return m_multi; }

    QString Text() const { return m_name->text(); }
    // A name set (not typed) reads from its start.
    void SetText(const QString& s)
    {
        m_name->setText(s);
        m_name->setCursorPosition(0);
    }
    QString CODE() const { return m_code->text(); }
    void SetCODE(const QString& s) { m_code->setText(s); }
    QString FilterVal() const { return m_filterVal; }
    void SetFilterVal(const QString& s) { m_filterVal = s; }
    long FindType() const { return m_findType; }
    void SetFindType(long v) { m_findType = v; }
    bool Enabled() const { return m_name->isEnabled(); }
    void SetEnabled(bool on);
    bool bAddNew() const { return m_bAddNew; }
    void SetbAddNew(bool on) { m_bAddNew = on; }
    bool AutoTab() const { return m_autoTab; }
    void SetAutoTab(bool on) { m_autoTab = on; }
    QFont Font() const { return m_name->font(); }
    void SetFont(const QFont& f) { m_name->setFont(f); }
    short IMEMode() const { return m_imeMode; }
    void SetIMEMode(short m);
    bool CodeShow() const { return m_codeShow; }
    void SetCodeShow(bool on);
    long BackColor() const { return m_backColor; }
    void SetBackColor(long c);
    bool UseMultiSelect() const { return m_useMulti; }
    void SetUseMultiSelect(bool on);

    void FindName(const QString& CCode, const QString& sParam = {});
    void ProcFind();
    QString GetSQL() const;
    long GetMultiSelCount() const { return m_selCount; }
    // The codes of the multiple selection, as plain texts for bound values.
    QStringList SelectedCodes() const;
    // The customer query of the multiple selection (empty for other kinds).
    QString MultiSelectQuery() const;
    // The "+" button: opens the multiple selection and takes its answer.
    void MultiSelect();
    // Takes the answer of the multiple selection dialog.
    void SetMultiSelection(const QString& codes, long count, const QString& name);
    // The code panel's click: offers to copy the code to the clipboard.
    void CopyCodeToClipboard();
    // Title word of the kind in the multiple selection ("거래처", ...).
    QString KindWord() const;

signals:
    void KeyDown(short& KeyCode, short& Shift);
    void KeyUp(short& KeyCode, short& Shift);
    void KeyPress(short& KeyAscii);
    void AfterFind(bool& Succ);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void raiseAfterFind(bool v);
    void layoutParts();

    QLabel* m_code;
    QLineEdit* m_name;
    QPushButton* m_multi;
    QString m_filterVal = QStringLiteral("0");
    long m_findType = 0;
    bool m_bAddNew = false;
    bool m_autoTab = true;
    bool m_codeShow = true;
    bool m_useMulti = false;
    short m_imeMode = 0;
    QString m_selCodes;
    long m_selCount = 0;
    bool m_keepMode = false, m_savedMode = false, m_firstFocus = false;
    long m_backColor;
};
