#include "prices/CustRateForms.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "masters/CellEditGrid.h"
#include "ui/controls/CtlCommon.h"
#include "ui/controls/MasterData.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/FormKit.h"
#include "ui/grid/GridMenu.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFormIni.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kNoCustomer = QStringLiteral("먼저 거래처를 선택하세요.");
}

CustRateForm::CustRateForm(const QString& formName, const QString& caption, Setup setup, QWidget* parent)
    : TaskForm(formName, Kind::Task, parent), m_setup(std::move(setup))
{
    SetCaption(caption);
    auto* root = new QVBoxLayout(this);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("pnlTop"));
    auto* rows = new QVBoxLayout(top);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* first = new QHBoxLayout;
    first->addWidget(new QLabel(QStringLiteral("거래처:"), this));
    m_fbCust = new ucFindBox(this);
    m_fbCust->setObjectName(QStringLiteral("fbCust"));
    first->addWidget(m_fbCust, 1);
    m_chkEditLock = new QCheckBox(QStringLiteral("잠금"), this);
    m_chkEditLock->setObjectName(QStringLiteral("chkEditLock"));
    m_chkEditLock->setToolTip(QStringLiteral("잠글경우 수정할때 마다 물어보게 되어 실수로 인한 수정을 막아줍니다."));
    first->addWidget(m_chkEditLock);
    rows->addLayout(first);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    rows->addLayout(bar);
    if (m_setup.materialEditor)
        m_btnQlty = CtlCommon::BarButton(this, bar, QStringLiteral("재질관리"));
    m_btnPrint = CtlCommon::BarButton(this, bar, QStringLiteral("인쇄 F7"));
    m_btnExcel = CtlCommon::BarButton(this, bar, QStringLiteral("엑셀 F8"));
    m_btnClose = CtlCommon::BarButton(this, bar, QStringLiteral("닫기 &C"));
    root->addWidget(top);
    m_spList = FormKit::ListGrid(this, root);

    GridMenu::Setup menu;
    menu.print = m_btnPrint;
    menu.excel = m_btnExcel;
    menu.subTotals = true;
    menu.printDefaults.left = 0.8;
    menu.printDefaults.right = 0.1;
    GridMenu::Wire(this, m_spList, menu);

    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(m_fbCust, &ucFindBox::AfterFind, this, [this](bool& succ) {
        if (!succ)
            return;
        Guarded("fbCust_AfterFind", [this] {
            Refresh_Sheet();
            m_spList->setFocus();
        });
    });
    connect(m_spList, &fpSpread::EditModeChanged, this, [this](int c, int r, int mode, bool changed) {
        Guarded("spList_EditMode", [&] { spList_EditMode(c, r, mode, changed); });
    });
    connect(m_chkEditLock, &QCheckBox::clicked, this, Slot("chkEditLock_Click", [this](bool on) {
                if (m_ready)
                    VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config"), m_setup.lockKey,
                                            on ? QStringLiteral("1") : QStringLiteral("0"));
            }));
    if (m_btnQlty)
        connect(m_btnQlty, &QPushButton::clicked, this, Slot("btnQlty_Click", [this] { btnQlty_Click(); }));
}

void CustRateForm::Form_Load()
{
    m_ready = false;
    FormKit::CenterTopOrStay(this, 7155, 9075);
    modMain::InitFormLook(this, true);
    modSpread60::CommonSpreadDesign(m_spList, true, true, true, false, true);
    m_spList->SetMaxCols(ColRate);
    m_spList->SetText(0, 0, QStringLiteral("No"));
    const std::pair<QString, double> cols[] = {
        {QStringLiteral("코드"), 8.5}, {m_setup.nameHeader, m_setup.nameWidth}, {m_setup.rateHeader, 12}};
    for (int c = ColCode; c <= ColRate; ++c) {
        m_spList->SetText(c, 0, cols[c - 1].first);
        m_spList->SetColWidth(c, cols[c - 1].second);
    }
    modSpread60::SetColLock(m_spList, ColRate, false, false);
    modSpread60::SetNumberCell(m_spList, ColRate, m_setup.decimals, true, -1, true);
    m_spList->SetEditModePermanent(true);
    modFormIni::LoadFormIni(this, false);
    m_geom[0] = Left();
    m_geom[1] = Top();
    m_geom[2] = Width();
    m_geom[3] = Height();
    m_chkEditLock->setChecked(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"), m_setup.lockKey,
                                                     QStringLiteral("0")) == QLatin1String("1"));
    m_fbCust->SetText(QString());
    m_fbCust->SetFilterVal(QStringLiteral("1"));
    Show();
    m_ready = true;
}

void CustRateForm::Form_Unload(int*)
{
    if (Left() != m_geom[0] || Top() != m_geom[1] || Width() != m_geom[2] || Height() != m_geom[3])
        modFormIni::SaveFormIni(this);
}

void CustRateForm::Form_Resize()
{
    if (WindowState() != StateNormal)
        return;
    if (Width() < 4635 || Height() < 5000)
        Move(Left(), Top(), std::max(Width(), 4635.0), std::max(Height(), 5000.0));
}

void CustRateForm::Form_KeyDown(int* key, int shift)
{
    if (shift != 0)
        return;
    if (*key == VbKeys::F1 + 2) {
        *key = 0;
        m_fbCust->txtName()->setFocus();
    } else if (*key == VbKeys::F1 + 4) {
        *key = 0;
        Refresh_Sheet();
    }
}

