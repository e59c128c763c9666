// FrmSlip_sale: the voucher grid: its 59 columns by mode and feature, the
// listing of the customer's lines, and the grid's events (ticking, block
// selection, keys, leaving a cell).
#include "core/db/SqlText.h"
#include "core/util/Clock.h"
#include "core/db/modDBMS_comn.h"
#include "core/db/modMySQL_Func.h"
#include "core/db/SqlValue.h"
#include "core/util/AppEnv.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modBasic.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modFormIni.h"
#include "ui/grid/modSpread60.h"
#include "ui/grid/modSystem.h"
#include "vouchers/FrmSlip_sale.h"
#include <QComboBox>
#include <QDate>
#include <algorithm>
#include <cmath>
#include <QHash>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {
enum CellKind { Text, Check, Combo, Number };
struct ColDef {
    const char* header;
    double width;  // 0: the grid's default
    CellKind kind;
    bool hidden;
};
// Columns 1 to 59 as the window lays them out before the set-up adjusts them.
const ColDef kCols[SlipCol::Count] = {
    {"V", 2, Text, false},          {"선택", 3.75, Check, false},      {"구분", 5.5, Combo, false},
    {"거래번호", 7.12, Text, false}, {"일자", 4, Text, false},          {"담당코드", 6.87, Text, true},
    {"담당자", 5.62, Text, false},   {"현장코드", 4.12, Text, true},     {"현 장 명", 10, Text, false},
    {"차량코드", 4.5, Text, true},   {"운행차량", 8.25, Text, false},    {"운임", 5.12, Number, false},
    {"상품코드", 6.87, Text, true},  {"관리코드", 0, Text, true},        {"바코드", 0, Text, true},
    {"담당자", 0, Text, false},      {"상태", 0, Text, false},           {"상  품  명", 3.25, Text, false},
    {"가로", 4.87, Number, true},    {"세로", 5, Number, true},          {"둘레", 5, Number, true},
    {"규  격", 3.5, Text, false},    {"입수", 4, Number, false},         {"박스", 6, Number, false},
    {"낱개", 6, Number, false},      {"수량", 5.37, Number, false},      {"단위", 4, Text, false},
    {"중량", 6.5, Number, true},     {"정가", 0, Number, true},          {"단가율", 6, Number, true},
    {"단  가", 0, Number, false},    {"공급가액", 9, Number, false},     {"부가세", 0, Number, false},
    {"할인", 6, Number, false},      {"합계액", 9, Number, false},       {"정산률", 0, Number, false},
    {"카드수수료", 10.5, Number, false}, {"정산금액", 0, Number, false}, {"유통기한", 10, Text, false},
    {"시간", 5, Text, false},       {"전표번호", 0, Text, true},        {"창고코드", 0, Text, true},
    {"계산서No", 0, Text, true},     {"거래구분", 7.25, Combo, false},   {"이전재고처", 10.33, Text, false},
    {"택배사", 11.08, Text, false},  {"송장번호", 8.08, Text, false},    {"마켓", 0, Text, false},
    {"입금", 3.87, Check, false},    {"라벨링", 5.87, Text, false},      {"선/착불", 6.87, Combo, false},
    {"증빙서류", 10.08, Combo, false}, {"메세지", 20.5, Text, false},    {"비고", 0, Text, false},
    {"비고", 0, Text, false},        {"택배사c", 0, Text, false},        {"마켓c", 0, Text, false},
    {"", 0, Text, false},           {"세트코드", 0, Text, false},
};
// The product-name and size columns take their width first.
constexpr double kWidePName = 18, kWidePNorm = 9;

QString ws(const char* key, const char* def, const char* section = "Config")
{
    return VbSettings::GetSetting(AppEnv::AppTitle(), QString::fromUtf8(section), QString::fromUtf8(key),
                                  QString::fromUtf8(def));
}
}

// ---------------------------------------------------------------- set-up

