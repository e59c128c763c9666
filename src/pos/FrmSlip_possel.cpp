#include "pos/FrmSlip_possel.h"
#include "core/util/LoginState.h"
#include "pos/PosStore.h"
#include "ui/controls/CtlCommon.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
MasterPickerForm::Setup setup()
{
    MasterPickerForm::Setup s;
    s.columns = {
        ListColumn::Field(QStringLiteral("판매일자"), 10, QStringLiteral("dealdate")),
        ListColumn::Made(QStringLiteral("거래번호"), 15,
                         [](const MasterRecord& r) { return PosStore::MaskSlipNo(r.value(QStringLiteral("deallistno"))); }),
        ListColumn::Field(QStringLiteral("거래처명"), 20, QStringLiteral("compname")),
        ListColumn::Field(QStringLiteral("합계금액"), 12, QStringLiteral("total"), ListColumn::Number),
        ListColumn::Field(QStringLiteral("건수"), 6, QStringLiteral("cnt"), ListColumn::Number),
        ListColumn::Field(QStringLiteral("PKEY"), 12, QStringLiteral("deallistno")),
    };
    s.columns[3].decimals = modMain::AmountDecimals;
    s.columns[5].hidden = true;
    s.resultColumns = {FrmSlip_possel::ColKey};
    s.useFieldList = false;
    s.searchBox = false;
    s.rowLimit = false;
    return s;
}
}

FrmSlip_possel::FrmSlip_possel(QWidget* parent)
    : MasterPickerForm(QStringLiteral("FrmSlip_possel"), QStringLiteral("판매자료 검색"), setup(), parent)
{
    m_htDate = new HCTerm(this);
    m_htDate->setObjectName(QStringLiteral("htDate"));
    m_htDate->setFixedSize(CtlCommon::Px(3960), CtlCommon::Px(390));
    m_fbCust = new ucFindBox(this);
    m_fbCust->setObjectName(QStringLiteral("fbCust"));
    m_fbCust->setMinimumWidth(CtlCommon::Px(2400));
    auto* find = new QPushButton(QStringLiteral("검색 F5"), this);
    find->setObjectName(QStringLiteral("btnFind"));
    find->setAutoDefault(false);
    int at = 0;
    topBar()->insertWidget(at++, new QLabel(QStringLiteral("검색기간:"), this));
    topBar()->insertWidget(at++, m_htDate);
    topBar()->insertWidget(at++, new QLabel(QStringLiteral("거래처:"), this));
    topBar()->insertWidget(at++, m_fbCust, 1);
    topBar()->insertWidget(at++, find);
    connect(find, &QPushButton::clicked, this, Slot("btnFind_Click", [this] { Refresh_Sheet(); }));
    resize(760, 420);
}

void FrmSlip_possel::Form_Load()
{
    MasterPickerForm::Form_Load();
    m_htDate->ThisMonth();
    m_fbCust->SetText(QString());
    m_fbCust->SetCODE(QString());
    m_fbCust->SetFilterVal(QStringLiteral("1"));
    // Equal dates of consecutive rows show once.
    spList()->SetCol(ColDate);
    spList()->SetColMerge(1);
}

void FrmSlip_possel::SetCustomer(const QString& name, const QString& code)
{
    m_fbCust->SetText(name);
    m_fbCust->SetCODE(code);
}

QString FrmSlip_possel::QuerySql(MasterValues& values)
{
    QString sql = QStringLiteral(
        "SELECT s.dealdate, s.deallistno, c.compname, SUM(s.total) AS total, COUNT(*) AS cnt "
        "FROM sale AS s JOIN customer AS c ON c.code = s.ccode "
        "WHERE s.ocode = ? AND s.deallistno <> '' AND s.dealdate >= ? AND s.dealdate <= ?");
    values << int(modMain::CurSiteCode) << m_htDate->Text1() << m_htDate->Text2();
    if (!m_fbCust->CODE().isEmpty()) {
        sql += QStringLiteral(" AND s.ccode = ?");
        values << m_fbCust->CODE();
    }
    return sql + QStringLiteral(" GROUP BY s.dealdate, s.deallistno, c.compname ORDER BY s.dealdate DESC, s.deallistno DESC");
}

void FrmSlip_possel::Form_KeyDown(int* key, int shift)
{
    if (shift == 0 && *key == VbKeys::F1 + 2) {
        *key = 0;
        m_htDate->setFocus();
        return;
    }
    if (shift == 0 && *key == VbKeys::F1 + 4) {
        *key = 0;
        Refresh_Sheet();
        return;
    }
    MasterPickerForm::Form_KeyDown(key, shift);
}