void CustRateForm::Refresh_Sheet()
{
    const QString ccode = m_fbCust->CODE();
    if (ccode.isEmpty()) {
        modMsgBox::MsgInfo(kNoCustomer);
        m_fbCust->txtName()->setFocus();
        return;
    }
    const int remembered = m_spList->ActiveRow();
    m_spList->SetMaxRows(0);
    const MasterRows q = MasterData::Query(m_setup.listSql, {ccode});
    m_spList->SetMaxRows(q.Count());
    for (int r = 0; r < q.Count(); ++r) {
        m_spList->SetText(ColCode, r + 1, q.Value(r, QStringLiteral("code")));
        m_spList->SetText(ColName, r + 1, q.Value(r, QStringLiteral("name")));
        m_spList->SetText(ColRate, r + 1, q.Value(r, QStringLiteral("dcrate")));
    }
    if (q.Count() > 0)
        m_spList->SetActiveCell(ColRate, remembered > 0 && remembered <= q.Count() ? remembered : 1);
    else if (Visible() && !q.Failed())
        modMsgBox::MsgInfo(m_setup.emptyNotice);
}

void CustRateForm::spList_EditMode(int col, int row, int mode, bool changeMade)
{
    if (!CellEdit::Left(m_spList, col, row, mode, changeMade, m_chkEditLock, m_sOldText))
        return;
    bool stored = false;
    const QString code = m_spList->GetText(ColCode, row);
    if (VbVal(code) == 0) {
        modMsgBox::MsgWarn(QStringLiteral("자료처리중 오류가 발생하였습니다."));
    } else if (col == ColRate) {
        stored = saveRate(row);
    }
    if (!stored)
        m_spList->SetText(col, row, m_sOldText);
    m_spList->setFocus();
}

bool CustRateForm::saveRate(int row)
{
    // The box's code is gone once its text was changed: no row without a customer.
    const QString ccode = m_fbCust->CODE();
    if (ccode.isEmpty()) {
        modMsgBox::MsgInfo(kNoCustomer);
        return false;
    }
    const QString code = m_spList->GetText(ColCode, row);
    const QVariant key = m_setup.numericKey ? QVariant(qlonglong(VbVal(code))) : QVariant(code);
    const double rate = VbVal(m_spList->GetText(ColRate, row));
    // One row per pair; writing the stored value again is a success.
    const MasterData::Outcome o = MasterData::Execute(
        QStringLiteral("INSERT INTO ") + m_setup.table + QStringLiteral(" (ccode, ") + m_setup.keyColumn +
            QStringLiteral(", dcrate) VALUES (?, ?, ?) ON DUPLICATE KEY UPDATE dcrate = VALUES(dcrate)"),
        {ccode, key, rate});
    if (o == MasterData::Outcome::Failed)
        return false;
    if (o == MasterData::Outcome::NoChange &&
        MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM ") + m_setup.table + QStringLiteral(" WHERE ccode = ? AND ") +
                              m_setup.keyColumn + QStringLiteral(" = ?"),
                          {ccode, key})
                .toInt() == 0)
        return false;
    return true;
}

void CustRateForm::btnQlty_Click()
{
    TaskForm* f = FormRegistry::Make(QStringLiteral("frmCommSprEdit"));
    if (f) {
        f->Load();
        QMetaObject::invokeMethod(f, "SetFormMode", Q_ARG(QString, QStringLiteral("재질관리")),
                                  Q_ARG(QString, QStringLiteral("qlty")), Q_ARG(QString, QStringLiteral("code")),
                                  Q_ARG(QString, QStringLiteral("name")), Q_ARG(QString, QStringLiteral("code > 1")));
        f->ShowModal(this);
        if (FormRegistry::LoadedForms().contains(f) && f->IsLoaded())
            f->Unload();
    }
    Refresh_Sheet();
}

namespace {
CustRateForm::Setup classSetup()
{
    CustRateForm::Setup s;
    s.table = QStringLiteral("pclsdc");
    s.keyColumn = QStringLiteral("clscode");
    s.listSql = QStringLiteral("SELECT c.code, c.name, d.dcrate FROM pclass AS c LEFT JOIN pclsdc AS d "
                               "ON d.clscode = c.code AND d.ccode = ? WHERE c.plevel = 2 ORDER BY c.code, c.name");
    s.nameHeader = QStringLiteral("대분류명");
    s.rateHeader = QStringLiteral("할인율(%)");
    s.nameWidth = 31;
    s.decimals = 0;
    s.lockKey = QStringLiteral("PClsDC_Lock");
    s.emptyNotice = QStringLiteral("등록된 대분류가 없습니다.\n먼저 상품관리에서 대분류를 등록하세요.");
    return s;
}

CustRateForm::Setup materialSetup()
{
    CustRateForm::Setup s;
    s.table = QStringLiteral("qltydc");
    s.keyColumn = QStringLiteral("qcode");
    s.numericKey = true;
    s.listSql = QStringLiteral("SELECT q.code, q.name, d.dcrate FROM qlty AS q LEFT JOIN qltydc AS d "
                               "ON d.qcode = q.code AND d.ccode = ? WHERE q.code > 1 ORDER BY q.name, q.code");
    s.nameHeader = QStringLiteral("재질명");
    s.rateHeader = QStringLiteral("적용 배수(단가)");
    s.nameWidth = 40.25;
    s.decimals = 2;
    s.lockKey = QStringLiteral("QltyDC_Lock");
    s.emptyNotice = QStringLiteral("등록된 재질이 없습니다.");
    s.materialEditor = true;
    return s;
}
}

FrmPClsDC::FrmPClsDC(QWidget* parent)
    : CustRateForm(QStringLiteral("FrmPClsDC"), QStringLiteral("소분류별 할인설정"), classSetup(), parent)
{
}

FrmQltyDC::FrmQltyDC(QWidget* parent)
    : CustRateForm(QStringLiteral("FrmQltyDC"), QStringLiteral("재질별 할인설정"), materialSetup(), parent)
{
}