void FrmSlip_sale::SetupGrid()
{
    fpSpread* sp = m_spList;
    sp->SetReDraw(false);
    modSpread60::CommonSpreadDesign(sp, false, true, true, false, true);
    sp->SetSelBackColor(fpSpread::RGB(0, 240, 250));
    sp->SetMaxCols(SlipCol::Count);
    for (int c = 1; c <= SlipCol::Count; ++c) {
        const ColDef& d = kCols[c - 1];
        sp->SetText(c, 0, QString::fromUtf8(d.header));
        double w = d.width > 0 ? d.width : 8;
        if (c == SlipCol::PName)
            w = kWidePName;
        if (c == SlipCol::PNorm)
            w = kWidePNorm;
        sp->SetColWidth(c, w);
        sp->SetCol(c);
        sp->SetRow(-1);
        sp->SetColHidden(d.hidden);
        if (d.kind == Check)
            sp->SetCellType(fpSpread::CT_CheckBox);
        else if (d.kind == Text) {
            sp->SetCellType(fpSpread::CT_Edit);
            sp->SetTypeMaxEditLen(c == SlipCol::PName || c == SlipCol::PNorm ? 1024 : 60);
        }
    }
    // Block mode: rows are dragged into a selection, cells do not edit at once.
    const bool block = ws("전표블럭설정모드", "0") == QLatin1String("1");
    m_btnBlockMode->blockSignals(true);
    m_btnBlockMode->setChecked(block);
    m_btnBlockMode->blockSignals(false);
    sp->SetEditModePermanent(!block);
    sp->SetOperationMode(block ? 4 : 0);

    auto number = [&](int col, int decimals) { modSpread60::SetNumberCell(sp, col, decimals, true, -1, true); };
    number(SlipCol::Cartage, modMain::PriceDecimals);
    number(SlipCol::Qnt, modMain::QtyDecimals);
    number(SlipCol::Price, modMain::PriceDecimals);
    number(SlipCol::Weight, modMain::WeightDecimals);
    for (int c : {SlipCol::Boxes, SlipCol::Pieces, SlipCol::PackQnt})
        number(c, 0);
    for (int c : {SlipCol::Width, SlipCol::Length, SlipCol::Perimeter})
        number(c, 1);
    for (int c = SlipCol::Amount; c <= SlipCol::Total; ++c)
        number(c, modMain::AmountDecimals);
    number(SlipCol::CountRate, 2);
    number(SlipCol::ChargeRate, 2);
    number(SlipCol::CountAmount, modMain::AmountDecimals);

    const int codes = int(VbVal(ws("전표_표시상품코드", "0")));
    modSpread60::SetColHidden(sp, SlipCol::PCode, !(codes & 1));
    modSpread60::SetColHidden(sp, SlipCol::Code2, !(codes & 2));
    modSpread60::SetColHidden(sp, SlipCol::BCode, !(codes & 4));

    for (int c : std::initializer_list<int>{SlipCol::Day, SlipCol::ChargeName, SlipCol::PNorm, SlipCol::PackQnt, SlipCol::Unit, COL_DEALNO,
                  SlipCol::TaxMark, SlipCol::PCode, SlipCol::Code2, SlipCol::BCode, SlipCol::ProdCharge,
                  SlipCol::SaleState, SlipCol::Time, SlipCol::CountAmount})
        modSpread60::SetColLock(sp, c, true, true);
    // Day, staff and size stay typed in: the cell edit looks them up.
    for (int c : {SlipCol::Day, SlipCol::ChargeName, SlipCol::PNorm})
        modSpread60::SetColLock(sp, c, false, false);

    sp->SetCol(COL_DEALNO);
    sp->SetRow(-1);
    sp->SetColMerge(1);
    for (int c : {SlipCol::Day, SlipCol::Site, SlipCol::SiteName, SlipCol::Car, SlipCol::CarNo, SlipCol::Cartage}) {
        sp->SetCol(c);
        sp->SetColMerge(2);
    }

    const int type = modMain::SpecialBizType;
    if (type == 1) {
        modSpread60::SetColHidden(sp, SlipCol::PNorm, true);
        modSpread60::SetColLock(sp, SlipCol::Perimeter, true, true);
        sp->SetFormula(SlipCol::Perimeter, -1, QStringLiteral("(RC19+RC20)*2"));
    } else if (type == 3) {
        modSpread60::SetColHidden(sp, SlipCol::ListPrice, false);
        modSpread60::SetColHidden(sp, SlipCol::PriceRate, false);
        modSpread60::SetColLock(sp, SlipCol::ListPrice, true, true);
        number(SlipCol::ListPrice, modMain::PriceDecimals);
        modSpread60::SetPercentCell(sp, SlipCol::PriceRate, 0, true);
        sp->SetFormula(SlipCol::PriceRate, -1, QStringLiteral("RC31/RC29"));
    } else if (type == 7) {
        modSpread60::SetColHidden(sp, SlipCol::Weight, false);
    }

    auto widen = [&](int col, double by) { sp->SetColWidth(col, sp->ColWidth(col) + by); };
    if (!modMain::UseConstSite) {
        widen(SlipCol::PName, sp->ColWidth(SlipCol::SiteName) / 2);
        widen(SlipCol::PNorm, sp->ColWidth(SlipCol::SiteName) / 2);
        modSpread60::SetColHidden(sp, SlipCol::SiteName, true);
    }
    if (!modMain::UseDelCar) {
        widen(SlipCol::PName, sp->ColWidth(SlipCol::CarNo));
        widen(SlipCol::PNorm, sp->ColWidth(SlipCol::Cartage));
        modSpread60::SetColHidden(sp, SlipCol::CarNo, true);
        modSpread60::SetColHidden(sp, SlipCol::Cartage, true);
    }
    if (modMain::UseBoxQty != 1) {
        widen(SlipCol::PName, sp->ColWidth(SlipCol::PackQnt) + sp->ColWidth(SlipCol::Boxes));
        widen(SlipCol::PNorm, sp->ColWidth(SlipCol::Pieces));
        for (int c : {SlipCol::PackQnt, SlipCol::Boxes, SlipCol::Pieces})
            modSpread60::SetColHidden(sp, c, true);
    }
    if (!modMain::UseGaSale)
        modSpread60::SetColHidden(sp, SlipCol::GaType, true);

    // Lists of the combo cells.
    auto combo = [&](int col, const QString& items) {
        sp->SetCol(col);
        sp->SetRow(-1);
        sp->SetCellType(fpSpread::CT_ComboBox);
        sp->SetTypeComboBoxList(items);
    };
    combo(SlipCol::GaType, QStringLiteral("일반\t가출\t가대"));
    combo(SlipCol::TradeType, QStringLiteral("마켓\t직거래\t자판기"));
    combo(SlipCol::ReceiptType, QStringLiteral("착불\t선불"));
    combo(SlipCol::Proof, QStringLiteral("비메일전용\t면세계산서\t임의세금계산서\t거래명세서\t카드영수증\t세금계산서\t"
                                         "전자계산서\t현금영수증\t간이영수증\t미발행"));

    // The totals grid.
    m_spSum->SetActiveCell(7, 3);
    for (int c = 2; c <= 6; ++c)
        modSpread60::SetNumberCell(m_spSum, c, modMain::AmountDecimals);
    for (int r = 1; r <= 2; ++r) {
        if (m_bSumHidden && r == 2)
            continue;
        modSpread60::SetNumberCell(m_spSum, 7, modMain::AmountDecimals, false, r);
    }

    if (BusiMode() == 0)
        for (int c = SlipCol::TradeType; c <= SlipCol::Count; ++c)
            modSpread60::SetColHidden(sp, c, true);
    for (int c : {SlipCol::PrnBigo, SlipCol::AgoHouse, SlipCol::InvoiceNo, SlipCol::ReceiptOx, SlipCol::MarketCode,
                  SlipCol::DeliverCode, SlipCol::SetCode, SlipCol::InputMark})
        modSpread60::SetColHidden(sp, c, true);
    modFormIni::LoadSpreadIni(sp, modFormIni::FormIniPath(Name()));
    sp->SetReDraw(true);
}

