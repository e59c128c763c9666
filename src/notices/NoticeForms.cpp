/*
 * Registers the notice windows with the form registry under their own names, each with a factory
 * that builds a new window when called. The list and view forms take the Window role; the save
 * forms take the Editor role and carry a Korean text besides.
 */
#include "notices/NoticeForms.h"
#include "notices/FrmOrdNotc_admin.h"
#include "notices/FrmOrdNotc_save.h"
#include "notices/FrmSNotice_admin.h"
#include "notices/FrmSNotice_save.h"
#include "notices/frmBoard.h"
#include "notices/frmBoard_Save.h"
#include "notices/frmBoard_View.h"
#include "ui/grid/WindowStarts.h"

namespace NoticeForms {
void Register()
{
    using R = FormRegistry::Role;
    // The factories capture nothing and run only when the registry calls them, so registering
    // builds no window by itself.
    FormRegistry::Register(QStringLiteral("frmBoard"), [] { return new frmBoard; }, R::Window);
    FormRegistry::Register(QStringLiteral("frmBoard_Save"), [] { return new frmBoard_Save; }, R::Editor,
                           QStringLiteral("공지사항"));
    FormRegistry::Register(QStringLiteral("frmBoard_View"), [] { return new frmBoard_View; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmOrdNotc_admin"), [] { return new FrmOrdNotc_admin; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmOrdNotc_save"), [] { return new FrmOrdNotc_save; }, R::Editor,
                           QStringLiteral("주문자 공지사항"));
    FormRegistry::Register(QStringLiteral("FrmSNotice_admin"), [] { return new FrmSNotice_admin; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmSNotice_save"), [] { return new FrmSNotice_save; }, R::Editor,
                           QStringLiteral("영업활동"));
}
}
