/*
 * Builds the connection string, opens the file with it and runs queries on the opened connection.
 * A caller opens the connection first, since a record set is refused on one that is not open. Both
 * opening functions turn a VbError into a message box and a false return; an exception of another
 * type passes through to the caller.
 */
#include "core/db/modAdoDB.h"
#include "core/util/AppEnv.h"
#include "core/util/modMsgBox.h"
#include <QFileInfo>

namespace modAdoDB {

QString JetConnectionString(const QString& filePath, const QString& password)
{
    QString s = QStringLiteral("Provider=SQLite;Data Source=") + filePath;
    if (!password.isEmpty())
        s += QStringLiteral(";Database Password=") + password;
    return s;
}

bool OpenJetDatabase(AdoConnection& conn, const QString& filePath, const QString& password)
{
    try {
        conn.ConnectionString = JetConnectionString(filePath, password);
        conn.ConnectionTimeout = 30;
        conn.CursorLocation = AdoConnection::adUseClient;
        conn.Open();
        return true;
    } catch (const VbError& e) {
        modMsgBox::MsgWarn(QStringLiteral("DB 연결 실패\r\n") + QString::number(e.number)
                               + QStringLiteral(" : ") + e.description,
                           QStringLiteral("오류"));
        return false;
    }
}

bool OpenAdoRecordset(AdoConnection* conn, RecordsetPtr& rs, const QString& source,
                      long cursorType, long lockType, long options)
{
    // Closed before any check, so the caller's earlier record set is gone even when the new one
    // fails to open.
    CloseAdoObject(rs);
    try {
        // A null or closed connection is thrown as error 91 to reach the handler below, like a
        // failed query. The null test comes first because State() is called through the pointer.
        if (!conn || conn->State() != AdoConnection::StateOpen)
            throw VbError(91, QStringLiteral("modAdoDB"),
                          QStringLiteral("Object variable or With block variable not set"));
        QString sql = source;
        // With adCmdTable, a source of "work" becomes "SELECT * FROM work"; under other options
        // the source runs as given.
        if (options == adCmdTable)
            sql = QStringLiteral("SELECT * FROM ") + source;
        rs = conn->OpenRecordset(sql);
        return true;
    } catch (const VbError& e) {
        const QString cr = QStringLiteral("\r");
        QString text, title;
        switch (e.number) {
        case 91:
            text = QStringLiteral("Data Base MDB가 선언되지 않았습니다.") + cr + source;
            title = QStringLiteral("MDB 오류");
            break;
        case 3011:
            text = QStringLiteral("Jet Data Base Engine의 식을 확인하세요.") + cr + source;
            title = QStringLiteral("Query");
            break;
        case 3261:
            text = e.description + cr + source;
            title = QStringLiteral("MDB 오류");
            break;
        default:
            text = e.description + cr + source;
            title = QStringLiteral("ERROR");
        }
        rs.reset();
        modMsgBox::MsgInfo(text, title);
        return false;
    }
}
}
