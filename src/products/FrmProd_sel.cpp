/*
 * Lets the user find products by class, search word and filters, and hands the chosen ones back as
 * record text. FindRecords is the way in: it unpacks the caller's options, shows or hides columns
 * to match, runs the first search and sets the result itself when a word search leaves a single
 * row; otherwise btnSel_Click builds it. A list refresh runs through Refresh_SheetP, which stores
 * the class code that QuerySql reads, calls the base refresh and ends with afterQuery for marks
 * and pictures. m_ready is false while combos are filled from code, so handlers that test it
 * neither query nor save settings. In multiple selection the quantity column decides what is
 * returned, and ticks, boxes and pieces are kept in step with it.
 */
#include "products/FrmProd_sel.h"
#include "core/db/BalanceRule.h"
#include "core/util/Clock.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "masters/ProductClassForms.h"
#include "products/FrmProd_save.h"
#include "products/ProductGrid.h"
#include "products/ProductImages.h"
#include "products/ProductStore.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCLimit.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/HCText.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modFormIni.h"
#include "ui/grid/modSpread60.h"
#include "ui/grid/modWinApi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
using C = ProductGrid::Column;
const QString kCfg = QStringLiteral("Config");
// A string of length one holding the NUL character, not an empty string. It separates the fields
// of a record, so joining with it keeps empty fields countable.
const QString kNul = QString(QChar(0));
// One entry per grid column, in the order of the Col constants: the code addresses cells by those
// constants, so a column added here has to be added there at the same place. Entries with nullptr
// have no query column; quantity, boxes, pieces and price change are written by the methods below.
// The heading "0" of the first column is a live counter that TickCount reads back.
const C kCols[FrmProd_sel::ColCount] = {
    {"0", 3, nullptr, 0},           {"구분", 4, nullptr, 0},        {"코드", 7.5, "code", 0},
    {"관리코드", 7, "code2", 0},    {"바코드", 10, "bcode", 0},     {"수량", 6, nullptr, 2},
    {"담당자", 6, "uname", 0},      {"상태", 6, "salestate", 0},    {"상품명", 20, "name", 0},
    {"규격", 10, "norm", 0},        {"유통기한", 9, "shelflife", 0}, {"박스", 5, nullptr, 3},
    {"낱개", 5, nullptr, 3},        {"현재고", 8, "curqnt", 2},     {"박스", 5, nullptr, 3},
    {"낱개", 5, nullptr, 3},        {"단위", 4, "unit", 0},         {"색상", 4, "color", 0},
    {"세액", 4.5, "taxmode", 0},    {"매입가", 9, "buyprice", 1},   {"원가", 9, "avecost", 1},
    {"매출가", 9, "saleprice", 1},  {"비고", 12, "bigo", 0},        {"매입변동", 8, nullptr, 1},
    {"분류명", 10, "cname", 0},     {"pic1", 8, "pic1", 0},         {"pic2", 8, "pic2", 0},
    {"pic3", 8, "pic3", 0},         {"pic4", 8, "pic4", 0},         {"pic5", 8, "pic5", 0},
    {"pic6", 8, "pic6", 0},         {"세트구분", 6, "bmanage", 0},  {"내품수", 6, "packqnt", 3}};
// The plain columns of the SELECT in QuerySql, without the summed stock. A column added to that
// SELECT belongs here too, otherwise the grouped forms of the query would select a value that is
// neither grouped nor summed.
const QString kGroup = QStringLiteral(
    "c.name, p.code, u.name, p.salestate, p.name, p.norm, d.buyprice, d.avecost, d.saleprice, p.bigo, p.ccode, "
    "p.bmanage, p.taxmode, p.bcode, p.unit, p.packqnt, p.code2, p.pic1, p.pic2, p.pic3, p.pic4, p.pic5, p.pic6, "
    "p.color, d.shelflife");

// Describes the search to the base form. The prefix p. of the field names is the alias of
// product_m in QuerySql, so renaming the alias there breaks these conditions. The patterns mean:
// s* begins with the word, *s* contains it, = equals it.
MasterPickerForm::Setup setup()
{
    MasterPickerForm::Setup s;
    s.findFields = {{QStringLiteral("코드"), QStringLiteral("p.code"), QStringLiteral("s*"), true},
                    {QStringLiteral("상품명"), QStringLiteral("p.name"), QStringLiteral("*s*"), true},
                    {QStringLiteral("규격"), QStringLiteral("p.norm"), QStringLiteral("*s*"), true},
                    {QStringLiteral("관리코드"), QStringLiteral("p.code2"), QStringLiteral("s*"), true},
                    {QStringLiteral("바코드"), QStringLiteral("p.bcode"), QStringLiteral("="), true}};
    // The further barcode fields p.bcode2 to p.bcode6 join the search just when the option is on;
    // the loop numbers both caption and column with the same i.
    if (modMain::UseBarcode6)
        for (int i = 2; i <= 6; ++i)
            s.findFields.append({QStringLiteral("바코드%1").arg(i), QStringLiteral("p.bcode%1").arg(i), QStringLiteral("="),
                                 true});
    s.findFields.append({QStringLiteral("메모"), QStringLiteral("p.bigo"), QStringLiteral("*s*"), false});
    s.resultCode = FrmProd_sel::ColCode;
    s.resultName = FrmProd_sel::ColName;
    s.cursorCol = FrmProd_sel::ColName;
    s.makeEditor = [] { return new FrmProd_save; };
    return s;
}

ProductGrid::Look look()
{
    ProductGrid::Look l;
    l.nameCol = FrmProd_sel::ColName;
    l.colorCol = FrmProd_sel::ColColor;
    return l;
}

// The conversion to int cuts the fraction towards zero, so a text of 2.9 gives 2. Options and
// flags in this form are read through it, which makes a missing setting or field count as 0.
int number(const QString& t) { return int(VbVal(t)); }

void showCol(fpSpread* sp, int col, bool on) { modSpread60::SetColHidden(sp, col, !on); }

// Rounding of halves to even, as the stock in boxes is counted.
double even(double v) { return std::nearbyint(v); }

// Colour values carry red in the lowest byte and blue in the highest, the reverse of the usual
// RRGGBB notation.
constexpr long kRed = 0x0000FF, kBlue = 0xFF0000, kWhite = 0xFFFFFF;
const long kTicked = fpSpread::RGB(254, 254, 186), kFocused = fpSpread::RGB(254, 254, 186),
           kUnfocused = fpSpread::RGB(224, 255, 224);

// The three columns the user types amounts into. Double click and Enter are treated differently in
// them, and an edit there goes to QtyEdited.
bool isQtyCol(int c) { return c == FrmProd_sel::ColQnt || c == FrmProd_sel::ColBox || c == FrmProd_sel::ColPiece; }
}

