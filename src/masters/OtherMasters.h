#pragma once
// Shared steps of the vehicle, project, market and courier windows.
#include <QString>

namespace OtherMasters {
// Deletes the row of that code; false (with the box) when nothing was
// deleted or the statement failed.
bool DeleteRow(const QString& table, int code);
// Code 1 of the market and courier tables stands for none: never deleted.
bool RefuseReservedRow(int code);
}
