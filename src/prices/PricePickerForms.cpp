/*
 * Builds two price pickers and an editor for the names of numbered prices, and wraps the pickers
 * so that the price chain can drive them without knowing the window classes. The chain calls
 * FindRecords on a wrapper, which makes and loads its window on first use and fills the sheet;
 * ShowModal then lets the user choose. A choice travels through btnSel_Click and the Chosen signal
 * into a double shared by wrapper and connection, so Result still answers after the window has
 * closed. Loading must come before FindRecords, because Form_Load resets fields that FindRecords
 * fills.
 */
#include "prices/PricePickerForms.h"
#include "core/util/Clock.h"
#include "core/db/modMain_SQL_Price.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modBasic.h"
#include "core/util/modMsgBox.h"
#include "masters/CellEditGrid.h"
#include "prices/PriceRules.h"
#include "ui/controls/CtlCommon.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/MasterData.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"

#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A double click on a row, or Enter with a row active, chooses it.
void chooseOnList(QObject* owner, fpSpread* sp, const std::function<void()>& choose)
{
    // Row 0 holds the headings, so a double click there chooses nothing.
    QObject::connect(sp, &fpSpread::DblClick, owner, [choose](int, int row) {
        if (row > 0)
            choose();
    });
    // The key arrives by pointer. It is set to 0, the VB way of marking Enter as used, before
    // choose runs, because choose may close the window.
    QObject::connect(sp, &fpSpread::KeyDown, owner, [sp, choose](int* key, int) {
        if (*key == 13 && sp->ActiveRow() > 0) {
            *key = 0;
            choose();
        }
    });
}

// Sets the column count and gives each column its heading and width. Sheet columns count from 1
// and the list from 0, hence c - 1; a list of four pairs fills columns 1 to 4 of row 0.
void headers(fpSpread* sp, const QList<std::pair<QString, double>>& cols)
{
    sp->SetMaxCols(int(cols.size()));
    for (int c = 1; c <= cols.size(); ++c) {
        sp->SetText(c, 0, cols[c - 1].first);
        sp->SetColWidth(c, cols[c - 1].second);
    }
}

// The price of a row's price column; 0 for row 0 or an empty cell.
double rowPrice(fpSpread* sp, int col, int row)
{
    return row <= 0 ? 0 : VbVal(sp->GetText(col, row));
}
}

// ---------------------------------------------------------------- numbered prices

