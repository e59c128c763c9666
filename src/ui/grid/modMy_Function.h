#pragma once
// Focus, modal show, company marks, date texts and postcode entry.
#include <QString>

class QWidget;
class TaskForm;

namespace modMy_Function {
// Enabled and visible.
bool IsCtlReady(const QWidget* ctl);
// Without force a disabled or hidden control is left alone; with force such
// a control raises error 5.
void SetFocusSafe(QWidget* ctl, bool force = false);
// Modal over the owner; over the main window when the owner is the main
// window or one of its task windows.
void ShowFormModal(TaskForm* frm, QWidget* owner);
QString RemoveCorpMark(const QString& name);
// Format 0 "yyyymmdd hhmmss", 1 "yyyy-mm-dd", 2 "hh:nn", 3 "yyyy-mm-dd hh:mm:ss".
QString GetNowStr(bool fromServer, int format);
// An empty date is today; a date that cannot be read raises error 13.
QString AddDaysStr(long days, const QString& date = {});
// Looks the postcode box's text up in the address search and fills the two boxes.
void InputZipCode(QWidget* postBox, QWidget* addrBox, QWidget* nextCtl);
bool FindZipCode(const QString& search, QString& post, QString& addr);

// The address search window ("frmZipcode"), registered by its library.
struct IZipcodeForm {
    virtual ~IZipcodeForm() = default;
    virtual int InitForm(const QString& searchText) = 0;
    virtual QString Post() const = 0;
    virtual QString Addr() const = 0;
};
// Tests: the clock of the workstation.
void SetClockOverride(const QString& isoDateTime);
}
