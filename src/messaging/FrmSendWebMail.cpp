#include "messaging/FrmSendWebMail.h"

#include "core/util/modMsgBox.h"
#include "messaging/HttpPost.h"
#include "messaging/MailSetup.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

FrmSendWebMail::FrmSendWebMail(QWidget* parent) : TaskForm(QStringLiteral("FrmSendWebMail"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("e메일 전송(웹방식)"));
    auto* root = new QVBoxLayout(this);
    const char* notes[3] = {"주의!", "e메일 전송중에 다른 작업을 하시면 오류가 발생할 수 있습니다.",
                            "e메일 전송중입니다. 잠시만 기다려 주십시요..."};
    for (int i = 0; i < 3; ++i) {
        lblNote[i] = new QLabel(QString::fromUtf8(notes[i]), this);
        lblNote[i]->setObjectName(QStringLiteral("lblNote%1").arg(i));
        root->addWidget(lblNote[i]);
    }
}

void FrmSendWebMail::Form_Load() { m_bSucc = false; }

void FrmSendWebMail::SetMail(const QString& fromName, const QString& fromMail, const QString& toName,
                             const QString& toMail, const QString& subject, const QString& detail, const QString& picture)
{
    m_fields[0] = fromName;
    m_fields[1] = fromMail;
    m_fields[2] = toName;
    m_fields[3] = toMail;
    m_fields[4] = subject;
    m_fields[5] = QStringLiteral("[본 메일은 회신이 불가능 하므로 담당자에게 전화로 연락 바랍니다.]") + detail;
    m_picture = picture;
}

void FrmSendWebMail::showEvent(QShowEvent* e)
{
    TaskForm::showEvent(e);
    if (m_sent)
        return;
    m_sent = true;
    // Sent once the window is on the screen; it closes when the form has answered.
    QTimer::singleShot(0, this, [this] {
        Guarded("SubmitWebMail", [this] {
            if (SubmitWebMail())
                Hide();
        });
    });
}

bool FrmSendWebMail::SubmitWebMail()
{
    const QString web = MailSetup::LoadMaker().webServer;
    if (web.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("웹 메일 서버 주소가 설정되지 않아 웹 전송 방식을 사용할 수 없습니다."));
        return false;
    }
    const char* names[6] = {"fromname", "frommail", "toname", "tomail", "subject", "memo"};
    QList<QPair<QString, QString>> fields;
    for (int i = 0; i < 6; ++i)
        fields.append({QString::fromLatin1(names[i]), m_fields[i]});
    const HttpPost::Answer a = HttpPost::Send(web + QStringLiteral("/manage/sendmailpro3.php"), fields, m_picture);
    const QString first = QString::fromUtf8(a.body).trimmed().section(QLatin1Char('\n'), 0, 0).trimmed();
    m_bSucc = a.ok && a.status == 200 && first.startsWith(QLatin1String("OK"));
    if (!m_bSucc) {
        lblNote[2]->setText(QStringLiteral("e메일 전송에 실패했습니다."));
        modMsgBox::MsgInfo(QStringLiteral("웹 메일 전송에 실패했습니다.\r\n\r\n") +
                           (a.ok ? QStringLiteral("응답: %1 %2").arg(a.status).arg(first) : a.error));
    }
    return m_bSucc;
}
