#pragma once
// Checks and normal forms of typed times, telephone numbers, registration
// numbers and barcode check digits. No service here shows a message for an
// invalid number; the callers decide what to say.
#include <QString>
#include <QStringList>
#include <QVariant>

namespace modVerifyRule {
// Normalises a typed time ("9", "105", "1425", "14:25") to "HH:MM". An
// empty text or one longer than five characters fails silently; a candidate
// that is no time shows an information box. The second argument is unused.
bool MyFormatTime(QString& text, const QVariant& unused = {});

// The dashed form of a telephone number ("02-1234-5678", "031-123-4567",
// "1234-5678"); localPart receives the part after the area code. Texts of
// five characters or fewer, and digit strings of four or fewer, come back
// without dashes and leave localPart alone.
QString MyFormatTelNo(const QString& number, QString& localPart);

// Resident or foreigner registration number (13 digits, dashes ignored;
// thirteen nines is accepted as a placeholder).
bool IDNo_Check(const QString& number);

// Business registration number (10 digits, dashes ignored). Letters make a
// number invalid. Numbers listed in the installation's exception list are
// accepted although their check digit does not match.
bool BizNo_Check(const QString& number);

// A business registration number as every printed form shows it,
// "123-45-67891", whether it was stored with dashes or without; a text that
// is not ten digits (with blanks, dashes or dots between) comes back as it is.
QString FormatBizNo(const QString& number);

// Where the exception list lives: "config.ini" in the program folder,
// section "BizNoCheck", key "Accept", numbers separated by commas.
QStringList BizNoExceptions();

// The text with its GS1 check digit appended (EAN-13, EAN-8, UPC).
QString AddCheckDigit(const QString& digits);
}
