/*
 * Serves task windows with focus setting, modal opening, company-name clean-up, date texts and
 * postcode entry. InputZipCode drives the postcode path: it normalises the typed text, FindZipCode
 * shows the search window and returns its choice, and the result goes into the two boxes. The
 * clock override feeds GetNowStr and AddDaysStr through Now(), while the server time bypasses it.
 */
#include "ui/grid/modMy_Function.h"
#include "core/util/Clock.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/VbError.h"
#include "ui/grid/ControlText.h"
#include "ui/grid/TaskForm.h"

#include <QApplication>
#include <QDateTime>
#include <QWidget>

namespace modMy_Function {
namespace {
QString g_clock;

QDateTime Now()
{
    if (!g_clock.isEmpty()) return QDateTime::fromString(g_clock, Qt::ISODate);
    return Clock::Now();
}

// The main window or one of its task windows.
bool UnderMain(QWidget* w)
{
    QWidget* main = FormRegistry::MainWindow();
    if (!w || !main) return false;
    if (w == main || w->window() == main) return true;
    auto* f = qobject_cast<TaskForm*>(w);
    return f && f->IsMdiChild();
}
}

void SetClockOverride(const QString& iso) { g_clock = iso; }

bool IsCtlReady(const QWidget* ctl)
{
    return ctl && ctl->isEnabled() && ctl->isVisible();
}

void SetFocusSafe(QWidget* ctl, bool force)
{
    if (!ctl) return;
    if (!IsCtlReady(ctl)) {
        if (!force) return;
        throw VbError(5, QStringLiteral("SetFocusSafe"), QStringLiteral("Invalid procedure call or argument"));
    }
    ctl->setFocus();
}

void ShowFormModal(TaskForm* frm, QWidget* owner)
{
    if (UnderMain(owner)) owner = FormRegistry::MainWindow();
    frm->ShowModal(owner);
}

QString RemoveCorpMark(const QString& name)
{
    QString s = name;
    // Marks are removed wherever they stand in the name; blanks beside them stay.
    s.remove(QStringLiteral("(주)"));
    s.remove(QStringLiteral("(유)"));
    s.remove(QStringLiteral("㈜"));
    return s;
}

QString GetNowStr(bool fromServer, int format)
{
    QDateTime t;
    if (fromServer) {
        t = Clock::ServerNow();
        // The workstation's time does not stand in for the server's: an invalid answer gives an
        // empty text.
        if (!t.isValid()) return QString();
    } else {
        t = Now();
    }
    switch (format) {
    case 0: return t.toString(QStringLiteral("yyyyMMdd HHmmss"));
    case 1: return t.toString(QStringLiteral("yyyy-MM-dd"));
    case 2: return t.toString(QStringLiteral("HH:mm"));
    case 3: return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default: return QString();
    }
}

// Tries three layouts in turn and writes the result in the first one: 1 day after "20240131" is
// "2024-02-01". Negative days go back.
QString AddDaysStr(long days, const QString& date)
{
    QDate base;
    if (date.isEmpty()) {
        base = Now().date();
    } else {
        base = QDate::fromString(date.trimmed(), QStringLiteral("yyyy-MM-dd"));
        if (!base.isValid()) base = QDate::fromString(date.trimmed(), QStringLiteral("yyyy/MM/dd"));
        if (!base.isValid()) base = QDate::fromString(date.trimmed(), QStringLiteral("yyyyMMdd"));
        if (!base.isValid()) throw VbError(13, QStringLiteral("AddDaysStr"), QStringLiteral("Type mismatch"));
    }
    return base.addDays(days).toString(QStringLiteral("yyyy-MM-dd"));
}

// post and addr are written just when an address was chosen; otherwise they keep what the caller
// had.
bool FindZipCode(const QString& search, QString& post, QString& addr)
{
    TaskForm* f = FormRegistry::Get(QStringLiteral("frmZipcode"));
    auto* z = dynamic_cast<IZipcodeForm*>(f);
    if (!z) return false;
    z->InitForm(search);
    QWidget* owner = QApplication::activeWindow();
    // A task window as owner is replaced by no owner; the main window itself stays the owner.
    if (UnderMain(owner) && owner != FormRegistry::MainWindow()) owner = nullptr;
    f->ShowModal(owner);
    const QString p = z->Post();
    if (p.isEmpty()) {
        f->Unload();
        return false;
    }
    // Both values are taken before Unload, while the form still holds them.
    post = p;
    addr = z->Addr();
    f->Unload();
    return true;
}

void InputZipCode(QWidget* postBox, QWidget* addrBox, QWidget* nextCtl)
{
    QString text = ControlText::Get(postBox);
    // Exactly six digits are taken as a postcode: "123456" is searched as "123-456". Other text
    // goes to the search as typed.
    bool digits = text.size() == 6;
    for (QChar c : text) digits = digits && c.isDigit();
    if (digits) {
        // The six digits read as a number, written as ###-###.
        const QString n = QString::number(text.toLongLong());
        text = n.left(std::max<qsizetype>(0, n.size() - 3)) + QLatin1Char('-') + n.right(3);
    }
    QString post, addr;
    if (FindZipCode(text, post, addr)) {
        ControlText::Set(postBox, post);
        ControlText::Set(addrBox, addr);
        SetFocusSafe(nextCtl, false);
    } else {
        SetFocusSafe(postBox, false);
    }
}
}
