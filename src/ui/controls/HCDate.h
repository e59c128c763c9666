#pragma once
// One date in a masked box "____-__-__" with a calendar button. The text the
// form reads is "YYYY-MM-DD", the empty text for an empty box, or a partly
// typed box as shown. HCDateAdv adds a frame and a one-day up-down and checks
// the date before the focus may leave.
#include "ui/controls/DateBox.h"

#include <QFont>
#include <QWidget>

class HCDateBase : public QWidget {
    Q_OBJECT
public:
    // One line, as tall as its date box.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QString Text() const { return m_part->Text(); }
    void SetText(const QString& s) { m_part->SetText(s); }
    bool Enabled() const { return m_part->meDate()->isEnabled(); }
    void SetEnabled(bool on) { m_part->SetEnabled(on); }
    bool AllowEmpty() const { return m_opts.AllowEmpty; }
    void SetAllowEmpty(bool on) { m_opts.AllowEmpty = on; }
    bool AutoTab() const { return m_opts.AutoTab; }
    void SetAutoTab(bool on) { m_opts.AutoTab = on; }
    bool FocusEffect() const { return m_opts.FocusEffect; }
    void SetFocusEffect(bool on) { m_opts.FocusEffect = on; }
    long FocusEffectParam() const { return m_opts.FocusEffectParam; }
    void SetFocusEffectParam(long c) { m_opts.FocusEffectParam = c; }
    long BackColor() const { return m_part->BackColor(); }
    void SetBackColor(long c) { m_part->SetBackColor(c); }
    QFont Font() const { return m_part->meDate()->font(); }
    void SetFont(const QFont& f) { m_part->meDate()->setFont(f); }
    long ForeColor() const { return m_foreColor; }
    void SetForeColor(long c) { m_foreColor = c; }
    short BackStyle() const { return m_backStyle; }
    void SetBackStyle(short v) { m_backStyle = v; }
    short BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(short v) { m_borderStyle = v; }

    void ToDay() { m_part->ToDay(); }
    void Refresh() {}
    void MoveDay(int step) { m_part->MoveDay(step); }

    MaskedDateEdit* meDate() const { return m_part->meDate(); }
    QToolButton* cmdCaln() const { return m_part->cmdCaln(); }
    DateBoxPart* Part() const { return m_part; }

signals:
    void KeyDown(short& KeyCode, short& Shift);
    void KeyPress(short& KeyAscii);
    void KeyUp(short& KeyCode, short& Shift);
    void Change();
    void Click();
    void CalendarChange();

protected:
    HCDateBase(QWidget* parent, bool adv, const QString& name);
    DateBoxOptions m_opts;
    DateBoxPart* m_part;
    long m_foreColor = 0;
    short m_backStyle = 0;
    short m_borderStyle = 0;
};

class HCDate : public HCDateBase {
    Q_OBJECT
public:
    explicit HCDate(QWidget* parent = nullptr);
    // Never narrower than a whole date beside its calendar button.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent*) override;
};