// Creates the controls first and connects them afterwards. Buttons and check boxes tied to clicked
// answer the user alone, while toggled and currentIndexChanged also fire when code changes the
// value; that is why handlers of the latter kind test m_ready before they query or save.
FrmProd_sel::FrmProd_sel(QWidget* parent)
    : MasterPickerForm(QStringLiteral("FrmProd_sel"), QStringLiteral("상품 검색"), setup(), parent)
{
    m_cmbOrderBy = new QComboBox(this);
    m_cmbOrderBy->setObjectName(QStringLiteral("cmbOrderBy"));
    m_cmbOrderBy->addItems({QStringLiteral("코드순"), QStringLiteral("이름순")});
    m_cmbCodeType = new QComboBox(this);
    m_cmbCodeType->setObjectName(QStringLiteral("cmbCodeType"));
    m_cmbCodeType->addItems({QStringLiteral("기본코드"), QStringLiteral("관리코드"), QStringLiteral("바코드")});
    m_chkAllClass = new QCheckBox(QStringLiteral("모든분류(&L)"), this);
    m_chkAllClass->setObjectName(QStringLiteral("chkAllClass"));
    m_chkSelAll = new QCheckBox(QStringLiteral("전체선택(&A)"), this);
    m_chkSelAll->setObjectName(QStringLiteral("chkSelAll"));
    m_chkSetOnly = new QCheckBox(QStringLiteral("세트만"), this);
    m_chkSetOnly->setObjectName(QStringLiteral("chkSetOnly"));
    m_chkHidePrice = new QCheckBox(QStringLiteral("매입가숨김"), this);
    m_chkHidePrice->setObjectName(QStringLiteral("chkHidePrice"));
    m_chkHideImage = new QCheckBox(QStringLiteral("이미지숨김"), this);
    m_chkHideImage->setObjectName(QStringLiteral("chkHideImage"));
    m_cmbYear = new QComboBox(this);
    m_cmbYear->setObjectName(QStringLiteral("cmbYear"));
    m_cmbYear->setVisible(false);
    txtInput()->setToolTip(QStringLiteral("F3"));
    auto* copy = new QPushButton(QStringLiteral("복사^F2"), this);
    copy->setObjectName(QStringLiteral("btnRecCopy"));
    copy->setAutoDefault(false);
    // The copy button goes in front of the last two items of the top bar, so this depends on the
    // base form having put at least two there.
    topBar()->insertWidget(topBar()->count() - 2, copy);
    connect(copy, &QPushButton::clicked, this, Slot("btnRecCopy_Click", [this] { EditSelProd(3); }));

    // The six views of the active product under the list.
    auto* panel = new QGroupBox(QStringLiteral("상품  이미지"), this);
    panel->setObjectName(QStringLiteral("pnlPicture"));
    m_pnlPicture = panel;
    auto* pics = new QGridLayout(panel);
    const QString sides[] = {QStringLiteral("(전)"), QStringLiteral("(후)"), QStringLiteral("(좌)"),
                             QStringLiteral("(우)"), QStringLiteral("(상)"), QStringLiteral("(하)")};
    for (int i = 0; i < 6; ++i) {
        m_imgPic[i] = ProductImages::NewBox(panel, i, QSize(118, 116), this);
        pics->addWidget(m_imgPic[i], 0, i, Qt::AlignHCenter);
        pics->addWidget(new QLabel(sides[i], panel), 1, i, Qt::AlignHCenter);
    }
    // Column 6 is empty and takes the spare width, which keeps the six pictures together at the
    // left.
    pics->setColumnStretch(6, 1);

    auto* filters = new QWidget(this);
    auto* bar = new QHBoxLayout(filters);
    bar->setContentsMargins(0, 0, 0, 0);
    // The order of these captions is fixed by QuerySql, where field 0 narrows p.norm, field 1
    // p.name and field 2 p.bigo. Reordering one list alone would send the text to the wrong
    // column.
    const QString captions[] = {QStringLiteral("규격:"), QStringLiteral("상품명:"), QStringLiteral("비고:")};
    for (int i = 0; i < 3; ++i) {
        m_narrow[i] = new HCText(this);
        m_narrow[i]->setObjectName(QStringLiteral("htField%1").arg(i));
        m_narrow[i]->SetAutoTab(false);
        bar->addWidget(new QLabel(captions[i], this));
        bar->addWidget(m_narrow[i], 1);
        connect(m_narrow[i]->txtBox(), &QLineEdit::returnPressed, this,
                Slot("htField_KeyPress", [this] { searchEnter(); }));
    }
    for (QWidget* w : {static_cast<QWidget*>(m_cmbYear), static_cast<QWidget*>(m_cmbOrderBy),
                       static_cast<QWidget*>(m_cmbCodeType), static_cast<QWidget*>(m_chkAllClass),
                       static_cast<QWidget*>(m_chkSelAll), static_cast<QWidget*>(m_chkSetOnly),
                       static_cast<QWidget*>(m_chkHidePrice), static_cast<QWidget*>(m_chkHideImage)})
        bar->addWidget(w);
    // The base constructor must have installed a QVBoxLayout; with another kind of layout the cast
    // gives null and the insert below has nothing to work on.
    auto* root = qobject_cast<QVBoxLayout*>(layout());
    root->insertWidget(1, filters);
    // The class combos and grid beside the product grid, the pictures under it.
    ProductGrid::BuildClassPane(this, root, spList(), m_hcClass0, m_hcClass1, m_spCList, m_pnlPicture);
    resize(fontMetrics().averageCharWidth() * 150, fontMetrics().height() * 40);
    fpSpread* sp = spList();
    // The class grid exists from BuildClassPane on, so the filters and the connections that use it
    // or the class combos have to come after that call.
    m_spCList->installEventFilter(this);
    sp->installEventFilter(this);

    // Bound to clicked, so setChecked in FindRecords does not run the handler; FindRecords calls
    // chkAllClass_Click itself after setting the box.
    connect(m_chkAllClass, &QCheckBox::clicked, this, Slot("chkAllClass_Click", [this] { chkAllClass_Click(); }));
    connect(m_chkSelAll, &QCheckBox::clicked, this, Slot("chkSelAll_Click", [this] { chkSelAll_Click(); }));
    connect(m_chkHideImage, &QCheckBox::toggled, this, Slot("chkHideImage_Click", [this] { chkHideImage_Click(); }));
    // Filling the combo in Form_Load changes its index and emits this signal as well. The m_ready
    // test stops a query from running while the form is half set up.
    connect(m_cmbYear, &QComboBox::currentIndexChanged, this, Slot("cmbYear_Click", [this] {
                if (m_ready && isVisible())
                    Refresh_SheetP(GetClassCode(-2));
            }));
    connect(sp, &fpSpread::ButtonClicked, this, Slot("spPList_ButtonClicked", [this](int col, int row, int) {
                if (m_bMultiSel && col == ColTick && row > 0)
                    TickClicked(row);
            }));
    // Mode 0 is the end of an edit. Unchanged cells are skipped, so passing through a quantity
    // cell does not recompute boxes or ticks.
    connect(sp, &fpSpread::EditModeChanged, this,
            Slot("spPList_EditMode", [this](int col, int row, int mode, bool changed) {
                if (mode == 0 && changed && m_bMultiSel && row > 0 && isQtyCol(col))
                    QtyEdited(col, row);
            }));
    // The pictures follow the row being entered, taken from newRow. Moves within the same row are
    // left out, as the pictures would be the same.
    connect(sp, &fpSpread::LeaveCell, this, Slot("spPList_LeaveCell", [this](int, int row, int, int newRow, bool*) {
                if (newRow > 0 && newRow != row)
                    LoadProdImg(newRow);
            }));
    // Dragging over rows flips each tick on its own: with rows 2 to 4 selected and 3 already
    // ticked, 2 and 4 become ticked and 3 loses its tick. The smaller row is taken first, as a
    // block may be dragged upwards.
    connect(sp, &fpSpread::BlockSelected, this, Slot("spPList_BlockSelected", [this](int, int r1, int c2, int r2) {
                if (!m_bMultiSel)
                    return;
                fpSpread* g = spList();
                for (int r = std::min(r1, r2); r <= std::max(r1, r2); ++r)
                    setTick(r, g->GetText(ColTick, r) == QLatin1String("1") ? QString() : QStringLiteral("1"));
                g->SetActiveCell(c2, r2);
            }));
    // The list's own double click, keys, widths and menu in place of the
    // template's: the two selection modes keep layouts of their own, and
    // Enter in the search box lists with the marks.
    disconnect(sp, &fpSpread::DblClick, this, nullptr);
    disconnect(sp, &fpSpread::KeyDown, this, nullptr);
    disconnect(sp, &fpSpread::ColWidthChange, this, nullptr);
    disconnect(sp, &fpSpread::RightClick, this, nullptr);
    disconnect(txtInput(), &QLineEdit::returnPressed, this, nullptr);
    // disconnect with a null slot removes all connections of that signal to this form, so the
    // replacements have to be connected after it; the other way round they would be removed too.
    connect(sp, &fpSpread::DblClick, this,
            Slot("spList_DblClick", [this](int col, int row) { spList_DblClick(col, row); }));
    connect(sp, &fpSpread::KeyDown, this,
            Slot("spList_KeyDown", [this](int* key, int shift) { spList_KeyDown(key, shift); }));
    // Widths are stored under layoutSuffix, the same key FindRecords loads them with, so a changed
    // width returns in the layout it was made in.
    connect(sp, &fpSpread::ColWidthChange, this, Slot("spList_ColWidthChange", [this](int c1, int c2) {
                for (int c = c1; c <= c2; ++c)
                    modFormIni::SaveColWidthIni(this, spList(), c, layoutSuffix());
            }));
    connect(sp, &fpSpread::RightClick, this, Slot("spList_RightClick", [this](int, int, int, int, int) {
                modSpread60::ShowSpreadMenu(this, spList(), false, layoutSuffix(), false, true);
            }));
    connect(txtInput(), &QLineEdit::returnPressed, this, Slot("txtInput_KeyPress", [this] { searchEnter(); }));
    connect(m_spCList, &fpSpread::KeyDown, this, Slot("spCList_KeyDown", [this](int* key, int shift) {
                fpSpread* c = m_spCList;
                // Right or Enter hands the focus to the product list, provided it has rows.
                // Setting the key to 0 marks it as used, so the grid does not move its own cursor
                // as well.
                if ((*key == VbKeys::Right || *key == VbKeys::Return) && spList()->MaxRows() > 0) {
                    *key = 0;
                    spList()->setFocus();
                    return;
                }
                // Past the last class to the first and back; leaving the row lists its products.
                const int n = c->MaxRows(), r = c->ActiveRow();
                if (n < 2 || shift != 0)
                    return;
                if (*key == VbKeys::Down && r == n) {
                    *key = 0;
                    c->SetActiveCell(c->ActiveCol(), 1);
                } else if (*key == VbKeys::Up && r == 1) {
                    *key = 0;
                    c->SetActiveCell(c->ActiveCol(), n);
                }
            }));
    connect(m_chkSetOnly, &QCheckBox::clicked, this, Slot("chkSetOnly_Click", [this](bool on) {
                if (!isVisible())
                    return;
                VbSettings::SaveSetting(AppEnv::AppTitle(), kCfg, QStringLiteral("세트만검색"),
                                        on ? QStringLiteral("1") : QStringLiteral("0"));
                Refresh_SheetP(GetClassCode(-2));
            }));
    // Set from code in Form_Load too, where m_ready is false: without the test, loading would
    // write the stored order back and query before the classes are filled.
    connect(m_cmbOrderBy, &QComboBox::currentIndexChanged, this, Slot("cmbOrderBy_Click", [this](int i) {
                if (!m_ready || !isVisible())
                    return;
                ProductGrid::StoreOrder(i);
                Refresh_SheetP(GetClassCode(-2));
            }));
    // Saving is limited to changes made by the user, but the columns are adjusted in either case,
    // so a value set during loading shows its effect.
    connect(m_cmbCodeType, &QComboBox::currentIndexChanged, this, Slot("cmbCodeType_Click", [this](int i) {
                if (m_ready && isVisible())
                    VbSettings::SaveSetting(AppEnv::AppTitle(), kCfg, QStringLiteral("표시상품코드종류"),
                                            QString::number(i));
                ApplyCodeType();
            }));
    connect(m_chkHidePrice, &QCheckBox::toggled, this, Slot("chkHidePrice_Click", [this](bool on) {
                if (m_ready && isVisible())
                    VbSettings::SaveSetting(AppEnv::AppTitle(), kCfg, QStringLiteral("HideBuyPrice"),
                                            on ? QStringLiteral("1") : QStringLiteral("0"));
                ApplyHidePrice();
            }));
    // Shared by both class combos. The chosen index is kept for FindRecords, which restores it at
    // the next search. A change at the upper level refills the lower combo with the children of
    // the two-character code at the start of the upper text, so the remembered lower index starts
    // again at 0. Index 0 of the upper combo passes an empty parent.
    auto classChosen = [this](int level) {
        if (!m_ready)
            return;
        m_nClassIdx[level] = (level == 0 ? m_hcClass0 : m_hcClass1)->ListIndex();
        if (level == 0) {
            modMain::FillPClassCombo(m_hcClass1, true, 0, 1,
                                     m_hcClass0->ListIndex() > 0 ? m_hcClass0->Text().left(2) : QString());
            m_nClassIdx[1] = 0;
        }
        // The class grid has to be rebuilt first, because the product query takes its class from
        // that grid's active row.
        Refresh_SheetC();
        Refresh_SheetP(GetClassCode(-2));
    };
    connect(m_hcClass0, &HCCombo::Click, this, Slot("hcClass_Click", [classChosen] { classChosen(0); }));
    connect(m_hcClass1, &HCCombo::Click, this, Slot("hcClass_Click", [classChosen] { classChosen(1); }));
    // The code is read from newRow, the row being entered, and not from the active row, which this
    // event reports as being left. With all classes shown the list does not depend on the class
    // row, so no query is run.
    connect(m_spCList, &fpSpread::LeaveCell, this,
            Slot("spCList_LeaveCell", [this](int, int row, int, int newRow, bool*) {
                if (newRow > 0 && newRow != row && !m_chkAllClass->isChecked())
                    Refresh_SheetP(GetClassCode(newRow));
            }));
}

