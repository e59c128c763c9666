#include "ui/grid/ShellPrompts.h"
#include "core/util/UserPrompt.h"
#include "ui/grid/FrmProgress.h"
#include "ui/grid/modInputBox.h"
#include "ui/grid/TypeAhead.h"
#include "ui/grid/WaitNotice.h"
#include "ui/grid/XFill.h"
#include "ui/grid/modSystem.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcutEvent>
#include <QKeyEvent>
#include <QTimer>

namespace {
QMessageBox::Icon iconOf(int style)
{
    switch (style & 0x70) {
    case modMsgBox::StyleCritical: return QMessageBox::Critical;
    case modMsgBox::StyleQuestion: return QMessageBox::Question;
    case modMsgBox::StyleExclamation: return QMessageBox::Warning;
    case modMsgBox::StyleInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// A button's letter (alone or with Alt) clicks it at once: the toolkit
// clicks it a moment later, and a key typed on meanwhile (an Enter) would
// still meet the box and answer it again with its default button.
class ButtonLetters : public QObject {
public:
    explicit ButtonLetters(QMessageBox* box) : QObject(box), m_box(box) { box->installEventFilter(this); }
    void Watch(QAbstractButton* b) { b->installEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Shortcut) {
            auto* b = qobject_cast<QAbstractButton*>(o);
            if (!b || !b->isEnabled() || static_cast<QShortcutEvent*>(e)->isAmbiguous())
                return false;
            b->click();
            return true;
        }
        if (o != m_box || e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->modifiers() & ~(Qt::AltModifier | Qt::KeypadModifier))
            return false;
        for (QAbstractButton* b : m_box->buttons())
            if (b->isEnabled() && !b->shortcut().isEmpty() && b->shortcut()[0].key() == Qt::Key(k->key())) {
                b->click();
                return true;
            }
        return false;
    }

private:
    QMessageBox* m_box;
};

int dialogAnswer(const modMsgBox::BoxRequest& r)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return modMsgBox::DefaultAnswer(r.style);
    QMessageBox box(iconOf(r.style), r.title, r.prompt, QMessageBox::NoButton,
                    QApplication::activeWindow());
    struct B { QMessageBox::StandardButton std; const char* text; int answer; };
    std::vector<B> buttons;
    switch (r.style & 7) {
    case modMsgBox::StyleYesNoCancel:
        buttons = {{QMessageBox::Yes, "예(&Y)", modMsgBox::AnsYes},
                   {QMessageBox::No, "아니요(&N)", modMsgBox::AnsNo},
                   {QMessageBox::Cancel, "취소", modMsgBox::AnsCancel}};
        break;
    case modMsgBox::StyleYesNo:
        buttons = {{QMessageBox::Yes, "예(&Y)", modMsgBox::AnsYes},
                   {QMessageBox::No, "아니요(&N)", modMsgBox::AnsNo}};
        break;
    case modMsgBox::StyleOkCancel:
        buttons = {{QMessageBox::Ok, "확인", modMsgBox::AnsOk},
                   {QMessageBox::Cancel, "취소", modMsgBox::AnsCancel}};
        break;
    default:
        buttons = {{QMessageBox::Ok, "확인", modMsgBox::AnsOk}};
    }
    int defIndex = (r.style & modMsgBox::StyleDefaultButton3) ? 2
                   : (r.style & modMsgBox::StyleDefaultButton2) ? 1 : 0;
    auto* letters = new ButtonLetters(&box);
    for (size_t i = 0; i < buttons.size(); ++i) {
        QAbstractButton* b = box.addButton(buttons[i].std);
        b->setText(QString::fromUtf8(buttons[i].text));
        letters->Watch(b);
        if (int(i) == defIndex)
            box.setDefaultButton(static_cast<QPushButton*>(b));
    }
    QAbstractButton* folder = nullptr;
    if (r.style & modMsgBox::StyleOpenFolder)
        folder = box.addButton(QStringLiteral("폴더 열기"), QMessageBox::ActionRole);
    TypeAhead::SlowPause();
    // Keys typed until the box is active are its own (its button's).
    TypeAhead::Opening(&box);
    box.exec();
    if (folder && box.clickedButton() == folder)
        return modMsgBox::AnsOpenFolder;
    QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
    for (const B& b : buttons)
        if (b.std == clicked)
            return b.answer;
    // Closed with Escape or the close button.
    switch (r.style & 7) {
    case modMsgBox::StyleYesNoCancel:
    case modMsgBox::StyleOkCancel: return modMsgBox::AnsCancel;
    case modMsgBox::StyleYesNo: return modMsgBox::AnsNo;
    default: return modMsgBox::AnsOk;
    }
}

// The notice drawn inside the program: a frameless label that shows without
// activation and closes itself.
void showNoticeWidget(const modTindrel::Notice& n)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    auto* l = new QLabel(n.text);
    l->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    l->setAttribute(Qt::WA_ShowWithoutActivating);
    l->setAttribute(Qt::WA_DeleteOnClose);
    l->setFocusPolicy(Qt::NoFocus);
    l->setStyleSheet(QStringLiteral(
        "QLabel{background:#fffbe0;border:1px solid #b0a060;padding:12px 24px;font-size:11pt;}"));
    l->adjustSize();
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        QRect g = s->availableGeometry();
        l->move(g.center() - QPoint(l->width() / 2, l->height() / 2));
    }
    l->show();
    // The time is read in milliseconds; a notice stays long enough to be read.
    QTimer::singleShot(std::max(n.time, 0) + 1000, l, &QWidget::close);
}
}

namespace ShellPrompts {
int ShowDialog(const modMsgBox::BoxRequest& r)
{
    QPointer<QWidget> focus, active;
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        focus = QApplication::focusWidget();
        active = QApplication::activeWindow();
    }
    const int answer = dialogAnswer(r);
    // The window the box stood over comes back to the front: left to the
    // window manager, a window of its own over a modal one (a page opened
    // from an editor) would fall behind that one.
    if (active && active->isVisible()) {
        active->raise();
        active->activateWindow();
    }
    // The control may have gone meanwhile; then nothing is restored.
    if (focus && focus->isVisible() && focus->isEnabled())
        focus->setFocus(Qt::OtherFocusReason);
    return answer;
}

void Install()
{
    XFill::Install();
    modMsgBox::SetHandler(&ShowDialog);
    modTindrel::SetHandler(&showNoticeWidget);
    UserPrompt::SetTextHandler([](const UserPrompt::TextRequest& r) {
        return modInputBox::InputBox(r.prompt, r.title, r.defaultText);
    });
    UserPrompt::SetProgressHandler({&FrmProgress::SetFormMode, &FrmProgress::ProgInc, &FrmProgress::Unload});
    UserPrompt::SetOpenHandler([](const QString& url) { modSystem::ShellOpen(nullptr, url); });
    WaitNotice::Install();
}
}
