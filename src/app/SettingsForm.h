#pragma once
// What the two settings windows share: a tab control whose tabs each hold
// one frame (only the shown tab's frame is enabled, so the keyboard never
// reaches a hidden tab), change marks on named holders, the Apply button
// as the window's flag of unsaved changes, OK, Cancel and the closing
// question.
//
// A change handler calls MarkChanged with its holder; it marks only while
// the window is visible, so loading the controls marks nothing. Apply runs
// the window's check, then its writes in their fixed order; a write that
// fails keeps its mark, Apply stays enabled and the window says so, never
// "자료가 저장되었습니다.".
#include "ui/grid/TaskForm.h"
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <functional>

class QAbstractButton;
class QBoxLayout;
class QCheckBox;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QRadioButton;
class QTabWidget;

class SettingsForm : public TaskForm {
    Q_OBJECT
public:
    // Captions of OK, Cancel and Apply.
    SettingsForm(const QString& formName, const QString& caption, const QStringList& buttonCaptions);

    QTabWidget* tbsOptions() const { return m_tabs; }
    QFrame* fraTabRound(int i) const { return m_frames.value(i); }
    QPushButton* btnOK() const { return m_ok; }
    QPushButton* btnCancel() const { return m_cancel; }
    QPushButton* btnApply() const { return m_apply; }

    bool ApplyEnabled() const;
    bool Marked(const QString& holder) const { return m_marks.contains(holder); }
    QStringList Marks() const;
    void MarkChanged(const QString& holder);

    void btnApply_Click();
    void btnOK_Click();
    void btnCancel_Click();

protected:
    // A new tab with its frame (fraTabRound(n)); the frame's layout is the caller's.
    QFrame* AddTab(const QString& caption);
    // The row of buttons below the tabs; OK, Cancel and Apply stand at its end.
    QHBoxLayout* ButtonRow() const { return m_buttonRow; }

    // False stops Apply before anything is written.
    virtual bool CheckInput() { return true; }
    // Writes the marked settings in their order, each through Written().
    virtual void WriteMarked() = 0;
    // The message after failed writes (each failure has reported itself or not).
    virtual QString FailureText() const;

    // Ends the write of a holder's setting: a success clears its mark, a
    // failure keeps it and is remembered for the end of Apply.
    void Written(const QString& holder, bool ok);
    // After loading: the first tab, no marks, Apply disabled.
    void LoadDone();

    void Form_QueryUnload(int* cancel, int unloadMode) override;

    // Chooses the button of an option group by index; an index without a
    // button raises error 340, as a missing member of a control array does.
    static void SelectOption(const QList<QRadioButton*>& group, int index);
    static int SelectedOption(const QList<QRadioButton*>& group);
    // An open sales and purchase voucher window takes a new value of one of
    // its public members (its Qt property of that name).
    static bool VoucherOpen();
    // A check box and a group of option buttons (named name0, name1, ...)
    // whose changes mark the holder (the check box's own name when empty).
    QCheckBox* NewCheck(QWidget* parent, const QString& name, const QString& caption, const QString& holder = {});
    QList<QRadioButton*> NewOptions(QWidget* parent, const QString& name, const QStringList& captions,
                                    const QString& holder = {});
    // One step of loading: a failure is reported, naming ReadValue, and the next step runs.
    void LoadStep(const std::function<void()>& fn);
    // A titled frame of controls, and the small "?" button of an explanation.
    static QGroupBox* GroupFrame(QWidget* parent, const QString& title, const char* name = nullptr);
    static QPushButton* HelpButton(QWidget* parent, const QString& name);
    // The number a text begins with, as plain decimal text ("0" when none).
    static QString LeadingNumber(const QString& text);
    static void PushToVoucher(const char* member, const QVariant& value);

private:
    void onTab(int index);
    QTabWidget* m_tabs;
    QList<QFrame*> m_frames;
    QHBoxLayout* m_buttonRow;
    QPushButton *m_ok, *m_cancel, *m_apply;
    QSet<QString> m_marks;
    bool m_failed = false;
    int m_lastTab = 0;
};