// Puts the form into its starting state: options cleared, both grids designed, stored settings
// read, classes filled. The caller's options come later, through FindRecords, and override the
// mode fields set here. m_ready turns true at the very end.
void FrmProd_sel::Form_Load()
{
    m_ready = false;
    m_nSHouse = 0;
    m_sCustCode.clear();
    m_eBusiMode = 2;
    m_bMultiSel = m_bSetAllowed = m_bMainSupplierOnly = false;
    for (HCText* t : m_narrow)
        t->SetText(QString());
    MasterPickerForm::Form_Load();
    modSpread60::CommonSpreadDesign(m_spCList, true, true, true, true, true);
    m_spCList->SetMaxCols(3);
    m_spCList->SetText(1, 0, QStringLiteral("코드"));
    m_spCList->SetText(2, 0, QStringLiteral("분류명"));
    // The hidden third column carries the code used in queries; GetClassCode reads it, so it has
    // to stay although the user sees just the first two.
    m_spCList->SetText(3, 0, QStringLiteral("실코드"));
    m_spCList->SetColWidth(1, 6);
    m_spCList->SetColWidth(2, 14);
    modSpread60::SetColHidden(m_spCList, 3, true);
    ProductGrid::FitClassGrid(m_spCList, 2);
    m_spCList->SetGiveWayColumns({{2, 6}});  // a long name widened to show whole gives way again
    fpSpread* sp = spList();
    modSpread60::CheckListSpreadDesign(sp, ColTick);
    ProductGrid::Design(sp, kCols, ColCount);
    sp->SetSelBackColor(fpSpread::RGB(224, 255, 224));
    // Columns hidden here start hidden; FindRecords, chkAllClass_Click and ApplyHidePrice show
    // some of them again when their mode needs them. ColSet and ColPack stay filled while hidden,
    // because set handling and box arithmetic read them.
    for (int c : {ColTick, ColQnt, ColBuy, ColKind, ColBox, ColPiece, ColStockBox, ColStockPiece, ColBuyChange, ColClass,
                  ColSet, ColPack})
        showCol(sp, c, false);
    // The picture columns are hidden but hold the values LoadProdImg passes on to the six boxes.
    for (int c = ColPic1; c < ColPic1 + 6; ++c)
        showCol(sp, c, false);
    // The tick of multiple selection is a check cell; the header counts the ticks.
    sp->SetCol(ColTick);
    // Row -1 addresses the whole column, so rows added later are check cells too.
    sp->SetRow(-1);
    sp->SetCellType(fpSpread::CT_CheckBox);
    m_spCList->SetSelBackColor(kUnfocused);
    m_sShowPreProd = VbSettings::GetSetting(AppEnv::AppTitle(), kCfg, QStringLiteral("전거래상품표시"), QStringLiteral("0"));
    m_sShowPrePrice = VbSettings::GetSetting(AppEnv::AppTitle(), kCfg, QStringLiteral("매입가변동표시"), QStringLiteral("0"));
    m_cmbYear->clear();
    m_cmbYear->setVisible(modMain::SpecialBizType == 3);
    // The items are the caption, two years back, last year, this year and next year. Index 3 is
    // therefore the current year, and changing the loop bounds means changing that index as well.
    if (modMain::SpecialBizType == 3) {
        const int year = Clock::Today().year();
        m_cmbYear->addItem(QStringLiteral("[년도]"));
        for (int y = year - 2; y <= year + 1; ++y)
            m_cmbYear->addItem(QString::number(y) + QStringLiteral("년"));
        m_cmbYear->setCurrentIndex(3);
    }
    m_chkHideImage->setChecked(VbSettings::GetSetting(AppEnv::AppTitle(), kCfg, QStringLiteral("HideProdImg"),
                                                      QStringLiteral("0")) == QLatin1String("1"));
    // setChecked emits toggled just when the state changes. This explicit call makes the panel
    // match the box also when the stored value equals the present one.
    chkHideImage_Click();
    // Stays hidden until FindRecords knows whether the caller allows sets.
    m_chkSetOnly->setVisible(false);
    if (modMain::UseSetProd)
        m_chkSetOnly->setChecked(VbSettings::GetSetting(AppEnv::AppTitle(), kCfg, QStringLiteral("세트만검색"),
                                                        QStringLiteral("0")) == QLatin1String("1"));
    m_cmbOrderBy->setCurrentIndex(ProductGrid::StoredOrder());
    // The stored text may hold any number, and clamp brings it into the range of the three
    // entries: 7 becomes 2, -1 becomes 0.
    m_cmbCodeType->setCurrentIndex(std::clamp(
        number(VbSettings::GetSetting(AppEnv::AppTitle(), kCfg, QStringLiteral("표시상품코드종류"), QStringLiteral("0"))),
        0, 2));
    ApplyCodeType();
    ProductGrid::ShowHideBuyPrice(m_chkHidePrice);
    ApplyHidePrice();
    // Filled while m_ready is still false, so classChosen ignores any click signal this raises.
    modMain::FillPClassCombos(m_hcClass0, m_hcClass1, nullptr, true, 0);
    m_ready = true;
}