FrmProd_MPriceSel::FrmProd_MPriceSel(QWidget* parent) : TaskForm(QStringLiteral("FrmProd_MPriceSel"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("다중단가 선택"));
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_lblPName = new QLabel(QStringLiteral("상품명"), this);
    top->addWidget(m_lblPName, 1);
    top->addWidget(new QLabel(QStringLiteral("기준단가:"), this));
    m_lblPrice = new QLabel(QStringLiteral("0"), this);
    top->addWidget(m_lblPrice);
    root->addLayout(top);
    m_spList = new fpSpread(this);
    m_spList->setObjectName(QStringLiteral("spList"));
    root->addWidget(m_spList, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    m_btnSel = CtlCommon::BarButton(this, bottom, QStringLiteral("선택 &S"));
    m_btnClose = CtlCommon::BarButton(this, bottom, QStringLiteral("닫기 &C"));
    root->addLayout(bottom);
    resize(460, 360);
    connect(m_btnSel, &QPushButton::clicked, this, Slot("btnSel_Click", [this] { btnSel_Click(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    // The sheet and the button share one handler, so both ways of choosing get the same row check.
    chooseOnList(this, m_spList, [this] { btnSel_Click(); });
}

// Clears the result, base price and product of an earlier use. Run after FindRecords it would wipe
// the base price that the percentage and surcharge rows are computed from.
void FrmProd_MPriceSel::Form_Load()
{
    modMain::InitFormLook(this, true);
    m_fResult = m_fBasePrice = 0;
    m_sPCode.clear();
    modSpread60::CommonSpreadDesign(m_spList, true, true, false, true, true);
    headers(m_spList, {{QStringLiteral("단가명"), 14}, {QStringLiteral("방식"), 5}, {QStringLiteral("값"), 11},
                       {QStringLiteral("단가"), 11}});
    modSpread60::SetNumberCell(m_spList, 4, modMain::PriceDecimals);
    modSpread60::SetNumberCell(m_spList, 3, modMain::PriceDecimals);
    m_spList->SetOperationMode(2);
}

// Fills the window in a fixed order: base price, row count, names, then prices. Refresh_Sheet
// reads m_sPCode, m_eBusiMode and m_fBasePrice and writes into existing rows, so it has to come
// last. The row count goes back to the caller, who need not show the window when it is 0.
long FrmProd_MPriceSel::FindRecords(long midx, const QString& pcode, long busiMode)
{
    m_eBusiMode = busiMode;
    const QString basisCol = PriceRules::BasisColumn(modMain::MultiPriceBasis);
    // A column name cannot be a bound parameter, so it is joined into the SQL text; BasisColumn
    // returns one of three fixed names or an empty string. Empty means no basis is configured, and
    // the product query is skipped.
    if (!basisCol.isEmpty()) {
        const MasterRows q = MasterData::Query(QStringLiteral("SELECT m.name, m.norm, d.") + basisCol +
                                                   QStringLiteral(" AS basis FROM product_m AS m, product_d AS d "
                                                                  "WHERE m.code = d.pcode AND m.code = ? AND d.ocode = ?"),
                                               {pcode, int(modMain::CurSiteCode)});
        if (q.Count() > 0) {
            m_lblPName->setText(modBasic::MakeNameNorm(q.Value(0, QStringLiteral("name")), q.Value(0, QStringLiteral("norm"))));
            m_fBasePrice = VbVal(q.Value(0, QStringLiteral("basis")));
            m_lblPrice->setText(modBasic::FormatDecNum(m_fBasePrice, modMain::PriceDecimals, true, true));
        }
    }
    m_sPCode = pcode;
    // The highest number in use on this side for any product or site, so a product may have fewer
    // prices than there are rows.
    const int rows = PriceRules::MaxPriceNo(int(busiMode));
    m_spList->SetMaxRows(rows);
    // The map is sorted by number, so the loop can stop at the first name beyond the last row.
    const QMap<int, QString> names = PriceRules::StoredNames();
    for (auto it = names.begin(); it != names.end(); ++it) {
        if (it.key() > rows)
            break;
        m_spList->SetText(1, it.key(), it.value());
    }
    // Numbers without a stored name get a label made from the row, so row 3 shows "3번 단가".
    for (int r = 1; r <= rows; ++r)
        if (m_spList->GetText(1, r).isEmpty())
            m_spList->SetText(1, r, QString::number(r) + QStringLiteral("번 단가"));
    Refresh_Sheet();
    // The wanted number is held within the rows: of 5 rows, 0 gives row 1 and 9 gives row 5. The
    // check for rows is needed because std::clamp must not be given an upper bound below the lower
    // one.
    if (rows > 0)
        m_spList->SetActiveCell(1, int(std::clamp<long>(midx, 1, rows)));
    return rows;
}

// Places each stored price in the row of its number and works out the resulting unit price in
// column 4, the one btnSel_Click reads. Numbers the product has no price for get nothing written
// here. If a number occurs twice, the record with the higher code is written last and wins.
void FrmProd_MPriceSel::Refresh_Sheet()
{
    m_spList->SetReDraw(false);
    const MasterRows q = MasterData::Query(
        QStringLiteral("SELECT m.pseq, m.price, m.pricetype FROM multy_price AS m WHERE m.pcode = ? AND m.part = ? "
                       "AND m.ocode = ? ORDER BY m.pseq, m.code"),
        {m_sPCode, int(m_eBusiMode), int(modMain::CurSiteCode)});
    // The position in the list is the pricetype: 0 fixed price, 1 amount added to the base price,
    // 2 percentage of it. For another type value() gives an empty string instead of failing.
    static const QStringList symbols = {QStringLiteral("="), QStringLiteral("+"), QStringLiteral("%")};
    for (int i = 0; i < q.Count(); ++i) {
        const int row = int(VbVal(q.Value(i, QStringLiteral("pseq"))));
        // A number outside the sheet has no row to go to and is passed over.
        if (row < 1 || row > m_spList->MaxRows())
            continue;
        const int type = int(VbVal(q.Value(i, QStringLiteral("pricetype"))));
        const double price = VbVal(q.Value(i, QStringLiteral("price")));
        m_spList->SetText(2, row, symbols.value(type));
        m_spList->SetText(3, row, price);
        // With a base price of 1000, type 0 and 900 gives 900, type 1 and 50 gives 1050, and type
        // 2 and 90 gives 900, each before WonRound applies the configured rounding.
        m_spList->SetText(4, row, PriceRules::WonRound(PriceRules::Applied(type, price, m_fBasePrice)));
    }
    m_spList->SetReDraw(true);
}

// Takes the computed price of the active row, not the stored value beside it. Chosen is emitted
// before Unload, so the receiver has the price by the time the window closes.
void FrmProd_MPriceSel::btnSel_Click()
{
    const int row = m_spList->ActiveRow();
    if (row <= 0) {
        modMsgBox::MsgInfo(QStringLiteral("리스트에서 자료를 선택하세요."));
        return;
    }
    m_fResult = rowPrice(m_spList, 4, row);
    emit Chosen(m_fResult);
    Unload();
}

// ---------------------------------------------------------------- price history

FrmSPrice_list::FrmSPrice_list(QWidget* parent) : TaskForm(QStringLiteral("FrmSPrice_list"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("단가 변동표"));
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("기간:"), this));
    m_htDate = new HCTerm(this);
    m_htDate->setObjectName(QStringLiteral("htDate"));
    m_htDate->setMinimumSize(260, 24);  // the control places its parts by its own size
    top->addWidget(m_htDate);
    m_btnQuery = CtlCommon::BarButton(this, top, QStringLiteral("조회 F5"));
    top->addStretch();
    root->addLayout(top);
    auto* info = new QHBoxLayout;
    m_lblPName = new QLabel(QStringLiteral("상품명"), this);
    info->addWidget(m_lblPName, 1);
    info->addWidget(new QLabel(QStringLiteral("기본단가:"), this));
    m_lblPrice = new QLabel(QStringLiteral("0"), this);
    info->addWidget(m_lblPrice);
    root->addLayout(info);
    m_spList = new fpSpread(this);
    m_spList->setObjectName(QStringLiteral("spList"));
    root->addWidget(m_spList, 1);
    auto* bottom = new QHBoxLayout;
    m_chkOnly = new QCheckBox(QStringLiteral("변동시점만 보기"), this);
    m_chkOnly->setObjectName(QStringLiteral("chkOnlyCngView"));
    bottom->addWidget(m_chkOnly);
    bottom->addStretch();
    m_btnSel = CtlCommon::BarButton(this, bottom, QStringLiteral("선택 &S"));
    m_btnClose = CtlCommon::BarButton(this, bottom, QStringLiteral("닫기 &C"));
    root->addLayout(bottom);
    resize(440, 420);
    connect(m_btnSel, &QPushButton::clicked, this, Slot("btnSel_Click", [this] { btnSel_Click(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(m_btnQuery, &QPushButton::clicked, this, Slot("btnQuery_Click", [this] { Refresh_Sheet(); }));
    // The clicked signal comes from the user and not from setChecked, so restoring the box in
    // Form_Load does not save the setting again. The m_ready check also keeps clicks out until
    // loading is done.
    connect(m_chkOnly, &QCheckBox::clicked, this, Slot("chkOnlyCngView_Click", [this](bool on) {
                if (!m_ready)
                    return;
                VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config"),
                                        QStringLiteral("단가변동표_변동만보기"), on ? QStringLiteral("1") : QStringLiteral("0"));
                Refresh_Sheet();
            }));
    chooseOnList(this, m_spList, [this] { btnSel_Click(); });
}

// Restores the saved filter choice and sets the period before any query runs. FindRecords does not
// set the dates itself, so its first result covers the period chosen here.
void FrmSPrice_list::Form_Load()
{
    m_ready = false;
    modMain::InitFormLook(this, true);
    m_fResult = 0;
    m_nFormMode = 0;
    // Anything other than a stored "1", including a setting that was never saved, leaves the
    // filter off.
    m_chkOnly->setChecked(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"),
                                                 QStringLiteral("단가변동표_변동만보기"), QStringLiteral("0")) ==
                          QLatin1String("1"));
    const QDate today = Clock::Today();
    // The default period runs from 365 days ago to today; the query's BETWEEN includes both end
    // days.
    m_htDate->SetText1(today.addDays(-365).toString(QStringLiteral("yyyy-MM-dd")));
    m_htDate->SetText2(today.toString(QStringLiteral("yyyy-MM-dd")));
    modSpread60::CommonSpreadDesign(m_spList, true, true, false, true, true);
    headers(m_spList, {{QStringLiteral("일자"), 11}, {QStringLiteral("단가"), 12}, {QStringLiteral("수량"), 10}});
    modSpread60::SetNumberCell(m_spList, 3, modMain::QtyDecimals, true, -1, true);
    modSpread60::SetNumberCell(m_spList, 2, modMain::PriceDecimals, true, -1, true);
    m_spList->SetOperationMode(2);
    m_ready = true;
}

// Side 0 reads the purchase slips and buyprice, any other value the sale slips and saleprice. Both
// names are joined into SQL text and come from the literals here, while customer and product are
// bound as parameters.
long FrmSPrice_list::FindRecords(const QString& ccode, const QString& pcode, int busiMode, int formMode)
{
    m_nFormMode = formMode;
    // In mode 1 the list is for viewing. Hiding the button is not enough, since a double click or
    // Enter still reaches btnSel_Click, which tests the mode too.
    m_btnSel->setVisible(formMode != 1);
    m_sSlipTable = busiMode == 0 ? QStringLiteral("buy") : QStringLiteral("sale");
    const QString priceCol = busiMode == 0 ? QStringLiteral("buyprice") : QStringLiteral("saleprice");
    const MasterRows q = MasterData::Query(QStringLiteral("SELECT m.name, m.norm, d.") + priceCol +
                                               QStringLiteral(" AS price FROM product_m AS m, product_d AS d "
                                                              "WHERE m.code = d.pcode AND m.code = ? AND d.ocode = ?"),
                                           {pcode, int(modMain::CurSiteCode)});
    if (q.Count() > 0) {
        m_lblPName->setText(modBasic::MakeNameNorm(q.Value(0, QStringLiteral("name")), q.Value(0, QStringLiteral("norm"))));
        m_lblPrice->setText(modBasic::FormatDecNum(VbVal(q.Value(0, QStringLiteral("price"))), modMain::PriceDecimals,
                                                   true, true));
    }
    // Refresh_Sheet takes the customer and product from these fields, which also lets the query
    // button and the filter box rerun the search without the caller.
    m_sCCode = ccode;
    m_sPCode = pcode;
    Refresh_Sheet();
    // This counts listed rows, not slip lines: with the filter on, five sales at one price make
    // one row, and that price becomes the result without the user choosing.
    const long n = m_spList->MaxRows();
    if (n == 1)
        m_fResult = rowPrice(m_spList, 2, 1);
    return n;
}

// Lists the slip lines newest first and marks each price that differs from the line above it. With
// the filter on, repeated prices are left out instead of being marked by colour.
void FrmSPrice_list::Refresh_Sheet()
{
    m_spList->SetReDraw(false);
    m_spList->SetMaxRows(0);
    const MasterRows q = MasterData::Query(QStringLiteral("SELECT dealdate, qnt, price FROM ") + m_sSlipTable +
                                               QStringLiteral(" WHERE ccode = ? AND pcode = ? AND dealdate BETWEEN ? AND ? "
                                                              "ORDER BY dealdate DESC, code DESC"),
                                           {m_sCCode, m_sPCode, m_htDate->Text1(), m_htDate->Text2()});
    const bool onlyChanges = m_chkOnly->isChecked();
    // No ordinary price equals -1, so the newest line counts as a change and is listed even with
    // the filter on.
    double last = -1;
    int row = 0;
    for (int i = 0; i < q.Count(); ++i) {
        const double price = VbVal(q.Value(i, QStringLiteral("price")));
        const bool changed = price != last;
        // For prices 1200, 1200, 1000, 1000, 1200 the first, third and fifth lines stay. The
        // comparison is with the last differing price, so a price that returns later is listed
        // again.
        if (onlyChanges && !changed)
            continue;
        ++row;
        // The sheet grows one row at a time because the number of lines that pass the filter is
        // not known beforehand.
        m_spList->SetMaxRows(row);
        m_spList->SetText(1, row, q.Value(i, QStringLiteral("dealdate")));
        m_spList->SetText(3, row, q.Value(i, QStringLiteral("qnt")));
        m_spList->SetText(2, row, price);
        if (changed) {
            last = price;
            if (!onlyChanges) {
                // Column -1 stands for the whole row, so the colour covers date, price and
                // quantity together.
                m_spList->SetCol(-1);
                m_spList->SetRow(row);
                m_spList->SetForeColor(fpSpread::RGB(0, 80, 250));
            }
        }
    }
    // The notice is meant for a search made in the open window. When FindRecords runs before the
    // window is shown, the caller learns of an empty list from the returned 0.
    if (row > 0)
        m_spList->SetActiveCell(1, 1);
    else if (Visible())
        modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
    m_spList->SetReDraw(true);
}

void FrmSPrice_list::btnSel_Click()
{
    // Double click and Enter arrive here in view mode as well and must neither change the result
    // nor close the window.
    if (m_nFormMode == 1)
        return;
    const int row = m_spList->ActiveRow();
    if (row <= 0) {
        modMsgBox::MsgInfo(QStringLiteral("리스트에서 자료를 선택하세요."));
        return;
    }
    m_fResult = rowPrice(m_spList, 2, row);
    emit Chosen(m_fResult);
    Unload();
}

// ---------------------------------------------------------------- price names

FrmProd_MPriceName::FrmProd_MPriceName(QWidget* parent)
    : TaskForm(QStringLiteral("FrmProd_MPriceName"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("다중단가 명칭관리"));
    auto* root = new QVBoxLayout(this);
    m_spList = new fpSpread(this);
    m_spList->setObjectName(QStringLiteral("spList"));
    root->addWidget(m_spList, 1);
    auto* bottom = new QHBoxLayout;
    m_chkEditLock = new QCheckBox(QStringLiteral("수정시 묻기"), this);
    m_chkEditLock->setObjectName(QStringLiteral("chkEditLock"));
    m_chkEditLock->setToolTip(QStringLiteral("잠글경우 수정할때 마다 물어보게 되어 실수로 인한 수정을 막아줍니다."));
    bottom->addWidget(m_chkEditLock);
    bottom->addStretch();
    m_btnClose = CtlCommon::BarButton(this, bottom, QStringLiteral("닫기 &C"));
    root->addLayout(bottom);
    resize(320, 420);
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    // The handler runs inside Guarded under its own name, as this signal brings four arguments
    // that are passed on unchanged.
    connect(m_spList, &fpSpread::EditModeChanged, this, [this](int c, int r, int mode, bool changed) {
        Guarded("spList_EditMode", [&] { spList_EditMode(c, r, mode, changed); });
    });
    connect(m_chkEditLock, &QCheckBox::clicked, this, Slot("chkEditLock_Click", [this](bool on) {
                if (m_ready)
                    VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config_Form"),
                                            QStringLiteral("단가명칭관리_EditLock"),
                                            on ? QStringLiteral("1") : QStringLiteral("0"));
            }));
}

// Keeps m_ready false until the names are in, which stops LoadNames from showing its empty notice
// while the window is still loading.
void FrmProd_MPriceName::Form_Load()
{
    m_ready = false;
    modMain::InitFormLook(this, true);
    modSpread60::CommonSpreadDesign(m_spList, false, true, false, false, true);
    headers(m_spList, {{QStringLiteral("단가명칭"), 28}});
    // At least nine rows are offered even when no prices exist; if part 1 uses numbers up to 12,
    // there are 12.
    m_rows = std::max(9, PriceRules::MaxPriceNo(1));
    m_chkEditLock->setChecked(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config_Form"),
                                                     QStringLiteral("단가명칭관리_EditLock"), QStringLiteral("0")) ==
                              QLatin1String("1"));
    LoadNames();
    m_ready = true;
}

// Rebuilds the sheet from the stored names, with the row as the price number. Setting the row
// count to 0 first drops the old texts, which would otherwise remain in rows that no longer have a
// name.
void FrmProd_MPriceName::LoadNames()
{
    m_spList->SetMaxRows(0);
    m_spList->SetMaxRows(m_rows);
    const QMap<int, QString> names = PriceRules::StoredNames();
    if (!names.isEmpty()) {
        for (auto it = names.begin(); it != names.end(); ++it)
            if (it.key() <= m_rows)
                m_spList->SetText(1, it.key(), it.value());
        // These labels are for display and are not written to the options table; a name is stored
        // when its cell is edited. With no names stored at all, the rows stay blank instead.
        for (int r = 1; r <= m_rows; ++r)
            if (m_spList->GetText(1, r).isEmpty())
                m_spList->SetText(1, r, QStringLiteral("다중단가 - ") + QString::number(r));
    } else if (m_ready) {
        modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."));
    }
    // One blank row follows the last number so that a further name can be typed: 9 numbers give 10
    // rows.
    m_spList->SetMaxRows(m_spList->MaxRows() + 1);
}

// Saves a name once its cell has been edited. The row goes to SaveName as the price number, so
// rows must not be sorted or moved.
void FrmProd_MPriceName::spList_EditMode(int col, int row, int mode, bool changeMade)
{
    if (mode != 1 && row <= 0)
        return;
    // CellEdit::Left decides whether there is something to save, taking the ask-before-edit box
    // and the old text into account; on false nothing is written.
    if (!CellEdit::Left(m_spList, col, row, mode, changeMade, m_chkEditLock, m_sOldText))
        return;
    if (PriceRules::SaveName(row, m_spList->GetText(col, row))) {
        // Naming the spare last row uses it up, so a new blank one is added below.
        if (row == m_spList->MaxRows())
            m_spList->SetMaxRows(row + 1);
    } else {
        // After a failed write the old text returns to the cell, so the sheet does not show a name
        // that was not stored.
        m_spList->SetText(col, row, m_sOldText);
    }
    m_spList->setFocus();
}

// ---------------------------------------------------------------- the chain's pickers

namespace {
// Common part of both wrappers. Picker is the interface the price chain knows, and Window is the
// form behind it, which must have a Chosen(double) signal.
template <class Picker, class Window>
class PickerBase : public Picker {
protected:
    // Makes the window on first need and reuses it while it exists. The registry is asked by class
    // name, so the name in Register must match the class exactly. The result is null if the
    // registry makes nothing, and callers check for that.
    Window* window()
    {
        if (!m_w) {
            m_w = static_cast<Window*>(FormRegistry::Make(Window::staticMetaObject.className()));
            if (m_w) {
                m_w->Load();
                // The connection holds its own copy of the shared pointer, not the wrapper, so a
                // price chosen after the wrapper is gone still has a valid place to go.
                QObject::connect(m_w.data(), &Window::Chosen, [r = m_result](double v) { *r = v; });
            }
        }
        return m_w;
    }
    void show()
    {
        if (Window* w = window())
            w->ShowModal(FormRegistry::MainWindow());
    }
    double result() const { return *m_result; }
    // A choice already unloads the window; this covers a wrapper that is dropped while its window
    // is still loaded, for instance after FindRecords without ShowModal.
    ~PickerBase() override
    {
        if (m_w && m_w->IsLoaded())
            m_w->Unload();
    }
    // A QPointer turns null when the window is deleted elsewhere, so window() then makes a new one
    // and the destructor does not touch a dead object.
    QPointer<Window> m_w;
    std::shared_ptr<double> m_result = std::make_shared<double>(0);
};

class HistoryPicker : public PickerBase<PricePickers::SPriceList, FrmSPrice_list> {
public:
    // A single listed row sets the window's result without a Chosen signal, so the result is
    // copied here and the chain can use that price without opening the window.
    long FindRecords(const QString& c, const QString& p, long mode, short formMode) override
    {
        FrmSPrice_list* w = window();
        if (!w)
            return 0;
        const long n = w->FindRecords(c, p, int(mode), formMode);
        *m_result = w->Result();
        return n;
    }
    void ShowModal() override { show(); }
    double Result() const override { return result(); }
};

class NumberedPicker : public PickerBase<PricePickers::MPriceSel, FrmProd_MPriceSel> {
public:
    // Unlike the history, a single row is not taken as the answer here; a price arrives through
    // Chosen alone. Without a window the result is 0, the same as for a side with no numbered
    // prices.
    long FindRecords(long no, const QString& p, long mode) override
    {
        FrmProd_MPriceSel* w = window();
        return w ? w->FindRecords(no, p, mode) : 0;
    }
    void ShowModal() override { show(); }
    double Result() const override { return result(); }
};
}

namespace PricePickerForms {
// The first two names are the ones PickerBase::window() asks for through className(), so renaming
// a class means changing its text here too.
void Register()
{
    using R = FormRegistry::Role;
    FormRegistry::Register(QStringLiteral("FrmProd_MPriceSel"), [] { return new FrmProd_MPriceSel; }, R::Picker);
    FormRegistry::Register(QStringLiteral("FrmSPrice_list"), [] { return new FrmSPrice_list; }, R::Picker);
    FormRegistry::Register(QStringLiteral("FrmProd_MPriceName"), [] { return new FrmProd_MPriceName; }, R::Window);
    // The chain receives factories, so each request gets a new wrapper with its own result,
    // starting at 0.
    PricePickers::RegisterSPriceList([] { return std::make_unique<HistoryPicker>(); });
    PricePickers::RegisterMPriceSel([] { return std::make_unique<NumberedPicker>(); });
}
}
