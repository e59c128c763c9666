/*
 * Shows the products picked by the filter in a grid, with a repeated group of five columns for
 * each numbered price, and stores each edited cell at once. BuildPriceColumns lays the groups out
 * and Refresh_Sheet fills them from the database. An edit passes from spList_EditMode to recSave,
 * which compares the stored value with the one shown before writing; the batch command sends a
 * whole column through the same recSave inside one transaction. m_nBaseCol names the price column
 * that calculations rest on, and m_ready holds back the handlers until Form_Load has set every
 * control.
 */
#include "prices/FrmProd_admin2.h"
#include "core/db/CommonOptions.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/ChangedElsewhere.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include "masters/CellEditGrid.h"
#include "prices/PriceRules.h"
#include "prices/ProductFilter.h"
#include "ui/controls/CtlCommon.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/MasterData.h"
#include "ui/grid/BarWidgets.h"
#include "ui/grid/FormKit.h"
#include "ui/grid/FrmProgress.h"
#include "ui/grid/GridMenu.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFormIni.h"
#include "ui/grid/modInputBox.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"

#include <QCheckBox>
#include <QMap>
#include <cmath>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {
// The position in this list is the number stored as pricetype: 0 direct, 1 an amount added, 2 a
// percentage. kShort must keep the same order, because the grid may show either list and methodOf
// looks the text up in both.
const QStringList kLong = {QStringLiteral("직접"), QStringLiteral("단가+"), QStringLiteral("단가%")};
const QStringList kShort = {QStringLiteral("="), QStringLiteral("+"), QStringLiteral("%")};
const QString kForm = QStringLiteral("Config_Form");
const QString kPriceError = QStringLiteral("다중단가 수정중 오류발생");

// The number at the start of a text; 0 for an empty or non-numeric one.
double leadingNumber(const QString& s)
{
    // Reads as far as the number goes: "12.5abc" gives 12.5 and ".5" gives 0.5. A thousands comma
    // ends the match, so "1,200" gives 1; callers with typed text have to remove commas first, as
    // the batch does.
    static const QRegularExpression re(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = re.match(s);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0;
}
}