// Relies on the code, management code and barcode columns lying side by side in the order of the
// combo entries. The management code is shown whatever is chosen: entry 0 shows code and
// management code, entry 1 the management code alone, entry 2 management code and barcode.
void FrmProd_sel::ApplyCodeType()
{
    fpSpread* sp = spList();
    const int i = m_cmbCodeType->currentIndex();
    for (int k = 0; k < 3; ++k)
        showCol(sp, ColCode + k, k == i);
    showCol(sp, ColCode2, true);
}

// Hides or shows purchase price and cost together. The width moves to the name column just when
// the hidden state really changes, so repeated calls do not add up: with widths 20 and 9, hiding
// gives the name 29 and showing brings it back to 20.
void FrmProd_sel::ApplyHidePrice()
{
    fpSpread* sp = spList();
    const bool on = m_chkHidePrice->isChecked();
    sp->SetReDraw(false);
    // The name takes the room of the purchase price; at loading the design widths stand.
    if (m_ready && on != sp->IsColHidden(ColBuy))
        sp->SetColWidth(ColName, sp->ColWidth(ColName) + (on ? sp->ColWidth(ColBuy) : -sp->ColWidth(ColBuy)));
    showCol(sp, ColBuy, !on);
    showCol(sp, ColCost, !on);
    sp->SetReDraw(true);
}

// Reads the caller's options, separated by NUL: 0 warehouse number, 1 customer or supplier code, 2
// business mode, 3 multiple selection, 5 sets allowed, 6 free line. For example 3, C01, 1, 1 means
// warehouse 3, partner C01, mode 1 and multiple selection. An empty text changes nothing but the
// free line flag.
void FrmProd_sel::ApplyFilter(const QString& sExtra)
{
    m_bFreeLine = false;
    if (sExtra.isEmpty())
        return;
    const QStringList f = sExtra.split(QChar(0));
    // value() gives an empty string past the end, so a shorter text switches the free line off.
    // The fields tested by size below keep their earlier value when they are missing.
    m_bFreeLine = number(f.value(6)) == 1;
    m_nSHouse = number(f.value(0));
    if (f.size() > 1)
        m_sCustCode = f.value(1);
    if (f.size() > 2)
        m_eBusiMode = number(f.value(2));
    if (f.size() > 3)
        m_bMultiSel = number(f.value(3)) == 1;
    if (modMain::UseSetProd) {
        // In this set mode a single selection may take sets whatever the caller passed; field 5
        // counts just in the remaining cases.
        if (modMain::SetProdMode == 1 && !m_bMultiSel)
            m_bSetAllowed = true;
        else if (f.size() > 5)
            m_bSetAllowed = number(f.value(5)) == 1;
    }
}

// Prepares the form for one request and returns the number of rows found. A word, or the limit to
// the main supplier, searches across all classes; without either the list opens at the remembered
// class. The options are read first, since the column layout and the query depend on them.
long FrmProd_sel::FindRecords(const QString& sFWord, const QString& sExtra)
{
    ApplyFilter(sExtra);
    m_chkSetOnly->setVisible(modMain::UseSetProd && m_bSetAllowed);
    // The limit needs three things together: the setting, a supplier code from the caller and
    // business mode 0.
    m_bMainSupplierOnly = VbSettings::GetSetting(AppEnv::AppTitle(), kCfg, QStringLiteral("주매입처상품만검색"),
                                                 QStringLiteral("0")) == QLatin1String("1") &&
                          !m_sCustCode.isEmpty() && m_eBusiMode == 0;
    fpSpread* sp = spList();
    showCol(sp, ColTick, m_bMultiSel);
    showCol(sp, ColQnt, m_bMultiSel);
    if (m_bMultiSel) {
        modSpread60::SetColLock(sp, ColQnt, false, false);
        if (modMain::UseBoxQty == 1) {
            modSpread60::SetColLock(sp, ColBox, false, false);
            modSpread60::SetColLock(sp, ColPiece, false, false);
        }
    } else {
        sp->SetSelectBlockOptions(0);
    }
    txtInput()->setText(sFWord);
    // The classes chosen at the last choice come back.
    m_ready = false;
    // A remembered index is used just if it still lies within the refilled list, and if the list
    // offers more than two entries.
    if (m_nClassIdx[0] > 0 && m_nClassIdx[0] < m_hcClass0->ListCount() && m_hcClass0->ListCount() > 2)
        m_hcClass0->SetListIndex(m_nClassIdx[0]);
    // The lower combo depends on the upper one, so it is refilled after the upper index is
    // restored and before its own index is.
    modMain::FillPClassCombo(m_hcClass1, true, 0, 1, m_hcClass0->ListIndex() > 0 ? m_hcClass0->Text().left(2) : QString());
    if (m_nClassIdx[1] > 0 && m_nClassIdx[1] < m_hcClass1->ListCount() && m_hcClass1->ListCount() > 2)
        m_hcClass1->SetListIndex(m_nClassIdx[1]);
    m_ready = true;
    showCol(sp, ColStock, true);
    // Box columns need a given warehouse and the box option; a search over all warehouses shows
    // the plain stock alone.
    const bool boxes = m_nSHouse != 0 && modMain::UseBoxQty == 1;
    for (int c : {ColBox, ColPiece, ColStockBox, ColStockPiece})
        showCol(sp, c, boxes);
    showCol(sp, ColBuyChange, number(m_sShowPrePrice) != 0 && m_eBusiMode != 2 && !sFWord.isEmpty());
    modFormIni::LoadFormIni(this, true, layoutSuffix());
    Refresh_SheetC();
    long n = 0;
    if (!sFWord.isEmpty() || m_bMainSupplierOnly) {
        // setChecked does not emit clicked, so the handler is called by hand; it hides the class
        // controls and runs the query whose rows are counted next.
        m_chkAllClass->setChecked(true);
        chkAllClass_Click();
        n = sp->MaxRows();
        if (m_bMainSupplierOnly) {
            if (n == 0) {
                // The flag has to be cleared before the query is repeated, because QuerySql adds
                // the supplier condition as long as it is set. Clearing the box brings the class
                // controls back.
                m_bMainSupplierOnly = false;
                m_chkAllClass->setChecked(false);
                chkAllClass_Click();
                n = sp->MaxRows();
            } else {
                SetCaption(windowTitle() + QStringLiteral(" - 해당 매입처 상품만 보기 설정상태"));
            }
        }
    } else {
        // The row was stored when a product was last chosen. It is checked against the present row
        // count, since the class grid has been refilled.
        if (m_nClassRow > 0 && m_nClassRow <= m_spCList->MaxRows())
            m_spCList->SetActiveCell(1, m_nClassRow);
        Refresh_SheetP(GetClassCode(-2));
        // Browsing by class reports at least 2, even with no row or one row, so the single-hit
        // shortcut below cannot choose a product the user did not search for.
        n = sp->MaxRows() > 1 ? sp->MaxRows() : 2;
    }
    // Reached with 1 just after a search across classes or its repeat; that one row becomes the
    // result without a click.
    if (n == 1)
        SetResult(GetProdRecord(1));
    return n;
}

