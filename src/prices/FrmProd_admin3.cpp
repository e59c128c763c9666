/*
 * Puts a site's products beside the special prices one customer has on the buy or sale side, and
 * writes every accepted cell edit straight to the database. Refresh_Sheet fills the grid from two
 * queries matched by product code. When an edit ends, spList_EditMode checks it and passes it to
 * RecSave, which chooses between insert and update by the hidden ColKey cell. RecSave fills that
 * cell after an insert and RecDelete empties it, so it must stay in step with the table. Until
 * Form_Load sets m_ready, the side, site and confirm handlers do nothing.
 */
#include "prices/FrmProd_admin3.h"
#include "core/util/Clock.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modDate2.h"
#include "core/util/modMsgBox.h"
#include "masters/CellEditGrid.h"
#include "prices/ProductFilter.h"
#include "ui/controls/CtlCommon.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/MasterData.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/FormKit.h"
#include "ui/grid/FrmProgress.h"
#include "ui/grid/GridMenu.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFormIni.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"

#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Year first, with padded month and day, makes plain string comparison follow the calendar, as
// "09" sorts before "10". Form_Load relies on this when it compares the remembered start date with
// today.
QString today()
{
    return Clock::Today().toString(QStringLiteral("yyyy-MM-dd"));
}
const QString kSection = QStringLiteral("Config_Form");
}

