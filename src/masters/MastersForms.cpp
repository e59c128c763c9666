#include "masters/MastersForms.h"
#include "masters/FrmAcnt_save.h"
#include "masters/FrmAcnt_sel.h"
#include "masters/FrmBBook_admin.h"
#include "masters/FrmBBook_save.h"
#include "masters/FrmBBook_sel.h"
#include "masters/FrmBNote_save.h"
#include "masters/FrmBNote_sel.h"
#include "masters/FrmCRCard_admin.h"
#include "masters/FrmCRCard_save.h"
#include "masters/FrmCRCard_sel.h"
#include "masters/FrmSTL_sel.h"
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
    FormRegistry::Register(QStringLiteral("FrmBBook_admin"), [] { return new FrmBBook_admin; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmBBook_save"), [] { return new FrmBBook_save; }, R::Editor,
                           QStringLiteral("은행계좌"));
    FormRegistry::Register(QStringLiteral("FrmBBook_sel"), [] { return new FrmBBook_sel; }, R::Picker,
                           QStringLiteral("은행계좌"));
    FormRegistry::Register(QStringLiteral("FrmCRCard_admin"), [] { return new FrmCRCard_admin; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmCRCard_save"), [] { return new FrmCRCard_save; }, R::Editor,
                           QStringLiteral("신용카드"));
    FormRegistry::Register(QStringLiteral("FrmCRCard_sel"), [] { return new FrmCRCard_sel; }, R::Picker,
                           QStringLiteral("신용카드"));
    FormRegistry::Register(QStringLiteral("FrmSTL_sel"), [] { return new FrmSTL_sel; }, R::Picker,
                           QStringLiteral("결제구분"));
    FormRegistry::Register(QStringLiteral("FrmBNote_save"), [] { return new FrmBNote_save; }, R::Editor,
                           QStringLiteral("어음"));
    FormRegistry::Register(QStringLiteral("FrmBNote_sel"), [] { return new FrmBNote_sel; }, R::Picker,
                           QStringLiteral("어음"));
    FormRegistry::Register(QStringLiteral("FrmAcnt_save"), [] { return new FrmAcnt_save; }, R::Editor,
                           QStringLiteral("계정"));
    FormRegistry::Register(QStringLiteral("FrmAcnt_sel"), [] { return new FrmAcnt_sel; }, R::Picker,
                           QStringLiteral("계정"));
}
}
