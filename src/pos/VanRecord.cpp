/*
 * Appends fields to one text and measures request values in code page 949 bytes before padding
 * them. A value that is too wide does not stop the building; it is remembered, and the caller
 * finds out through Ok at the end. Refuse and Fits pass the reason on to modVan, while Reason only
 * returns it as text.
 */
#include "pos/VanRecord.h"
#include "core/util/Cp949.h"
#include "core/util/modString.h"
#include "pos/modVan.h"

namespace {
const QString kTooLong = QStringLiteral("입력값이 너무 길어 요청하지 않았습니다.");

QString limitText(const QString& label, int width)
{
    return QStringLiteral("[") + label + QStringLiteral("] 최대 ") + QString::number(width) + QStringLiteral("자리");
}

void setReason(const QString& label, int width) { modVan::SetFailReason(kTooLong, limitText(label, width)); }
}

VanRecord& VanRecord::Fixed(const QString& s)
{
    m_text += s;
    return *this;
}

void VanRecord::check(const QString& value, int width, const QString& label)
{
    // Only the first misfit is kept, so the message names the earliest field. Two Hangul syllables
    // count as 4 bytes here.
    if (m_badLabel.isEmpty() && Cp949::ByteLen(value) > width) {
        m_badLabel = label;
        m_badWidth = width;
    }
}

VanRecord& VanRecord::Left(const QString& value, int width, const QString& label, const QString& fill)
{
    check(value, width, label);
    m_text += modString::rpad(value, short(width), fill);
    return *this;
}

VanRecord& VanRecord::Right(const QString& value, int width, const QString& label, const QString& fill)
{
    check(value, width, label);
    m_text += modString::LPad(value, short(width), fill);
    return *this;
}

VanRecord& VanRecord::Repeat(QChar c, int n)
{
    // n counts characters, which equals bytes only for a single-byte c.
    m_text += QString(n, c);
    return *this;
}

QString VanRecord::Reason() const
{
    return m_badLabel.isEmpty() ? QString() : kTooLong + QStringLiteral("\r\n") + limitText(m_badLabel, m_badWidth);
}

int VanRecord::Bytes() const { return int(Cp949::ByteLen(m_text)); }

QString VanRecord::Refuse() const
{
    if (!m_badLabel.isEmpty())
        setReason(m_badLabel, m_badWidth);
    return {};
}

bool VanRecord::Fits(const QString& value, int width, const QString& label)
{
    if (Cp949::ByteLen(value) <= width)
        return true;
    setReason(label, width);
    return false;
}