// ---------------------------------------------------------------- listing

bool FrmSlip_sale::hasTable(const QString& name) const
{
    // The masters of vehicles, sites, couriers and markets may not be set
    // up in this database yet; the list then goes without their names.
    static const QStringList names{QStringLiteral("delcar"), QStringLiteral("constrt"), QStringLiteral("t_deliver"),
                                   QStringLiteral("t_market")};
    if (m_tables < 0) {
        m_tables = 0;
        SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT table_name FROM information_schema.tables "
                                                          "WHERE table_schema = DATABASE() AND table_name IN "
                                                          "('delcar', 'constrt', 't_deliver', 't_market')"));
        if (q.Ok())
            for (const SqlRow& r : q.Rows())
                m_tables |= 1 << int(names.indexOf(r.Text(0).toLower()));
    }
    const int i = int(names.indexOf(name));
    return i >= 0 && (m_tables & (1 << i));
}

void FrmSlip_sale::clearGrid()
{
    m_spList->SetMaxRows(0);
    m_nCheckCount = 0;
}

void FrmSlip_sale::DispSlipList(bool bSkipSum, const QString& sPCode)
{
    fpSpread* sp = m_spList;
    clearGrid();
    m_txtMemo->clear();
    m_slip.ClearStockLabel();
    m_slip.ClearProfitLabels(true);
    if (!bSkipSum)
        DispSumInfo(GetRowDate(-2), false);
    const QString ccode = m_fbCust->CODE();
    if (ccode.isEmpty())
        return;
    const bool sales = BusiMode() == 1;
    const int site = modMain::CurSiteCode;
    const bool deliver = sales && hasTable(QStringLiteral("t_deliver")), market = sales && hasTable(QStringLiteral("t_market"));

    QString cols = QStringLiteral(
        "s.code, s.ccode, s.scode, s.pcode, s.pname, s.pnorm, s.qnt, s.weight, s.price, s.dc, s.tax, s.amount, s.total, "
        "s.dealdate, s.dealtime, s.delcarcode, s.cartage, s.deallistno, s.taxlistno, s.charge, p.packqnt, s.boxqnt, "
        "s.piceqnt, s.prnbigo, p.unit, s.gcode, s.gatype, p.code2, p.bcode, p.salestate, u.name AS uname, pd.saleprice, s.rowno");
    if (sales) {
        cols += QStringLiteral(", s.receipttype, s.packageno, s.message, s.agohouse, s.tradetype, s.receipt_ox, s.invoiceno, "
                               "s.c_deliver, s.c_market, s.proof, s.bigo, s.countrate, s.chargerate");
        cols += deliver ? QStringLiteral(", d.name AS dename") : QStringLiteral(", '' AS dename");
        cols += market ? QStringLiteral(", m.name AS maname") : QStringLiteral(", '' AS maname");
    } else {
        cols += QStringLiteral(", s.shelflife");
    }
    // Left joins: a line whose product lacks this site's row, or whose
    // courier or market is unknown, is still listed (and totalled).
    QString from = Table() + QStringLiteral(" AS s LEFT JOIN product_m AS p ON p.code = s.pcode "
                                            "LEFT JOIN product_d AS pd ON pd.pcode = s.pcode AND pd.ocode = ? "
                                            "LEFT JOIN local_user AS u ON u.code = pd.salecharge");
    SqlValues v{site};
    if (deliver)
        from += QStringLiteral(" LEFT JOIN t_deliver AS d ON d.code = s.c_deliver");
    if (market)
        from += QStringLiteral(" LEFT JOIN t_market AS m ON m.code = s.c_market");
    QString where = QStringLiteral("s.ccode = ? AND s.tcode = 1");
    v.emplace_back(ccode);
    if (m_slip.OneDay) {
        where += QStringLiteral(" AND s.dealdate = ?");
        v.emplace_back(m_slip.Month + QLatin1Char('-') + m_slip.Day);
    } else {
        where += QStringLiteral(" AND s.dealdate LIKE ? ESCAPE '!'");
        v.emplace_back(SqlLike::StartsWith(m_slip.Month));
    }
    if (!sPCode.isEmpty()) {
        where += QStringLiteral(" AND s.pcode = ?");
        v.emplace_back(sPCode);
    }
    if (!m_sFindDealNo.isEmpty()) {
        where += QStringLiteral(" AND s.deallistno = ?");
        v.emplace_back(m_sFindDealNo);
    }
    if (modMain::CurUserCode != QLatin1String("00") && m_slip.Settings.viewOnlyMine == 1) {
        where += QStringLiteral(" AND s.regucode = ?");
        v.emplace_back(modMain::CurUserCode);
    }
    const QString word = m_htName->text().trimmed();
    if (sales && !word.isEmpty()) {
        const QString col = m_cmbFindKey->Text2();
        if ((col == QLatin1String("d.name") && deliver) || (col == QLatin1String("m.name") && market)) {
            const QString cond = modDBMS_comn::GetFindCond(col, word, m_cmbFindOP->currentText());
            if (!cond.isEmpty())
                where += QStringLiteral(" AND ") + cond;
        }
    }
    if (sales && m_cmbBranch->currentText() != QLatin1String(" ") && m_cmbBranch->currentIndex() >= 0) {
        where += QStringLiteral(" AND s.tradetype = ?");
        v.emplace_back(int(modBasic::GetMarketTypeCode(m_cmbBranch->currentText())));
    }
    const QString order = m_cmbSort->currentIndex() == 0 ? QStringLiteral("s.dealdate, s.deallistno, s.code")
                                                         : QStringLiteral("s.dealdate, s.dealtime, s.code");
    SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT ") + cols + QStringLiteral(" FROM ") + from +
                                           QStringLiteral(" WHERE ") + where + QStringLiteral(" ORDER BY ") + order,
                                       v);
    if (!q.Ok()) {
        q.Report(QStringLiteral("DispSlipList"), ErrObjKind::Form, Name());
        return;
    }
    sp->SetReDraw(false);
    const int n = q.RowCount();
    sp->SetMaxRows(n);
    m_slip.ForgetRowNos();
    if (n > 0) {
        QHash<QString, QString> cars, sites, users;
        auto load = [](QHash<QString, QString>& into, const QString& sql, const SqlValues& values) {
            SqlResult r = modMySQL_Func::Query(sql, values);
            if (r.Ok())
                for (const SqlRow& row : r.Rows())
                    into.insert(row.Text(0), row.Text(1));
        };
        if (modMain::UseDelCar && hasTable(QStringLiteral("delcar")))
            load(cars, QStringLiteral("SELECT code, carno FROM delcar WHERE ocode = ?"), {site});
        if (modMain::UseConstSite && hasTable(QStringLiteral("constrt")))
            load(sites, QStringLiteral("SELECT code, constname FROM constrt WHERE ocode = ?"), {site});
        load(users, QStringLiteral("SELECT code, name FROM local_user"), {});
        const bool admin = modMain::CurLoginID == QLatin1String("ADMIN");
        const bool boxes = ws("박스관리여부", "0") == QLatin1String("1");
        static const char* kinds[] = {"일반", "가출", "가대"};
        int r = 0;
        for (const SqlRow& row : q.Rows()) {
            ++r;
            auto set = [&](int col, const QString& t) { sp->SetText(col, r, t); };
            const int g = std::clamp(row.Int("gatype"), 0, 2);
            set(SlipCol::GaType, QString::fromUtf8(kinds[g]));
            if (g != 0) {
                sp->SetCol(SlipCol::GaType);
                sp->SetRow(r);
                sp->SetForeColor(g == 1 ? fpSpread::RGB(0, 0, 255) : fpSpread::RGB(255, 0, 0));
            }
            set(SlipCol::Day, row.Text("dealdate").right(2));
            set(SlipCol::Site, row.Text("gcode"));
            set(SlipCol::SiteName, sites.value(row.Text("gcode"), QStringLiteral(" ")));
            set(SlipCol::Car, row.Text("delcarcode"));
            set(SlipCol::CarNo, cars.value(row.Text("delcarcode"), QStringLiteral(" ")));
            set(SlipCol::Cartage, row.Text("cartage"));
            set(SlipCol::Charge, row.Text("charge"));
            set(SlipCol::ChargeName, users.value(row.Text("charge")));
            set(SlipCol::PCode, row.Text("pcode"));
            set(SlipCol::Code2, row.Text("code2"));
            set(SlipCol::BCode, row.Text("bcode"));
            set(SlipCol::ProdCharge, row.Text("uname"));
            set(SlipCol::SaleState, row.Text("salestate"));
            set(SlipCol::PName, row.Text("pname"));
            set(SlipCol::PNorm, row.Text("pnorm"));
            if (modMain::SpecialBizType == 1) {
                const QString norm = row.Text("pnorm");
                const int x = int(norm.indexOf(QLatin1Char('x')));
                if (x >= 0) {
                    set(SlipCol::Width, modMath::DecimalText(VbVal(norm.left(x))));
                    set(SlipCol::Length, modMath::DecimalText(VbVal(norm.mid(x + 1))));
                    m_slip.CheckFrameSize(r);
                }
            }
            set(SlipCol::Qnt, row.Text("qnt"));
            set(SlipCol::Unit, row.Text("unit"));
            set(SlipCol::Weight, row.Text("weight"));
            if (modMain::SpecialBizType == 3)
                set(SlipCol::ListPrice, row.Text("saleprice"));
            set(SlipCol::Price, row.Text("price"));
            set(SlipCol::Amount, row.Text("amount"));
            set(SlipCol::Tax, row.Text("tax"));
            set(SlipCol::Dc, row.Text("dc"));
            set(SlipCol::PrnBigo, row.Text("prnbigo"));
            if (!row.Text("prnbigo").trimmed().isEmpty()) {
                sp->SetCol(SlipCol::PName);
                sp->SetRow(r);
                sp->SetFontBold(true);
            }
            set(SlipCol::Time, row.Text("dealtime").left(2) + QLatin1Char(':') + row.Text("dealtime").mid(2, 2));
            set(COL_SALENO, row.Text("code"));
            m_slip.ShowRowNo(row.Text("code"), row.Text("rowno"));
            set(SlipCol::SHouse, row.Text("scode"));
            const QString dealNo = row.Text("deallistno");
            set(COL_DEALNO, dealNo.isEmpty() ? QStringLiteral(" ")
                                             : modBasic::FormatNumber(VbVal(dealNo), QStringLiteral("000000-00-0000")));
            set(SlipCol::TaxListNo, row.Text("taxlistno"));
            if (!row.Text("taxlistno").isEmpty())
                set(SlipCol::TaxMark, QStringLiteral("○"));
            const double k = row.Num("packqnt"), qn = row.Num("qnt");
            set(SlipCol::PackQnt, row.Text("packqnt"));
            if (boxes && k > 1) {
                if (modMain::BoxDirectInput != 1) {
                    const double qi = std::nearbyint(qn), ki = std::nearbyint(k);
                    set(SlipCol::Boxes, modMath::DecimalText(std::trunc(qi / ki)));
                    set(SlipCol::Pieces, modMath::DecimalText(std::fmod(qi, ki)));
                } else {
                    set(SlipCol::Boxes, row.Text("boxqnt"));
                    set(SlipCol::Pieces, row.Text("piceqnt"));
                }
            } else {
                set(SlipCol::Pieces, row.Text("qnt"));
            }
            if (sales) {
                set(SlipCol::TradeType, modBasic::GetMarketTypeName(row.Int("tradetype")));
                set(SlipCol::AgoHouse, row.Text("agohouse"));
                set(SlipCol::Deliver, row.Text("dename"));
                set(SlipCol::InvoiceNo, row.Text("invoiceno"));
                set(SlipCol::Market, row.Text("maname"));
                set(SlipCol::ReceiptOx, row.Text("receipt_ox"));
                set(SlipCol::PackageNo, row.Text("packageno"));
                set(SlipCol::ReceiptType, modBasic::GetFreightName(row.Int("receipttype")));
                set(SlipCol::Proof, row.Text("proof"));
                set(SlipCol::Message, row.Text("message"));
                set(SlipCol::Bigo, row.Text("bigo"));
                set(SlipCol::MarketCode, row.Text("c_market"));
                set(SlipCol::DeliverCode, row.Text("c_deliver"));
                set(SlipCol::CountRate, row.Text("countrate"));
                set(SlipCol::ChargeRate, row.Text("chargerate"));
                if (!admin)
                    m_slip.LockSaleRow(r);
            } else {
                set(SlipCol::ShelfLife, row.Text("shelflife"));
            }
        }
    } else if (Visible()) {
        modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
    }
    sp->SetRefStyle(1);
    // Every listed line computes its total and settlement amount.
    for (int r = 1; r <= sp->MaxRows(); ++r) {
        sp->SetFormula(SlipCol::Total, r, SlipFormula::Total);
        sp->SetFormula(SlipCol::CountAmount, r, SlipFormula::CountAmount);
    }
    if (m_iAutoToday == QLatin1String("1") && m_optListDay[1]->isChecked() && m_slip.Month == serverMonth()) {
        const QDateTime now = modMy_DBFunction::GetServerNow();
        m_slip.Day = (now.isValid() ? now.date() : Clock::Today()).toString(QStringLiteral("dd"));
    }
    addInputRow();
    sp->SetRowHeight(-1, sp->RowHeight(1));
    sp->SetReDraw(true);
    m_nCheckCount = 0;
    sp->SetActiveCell(m_nFirstCol, sp->MaxRows());
    m_slip.DispLineProfit(sp->MaxRows(), true);
}

