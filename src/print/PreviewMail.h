#pragma once
// What a preview hands to the e-mail road (the compose window reads it when
// it loads): sender and recipient, subject, the page picture's path, and the
// preview itself, told when a mail went out.
#include <QPointer>
#include <QString>

class QImage;
class QPushButton;
class TaskForm;

namespace PreviewMail {
// A preview window that offers the mail road: its mail and print buttons,
// and whether a mail went out from it.
class Preview {
public:
    virtual ~Preview() = default;
    virtual QPushButton* btnSendMail() const = 0;
    virtual QPushButton* btnPrint() const = 0;
    // Before an e-mail road: what the compose window shows (the compose
    // window takes the sender address from the mail settings), and the buttons.
    void SyncSendMailView(const QString& sendName, const QString& sendMail, const QString& recName,
                          const QString& recMail, const QString& subject, bool showMail, bool mailOnly);
    bool EmailSand() const { return m_emailSand; }
    void SetEmailSand(bool sent) { m_emailSand = sent; }

protected:
    bool m_emailSand = false;
};

struct Draft {
    QString sendName, recName, recMail, subject;
    QString filePath;  // the page picture, a JPEG file in the program folder
    QPointer<TaskForm> preview;
};
Draft& Current();
// The compose window tells the preview that the mail went out.
void MailSent();
// A document a firm sends to its customer: the preview offers its mail
// button with the customer (name, address) as recipient, the firm of the
// current site as sender and a subject naming the document.
void Offer(Preview* preview, const QString& customerCode, const QString& document);
// The preview's mail button: after the one-page notice, saves the page as
// "prtimg.bmp" and its JPEG beside it, and opens the e-mail service login
// modally. False when the road could not start (the user was told why);
// true when the login has returned and the preview is to close.
bool Send(TaskForm* preview, const QImage& page);
}