FrmProd_admin3::FrmProd_admin3(QWidget* parent) : TaskForm(QStringLiteral("FrmProd_admin3"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("특별단가 관리"));
    auto* root = new QVBoxLayout(this);
    auto* bar1 = new QHBoxLayout;
    m_opt[0] = new QRadioButton(QStringLiteral("매입"), this);
    m_opt[1] = new QRadioButton(QStringLiteral("매출"), this);
    // Set before the toggled handlers are connected below, so this does not count as a change of
    // side.
    m_opt[1]->setChecked(true);
    bar1->addWidget(m_opt[0]);
    bar1->addWidget(m_opt[1]);
    bar1->addWidget(new QLabel(QStringLiteral("거래처:"), this));
    m_fbCust = new ucFindBox(this);
    m_fbCust->setObjectName(QStringLiteral("fbCust"));
    bar1->addWidget(m_fbCust, 1);
    m_hcmbBPlace = new HCCombo(this);
    m_hcmbBPlace->setObjectName(QStringLiteral("hcmbBPlace"));
    m_hcmbBPlace->setEnabled(false);
    bar1->addWidget(m_hcmbBPlace);
    m_chkLock = new QCheckBox(QStringLiteral("수정시 묻기"), this);
    m_chkLock->setObjectName(QStringLiteral("chkLock"));
    bar1->addWidget(m_chkLock);
    m_btnQuery = CtlCommon::BarButton(this, bar1, QStringLiteral("조회 F5"));
    m_btnRecDel = CtlCommon::BarButton(this, bar1, QStringLiteral("삭제 F4"));
    m_btnPrint = CtlCommon::BarButton(this, bar1, QStringLiteral("인쇄 F7"));
    m_btnExcel = CtlCommon::BarButton(this, bar1, QStringLiteral("엑셀 F8"));
    m_btnClose = CtlCommon::BarButton(this, bar1, QStringLiteral("닫기 &C"));
    root->addLayout(bar1);
    auto* bar2 = new QHBoxLayout;
    auto* bar3 = new QHBoxLayout;
    m_filter = new ProductFilter(this, bar2, bar3);
    root->addLayout(bar2);
    root->addLayout(bar3);
    m_spList = new fpSpread(this);
    m_spList->setObjectName(QStringLiteral("spList"));
    root->addWidget(m_spList, 1);

    GridMenu::Setup menu;
    menu.excel = m_btnExcel;
    menu.subTotals = true;
    GridMenu::Wire(this, m_spList, menu);
    // The print's centre header names the customer listed, so it is made at each print.
    connect(m_btnPrint, &QPushButton::clicked, this, Slot("btnPrint_Click", [this] {
                GridMenu::PrintDefaults p;
                p.title = QStringLiteral("특별단가 리스트");
                p.headCenter = QStringLiteral("(  거래처: ") + m_fbCust->Text() + QStringLiteral(" )");
                p.orientation = 2;
                GridMenu::Print(this, m_spList, p);
            }));

    m_filter->onClassChosen = [this] { btnQuery_Click(); };
    m_filter->onOrderChosen = [this] { btnQuery_Click(); };
    connect(m_btnQuery, &QPushButton::clicked, this, Slot("btnQuery_Click", [this] { btnQuery_Click(); }));
    connect(m_btnRecDel, &QPushButton::clicked, this, Slot("btnRecDel_Click", [this] { RecDelete(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    // This callback goes straight to Refresh_Sheet, without the customer check of btnQuery_Click.
    // RecSave therefore makes its own check before it stores a date or a special price.
    m_filter->ListOnEnter(m_spList, [this] { Refresh_Sheet(); });
    for (ucFindBox* box : {m_fbCust, m_filter->fbSupplier})
        connect(box, &ucFindBox::AfterFind, this, [this](bool& succ) {
            // Emptied whether or not the find succeeds. RecSave takes the customer from the box
            // and not from the row, so rows left over from the former customer would be stored
            // under the new one.
            m_spList->SetMaxRows(0);
            if (succ)
                Guarded("fbCust_AfterFind", [this] { btnQuery_Click(); });
        });
    for (int i = 0; i < 2; ++i)
        connect(m_opt[i], &QRadioButton::toggled, this, [this](bool on) {
            // Switching sides makes both buttons emit toggled, one off and one on. Reacting only
            // to the one turned on handles the switch once.
            if (on && m_ready)
                sideOrSiteChanged();
        });
    connect(m_hcmbBPlace, &HCCombo::Click, this, [this] {
        if (m_ready)
            sideOrSiteChanged();
    });
    connect(m_chkLock, &QCheckBox::clicked, this, Slot("chkLock_Click", [this](bool on) {
                if (m_ready)
                    VbSettings::SaveSetting(AppEnv::AppTitle(), kSection, QStringLiteral("특별단가표형관리_수정시묻기"),
                                            on ? QStringLiteral("1") : QStringLiteral("0"));
            }));
    connect(m_spList, &fpSpread::EditModeChanged, this, [this](int c, int r, int mode, bool changed) {
        Guarded("spList_EditMode", [&] { spList_EditMode(c, r, mode, changed); });
    });
}

// Sets up the columns and restores the layout and remembered settings. m_ready is set only after
// the form is shown, so filling the site combo here cannot run sideOrSiteChanged.
void FrmProd_admin3::Form_Load()
{
    m_ready = false;
    FormKit::CenterTopOrStay(this, 15030, 9075);
    modMain::InitFormLook(this, true);
    modSpread60::CommonSpreadDesign(m_spList, false, true, true, false, true);
    m_spList->SetMaxCols(ColKey);
    const std::pair<const char*, double> cols[] = {{"시작일", 10},  {"종료일", 10},  {"코드", 8},     {"관리코드", 8},
                                                   {"바코드", 12},  {"상품명", 32},  {"규격", 24},    {"상품비고", 12},
                                                   {"매입가", 11},  {"매출가", 11},  {"특별단가", 11}, {"rowkey", 6}};
    // Row 0 holds the headers. Columns count from 1 and the array from 0, hence c - 1. The array
    // must follow the order of the column enum and have ColKey entries, or headers land on the
    // wrong data or the loop reads past the end.
    for (int c = 1; c <= ColKey; ++c) {
        m_spList->SetText(c, 0, QString::fromUtf8(cols[c - 1].first));
        m_spList->SetColWidth(c, cols[c - 1].second);
    }
    m_spList->SetColWidth(0, 3);
    for (int c : {int(ColBuy), int(ColSale), int(ColAmount)})
        modSpread60::SetNumberCell(m_spList, c, modMain::PriceDecimals, false, -1, true);
    for (int c : {int(ColCode), int(ColName), int(ColNorm)})
        modSpread60::SetColLock(m_spList, c, false, true);
    for (int c : {int(ColCode2), int(ColBCode), int(ColBigo), int(ColKey)})
        modSpread60::SetColHidden(m_spList, c, true);
    modFormIni::LoadFormIni(this, false);
    // Taken after LoadFormIni, so Form_Unload compares with the restored geometry and not with the
    // default one.
    m_geom[0] = Left();
    m_geom[1] = Top();
    m_geom[2] = Width();
    m_geom[3] = Height();
    m_sRecentSDate = VbSettings::GetSetting(AppEnv::AppTitle(), kSection, QStringLiteral("특별단가표형관리_최근시작일"), {});
    m_sRecentEDate = VbSettings::GetSetting(AppEnv::AppTitle(), kSection, QStringLiteral("특별단가표형관리_최근종료일"), {});
    // A remembered start date that has passed gives way to today, while one still ahead is kept.
    // The end date is taken as it was stored.
    if (m_sRecentSDate.isEmpty() || m_sRecentSDate < today())
        m_sRecentSDate = today();
    m_filter->Fill();
    // Agrees with the sale button checked in the constructor, for which side() gives 1. The longer
    // value with the site is set only once the side or site changes.
    m_fbCust->SetFilterVal(QStringLiteral("1"));
    m_fbCust->SetText(QString());
    m_chkLock->setChecked(VbSettings::GetSetting(AppEnv::AppTitle(), kSection, QStringLiteral("특별단가표형관리_수정시묻기"),
                                                 QStringLiteral("1")) == QLatin1String("1"));
    modMain::FillOfficeCombo(m_hcmbBPlace, false);
    // Only user code 00 can choose another site; for other codes the combo stays disabled.
    m_hcmbBPlace->setEnabled(modMain::CurUserCode == QLatin1String("00"));
    Show();
    m_ready = true;
    if (modMain::SpecialPriceMode == 0 || modMain::SpecialPriceMode == 1)
        modMsgBox::MsgInfo(QStringLiteral("특별단가가 [적용기간설정 방식]이 아니기 때문에\n시작일, 종료일은 적용되지 않습니다.\n\n"
                                          "시작과 종료일을 사용하기 위해선\n각 사업장별로 [환경설정]을 확인후 변경해 주시기 바랍니다."));
}

// Saves the layout only when the window was moved or resized since Form_Load, so merely opening
// and closing the form leaves the stored layout alone.
void FrmProd_admin3::Form_Unload(int*)
{
    if (Left() != m_geom[0] || Top() != m_geom[1] || Width() != m_geom[2] || Height() != m_geom[3])
        modFormIni::SaveFormIni(this);
}

// Keeps a normal window at least 4635 wide and 5000 high without moving its corner: 4000 by 6000
// becomes 4635 by 6000. Other window states are left alone.
void FrmProd_admin3::Form_Resize()
{
    if (WindowState() != StateNormal)
        return;
    if (Width() < 4635 || Height() < 5000)
        Move(Left(), Top(), std::max(Width(), 4635.0), std::max(Height(), 5000.0));
}

// The filter has first claim on the key. The offsets count from F1, so F1 + 3 is F4, F1 + 4 is F5
// and F1 + 6 is F7. The key is cleared before the action, so it already reads 0 while a message
// box is open.
void FrmProd_admin3::Form_KeyDown(int* key, int shift)
{
    if (m_filter->FocusKey(key, shift))
        return;
    if (*key == VbKeys::F1 + 3 && shift == 0) {
        *key = 0;
        RecDelete();
    } else if (*key == VbKeys::F1 + 4 && shift == 0) {
        *key = 0;
        btnQuery_Click();
    } else if (*key == VbKeys::F1 + 6 && shift == 0) {
        *key = 0;
        m_btnPrint->click();
    }
}

// 0 is purchase and 1 is sale. The number is written to special_price.part and filtered on, so
// swapping the buttons' order would turn saved rows to the other side.
int FrmProd_admin3::side() const
{
    return m_opt[0]->isChecked() ? 0 : 1;
}

// Serves only the customer search. The products and their own prices go by modMain::CurSiteCode,
// whatever the combo shows.
int FrmProd_admin3::site() const
{
    const int i = m_hcmbBPlace->ListIndex();
    return i >= 0 ? int(VbVal(m_hcmbBPlace->Text2())) : int(modMain::CurSiteCode);
}

// The customer was picked under the former side and site, so the box and the rows are cleared
// together and cannot be combined with the new choice.
void FrmProd_admin3::sideOrSiteChanged()
{
    m_fbCust->SetText(QString());
    // Two NUL characters stand between side and site: sale at site 3 gives 1, NUL, NUL, 3. They
    // are added as QChar because a NUL inside an ordinary C string would end it.
    m_fbCust->SetFilterVal(QString::number(side()) + QChar(0) + QChar(0) + QString::number(site()));
    m_spList->SetMaxRows(0);
}

void FrmProd_admin3::btnQuery_Click()
{
    if (m_fbCust->CODE().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 거래처를 입력하세요."));
        m_fbCust->txtName()->setFocus();
        return;
    }
    Refresh_Sheet();
    if (m_spList->MaxRows() > 0)
        m_spList->setFocus();
}

// Products and special prices are read separately and matched in memory, so a product without a
// special price is still listed and one with several gets a single row. A product with no
// product_d row for the user's site does not appear.
void FrmProd_admin3::Refresh_Sheet()
{
    // Read before the rows are removed, as the active row cannot outlive them.
    const int remembered = m_spList->ActiveRow();
    // Drawing stays off until the last line of the method; a return added in between would leave
    // it off.
    m_spList->SetReDraw(false);
    m_spList->SetMaxRows(0);
    MasterValues pv;
    const QString cond = m_filter->Condition(pv);
    // Values bind in the order of the question marks, so the filter's come first and the site, or
    // side and customer, follow. The same condition goes into both queries and can name only
    // tables p and c, since d is absent from the second.
    MasterValues v = pv;
    v << int(modMain::CurSiteCode);
    const MasterRows prods = MasterData::Query(
        QStringLiteral("SELECT p.code, p.code2, p.bcode, p.name AS pname, p.norm, p.bigo, d.buyprice, d.saleprice, "
                       "p.bmanage FROM product_m AS p LEFT JOIN pclass AS c ON p.classcode = c.code, product_d AS d "
                       "WHERE p.code = d.pcode") +
            cond + QStringLiteral(" AND d.ocode = ?") + m_filter->Order(),
        v);
    m_spList->SetMaxRows(prods.Count());
    if (prods.Count() > 0) {
        MasterValues sv = pv;
        sv << side() << m_fbCust->CODE();
        const MasterRows sp = MasterData::Query(
            QStringLiteral("SELECT s.pcode, s.code, s.amount, s.sdate, s.edate FROM product_m AS p LEFT JOIN pclass AS c "
                           "ON p.classcode = c.code, special_price AS s WHERE p.code = s.pcode") +
                cond + QStringLiteral(" AND s.part = ? AND s.ccode = ? ORDER BY s.pcode, s.code"),
            sv);
        // The lowest code of each product's rows.
        QHash<QString, int> first;
        // Runs backwards because QHash::insert replaces an existing entry. If a product has codes
        // 12 and 15, 15 goes in first and 12 then overwrites it.
        for (int i = sp.Count() - 1; i >= 0; --i)
            first.insert(sp.Value(i, QStringLiteral("pcode")), i);
        FrmProgress::SetFormMode(QStringLiteral("자료 조회중..."), prods.Count());
        for (int i = 0; i < prods.Count(); ++i) {
            const int row = i + 1;
            const QString code = prods.Value(i, QStringLiteral("code"));
            m_spList->SetText(ColCode, row, code);
            m_spList->SetText(ColCode2, row, prods.Value(i, QStringLiteral("code2")));
            m_spList->SetText(ColBCode, row, prods.Value(i, QStringLiteral("bcode")));
            m_spList->SetText(ColName, row, prods.Value(i, QStringLiteral("pname")));
            m_spList->SetText(ColNorm, row, prods.Value(i, QStringLiteral("norm")));
            m_spList->SetText(ColBigo, row, prods.Value(i, QStringLiteral("bigo")));
            if (VbVal(prods.Value(i, QStringLiteral("bmanage"))) == 2) {
                m_spList->SetCol(ColName);
                m_spList->SetRow(row);
                m_spList->SetForeColor(fpSpread::RGB(0, 0, 255));
            }
            m_spList->SetText(ColBuy, row, prods.Value(i, QStringLiteral("buyprice")));
            m_spList->SetText(ColSale, row, prods.Value(i, QStringLiteral("saleprice")));
            // Without a match the dates, amount and key stay empty, and RecSave takes the empty
            // key as a row still to be inserted.
            const auto it = first.constFind(code);
            if (it != first.constEnd()) {
                m_spList->SetText(ColSDate, row, sp.Value(*it, QStringLiteral("sdate")));
                m_spList->SetText(ColEDate, row, sp.Value(*it, QStringLiteral("edate")));
                m_spList->SetText(ColAmount, row, sp.Value(*it, QStringLiteral("amount")));
                m_spList->SetText(ColKey, row, sp.Value(*it, QStringLiteral("code")));
            }
            FrmProgress::ProgInc();
        }
        FrmProgress::Unload();
        // Returns to the former row if the new list reaches that far. From row 40, a list of 25
        // products starts at row 1 again.
        m_spList->SetActiveCell(ColAmount, remembered >= 1 && remembered <= prods.Count() ? remembered : 1);
    }
    m_spList->SetReDraw(true);
}

// Handles an edit only when CellEdit::Left returns true. m_sOldText is what goes back into the
// cell if the date is invalid or RecSave returns false.
void FrmProd_admin3::spList_EditMode(int col, int row, int mode, bool changeMade)
{
    if (!CellEdit::Left(m_spList, col, row, mode, changeMade, m_chkLock, m_sOldText))
        return;
    QString text = m_spList->GetText(col, row);
    // An empty date skips the format check. RecSave then refuses it as a start date but accepts it
    // as an end date.
    if ((col == ColSDate || col == ColEDate) && !text.isEmpty()) {
        if (!modDate2::MyFormatDate(text)) {
            m_spList->SetText(col, row, m_sOldText);
            m_spList->setFocus();
            return;
        }
        m_spList->SetText(col, row, text);
    }
    if (col == ColSDate && !text.isEmpty() && text != m_sRecentSDate) {
        m_sRecentSDate = text;
        VbSettings::SaveSetting(AppEnv::AppTitle(), kSection, QStringLiteral("특별단가표형관리_최근시작일"), text);
    }
    // Unlike the start date, an empty end date is remembered too, so clearing one stops RecSave
    // from proposing an end date for later amounts.
    if (col == ColEDate && text != m_sRecentEDate) {
        m_sRecentEDate = text;
        VbSettings::SaveSetting(AppEnv::AppTitle(), kSection, QStringLiteral("특별단가표형관리_최근종료일"), text);
    }
    if (!RecSave(col, row, text))
        m_spList->SetText(col, row, m_sOldText);
    m_spList->setFocus();
}

// Stores one cell and returns false if nothing was saved. The grid must already hold the new
// value, because an insert reads the dates and amount from the cells and not from text.
bool FrmProd_admin3::RecSave(int col, int row, const QString& text)
{
    const QString pcode = m_spList->GetText(ColCode, row);
    QString sql;
    MasterValues v;
    bool insert = false;
    if (col == ColSDate || col == ColEDate || col == ColAmount) {
        // A row without a customer would never be looked up by a voucher.
        if (m_fbCust->CODE().isEmpty()) {
            modMsgBox::MsgInfo(QStringLiteral("먼저 거래처를 입력하세요."));
            return false;
        }
        const long long key = static_cast<long long>(VbVal(m_spList->GetText(ColKey, row)));
        QString s = m_spList->GetText(ColSDate, row);
        QString e = m_spList->GetText(ColEDate, row);
        if (s.isEmpty()) {
            if (col == ColSDate) {
                modMsgBox::MsgInfo(QStringLiteral("시작일은 필수이기 때문에 비워둘수 없습니다."));
                return false;
            }
            // A new row can thus begin with just an amount or an end date: the start falls back to
            // the last one entered, or to today.
            s = m_sRecentSDate.isEmpty() ? today() : m_sRecentSDate;
            m_spList->SetText(ColSDate, row, s);
        }
        if (col == ColAmount && e.isEmpty() && !m_sRecentEDate.isEmpty()) {
            e = m_sRecentEDate;
            m_spList->SetText(ColEDate, row, e);
        }
        // Key 0 means no special price is stored for this row, so the whole row is inserted.
        // Typing 1500 into a row without dates stores 1500 with the dates filled in above; typing
        // only a date stores the empty amount as 0.
        if (key == 0) {
            insert = true;
            sql = QStringLiteral("INSERT INTO special_price (part, sdate, amount, pcode, ccode, edate) VALUES (?, ?, ?, ?, ?, ?)");
            v = {side(), s, VbVal(m_spList->GetText(ColAmount, row)), pcode, m_fbCust->CODE(), e};
        } else if (col == ColSDate) {
            sql = QStringLiteral("UPDATE special_price SET sdate = ? WHERE code = ?");
            v = {text, key};
        } else if (col == ColEDate) {
            sql = QStringLiteral("UPDATE special_price SET edate = ? WHERE code = ?");
            v = {text, key};
        } else {
            sql = QStringLiteral("UPDATE special_price SET amount = ? WHERE code = ?");
            v = {VbVal(text), key};
        }
    } else if (col == ColBuy || col == ColSale) {
        // This changes the product's own price at the user's site, not just the price for the
        // listed customer, and so needs no customer.
        sql = QStringLiteral("UPDATE product_d SET ") + (col == ColBuy ? QStringLiteral("buyprice") : QStringLiteral("saleprice")) +
              QStringLiteral(" = ? WHERE pcode = ? AND ocode = ?");
        v = {VbVal(text), pcode, int(modMain::CurSiteCode)};
    } else {
        // Columns with no stored counterpart here end as a refusal, which makes the caller restore
        // the old text.
        return false;
    }
    // Prices are bound as doubles and the row key as a 64-bit integer; codes and dates fall
    // through to text.
    SqlValues bound;
    for (const QVariant& x : v) {
        if (x.typeId() == QMetaType::Double)
            bound.push_back(x.toDouble());
        else if (x.typeId() == QMetaType::Int)
            bound.push_back(x.toInt());
        else if (x.typeId() == QMetaType::LongLong)
            bound.push_back(x.toLongLong());
        else
            bound.push_back(x.toString());
    }
    const SqlResult r = modMySQL_Func::Execute(sql, bound);
    if (r.Failed()) {
        r.Report(QStringLiteral("RecSave"), ErrObjKind::Form, Name());
        return false;
    }
    // No error but no row touched either, for example when another user has deleted this special
    // price meanwhile. It counts as a failure, so the grid does not show a value that was not
    // stored.
    if (r.Affected() == 0) {
        modMsgBox::MsgError(QStringLiteral("자료저장을 실패하였습니다."));
        return false;
    }
    // Without the new key in the row, the next edit would insert a second special price for the
    // same product.
    if (insert)
        m_spList->SetText(ColKey, row, QString::number(r.InsertId()));
    return true;
}

// Deletes the special price of the active row by its key; the product and its own prices stay.
void FrmProd_admin3::RecDelete()
{
    if (m_spList->MaxRows() == 0)
        return;
    const int row = m_spList->ActiveRow();
    const long long key = static_cast<long long>(VbVal(m_spList->GetText(ColKey, row)));
    if (key == 0) {
        modMsgBox::MsgInfo(QStringLiteral("특별단가가 입력되지 않은 행입니다."), QStringLiteral("특별단가 삭제"));
    } else if (modMsgBox::MsgYesNo(QStringLiteral("선택한 자료의 특별단가를 삭제할까요?")) == modMsgBox::AnsYes) {
        const MasterData::Outcome o = MasterData::Execute(QStringLiteral("DELETE FROM special_price WHERE code = ?"), {key});
        if (o == MasterData::Outcome::NoChange) {
            modMsgBox::MsgInfo(QStringLiteral("자료를 삭제 할 수 없습니다.\n\n이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다."));
        } else if (o == MasterData::Outcome::Done) {
            // The product stays listed. Emptying the key along with the values makes the next edit
            // of this row an insert again.
            for (int c : {int(ColSDate), int(ColEDate), int(ColAmount), int(ColKey)})
                m_spList->SetText(c, row, QString());
        }
    }
    m_spList->setFocus();
}
