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

// What the one-date and the period control share: the options their boxes
// follow, the look the host sets and reads back, and the events of their
// boxes passed on as the control's own.
class DateControl : public QWidget {
    Q_OBJECT
public:
    bool AllowEmpty() const { return m_opts.AllowEmpty; }
    void SetAllowEmpty(bool on) { m_opts.AllowEmpty = on; }
    bool AutoTab() const { return m_opts.AutoTab; }
    void SetAutoTab(bool on) { m_opts.AutoTab = on; }
    bool FocusEffect() const { return m_opts.FocusEffect; }
    void SetFocusEffect(bool on) { m_opts.FocusEffect = on; }
    long FocusEffectParam() const { return m_opts.FocusEffectParam; }
    void SetFocusEffectParam(long c) { m_opts.FocusEffectParam = c; }
    long ForeColor() const { return m_foreColor; }
    void SetForeColor(long c) { m_foreColor = c; }
    short BackStyle() const { return m_backStyle; }
    void SetBackStyle(short v) { m_backStyle = v; }
    short BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(short v) { m_borderStyle = v; }
    void Refresh() {}

signals:
    void KeyDown(short& KeyCode, short& Shift);
    void KeyPress(short& KeyAscii);
    void KeyUp(short& KeyCode, short& Shift);
    void Change();
    void Click();
    void CalendarChange();

protected:
    explicit DateControl(QWidget* parent) : QWidget(parent) {}
    // The box's key, change and calendar events become the control's.
    void Relay(DateBoxPart* part);
    DateBoxOptions m_opts;

private:
    long m_foreColor = 0;
    short m_backStyle = 0;
    short m_borderStyle = 0;
};

namespace DateBoxText {
// The message of a date that is no valid date.
QString InvalidDatePrompt();
QString InvalidDateTitle();
// Shows it in an information box.
void ShowInvalidDate();
}
