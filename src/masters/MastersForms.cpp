/*
 * Enters the master windows in the form registry, so that other code can open them by name without
 * their headers. Each entry joins a name to a function that makes the window, and registering
 * constructs none of them. Editors and pickers also carry the caption of the record they handle,
 * and plain windows carry none.
 */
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
#include "masters/FrmCust_addTel.h"
#include "masters/FrmCust_admin.h"
#include "masters/FrmCust_memo.h"
#include "masters/FrmCust_save.h"
#include "masters/FrmCust_sel.h"
#include "masters/FrmInvnBase_spr.h"
#include "masters/FrmOffice_custlink.h"
#include "masters/FrmRecvPoint.h"
#include "masters/frmBasePoint_spr.h"
#include "masters/FrmOffice_admin.h"
#include "masters/FrmOffice_save.h"
#include "masters/FrmOffice_sel.h"
#include "masters/FrmSHouse_admin.h"
#include "masters/FrmSHouse_save.h"
#include "masters/FrmSHouse_sel.h"

namespace MastersForms {
// Has to run before a window is looked up by name. The names are plain strings: a misspelt one
// still compiles and shows up only when the lookup finds nothing.
void Register()
{
    using R = FormRegistry::Role;
    // The function returns a new window without a parent, and nothing here keeps the pointer, so
    // whoever has it made has to look after it.
    FormRegistry::Register(QStringLiteral("FrmOffice_admin"), [] { return new FrmOffice_admin; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmOffice_save"), [] { return new FrmOffice_save; }, R::Editor,
                           QStringLiteral("사업장"));
    // Picker and editor of the same record share one caption, here 사업장. Change both together so
    // that they still match.
    FormRegistry::Register(QStringLiteral("FrmOffice_sel"), [] { return new FrmOffice_sel; }, R::Picker,
                           QStringLiteral("사업장"));
    FormRegistry::Register(QStringLiteral("FrmSHouse_admin"), [] { return new FrmSHouse_admin; }, R::Window);
    // The caption equals the entity name that FrmSHouse_save gives in its own setup.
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
    // This picker has no editor under its caption. Its rows come from bank accounts and cards,
    // which have their own editors above, and from the fixed cash line.
    FormRegistry::Register(QStringLiteral("FrmSTL_sel"), [] { return new FrmSTL_sel; }, R::Picker,
                           QStringLiteral("결제구분"));
    // Notes, and the accounts after them, are entered as an editor and a picker only, with no list
    // window beside them.
    FormRegistry::Register(QStringLiteral("FrmBNote_save"), [] { return new FrmBNote_save; }, R::Editor,
                           QStringLiteral("어음"));
    FormRegistry::Register(QStringLiteral("FrmBNote_sel"), [] { return new FrmBNote_sel; }, R::Picker,
                           QStringLiteral("어음"));
    FormRegistry::Register(QStringLiteral("FrmAcnt_save"), [] { return new FrmAcnt_save; }, R::Editor,
                           QStringLiteral("계정"));
    FormRegistry::Register(QStringLiteral("FrmAcnt_sel"), [] { return new FrmAcnt_sel; }, R::Picker,
                           QStringLiteral("계정"));
    FormRegistry::Register(QStringLiteral("FrmCust_admin"), [] { return new FrmCust_admin; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmCust_save"), [] { return new FrmCust_save; }, R::Editor,
                           QStringLiteral("거래처"));
    FormRegistry::Register(QStringLiteral("FrmCust_sel"), [] { return new FrmCust_sel; }, R::Picker,
                           QStringLiteral("거래처"));
    // The remaining entries are plain windows that take neither the editor nor the picker role, so
    // they pass no caption.
    FormRegistry::Register(QStringLiteral("FrmCust_addTel"), [] { return new FrmCust_addTel; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmCust_memo"), [] { return new FrmCust_memo; }, R::Window);
    // This class has no include of its own above; it comes in with one of the other headers.
    FormRegistry::Register(QStringLiteral("FrmCust_memoFind"), [] { return new FrmCust_memoFind; }, R::Window);
    FormRegistry::Register(QStringLiteral("frmBasePoint_spr"), [] { return new frmBasePoint_spr; }, R::Window);
    // The role is Window although the form constructs itself as Kind::Dialog. The role says how
    // the registry files it, the kind is passed to TaskForm.
    FormRegistry::Register(QStringLiteral("FrmRecvPoint"), [] { return new FrmRecvPoint; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmInvnBase_spr"), [] { return new FrmInvnBase_spr; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmOffice_custlink"), [] { return new FrmOffice_custlink; }, R::Window);
}
}
