#pragma once
// Booking numbers drawn from the database in one transaction under the
// day's lock, so two workstations never get the same number. A range that
// has run out refuses the draw instead of spilling into the next one.
#include "core/db/SqlValue.h"
#include <QDate>
#include <QString>

namespace WaybillSerial {
struct Drawn {
    bool ok = false;
    int first = 0;         // serials first .. first + count - 1
    QString message;       // why nothing was drawn
};
// count serials of the user's range for the day, after the greatest number
// stored in sale or invoice and every one drawn before; nothing is drawn
// when the range cannot hold them all.
Drawn Draw(const QString& userCode, const QDate& day, int count);

// The statements of one draw inside a transaction that the session has
// opened; Draw runs them on the program's connection.
class Session {
public:
    virtual ~Session() = default;
    // One bound statement; *value gets the first column of its first row.
    // False on failure, with the server's error number in *err.
    virtual bool Exec(const QString& sql, const SqlValues& values, QString* value, long* err) = 0;
};
enum class Step { Drawn, Exhausted, Failed, Retry };
Step DrawIn(Session& s, const QString& userCode, const QDate& day, int count, int* first);
}
