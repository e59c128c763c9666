#include "vouchers/LineEntry.h"
#include "core/db/modMain_SQL_Trans_Price.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFormIni.h"
#include "ui/grid/modSpread60.h"

#include <QLineEdit>

namespace {
const QString kRecSep = QStringLiteral("|") + QChar(0) + QChar(0) + QStringLiteral("|");
}

namespace LineEntry {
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
    QObject::connect(sp, &fpSpread::RightClick, frm, [frm, sp](int, int, int, int, int) {
        modSpread60::ShowSpreadMenu(frm, sp, false, QString(), false, true);
    });
    QObject::connect(sp, &fpSpread::ColWidthChange, frm, [frm, sp](int c1, int c2) {
        for (int c = c1; c <= c2; ++c) {
            int col = c;
            modFormIni::SaveColWidthIni(frm, sp, col, QString(), -1);
        }
    });
}
}
