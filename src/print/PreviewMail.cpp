/*
 * Carries one page of a preview to the e-mail windows through a single shared draft. Offer fills
 * in sender, recipient and subject and shows the mail button; Send later adds the picture's path
 * and the preview and opens the login. MailSent finds the preview again through the draft and
 * marks it as mailed.
 */
#include "print/PreviewMail.h"

#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/TaskForm.h"

#include <QImage>
#include <QPushButton>

namespace PreviewMail {
// One draft for the whole program, made on first use; a later Offer or Send overwrites the fields
// it sets.
Draft& Current()
{
    static Draft d;
    return d;
}

void Preview::SyncSendMailView(const QString& sendName, const QString&, const QString& recName, const QString& recMail,
                               const QString& subject, bool showMail, bool mailOnly)
{
    Draft& d = Current();
    d.sendName = sendName;
    d.recName = recName;
    d.recMail = recMail;
    d.subject = subject;
    btnSendMail()->setVisible(showMail);
    btnPrint()->setVisible(!mailOnly);
}

void MailSent()
{
    // The draft holds a TaskForm, so the cast crosses to its Preview side. It gives null, and
    // nothing is marked, if the window is gone or is no Preview.
    if (auto* p = dynamic_cast<Preview*>(Current().preview.data()))
        p->SetEmailSand(true);
}

void Offer(Preview* preview, const QString& customerCode, const QString& document)
{
    if (!preview)
        return;
    // "email" is the mailbox before the "@" when the domain is kept apart.
    const auto address = [](const SqlRow& r) {
        // An "@" stored with the domain is dropped so that the joined address has just one.
        // Without a domain the box is taken as it stands, and without a box the result is empty.
        const QString box = r.Text(1).trimmed(), domain = r.Text(2).trimmed().remove(QLatin1Char('@'));
        return domain.isEmpty() || box.isEmpty() ? box : box + QLatin1Char('@') + domain;
    };
    QString recName, recMail, firmName, firmMail;
    if (!customerCode.isEmpty()) {
        SqlResult c = modMySQL_Func::Query(QStringLiteral("SELECT compname, email, emaildomain FROM customer WHERE code = ?"),
                                           {customerCode});
        if (c.Ok() && !c.Empty()) {
            recName = c.Row(0).Text(0).trimmed();
            recMail = address(c.Row(0));
        }
    }
    // The constant third column gives the row the shape that address() reads.
    SqlResult o = modMySQL_Func::Query(QStringLiteral("SELECT compname, email, '' FROM office WHERE code = ?"),
                                       {int(modMain::CurSiteCode)});
    if (o.Ok() && !o.Empty()) {
        firmName = o.Row(0).Text(0).trimmed();
        firmMail = address(o.Row(0));
    }
    // An unknown firm gives the bare document name instead of empty brackets.
    const QString subject = firmName.isEmpty() ? document : QStringLiteral("[") + firmName + QStringLiteral("] ") + document;
    preview->SyncSendMailView(firmName, firmMail, recName, recMail, subject, true, false);
}

bool Send(TaskForm* preview, const QImage& page)
{
    const QString skipKey = QStringLiteral("NoticeSkip_EMail1Page");
    // Any stored value silences the notice. Only Yes stores one, and sending goes on after either
    // answer.
    if (VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"), skipKey).isEmpty() &&
        modMsgBox::MsgYesNo(QStringLiteral("1페이지만 이메일로 전송됩니다.(2페이지 이상은 지원되지 않습니다.)\r\n\r\n"
                                           "앞으로 이 메시지를 생략하시겠습니까?")) == modMsgBox::AnsYes)
        VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config"), skipKey, QStringLiteral("1"));
    if (!FormRegistry::IsRegistered(QStringLiteral("FrmEmailLogin"))) {
        FormRegistry::Missing(QStringLiteral("FrmEmailLogin"));
        return false;
    }
    const QString bmp = AppEnv::AppFile(QStringLiteral("prtimg.bmp"));
    // Swaps the last three letters, so "prtimg.bmp" gives "prtimg.jpg" in the same folder. Both
    // names are fixed, and each mail overwrites the previous pictures.
    const QString jpg = bmp.left(bmp.size() - 3) + QStringLiteral("jpg");
    if (!page.save(bmp, "BMP") || !page.save(jpg, "JPG", 90)) {
        modMsgBox::MsgInfo(QStringLiteral("인쇄 화면을 그림 파일로 저장할 수 없습니다.\r\n\r\n") + jpg);
        return false;
    }
    // Set before the login opens, since the windows behind it read the draft.
    Current().filePath = jpg;
    Current().preview = preview;
    if (TaskForm* login = FormRegistry::Get(QStringLiteral("FrmEmailLogin")))
        login->ShowModal(preview);
    return true;
}
}
