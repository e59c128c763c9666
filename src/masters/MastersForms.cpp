#include "masters/MastersForms.h"
#include "masters/FrmOffice_admin.h"
#include "masters/FrmOffice_save.h"
#include "masters/FrmOffice_sel.h"
#include "masters/FrmSHouse_admin.h"
#include "masters/FrmSHouse_save.h"
#include "masters/FrmSHouse_sel.h"

namespace MastersForms {
void Register()
{
    using R = FormRegistry::Role;
    FormRegistry::Register(QStringLiteral("FrmOffice_admin"), [] { return new FrmOffice_admin; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmOffice_save"), [] { return new FrmOffice_save; }, R::Editor,
                           QStringLiteral("사업장"));
    FormRegistry::Register(QStringLiteral("FrmOffice_sel"), [] { return new FrmOffice_sel; }, R::Picker,
                           QStringLiteral("사업장"));
    FormRegistry::Register(QStringLiteral("FrmSHouse_admin"), [] { return new FrmSHouse_admin; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmSHouse_save"), [] { return new FrmSHouse_save; }, R::Editor,
                           QStringLiteral("창고"));
    FormRegistry::Register(QStringLiteral("FrmSHouse_sel"), [] { return new FrmSHouse_sel; }, R::Picker,
                           QStringLiteral("창고"));
}
}
