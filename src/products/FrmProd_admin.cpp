/*
 * Shows the products of a class beside an editable grid of classes, and opens the editors, cost
 * recalculation and printing from there. The class combos narrow the class grid, its active row
 * supplies the code for Refresh_SheetP, and that query fills the product grid and the counters.
 * After an edit SyncUpdate takes the editor's record and changes a single row, while
 * SyncUpdateProdSet reloads the list. Form_Load fills the controls with m_ready off, so that their
 * signals do not query or save too early. The column numbers, the order of kCols and the field
 * names of the query have to agree.
 */
#include "products/FrmProd_admin.h"
#include "core/util/Clock.h"
#include "masters/ProductClassForms.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "masters/MasterOpen.h"
#include "masters/ProdClassTree.h"
#include "products/FrmProd_save.h"
#include "products/ProductCatalog.h"
#include "products/ProductCost.h"
#include "ui/grid/modSpreadPrint.h"
#include "ui/grid/modWinApi.h"
#include "core/db/modDBMS_comn.h"
#include "core/db/modMain_sel.h"
#include "core/util/modString.h"
#include "products/ProductGrid.h"
#include "products/ProductStore.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCLimit.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMainFill.h"
#include "ui/grid/FrmProgress.h"
#include "ui/grid/FrozenColumns.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modSpread60.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractButton>
#include <QPushButton>
#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {
using C = ProductGrid::Column;
const QString kCfg = QStringLiteral("Config");
// The order is the grid's column order, and setRate addresses columns 14 and 15 by number, so a
// column put in before them means changing the formulas. The third member is a field name in the
// query of Refresh_SheetP; the rate has none because a formula fills it. The last member is the
// kind that columns() turns into type and decimals.
const C kCols[FrmProd_admin::ColCount] = {
    {"코드", 4, "classcode", 0},      {"분류명", 21.12, "cname", 0},     {"상품코드", 7.87, "code", 0},
    {"관리코드", 7.37, "code2", 0},   {"바코드", 10.25, "bcode", 0},     {"담당자", 8, "uname", 0},
    {"상태", 8, "salestate", 0},      {"상품명", 17.25, "name", 0},      {"규격", 9.58, "norm", 0},
    {"유통기한", 8, "shelflife", 0},  {"단위", 4, "unit", 0},            {"입수", 3.75, "subqnt", 3},
    {"색상", 4, "color", 0},          {"매출가", 10, "saleprice", 1},    {"매입가", 10.08, "buyprice", 1},
    {"원가", 10.08, "avecost", 1},    {"매익율", 6.25, nullptr, 0},      {"최소보유", 7, "safeqnt", 2},
    {"최대보유", 7, "safeqntmax", 2}, {"적재위치", 8, "loadplace", 0},   {"비고", 18.75, "bigo", 0},
    {"부가세", 6, "taxmode", 0},      {"이미지1", 8, "pic1", 0},         {"이미지2", 8, "pic2", 0},
    {"이미지3", 8, "pic3", 0},        {"이미지4", 8, "pic4", 0},         {"이미지5", 8, "pic5", 0},
    {"이미지6", 8, "pic6", 0},        {"비재고", 8, "bmanage", 0},       {"ON비공개", 8.25, "onlinehidden", 0}};

QList<ListColumn> columns()
{
    QList<ListColumn> out;
    for (const C& c : kCols) {
        // Kind 3 is a whole number, 1 a price and 2 a quantity with the decimals set for the
        // program, and 0 is text.
        ListColumn l = ListColumn::Field(QString::fromUtf8(c.header), c.width, QString::fromLatin1(c.field ? c.field : ""),
                                         c.kind == 3 ? ListColumn::Whole : c.kind ? ListColumn::Number : ListColumn::Text);
        l.decimals = c.kind == 1 ? modMain::PriceDecimals : c.kind == 2 ? modMain::QtyDecimals : 0;
        out << l;
    }
    // Grid columns count from 1 and the list from 0, hence c - 1. chkAllPList_Click shows the two
    // class columns again; the stock column stays hidden but is still read by OpenProdEditor.
    for (int c : {FrmProd_admin::ColClassCode, FrmProd_admin::ColClass, FrmProd_admin::ColStock})
        out[c - 1].hidden = true;
    return out;
}

MasterListForm::Setup setup()
{
    MasterListForm::Setup s;
    s.table = QStringLiteral("product_m");
    s.width = 15030;
    s.height = 9075;
    // The prefixes p and d are the table aliases of the query in Refresh_SheetP, which builds its
    // search condition from the chosen key. An alias renamed there must be renamed here too.
    s.keys = {{QStringLiteral("코드"), QStringLiteral("p.code")},
              {QStringLiteral("관리코드"), QStringLiteral("p.code2")},
              {QStringLiteral("상품명"), QStringLiteral("p.name")},
              {QStringLiteral("규격"), QStringLiteral("p.norm")},
              {QStringLiteral("비고"), QStringLiteral("p.bigo")},
              {QStringLiteral("단위"), QStringLiteral("p.unit")},
              {QStringLiteral("바코드"), QStringLiteral("p.bcode,p.bcode2,p.bcode3,p.bcode4,p.bcode5,p.bcode6")},
              {QStringLiteral("적재위치"), QStringLiteral("d.loadplace")}};
    s.keyIndex = 2;
    // Form_Load runs the first query itself, since the list depends on a class and the class grid
    // is not filled until then.
    s.queryAtLoad = false;
    s.countCaption = QStringLiteral("자료수:");
    s.columns = columns();
    s.printTitle = QStringLiteral("상품 목록");
    s.cursorCol = FrmProd_admin::ColName;
    return s;
}

ProductGrid::Look look()
{
    ProductGrid::Look l;
    l.nameCol = FrmProd_admin::ColName;
    l.colorCol = FrmProd_admin::ColColor;
    // The query selects p.hidden for this test alone; kCols has no column for it.
    l.redField = "hidden";
    l.redValue = 1;
    l.blueOverRed = false;
    return l;
}

QPushButton* button(QWidget* owner, QHBoxLayout* bar, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, owner);
    b->setObjectName(QString::fromLatin1(name));
    // In a dialog an auto-default button can be pressed by Enter, which would start its action
    // while the user is typing in a field.
    b->setAutoDefault(false);
    bar->addWidget(b);
    return b;
}

void setRate(fpSpread* sp, int row)
{
    // RC14 and RC15 are the sale and the buying price of the same row. With 10000 and 7000 the
    // usual formula gives 0.3, the margin on the sale price; the other one gives 0.7, the buying
    // price as a share of it.
    sp->SetFormula(FrmProd_admin::ColRate, row,
                   modMain::SpecialBizType == 3 ? QStringLiteral("RC15/RC14") : QStringLiteral("(RC14-RC15)/RC14"));
}
}

