// Caller-ID intake of the front-desk ledger: the shell's caller-ID router
// hands every incoming number to InputCID while the window is loaded and
// the link option is on. The caller is looked up among the customers of
// the logged-in site, the call goes to the top of the call list and into
// the call log file of the program folder (code page 949, CR LF lines).
#include "frontdesk/FrmRPT_ledger2.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/Clock.h"
#include "core/util/Cp949.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/modVerifyRule.h"
#include "ui/controls/ucFindBox.h"
#include <QComboBox>
#include <QFile>
#include <QLocale>

namespace {
// InputCID puts this text into the list's Tag property while it inserts and selects a known
// caller's entry. cmbCIDList_Click returns at once when it finds it, so the customer just loaded
// is not cleared and queried a second time.
const char* const kMark = "M";
}

QString FrmRPT_ledger2::TelLogPath() { return AppEnv::AppFile(QStringLiteral("CID수신목록.txt")); }

void FrmRPT_ledger2::WriteTelLog(const QString& text)
{
    const QDateTime now = Clock::Now();
    static const QLocale ko(QLocale::Korean, QLocale::SouthKorea);
    // The stamp uses a twelve-hour clock after the Korean am/pm word, and hours 0 and 12 are both
    // written as 12. So 00:05 becomes 12:05 with the am word, and 13:05 becomes 01:05 with the pm
    // word.
    const int h = now.time().hour();
    const QString stamp = now.toString(QStringLiteral("yyyy-MM-dd ")) + (h < 12 ? ko.amText() : ko.pmText()) + u' ' +
                          QStringLiteral("%1").arg(h % 12 == 0 ? 12 : h % 12, 2, 10, QLatin1Char('0')) +
                          now.toString(QStringLiteral(":mm:ss"));
    QFile f(TelLogPath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append) ||
        f.write(Cp949::FromUnicode(stamp + u' ' + text + QStringLiteral("\r\n"))) < 0) {
        ErrorReport::Show(75, QStringLiteral("Path/File access error (") + f.fileName() + u')', QStringLiteral("WriteTelLog"),
                          ErrObjKind::Form, Name());
    }
}

void FrmRPT_ledger2::InputCID(const QString& sTel)
{
    const QString number = sTel.trimmed();
    QString entry = Clock::Now().toString(QStringLiteral("HH:mm"));
    bool known = false;
    try {
        // A number counts as a caller only with at least eight characters, all of them digits.
        // Anything shorter or mixed gets the "no caller information" text and no look-up.
        bool digits = number.size() >= 8;
        for (const QChar c : number)
            digits = digits && c.isDigit();
        if (!digits) {
            entry += QStringLiteral(" 발신번호 정보가 없습니다.");
        } else {
            entry += u' ' + number;
            QString local;
            const QString tel = modVerifyRule::MyFormatTelNo(number, local);
            const SqlResult q = modMySQL_Func::Query(
                QStringLiteral("SELECT code, compname, part, lasttrade FROM customer WHERE ocode = ? AND (telno1 = ? OR"
                               " telno2 = ? OR telno3 = ? OR telno4 = ? OR telno5 = ? OR telno6 = ? OR fax = ? OR hpno = ?)"
                               " ORDER BY lasttrade DESC"),
                {int(modMain::CurSiteCode), tel, tel, tel, tel, tel, tel, tel, tel});
            if (q.Failed())
                q.Report(QStringLiteral("InputCID"), ErrObjKind::Form, Name());
            if (!q.Ok() || q.Empty()) {
                entry += QStringLiteral(" 등록되지 않은 번호입니다.");
            } else {
                // The query sorts by lasttrade, newest first, so when several customers share a
                // number the one that traded last is taken.
                const SqlRow r = q.Row(0);
                const QString code = r.Text(0);
                entry += QStringLiteral(" [") + code + QStringLiteral("] ") + r.Text(1);
                known = true;
                // A second call from the customer already in the find box leaves the window as it
                // stands. For another customer the log code is zeroed first, because it belongs to
                // the previous one.
                if (code != fbCust()->CODE()) {
                    m_nQueryLogCode = 0;
                    fbCust()->SetText(r.Text(1));
                    fbCust()->SetCODE(code);
                    DispCustInfo(code);
                    btnQuery_Click();
                }
            }
        }
    } catch (const VbError& e) {
        // A failure is reported and logged with the entry as far as it was built. The call still
        // goes into the list and gets its ordinary log line below.
        ErrorReport::Show(e, QStringLiteral("InputCID"), ErrObjKind::Form, Name());
        WriteTelLog(QStringLiteral("오류 : ") + number + u'[' + entry + u']');
    }
    if (known)
        m_cmbCIDList->setProperty("Tag", QString::fromLatin1(kMark));
    m_cmbCIDList->insertItem(0, entry);
    WriteTelLog(entry);
    m_cmbCIDList->setCurrentIndex(0);
    // The mark goes only after the index is set. Left in place, it would make cmbCIDList_Click
    // ignore the clerk's own choices.
    m_cmbCIDList->setProperty("Tag", QString());
    // The window comes to the clerk.
    if (isMinimized())
        showNormal();
    else if (isVisible()) {
        raise();
        activateWindow();
    }
}

void FrmRPT_ledger2::cmbCIDList_Click()
{
    if (!Visible() || m_cmbCIDList->property("Tag").toString() == QLatin1String(kMark))
        return;
    // This has to be read before ClearCustInfo, which empties m_sCustCode.
    const QString before = m_sCustCode;
    fbCust()->SetText(QString());
    fbCust()->SetCODE(QString());
    ClearCustInfo();
    const QString entry = m_cmbCIDList->currentText();
    // The customer is read back out of the text InputCID built. From "09:15 0212345678 [37] ABC"
    // come the code 37 and the name ABC, the +2 skipping the bracket and the blank. An entry
    // without brackets leaves the window with no customer.
    const int open = entry.indexOf(u'['), close = entry.indexOf(u']');
    if (open < 0 || close < open)
        return;
    const QString code = entry.mid(open + 1, close - open - 1);
    const QString name = entry.mid(close + 2);
    if (code != before)
        m_nQueryLogCode = 0;
    fbCust()->SetText(name);
    fbCust()->SetCODE(code);
    btnQuery_Click();
}
