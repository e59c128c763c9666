/*
 * Shows the lines of one fund kind for a period, driven by DoReport rather than by the user
 * choosing a kind. DoReport stores the kind, prepares the account and note lists for it and only
 * then starts the query, whose FillSheet reads the kind and the combos back. Later picks in a
 * combo run the same query again for the kind already set.
 */
#include "funds/FrmRPT_fund_dtl2.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "funds/FundsGrid.h"
#include "masters/modCashBook_Link.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/fpSpread.h"

#include <QComboBox>

namespace {
const QString kSortKey = QStringLiteral("출납내역_정렬");

FrameSetup setup()
{
    FrameSetup s;
    s.purgedWithCashBook = true;
    s.form = QStringLiteral("FrmRPT_fund_dtl2");
    s.purgedAs = QStringLiteral("[전기이월]");
    s.titleSale = QStringLiteral("자금출납 상세내역");
    s.controls = FrameSetup::Period;
    s.period = FrameSetup::PeriodStart::ThisMonth;
    FundsGrid::BookFrame(s);
    return s;
}
}

FrmRPT_fund_dtl2::FrmRPT_fund_dtl2(QWidget* parent) : ReportFrame(setup(), parent)
{
    m_cboSubcode = new QComboBox(this);
    m_cboSubcode->setObjectName(QStringLiteral("cboSubcode"));
    m_cboSubcode->setMinimumWidth(200);
    m_cboBNoteType = new QComboBox(this);
    m_cboBNoteType->setObjectName(QStringLiteral("cboBNoteType"));
    m_cboBNoteType->addItems({QStringLiteral("전체어음"), QStringLiteral("지급어음"), QStringLiteral("받을어음")});
    m_cboBNoteType->hide();
    m_cmbSort = new QComboBox(this);
    m_cmbSort->setObjectName(QStringLiteral("cmbSort"));
    m_cmbSort->addItems({QStringLiteral("계정순"), QStringLiteral("처리순")});
    AddExtra(m_cboSubcode);
    AddExtra(m_cboBNoteType);
    AddExtra(m_cmbSort, QStringLiteral("정렬:"));
    connect(m_cboSubcode, qOverload<int>(&QComboBox::activated), this, Slot("cboSubcode_Click", [this] {
                // While DoReport refills the list no query may start from here: the list is half
                // built, and DoReport runs the query itself at the end.
                if (!m_filling)
                    RunQueryIfShown();
            }));
    connect(m_cboBNoteType, qOverload<int>(&QComboBox::activated), this, Slot("cboBNoteType_Click", [this] { RunQueryIfShown(); }));
    connect(m_cmbSort, qOverload<int>(&QComboBox::activated), this, Slot("cmbSort_Click", [this] {
                StoreAndQuery(QStringLiteral("Config_Form"), kSortKey, QString::number(m_cmbSort->currentIndex()));
            }));
}

void FrmRPT_fund_dtl2::LoadOwnSettings()
{
    const int i = int(VbVal(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config_Form"), kSortKey, QStringLiteral("0"))));
    // A stored value other than 1 falls back to the first order, by account.
    m_cmbSort->setCurrentIndex(i == 1 ? 1 : 0);
    m_cboBNoteType->setCurrentIndex(0);
}

void FrmRPT_fund_dtl2::InitSheet() { FundsGrid::DesignBook(spList()); }

void FrmRPT_fund_dtl2::DoReport(int iType, const QString& sSubCode)
{
    m_nFundType = iType;
    m_filling = true;
    if (iType == 5 || iType == 6) {
        long site = -1;
        modCashBook_Link::FillSTLDtl(m_cboSubcode, iType, false, site, true);
        // findData gives -1 for an account that is not in the list, and the first entry is then
        // chosen, which subCode reads as all accounts.
        const int at = sSubCode.isEmpty() ? -1 : m_cboSubcode->findData(int(VbVal(sSubCode)));
        m_cboSubcode->setCurrentIndex(at >= 0 ? at : 0);
        m_cboSubcode->show();
    } else {
        m_cboSubcode->hide();
    }
    m_filling = false;
    m_cboBNoteType->setVisible(iType == 2);
    QString name;
    switch (iType) {
    case 2: name = QStringLiteral("어음"); break;
    case 3: name = QStringLiteral("당좌"); break;
    case 4: name = QStringLiteral("가계"); break;
    case 5: name = QStringLiteral("카드"); break;
    case 6: name = QStringLiteral("통장"); break;
    default: modMsgBox::MsgInfo(QString::number(iType) + QStringLiteral(", 알수없는 자금구분입니다.")); break;
    }
    SetCaption(name + QStringLiteral(" 입출 명세서"));
    // Runs last because FillSheet depends on the kind, the chosen account and the note filter set
    // above.
    btnQuery_Click();
}

QString FrmRPT_fund_dtl2::subCode() const
{
    // isHidden tells whether the combo was hidden on purpose. isVisible would also be false while
    // the window itself is not yet shown, and the account chosen by DoReport would then be lost.
    if (m_cboSubcode->isHidden() || m_cboSubcode->currentIndex() <= 0)
        return QString();
    const int code = m_cboSubcode->currentData().toInt();
    return code > 0 ? QString::number(code) : QString();
}

SaleRpt::Run FrmRPT_fund_dtl2::FillSheet()
{
    // Only kinds 5 and 6 map to a cash type above 1, so only cards and bank accounts get a
    // carried-forward row.
    const bool carry = Funds::CashTypeOf(m_nFundType) > 1;
    const Funds::Book b = Funds::FundBook(m_nFundType, subCode(), hmDate()->Text1(), hmDate()->Text2(),
                                          m_nFundType == 2 ? m_cboBNoteType->currentIndex() : 0, m_cmbSort->currentIndex() == 1);
    if (!carry && b.lines.empty() && Visible())
        modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
    FundsGrid::FillBook(spList(), b, carry, false);
    return {b.ok, int(b.lines.size())};
}
