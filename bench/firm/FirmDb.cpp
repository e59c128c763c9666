#include "FirmDb.h"
#include "core/db/SchemaSetup.h"
#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include <memory>
#include <mysql.h>

namespace FirmDb {
st_mysql* Connect(const QString& socket, const QString& db, QString* err)
{
    MYSQL* c = mysql_init(nullptr);
    mysql_options(c, MYSQL_SET_CHARSET_NAME, "euckr");
    const QByteArray s = socket.toLocal8Bit(), d = db.toLatin1();
    if (!mysql_real_connect(c, "localhost", "root", "", db.isEmpty() ? nullptr : d.constData(), 0, s.constData(), 0)) {
        *err = QString::fromUtf8(mysql_error(c));
        mysql_close(c);
        return nullptr;
    }
    return c;
}

bool Create(st_mysql* c, const QString& db, QString* err)
{
    const QByteArray drop = "DROP DATABASE IF EXISTS `" + db.toLatin1() + '`';
    if (mysql_query(c, drop.constData()) != 0) {
        *err = QString::fromUtf8(mysql_error(c));
        return false;
    }
    return SchemaSetup::CreateDatabase(c, db, err) && mysql_select_db(c, db.toLatin1().constData()) == 0 &&
           SchemaSetup::Apply(c, err);
}

bool ConnectServices(const QString& socket, const QString& db)
{
    auto c = std::make_unique<cMySQL>();
    if (!c->real_connect(QStringLiteral("localhost"), QStringLiteral("root"), QString(), db, 0, socket, 0, false))
        return false;
    modMySQL_Func::ResetConnections();
    modMySQL_Func::g_oMySQL[0] = std::move(c);
    modMySQL_Func::g_iDBIndex = 0;
    modMain::CurUserCode = QStringLiteral("01");
    modMain::CurSiteCode = 1;
    return true;
}
}
