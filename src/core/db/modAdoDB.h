#pragma once
// Local database files of the workstation (report work database, purge
// archives, postcode files): opening a file and opening a record set on it,
// each with its own messages. The release service CloseAdoObject is declared
// with the record set (Recordset.h).
#include "core/db/AdoConnection.h"
#include "core/db/Recordset.h"
#include <QString>

namespace modAdoDB {
// Cursor, lock and command options the callers pass.
enum : long {
    adOpenForwardOnly = 0, adOpenStatic = 3,
    adLockReadOnly = 1, adLockOptimistic = 3,
    adCmdText = 1, adCmdTable = 2,
};

// The connection string for a local file: the provider, the file and, when
// a password is given, the password part.
QString JetConnectionString(const QString& filePath, const QString& password);

// Opens the file on the caller's connection: timeout 30 s, client cursor.
// Any failure shows the warning "DB 연결 실패" with the error and returns false.
bool OpenJetDatabase(AdoConnection& conn, const QString& filePath, const QString& password);

// Replaces rs with a record set of the source (SQL text, or a table name with
// options adCmdTable). Never raises: a failure shows its box (by error number)
// and returns false with rs empty.
bool OpenAdoRecordset(AdoConnection* conn, RecordsetPtr& rs, const QString& source,
                      long cursorType, long lockType, long options);
}