FrmProd_admin::FrmProd_admin(QWidget* parent) : MasterListForm(QStringLiteral("FrmProd_admin"), QStringLiteral("상품 관리"), setup(), parent)
{
    // The counts of the class and of every product.
    m_count0 = MasterListForm::lblRecCount();
    m_count0->setObjectName(QStringLiteral("lblRecCount0"));
    m_count1 = new QLabel(this);
    m_count1->setObjectName(QStringLiteral("lblRecCount1"));
    // Positions are taken from the label instead of being fixed, so the slash, the second count
    // and the check boxes follow it wherever the base form has put it.
    const int at = topBar()->indexOf(m_count0) + 1;
    topBar()->insertWidget(at, new QLabel(QStringLiteral("/"), this));
    topBar()->insertWidget(at + 1, m_count1);
    m_chkHidePrice = new QCheckBox(QStringLiteral("매입가 숨김"), this);
    m_chkShowHidden = new QCheckBox(QStringLiteral("숨긴상품보기"), this);
    m_chkSetView = new QCheckBox(QStringLiteral("세트상품만 보기"), this);
    int pos = at + 2;
    for (QCheckBox* c : {m_chkHidePrice, m_chkShowHidden, m_chkSetView})
        topBar()->insertWidget(pos++, c);
    m_chkHidePrice->setObjectName(QStringLiteral("chkHidePrice"));
    m_chkShowHidden->setObjectName(QStringLiteral("chkShowHidden"));
    m_chkSetView->setObjectName(QStringLiteral("chkSetView"));

    // The second bar: default unit, order, filters and the other windows.
    auto* top1 = new QWidget(this);
    top1->setObjectName(QStringLiteral("pnlTop1"));
    auto* bar1 = new QHBoxLayout(top1);
    bar1->setContentsMargins(0, 0, 0, 0);
    bar1->addWidget(new QLabel(QStringLiteral("기본단위:"), this));
    m_txtBasicUnit = new QLineEdit(this);
    m_txtBasicUnit->setObjectName(QStringLiteral("txtBasicUnit"));
    m_txtBasicUnit->setMaximumWidth(fontMetrics().averageCharWidth() * 8);
    bar1->addWidget(m_txtBasicUnit);
    bar1->addWidget(new QLabel(QStringLiteral("정렬순서:"), this));
    m_cmbOrderBy = new QComboBox(this);
    m_cmbOrderBy->setObjectName(QStringLiteral("cmbOrderBy"));
    m_cmbOrderBy->addItems({QStringLiteral("코드순"), QStringLiteral("이름순")});
    bar1->addWidget(m_cmbOrderBy);
    const QString captions[] = {QStringLiteral("규격:"), QStringLiteral("상품명:"), QStringLiteral("비고:")};
    for (int i = 0; i < 3; ++i) {
        m_filter[i] = new HCText(this);
        m_filter[i]->setObjectName(QStringLiteral("htField%1").arg(i));
        m_filter[i]->SetAutoTab(false);
        bar1->addWidget(new QLabel(captions[i], this));
        bar1->addWidget(m_filter[i], 1);
    }
    QPushButton* shop = button(this, bar1, "btnShopManage", QStringLiteral("쇼핑몰"));
    QPushButton* reCost2 = button(this, bar1, "btnReCost2", QStringLiteral("평균원가계산"));
    QPushButton* reCost = button(this, bar1, "btnReCost", QStringLiteral("원가재계산"));
    QPushButton* setSave = button(this, bar1, "btnProdSetSave", QStringLiteral("세트추가"));
    QPushButton* imp = button(this, bar1, "btnDataImp", QStringLiteral("가져오기"));
    QPushButton* baseInvn = button(this, bar1, "btnBaseInvn", QStringLiteral("기초재고"));
    auto* root = qobject_cast<QVBoxLayout*>(layout());
    root->insertWidget(1, top1);
    shop->setVisible(modMain::UseShopLink);
    // Form_KeyDown tests the same switch for Shift+F2, because a disabled button does not stop a
    // key handled by the form.
    setSave->setEnabled(modMain::UseSetProd);

    // The bottom bar: class maintenance, all classes, select all, copy.
    QPushButton* classManage = new QPushButton(QStringLiteral("분류관리"), this);
    classManage->setObjectName(QStringLiteral("btnClassManage"));
    classManage->setAutoDefault(false);
    auto* refresh = new QPushButton(QStringLiteral("↻"), this);
    refresh->setObjectName(QStringLiteral("btnCRefresh"));
    refresh->setToolTip(QStringLiteral("소분류 다시보기"));
    auto* clsDel = new QPushButton(QStringLiteral("×"), this);
    clsDel->setObjectName(QStringLiteral("btnPClsDel"));
    clsDel->setToolTip(QStringLiteral("소분류 삭제"));
    m_chkAllPList = new QCheckBox(QStringLiteral("모든분류"), this);
    m_chkAllPList->setObjectName(QStringLiteral("chkAllPList"));
    m_chkAll = new QCheckBox(QStringLiteral("전체선택"), this);
    m_chkAll->setObjectName(QStringLiteral("ChkAll"));
    m_cmbYear = new QComboBox(this);
    m_cmbYear->setObjectName(QStringLiteral("cmbYear"));
    // Form_Load decides whether the year is shown and fills the list; until then it stays out of
    // the bar.
    m_cmbYear->setVisible(false);
    int p = 0;
    for (QWidget* w : {static_cast<QWidget*>(classManage), static_cast<QWidget*>(m_cmbYear),
                       static_cast<QWidget*>(refresh), static_cast<QWidget*>(clsDel),
                       static_cast<QWidget*>(m_chkAllPList), static_cast<QWidget*>(m_chkAll)})
        searchBar()->insertWidget(p++, w);
    auto* copy = new QPushButton(QStringLiteral("복사^F2"), this);
    copy->setObjectName(QStringLiteral("btnRecCopy"));
    copy->setAutoDefault(false);
    // Inserted so that the last three items of the bar stay behind it.
    searchBar()->insertWidget(searchBar()->count() - 3, copy);

    // The class combos and grid beside the product grid.
    ProductGrid::BuildClassPane(this, root, spList(), m_hcClass0, m_hcClass1, m_spCList);

    // clicked comes from the user alone, while toggled also fires when code sets the box. The
    // price box below uses toggled, because its columns must follow the box however it is changed.
    connect(m_chkAllPList, &QCheckBox::clicked, this, Slot("chkAllPList_Click", [this] { chkAllPList_Click(); }));
    connect(m_chkHidePrice, &QCheckBox::toggled, this, Slot("chkHidePrice_Click", [this] { chkHidePrice_Click(); }));
    connect(m_chkShowHidden, &QCheckBox::clicked, this, Slot("chkShowHidden_Click", [this] {
                Refresh_SheetP(GetClassCode(-2));
                DispRecordCount(true, QString());
            }));
    connect(m_chkAll, &QCheckBox::clicked, this, Slot("ChkAll_Click", [this](bool on) {
                // The old selection is dropped in both directions: ticking then selects one block
                // over all rows and columns, and unticking leaves nothing selected.
                spList()->ClearSelection();
                if (on && spList()->MaxRows() > 0)
                    spList()->SelectBlock(1, 1, ColCount, spList()->MaxRows());
            }));
    connect(m_cmbOrderBy, &QComboBox::currentIndexChanged, this, Slot("cmbOrderBy_Click", [this](int i) {
                // Setting the index in Form_Load fires this signal too. Without the test the
                // stored order would be written back and the list queried before the classes are
                // there.
                if (!m_ready || !isVisible())
                    return;
                ProductGrid::StoreOrder(i);
                Refresh_SheetP(GetClassCode(-2));
            }));
    connect(m_cmbYear, &QComboBox::currentIndexChanged, this, Slot("cmbYear_Click", [this] {
                if (m_ready && isVisible())
                    Refresh_SheetP(GetClassCode(-2));
            }));
    connect(spList(), &fpSpread::KeyDown, this, Slot("spPList_KeyDown", [this](int* key, int shift) {
                // Ctrl+Left moves to the class grid, except when all classes are shown, since that
                // grid is hidden then. Setting the key to 0 keeps the product grid from acting on
                // it as well.
                if (*key == VbKeys::Left && shift == VbKeys::CtrlMask && !m_chkAllPList->isChecked()) {
                    *key = 0;
                    m_spCList->setFocus();
                }
            }));
    m_spCList->installEventFilter(this);
    connect(m_spCList, &fpSpread::RightClick, this, Slot("spCList_RightClick", [this](int, int, int, int, int) {
                if (!modMain::UseBasePrice)
                    return;
                if (modWinApi::ShowPopupMenu(this, {QStringLiteral("01일괄 단가율 설정")}) == 1)
                    ProductClassForms::OpenPricePct(this);
            }));
    connect(m_txtBasicUnit, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (m_ready && isVisible())
            VbSettings::SaveSetting(AppEnv::AppTitle(), kCfg, QStringLiteral("상품기본단위"), t);
    });
    connect(m_hcClass0, &HCCombo::Click, this, Slot("hcClass_Click", [this] {
                if (!m_ready || !isVisible())
                    return;
                // The second combo is refilled before the grids, because Refresh_SheetC reads its
                // choice to build the prefix. The first two characters of the upper combo's text
                // are the class code; index 0 passes an empty one.
                modMain::FillPClassCombo(m_hcClass1, true, 1, 1,
                                         m_hcClass0->ListIndex() > 0 ? m_hcClass0->Text().left(2) : QString());
                Refresh_SheetC();
                Refresh_SheetP(GetClassCode(-2));
            }));
    connect(m_hcClass1, &HCCombo::Click, this, Slot("hcClass_Click", [this] {
                if (!m_ready || !isVisible())
                    return;
                Refresh_SheetC();
                Refresh_SheetP(GetClassCode(-2));
            }));
    connect(refresh, &QPushButton::clicked, this, Slot("btnCRefresh_Click", [this] {
                Refresh_SheetC();
                Refresh_SheetP(GetClassCode(-2));
            }));
    connect(clsDel, &QPushButton::clicked, this, Slot("btnPClsDel_Click", [this] { btnPClsDel_Click(); }));
    connect(copy, &QPushButton::clicked, this, Slot("btnRecCopy_Click", [this] { OpenProdEditor(3); }));
    connect(m_spCList, &fpSpread::LeaveCell, this, Slot("spCList_LeaveCell", [this](int, int row, int, int newRow, bool*) {
                // Moving sideways within a row changes no class and causes no query. The code is
                // read from the row being entered, because this runs while the old cell is being
                // left.
                if (newRow > 0 && newRow != row)
                    Refresh_SheetP(GetClassCode(newRow));
            }));
    connect(m_spCList, &fpSpread::EditModeChanged, this,
            Slot("spCList_EditMode", [this](int col, int row, int mode, bool changed) { classEdit(col, row, mode, changed); }));
    connect(m_spCList, &fpSpread::KeyDown, this, Slot("spCList_KeyDown", [this](int* key, int shift) {
                // F1 + 3 is F4, which deletes the class just as the button does.
                if (*key == VbKeys::F1 + 3) {
                    *key = 0;
                    btnPClsDel_Click();
                } else if (*key == VbKeys::Right && shift == 0 && !m_spCList->EditMode() && spList()->MaxRows() > 0) {
                    *key = 0;
                    // A plain Right arrow goes over to the products, but not during an edit, where
                    // it has to move the cursor within the name.
                    spList()->setFocus();
                }
            }));
    connect(classManage, &QPushButton::clicked, this, Slot("btnClassManage_Click", [this] {
                // The combos and both grids are rebuilt only when the class tree reports true.
                if (ProductClassForms::OpenClassTree(this))
                    classesChanged();
            }));
    connect(setSave, &QPushButton::clicked, this, Slot("btnProdSetSave_Click", [this] { openEditor(-1, QString()); }));
    connect(baseInvn, &QPushButton::clicked, this, Slot("btnBaseInvn_Click", [] {
                if (!modMain_SQL::PassAuthority(QStringLiteral("FrmInvnBase_spr"), QStringLiteral("기초재고 등록")))
                    return;
                if (TaskForm* f = MasterOpen::Window(QStringLiteral("FrmInvnBase_spr")))
                    f->Show();
            }));
    connect(imp, &QPushButton::clicked, this, Slot("btnDataImp_Click", [] {
                // An import window that is still open is unloaded first, so the one shown next
                // does not carry over an earlier choice of data type.
                if (TaskForm* old = FormRegistry::Find(QStringLiteral("FrmTool_ImpData")))
                    old->Unload();
                TaskForm* f = MasterOpen::Window(QStringLiteral("FrmTool_ImpData"));
                if (!f)
                    return;
                if (auto* opt = f->findChild<QAbstractButton*>(QStringLiteral("optDataType0")))
                    opt->setChecked(true);
                f->Show();
            }));
    connect(shop, &QPushButton::clicked, this, Slot("btnShopManage_Click", [] {
                if (TaskForm* f = MasterOpen::Window(QStringLiteral("FrmShop_Admin")))
                    f->Show();
            }));
    connect(reCost, &QPushButton::clicked, this, Slot("btnReCost_Click", [this] { btnReCost_Click(); }));
    connect(reCost2, &QPushButton::clicked, this, Slot("btnReCost2_Click", [this] { btnReCost2_Click(); }));
    if (auto* print = findChild<QPushButton*>(QStringLiteral("btnPrint"))) {
        print->setToolTip(QStringLiteral("마우스 우측클릭: 인쇄메뉴"));
        print->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(print, &QPushButton::customContextMenuRequested, this,
                Slot("btnPrint_MouseUp", [this] { btnPrint_RightClick(); }));
    }
}

