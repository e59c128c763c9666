/*
 * Registers the class tree, the price percentages and the set editor, and opens each as a modal
 * window after its own check: the user's right, the use of base prices, or a class for a new set
 * to go in. The tree and the percentages share one helper that gets the window by name, while the
 * set editor is made directly because its mode has to be set before it is shown.
 */
#include "masters/ProductClassForms.h"
#include "core/db/modMain_SQL.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "masters/FrmProd_class.h"
#include "masters/FrmProd_saveset.h"
#include "masters/FrmProd_util_pricepct.h"
#include "ui/controls/MasterData.h"

#include <QCheckBox>

namespace ProductClassForms {
void Register()
{
    using R = FormRegistry::Role;
    FormRegistry::Register(QStringLiteral("FrmProd_class"), [] { return new FrmProd_class; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmProd_util_pricepct"), [] { return new FrmProd_util_pricepct; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmProd_saveset"), [] { return new FrmProd_saveset; }, R::Editor,
                           QStringLiteral("세트"));
}

namespace {
bool openModal(const QString& name, QWidget* owner)
{
    TaskForm* f = FormRegistry::Get(name);
    if (!f)
        return false;
    f->ShowModal(owner);
    // The window may have been unloaded while it was shown, so the pointer is only compared with
    // the registry's entry before it is used again.
    if (FormRegistry::Find(name) == f)
        f->Unload();
    return true;
}
}

bool OpenClassTree(QWidget* owner)
{
    if (!modMain_SQL::PassAuthority(QStringLiteral("FRMPROD_CLASS"), QStringLiteral("상품분류 관리")))
        return false;
    return openModal(QStringLiteral("FrmProd_class"), owner);
}

bool OpenPricePct(QWidget* owner)
{
    // With base prices off the right is not asked at all.
    if (!modMain::UseBasePrice ||
        !modMain_SQL::PassAuthority(QStringLiteral("FrmProd_util_pricepct"), QStringLiteral("대분류별 단가율 설정")))
        return false;
    return openModal(QStringLiteral("FrmProd_util_pricepct"), owner);
}

bool ClassTreeFirst(QWidget* owner)
{
    const MasterRows q = MasterData::Query(QStringLiteral("SELECT COUNT(*) AS n FROM pclass WHERE plevel = 2"));
    if (q.Failed())
        return true;
    if (q.Count() > 0 && VbVal(q.Value(0, QStringLiteral("n"))) > 0)
        return false;
    modMsgBox::MsgInfo(QStringLiteral("등록된 대분류가 하나도 없습니다. 먼저, 대분류를 등록하세요."));
    OpenClassTree(owner);
    return true;
}

bool OpenSetEditor(int mode, const QString& classcode, QWidget* caller, const QString& code)
{
    // Only a new set without a class needs this; an edit, a copy or a given class goes straight
    // on.
    if (mode == 1 && classcode.isEmpty() && ClassTreeFirst(caller))
        return false;
    auto* w = static_cast<FrmProd_saveset*>(FormRegistry::Make(QStringLiteral("FrmProd_saveset")));
    if (!w)
        return false;
    // A new set drops any code passed in, so it cannot open on an existing set.
    w->SetFormMode(mode, classcode, caller, mode == 1 ? QString() : code);
    if (mode == 1) {
        w->chkContinueAdd()->setVisible(true);
        w->chkContinueAdd()->setChecked(true);
    }
    w->ShowModal(caller);
    if (FormRegistry::LoadedForms().contains(w))
        w->Unload();
    return true;
}
}
