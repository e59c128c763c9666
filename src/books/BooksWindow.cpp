#include "books/BooksWindow.h"
#include "core/db/modReport.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "ui/controls/ucFindBox.h"
#include <QStringList>

namespace BooksWindow {
int CustomerOrder()
{
    return int(VbVal(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("정렬기준"), QStringLiteral("거래처"),
                                            QStringLiteral("1"))));
}

void SaveCustomerOrder(int index)
{
    VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("정렬기준"), QStringLiteral("거래처"), QString::number(index));
}

void CustomerChoice(const ucFindBox* box, QString& code, QStringList& codes)
{
    code = box->CODE().trimmed();
    codes.clear();
    if (code.isEmpty() && box->GetMultiSelCount() > 0)
        codes = box->SelectedCodes();
}

void ClearWorkTable()
{
    if (modReport::g_oRptConn && modReport::g_oRptConn->State() == AdoConnection::StateOpen)
        modReport::ClearTable(QStringLiteral("prevbaln"));
}
}