// The narrower choice wins: a lower class filters by the first four characters of its text, else
// an upper class by its first two, else all classes are listed. The first row is made active so
// that GetClassCode(-2) has a row to read.
void FrmProd_sel::Refresh_SheetC()
{
    const QString prefix = m_hcClass1->ListIndex() > 0   ? m_hcClass1->Text().left(4)
                           : m_hcClass0->ListIndex() > 0 ? m_hcClass0->Text().left(2)
                                                         : QString();
    if (ProductGrid::FillClasses(m_spCList, prefix, false) > 0)
        m_spCList->SetActiveCell(2, 1);
}

// A row of -2 stands for the active row. With no class rows the result is empty, and QuerySql then
// leaves out the class condition, so products are listed without regard to class.
QString FrmProd_sel::GetClassCode(int nRow) const
{
    if (m_spCList->MaxRows() < 1)
        return {};
    const int row = nRow == -2 ? m_spCList->ActiveRow() : nRow;
    return m_spCList->GetText(3, row);
}

// Switches between the list by class and the list of all classes. The class name column appears
// just in the latter, where rows of different classes stand together. The class code is still
// passed on, but QuerySql ignores it while the box is ticked.
void FrmProd_sel::chkAllClass_Click()
{
    const bool all = m_chkAllClass->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(m_spCList), static_cast<QWidget*>(m_hcClass0),
                       static_cast<QWidget*>(m_hcClass1)})
        w->setVisible(!all);
    showCol(spList(), ColClass, all);
    Refresh_SheetP(GetClassCode(-2));
    if (isVisible() && spList()->MaxRows() > 0)
        spList()->setFocus();
}

// Cells that already hold the value are not written again. An empty cell differs from "0", so
// clearing writes "0" into rows never ticked before.
void FrmProd_sel::chkSelAll_Click()
{
    const QString v = m_chkSelAll->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    fpSpread* sp = spList();
    for (int r = 1; r <= sp->MaxRows(); ++r)
        if (sp->GetText(ColTick, r) != v)
            sp->SetText(ColTick, r, v);
}

void FrmProd_sel::searchEnter()
{
    Refresh_SheetP(GetClassCode(-2));
    if (spList()->MaxRows() == 0)
        modMsgBox::MsgInfo(QStringLiteral("검색된 자료가 없습니다."));
    else
        spList()->setFocus();
}

// The class code is stored in a member because the base refresh takes no argument for it; QuerySql
// reads it from there. afterQuery has to follow the refresh, as it works on the new rows.
void FrmProd_sel::Refresh_SheetP(const QString& classcode)
{
    m_classCode = classcode;
    Refresh_Sheet();
    afterQuery();
}

// Finishes a refresh. The marks need rows, a search word and business mode 1, and each has its own
// setting.
void FrmProd_sel::afterQuery()
{
    fpSpread* sp = spList();
    const QString word = txtInput()->text();
    if (sp->MaxRows() > 0 && !word.isEmpty() && m_eBusiMode == 1) {
        if (number(m_sShowPrePrice) == 1)
            MarkPrePrice();
        if (!m_sCustCode.isEmpty() && number(m_sShowPreProd) == 1)
            MarkPreProduct(word);
    }
    // Comes after the marks, since MarkPreProduct may move the active row and the pictures should
    // belong to the row it ends on.
    if (sp->MaxRows() > 0 && sp->ActiveRow() > 0)
        LoadProdImg(sp->ActiveRow());
    // The tick counter starts again with each new list; TickClicked counts up and down from this
    // value.
    sp->SetText(ColTick, 0, QStringLiteral("0"));
}

// Builds the list statement and collects its values. The placeholders are filled by position, so
// each value has to be appended in the same order as its question mark appears in the text: first
// the join, then the conditions from left to right.
QString FrmProd_sel::QuerySql(MasterValues& values)
{
    const int site = modMain::CurSiteCode;
    QString stock, join;
    bool grouped = true;
    // Stock comes in three forms. Without a warehouse it is summed over the warehouses of this
    // site; with one and separate site stock it is that one stock row, which needs no grouping;
    // with shared stock it is summed over the sites for that warehouse. The inner join drops
    // products without a matching stock row.
    if (m_nSHouse == 0) {
        stock = QStringLiteral(", SUM(i.qnt) AS curqnt");
        join = QStringLiteral(" INNER JOIN invn_real AS i ON p.code = i.pcode AND i.ocode = ?");
        values << site;
    } else if (modMain::ShareSiteStock == 0) {
        stock = QStringLiteral(", i.qnt AS curqnt");
        join = QStringLiteral(" INNER JOIN invn_real AS i ON p.code = i.pcode AND i.scode = ? AND i.ocode = ?");
        values << m_nSHouse << site;
        grouped = false;
    } else {
        stock = QStringLiteral(", SUM(i.qnt) AS curqnt");
        join = QStringLiteral(" INNER JOIN invn_real AS i ON p.code = i.pcode AND i.scode = ?");
        values << m_nSHouse;
    }
    QString sql = QStringLiteral("SELECT c.name AS cname, p.code, u.name AS uname, p.salestate, p.name, p.norm, "
                                 "d.buyprice, d.avecost, d.saleprice, p.bigo, p.ccode, p.bmanage, p.taxmode, p.bcode, "
                                 "p.unit, p.packqnt, p.code2, p.pic1, p.pic2, p.pic3, p.pic4, p.pic5, p.pic6, p.color, "
                                 "d.shelflife") +
                  stock +
                  QStringLiteral(" FROM product_m AS p LEFT JOIN pclass AS c ON p.classcode = c.code"
                                 " INNER JOIN product_d AS d ON p.code = d.pcode") +
                  join + QStringLiteral(" LEFT JOIN local_user AS u ON u.code = d.salecharge WHERE p.hidden = 0");
    // The year of the management code: a caller's first search by word goes over every year.
    if (modMain::SpecialBizType == 3) {
        // Index 0 is the caption and sets no limit. For an entry such as 2024년, mid(3, 1) takes
        // the last digit, 4, and the pattern finds management codes that begin with 4.
        if (m_cmbYear->currentIndex() > 0 && (txtInput()->text().isEmpty() || isVisible())) {
            sql += QStringLiteral(" AND p.code2 LIKE ? ESCAPE '!'");
            values << MasterData::LikePattern(m_cmbYear->currentText().mid(3, 1), QStringLiteral("s*"));
        }
    } else if (modMain::SpecialBizType == 8 && site == 1 && modMain::CurUserCode != QLatin1String("00")) {
        sql += QStringLiteral(" AND d.salecharge = ?");
        values << modMain::CurUserCode;
    }
    // The value 2 in bmanage marks a set. Where sets are allowed, the box narrows the list to them
    // and an empty box lists both kinds; where they are not allowed, they are left out.
    if (modMain::UseSetProd) {
        if (m_bSetAllowed && m_chkSetOnly->isChecked())
            sql += QStringLiteral(" AND p.bmanage = 2");
        else if (!m_bSetAllowed)
            sql += QStringLiteral(" AND p.bmanage <> 2");
    }
    if (!m_classCode.isEmpty() && !m_chkAllClass->isChecked()) {
        sql += QStringLiteral(" AND p.classcode = ?");
        values << m_classCode;
    }
    if (m_bMainSupplierOnly) {
        sql += QStringLiteral(" AND p.ccode = ?");
        values << m_sCustCode;
    }
    sql += QStringLiteral(" AND d.ocode = ?");
    values << site;
    const QString word = txtInput()->text();
    if (!word.isEmpty()) {
        // WordCondition appends its own values, so it has to be called here, after the site value
        // and before those of the three narrowing fields.
        const QString cond = WordCondition(word, values);
        if (!cond.isEmpty())
            sql += QStringLiteral(" AND (") + cond + QLatin1Char(')');
    }
    // Matches the text boxes of the constructor by index. Filled fields are combined with AND, so
    // each one narrows the list further.
    const char* narrow[] = {"p.norm", "p.name", "p.bigo"};
    for (int i = 0; i < 3; ++i)
        if (!m_narrow[i]->Text().isEmpty()) {
            sql += QStringLiteral(" AND ") + QLatin1String(narrow[i]) + QStringLiteral(" LIKE ? ESCAPE '!'");
            values << MasterData::LikePattern(m_narrow[i]->Text(), QStringLiteral("*s*"));
        }
    if (grouped)
        sql += QStringLiteral(" GROUP BY ") + kGroup;
    sql += m_cmbOrderBy->currentIndex() == 0 ? QStringLiteral(" ORDER BY p.code, p.name, p.norm")
                                             : QStringLiteral(" ORDER BY p.name, p.norm, p.code");
    // The row limit closes the statement, behind the sort order, so it cuts the sorted list.
    return sql + hclimit()->GetSQL();
}

