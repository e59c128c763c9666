#include "app/FrmLUser_sel.h"
#include "app/FrmLUser_admin.h"
#include "app/FrmLUser_save.h"
#include "app/FrmReLogin.h"
#include "app/fBMacAddress.h"

namespace {
MasterPickerForm::Setup setup()
{
    MasterPickerForm::Setup s;
    s.from = QStringLiteral("local_user");
    s.select = QStringLiteral("code, name, telno, hpno, addr1, addr2, bigo");
    s.where = QStringLiteral("hidden = 0 AND hidden2 = 0");
    s.order = QStringLiteral("name, code");
    s.useFieldList = false;
    s.findFields = {{QStringLiteral("코드"), QStringLiteral("code"), QStringLiteral("="), true},
                    {QStringLiteral("성명"), QStringLiteral("name"), QStringLiteral("*s*"), true}};
    s.columns = {
        ListColumn::Field(QStringLiteral("코드"), 5, QStringLiteral("code")),
        ListColumn::Field(QStringLiteral("성명"), 13.25, QStringLiteral("name")),
        ListColumn::Made(QStringLiteral("연락처"), 12.63,
                         [](const MasterRecord& r) { return FirstFilled(r, {"telno", "hpno"}); }),
        ListColumn::Made(QStringLiteral("주소"), 34.6, [](const MasterRecord& r) { return Joined(r, "addr1", "addr2"); }),
        ListColumn::Field(QStringLiteral("메모"), 21.37, QStringLiteral("bigo")),
    };
    s.makeEditor = [] { return new FrmLUser_save; };
    return s;
}
}

FrmLUser_sel::FrmLUser_sel(QWidget* parent)
    : MasterPickerForm(QStringLiteral("FrmLUser_sel"), QStringLiteral("담당자 검색"), setup(), parent)
{
}

void RegisterUsersForms()
{
    using R = FormRegistry::Role;
    FormRegistry::Register(QStringLiteral("FrmLUser_admin"), [] { return new FrmLUser_admin; });
    FormRegistry::Register(QStringLiteral("FrmReLogin"), [] { return new FrmReLogin; });
    FormRegistry::Register(QStringLiteral("fBMacAddress"), [] { return new fBMacAddress; });
    FormRegistry::Register(QStringLiteral("fBMacAddress_Save"), [] { return new fBMacAddress_Save; });
    FormRegistry::Register(QStringLiteral("FrmLUser_sel"), [] { return new FrmLUser_sel; }, R::Picker,
                           QStringLiteral("담당자"));
    FormRegistry::Register(QStringLiteral("FrmLUser_save"), [] { return new FrmLUser_save; }, R::Editor,
                           QStringLiteral("사용자"));
}
