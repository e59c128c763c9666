/*
 * Builds a form that lists current stock in a grid, filtered by site, warehouse, product, class
 * and location, and keeps its three check boxes in the saved settings. The grid, combos and
 * buttons come from the base class; this code lays them out, adds the check boxes and supplies the
 * overrides. SpreadDesign must have run before Selection, because the login-dependent options it
 * stores are the base that Selection overlays with the state of the controls. Fill hands that
 * selection to the query, and a double-click on a row opens the product editor.
 */
#include "stockrpt/FrmRPT_InvnFast.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/modMsgBox.h"
#include "products/FrmProd_save.h"
#include "stockrpt/StockReportCommon.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modWinApi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// These texts are the stored setting names, shared by LoadLists and the click handlers. Changing
// one makes existing saved choices unreadable, so the box falls back to its default.
const char* const kViewZero = "재고현황_재고0보기";
const char* const kViewNoP = "재고현황_비재고포함";
const char* const kSubTotal = "재고현황_소계생략";

QString setting(const char* section, const char* key, const char* def)
{
    return VbSettings::GetSetting(modMain::AppTitle, QString::fromUtf8(section), QString::fromUtf8(key), QString::fromUtf8(def));
}
void store(const char* section, const char* key, const QString& value)
{
    VbSettings::SaveSetting(modMain::AppTitle, QString::fromUtf8(section), QString::fromUtf8(key), value);
}
}

FrmRPT_InvnFast::FrmRPT_InvnFast(QWidget* parent)
    : StockViewForm(QStringLiteral("FrmRPT_InvnFast"), QStringLiteral("최종 재고현황(빠른검색)"), parent)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(3, 3, 3, 3);
    m_pnlTop = new QWidget(this);
    auto* top = new QHBoxLayout(m_pnlTop);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(Label(QStringLiteral("사업장:")));
    top->addWidget(hcmbBPlace(), 1);
    top->addWidget(Label(QStringLiteral("창고:")));
    top->addWidget(hcmbSHouse(), 1);
    top->addWidget(btnQuery());
    m_chkSubTotal = new QCheckBox(QStringLiteral("소계생략"), this);
    m_chkSubTotal->setObjectName(QStringLiteral("chkSubTotal"));
    top->addWidget(m_chkSubTotal);
    top->addStretch();
    for (QPushButton* b : {btnPrint(), btnExcel(), btnClose()})
        top->addWidget(b);
    root->addWidget(m_pnlTop);

    auto* filter = new QWidget(this);
    auto* g = new QVBoxLayout(filter);
    g->setContentsMargins(0, 0, 0, 0);
    auto* line = new QHBoxLayout;
    line->addWidget(Label(QStringLiteral("상  품:")));
    line->addWidget(fbProd(), 2);
    line->addWidget(Label(QStringLiteral("상품분류:")));
    line->addWidget(cmbPCls(), 2);
    line->addWidget(Label(QStringLiteral("위치:")));
    line->addWidget(cmbLoadPlace(), 1);
    m_chkViewZero = new QCheckBox(QStringLiteral("재고 0 포함(&Z)"), this);
    m_chkViewZero->setObjectName(QStringLiteral("chkViewZero"));
    m_chkViewNoP = new QCheckBox(QStringLiteral("비재고 포함(&B)"), this);
    m_chkViewNoP->setObjectName(QStringLiteral("chkViewNoP"));
    line->addWidget(m_chkViewZero);
    line->addWidget(m_chkViewNoP);
    g->addLayout(line);
    auto* note = Label(QStringLiteral(
        "※ 최종 재고현황은 빠른 조회 목적의 화면으로서 기초에 등록된 기본 매입단가를 기준으로 재고금액을 계산하기 때문에 "
        "실재고금액과 차이가 있을수 있습니다. 정확한 재고금액은 일별재고현황에서 확인하실 수 있습니다."));
    note->setObjectName(QStringLiteral("lblNote"));
    note->setWordWrap(true);
    g->addWidget(note);
    root->addWidget(filter);
    root->addWidget(spList(), 1);

    EnterMovesOn(m_chkViewZero);
    // Another warehouse or class only empties the grid, so rows of the former choice never stand
    // under the new one; no query runs here. The Visible check ignores changes made while the form
    // is not showing.
    for (HCCombo* c : {hcmbSHouse(), cmbPCls()})
        connect(c, &HCCombo::Click, this, [this] {
            if (Visible())
                spList()->SetMaxRows(0);
        });
    // The clicked signal comes from the user only: setChecked in LoadLists does not emit it, so
    // restoring the boxes neither saves them again nor starts a query.
    connect(m_chkViewZero, &QCheckBox::clicked, this, [this] { stockScopeClicked(m_chkViewZero, kViewZero); });
    connect(m_chkViewNoP, &QCheckBox::clicked, this, [this] { stockScopeClicked(m_chkViewNoP, kViewNoP); });
    // Unlike the two scope boxes, this one only saves its state; rows already listed stay as they
    // are until the next Fill reads it through Selection.
    connect(m_chkSubTotal, &QCheckBox::clicked, this, [this] {
        if (Visible())
            store("Config", kSubTotal, m_chkSubTotal->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    });
    connect(spList(), &fpSpread::DblClick, this, [this](int, int row) {
        if (row > 0)
            Guarded("OpenProdEditor", [this] { OpenProdEditor(); });
    });
}