// Fills the grid from the query and adds what the query cannot give: the free line on request, the
// colour of the shelf life, and stock split into boxes and pieces.
void FrmProd_sel::FillList(const MasterRows& rows)
{
    fpSpread* sp = spList();
    const QString word = txtInput()->text().trimmed();
    const QString& freeName = BalanceRule::FreeLineName;
    if (m_bFreeLine && !rows.Failed() &&
        (word.isEmpty() || BalanceRule::FreeLineCode.startsWith(word) || freeName.contains(word))) {
        // The free line has no class, site row or stock of its own, so no query finds it.
        MasterRows all = rows;
        // The extra row follows the column list of the result, whatever its order: code and name
        // get their values, the other fields stay empty so that the row has the right length. It
        // goes in at the top.
        QStringList free;
        for (const QString& c : rows.Columns())
            free << (c.compare(QLatin1String("code"), Qt::CaseInsensitive) == 0   ? BalanceRule::FreeLineCode
                     : c.compare(QLatin1String("name"), Qt::CaseInsensitive) == 0 ? freeName
                                                                                  : QString());
        all.InsertRow(0, free);
        ProductGrid::Fill(sp, kCols, ColCount, all, look());
    } else {
        ProductGrid::Fill(sp, kCols, ColCount, rows, look());
    }
    // Dates written as year, month, day with leading zeros sort as text in date order, so a plain
    // string comparison finds those within the next 60 days as well as those already past. An
    // empty shelf life is left uncoloured.
    const QString soon = Clock::Today().addDays(60).toString(QStringLiteral("yyyy-MM-dd"));
    const bool boxes = modMain::UseBoxQty == 1;
    for (int r = 1; r <= sp->MaxRows(); ++r) {
        const QString shelf = sp->GetText(ColShelf, r);
        sp->SetCol(ColShelf);
        sp->SetRow(r);
        sp->SetForeColor(!shelf.isEmpty() && shelf < soon ? fpSpread::RGB(2, 174, 2) : 0);
        const double pack = VbVal(sp->GetText(ColPack, r));
        // A stock of 25 with 10 per box shows 2 boxes and 5 pieces; -25 shows -2 and -5, as both
        // trunc and fmod keep the sign. A pack above 1 rounds to at least 1, so there is no
        // division by zero.
        if (boxes && pack > 1) {
            const double stock = even(VbVal(sp->GetText(ColStock, r))), per = even(pack);
            sp->SetText(ColStockBox, r, std::trunc(stock / per));
            sp->SetText(ColStockPiece, r, std::fmod(stock, per));
        }
    }
}

// The order of the fields is what the receiver goes by: code, name, size, barcode, sale price,
// unit, quantity, management code. In single selection the quantity is empty but keeps its place.
// SetRecords builds its records in the same order.
QString FrmProd_sel::GetProdRecord(int row) const
{
    const fpSpread* sp = spList();
    QStringList f;
    for (int c : {int(ColCode), int(ColName), int(ColNorm), int(ColBCode), int(ColSale), int(ColUnit)})
        f << sp->GetText(c, row);
    f << (m_bMultiSel ? sp->GetText(ColQnt, row) : QString()) << sp->GetText(ColCode2, row);
    return ProductStore::RecordText(f, true);
}

QString FrmProd_sel::RecordOf(int row) const { return GetProdRecord(row); }

// Replaces a set by its parts, one record for each, with the set's management code as an
// additional last field. Part quantities are multiplied by the number of sets: 2 per set and 3
// sets give 6. A quantity of 0 counts as one set.
QString FrmProd_sel::SetRecords(const QString& setCode, double qnt, const QString& setCode2)
{
    const MasterRows q = MasterData::Query(
        QStringLiteral("SELECT p.code, p.name, p.norm, p.bcode, d.saleprice, p.unit, s.qnt, p.code2 "
                       "FROM prodset AS s INNER JOIN product_m AS p ON p.code = s.pscode "
                       "LEFT JOIN product_d AS d ON d.pcode = p.code AND d.ocode = ? WHERE s.pcode = ? ORDER BY s.seq"),
        {int(modMain::CurSiteCode), setCode});
    QStringList out;
    for (int r = 0; r < q.Count(); ++r) {
        const double n = VbVal(q.Value(r, QStringLiteral("qnt"))) * (qnt == 0 ? 1 : qnt);
        QStringList f;
        for (const char* c : {"code", "name", "norm", "bcode", "saleprice", "unit"})
            f << q.Value(r, QLatin1String(c));
        // Fifteen significant digits keep large quantities in plain figures; the default of six
        // would write 1234567 as 1.23457e+06.
        f << QString::number(n, 'g', 15) << q.Value(r, QStringLiteral("code2")) << setCode2;
        out << f.join(kNul) + kNul;
    }
    return out.join(QStringLiteral("|") + kNul + kNul + QStringLiteral("|"));
}

// Builds the result and closes the form. In multiple selection the rows with a quantity other than
// 0 are taken, whether or not they show a tick. If there are none, the active row is taken
// instead.
void FrmProd_sel::btnSel_Click()
{
    fpSpread* sp = spList();
    const int row = sp->ActiveRow();
    if (sp->MaxRows() < 1 || row < 1) {
        modMsgBox::MsgInfo(QStringLiteral("리스트에서 자료를 선택하세요."));
        return;
    }
    QString result;
    if (m_bMultiSel) {
        QStringList parts;
        for (int r = 1; r <= sp->MaxRows(); ++r) {
            const double q = VbVal(sp->GetText(ColQnt, r));
            if (q == 0)
                continue;
            // A set is broken up into its parts here unless the set mode is 1, in which case it is
            // passed on as one product.
            if (int(VbVal(sp->GetText(ColSet, r))) == 2 && modMain::SetProdMode != 1)
                parts << SetRecords(sp->GetText(ColCode, r), q, sp->GetText(ColCode2, r));
            else
                parts << GetProdRecord(r);
        }
        if (parts.isEmpty()) {
            if (int(VbVal(sp->GetText(ColSet, row))) == 2 && modMain::SetProdMode != 1)
                parts << SetRecords(sp->GetText(ColCode, row), 0, sp->GetText(ColCode2, row));
            else
                parts << GetProdRecord(row);
        }
        result = parts.join(kNul + QStringLiteral("|") + kNul + kNul + QStringLiteral("|"));
    } else {
        result = GetProdRecord(row);
    }
    SetResult(result);
    // Kept for the next FindRecords without a word, which opens the list at this class again.
    m_nClassRow = m_spCList->ActiveRow();
    Hide();
}

void FrmProd_sel::btnRecAdd_Click()
{
    if (ProductGrid::RefusedWithoutClass(m_spCList, GetClassCode(-2)))
        return;
    // No class at all: the class tree the box asks for, not the editor.
    if (ProductClassForms::ClassTreeFirst(this)) {
        // The class tree may have changed the classes, so everything is rebuilt from the top down:
        // combos, then the class grid that reads them, then the products of its active row.
        modMain::FillPClassCombos(m_hcClass0, m_hcClass1, nullptr, true, 0);
        Refresh_SheetC();
        Refresh_SheetP(GetClassCode(-2));
        m_spCList->setFocus();
        return;
    }
    OpenEditor(1, QString());
}

void FrmProd_sel::btnRecEdit_Click() { EditSelProd(2); }

QString FrmProd_sel::GetSelProdCode() const
{
    const fpSpread* sp = spList();
    return sp->MaxRows() > 0 && sp->ActiveRow() > 0 ? sp->GetText(ColCode, sp->ActiveRow()) : QString();
}