bool FrmProd_admin::canSeeBuy() const { return !modMain::BuyPriceHidden; }

void FrmProd_admin::Form_Load()
{
    // Turned off for the whole load, because the form can be loaded again and filling the combos
    // raises the signals that otherwise query or save settings.
    m_ready = false;
    for (HCText* t : m_filter)
        t->SetText(QString());
    // Read for its prices: on a narrow screen the columns before them give
    // way, the short ones first, the size and the name (read in every row)
    // last and never below a typical name ("모나미볼펜153", "0.7mm 흑").
    // Named before the list first shows, which fits it to the screen.
    spList()->SetKeyColumn(canSeeBuy() ? ColBuy : ColSale);
    spList()->SetGiveWayColumns({{ColCode2, 6}, {ColBCode, 6}, {ColState, 4}, {ColUser, 5}, {ColShelf, 6},
                                 {ColClass, 8}, {ColNorm, 8}, {ColName, 12}});
    MasterListForm::Form_Load();
    modSpread60::CommonSpreadDesign(m_spCList, false, true, true, true, true);
    // Column 3 holds the full class code and is hidden further down. GetClassCode reads it, so it
    // must be filled for each class row even though nobody sees it.
    m_spCList->SetMaxCols(3);
    m_spCList->SetText(1, 0, QStringLiteral("코드"));
    m_spCList->SetText(2, 0, QStringLiteral("소분류명"));
    m_spCList->SetText(3, 0, QStringLiteral("실코드"));
    m_spCList->SetColWidth(1, 4);
    m_spCList->SetColWidth(2, 18.5);
    modSpread60::SetColLock(m_spCList, 1, true, true);
    modSpread60::SetColHidden(m_spCList, 3, true);
    ProductGrid::FitClassGrid(m_spCList, 2);
    m_spCList->SetGiveWayColumns({{2, 6}});  // a long name widened to show whole gives way again
    fpSpread* sp = spList();
    // Several rows at once: click, Shift and Ctrl; the code and name columns stay while scrolling sideways.
    sp->SetOperationMode(5);
    // The first nine columns stay in place, from the class code up to the size.
    FrozenColumns::Freeze(sp, 9);
    m_spCList->SetOperationMode(3);
    modSpread60::SetPercentCell(sp, ColRate, modMain::SpecialBizType == 3 ? 0 : 2);
    m_cmbYear->clear();
    m_cmbYear->setVisible(modMain::SpecialBizType == 3);
    if (modMain::SpecialBizType == 3) {
        sp->SetText(ColSale, 0, QStringLiteral("정    가"));
        sp->SetText(ColRate, 0, QStringLiteral("매입율"));
        // The entries are a caption and four years, from two years back to next year. The current
        // year is therefore entry 3, counted from 0, and is chosen below.
        const int year = Clock::Today().year();
        m_cmbYear->addItem(QStringLiteral("[년도]"));
        for (int y = year - 2; y <= year + 1; ++y)
            m_cmbYear->addItem(QString::number(y) + QStringLiteral("년"));
        m_cmbYear->setCurrentIndex(3);
    }
    m_cmbOrderBy->setCurrentIndex(ProductGrid::StoredOrder());
    modMain::FillPClassCombos(m_hcClass0, m_hcClass1, nullptr, true, 1);
    ProductGrid::ShowHideBuyPrice(m_chkHidePrice);
    // Called directly as well, because toggled fires only when the box changes. If
    // ShowHideBuyPrice leaves it as it was, the columns would otherwise not be matched to it.
    chkHidePrice_Click();
    m_txtBasicUnit->setText(VbSettings::GetSetting(AppEnv::AppTitle(), kCfg, QStringLiteral("상품기본단위"), QStringLiteral("EA")));
    // From here on the signals may act. The first fill follows by direct calls, classes before
    // products, since the products need the code of the active class row.
    m_ready = true;
    Refresh_SheetC();
    Refresh_SheetP(GetClassCode(-2));
    // A firm without products starts with the first one.
    if (sp->MaxRows() == 0)
        QTimer::singleShot(0, this, [this] {
            // The zero timer runs this after the load has returned to the event loop, so the
            // editor's modal window does not open in the middle of it. By then the form may have
            // been closed, hence the test.
            if (isVisible())
                Guarded("btnRecAdd_Click", [this] { btnRecAdd_Click(); });
        });
}

