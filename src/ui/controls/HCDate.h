#pragma once
// One date in a masked box "____-__-__" with a calendar button. The text the
// form reads is "YYYY-MM-DD", the empty text for an empty box, or a partly
// typed box as shown. HCDateAdv adds a frame and a one-day up-down and checks
// the date before the focus may leave.
#include "ui/controls/DateBox.h"

#include <QFont>
#include <QWidget>

class HCDateBase : public DateControl {
    Q_OBJECT
public:
    // One line, as tall as its date box.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QString Text() const { return m_part->Text(); }
    void SetText(const QString& s) { m_part->SetText(s); }
    bool Enabled() const { return m_part->meDate()->isEnabled(); }
    void SetEnabled(bool on) { m_part->SetEnabled(on); }
    long BackColor() const { return m_part->BackColor(); }
    void SetBackColor(long c) { m_part->SetBackColor(c); }
    QFont Font() const { return m_part->meDate()->font(); }
    void SetFont(const QFont& f) { m_part->meDate()->setFont(f); }

    void ToDay() { m_part->ToDay(); }
    void MoveDay(int step) { m_part->MoveDay(step); }

    MaskedDateEdit* meDate() const { return m_part->meDate(); }
    QToolButton* cmdCaln() const { return m_part->cmdCaln(); }
    DateBoxPart* Part() const { return m_part; }

protected:
    HCDateBase(QWidget* parent, bool adv, const QString& name);
    DateBoxPart* m_part;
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
