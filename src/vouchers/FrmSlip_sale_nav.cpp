// FrmSlip_sale: what the window shows and how its grid behaves: the
// statement-number search, the product filter, the input language, the
// block mode and the real-time profit switch. None of them changes a line.
#include "core/db/modMain_SQL_Option.h"
#include "core/db/CommonOptions.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/modMain_sel.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modInputBox.h"
#include "ui/grid/modSystem.h"
#include "vouchers/FrmSlip_sale.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QToolButton>

void FrmSlip_sale::btnFindDealNo_Click()
{
    static QString s_last;  // the previous answer is offered again
    for (;;) {
        const QString answer = modInputBox::InputBox(QStringLiteral("검색할 거래번호를 입력하세요.\n\n입력예: 050820-00-0010 또는 050820000010"),
                                                     QString(), s_last);
        if (answer.isEmpty())
            return;
        s_last = answer;
        const QString no = QString(answer).remove(QLatin1Char('-'));
        // The table is one of two fixed names; the number is a bound value.
        SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT s.dealdate, s.ccode, c.compname FROM ") + Table() +
                                               QStringLiteral(" s JOIN customer c ON c.code = s.ccode WHERE s.deallistno = ?"
                                                              " GROUP BY s.dealdate, s.ccode, c.compname"),
                                           {no});
        if (!q.Ok())
            return;
        if (q.Empty()) {
            modMsgBox::MsgInfo(QStringLiteral("『") + answer + QStringLiteral("』은 존재하지 않는 거래번호 입니다."));
            continue;
        }
        const SqlRow r = q.Row(0);
        setMonth(r.Text(0).left(7));
        m_fbCust->SetText(r.Text(2));
        m_fbCust->SetCODE(r.Text(1));
        m_sFindDealNo = no;
        fbCust_AfterFind(true);
        m_sFindDealNo.clear();
        return;
    }
}

void FrmSlip_sale::btnFindProd_Click()
{
    if (m_fbCust->CODE().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 거래처를 입력하세요."));
        m_fbCust->txtName()->setFocus();
        return;
    }
    QString pcode;
    modMain_sel::SelProd(QString(), pcode, m_pnlTop, 0, false, false, QString());
    DispSlipList(false, pcode);
}

void FrmSlip_sale::cboIME_Click()
{
    const int i = m_cboIME->currentIndex();
    bool korean = i == 0;
    if (i == 2)
        korean = VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config_Form"), QStringLiteral("전표상품IME모드_TYPE"),
                                        QStringLiteral("0"))
                     .toInt() == 0;
    modSystem::SetHanMode(korean, m_spList);
    if (Visible())
        VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config_Form"), QStringLiteral("전표상품IME모드"),
                                QString::number(i));
}

void FrmSlip_sale::btnBlockMode_Click()
{
    const bool block = m_btnBlockMode->isChecked();
    // In block mode cells stop editing at once, so that blocks can be selected.
    m_spList->SetEditModePermanent(!block);
    m_spList->SetOperationMode(block ? 4 : 0);
    if (!Visible())
        return;
    VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config"), QStringLiteral("전표블럭설정모드"),
                            block ? QStringLiteral("1") : QStringLiteral("0"));
    m_spList->viewport()->update();
    FocusGrid();
}

void FrmSlip_sale::ChkRealTimeProfit_Click()
{
    if (m_chkRealProfit->isChecked() && modMain::StockValueMethod == 0) {
        if (Visible())
            modMsgBox::MsgInfo(QStringLiteral("선입선출은 실시간 이익계산이 지원되지 않습니다."));
        m_chkRealProfit->setChecked(false);
        return;  // the untick comes back here and is stored then
    }
    if (Visible())
        CommonOptions::Set(CommonOptions::SlipRealProfit, m_chkRealProfit->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}