void FrmProd_admin::chkHidePrice_Click()
{
    fpSpread* sp = spList();
    const bool on = m_chkHidePrice->isChecked();
    // During the load the box is set from code, and that must not be saved as if the user had
    // chosen it.
    if (m_ready && isVisible())
        VbSettings::SaveSetting(AppEnv::AppTitle(), kCfg, QStringLiteral("HideBuyPrice"), on ? QStringLiteral("1") : QStringLiteral("0"));
    // Stops here when the columns already match the box. Otherwise a repeated call would add the
    // width to the name column a second time.
    if (on == sp->IsColHidden(ColBuy))
        return;
    sp->SetReDraw(false);
    const double extra = sp->ColWidth(ColBuy) + sp->ColWidth(ColRate);
    // The name column takes over the width set free and gives it back later. With the widths in
    // kCols it grows from 17.25 to 17.25 + 10.08 + 6.25 = 33.58.
    sp->SetColWidth(ColName, sp->ColWidth(ColName) + (on ? extra : -extra));
    for (int c : {ColBuy, ColRate, ColCost})
        modSpread60::SetColHidden(sp, c, on);
    sp->SetReDraw(true);
}

void FrmProd_admin::chkAllPList_Click()
{
    // With all classes listed, the class grid and combos have no effect on the list, so they are
    // hidden and their buttons disabled. In return the product grid shows the two class columns,
    // so that each row tells where it belongs.
    const bool all = m_chkAllPList->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(m_spCList), static_cast<QWidget*>(m_hcClass0),
                       static_cast<QWidget*>(m_hcClass1)})
        w->setVisible(!all);
    modSpread60::SetColHidden(spList(), ColClassCode, !all);
    modSpread60::SetColHidden(spList(), ColClass, !all);
    for (const char* n : {"btnPClsDel", "btnCRefresh"})
        if (auto* b = findChild<QPushButton*>(QLatin1String(n)))
            b->setEnabled(!all);
    Refresh_SheetP(GetClassCode(-2));
    if (spList()->MaxRows() > 0 && isVisible())
        spList()->setFocus();
}

void FrmProd_admin::Refresh_SheetC()
{
    // Read before the rows are cleared, because clearing loses the active row that is to be
    // restored below.
    const int remembered = m_spCList->ActiveRow();
    m_spCList->SetMaxRows(0);
    const bool middle = m_hcClass1->ListIndex() > 0;
    // A middle class gives a prefix of four characters and a main class one of two. With neither
    // chosen the prefix is empty.
    const QString prefix = middle ? m_hcClass1->Text().left(4)
                                  : m_hcClass0->ListIndex() > 0 ? m_hcClass0->Text().left(2) : QString();
    const int n = ProductGrid::FillClasses(m_spCList, prefix, true);
    m_inputRow = 0;
    // Names can be typed for new classes only under a chosen middle class, whose four characters
    // begin the new code. Without one m_inputRow stays 0, which matches no row.
    if (middle)
        AddClassInputRow();
    // n does not count the input row, so a cursor that stood there goes back to the first class.
    if (n > 0)
        m_spCList->SetActiveCell(2, remembered >= 1 && remembered <= n ? remembered : 1);
}

void FrmProd_admin::AddClassInputRow()
{
    m_spCList->SetMaxRows(m_spCList->MaxRows() + 1);
    // classEdit compares against this number to tell a new class from a renamed one, so it has to
    // move whenever the input row does.
    m_inputRow = m_spCList->MaxRows();
}

QString FrmProd_admin::GetClassCode(int nRow) const
{
    if (m_spCList->MaxRows() < 1)
        return {};
    // -2 stands for the active row. The input row has no code yet, so it yields an empty text,
    // which Refresh_SheetP treats as "no class".
    return m_spCList->GetText(3, nRow == -2 ? m_spCList->ActiveRow() : nRow);
}