// ---------------------------------------------------------------- grid events

void FrmSlip_sale::spList_BlockSelected(int col, int row, int col2, int row2)
{
    const int last = m_spList->MaxRows();
    const int from = row == -1 ? 1 : std::min(row, row2), to = row == -1 ? last : std::max(row, row2);
    for (int r = std::max(1, from); r <= std::min(to, last); ++r) {
        if (GetSaleNo(r).isEmpty())
            continue;
        const bool on = m_spList->GetText(SlipCol::Check, r) == QLatin1String("1");
        m_spList->SetText(SlipCol::Check, r, on ? QString() : QStringLiteral("1"));
        spList_ButtonClicked(SlipCol::Check, r, on ? 0 : 1);
    }
    if (row != -1)
        m_spList->SetActiveCell(col2, row2);
}

void FrmSlip_sale::spList_ButtonClicked(int col, int row, int down)
{
    if (col != SlipCol::Check)
        return;
    m_nCheckCount += down ? 1 : -1;
    m_nCheckCount = std::max(0, m_nCheckCount);
    m_spList->SetCol(-1);
    m_spList->SetRow(row);
    m_spList->SetBackColor(down ? fpSpread::RGB(254, 254, 186) : fpSpread::RGB(255, 255, 255));
    if (!down && modMain::CurLoginID != QLatin1String("ADMIN") && !GetSaleNo(row).isEmpty() && BusiMode() == 1)
        m_slip.LockSaleRow(row);
}

