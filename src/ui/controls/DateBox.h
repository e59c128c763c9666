#pragma once
// The parts every date entry is built of: the masked box "____-__-__" that
// overtypes digits and steps over the hyphens, a one-day up-down, and the
// rules of one date box (entry rule, keys, date check, calendar, MoveDay)
// shared by HCDate, HCDateAdv, the two halves of HCTerm and FrmEasyDate.
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

// Masked edit box for dates: always ten positions, "_" where nothing is typed.
class MaskedDateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskedDateEdit(QWidget* parent = nullptr);
    // Sets the ten positions; a text that does not fit the mask empties the box.
    void SetMaskText(const QString& s);
    void TypeDigit(QChar d);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// An up arrow above a down arrow.
class UpDownButtons : public QWidget {
    Q_OBJECT
public:
    explicit UpDownButtons(QWidget* parent = nullptr);
    QToolButton* Up() const { return m_up; }
    QToolButton* Down() const { return m_down; }
signals:
    void UpClick();
    void DownClick();

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    QToolButton* m_up;
    QToolButton* m_down;
};

struct DateBoxOptions {
    bool AllowEmpty = false;
    bool AutoTab = true;
    bool FocusEffect = false;
    long FocusEffectParam = 12640511;
};

class DateBoxPart : public QObject {
    Q_OBJECT
public:
    // refuse: a failed check keeps the focus and the text (validation step);
    // otherwise the focus goes back and the entry rule applies.
    DateBoxPart(QWidget* owner, const DateBoxOptions* opts, bool refuse, bool withUpDown,
                const QString& ctlName);

    MaskedDateEdit* meDate() const { return m_box; }
    QToolButton* cmdCaln() const { return m_cal; }
    UpDownButtons* udMvDay() const { return m_ud; }

    // "YYYY-MM-DD", the empty text for an empty box, a partly typed box as shown.
    QString Text() const;
    // A date is shown as "YYYY-MM-DD"; any other text empties the box.
    void SetText(const QString& s);
    QString Raw() const { return m_box->text(); }
    void SetRaw(const QString& s) { m_box->SetMaskText(s); }
    bool IsEmpty() const;
    bool IsValid() const;
    void ToDay();
    void MoveDay(int step);
    // Runs the date check; false when it failed (the message was shown).
    bool Check();
    void OpenCalendar();
    void SetEnabled(bool on);
    void SetBackColor(long c);
    long BackColor() const { return m_backColor; }

signals:
    void KeyDown(short& KeyCode, short& Shift);
    void KeyPress(short& KeyAscii);
    void KeyUp(short& KeyCode, short& Shift);
    void Change();
    void CalendarChange();
    // After every date check on leaving the box, whatever its outcome.
    void Checked();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void entryRule();
    void afterLeave();
    void paint(long c);

    QWidget* m_owner;
    const DateBoxOptions* m_opts;
    bool m_refuse;
    QString m_ctl;
    MaskedDateEdit* m_box;
    QToolButton* m_cal;
    UpDownButtons* m_ud = nullptr;
    long m_backColor;
    bool m_skipEntry = false;
    bool m_checkPending = false;
};

namespace DateBoxText {
// The message of a date that is no valid date.
QString InvalidDatePrompt();
QString InvalidDateTitle();
// Shows it in an information box.
void ShowInvalidDate();
}