void FrmRPT_InvnFast::stockScopeClicked(QCheckBox* box, const char* key)
{
    if (!Visible())
        return;
    Guarded("Refresh_Sheet", [&] {
        store("Config", key, box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        // Read before the refresh changes the row count. If the grid goes from 0 rows to 40, focus
        // moves to it; if it already had 40, focus is left alone so the user can go on switching
        // boxes.
        const bool wasEmpty = spList()->MaxRows() == 0;
        Refresh_Sheet();
        if (wasEmpty && spList()->MaxRows() > 0)
            spList()->setFocus();
    });
}

void FrmRPT_InvnFast::SpreadDesign()
{
    m_design = StockFast::FromLogin();
    StockFast::Design(spList(), m_design);
}

void FrmRPT_InvnFast::LoadLists()
{
    modMain::FillPClassTree(cmbPCls(), true, 0, false);
    modMain::FillOfficeCombo(hcmbBPlace(), true);
    StockRpt::LockSiteList(hcmbBPlace());
    modMain::FillSHouseCombo(hcmbSHouse(), true, -1, 2500);
    modMain::FillLoadPlace(cmbLoadPlace());
    fbProd()->SetText(QString());
    fbProd()->SetCODE(QString());
    // With nothing saved, zero stock is included, non-stock products are left out and subtotals
    // are shown. Any stored value other than "1" leaves a box unchecked.
    m_chkViewZero->setChecked(setting("Config", kViewZero, "1") == QLatin1String("1"));
    m_chkViewNoP->setChecked(setting("Config", kViewNoP, "0") == QLatin1String("1"));
    m_chkSubTotal->setChecked(setting("Config", kSubTotal, "0") == QLatin1String("1"));
    spList()->SetMaxRows(0);
}

StockFast::Options FrmRPT_InvnFast::Selection() const
{
    // Starts from a copy of the stored design, so options not set below keep the values the grid
    // columns were designed with.
    StockFast::Options o = m_design;
    o.site = SiteCode();
    o.scode = SHouseCode();
    o.pcode = fbProd()->CODE();
    o.pname = fbProd()->Text();
    o.loadPlace = cmbLoadPlace()->currentText();
    o.classPath = ClassPath();
    o.viewZero = m_chkViewZero->isChecked();
    o.viewNoStock = m_chkViewNoP->isChecked();
    o.noSubTotal = m_chkSubTotal->isChecked();
    return o;
}

bool FrmRPT_InvnFast::Fill() { return StockFast::Fill(spList(), Selection()).ok; }

// Reads the controls at the moment of the call, not the selection the rows were queried with. The
// location part is added only when one is chosen.
QString FrmRPT_InvnFast::PrintCentre() const
{
    QString centre = QStringLiteral("( 사업장: ") + SiteText() + QStringLiteral(", 창고: ") + SHouseText();
    if (!cmbLoadPlace()->currentText().isEmpty())
        centre += QStringLiteral(", 위치: ") + cmbLoadPlace()->currentText();
    return centre + QStringLiteral(" )");
}

void FrmRPT_InvnFast::OpenProdEditor()
{
    const QString code = modWinApi::GetCellText(spList(), StockFast::cPCode, -2);
    // A row without a product code opens no editor and shows no message; the grid just gets the
    // focus back.
    if (!code.isEmpty()) {
        auto* ed = new FrmProd_save;
        ed->Load();
        ed->SetFormMode(2, QString(), nullptr, code);
        modFrmCtrl::MoveFormByCtrl(ed, m_pnlTop, 2, 3);
        ed->ShowModal(this);
        if (ed->IsLoaded())
            ed->Unload();
        // Asked after each closed editor, whether or not anything was changed there, until "1" is
        // stored; from then on the first condition fails and the box is not shown.
        if (setting("MSGSKIP", "재고조회 상품수정설명", "") != QLatin1String("1") &&
            modMsgBox::MsgYesNo(QStringLiteral("상품정보 수정내용은 현화면(재고현황)에 바로 적용되지 않고, 다시 열때부터 적용됩니다.\r\n\r\n"
                                               "다음부터 이 메시지를 생략할까요?"),
                                QString(), false) == 6)
            store("MSGSKIP", "재고조회 상품수정설명", QStringLiteral("1"));
    }
    spList()->setFocus();
}
