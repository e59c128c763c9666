#pragma once
// What the print preview hands to the e-mail road (the compose window reads
// it when it loads): sender and recipient, subject, the page picture's path,
// and the preview itself, told when a mail went out.
#include "print/FrmPrintPreview.h"
#include <QPointer>
#include <QString>


namespace PreviewMail {
struct Draft {
    QString sendName, recName, recMail, subject;
    QString filePath;  // the page picture, a JPEG file in the program folder
    QPointer<FrmPrintPreview> preview;
};
Draft& Current();
// The compose window tells the preview that the mail went out.
void MailSent();
}