QString FrmProd_admin::GetProdCode(int nRow) const
{
    const fpSpread* sp = spList();
    if (sp->MaxRows() < 1)
        return {};
    // Works as GetClassCode does: -2 means the active row, and an empty grid gives an empty code
    // that the callers have to check.
    return sp->GetText(ColCode, nRow == -2 ? sp->ActiveRow() : nRow);
}

void FrmProd_admin::Refresh_SheetP(const QString& sClassCode)
{
    fpSpread* sp = spList();
    // Taken before the rows go, so that a reload of the same list can return to the same row
    // number.
    const int remembered = sp->ActiveRow();
    sp->SetReDraw(false);
    sp->SetMaxRows(0);
    m_classCode = sClassCode;
    // Without a class the grid stays empty, unless all classes are asked for. The counters are
    // still refreshed below.
    if (!sClassCode.isEmpty() || m_chkAllPList->isChecked()) {
        const int site = modMain::CurSiteCode;
        // The inner join lists a product only if it has a product_d row for the current site,
        // where its prices and limits are stored. Class and user are left joins, so a product
        // whose class or user is not found still appears, with those names blank.
        QString sql = QStringLiteral(
            "SELECT p.classcode, c.name AS cname, p.code, u.name AS uname, p.salestate, p.name, p.norm, p.hidden, p.unit, "
            "d.buyprice, d.saleprice, d.avecost, d.safeqnt, d.safeqntmax, d.loadplace, LEFT(p.bigo, 100) AS bigo, "
            "p.code2, p.color, p.bcode, p.bmanage, p.subqnt, p.pic1, p.pic2, p.pic3, p.pic4, p.pic5, p.pic6, "
            "p.onlinehidden, p.taxmode, d.shelflife FROM product_m AS p LEFT JOIN pclass AS c ON p.classcode = c.code "
            "INNER JOIN product_d AS d ON p.code = d.pcode AND d.ocode = ? "
            "LEFT JOIN local_user AS u ON u.code = d.salecharge WHERE ");
        // The values must follow the order of the question marks in the text. The site comes first
        // because its mark stands in the join, and each condition below adds its text and its
        // value together.
        MasterValues v{site};
        sql += m_chkShowHidden->isChecked() ? QStringLiteral("p.code <> '000000'") : QStringLiteral("p.hidden = 0");
        if (modMain::SpecialBizType == 3) {
            // The management code begins with the last digit of its year.
            if (m_cmbYear->currentIndex() > 0) {
                sql += QStringLiteral(" AND p.code2 LIKE ? ESCAPE '!'");
                // Character 3 of an entry, counted from 0, is the last digit of the year: from
                // "2024년" comes "4", and the pattern finds management codes that begin with it.
                v << MasterData::LikePattern(m_cmbYear->currentText().mid(3, 1), QStringLiteral("s*"));
            }
        } else if (modMain::SpecialBizType == 8 && site == 1 && modMain::CurUserCode != QLatin1String("00")) {
            sql += QStringLiteral(" AND d.salecharge = ?");
            v << modMain::CurUserCode;
        }
        if (!m_chkAllPList->isChecked()) {
            sql += QStringLiteral(" AND p.classcode = ?");
            v << sClassCode;
        }
        const QString word = htName()->text();
        // The search word and the three filters are joined by AND, so each filled field narrows
        // the list further. Empty fields add no condition.
        if (!word.isEmpty())
            sql += QStringLiteral(" AND ") + MasterData::FindCond(cmbFindKey()->Text2(), word, cmbFindOP()->currentText(), v);
        const char* narrow[] = {"p.norm", "p.name", "p.bigo"};
        // The order of the names matches the fields made in the constructor: size, product name,
        // remark.
        for (int i = 0; i < 3; ++i)
            if (!m_filter[i]->Text().isEmpty()) {
                sql += QStringLiteral(" AND ") + QLatin1String(narrow[i]) + QStringLiteral(" LIKE ? ESCAPE '!'");
                v << MasterData::LikePattern(m_filter[i]->Text(), QStringLiteral("*s*"));
            }
        if (m_chkSetView->isChecked())
            sql += QStringLiteral(" AND p.bmanage = 2");
        sql += m_cmbOrderBy->currentIndex() == 0 ? QStringLiteral(" ORDER BY p.code, p.name, p.norm")
                                                 : QStringLiteral(" ORDER BY p.name, p.norm, p.code");
        const MasterRows rows = MasterData::Query(sql + hclimit()->GetSQL(), v);
        ProductGrid::Fill(sp, kCols, ColCount, rows, look());
        // Year, month and day with leading zeros sort as text just as they do as dates, so
        // comparing strings is enough. A shelf life that ends within 60 days, or has already
        // ended, is shown in green.
        const QString soon = Clock::Today().addDays(60).toString(QStringLiteral("yyyy-MM-dd"));
        for (int r = 1; r <= sp->MaxRows(); ++r) {
            setRate(sp, r);
            if (!canSeeBuy()) {
                sp->SetText(ColBuy, r, QString());
                sp->SetText(ColCost, r, QString());
            }
            const QString shelf = sp->GetText(ColShelf, r);
            if (!shelf.isEmpty() && shelf < soon) {
                sp->SetCol(ColShelf);
                sp->SetRow(r);
                sp->SetForeColor(fpSpread::RGB(2, 174, 2));
            }
        }
        // The old row number is used only if the new list is long enough; otherwise the cursor
        // goes to the first row.
        if (sp->MaxRows() > 0)
            sp->SetActiveCell(ColName, remembered >= 1 && remembered <= sp->MaxRows() ? remembered : 1);
    }
    DispRecordCount(false, sClassCode);
    sp->SetReDraw(true);
}

void FrmProd_admin::DispRecordCount() { DispRecordCount(true, QString()); }

void FrmProd_admin::DispRecordCount(bool bBoth, const QString& sClassCode)
{
    // The label is tested because a call that comes before it exists has nowhere to write the
    // counts.
    if (!m_count1)
        return;
    const QString cls = sClassCode.isEmpty() ? GetClassCode(-2) : sClassCode;
    // The same rule about hidden products as in Refresh_SheetP, without its alias; the two must be
    // changed together. Search word, filters and row limit are left out, so the labels can show
    // more than the rows listed.
    const QString base = m_chkShowHidden && m_chkShowHidden->isChecked() ? QStringLiteral("code <> '000000'")
                                                                          : QStringLiteral("hidden = 0");
    m_count0->setText(MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM product_m WHERE ") + base +
                                            QStringLiteral(" AND classcode = ?"),
                                        {cls}));
    if (bBoth)
        m_count1->setText(MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM product_m WHERE ") + base));
}

void FrmProd_admin::SyncUpdateProdSet(QWidget*, int, bool)
{
    // Reloads everything, unlike SyncUpdate, so the arguments are not needed.
    Refresh_SheetP(GetClassCode(-2));
}