// Mode 2 edits the selected product and mode 3 copies it. With no selection, or with a set, a
// message is shown and the focus returns to the list; just the last branch opens the editor.
void FrmProd_sel::EditSelProd(int nMode)
{
    fpSpread* sp = spList();
    const QString code = GetSelProdCode();
    if (code.isEmpty()) {
        modMsgBox::MsgInfo(nMode == 3 ? QStringLiteral("먼저 그리드에서 복사할 자료를 선택하세요.")
                                      : QStringLiteral("먼저 그리드에서 수정할 자료를 선택하세요."));
    } else if (number(sp->GetText(ColSet, sp->ActiveRow())) == 2) {
        modMsgBox::MsgInfo(QStringLiteral("세트(패키지)는 상품검색중 수정을 할 수 없습니다.\r\n\r\n"
                                          "상품관리창에서 수정 하시기 바랍니다."));
    } else {
        OpenEditor(nMode, code);
        return;
    }
    sp->setFocus();
}

// Runs the product editor modally for adding (1), editing (2) or copying (3). It is loaded before
// its mode is set, and the mode is set before it is shown. A new product gets the class of the
// active class row.
void FrmProd_sel::OpenEditor(int mode, const QString& code)
{
    auto* ed = new FrmProd_save;
    ed->Load();
    ed->SetFormMode(mode, mode == 1 ? GetClassCode(-2) : QString(), this, code);
    if (mode == 1)
        ed->chkContinueAdd()->setVisible(true);
    modFrmCtrl::MoveFormByCtrl(ed, pnlTop(), 2, 3);
    ed->ShowModal(this);
    // The editor may have unloaded itself by the time ShowModal returns, hence the test.
    if (ed->IsLoaded())
        ed->Unload();
    spList()->setFocus();
}

// Brings a saved record into the list without a new query. Mode 1 appends a row, mode 2 rewrites
// the active one. While one class is listed, an edited product that moved to another class loses
// its row, and a new one of another class is not added.
void FrmProd_sel::SyncUpdate(MasterEditorForm* frm, int eUpdateMode)
{
    fpSpread* sp = spList();
    const MasterRecord rec = frm->Record();
    // A product of another class does not belong in this class's list.
    if (!m_chkAllClass->isChecked() && rec.value(QStringLiteral("classcode")) != GetClassCode(-2)) {
        if (eUpdateMode == 2 && sp->ActiveRow() > 0) {
            int row = sp->ActiveRow();
            modSpread60::DeleteSpreadRow(sp, row, false, true);
        }
        return;
    }
    int row = sp->ActiveRow();
    if (eUpdateMode == 1) {
        sp->SetMaxRows(sp->MaxRows() + 1);
        row = sp->MaxRows();
        sp->SetText(ColStock, row, QStringLiteral("0"));
    }
    // With no active row there is nothing to rewrite; in mode 1 the row was set just above.
    if (row < 1)
        return;
    ProductGrid::FillRow(sp, row, kCols, ColCount, rec, look());
    sp->SetActiveCell(sp->ActiveCol(), row);
    LoadProdImg(row);
}

// F12 chooses and Ctrl+F2 copies. Both clear the key and stop here, and the rest goes on to the
// base form.
void FrmProd_sel::Form_KeyDown(int* key, int shift)
{
    if (*key == (VbKeys::F1 + 11) && shift == 0) {
        *key = 0;
        btnSel_Click();
        return;
    }
    if (*key == (VbKeys::F1 + 1) && shift == 2) {
        *key = 0;
        EditSelProd(3);
        return;
    }
    MasterPickerForm::Form_KeyDown(key, shift);
}

// ---------------------------------------------------------------- pictures

void FrmProd_sel::LoadProdImg(int row)
{
    if (m_chkHideImage->isChecked() && isVisible())
        return;
    const fpSpread* sp = spList();
    const bool ok = row >= 1 && row <= sp->MaxRows();
    for (int i = 0; i < 6; ++i)
        ProductImages::Show(m_imgPic[i], ok ? sp->GetText(ColPic1 + i, row) : QString());
}

void FrmProd_sel::chkHideImage_Click()
{
    const bool hide = m_chkHideImage->isChecked();
    // Saved just for a change made by the user; the calls from Form_Load run with m_ready false
    // and leave the setting as it is.
    if (m_ready && isVisible())
        VbSettings::SaveSetting(AppEnv::AppTitle(), kCfg, QStringLiteral("HideProdImg"),
                                hide ? QStringLiteral("1") : QStringLiteral("0"));
    m_pnlPicture->setVisible(!hide);
    if (hide) {
        for (QLabel* box : m_imgPic)
            ProductImages::Show(box, QString());
    } else if (spList()->MaxRows() > 0) {
        LoadProdImg(spList()->ActiveRow());
    }
}

// ---------------------------------------------------------------- sales marks

void FrmProd_sel::MarkPrePrice()
{
    fpSpread* sp = spList();
    for (int r = 1; r <= sp->MaxRows(); ++r) {
        const MasterRows q = MasterData::Query(QStringLiteral("SELECT price FROM buy WHERE pcode = ? AND qnt > 0 "
                                                              "ORDER BY dealdate DESC, code DESC LIMIT 0,2"),
                                               {sp->GetText(ColCode, r)});
        // With fewer than two purchases there is nothing to compare, and the cell stays empty.
        if (q.Count() != 2)
            continue;
        const double change = VbVal(q.Value(0, QStringLiteral("price"))) - VbVal(q.Value(1, QStringLiteral("price")));
        if (change == 0)
            continue;
        sp->SetText(ColBuyChange, r, change);
        sp->SetCol(ColBuyChange);
        sp->SetRow(r);
        sp->SetForeColor(change > 0 ? kBlue : kRed);
    }
}

// Finds the product this partner dealt in most recently whose recorded name contains the word, and
// marks its row in the list. If that product is not among the rows, nothing changes.
void FrmProd_sel::MarkPreProduct(const QString& sWord)
{
    // The table name cannot be a bound value, so it is chosen from two fixed names; other business
    // modes end the method.
    const QString table = m_eBusiMode == 1 ? QStringLiteral("sale") : m_eBusiMode == 0 ? QStringLiteral("buy") : QString();
    if (table.isEmpty())
        return;
    const QString code =
        MasterData::Value(QStringLiteral("SELECT pcode FROM ") + table +
                              QStringLiteral(" WHERE ccode = ? AND pname LIKE ? ESCAPE '!' AND pcode <> '000000' "
                                             "AND qnt > 0 ORDER BY dealdate DESC, code DESC LIMIT 1"),
                          {m_sCustCode, MasterData::LikePattern(sWord, QStringLiteral("*s*"))});
    if (code.isEmpty())
        return;
    fpSpread* sp = spList();
    for (int r = 1; r <= sp->DataRowCnt(); ++r) {
        if (sp->GetText(ColCode, r) != code)
            continue;
        sp->SetCol(1);
        sp->SetCol2(ColCount);
        sp->SetRow(r);
        sp->SetRow2(r);
        // Block mode applies the colour and font to the whole row from the first column to the
        // last. It has to be switched off again, or later settings meant for one cell would go to
        // this block.
        sp->SetBlockMode(true);
        sp->SetForeColor(kRed);
        sp->SetFontBold(true);
        sp->SetBlockMode(false);
        // Moves the cursor to the marked row; afterQuery then loads the pictures of this row.
        sp->SetActiveCell(ColCode, r);
        return;
    }
}

// ---------------------------------------------------------------- quantities and ticks

int FrmProd_sel::TickCount() const { return number(spList()->GetText(ColTick, 0)); }

// Writes the cell and no more; the quantity and the row colour belong to TickClicked.
void FrmProd_sel::setTick(int row, const QString& v) { spList()->SetText(ColTick, row, v); }

