#include "callerid/CallerIdForms.h"
#include "callerid/CallerLists.h"
#include "callerid/FrmPFTPSetup.h"
#include "callerid/FrmRemoteCID.h"

void CallerIdForms::Register(std::function<void(const QString& number)> router)
{
    FrmRemoteCID::SetRouter(std::move(router));
    FormRegistry::Register(QStringLiteral("FrmSeeidList"), [] { return new FrmSeeidList; });
    FormRegistry::Register(QStringLiteral("FrmSeeIDStanbyList"), [] { return new FrmSeeIDStanbyList; });
    FormRegistry::Register(QStringLiteral("FrmRemoteCID"), [] { return new FrmRemoteCID; });
    FormRegistry::Register(QStringLiteral("FrmPFTPSetup"), [] { return new FrmPFTPSetup; });
}