void FrmProd_admin::openEditor(int mode, const QString& code)
{
    // mode -1: a new set, -2/-3: a set edited or copied; the set editor is
    // a window of its own.
    if (mode < 0) {
        // Only a new set needs the class it is to belong to; an edited or copied one is found by
        // its code. The sign is turned for the call, so -2 opens the set editor in mode 2.
        const QString cls = mode == -1 ? GetClassCode(-2) : QString();
        if (!ProductClassForms::OpenSetEditor(-mode, cls, this, code) && mode == -1 && cls.isEmpty())
            classesChanged();
        spList()->setFocus();
        return;
    }
    auto* ed = new FrmProd_save;
    ed->Load();
    // A new product starts in the active class, while the other modes get an empty class and the
    // code of the product to open. The form passes itself on as the owner of the list.
    ed->SetFormMode(mode, mode == 1 ? GetClassCode(-2) : QString(), this, code);
    if (mode == 1) {
        ed->chkContinueAdd()->setVisible(true);
        ed->chkContinueAdd()->setChecked(true);
    }
    modFrmCtrl::MoveFormByCtrl(ed, mode == 1 ? pnlBottom() : pnlTop(), 2, 3);
    ed->ShowModal(this);
    // The editor may already have unloaded itself when it closed, so this is done only if it is
    // still loaded.
    if (ed->IsLoaded())
        ed->Unload();
    spList()->setFocus();
}

void FrmProd_admin::btnRecAdd_Click()
{
    if (ProductGrid::RefusedWithoutClass(m_spCList, GetClassCode(-2)))
        return;
    // No class at all: the class tree the box asks for, not the editor.
    if (ProductClassForms::ClassTreeFirst(this)) {
        classesChanged();
        m_spCList->setFocus();
        return;
    }
    openEditor(1, QString());
}

void FrmProd_admin::classesChanged()
{
    // Combos first, then the class grid, then the products: each stage reads the choice made in
    // the one before.
    modMain::FillPClassCombos(m_hcClass0, m_hcClass1, nullptr, true, 1);
    Refresh_SheetC();
    Refresh_SheetP(GetClassCode(-2));
}

void FrmProd_admin::btnRecEdit_Click() { OpenProdEditor(2); }

void FrmProd_admin::OpenProdEditor(int nMode)
{
    const QString code = GetProdCode(-2);
    if (code.isEmpty()) {
        modMsgBox::MsgInfo(nMode == 2 ? QStringLiteral("먼저 그리드에서 수정할 자료를 선택하세요.")
                                      : QStringLiteral("먼저 그리드에서 복사할 자료를 선택하세요."));
        return;
    }
    // The value 2 marks a set, the same test as in the query for sets only. Copying a set
    // therefore calls openEditor with -3, copying a plain product with 3.
    const bool set = int(VbVal(spList()->GetText(ColStock, spList()->ActiveRow()))) == 2;
    openEditor(set ? -nMode : nMode, code);
}

bool FrmProd_admin::DeleteProduct(const QString& sCode)
{
    // Looked up before deleting, so that the user learns where the product is used. Both ways of
    // failing are told here, which leaves the caller nothing to do but stop.
    const QString use = ProductStore::UseOf(sCode);
    if (!use.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("해당 데이터가 「") + use + QStringLiteral("」에서 사용중이기 때문에 삭제할 수 없습니다."));
        return false;
    }
    if (ProductStore::Delete(sCode))
        return true;
    modMsgBox::MsgWarn(QStringLiteral("자료를 삭제 할 수 없습니다.\r\n\r\n이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다."));
    return false;
}

