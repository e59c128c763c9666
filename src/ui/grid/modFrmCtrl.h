#pragma once
// Form and control services of every task window: opening a window from the
// menu, minimum sizes, the layout of resizable list windows, placing pop-ups
// beside their controls, Enter as Tab, selecting a field's text, the
// required-field check, staying on top and closing all windows but one.
// Positions and sizes are in twips.
#include <QString>

class QWidget;
class TaskForm;

namespace modFrmCtrl {
// Shows the window (not modal), brings a minimised one back and gives the
// keys to its control (TaskForm::TakeFocus).
void FormFocus(TaskForm* frm);
// The same for a window opened by its name; returns it (null when unknown).
TaskForm* FormFocus(const QString& formName);
// False when the window cannot be laid out (minimised, no inner size).
bool CheckFormMinSize(TaskForm* frm, int minWidth = -1, int minHeight = -1);
void PlaceRightButton(QWidget* ctl, double rightEdge, int slot, double extraShift = 0);
void ResizePanelWidth(QWidget* panel, double width, QWidget* inner = nullptr, QWidget* inner2 = nullptr);
void ResizePanelHeight(QWidget* panel, double bottom, QWidget* inner = nullptr, QWidget* lower = nullptr);
// hMode 0 left, 1 right, 2 centre; vMode 3 below, 4 above, 5 centre, 6 top.
void MoveFormByCtrl(QWidget* frm, QWidget* ctl, long hMode, long vMode, long dx = 0, long dy = 0);
// Enter (13) or Down (40) sends Tab, Up (38) Shift+Tab.
void EnterToTab(int keyCode);
void SelectAllText();
// True when the value is missing: tells the user and focuses the control.
bool CheckRequired(QWidget* ctl, const QString& caption, bool zeroIsEmpty = false);
// release False: stay above normal windows; True: a normal window again.
void SetTopMost(QWidget* w, bool release);
void UnloadOtherForms(const QString& keepName);

// Screen size in twips (tests may set it).
void SetScreenSizeOverride(double widthTwips, double heightTwips);
}
