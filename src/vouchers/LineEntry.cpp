#include "vouchers/LineEntry.h"
#include "core/db/modMain_SQL_Trans_Price.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/FormKit.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {
const QString kRecSep = QStringLiteral("|") + QChar(0) + QChar(0) + QStringLiteral("|");
// Enter in a lookup box that holds its record, before the box tabs on.
class EnterWhenFoundFilter : public QObject {
public:
    EnterWhenFoundFilter(ucFindBox* box, std::function<void()> goOn) : QObject(box), m_box(box), m_goOn(std::move(goOn))
    {
        box->txtName()->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || m_box->CODE().isEmpty())
            return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        m_goOn();
        return true;
    }

private:
    ucFindBox* m_box;
    std::function<void()> m_goOn;
};
}

namespace LineEntry {
void FocusGoesOn(TaskForm* form, QWidget* first) { form->SetFirstControl(first); }

void KeysToCell(fpSpread* sp, int col, int row)
{
    if (row < 1 || row > sp->MaxRows() || !sp->isVisible() || !sp->isEnabled())
        return;
    sp->setFocus();
    sp->SetActiveCell(col, row);
    // An editor closed as the focus went elsewhere opens again: a grid
    // without one would lose the first key.
    if (sp->EditModePermanent() && sp->ActiveCol() == col && sp->ActiveRow() == row)
        sp->SetEditMode(true);
}

void KeysToEntryRow(fpSpread* sp, int col) { KeysToCell(sp, col, sp->MaxRows()); }

void EnterWhenFound(ucFindBox* box, std::function<void()> goOn) { new EnterWhenFoundFilter(box, std::move(goOn)); }

void CustomerEnterGoesOn(ucFindBox* cust, ucFindBox* site, fpSpread* sp, int col)
{
    EnterWhenFound(cust, [site, sp, col] {
        if (site && site->isVisible() && site->isEnabled())
            site->txtName()->setFocus();
        else
            KeysToEntryRow(sp, col);
    });
}

QHBoxLayout* CustomerSiteRow(QWidget* owner, ucFindBox*& cust, ucFindBox*& site)
{
    auto* row = new QHBoxLayout;
    cust = new ucFindBox(owner);
    cust->setObjectName(QStringLiteral("fbCust"));
    site = new ucFindBox(owner);
    site->setObjectName(QStringLiteral("fbConst"));
    site->SetFindType(6);
    row->addWidget(cust, 3);
    row->addWidget(site, 2);
    return row;
}

void SiteNeedsCustomer(ucFindBox* cust, ucFindBox* site)
{
    QObject::connect(site, &ucFindBox::KeyPress, site, [cust](short& k) {
        if (k == VbKeys::Return && cust->CODE().isEmpty()) {
            k = 0;
            modMsgBox::MsgInfo(QStringLiteral("먼저 거래처를 입력하세요."));
            cust->txtName()->setFocus();
        }
    });
}

void ShowCustomerSite(ucFindBox* cust, ucFindBox* site, const QString& ccode, int gcode)
{
    cust->SetCODE(ccode);
    cust->FindName(ccode);
    if (gcode != 0) {
        site->SetCODE(QString::number(gcode));
        site->FindName(QString::number(gcode));
    }
}

void ClearCustomerSite(ucFindBox* cust, ucFindBox* site, bool keepCust)
{
    if (!keepCust) {
        cust->SetText(QString());
        cust->SetCODE(QString());
    }
    site->SetText(QString());
    site->SetCODE(QString());
}

bool ShowSlipCustomer(ucFindBox* cust, ucFindBox* site, std::span<QLabel* const> info, SlipCustomer& c)
{
    for (QLabel* l : info)
        l->clear();
    c = SlipCustomer();
    const QString code = cust->CODE();
    if (code.isEmpty())
        return false;
    const SqlResult r = modMySQL_Func::Query(QStringLiteral("SELECT telno1, fax, sale_dc, multypriceno, charge, loginid, addr1, addr2 "
                                                            "FROM customer WHERE code = ?"),
                                             {code});
    if (!r.Ok() || r.Empty())
        return false;
    const SqlRow row = r.Row(0);
    c.tel = row.Text(0);
    c.fax = row.Text(1);
    c.dc = row.Num(2);
    c.grade = row.Int(3);
    c.charge = row.Text(4);
    c.loginid = row.Text(5);
    c.addr1 = row.Text(6);
    c.addr2 = row.Text(7);
    info[0]->setText(c.tel);
    info[1]->setText(c.fax);
    site->SetFilterVal(code + QChar(0) + cust->Text());
    return true;
}

QStringList FirstPicked(const QString& records, QString& rest)
{
    const int sep = records.indexOf(kRecSep);
    rest = sep < 0 ? QString() : records.mid(sep);
    return (sep < 0 ? records : records.left(sep)).split(QChar(0));
}

bool NextPicked(QString& rest, QStringList& fields)
{
    if (rest.isEmpty() || !rest.contains(kRecSep))
        return false;
    rest = rest.mid(rest.indexOf(kRecSep) + kRecSep.size());
    const int next = rest.indexOf(kRecSep);
    fields = (next < 0 ? rest : rest.left(next)).split(QChar(0));
    return true;
}

bool CustomerRefused(ucFindBox* box, int adminMay)
{
    const QString stop = modMySQL_Func::GetSqlValue(QStringLiteral("SELECT salestop FROM customer WHERE code = ?"), {box->CODE()});
    if (stop != QLatin1String("1"))
        return false;
    if (modMain::CurUserCode == QLatin1String("00") && adminMay == 1) {
        modMsgBox::MsgInfo(box->Text() + QStringLiteral("는『거래중지』업체지만\r\n환경설정에 의해 관리자는 처리가능합니다."));
        return false;
    }
    modMsgBox::MsgInfo(box->Text() + QStringLiteral("는『거래중지』업체입니다."));
    box->SetText(QString());
    box->SetCODE(QString());
    box->txtName()->setFocus();
    return true;
}

bool SizeNoticeOn()
{
    return VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("규격수정MSGSKIP"),
                                  QStringLiteral("0")) == QLatin1String("0");
}