void FrmProd_admin::btnRecDel_Click()
{
    fpSpread* sp = spList();
    QList<int> rows = sp->SelectedRows();
    // Without a marked selection the row under the cursor counts as the choice.
    if (rows.isEmpty() && sp->ActiveRow() > 0 && sp->MaxRows() > 0)
        rows << sp->ActiveRow();
    if (rows.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 그리드에서 삭제할 자료를 선택하세요."));
        sp->setFocus();
        return;
    }
    if (modMsgBox::MsgYesNo(QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"), QString(), true) != modMsgBox::AnsYes) {
        sp->setFocus();
        return;
    }
    // Ascending order is what makes the row correction in the loop right, since it counts the rows
    // already removed above the next one.
    std::sort(rows.begin(), rows.end());
    const int n = int(rows.size());
    FrmProgress::SetFormMode(QStringLiteral("자료 삭제중..."), n);
    int deleted = 0;
    // Rows move up as they go: each later row is found deleted rows earlier.
    for (int i = 0; i < n; ++i) {
        // With rows 3, 5 and 8 chosen, the loop deletes at 3, then at 5 - 1 = 4, then at 8 - 2 =
        // 6.
        int row = rows[i] - deleted;
        const QString code = GetProdCode(row);
        if (code.isEmpty()) {
            modMsgBox::MsgInfo(QStringLiteral("해당라인에서 코드를 찾을 수 없습니다. Row: ") + QString::number(row));
            break;
        }
        // The first product that cannot be deleted ends the run. Those before it stay deleted, and
        // the notice below gives their number. Leaving by break also makes sure the progress
        // window is closed.
        if (!DeleteProduct(code))
            break;
        modSpread60::DeleteSpreadRow(sp, row, false, true);
        ++deleted;
        FrmProgress::ProgInc();
    }
    FrmProgress::Unload();
    modTindrel::ShowFloatNotice(QString::number(deleted) + QStringLiteral("건의 자료를 삭제하였습니다."));
    DispRecordCount(true, QString());
    sp->setFocus();
}

void FrmProd_admin::btnPClsDel_Click()
{
    const QString code = GetClassCode(-2);
    if (code.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 그리드에서 삭제할 자료를 선택하세요."));
        return;
    }
    // Counted in the table and not in the grid, since the list may leave out hidden or filtered
    // products that still belong to the class.
    if (MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM product_m WHERE classcode = ?"), {code}).toInt() > 0) {
        modMsgBox::MsgInfo(QStringLiteral("선택된 분류에 속하는 상품이 존재하므로 삭제할 수 없습니다.\r\n\r\n상품을 먼저 삭제해 주세요."));
        return;
    }
    if (modMsgBox::MsgYesNo(QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"), QString(), false) != modMsgBox::AnsYes)
        return;
    if (MasterData::Execute(QStringLiteral("DELETE FROM pclass WHERE code = ?"), {code}) == MasterData::Outcome::Done) {
        int row = m_spCList->ActiveRow();
        modSpread60::DeleteSpreadRow(m_spCList, row, true, true);
        if (m_inputRow > 0)
            m_spCList->SetMaxRows(m_spCList->MaxRows() - 1);
        AddClassInputRow();
    } else {
        modMsgBox::MsgInfo(QStringLiteral("자료를 삭제 할 수 없습니다.\r\n\r\n이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다."));
    }
    m_spCList->setFocus();
}

bool FrmProd_admin::SaveClassName(QString& sCode, const QString& sName, int nMode)
{
    // Each failure is told to the user before false is returned; classEdit then puts the old text
    // back. In mode 1 sCode is an output and receives the new code, in mode 2 it names the class
    // to rename.
    if (sName.trimmed().isEmpty()) {
        modMsgBox::MsgInfo(modMain_MSG::FormatMsg(QStringLiteral("%0은(는) 공백이 허용되지 않습니다."), {QStringLiteral("대분류명")}));
        return false;
    }
    QString dup = QStringLiteral("SELECT COUNT(*) FROM pclass WHERE name = ?");
    MasterValues dv{sName};
    // A renamed class is left out of the search for duplicates, or its own row would count as one.
    // The name is compared with the whole table, not just with the classes of the same parent.
    if (nMode == 2) {
        dup += QStringLiteral(" AND code <> ?");
        dv << sCode;
    }
    if (MasterData::Value(dup, dv).toInt() > 0) {
        modMsgBox::MsgInfo(QStringLiteral("『") + sName + QStringLiteral("』 - 는 이미 존재하는 이름입니다."));
        return false;
    }
    MasterData::Outcome o;
    if (nMode == 1) {
        // Numbered as the class tree numbers, under its lock: a class another
        // workstation adds at once takes the next code, not this one's.
        const QString prefix = m_hcClass1->ListIndex() > 0 ? m_hcClass1->Text().left(4) : QStringLiteral("0101");
        ProdClassTree::NewClass made;
        if (!ProdClassTree::AddClass(2, prefix, sName, made))
            return false;  // told there
        sCode = made.code;
        // Shows the short code column of the row being edited; classEdit writes the same code to
        // the hidden column 3.
        m_spCList->SetText(1, m_spCList->ActiveRow(), made.code);
        return true;
    } else {
        o = MasterData::Execute(QStringLiteral("UPDATE pclass SET name = ? WHERE code = ?"), {sName, sCode});
    }
    if (o != MasterData::Outcome::Done) {
        modMsgBox::MsgError(QStringLiteral("대분류 자료저장을 실패하였습니다."));
        return false;
    }
    return true;
}

void FrmProd_admin::classEdit(int col, int row, int mode, bool changed)
{
    // Only the name column below the header is of interest here; edits elsewhere save nothing.
    if (col != 2 || row < 1)
        return;
    if (mode == 1) {
        // Mode 1 is the start of an edit. The text is kept because each refused or failed save
        // below restores it.
        m_cellBefore = m_spCList->GetText(2, row);
        return;
    }
    if (!changed)
        return;
    const QString name = m_spCList->GetText(2, row);
    // Only the marked input row makes a class; every other row is renamed.
    if (row == m_inputRow) {
        QString code;
        if (SaveClassName(code, name, 1)) {
            // With its code the row becomes an ordinary class, so a fresh input row is added after
            // it. Without the code the next edit could not find the class to rename.
            m_spCList->SetText(3, row, code);
            AddClassInputRow();
        } else {
            m_spCList->SetText(2, row, m_cellBefore);
        }
    } else {
        // A rename asks the user first, since the class already exists; a new name is saved
        // without asking.
        if (!modSpread60::ReallyEdit(m_spCList, m_cellBefore, col, row, true)) {
            m_spCList->SetText(2, row, m_cellBefore);
            return;
        }
        QString code = GetClassCode(row);
        // A row without a code cannot be renamed, so its old text comes back just as it does after
        // a failed save.
        if (code.isEmpty() || !SaveClassName(code, name, 2))
            m_spCList->SetText(2, row, m_cellBefore);
    }
    m_spCList->setFocus();
}

void FrmProd_admin::SyncUpdate(MasterEditorForm* frm, int eUpdateMode)
{
    // A form of another type gives null here and changes nothing in the list.
    auto* ed = qobject_cast<FrmProd_save*>(frm);
    if (!ed)
        return;
    fpSpread* sp = spList();
    const MasterRecord r = ed->Record();
    // The product now belongs to a class that is not on show. After an edit (mode 2) its row is
    // removed and only the class count changes; otherwise no row was there, and both counts are
    // read again.
    if (r.value(QStringLiteral("classcode")) != GetClassCode(-2) && !m_chkAllPList->isChecked()) {
        if (eUpdateMode == 2) {
            int row = sp->ActiveRow();
            modSpread60::DeleteSpreadRow(sp, row, false, true);
            DispRecordCount(false, QString());
        } else {
            DispRecordCount(true, QString());
        }
        return;
    }
    int row = sp->ActiveRow();
    // A new product is put at the end, not at its place in the sort order; the next reload sorts
    // it in. An edit writes over the active row.
    if (eUpdateMode == 1) {
        sp->SetMaxRows(sp->MaxRows() + 1);
        row = sp->MaxRows();
        DispRecordCount(true, QString());
    }
    if (row < 1)
        return;
    MasterRecord shown = r;
    if (!canSeeBuy())
        shown.remove(QStringLiteral("buyprice"));
    // Cost and shelf life are taken from the row itself and not from the editor: they are left out
    // of the record, saved as text and written back after the row has been filled.
    shown.remove(QStringLiteral("avecost"));
    shown.remove(QStringLiteral("shelflife"));
    const QString cost = sp->GetText(ColCost, row), shelf = sp->GetText(ColShelf, row), buy = sp->GetText(ColBuy, row);
    sp->SetCol(1);
    sp->SetCol2(ColCount);
    sp->SetRow(row);
    sp->SetRow2(row);
    sp->SetBlockMode(true);
    // Colours from the product's former state are cleared over the whole row. This has to come
    // before FillRow, which gets look() and would otherwise have its colours wiped.
    sp->SetForeColor(0);
    sp->SetBlockMode(false);
    ProductGrid::FillRow(sp, row, kCols, ColCount, shown, look());
    sp->SetText(ColCost, row, cost);
    sp->SetText(ColShelf, row, shelf);
    if (!canSeeBuy())
        sp->SetText(ColBuy, row, buy);
    // Set again after the prices, so that a row just added gets its formula too.
    setRate(sp, row);
    sp->SetActiveCell(sp->ActiveCol(), row);
}

void FrmProd_admin::Form_KeyDown(int* key, int shift)
{
    // F1 + 1 is F2, and shift 2 means Ctrl: the shortcut shown on the copy button. With shift 1
    // the same key opens a new set.
    if (*key == VbKeys::F1 + 1 && shift == 2) {
        *key = 0;
        OpenProdEditor(3);
        return;
    }
    if (*key == VbKeys::F1 + 1 && shift == 1) {
        *key = 0;
        // The key is used up even where sets are switched off, so the base form does not see it
        // either.
        if (modMain::UseSetProd)
            openEditor(-1, QString());
        return;
    }
    MasterListForm::Form_KeyDown(key, shift);
}

bool FrmProd_admin::eventFilter(QObject* o, QEvent* e)
{
    // The class names are edited in place while the class grid has the
    // focus; without it the chosen class stays marked as a row.
    if (o == m_spCList && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
        m_spCList->SetOperationMode(e->type() == QEvent::FocusIn ? 0 : 3);
    return MasterListForm::eventFilter(o, e);
}

QList<int> FrmProd_admin::SelectedProductRows() const
{
    const fpSpread* sp = spList();
    // Used by cost recalculation and the catalogue alike. It falls back on the active row and
    // sorts upwards, so the work runs in the order seen on the screen.
    QList<int> rows = sp->SelectedRows();
    if (rows.isEmpty() && sp->MaxRows() > 0 && sp->ActiveRow() > 0)
        rows << sp->ActiveRow();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void FrmProd_admin::btnReCost_Click()
{
    fpSpread* sp = spList();
    const QList<int> rows = SelectedProductRows();
    if (rows.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 그리드에서 원가를 재계산할 자료를 선택하세요."));
        sp->setFocus();
        return;
    }
    if (modMsgBox::MsgYesNo(QStringLiteral("선택된 자료의 원가를 정말로 재계산 하시겠습니까?"), QString(), true) !=
        modMsgBox::AnsYes) {
        sp->setFocus();
        return;
    }
    FrmProgress::SetFormMode(QStringLiteral("원가 재계산중..."), rows.size());
    int done = 0;
    for (int row : rows) {
        const QString code = GetProdCode(row);
        if (code.isEmpty()) {
            modMsgBox::MsgInfo(QStringLiteral("해당라인에서 코드를 찾을 수 없습니다. Row: ") + QString::number(row));
            break;
        }
        // The server's clock is preferred, so that the date does not depend on this workstation.
        // The local time serves when the server gives no valid one.
        QDateTime now = modMy_DBFunction::GetServerNow();
        if (!now.isValid())
            now = Clock::Now();
        modMain_SQL::UpdateAveCost(code, now.toString(QStringLiteral("yyyy-MM-dd")));
        // The new values are read back from the table, for the current site, and written into the
        // row. This keeps the selection and saves a reload of the list.
        const MasterRows q = MasterData::Query(
            QStringLiteral("SELECT avecost, shelflife FROM product_d WHERE pcode = ? AND ocode = ?"),
            {code, int(modMain::CurSiteCode)});
        if (q.Count() > 0) {
            sp->SetText(ColCost, row, VbVal(q.Value(0, QStringLiteral("avecost"))));
            sp->SetText(ColShelf, row, q.Value(0, QStringLiteral("shelflife")));
        }
        ++done;
        FrmProgress::ProgInc();
    }
    // Reached after a break as well, so the window closes and the notice tells how many rows were
    // done.
    FrmProgress::Unload();
    modTindrel::ShowFloatNotice(QString::number(done) + QStringLiteral("건의 원가가 재계산되었습니다."));
    sp->setFocus();
}

void FrmProd_admin::btnReCost2_Click()
{
    // The cost of sales across the database changes: asked, a right, and
    // closed months left alone.
    if (modMsgBox::MsgYesNo(QStringLiteral("당해 평균매입가 기준 원가계산 상품의 최근 90일 매출원가를 "
                                           "평균매입가로 다시 계산합니다.\r\n마감된 월의 자료는 변경되지 않습니다.\r\n\r\n"
                                           "계속하시겠습니까?"),
                            QString(), false) != modMsgBox::AnsYes)
        return;
    // Asked after the user has agreed and before anything is changed; without the right the call
    // ends here.
    if (!modMain_SQL::PassAuthority(QStringLiteral("FrmProd_ReCost2"), QStringLiteral("평균원가계산")))
        return;
    // A negative result means failure, while 0 is a valid count of products changed.
    const int n = ProductCost::RecalcYearAverage(Clock::Today(), modMain::PriceDecimals);
    if (n < 0)
        modMsgBox::MsgInfo(QStringLiteral("원가계산을 실패하였습니다. 변경된 자료는 없습니다."));
    else
        modMsgBox::MsgInfo(QString::number(n) + QStringLiteral("개의 상품원가계산이 완료되었습니다."));
}

void FrmProd_admin::btnPrint_RightClick()
{
    const long n = modWinApi::ShowPopupMenu(this, {QStringLiteral("01상품목록 인쇄"), QStringLiteral("02카탈로그 인쇄"),
                                                   QStringLiteral("-"), QStringLiteral("03카탈로그 여백설정"),
                                                   QStringLiteral("-"), QStringLiteral("00메    뉴      닫    기")});
    if (n == 1 || n == 2) {
        // The menu prints nothing by itself. It stores the kind of print, and btnPrint_Click reads
        // it back, so the choice also holds the next time the program runs.
        VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config_Form"), QStringLiteral("상품인쇄종류"),
                                QString::number(n));
        modTindrel::ShowFloatNotice(QStringLiteral("인쇄종류가 변경되었습니다."));
    } else if (n == 3) {
        if (TaskForm* f = MasterOpen::Window(QStringLiteral("FrmPrn_margin"))) {
            f->Load();
            // Called by name, so this form need not know the other's class. Qt compares the
            // argument type as well, hence the explicit short; if nothing matches, the call is
            // simply not made.
            QMetaObject::invokeMethod(f, "InitForm", Q_ARG(short, short(3)));
            f->ShowModal(this);
            if (f->IsLoaded())
                f->Unload();
        }
    }
}

void FrmProd_admin::btnPrint_Click()
{
    // Without a stored choice the default "1" applies, which is the plain list.
    if (VbVal(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config_Form"), QStringLiteral("상품인쇄종류"),
                                     QStringLiteral("1"))) == 2) {
        PrintCatalog();
        return;
    }
    const bool all = m_chkAllPList->isChecked();
    // Names the active class in the page heading, or says "전체상품" when the list covers all classes.
    const QString center = QStringLiteral("( ") +
                           (all ? QStringLiteral("전체상품") : m_spCList->GetText(2, m_spCList->ActiveRow())) +
                           QStringLiteral(" )");
    if (GridPreview)
        GridPreview->SpreadPreview(spList(), Name(), QStringLiteral("품목 리스트"), modMain::CurSiteName, center,
                                   all ? 2 : 1, 0.5, 0.5, 0.5, 0.5, true, 1, QString(), false, 16);
    modMain_sel::WriteExportLog(this, 0);
}

void FrmProd_admin::PrintCatalog()
{
    fpSpread* sp = spList();
    const QList<int> rows = SelectedProductRows();
    if (rows.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("인쇄할 자료를 먼저 선택하세요."));
        sp->setFocus();
        return;
    }
    QList<ProductCatalog::Item> items;
    // The items are copied from the grid's texts, so the catalogue shows what the list shows,
    // without another query.
    for (int r : rows) {
        ProductCatalog::Item it;
        it.code2 = sp->GetText(ColCode2, r);
        it.name = sp->GetText(ColName, r);
        it.norm = sp->GetText(ColNorm, r);
        it.bcode = sp->GetText(ColBCode, r);
        it.bigo = sp->GetText(ColBigo, r);
        it.picture = sp->GetText(ColPic1, r);
        it.price = VbVal(sp->GetText(ColSale, r));
        items << it;
    }
    auto after = [](const QString& t) { return modString::GetAfterFirstWord(t); };
    // The combo texts begin with the class code, so only what follows the first word goes into the
    // footer: main class, middle class and the name of the active class, joined by " > ".
    const QString footer = QStringLiteral("*") + after(m_hcClass0->Text()) + QStringLiteral(" > ") +
                           after(m_hcClass1->Text()) + QStringLiteral(" > ") +
                           m_spCList->GetText(2, m_spCList->ActiveRow());
    ProductCatalog::Print(items, footer);
}
