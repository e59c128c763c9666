// The windows of the backup, the purge and the deletion of all work data.
#include "maint/FrmTool_ClearAll.h"
#include "maint/FrmTool_ClearPart.h"
#include "maint/FrmTool_backup.h"

namespace MaintForms {
void RegisterDataTools()
{
    FormRegistry::Register(QStringLiteral("FrmTool_backup"), [] { return new FrmTool_backup; });
    FormRegistry::Register(QStringLiteral("FrmTool_ClearAll"), [] { return new FrmTool_ClearAll; });
    FormRegistry::Register(QStringLiteral("FrmTool_ClearPart"), [] { return new FrmTool_ClearPart; });
}
}