bool SizeEditConfirmed(const QString& title)
{
    const QString q = QStringLiteral("규격을 직접 수정할 경우 납품처리시 재고관리가 제대로 되지 않습니다.\r\n\r\n"
                                     "임의발행한 상품이 아닐 경우는 상품명칸에서 검색을 하세요.\r\n\r\n"
                                     "그래도, 수정을 하시겠습니까?\r\n\r\n"
                                     "※이 메시지를 숨기고 싶을 경우 [환경설정]의 [전표]탭 부분에 있는\r\n"
                                     "[규격 수정시 안내 메시지 생략]의 체크를 해제하세요.");
    return modMsgBox::MsgYesNo(q, title, true) == modMsgBox::AnsYes;
}

void PriceTyped(double price, const QString& pcode, const QString& date, const QString& ccode, int side)
{
    if (modMain::BasePriceChange[size_t(side)] == 1)
        modMain_SQL_Trans::UpdateProdPrice(price, pcode, side);
    if (modMain::UseSpecialPrice == 1 &&
        modMsgBox::MsgYesNo(QStringLiteral("입력하신 단가를 특별단가로 관리하겠습니까?\r\n\r\n"
                                           "특별단가로 관리할 경우, 앞으로 해당 거래처와 상품에 대해\r\n"
                                           "입력된 단가가 자동으로 입력됩니다."),
                            QStringLiteral("특별단가"), true) == modMsgBox::AnsYes)
        modMain_SQL_Trans::SaveSpecialPrice(date, price, pcode, ccode, side);
}

bool PutNextPicked(fpSpread* sp, QString& rest, int& row, const PickedCols& cols, const std::function<void()>& addEntryRow,
                   QStringList& fields)
{
    if (!NextPicked(rest, fields))
        return false;
    ++row;
    if (row > sp->MaxRows())
        addEntryRow();
    sp->SetText(cols.pcode, row, fields.value(0));
    if (cols.bcode)
        sp->SetText(cols.bcode, row, fields.value(3));
    if (cols.code2)
        sp->SetText(cols.code2, row, fields.value(7));
    sp->SetText(cols.name, row, fields.value(1));
    sp->SetText(cols.norm, row, fields.value(2));
    sp->SetText(cols.unit, row, fields.value(5));
    sp->SetText(cols.qnt, row, modMath::DecimalText(VbVal(fields.value(6))));
    return true;
}

QHBoxLayout* CustomerHint(QWidget* owner, const QString& text, QLabel*& hint, QCheckBox*& hide)
{
    hint = new QLabel(text, owner);
    hint->setObjectName(QStringLiteral("pnlHighLight"));
    hint->setStyleSheet(QStringLiteral("background: #ffffc0; color: #c00000; padding: 2px;"));
    hide = new QCheckBox(QStringLiteral("숨김"), owner);
    auto* row = new QHBoxLayout;
    row->addWidget(hint, 1);
    row->addWidget(hide);
    return row;
}

void PickedUnitQnt(fpSpread* sp, int row, int unitCol, int qntCol, const QStringList& first, bool entry)
{
    if (first.size() > 4) {
        sp->SetText(unitCol, row, QString(first.value(4)).remove(QLatin1Char('|')));
        if (entry)
            sp->SetText(qntCol, row, modMath::DecimalText(VbVal(QString(first.value(5)).remove(QLatin1Char('|')))));
    }
    if (VbVal(sp->GetText(qntCol, row)) == 0)
        sp->SetText(qntCol, row, QStringLiteral("1"));
}

void WireGrid(TaskForm* frm, fpSpread* sp, const GridHandlers& h)
{
    QObject::connect(sp, &fpSpread::EditModeChanged, frm, [frm, f = h.editMode](int c, int r, int mode, bool changed) {
        frm->Guarded("spList_EditMode", [&] { f(c, r, mode, changed); });
    });
    QObject::connect(sp, &fpSpread::KeyDown, frm, [frm, f = h.keyDown](int* key, int shift) {
        frm->Guarded("spList_KeyDown", [&] { f(key, shift); });
    });
    QObject::connect(sp, &fpSpread::LeaveCell, frm, [frm, f = h.leaveCell](int c, int r, int nc, int nr, bool* cancel) {
        frm->Guarded("spList_LeaveCell", [&] { f(c, r, nc, nr, cancel); });
    });
    FormKit::WireGridLayout(frm, sp);
}

void LinesShown(TaskForm* frm, fpSpread* sp, int rows, int nameCol, const std::function<void()>& addEntryRow)
{
    if (rows == 0 && frm->Visible())
        modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
    addEntryRow();
    sp->SetReDraw(true);
    sp->SetActiveCell(nameCol, sp->MaxRows());
    if (frm->Visible())
        sp->setFocus();
}

void FoldBoxColumns(fpSpread* sp, int nameCol, int boxCol, int normCol, int pieceCol)
{
    if (modMain::UseBoxQty != 0)
        return;
    sp->SetColWidth(nameCol, sp->ColWidth(nameCol) + sp->ColWidth(boxCol));
    sp->SetColWidth(normCol, sp->ColWidth(normCol) + sp->ColWidth(pieceCol));
    modSpread60::SetColHidden(sp, boxCol, true);
    modSpread60::SetColHidden(sp, pieceCol, true);
}
}
