/*
 * Shows, sizes, places and closes task windows and moves the keyboard focus between their fields.
 * Measures are handled in twips and become pixels at the last step. The FormFocus overload by name
 * looks the window up in FormRegistry and hands it to the one by pointer. The state kept here is a
 * pair of screen-size overrides, which MoveFormByCtrl reads through ScreenW and ScreenH when it
 * centres a window.
 */
#include "ui/grid/modFrmCtrl.h"
#include "core/util/ErrorReport.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/ControlText.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/Twips.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>

namespace modFrmCtrl {
namespace {
// 0 means no override; width and height are tested one by one, so either can be set alone.
double g_screenW = 0, g_screenH = 0;

double ScreenW()
{
    if (g_screenW > 0) return g_screenW;
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? Twips::FromPixelsX(s->geometry().width()) : 0;
}
double ScreenH()
{
    if (g_screenH > 0) return g_screenH;
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? Twips::FromPixelsY(s->geometry().height()) : 0;
}

// Imitates the Tab key with key events, so the focused widget's own handling of Tab decides where
// the focus goes.
void SendTab(bool back)
{
    QWidget* w = QApplication::focusWidget();
    if (!w) return;
    QKeyEvent press(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
                    back ? Qt::ShiftModifier : Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, back ? Qt::Key_Backtab : Qt::Key_Tab,
                      back ? Qt::ShiftModifier : Qt::NoModifier);
    // sendEvent delivers at once, so the press may already have moved the focus; the release goes
    // to whichever widget has it now, as with a real key.
    if (QWidget* now = QApplication::focusWidget()) QApplication::sendEvent(now, &release);
}
}

void SetScreenSizeOverride(double w, double h)
{
    g_screenW = w;
    g_screenH = h;
}

void FormFocus(TaskForm* frm)
{
    if (!frm) return;
    try {
        frm->Show();
        if (frm->WindowState() == TaskForm::StateMinimized) frm->SetWindowState(TaskForm::StateNormal);
        // The form itself takes no keys: its control does.
        frm->TakeFocus();
    } catch (const VbError& e) {
        modMsgBox::ShowBox(QStringLiteral("Error ") + QString::number(e.number) + QStringLiteral(" (")
                               + e.description + QStringLiteral(") in procedure FormFocus of Module modFrmCtrl - ")
                               + frm->Name(),
                           QString(), modMsgBox::StyleOkOnly);
    }
}

TaskForm* FormFocus(const QString& formName)
{
    TaskForm* f = FormRegistry::Get(formName);
    if (f) FormFocus(f);
    return f;
}

// The answer is worked out before the resize and tells whether the caller can lay out its
// controls. A negative minimum takes the default 4635 x 5000 twips: a normal window of 4000 x 6000
// grows to 4635 x 6000. Maximised and minimised windows keep their size.
bool CheckFormMinSize(TaskForm* frm, int minWidth, int minHeight)
{
    const int state = frm->WindowState();
    const bool canLayout = state != TaskForm::StateMinimized && frm->ScaleHeight() > 0 && frm->ScaleWidth() > 0;
    if (state == TaskForm::StateMaximized || !canLayout) return canLayout;
    const double mw = minWidth < 0 ? 4635 : minWidth;
    const double mh = minHeight < 0 ? 5000 : minHeight;
    const double w = std::max(frm->Width(), mw);
    const double h = std::max(frm->Height(), mh);
    // Rounded values are compared, so fractions of a twip do not cause a needless move and resize.
    if (qRound(w) != qRound(frm->Width()) || qRound(h) != qRound(frm->Height()))
        frm->Move(frm->Left(), frm->Top(), w, h);
    return canLayout;
}

// Slots count from the right edge leftwards, 1155 twips apart: with rightEdge 10000 and no extra
// shift, slot 0 puts the left side at 9970 and slot 2 at 7660.
void PlaceRightButton(QWidget* ctl, double rightEdge, int slot, double extraShift)
{
    ctl->raise();
    Twips::SetLeft(ctl, rightEdge - 30 - slot * 1155 - extraShift);
}

void ResizePanelWidth(QWidget* panel, double width, QWidget* inner, QWidget* inner2)
{
    Twips::SetWidth(panel, width);
    if (inner) Twips::SetWidth(inner, width - 105);
    if (inner2) Twips::SetWidth(inner2, width - 105);
}

// The panel keeps its top and stretches down to bottom. With top 500, bottom 5000 and a lower
// control 300 high, the panel is 4500 high and inner gets 4500 - 300 - 135 = 4065. The lower
// control is placed last because it needs inner's new height.
void ResizePanelHeight(QWidget* panel, double bottom, QWidget* inner, QWidget* lower)
{
    const double top = Twips::Top(panel);
    Twips::SetHeight(panel, bottom - top);
    if (!inner) return;
    if (!lower) {
        Twips::SetHeight(inner, bottom - top - 105);
        return;
    }
    Twips::SetHeight(inner, bottom - top - Twips::Height(lower) - 135);
    Twips::SetTop(lower, Twips::Top(inner) + Twips::Height(inner) + 30);
}

// Without a control the window is centred on the screen and the modes are ignored; dx and dy are
// added in both cases. A mode not listed gives coordinate 0. For a control at x 1000, 2000 wide,
// and a window 5000 wide, hMode 1 gives -2000 and hMode 2 gives -500.
void MoveFormByCtrl(QWidget* frm, QWidget* ctl, long hMode, long vMode, long dx, long dy)
{
    const double fw = Twips::Width(frm), fh = Twips::Height(frm);
    double x = 0, y = 0;
    if (!ctl) {
        x = (ScreenW() - fw) / 2;
        y = (ScreenH() - fh) / 2;
    } else {
        // A window inside the main window's work area is placed in the
        // area's coordinates, a top-level one in the screen's.
        QPoint p = ctl->mapToGlobal(QPoint(0, 0));
        if (auto* f = qobject_cast<TaskForm*>(frm); f && !f->Frame()->isWindow() && f->Frame()->parentWidget())
            p = f->Frame()->parentWidget()->mapFromGlobal(p);
        const double cx = Twips::FromPixelsX(p.x()), cy = Twips::FromPixelsY(p.y());
        const double cw = Twips::Width(ctl), ch = Twips::Height(ctl);
        switch (hMode) {
        case 0: x = cx; break;
        case 1: x = cx - fw + cw; break;
        case 2: x = cx - (fw - cw) / 2; break;
        default: x = 0;
        }
        switch (vMode) {
        case 3: y = cy + ch; break;
        case 4: y = cy - fh; break;
        case 5: y = cy - (fh - ch) / 2; break;
        case 6: y = cy; break;
        default: y = 0;
        }
    }
    if (auto* f = qobject_cast<TaskForm*>(frm)) {
        f->Move(x + dx, y + dy);
    } else {
        frm->move(Twips::ToPixelsX(x + dx), Twips::ToPixelsY(y + dy));
    }
}

void EnterToTab(int keyCode)
{
    if (keyCode == 13 || keyCode == 40) SendTab(false);
    else if (keyCode == 38) SendTab(true);
}

void SelectAllText()
{
    QWidget* w = QApplication::focusWidget();
    if (!w) return;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (!e->text().isEmpty() || e->inputMask().isEmpty()) e->setSelection(0, int(e->text().size()));
    } else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
        s->selectAll();
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->lineEdit()) c->lineEdit()->selectAll();
    }
}