void FrmSlip_sale::spList_ComboCloseUp(int col, int row)
{
    if (col != SlipCol::GaType || row != m_spList->MaxRows())
        return;
    const QString t = m_spList->GetText(col, row);
    m_spList->SetCol(col);
    m_spList->SetRow(row);
    m_spList->SetForeColor(t == QStringLiteral("가출") ? fpSpread::RGB(0, 0, 255)
                                                       : (t == QStringLiteral("가대") ? fpSpread::RGB(255, 0, 0) : 0));
}

void FrmSlip_sale::storeImeMode()
{
    VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config_Form"), QStringLiteral("전표상품IME모드_TYPE"),
                            modSystem::GetHanEngMode(m_spList) ? QStringLiteral("0") : QStringLiteral("-1"));
}

int FrmSlip_sale::nextEnterCol(int col, int row) const
{
    for (int c = col + 1; c <= SlipCol::Count; ++c)
        if (!m_spList->IsColHidden(c) && !m_spList->IsCellLocked(c, row))
            return c;
    return 0;
}

void FrmSlip_sale::moveTo(int col, int row)
{
    // Inside an event of a move of the grid (an edit it closed, a cell it
    // leaves) the grid takes no other move: this one comes after it.
    if (m_nInGridEvent == 0) {
        m_spList->SetActiveCell(col, row);
        return;
    }
    m_spList->SetActiveCellLater(col, row);
}

