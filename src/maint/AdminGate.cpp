/*
 * Decides whether a maintenance run may go on: Check tests the user code before the password and
 * shows the refusal, and Passes turns its verdict into a focus change or an unload.
 */
#include "maint/AdminGate.h"
#include "core/db/LoginCheck.h"
#include "core/util/LoginState.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/TaskForm.h"

bool AdminGate::PasswordMatches(const QString& typed)
{
    return LoginCheck::PasswordMatches(QStringLiteral("ADMIN"), typed);
}

AdminGate::Verdict AdminGate::Check(const QString& typed)
{
    if (modMain::CurUserCode != QLatin1String("00")) {
        modMsgBox::MsgInfo(QStringLiteral("이 기능은 관리자(ADMIN)로 로그인한 경우만 처리가능합니다.\n관리자로 로그인후 다시 시도 하세요."));
        return Verdict::NotAdmin;
    }
    if (!PasswordMatches(typed)) {
        modMsgBox::MsgInfo(QStringLiteral("관리자암호가 일치하지 않습니다."));
        // Counted per gate object and not reset by a right password: wrong, right, wrong, wrong
        // ends in Closed. A refused user code returns earlier and is not counted.
        if (++m_failures >= 3)
            return Verdict::Closed;
        return Verdict::WrongPassword;
    }
    return Verdict::Pass;
}

bool AdminGate::Passes(TaskForm* frm, QWidget* passwordBox, const QString& typed)
{
    switch (Check(typed)) {
    case Verdict::Pass: return true;
    case Verdict::NotAdmin: break;
    case Verdict::WrongPassword: passwordBox->setFocus(); break;
    case Verdict::Closed: frm->Unload(); break;
    }
    return false;
}
