/*
 * Turns a caught failure into at most one message box. Show records the number and text first,
 * then offers the failure to the installed database hook, and builds the standard text only when
 * the hook neither holds the failure nor supplies words for it. The last failure and the hook are
 * process-wide and unlocked.
 */
#include "core/util/ErrorReport.h"
#include "core/util/modMsgBox.h"

namespace {
long s_lastNumber = 0;
QString s_lastDesc;

QString kindWord(ErrObjKind k)
{
    switch (k) {
    case ErrObjKind::Form: return QStringLiteral(" of Form ");
    case ErrObjKind::ClassModule: return QStringLiteral(" of Class Module ");
    case ErrObjKind::UserControl: return QStringLiteral(" of User Control ");
    case ErrObjKind::Module: break;
    }
    return QStringLiteral(" of Module ");
}

// A local static is built on first use, so the hook can be set even while other files' statics are
// still being initialised.
ErrorReport::DatabaseWords& words()
{
    static ErrorReport::DatabaseWords w;
    return w;
}
}

namespace ErrorReport {
QString Text(long number, const QString& description, const QString& proc,
             ErrObjKind kind, const QString& object, const QString& sql)
{
    // The number goes in first and the four strings in one further call, so a "%4" inside the
    // description stays as it is instead of being filled in.
    QString s = QStringLiteral("Error %1 (%2) in procedure %3%4%5")
                    .arg(number).arg(description, proc, kindWord(kind), object);
    if (!sql.isEmpty())
        s += QStringLiteral("\r\n") + sql;
    return s;
}

void SetDatabaseWords(DatabaseWords w) { words() = std::move(w); }

Told DatabaseTold(long number, const QString& description, const QString& where)
{
    return words() ? words()(number, description, where) : Told{};
}

void Show(long number, const QString& description, const QString& proc,
          ErrObjKind kind, const QString& object, const QString& sql)
{
    SetLast(number, description);
    if (const Told t = DatabaseTold(number, description, proc + kindWord(kind) + object); t.held || !t.text.isEmpty()) {
        if (!t.held) {
            modMsgBox::ShowBox(t.text, QString(), t.style);
            modMsgBox::MarkFailureTold();
        }
        return;
    }
    modMsgBox::ShowBox(Text(number, description, proc, kind, object, sql), QString(),
                       modMsgBox::StyleOkOnly);
    modMsgBox::MarkFailureTold();
}

void Show(const VbError& e, const QString& proc, ErrObjKind kind,
          const QString& object, const QString& sql)
{
    // A failure already told shows no second box, but it is still recorded so that LastNumber and
    // LastDescription report it.
    if (e.told) {
        SetLast(e.number, e.description);
        return;
    }
    Show(e.number, e.description, proc, kind, object, sql);
}

void SetLast(long number, const QString& description)
{
    s_lastNumber = number;
    s_lastDesc = description;
}
void SetLast(const VbError& e) { SetLast(e.number, e.description); }
long LastNumber() { return s_lastNumber; }
QString LastDescription() { return s_lastDesc; }
}
