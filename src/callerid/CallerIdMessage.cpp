#include "callerid/CallerIdMessage.h"
#include "core/util/Cp949.h"

namespace CallerIdMessage {
namespace {
constexpr int kHead = 15;  // positions 1 to 15
bool NumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '*' || c == '#'; }
bool Padding(char c) { return c == '\0' || c == ' '; }
}

Result Parse(const QByteArray& record)
{
    Result r;
    if (record.size() < 3) {
        r.status = Status::TooShort;
        return r;
    }
    if (record[2] != 'C') {
        r.status = Status::OtherEvent;
        return r;
    }
    if (record.size() < kHead) {
        r.status = Status::TooShort;
        return r;
    }
    const int n = qMin(int(quint8(record[kHead - 1])), int(record.size()) - kHead);
    if (quint8(record[kHead - 1]) == 0) {
        r.status = Status::NoLength;
        return r;
    }
    const QByteArray field = record.mid(kHead, n);
    int end = 0;
    while (end < field.size() && NumberChar(field[end]))
        ++end;
    bool tailClean = true;
    for (int i = end; i < field.size(); ++i)
        tailClean = tailClean && Padding(field[i]);
    if (!tailClean || !IsNumber(QString::fromLatin1(field.left(end)))) {
        r.status = Status::BadNumber;
        return r;
    }
    r.status = Status::Caller;
    r.line = Cp949::ToUnicode(record.mid(1, 1));
    r.number = QString::fromLatin1(field.left(end));
    return r;
}

bool IsNumber(const QString& n)
{
    if (n.isEmpty() || n.size() > 20 || n.front() == u'-')
        return false;
    bool digits = false;
    for (const QChar c : n) {
        if (c.unicode() > 0x7f || !NumberChar(char(c.unicode())))
            return false;
        digits = digits || c.isDigit();
    }
    return digits;
}

QString Reason(Status s)
{
    switch (s) {
    case Status::Caller:
        return QString();
    case Status::OtherEvent:
        return QStringLiteral("수신번호가 아닌 장치 메시지입니다.");
    case Status::TooShort:
        return QStringLiteral("장치 메시지의 길이가 너무 짧습니다.");
    case Status::NoLength:
        return QStringLiteral("장치 메시지에 번호 길이가 없습니다.");
    case Status::BadNumber:
        return QStringLiteral("장치 메시지의 번호가 올바르지 않습니다.");
    }
    return QString();
}
}
