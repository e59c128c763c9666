#include "masters/modCashBook_Link.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"

#include <QComboBox>

namespace modCashBook_Link {
QString GetCashTypeName(int nType)
{
    switch (nType) {
    case 1:
        return QStringLiteral("현금");
    case 2:
        return QStringLiteral("통장");
    case 3:
        return QStringLiteral("카드");
    default:
        return {};
    }
}

void FillAccountCombo(QComboBox* cmb, bool bAddBlank, const QString& sWhere)
{
    cmb->clear();
    if (bAddBlank)
        cmb->addItem(QString());
    const SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT name FROM accounts ") + sWhere +
                                             QStringLiteral(" ORDER BY name"));
    for (const SqlRow& r : q.Rows())
        cmb->addItem(r.Text(0));
    cmb->setCurrentIndex(-1);
}

void FillSTLDtl(QComboBox* cmb, long nKind, bool bShowHidden, long& nOCode, bool bAddAll)
{
    if (nOCode == -1)
        nOCode = modMain::CurSiteCode;
    cmb->clear();
    if (bAddAll)
        cmb->addItem(QStringLiteral("전체"), 0);
    SqlResult q;
    if (nKind == 1) {
        cmb->addItem(QStringLiteral("현금"), 0);
    } else if (nKind == 2 || nKind == 6) {
        QString sql = QStringLiteral("SELECT code, TRIM(CONCAT(bkname, ' ', name, ' ', number)) FROM bankbook WHERE 1 = 1");
        SqlValues values;
        if (nOCode != 0) {
            sql += QStringLiteral(" AND ocode = ?");
            values.push_back(int(nOCode));
        }
        if (!bShowHidden)
            sql += QStringLiteral(" AND hidden = 0");
        q = modMySQL_Func::Query(sql + QStringLiteral(" ORDER BY bkname, name"), values);
    } else if (nKind == 3 || nKind == 5) {
        q = modMySQL_Func::Query(QStringLiteral("SELECT code, TRIM(name) FROM crcard") +
                                 (bShowHidden ? QString() : QStringLiteral(" WHERE hidden = 0")) +
                                 QStringLiteral(" ORDER BY name"));
    }
    for (const SqlRow& r : q.Rows())
        cmb->addItem(r.Text(1), r.Int(0));
    const bool funds = nKind == 2 || nKind == 3 || nKind == 5 || nKind == 6;
    cmb->setCurrentIndex(funds && cmb->count() > 0 ? 0 : -1);
}

}