// Builds the controls and connects them, but reads no data. The check boxes are connected through
// clicked, which setChecked does not raise, while the combo boxes use currentIndexChanged, which
// code can raise too. Their handlers therefore depend on m_ready, or on a signal blocker, to tell
// a user's choice from the form's own set-up.
FrmProd_admin2::FrmProd_admin2(QWidget* parent) : TaskForm(QStringLiteral("FrmProd_admin2"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("다중단가 관리"));
    auto* root = new QVBoxLayout(this);
    auto* bar1 = new QHBoxLayout;
    auto* bar2 = new QHBoxLayout;
    m_filter = new ProductFilter(this, bar1, bar2);
    m_btnQuery = CtlCommon::BarButton(this, bar1, QStringLiteral("조회 F5"));
    m_btnPrint = CtlCommon::BarButton(this, bar1, QStringLiteral("인쇄 F7"));
    m_btnExcel = CtlCommon::BarButton(this, bar1, QStringLiteral("엑셀 F8"));
    m_btnClose = CtlCommon::BarButton(this, bar1, QStringLiteral("닫기 &C"));
    root->addLayout(bar1);
    root->addLayout(bar2);
    auto* bar3 = new QHBoxLayout;
    m_chkMSelectType = BarCheck(this, bar3, QStringLiteral("전표작성시 다중단가 선택창 띄움"), "chkMSelectType");
    m_chkTypeLock = BarCheck(this, bar3, QStringLiteral("적용법 잠금"), "chkTypeLock");
    m_chkMPctHide = BarCheck(this, bar3, QStringLiteral("적용율 숨김"), "chkMPctHide");
    m_chkMResultHide = BarCheck(this, bar3, QStringLiteral("계산값 숨김"), "chkMResultHide");
    m_chkMTypeSimp = BarCheck(this, bar3, QStringLiteral("적용법 약식"), "chkMTypeSimp");
    m_chkLock = BarCheck(this, bar3, QStringLiteral("수정시 묻기"), "chkLock");
    bar3->addStretch();
    root->addLayout(bar3);
    auto* bar4 = new QHBoxLayout;
    bar4->addWidget(new QLabel(QStringLiteral("단가수:"), this));
    m_cmbCntMPrice = new QComboBox(this);
    m_cmbCntMPrice->setObjectName(QStringLiteral("cmbCntMPrice"));
    bar4->addWidget(m_cmbCntMPrice);
    m_btnAddItem = CtlCommon::BarButton(this, bar4, QStringLiteral("..."));
    bar4->addWidget(new QLabel(QStringLiteral("기본계산식:"), this));
    m_cmbDefMType = new QComboBox(this);
    m_cmbDefMType->setObjectName(QStringLiteral("cmbDefMType"));
    // The order matches kLong and kShort, since the index chosen here picks the preset text from
    // whichever of those lists is in use.
    m_cmbDefMType->addItems({QStringLiteral("직접"), QStringLiteral("+"), QStringLiteral("%")});
    bar4->addWidget(m_cmbDefMType);
    bar4->addWidget(new QLabel(QStringLiteral("계산기준:"), this));
    m_cmbBasePrice = new QComboBox(this);
    m_cmbBasePrice->setObjectName(QStringLiteral("cmbBasePrice"));
    // The index plus 5 is the grid column of the chosen price, so this order must follow the
    // purchase, sale and base price columns of the grid.
    m_cmbBasePrice->addItems({QStringLiteral("매입단가"), QStringLiteral("매출단가"), QStringLiteral("기준단가")});
    bar4->addWidget(m_cmbBasePrice);
    m_btnPriceName = CtlCommon::BarButton(this, bar4, QStringLiteral("단가명칭"));
    m_btnPriceSame = CtlCommon::BarButton(this, bar4, QStringLiteral("본사단가 복사"));
    m_btnBatch = CtlCommon::BarButton(this, bar4, QStringLiteral("일괄수정"));
    bar4->addStretch();
    root->addLayout(bar4);
    m_spList = FormKit::ListGrid(this, root);

    GridMenu::Setup menu;
    menu.print = m_btnPrint;
    menu.excel = m_btnExcel;
    menu.subTotals = true;
    menu.printDefaults.title = QStringLiteral("품목 리스트");
    menu.printDefaults.orientation = 2;
    GridMenu::Wire(this, m_spList, menu);

    m_filter->onClassChosen = [this] { Refresh_Sheet(); };
    m_filter->onOrderChosen = [this] { Refresh_Sheet(); };
    m_filter->ListOnEnter(m_spList, [this] { Refresh_Sheet(); });
    connect(m_btnQuery, &QPushButton::clicked, this, Slot("btnQuery_Click", [this] { Refresh_Sheet(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(m_btnBatch, &QPushButton::clicked, this, Slot("btnBatch_Click", [this] { btnBatch_Click(); }));
    connect(m_btnPriceSame, &QPushButton::clicked, this, Slot("btnPriceSame_Click", [this] { btnPriceSame_Click(); }));
    connect(m_btnAddItem, &QPushButton::clicked, this, Slot("btnAddItem_Click", [this] { btnAddItem_Click(); }));
    connect(m_btnPriceName, &QPushButton::clicked, this, Slot("btnPriceName_Click", [this] {
                if (TaskForm* f = FormRegistry::Make(QStringLiteral("FrmProd_MPriceName"))) {
                    f->ShowModal(this);
                    // The dialog may already be gone when ShowModal returns. Looking the pointer
                    // up among the loaded forms comes first, so f is dereferenced just when it is
                    // still there.
                    if (FormRegistry::LoadedForms().contains(f) && f->IsLoaded())
                        f->Unload();
                }
                modMsgBox::MsgInfo(QStringLiteral("다중단가명을 변경한 경우 다중단가 관리창을 닫고 다시열때 적용됩니다."));
            }));
    connect(m_cmbCntMPrice, &QComboBox::currentIndexChanged, this,
            Slot("cmbCntMPrice_Click", [this] { BuildPriceColumns(); }));
    connect(m_cmbDefMType, &QComboBox::currentIndexChanged, this, Slot("cmbDefMType_Click", [this](int i) {
                if (!m_ready)
                    return;
                // The choice is remembered for the next start. The rebuild that follows also
                // refreshes the rows, because the preset method fills the groups that have no
                // stored price.
                VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config"), QStringLiteral("LastMPriceType"),
                                        QString::number(i));
                BuildPriceColumns();
            }));
    connect(m_cmbBasePrice, &QComboBox::currentIndexChanged, this,
            Slot("cmbBasePrice_Click", [this] { cmbBasePrice_Click(); }));
    connect(m_chkMSelectType, &QCheckBox::clicked, this, Slot("chkMSelectType_Click", [this](bool on) {
                // The value in memory changes only after the option was stored, so the running
                // program does not differ from the database when the write fails.
                if (m_ready && CommonOptions::Set(CommonOptions::MultiPricePicker, on ? QStringLiteral("1") : QStringLiteral("0")))
                    modMain::MultiPricePicker = on ? 1 : 0;
            }));
    connect(m_chkMTypeSimp, &QCheckBox::clicked, this, [this] {
        switchClicked(m_chkMTypeSimp, QStringLiteral("단가일괄수정_적용법간략히"));
        // The method texts in the cells come from the list in use, so switching between long and
        // short forms needs the columns built and the rows filled again; the other display
        // switches just change column properties.
        if (m_ready)
            BuildPriceColumns();
    });
    connect(m_chkMPctHide, &QCheckBox::clicked, this, [this](bool on) {
        switchClicked(m_chkMPctHide, QStringLiteral("단가일괄수정_적용율숨김"));
        if (m_ready)
            SetPriceColsHidden(on, FirstGroup + 3);
    });
    connect(m_chkMResultHide, &QCheckBox::clicked, this, [this](bool on) {
        switchClicked(m_chkMResultHide, QStringLiteral("단가일괄수정_계산값숨김"));
        if (m_ready)
            SetPriceColsHidden(on, FirstGroup + 2);
    });
    connect(m_chkTypeLock, &QCheckBox::clicked, this, [this](bool on) {
        switchClicked(m_chkTypeLock, QStringLiteral("단가일괄수정_적용법잠금"));
        if (m_ready)
            SetPriceColsLocked(on, FirstGroup);
    });
    connect(m_chkLock, &QCheckBox::clicked, this, [this] { switchClicked(m_chkLock, QStringLiteral("단가일괄수정_수정시묻기")); });
    connect(m_spList, &fpSpread::EditModeChanged, this, [this](int c, int r, int mode, bool changed) {
        Guarded("spList_EditMode", [&] { spList_EditMode(c, r, mode, changed); });
    });
}

// Keeps a switch as "1" or "0" under its key. Form_Load reads the same key texts back, so a key
// changed in one place must be changed in the other, or the setting falls back to its default.
void FrmProd_admin2::switchClicked(QCheckBox* box, const QString& key)
{
    if (m_ready)
        VbSettings::SaveSetting(AppEnv::AppTitle(), kForm, key, box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// Prepares the grid's fixed columns, restores the saved layout and settings, then builds the price
// groups. The order matters: fillCounts comes last because BuildPriceColumns uses the price names,
// the default method and the state of the check boxes.
void FrmProd_admin2::Form_Load()
{
    // Set first, so that filling the combo boxes below neither saves settings nor asks about a new
    // calculation basis nor starts a query.
    m_ready = false;
    FormKit::CenterTopOrStay(this, 15030, 9075);
    modMain::InitFormLook(this, true);
    // The fixed part of the grid.
    modSpread60::CommonSpreadDesign(m_spList, false, true, true, false, true);
    m_spList->SetMaxCols(ColUnit);
    // One entry for each fixed column, in grid order. The loop below indexes this array up to
    // ColUnit without a check, so a new column needs an entry here and a field in the list in
    // Refresh_Sheet.
    const std::pair<const char*, double> cols[] = {{"코드", 8},    {"상품명", 24}, {"규격", 12},   {"관리코드", 9},
                                                   {"매입가", 10}, {"매출가", 10}, {"기준단가", 10}, {"바코드", 12},
                                                   {"적정재고", 8}, {"단위", 6}};
    for (int c = 1; c <= ColUnit; ++c) {
        m_spList->SetText(c, 0, QString::fromUtf8(cols[c - 1].first));
        m_spList->SetColWidth(c, cols[c - 1].second);
    }
    for (int c : {int(ColBuy), int(ColSale), int(ColBase)})
        modSpread60::SetNumberCell(m_spList, c, modMain::PriceDecimals, false, -1, true);
    modSpread60::SetNumberCell(m_spList, ColSafe, modMain::QtyDecimals, false, -1, true);
    // Product code, name and specification are read-only here; recSave likewise refuses any column
    // before ColCode2.
    for (int c : {int(ColCode), int(ColName), int(ColNorm)})
        modSpread60::SetColLock(m_spList, c, false, true);
    // A price sheet is typed down the list: Enter goes on to the next
    // product's cell of the same column.
    m_spList->SetEditEnterAction(fpSpread::EnterDown);
    modFormIni::LoadFormIni(this, false);
    // The price groups' headers take two lines: the price name over the column's.
    m_spList->SetRowHeight(0, m_spList->RowHeight(0) * 2);
    // Taken after the saved layout was restored, so that Form_Unload can tell whether the user has
    // moved or resized the window since.
    m_geom[0] = Left();
    m_geom[1] = Top();
    m_geom[2] = Width();
    m_geom[3] = Height();
    modMain::MultiPriceBasis = short(VbVal(CommonOptions::Get(CommonOptions::MultiPriceBasis)));
    // A stored basis outside 0 to 2 leaves the combo box without a choice instead of selecting a
    // wrong price.
    m_cmbBasePrice->setCurrentIndex(modMain::MultiPriceBasis >= 0 && modMain::MultiPriceBasis <= 2 ? modMain::MultiPriceBasis : -1);
    // Basis 0 gives column 5, the purchase price; 1 gives column 6, the sale price; 2 gives column
    // 7, the base price.
    m_nBaseCol = modMain::MultiPriceBasis + 5;
    auto setting = [](const QString& sec, const QString& key, const char* def) {
        return VbSettings::GetSetting(AppEnv::AppTitle(), sec, key, QString::fromLatin1(def));
    };
    // Text that is not a number counts as 0, and the clamp keeps a setting outside the range from
    // selecting an entry that does not exist.
    m_cmbDefMType->setCurrentIndex(std::clamp(int(VbVal(setting(QStringLiteral("Config"), QStringLiteral("LastMPriceType"), "0"))), 0, 2));
    m_chkMResultHide->setChecked(setting(kForm, QStringLiteral("단가일괄수정_계산값숨김"), "0") == QLatin1String("1"));
    m_chkMPctHide->setChecked(setting(kForm, QStringLiteral("단가일괄수정_적용율숨김"), "0") == QLatin1String("1"));
    m_chkMTypeSimp->setChecked(setting(kForm, QStringLiteral("단가일괄수정_적용법간략히"), "0") == QLatin1String("1"));
    m_chkTypeLock->setChecked(setting(kForm, QStringLiteral("단가일괄수정_적용법잠금"), "0") == QLatin1String("1"));
    m_chkMSelectType->setChecked(CommonOptions::Get(CommonOptions::MultiPricePicker) == QLatin1String("1"));
    m_chkLock->setChecked(setting(kForm, QStringLiteral("단가일괄수정_수정시묻기"), "1") == QLatin1String("1"));
    m_filter->Fill();
    // The copy takes the prices of site 1 as its source, so the button is hidden when site 1 is
    // the current one or there is just one site.
    m_btnPriceSame->setVisible(!(modMain::OfficeCount == 1 || modMain::CurSiteCode == 1));
    m_names = PriceRules::StoredNames();
    const int maxNo = PriceRules::MaxPriceNo(1);
    // With no stored numbers the list runs from 0 to 9 and 2 is chosen. With a highest number of
    // 12 it runs to 14 and 12 is chosen, which leaves two spare numbers to pick.
    fillCounts(std::max(9, maxNo > 9 ? maxNo + 2 : 9), maxNo == 0 ? 2 : maxNo);
    Show();
    m_ready = true;
}

// Refills the list of price counts with 0 to upTo, chooses one, and builds the columns for it.
void FrmProd_admin2::fillCounts(int upTo, int select)
{
    // Clearing and filling the combo box would change its index several times and build the
    // columns each time. With signals blocked they are built once, by the direct call at the end.
    const QSignalBlocker block(m_cmbCntMPrice);
    m_cmbCntMPrice->clear();
    for (int i = 0; i <= upTo; ++i)
        m_cmbCntMPrice->addItem(QString::number(i));
    m_cmbCntMPrice->setCurrentIndex(std::clamp(select, 0, upTo));
    BuildPriceColumns();
}

void FrmProd_admin2::Form_Unload(int*)
{
    // The layout is written only if the position or size differs from the one recorded at load.
    if (Left() != m_geom[0] || Top() != m_geom[1] || Width() != m_geom[2] || Height() != m_geom[3])
        modFormIni::SaveFormIni(this);
}

void FrmProd_admin2::Form_Resize()
{
    // A minimized or maximized window has a size of its own that must not be corrected.
    if (WindowState() != StateNormal)
        return;
    if (Width() < 4635 || Height() < 5000)
        Move(Left(), Top(), std::max(Width(), 4635.0), std::max(Height(), 5000.0));
}

void FrmProd_admin2::Form_KeyDown(int* key, int shift)
{
    // The filter gets the key first; a key it has used must not start a query as well.
    if (m_filter->FocusKey(key, shift))
        return;
    // F1 + 4 is F5, the key named on the query button. Setting the key to 0 marks it as used.
    if (*key == VbKeys::F1 + 4 && shift == 0) {
        *key = 0;
        Refresh_Sheet();
    }
}

QStringList FrmProd_admin2::methodItems() const
{
    return m_chkMTypeSimp->isChecked() ? kShort : kLong;
}

// Turns the method text of a group's first column back into its pricetype. Both lists are
// searched, so text written before a switch of display form is still understood; empty or unknown
// text counts as 0, direct.
int FrmProd_admin2::methodOf(int row, int g) const
{
    const QString t = m_spList->GetText(g, row);
    int i = int(kLong.indexOf(t));
    if (i < 0)
        i = int(kShort.indexOf(t));
    return std::max(0, i);
}

// Lays out the price groups for the chosen count. Each group holds method, typed value, calculated
// value, percentage and a hidden key, and the rest of the form addresses these as g to g + 4.
// Changing the number or order of these columns means changing every step of 5 and every offset in
// this file.
void FrmProd_admin2::BuildPriceColumns()
{
    // Cutting the grid back to the fixed columns drops the old groups, so none of their contents
    // or settings stay behind. With a count of 0 the method ends here and the product rows remain
    // as they are.
    m_spList->SetMaxCols(ColUnit);
    const int count = int(VbVal(m_cmbCntMPrice->currentText()));
    if (count < 1)
        return;
    m_spList->SetMaxCols(ColUnit + 5 * count);
    const QStringList items = methodItems();
    const bool simple = m_chkMTypeSimp->isChecked();
    const QString preset = items.value(m_cmbDefMType->currentIndex(), items[0]);
    for (int n = 1; n <= count; ++n) {
        const int g = GroupCol(n);
        // A number without a stored name gets a plain one made from the number itself.
        const QString name = m_names.value(n, QString::number(n) + QStringLiteral("번 단가"));
        const QString sub[] = {simple ? QStringLiteral(" ") : QStringLiteral("적용법"), QStringLiteral("입력값"),
                               QStringLiteral("계산값"), QStringLiteral("%"), QStringLiteral("key")};
        for (int k = 0; k < 5; ++k)
            m_spList->SetText(g + k, 0, name + QLatin1Char('\n') + sub[k]);
        m_spList->SetCol(g);
        m_spList->SetRow(-1);
        m_spList->SetCellType(fpSpread::CT_ComboBox);
        // The grid takes the choices of a combo cell as one text separated by tabs.
        m_spList->SetTypeComboBoxList(items.join(QLatin1Char('\t')));
        for (int r = 1; r <= m_spList->MaxRows(); ++r)
            m_spList->SetText(g, r, preset);
        modSpread60::SetNumberCell(m_spList, g + 1, modMain::PriceDecimals, false, -1, true);
        modSpread60::SetNumberCell(m_spList, g + 2, modMain::PriceDecimals, false, -1, true);
        modSpread60::SetNumberCell(m_spList, g + 3, 1, false, -1, true);
        // The calculated value and the percentage are written by CalcPriceGroup, so the user
        // cannot type in them.
        modSpread60::SetColLock(m_spList, g + 2, true, true);
        modSpread60::SetColLock(m_spList, g + 3, true, true);
        modSpread60::SetColLock(m_spList, g, m_chkTypeLock->isChecked(), m_chkTypeLock->isChecked());
        modSpread60::SetColHidden(m_spList, g + 4, true);
        modSpread60::SetColHidden(m_spList, g + 2, m_chkMResultHide->isChecked());
        modSpread60::SetColHidden(m_spList, g + 3, m_chkMPctHide->isChecked());
        m_spList->SetColWidth(g, simple ? 4 : 7);
        m_spList->SetColWidth(g + 1, 9);
        m_spList->SetColWidth(g + 2, 9);
        m_spList->SetColWidth(g + 3, 4.5);
    }
    // The new columns are empty, so the stored prices must be read again. While loading, m_ready
    // is still false and no query runs.
    if (m_ready && Visible())
        Refresh_Sheet();
}

// Steps through one kind of column across the groups: starting at FirstGroup + 3 it reaches the
// percentage of every price, at FirstGroup + 2 the calculated value.
void FrmProd_admin2::SetPriceColsHidden(bool hide, int startCol)
{
    for (int c = startCol; c <= m_spList->MaxCols(); c += 5)
        modSpread60::SetColHidden(m_spList, c, hide);
}

void FrmProd_admin2::SetPriceColsLocked(bool lock, int startCol)
{
    for (int c = startCol; c <= m_spList->MaxCols(); c += 5)
        modSpread60::SetColLock(m_spList, c, lock, lock);
}

// Reads the products and their numbered prices in two queries with the same filter and joins them
// in memory. This avoids a query per product, and a product without numbered prices still gets its
// row.
void FrmProd_admin2::Refresh_Sheet()
{
    // Must be read before the rows are cleared, as the grid then has no active product row to
    // return to.
    const int remembered = m_spList->ActiveRow();
    m_spList->SetReDraw(false);
    m_spList->SetMaxRows(0);
    MasterValues cv;
    const QString cond = m_filter->Condition(cv);
    const QString from = QStringLiteral(" FROM product_m AS p LEFT JOIN pclass AS c ON p.classcode = c.code "
                                        "JOIN product_d AS d ON d.pcode = p.code AND d.ocode = ?");
    MasterValues v;
    // Values are bound by position. The site belongs to the join on product_d, which stands before
    // the filter's conditions in the text, so it has to come first here; the price query adds the
    // site once more at the end for m.ocode.
    v << int(modMain::CurSiteCode) << cv;
    const MasterRows prods = MasterData::Query(
        QStringLiteral("SELECT p.code, p.name, p.norm, p.code2, d.buyprice, d.saleprice, d.baseprice, p.bcode, "
                       "d.safeqnt, p.unit") + from + QStringLiteral(" WHERE 1 = 1") + cond + m_filter->Order(),
        v);
    // Taken from the columns that exist, not from the combo box: ten fixed columns and 15 more
    // give 3 groups.
    const int count = (m_spList->MaxCols() - ColUnit) / 5;
    m_spList->SetMaxRows(prods.Count());
    if (prods.Count() > 0) {
        MasterValues mv = v;
        mv << int(modMain::CurSiteCode);
        const MasterRows mp = MasterData::Query(
            QStringLiteral("SELECT m.code, m.pcode, m.pseq, m.price, m.pricetype") + from +
                QStringLiteral(" JOIN multy_price AS m ON m.pcode = p.code WHERE 1 = 1") + cond +
                QStringLiteral(" AND m.ocode = ? AND m.part = 1 ORDER BY m.pcode, m.pseq, m.code"),
            mv);
        QMultiHash<QString, int> byProduct;
        for (int i = 0; i < mp.Count(); ++i)
            byProduct.insert(mp.Value(i, QStringLiteral("pcode")), i);
        const QStringList items = methodItems();
        const QString preset = items.value(m_cmbDefMType->currentIndex(), items[0]);
        FrmProgress::SetFormMode(QStringLiteral("자료 조회중..."), prods.Count());
        const QStringList fields = {QStringLiteral("code"),     QStringLiteral("name"),      QStringLiteral("norm"),
                                    QStringLiteral("code2"),    QStringLiteral("buyprice"),  QStringLiteral("saleprice"),
                                    QStringLiteral("baseprice"), QStringLiteral("bcode"),    QStringLiteral("safeqnt"),
                                    QStringLiteral("unit")};
        for (int i = 0; i < prods.Count(); ++i) {
            const int row = i + 1;
            for (int c = 0; c < fields.size(); ++c)
                m_spList->SetText(c + 1, row, prods.Value(i, fields[c]));
            // Every group starts with the default method. Groups with a stored price are
            // overwritten below; in the others this is the method saved with the first price
            // typed.
            for (int n = 1; n <= count; ++n)
                m_spList->SetText(GroupCol(n), row, preset);
            QList<int> rows = byProduct.values(prods.Value(i, QStringLiteral("code")));
            // QMultiHash returns the values of one key with the latest insertion first. Sorting
            // the row indexes brings back the order of the query.
            std::sort(rows.begin(), rows.end());
            // In key order, so that of two rows of one number the higher key shows.
            for (int k : rows) {
                const int no = int(VbVal(mp.Value(k, QStringLiteral("pseq"))));
                // Prices numbered above the chosen count stay in the database but have no columns
                // to show them.
                if (no < 1 || no > count)
                    continue;
                const int g = GroupCol(no);
                const int t = int(VbVal(mp.Value(k, QStringLiteral("pricetype"))));
                m_spList->SetText(g, row, items.value(t));
                m_spList->SetText(g + 1, row, mp.Value(k, QStringLiteral("price")));
                // The hidden key decides how a later edit is saved: with a key recSave updates
                // that row, without one it looks for a row and inserts it if there is none.
                m_spList->SetText(g + 4, row, mp.Value(k, QStringLiteral("code")));
                CalcPriceGroup(row, g);
            }
            FrmProgress::ProgInc();
        }
        FrmProgress::Unload();
        // If row 40 was active and the new result has 25 products, the first row is chosen
        // instead.
        m_spList->SetActiveCell(ColBuy, remembered >= 1 && remembered <= prods.Count() ? remembered : 1);
    }
    m_spList->SetReDraw(true);
}

// Fills a group's calculated value and percentage from the cells of the row. The basis cell, the
// method and the typed value must therefore be in the grid before this is called.
void FrmProd_admin2::CalcPriceGroup(int row, int g)
{
    const QString valueText = m_spList->GetText(g + 1, row);
    const double value = VbVal(valueText);
    const double basis = VbVal(m_spList->GetText(m_nBaseCol, row));
    const int method = methodOf(row, g);
    const double applied = PriceRules::Applied(method, value, basis);
    // A percentage price shows the typed rate itself. Otherwise the share of the basis is worked
    // out: an applied price of 750 on a basis of 1000 gives 75.0. A basis of 0 would divide by
    // zero, so it shows 0.
    const double pct = method == 2 ? value : basis != 0 ? modMath::RoundNum(applied / basis * 100.0, 1) : 0;
    m_spList->SetText(g + 2, row, applied);
    m_spList->SetText(g + 3, row, pct);
}

// Saves a cell when the user leaves it. Refused and failed edits get their old text back.
void FrmProd_admin2::spList_EditMode(int col, int row, int mode, bool changeMade)
{
    if (!CellEdit::Left(m_spList, col, row, mode, changeMade, m_chkLock, m_sOldText))
        return;
    const Save s = recSave(col, row, m_sOldText, m_spList->GetText(col, row));
    // After Stale, recSave has already put the newly stored value in the cell; writing the old
    // text back would hide it again.
    if (s != Save::Stored && s != Save::Stale)
        m_spList->SetText(col, row, m_sOldText);
    m_spList->setFocus();
}

// Tells a caller only whether the value was stored. False also covers Stale, where the cells of
// the row have been changed to what the database holds.
bool FrmProd_admin2::RecSave(int col, int row, const QString& sOld, const QString& sNew)
{
    return recSave(col, row, sOld, sNew) == Save::Stored;
}

void FrmProd_admin2::saveProblem(const QString& text, bool error)
{
    // During a batch the message is collected, once per text, because a message box would keep the
    // transaction and its row locks open until the user answered.
    if (m_deferredProblems) {
        if (!m_deferredProblems->contains(text))
            m_deferredProblems->append(text);
    } else if (error) {
        modMsgBox::MsgError(text);
    } else {
        modMsgBox::MsgWarn(text);
    }
}

// Stores one edited cell. The grid must already hold the new text, since the method, price and
// basis are read from its cells; shown is the text before the edit, used to detect a change made
// elsewhere. Stored and Stale leave the cells correct as they are, while after Refused or Failed
// the caller must put the old text back.
FrmProd_admin2::Save FrmProd_admin2::recSave(int col, int row, const QString& shown, const QString& sNew)
{
    const QString pcode = m_spList->GetText(ColCode, row);
    const int site = int(modMain::CurSiteCode);
    SqlResult r;
    int g = 0;
    bool inserted = false;
    double oldBasis = 0;
    // A value stored elsewhere since the grid showed it: the cells that
    // show it then, by column.
    QMap<int, QString> stale;
    {
        // Joins the batch's transaction; alone, holds the row until the write.
        SqlTransaction tx;
        // Whether the stored value (the first column of sql's row, locked) is
        // still the one shown; a missing row is left to the write's count.
        auto asShown = [&](const QString& sql, const SqlValues& key, const QString& shownValue, bool number) {
            const SqlResult q = tx.Query(sql + QStringLiteral(" FOR UPDATE"), key);
            if (!q.Ok() || q.Empty())
                return true;
            const QString now = q.Value();
            // Numbers are compared by value, so "1200.00" in the database matches "1200" in the
            // cell and an empty cell matches 0. Texts must be identical.
            if (number ? std::fabs(leadingNumber(now) - leadingNumber(shownValue)) < 1e-9 : now == shownValue)
                return true;
            // Fifteen digits keep a large price in plain form; the default of six would turn
            // 1234567 into 1.23457e+06.
            stale[col] = number ? QString::number(leadingNumber(now), 'g', 15) : now;
            return false;
        };
        if (col >= ColCode2 && col <= ColUnit) {
            static const QMap<int, QString> product = {{ColCode2, QStringLiteral("code2")}, {ColBCode, QStringLiteral("bcode")},
                                                       {ColUnit, QStringLiteral("unit")}};
            static const QMap<int, QString> site_d = {{ColBuy, QStringLiteral("buyprice")}, {ColSale, QStringLiteral("saleprice")},
                                                      {ColBase, QStringLiteral("baseprice")}, {ColSafe, QStringLiteral("safeqnt")}};
            if (product.contains(col)) {
                if (asShown(QStringLiteral("SELECT ") + product[col] + QStringLiteral(" FROM product_m WHERE code = ?"), {pcode}, shown,
                            false))
                    r = tx.Execute(QStringLiteral("UPDATE product_m SET ") + product[col] + QStringLiteral(" = ? WHERE code = ?"),
                                   {sNew, pcode});
            } else {
                // Remembers the basis from before the edit; the grid cell already holds the new
                // one. It stays 0 for other columns.
                if (col == m_nBaseCol)
                    oldBasis = VbVal(shown);
                if (asShown(QStringLiteral("SELECT ") + site_d[col] + QStringLiteral(" FROM product_d WHERE pcode = ? AND ocode = ?"),
                            {pcode, site}, shown, true))
                    r = tx.Execute(QStringLiteral("UPDATE product_d SET ") + site_d[col] + QStringLiteral(" = ? WHERE pcode = ? AND ocode = ?"),
                                   {leadingNumber(sNew), pcode, site});
            }
        } else if (col >= FirstGroup) {
            // Finds the first column of the group. For FirstGroup + 6 the remainder is 1, so g is
            // FirstGroup + 5, and the same distance gives price number 6 / 5 + 1 = 2.
            g = col - ((col - FirstGroup) % 5);
            // An empty key cell reads as 0, which means the grid knows no stored row for this
            // number.
            const long long key = static_cast<long long>(VbVal(m_spList->GetText(g + 4, row)));
            const int method = methodOf(row, g);
            const QString now = PriceRules::Now();
            if (key != 0) {
                if (col == g) {
                    const QStringList items = methodItems();
                    // The shown text is in one of the two lists and gives -1 in the other, so the
                    // larger index is its pricetype: "%" gives -1 and 2, thus 2. Text found in
                    // neither is compared as 0.
                    const int was = std::max(int(kLong.indexOf(shown)), int(kShort.indexOf(shown)));
                    if (asShown(QStringLiteral("SELECT pricetype FROM multy_price WHERE code = ?"), {key},
                                QString::number(std::max(0, was)), true))
                        r = tx.Execute(QStringLiteral("UPDATE multy_price SET pricetype = ?, lastmodify = ? WHERE code = ?"),
                                       {method, now, key});
                    else
                        stale[col] = items.value(int(VbVal(stale[col])));
                } else if (col == g + 1) {
                    if (asShown(QStringLiteral("SELECT price FROM multy_price WHERE code = ?"), {key}, shown, true))
                        r = tx.Execute(QStringLiteral("UPDATE multy_price SET price = ?, lastmodify = ? WHERE code = ?"),
                                       {leadingNumber(sNew), now, key});
                } else {
                    // Ends the transaction before the message, so that no lock is held while the
                    // user reads it.
                    tx.Commit();
                    saveProblem(kPriceError, false);
                    return Save::Refused;
                }
            } else {
                // A price of this number another workstation gave meanwhile is the one to show.
                SqlResult q = tx.Query(QStringLiteral("SELECT code, price, pricetype FROM multy_price WHERE ocode = ? AND part = 1 "
                                                            "AND pcode = ? AND pseq = ? ORDER BY code DESC LIMIT 1 FOR UPDATE"),
                                             {site, pcode, (col - FirstGroup) / 5 + 1});
                if (q.Ok() && !q.Empty()) {
                    // All three cells are replaced, since the other workstation's row brings its
                    // own key and method as well as its price.
                    stale[g + 4] = q.Row(0).Text(0);
                    stale[g + 1] = QString::number(q.Row(0).Num(1), 'g', 15);
                    stale[g] = methodItems().value(q.Row(0).Int(2));
                } else if (q.Ok()) {
                    inserted = true;
                    // Method and value are both taken from the grid, whichever of them was edited.
                    // Choosing a method before typing a price stores a row with price 0, and
                    // typing the price later updates that row.
                    r = tx.Execute(QStringLiteral("INSERT INTO multy_price (ocode, part, pcode, pseq, price, pricetype, bigo, lastmodify) "
                                                  "VALUES (?, 1, ?, ?, ?, ?, '', ?)"),
                                   {site, pcode, (col - FirstGroup) / 5 + 1, leadingNumber(m_spList->GetText(g + 1, row)), method, now});
                } else {
                    // Hands the failed lookup to the common error handling below, so that it is
                    // reported like a failed write.
                    r = std::move(q);
                }
            }
        } else {
            return Save::Refused;
        }
        if (stale.isEmpty() && r.Ok() && g == 0 && col == m_nBaseCol) {
            // Direct prices keep their share of the basis; a basis of 0 had
            // no share to keep. A price changed elsewhere since the grid
            // showed it keeps what was stored.
            const double newBasis = leadingNumber(sNew);
            // The percentage cells still hold the shares of the old basis here; CalcPriceGroup
            // replaces them after the transaction, so this loop has to run first.
            for (int gg = FirstGroup; gg + 4 <= m_spList->MaxCols(); gg += 5) {
                const long long key = static_cast<long long>(VbVal(m_spList->GetText(gg + 4, row)));
                if (key == 0 || methodOf(row, gg) != 0 || oldBasis == 0)
                    continue;
                // A direct price of 750 on a basis of 1000 shows 75 percent. When the basis
                // becomes 1200, the price becomes 75 / 100 * 1200 = 900.
                const double v = modMath::RoundNum(VbVal(m_spList->GetText(gg + 3, row)) / 100.0 * newBasis, modMain::PriceDecimals);
                const SqlResult u = tx.Execute(QStringLiteral("UPDATE multy_price SET price = ? WHERE code = ? AND pricetype = 0 AND price = ?"),
                                               {v, key, leadingNumber(m_spList->GetText(gg + 1, row))});
                // The cell follows only if the row was really changed, so grid and database keep
                // agreeing on the price.
                if (u.Ok() && u.Affected() > 0)
                    m_spList->SetText(gg + 1, row, v);
            }
        }
        tx.Commit();
    }
    // The transaction has let its row go: now the user is told.
    if (!stale.isEmpty()) {
        for (auto it = stale.cbegin(); it != stale.cend(); ++it)
            m_spList->SetText(it.key(), row, it.value());
        // The calculated value and the percentage must follow the replaced method or price.
        // Product cells have g = 0 and no group to calculate.
        if (g != 0)
            CalcPriceGroup(row, g);
        saveProblem(ChangedElsewhere::Text(), false);
        return Save::Stale;
    }
    // A product cell typed with the value it holds changes no row and is kept.
    if (!r.Ok() || (r.Affected() == 0 && g != 0)) {
        saveProblem(QStringLiteral("자료저장을 실패하였습니다.") +
                        (r.Failed() ? QStringLiteral("\n\n") + cMySQL::ClerkText(r.ErrorNumber(), r.ErrorText(),
                                                                                QStringLiteral("FrmProd_admin2"))
                                    : QString()),
                    true);
        return r.Failed() ? Save::Failed : Save::Refused;
    }
    if (g == 0) {
        // A new basis alters the calculated value or the percentage of every price in the row,
        // including those whose stored value did not change.
        if (col == m_nBaseCol)
            for (int gg = FirstGroup; gg + 4 <= m_spList->MaxCols(); gg += 5)
                CalcPriceGroup(row, gg);
        return Save::Stored;
    }
    // Without the new key in its hidden cell, the next edit would be taken for a price that is not
    // stored yet.
    if (inserted)
        m_spList->SetText(g + 4, row, QString::number(r.InsertId()));
    CalcPriceGroup(row, g);
    return Save::Stored;
}

// Writes one value into the active column for every product listed. It is limited to ColSafe and
// the columns after it, so the purchase, sale and base prices and the barcode cannot be
// overwritten this way.
void FrmProd_admin2::btnBatch_Click()
{
    const int col = m_spList->ActiveCol();
    const int rows = m_spList->MaxRows();
    if (rows == 0 || col < ColSafe) {
        modMsgBox::MsgInfo(QStringLiteral("[일괄수정]은 현재 선택된 칼럼의 모든값을 동시에 수정하는 기능입니다.\n먼저 수정할 자료를 조회하세요."));
        return;
    }
    m_spList->SetCol(col);
    m_spList->SetRow(-1);
    m_spList->SetBackColor(fpSpread::RGB(255, 0, 0));
    QString answer = modInputBox::InputBox(
        QStringLiteral("현재 선택된 칼럼(붉은색)의 모든값을 동시에 수정하는 기능입니다.\r\n적용할 값을 입력하세요.\r\n\r\n※적용후 복구는 불가능합니다."),
        AppEnv::AppTitle(), m_spList->GetText(col, m_spList->ActiveRow()));
    // An empty answer ends the command without a question, so a cancelled input changes nothing.
    const bool go = !answer.isEmpty() &&
                    modMsgBox::MsgYesNo(QStringLiteral("현재 선택된 칼럼(붉은색)의 모든값을 ") + answer +
                                            QStringLiteral("로 수정하시겠습니까?\r\n※적용후 복구는 불가능합니다."),
                                        {}, false) == modMsgBox::AnsYes;
    // The red marking is taken back before the answer is checked, so it disappears whether the
    // user goes on or not.
    m_spList->SetCol(col);
    m_spList->SetRow(-1);
    m_spList->SetBackColor(fpSpread::RGB(255, 255, 255));
    if (!go)
        return;
    // The cells of a column share one type, so the first row tells whether a number is required.
    const bool numberCell = m_spList->CellTypeAt(col, 1) == fpSpread::CT_Number;
    if (numberCell) {
        QString plain = answer;
        // Without this "1,200" would fail the number test, and leadingNumber would read it as 1.
        plain.remove(QLatin1Char(','));
        bool ok = false;
        plain.trimmed().toDouble(&ok);
        if (!ok) {
            modMsgBox::MsgInfo(QStringLiteral("입력된 값이 숫자가 아닙니다.(") + answer + QStringLiteral(")"));
            return;
        }
        answer = plain.trimmed();
    }
    // One transaction: a failing statement keeps none of the batch.
    int changed = 0, refused = 0;
    bool failed = false;
    QStringList problems;
    {
        SqlTransaction tx;
        // Points to a list local to this method, so it must be cleared again before the method
        // ends; until then saveProblem shows no message box.
        m_deferredProblems = &problems;
        FrmProgress::SetFormMode(QStringLiteral("단가 일괄 수정중..."), rows);
        for (int row = 1; row <= rows && !failed; ++row) {
            const QString old = m_spList->GetText(col, row);
            // The new value goes into the grid before saving, because recSave reads a group's
            // cells for an insert and for its calculation.
            m_spList->SetText(col, row, answer);
            const Save s = recSave(col, row, old, answer);
            if (s != Save::Stored && s != Save::Stale)
                m_spList->SetText(col, row, old);
            if (s == Save::Stored)
                ++changed;
            else if (s == Save::Refused || s == Save::Stale)
                ++refused;
            else
                failed = true;
            FrmProgress::ProgInc();
        }
        FrmProgress::Unload();
        m_deferredProblems = nullptr;
        if (failed)
            tx.Rollback();
        else if (!tx.Commit())
            failed = true;
    }
    // The transaction has let its rows go: now the user is told.
    if (failed) {
        // Rows handled before the failure still show the new value although the database went back
        // to the old one, so the grid is read again.
        Refresh_Sheet();
        modMsgBox::MsgWarn(QStringLiteral("일괄수정 중 오류가 발생하여 아무것도 수정하지 않았습니다.") +
                           (problems.isEmpty() ? QString() : QStringLiteral("\n\n") + problems.join(QLatin1Char('\n'))));
        return;
    }
    if (!problems.isEmpty())
        modMsgBox::MsgWarn(problems.join(QLatin1Char('\n')));
    modMsgBox::MsgInfo(QStringLiteral("일괄수정이 완료되었습니다.\n\n수정: %1건, 실패: %2건").arg(changed).arg(refused));
}

void FrmProd_admin2::btnPriceSame_Click()
{
    const QString head = MasterData::Value(QStringLiteral("SELECT compname FROM office WHERE code = 1"));
    const QString q = QStringLiteral("기본 사업장(") + head + QStringLiteral(")의 다중단가를 가져와\r\n\r\n현재 사업장(") +
                      modMain::CurSiteName +
                      QStringLiteral(")의 다중단가와 일치시키겠습니까?(다중단가 복사)\r\n\r\n"
                                     "※작업대상 사업장을 다시한번 확인하시기 바랍니다.(처리후 복구불능)");
    if (modMsgBox::MsgYesNo(q, {}, false) != modMsgBox::AnsYes)
        return;
    const PriceRules::Counts c = PriceRules::CopyHeadOfficeMultiPrices(int(modMain::CurSiteCode));
    // Without a commit the site keeps its prices, so the grid needs no refresh and the user gets a
    // warning instead of a count.
    if (!c.committed) {
        modMsgBox::MsgWarn(QStringLiteral("다중단가를 복사하지 못했습니다. 현재 사업장의 다중단가는 바뀌지 않았습니다."));
        return;
    }
    modMsgBox::MsgInfo(QStringLiteral("복사가 완료되었습니다.\n\n변경: %1건").arg(c.changed));
    if (c.changed > 0)
        Refresh_Sheet();
}

// Extends the list of price counts beyond its last entry. Nothing is stored by this: a new number
// reaches the database when a value or method is first entered in its columns.
void FrmProd_admin2::btnAddItem_Click()
{
    const int highest = int(VbVal(m_cmbCntMPrice->itemText(m_cmbCntMPrice->count() - 1)));
    const QString typed = modInputBox::InputBox(QStringLiteral("다중단가 최대갯수를 직접입력하세요."), AppEnv::AppTitle(),
                                                QString::number(highest));
    const int n = int(modMath::RoundNum(VbVal(typed), 0));
    // The list can only grow here. A cancelled or non-numeric input counts as 0 and also ends
    // here. With 9 as the last entry, typing 12 makes the list run to 12 and selects it.
    if (n <= highest)
        return;
    if (n > 250) {
        modMsgBox::MsgInfo(QStringLiteral("다중단가는 최대 250개까지 가능합니다."));
        return;
    }
    fillCounts(n, n);
}

// Changes the price column that calculations rest on. The typed prices stay as stored; the refresh
// works out calculated values and percentages anew from the other column.
void FrmProd_admin2::cmbBasePrice_Click()
{
    if (!m_ready || !Visible() || m_rollback)
        return;
    const int idx = m_cmbBasePrice->currentIndex();
    const QString q = QStringLiteral("계산기준 변경시 입력된 모든 상품의 단가에 적용됩니다.\r\n정말 변경하시겠습니까?\r\n\r\n"
                                     "※네트워크(2인이상) 사용자의 경우 다른 사용자에게 실시간으로 적용되지 않습니다.\r\n"
                                     "잘못된 계산을 방지하기 위해 수정후 모든 사용자의 프로그램 재시작을 권장합니다.\r\n\r\n");
    if (modMsgBox::MsgYesNo(q, {}, false) != modMsgBox::AnsYes) {
        // Setting the index back raises this handler again at once. The flag makes that inner call
        // return, or the user would be asked a second time.
        m_rollback = true;
        m_cmbBasePrice->setCurrentIndex(int(VbVal(CommonOptions::Get(CommonOptions::MultiPriceBasis))));
        m_rollback = false;
        return;
    }
    // Memory, basis column and grid change only after the option was stored, so this form does not
    // calculate with a basis that other workstations will not find.
    if (CommonOptions::Set(CommonOptions::MultiPriceBasis, QString::number(idx))) {
        modMain::MultiPriceBasis = short(idx);
        m_nBaseCol = idx + 5;
        Refresh_Sheet();
    }
}