// Follows a tick with the quantity, since btnSel_Click goes by quantities. A ticked row without
// one gets a default: with boxes in use and 12 per box that is 1 box and 12 units, otherwise 1. An
// amount already typed is kept. Removing the tick clears the quantity.
void FrmProd_sel::TickClicked(int row)
{
    fpSpread* sp = spList();
    const bool on = sp->GetText(ColTick, row) == QLatin1String("1");
    if (on) {
        if (VbVal(sp->GetText(ColQnt, row)) == 0) {
            const double per = VbVal(sp->GetText(ColPack, row));
            if (modMain::UseBoxQty == 1 && per > 1) {
                sp->SetText(ColBox, row, 1);
                sp->SetText(ColQnt, row, per);
            } else {
                sp->SetText(ColQnt, row, 1);
            }
        }
    } else if (VbVal(sp->GetText(ColQnt, row)) != 0) {
        sp->SetText(ColQnt, row, QString());
    }
    // The count is held at 0 or above, so an untick with the heading at 0 does not make it
    // negative.
    sp->SetText(ColTick, 0, QString::number(std::max(0, TickCount() + (on ? 1 : -1))));
    modWinApi::SetBlockBackColor(sp, 1, row, sp->MaxCols(), row, on ? kTicked : kWhite);
}

// Derives boxes and pieces from the total quantity: 25 with 10 per box gives 2 and 5, and a total
// of 0 gives 0 and 0. If the pack size rounds to 0, the whole quantity goes into the pieces.
void FrmProd_sel::SplitBoxQty(int row)
{
    if (modMain::UseBoxQty == 0)
        return;
    fpSpread* sp = spList();
    const double per = VbVal(sp->GetText(ColPack, row)), q = VbVal(sp->GetText(ColQnt, row));
    const double R = even(per);
    if (R > 0 && q != 0) {
        const double Q = even(q);
        sp->SetText(ColBox, row, std::trunc(Q / R));
        sp->SetText(ColPiece, row, std::fmod(Q, R));
    } else if (R > 0 && q == 0) {
        sp->SetText(ColBox, row, QStringLiteral("0"));
        sp->SetText(ColPiece, row, QStringLiteral("0"));
    } else {
        sp->SetText(ColPiece, row, q);
    }
}

// Keeps the three amounts consistent after an edit. A new total is split by SplitBoxQty; new boxes
// or pieces are added up into the total. The tick is then adjusted to the outcome.
void FrmProd_sel::QtyEdited(int col, int row)
{
    fpSpread* sp = spList();
    if (col == ColQnt) {
        SplitBoxQty(row);
    } else {
        const double per = VbVal(sp->GetText(ColPack, row));
        // An inner quantity that rounds to 0 cannot make boxes: as none at all.
        const double R = even(per);
        // Just the box cell is refused. Pieces may still be typed without a pack size, and they
        // then become the total as they stand.
        if (R <= 0 && col == ColBox) {
            modMsgBox::MsgInfo(QStringLiteral("내품수량이 관리되지 않는 품목입니다.\r\n상품관리창에서 내품수량을 먼저 입력하세요."));
            sp->SetText(ColBox, row, QString());
            sp->setFocus();
            return;
        }
        const double q = VbVal(sp->GetText(ColQnt, row));
        double p = VbVal(sp->GetText(ColPiece, row)), b = VbVal(sp->GetText(ColBox, row)), n = p;
        if (R > 0) {
            // Pieces that fill a box are carried over: with 12 per box, 1 box and 15 pieces become
            // 2 boxes and 3 pieces, and the total is 27. The absolute value lets negative amounts
            // carry in the same way.
            if (std::fabs(p) >= per) {
                const double P = even(p);
                b += std::trunc(P / R);
                p = std::fmod(P, R);
                sp->SetText(ColBox, row, b);
                sp->SetText(ColPiece, row, p);
            }
            n = per * b + p;
        }
        // An unchanged total leaves the quantity and the tick as they are.
        if (n == q)
            return;
        sp->SetText(ColQnt, row, n);
    }
    // A quantity ticks its row; a ticked row without one loses the tick.
    const bool ticked = sp->GetText(ColTick, row) == QLatin1String("1");
    const double q = VbVal(sp->GetText(ColQnt, row));
    if (!ticked && q != 0)
        setTick(row, QStringLiteral("1"));
    else if (ticked && q == 0)
        setTick(row, QStringLiteral("0"));
}

// ---------------------------------------------------------------- grid events

void FrmProd_sel::spList_DblClick(int, int row)
{
    fpSpread* sp = spList();
    if (row < 1 || isQtyCol(sp->ActiveCol()))
        return;
    if (sp->GetText(ColTick, row) == QLatin1String("1")) {
        setTick(row, QString());
        return;
    }
    if (TickCount() != 0)
        setTick(row, QStringLiteral("1"));
    btnSel_Click();
}

// A key that is handled is set to 0 so that the grid does not act on it as well; a return without
// that leaves the key to the grid.
void FrmProd_sel::spList_KeyDown(int* key, int shift)
{
    fpSpread* sp = spList();
    const int col = sp->ActiveCol(), row = sp->ActiveRow();
    const bool hasRow = sp->MaxRows() > 0 && row > 0;
    if (*key == VbKeys::Return) {
        // Enter ends a quantity typed in multiple selection instead of choosing.
        if (!hasRow || (m_bMultiSel && (col == ColTick || isQtyCol(col))))
            return;
        *key = 0;
        btnSel_Click();
        return;
    }
    if (*key == VbKeys::Left && shift == 0) {
        // In multiple selection Left leads to the class list just from the tick column, because in
        // the other columns it has to move between cells.
        if (!m_chkAllClass->isChecked() && (!m_bMultiSel || col == ColTick)) {
            *key = 0;
            m_spCList->setFocus();
        }
        return;
    }
    // Flips the tick from any other column. In the tick column itself the key is left to the check
    // cell, as handling it twice would undo the change.
    if (*key == VbKeys::Space && shift == 0 && col != ColTick && hasRow) {
        *key = 0;
        setTick(row, sp->GetText(ColTick, row) == QLatin1String("1") ? QString() : QStringLiteral("1"));
        return;
    }
    if (*key == 70 && shift == VbKeys::CtrlMask) {
        *key = 0;
        modSpread60::ShowFindInSpread(sp, -1, -1);
        return;
    }
    // Past the last row to the first and back, with two rows or more.
    const int n = sp->MaxRows();
    if (n < 2 || shift != 0)
        return;
    if (*key == VbKeys::Down && row == n) {
        *key = 0;
        sp->SetActiveCell(col, 1);
    } else if (*key == VbKeys::Up && row == 1) {
        *key = 0;
        sp->SetActiveCell(col, n);
    }
}

void FrmProd_sel::changeEvent(QEvent* e)
{
    TaskForm::changeEvent(e);
    // The event also arrives when the window loses activation, so the second test lets just the
    // gain move the focus.
    if (e->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    // With classes to choose, the focus starts at the first class control still on "all".
    if (m_spCList->MaxRows() > 1 && m_spCList->isVisible()) {
        // More than two entries are asked for, so a combo without a real choice is passed over and
        // the focus goes on to the next control.
        if (m_hcClass0->ListIndex() == 0 && m_hcClass0->ListCount() > 2 && m_hcClass0->isVisible())
            m_hcClass0->setFocus();
        else if (m_hcClass1->ListIndex() == 0 && m_hcClass1->ListCount() > 2 && m_hcClass1->isVisible())
            m_hcClass1->setFocus();
        else
            m_spCList->setFocus();
    } else {
        spList()->setFocus();
    }
}

// Serves picture clicks and the colours that show which grid has the focus. A click on a picture
// is consumed, while focus events are passed on to the base form after the change.
bool FrmProd_sel::eventFilter(QObject* o, QEvent* e)
{
    const QEvent::Type t = e->type();
    if (t == QEvent::MouseButtonRelease)
        for (QLabel* box : m_imgPic)
            if (o == box) {
                // A false return means there was no picture to enlarge, and the user is told so.
                if (!ProductImages::Zoom(this, box))
                    modMsgBox::MsgInfo(QStringLiteral("확대할 등록된 이미지가 없습니다.\r\n먼저 이미지를 등록하세요."));
                return true;
            }
    if (t == QEvent::FocusIn || t == QEvent::FocusOut) {
        const bool in = t == QEvent::FocusIn;
        if (o == m_spCList) {
            m_spCList->SetSelBackColor(in ? kFocused : kUnfocused);
        } else if (o == spList()) {
            // Multiple selection edits its cells only while the list has the focus.
            if (m_bMultiSel)
                spList()->SetOperationMode(in ? 0 : 3);
            else
                spList()->SetSelBackColor(in ? kFocused : kUnfocused);
        }
    }
    return MasterPickerForm::eventFilter(o, e);
}
