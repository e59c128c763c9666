/*
 * Sets up a search dialog over the constrt table and narrows it to one customer when the caller
 * names one. Form_Load clears the customer and ApplyFilter sets it, so the filter has to arrive
 * after the load. ExtraConditions turns that shared customer into SQL, PrepareEditor hands it to
 * the editor, and SyncUpdate compares it with what the editor holds.
 */
#include "masters/FrmConst_sel.h"
#include "core/util/LoginState.h"
#include "core/util/modMsgBox.h"
#include "masters/FrmConst_save.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"

namespace {
MasterPickerForm::Setup setup()
{
    MasterPickerForm::Setup s;
    s.from = QStringLiteral("constrt");
    s.select = QStringLiteral("code, constname, overdate, bigo");
    s.order = QStringLiteral("constname, code");
    s.findFields = {{QStringLiteral("공사명"), QStringLiteral("constname"), QStringLiteral("*s*"), true},
                    {QStringLiteral("완료일"), QStringLiteral("overdate"), QStringLiteral("*s*")},
                    {QStringLiteral("메모"), QStringLiteral("bigo"), QStringLiteral("*s*")}};
    ListColumn code = ListColumn::Field(QStringLiteral("CODE"), 5, QStringLiteral("code"));
    code.hidden = true;
    s.columns = {
        ListColumn::Field(QStringLiteral("공사명"), 50.62, QStringLiteral("constname")),
        ListColumn::Field(QStringLiteral("완료일"), 11, QStringLiteral("overdate")),
        ListColumn::Field(QStringLiteral("메모"), 25.5, QStringLiteral("bigo")),
        code,
    };
    // Both positions count from 1 in s.columns: the hidden code is fourth and the name first.
    // Reordering the columns means changing these numbers too.
    s.resultCode = 4;
    s.resultName = 1;
    s.makeEditor = [] { return new FrmConst_save; };
    return s;
}
}

FrmConst_sel::FrmConst_sel(QWidget* parent)
    : MasterPickerForm(QStringLiteral("FrmConst_sel"), QStringLiteral("공사 검색"), setup(), parent)
{
}

void FrmConst_sel::Form_Load()
{
    m_custCode.clear();
    m_custName.clear();
    MasterPickerForm::Form_Load();
}

void FrmConst_sel::ApplyFilter(const QString& sExtra)
{
    if (!sExtra.isEmpty()) {
        // "12", NUL, "Kim" gives code 12 and name Kim; without a NUL the name becomes empty. An
        // empty sExtra keeps the customer as it was.
        m_custCode = sExtra.section(QChar(0), 0, 0);
        m_custName = sExtra.section(QChar(0), 1, 1);
    }
    SetCaption(QStringLiteral("공사 검색 (거래처: ") + m_custName + QLatin1Char(')'));
}

void FrmConst_sel::ExtraConditions(QStringList& where, MasterValues& values) const
{
    // A customer's projects of every site; without one, the site's projects.
    if (HasCustomer()) {
        where << QStringLiteral("ccode = ?");
        values << m_custCode;
    } else {
        where << QStringLiteral("ocode = ?");
        values << int(modMain::CurSiteCode);
    }
}

void FrmConst_sel::PrepareEditor(MasterEditorForm* ed, int mode)
{
    // Only mode 1 passes the customer on; in other modes the editor keeps its own.
    if (mode == 1)
        static_cast<FrmConst_save*>(ed)->SetCustomer(m_custCode, m_custName);
}

void FrmConst_sel::SyncUpdate(MasterEditorForm* frm, int eUpdateMode)
{
    auto* e = static_cast<FrmConst_save*>(frm);
    if (HasCustomer() && e->CustCode() != m_custCode) {
        modMsgBox::MsgInfo(QStringLiteral("거래처가 변경되었기 때문에 검색목록에서 제외 되며\n\n해당 거래처로 검색시 "
                                          "나타납니다."));
        // Mode 2 means the project already has a row here, which must go; otherwise there is no
        // row to take out.
        if (eUpdateMode == 2 && spList()->ActiveRow() > 0) {
            int row = -2;
            modSpread60::DeleteSpreadRow(spList(), row, false, true);
        }
        return;
    }
    MasterPickerForm::SyncUpdate(frm, eUpdateMode);
}
