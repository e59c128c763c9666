#pragma once
// Resident registration numbers kept sealed with the firm key (a driver's, a
// patient's): how a window shows one.
#include <QString>

namespace ResidentNo {
// The birth date and the first digit of the back part: "YYMMDD-N******".
QString Mask(const QString& plain);
// The text shown for a stored number: in full with the right to see it,
// masked without; "회사키 미설치" when this workstation has no firm key and
// "******-*******" when its key does not open the number.
QString Shown(const QString& stored, bool mayRead);
}
