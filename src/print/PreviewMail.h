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
// A document a firm sends to its customer: the preview offers its mail
// button with the customer (name, address) as recipient, the firm of the
// current site as sender and a subject naming the document.
void Offer(FrmPrintPreview* preview, const QString& customerCode, const QString& document);
}