bool CheckRequired(QWidget* ctl, const QString& caption, bool zeroIsEmpty)
{
    const QString t = ControlText::Get(ctl);
    // With zeroIsEmpty just the exact text "0" counts as missing, not "0.00".
    const bool missing = t.isEmpty() || (zeroIsEmpty && t == QLatin1String("0"));
    if (!missing) return false;
    modMsgBox::MsgInfo(caption.isEmpty() ? QStringLiteral("필수 입력사항을 입력하지 않았습니다.")
                                         : QStringLiteral("[") + caption + QStringLiteral("]은(는) 필수 입력 사항입니다."),
                       QStringLiteral("필수입력"));
    if (ctl->isEnabled() && ctl->isVisible()) ctl->setFocus();
    return true;
}

// Changing a window flag makes Qt hide a shown window, so place and visibility are read first and
// put back afterwards.
void SetTopMost(QWidget* w, bool release)
{
    QWidget* win = w->window();
    const QRect g = win->geometry();
    const bool wasVisible = win->isVisible();
    win->setWindowFlag(Qt::WindowStaysOnTopHint, !release);
    // A window not shown yet keeps no place of its own: it opens where it would.
    if (wasVisible) {
        win->setGeometry(g);
        win->show();
    }
}

void UnloadOtherForms(const QString& keepName)
{
    const QString keep = keepName.toUpper();
    for (TaskForm* f : FormRegistry::LoadedForms()) {
        if (f->Name().toUpper() == keep) continue;
        f->Unload(TaskForm::UnloadByApp);
    }
}
}