void FrmSlip_sale::spList_KeyDown(int* key, int shift)
{
    Q_UNUSED(shift);
    const int row = m_spList->ActiveRow(), col = m_spList->ActiveCol();
    if (*key == 38 && row == m_spList->MaxRows() && col != SlipCol::Qnt)
        m_bUpFromNew = true;
    else
        m_bUpFromNew = false;
    if (*key == 115) {  // F4
        *key = 0;
        btnDelete_Click();
        return;
    }
    if (*key != 13)
        return;
    *key = 0;
    m_bEnterKey = true;
    // The move that Enter makes, however the edit it closes goes.
    m_bEnterMove = true;
    if (col == SlipCol::Bigo && row < m_spList->MaxRows()) {
        moveTo(SlipCol::CarNo, row + 1);
    } else if (const int next = nextEnterCol(col, row)) {
        moveTo(next, row);
    } else if (row < m_spList->MaxRows()) {
        moveTo(m_nFirstCol, m_spList->MaxRows());
    } else {
        moveTo(col, row);  // the edit ends where it is
    }
    m_bEnterMove = false;
    m_bEnterKey = false;
}

void FrmSlip_sale::lockSavedRow(int row)
{
    if (BusiMode() == 1)
        m_slip.LockSaleRow(row);
}

void FrmSlip_sale::spList_LeaveCell(int col, int row, int newCol, int newRow, bool* cancel)
{
    storeImeMode();
    const int entry = m_spList->MaxRows();
    if (newRow > 0 && newRow != row) {
        if (row >= 1 && row <= entry)
            m_spList->SetText(SlipCol::InputMark, row, QString());
        m_txtMemo->clear();
        m_slip.ClearStockLabel();
        m_slip.ClearProfitLabels(false);
        if (newRow < entry) {
            if (row == entry && newRow == entry - 1 && m_bUpFromNew && col == SlipCol::PName) {
                m_bUpFromNew = false;
                *cancel = true;
                moveTo(SlipCol::Qnt, newRow);
                return;
            }
            if (BusiMode() == 1)
                SetCaptionTaxNo(newRow);
            if (m_hcmbSHouse->ListCount() > 1) {
                const QString w = m_spList->GetText(SlipCol::SHouse, newRow);
                if (w != m_hcmbSHouse->Text2()) {
                    m_bSyncSHouse = true;
                    m_hcmbSHouse->FindCODE(w, true);
                    m_bSyncSHouse = false;
                }
            }
            if (row >= 1 && row <= entry && m_spList->GetText(SlipCol::Day, newRow) != m_spList->GetText(SlipCol::Day, row))
                DispSumInfo(GetRowDate(newRow), true);
            m_txtMemo->setText(m_spList->GetText(SlipCol::PrnBigo, newRow));
            dispStockInfo(newRow);
            m_slip.DispLineProfit(newRow, false);
        } else if (newRow == entry && newCol != m_nFirstCol && m_spList->GetText(m_nFirstCol, entry).isEmpty()) {
            *cancel = true;
            moveTo(m_nFirstCol, entry);
        }
        if (row >= 1 && row < entry && modMain::CurLoginID != QLatin1String("ADMIN"))
            lockSavedRow(row);
        if (!m_btnBlockMode->isChecked() && row >= 1 && row < entry &&
            m_spList->GetText(SlipCol::Qnt, row) == QLatin1String("0")) {
            m_spList->SetText(SlipCol::Check, row, QStringLiteral("1"));
            const bool yes = modMsgBox::MsgYesNo(QStringLiteral("수량이 입력되지 않았습니다. 현재 자료를 삭제하시겠습니까?"), {},
                                                 false) == modMsgBox::AnsYes;
            bool deleted = false;
            if (yes)
                deleted = m_slip.RecDelete(row);
            if (deleted) {
                DispSumInfo(GetRowDate(-2), false);
                *cancel = true;
                moveTo(newCol, newRow > row ? newRow - 1 : newRow);
            } else {
                m_spList->SetText(SlipCol::Check, row, QStringLiteral("0"));
            }
            FocusGrid();
        }
        return;
    }
    // A cell whose handling keeps the cursor (a server out of reach, an
    // input line that stored nothing) is not left by the Enter move.
    if (m_bKeepCursor && newRow == row) {
        m_bKeepCursor = false;
        m_bEnterKey = m_bEnterMove = false;
        *cancel = true;
        return;
    }
    if (newRow == row && (m_bEnterKey || m_bEnterMove)) {
        m_bEnterKey = m_bEnterMove = false;
        if (col == SlipCol::PName && newCol != SlipCol::Qnt) {
            *cancel = true;
            moveTo(SlipCol::Qnt, row);
        } else if (col == SlipCol::Price) {
            *cancel = true;
            moveTo(SlipCol::Dc, row);
        } else if (col == SlipCol::Dc && !m_spList->IsColHidden(SlipCol::TradeType)) {
            *cancel = true;
            moveTo(SlipCol::TradeType, row);
        } else if (col == SlipCol::Dc || col == SlipCol::TradeType) {
            // The line's keys end here: what is typed next is the next
            // line's (the courier and the cells after it are reached by
            // the clerk's own choice).
            *cancel = true;
            moveTo(m_nFirstCol, entry);
        }
    }
}

void FrmSlip_sale::dispStockInfo(int row) { m_slip.DispStockInfo(row); }
