#include "masters/FrmInvnBase_spr.h"
#include "core/util/Clock.h"
#include "core/db/SqlTransaction.h"
#include "core/db/JobGuard.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "masters/OpeningStock.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCLimit.h"
#include "ui/controls/modMainFill.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"

#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>

namespace {
enum { ColCode = 1, ColCode2, ColBarcode, ColName, ColNorm, ColBigo, ColQnt, ColPrice, ColCurQnt, ColICode, ColRCode };
const QString kViewKey = QStringLiteral("기초재고_현재고보기");

CellEditGrid::Setup setup()
{
    CellEditGrid::Setup s;
    s.width = 12735;
    s.lockSection = QStringLiteral("Config");
    s.lockKey = QStringLiteral("BaseInvn_Lock");
    s.keys = {{QStringLiteral("코드"), QStringLiteral("p.code")},       {QStringLiteral("관리코드"), QStringLiteral("p.code2")},
              {QStringLiteral("상품명"), QStringLiteral("p.name")},     {QStringLiteral("규격"), QStringLiteral("p.norm")},
              {QStringLiteral("비고"), QStringLiteral("p.bigo")},       {QStringLiteral("바코드"), QStringLiteral("p.bcode")}};
    s.keyIndex = 2;
    s.print.title = QStringLiteral("기초재고 관리");
    s.print.left = 0.8;
    s.print.right = 0.1;
    return s;
}
}

FrmInvnBase_spr::FrmInvnBase_spr(QWidget* parent)
    : CellEditGrid(QStringLiteral("FrmInvnBase_spr"), QStringLiteral("기초재고 관리"), setup(), parent)
{
    m_hcmbSHouse = new HCCombo(this);
    m_hcmbSHouse->setObjectName(QStringLiteral("hcmbSHouse"));
    m_hcmbPCls = new HCCombo(this);
    m_hcmbPCls->setObjectName(QStringLiteral("hcmbPCls"));
    m_chkViewCurJego = new QCheckBox(QStringLiteral("현재고 보기"), this);
    m_chkViewCurJego->setObjectName(QStringLiteral("chkViewCurJego"));
    QHBoxLayout* bar = filterBar();
    bar->insertWidget(0, new QLabel(QStringLiteral("창고:"), this));
    bar->insertWidget(1, m_hcmbSHouse);
    bar->insertWidget(2, new QLabel(QStringLiteral("대분류:"), this));
    bar->insertWidget(3, m_hcmbPCls);
    bottomBar()->insertWidget(1, m_chkViewCurJego);

    fpSpread* sp = spList();
    modSpread60::CommonSpreadDesign(sp, true, true, true, false, true);
    sp->SetMaxCols(ColRCode);
    const std::pair<const char*, double> cols[] = {
        {"코드", 6.62}, {"관리코드", 8.83}, {"바코드", 8.83}, {"상품명", 23}, {"규격", 15.86}, {"상품비고사항", 15.33},
        {"기초재고수량", 11}, {"기초재고단가", 11}, {"현재고", 11}, {"기초재고코드", 6}, {"현재고코드", 6}};
    for (int c = 1; c <= ColRCode; ++c) {
        sp->SetText(c, 0, QString::fromUtf8(cols[c - 1].first));
        sp->SetColWidth(c, cols[c - 1].second);
    }
    for (int c : {int(ColQnt), int(ColPrice), int(ColCurQnt)})
        modSpread60::SetColLock(sp, c, false, false);
    sp->SetEditModePermanent(true);
    // Opening stock is typed down the list: Enter goes on to the next
    // product's cell of the same column.
    sp->SetEditEnterAction(fpSpread::EnterDown);
    sp->SetCol(ColName);
    sp->SetColMerge(1);
    modSpread60::SetNumberCell(sp, ColQnt, modMain::QtyDecimals, false, -1, true);
    modSpread60::SetNumberCell(sp, ColCurQnt, modMain::QtyDecimals, false, -1, true);
    modSpread60::SetNumberCell(sp, ColPrice, modMain::PriceDecimals, false, -1, true);
    for (int c : {int(ColCurQnt), int(ColICode), int(ColRCode)})
        modSpread60::SetColHidden(sp, c, true);

    connect(m_hcmbSHouse, &HCCombo::Click, this, Slot("hcmbSHouse_Click", [this] {
                if (Ready())
                    ListAndFocus();
            }));
    connect(m_hcmbPCls, &HCCombo::Click, this, Slot("hcmbPCls_Click", [this] {
                if (Ready())
                    ListAndFocus();
            }));
    connect(m_chkViewCurJego, &QCheckBox::clicked, this, Slot("chkViewCurJego_Click", [this] {
                chkViewCurJego_Click();
                if (Ready())
                    VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config_Form"), kViewKey,
                                            m_chkViewCurJego->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
            }));
}

void FrmInvnBase_spr::PrepareLoad()
{
    modMain::FillPClassTree(m_hcmbPCls, true, 0, false);
    modMain::FillSHouseCombo(m_hcmbSHouse, false, -1, 3440);
    m_chkViewCurJego->setChecked(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config_Form"), kViewKey,
                                                        QStringLiteral("0")) == QLatin1String("1"));
    if (m_chkViewCurJego->isChecked())
        chkViewCurJego_Click();
}

void FrmInvnBase_spr::chkViewCurJego_Click()
{
    fpSpread* sp = spList();
    sp->SetReDraw(false);
    const bool on = m_chkViewCurJego->isChecked();
    if (on == !sp->IsColHidden(ColCurQnt)) {
        sp->SetReDraw(true);
        return;
    }
    const double w = sp->ColWidth(ColCurQnt);
    sp->SetColWidth(ColName, std::max(1.0, sp->ColWidth(ColName) + (on ? -w : w)));
    modSpread60::SetColHidden(sp, ColCurQnt, !on);
    sp->SetReDraw(true);
}

int FrmInvnBase_spr::Warehouse() const { return int(VbVal(m_hcmbSHouse->Text2())); }

QString FrmInvnBase_spr::RecordCount() const
{
    return MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM product_m WHERE hidden = 0"));
}

void FrmInvnBase_spr::DispList()
{
    fpSpread* sp = spList();
    const int remembered = sp->ActiveRow();
    sp->SetReDraw(false);
    sp->SetMaxRows(0);
    const bool shared = modMain::ShareSiteStock != 0;
    QString sql = QStringLiteral("SELECT ") + hclimit()->GetSQLTop() +
                  QStringLiteral("p.code AS pcode, p.name AS pname, p.norm, p.code2, p.bcode, p.bigo, b.qnt, b.code AS icode, "
                                 "b.price") +
                  // invn_real is keyed by product, site and warehouse.
                  (shared ? QStringLiteral(", MIN(CONCAT(r.pcode, '-', r.ocode, '-', r.scode)) AS rcode, "
                                           "SUM(r.qnt) AS curqnt")
                          : QStringLiteral(", CONCAT(r.pcode, '-', r.ocode, '-', r.scode) AS rcode, r.qnt AS curqnt")) +
                  // A product whose class is missing still gets its opening stock.
                  QStringLiteral(" FROM product_m AS p INNER JOIN invn_base AS b ON p.code = b.pcode"
                                 " INNER JOIN invn_real AS r ON p.code = r.pcode"
                                 " LEFT JOIN pclass AS pc ON p.classcode = pc.code"
                                 " WHERE b.yyyymm = '000000' AND b.ocode = ?");
    MasterValues v{int(modMain::CurSiteCode)};
    if (!shared) {
        sql += QStringLiteral(" AND r.ocode = ?");
        v << int(modMain::CurSiteCode);
    }
    sql += QStringLiteral(" AND b.scode = ? AND r.scode = ? AND p.hidden = 0");
    v << Warehouse() << Warehouse();
    if (m_hcmbPCls->ListIndex() > 0 && !m_hcmbPCls->Text2().isEmpty()) {
        sql += QStringLiteral(" AND pc.fullpath LIKE ? ESCAPE '!'");
        v << MasterData::LikePattern(m_hcmbPCls->Text2(), QStringLiteral("s*"));
    }
    const QString cond = SearchCondition(v);
    if (!cond.isEmpty())
        sql += QStringLiteral(" AND ") + cond;
    if (shared)
        sql += QStringLiteral(" GROUP BY p.code, p.name, p.norm, p.code2, p.bcode, p.bigo, b.qnt, b.code, b.price");
    sql += QStringLiteral(" ORDER BY p.name, p.norm, p.code") + hclimit()->GetSQL();
    const MasterRows rows = MasterData::Query(sql, v);
    FillGrid(rows,
             {QStringLiteral("pcode"), QStringLiteral("code2"), QStringLiteral("bcode"), QStringLiteral("pname"),
              QStringLiteral("norm"), QStringLiteral("bigo"), QStringLiteral("qnt"), QStringLiteral("price"),
              QStringLiteral("curqnt"), QStringLiteral("icode"), QStringLiteral("rcode")},
             ColQnt, remembered);
    sp->SetReDraw(true);
    lblRecCount()->setText(RecordCount());
}

bool FrmInvnBase_spr::SaveCell(int col, int row, const QString& prev)
{
    fpSpread* sp = spList();
    const QString text = sp->GetText(col, row);
    const QString pcode = sp->GetText(ColCode, row);
    if (VbVal(sp->GetText(ColICode, row)) == 0) {
        modMsgBox::MsgWarn(QStringLiteral("자료처리중 오류가 발생하였습니다."));
        return false;
    }
    if (col == ColQnt || col == ColCurQnt) {
        const double change = VbVal(text) - VbVal(prev);
        const Shown shown{col == ColCurQnt, VbVal(prev), row};
        if (!SaveBaseQnt(pcode, change, Warehouse(), &shown))
            return false;
        // Both columns keep showing what is stored.
        const int other = col == ColQnt ? ColCurQnt : ColQnt;
        sp->SetText(other, row, VbVal(sp->GetText(other, row)) + change);
        return true;
    }
    if (col == ColPrice) {
        const double before = VbVal(prev);
        return SaveBasePrice(pcode, VbVal(text), Warehouse(), &before);
    }
    return false;
}

bool FrmInvnBase_spr::SaveBaseQnt(const QString& pcode, double change, int scode, const Shown* shown)
{
    if (change == 0)
        return false;
    if (OpeningStock::QuantityLocked()) {
        modMsgBox::MsgInfo(OpeningStock::QuantityLockedText());
        return false;
    }
    const int site = modMain::CurSiteCode;
    // Both rows or neither: an opening stock without its current stock, or
    // the reverse, would show wrong stock in every later report.
    SqlTransaction tx;
    if (shown && !StoredAsShownQnt(tx, pcode, scode, *shown))
        return false;
    const bool base = MasterData::Execute(tx,
                                          QStringLiteral("UPDATE invn_base SET qnt = qnt + ? WHERE pcode = ? AND ocode = ? "
                                                         "AND scode = ? AND yyyymm = '000000'"),
                                          {change, pcode, site, scode}) == MasterData::Outcome::Done;
    const bool real =
        base && MasterData::Execute(tx,
                                    QStringLiteral("UPDATE invn_real SET qnt = qnt + ?, lastmodify = ? WHERE pcode = ? "
                                                   "AND ocode = ? AND scode = ?"),
                                    {change, Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                     pcode, site, scode}) == MasterData::Outcome::Done;
    // A closing that runs meanwhile refuses it (its own box says so).
    const bool opening = real && OpeningStock::Saved(tx, OpeningStock::Quantity, {pcode}, site);
    if (!base || !real || !opening || !tx.Commit()) {
        const bool closing = JobGuard::Told(tx);
        tx.Rollback();
        if (!closing)
                modMsgBox::MsgWarn(QStringLiteral("기초재고를 저장하지 못했습니다. 바뀐 자료는 없습니다.\r\n"
                                              "(해당 상품의 기초재고 또는 현재고 자료가 없거나 저장 중 오류가 발생했습니다.)"));
        return false;
    }
    return true;
}

bool FrmInvnBase_spr::StoredAsShownQnt(SqlTransaction& tx, const QString& pcode, int scode, const Shown& shown)
{
    // The typed quantity replaces what the row showed: a purge's carry or
    // another workstation's change since then is not overwritten.
    const int site = modMain::CurSiteCode;
    const QString baseSql = QStringLiteral("SELECT qnt FROM invn_base WHERE pcode = ? AND ocode = ? AND scode = ? "
                                           "AND yyyymm = '000000'");
    const MasterValues baseKey{pcode, site, scode};
    // The current stock as the grid shows it: of every site when they share it.
    const bool shared = modMain::ShareSiteStock != 0;
    const QString realSql = shared ? QStringLiteral("SELECT SUM(qnt) FROM invn_real WHERE pcode = ? AND scode = ?")
                                   : QStringLiteral("SELECT qnt FROM invn_real WHERE pcode = ? AND ocode = ? AND scode = ?");
    const MasterValues realKey = shared ? MasterValues{pcode, scode} : MasterValues{pcode, site, scode};
    double stored = 0;
    if (StoredAsShown(tx, shown.current ? realSql : baseSql, shown.current ? realKey : baseKey, shown.value, &stored))
        return true;
    // The other column of the row follows what is stored too.
    const QString other = MasterData::Value(shown.current ? baseSql : realSql, shown.current ? baseKey : realKey);
    if (!other.isEmpty())
        spList()->SetText(shown.current ? ColQnt : ColCurQnt, shown.row, VbVal(other));
    return false;
}

bool FrmInvnBase_spr::SaveBasePrice(const QString& pcode, double price, int scode, const double* shown)
{
    const MasterValues key{pcode, int(modMain::CurSiteCode), scode};
    // The price and the average cost it gives, together.
    SqlTransaction tx;
    double stored = 0;
    // A price job may have set the opening price since the grid showed it.
    if (shown && !StoredAsShown(tx,
                                QStringLiteral("SELECT price FROM invn_base WHERE pcode = ? AND ocode = ? AND scode = ? "
                                               "AND yyyymm = '000000'"),
                                key, *shown, &stored))
        return false;
    const MasterData::Outcome o = MasterData::Execute(
        tx,
        QStringLiteral("UPDATE invn_base SET price = ? WHERE pcode = ? AND ocode = ? AND scode = ? "
                       "AND indate = '0000-00-00'"),
        MasterValues{price} + key);
    if (o == MasterData::Outcome::Done) {
        if (OpeningStock::Saved(tx, OpeningStock::Price, {pcode}, modMain::CurSiteCode) && tx.Commit())
            return true;
        const bool closing = JobGuard::Told(tx);
        tx.Rollback();
        if (!closing)
            modMsgBox::MsgWarn(QStringLiteral("기초재고 단가를 저장하지 못했습니다. 바뀐 자료는 없습니다."));
        return false;
    }
    tx.Rollback();
    if (o != MasterData::Outcome::NoChange)
        return false;
    // The same price again changes nothing; a missing opening row is a failure.
    if (MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM invn_base WHERE pcode = ? AND ocode = ? AND scode = ? "
                                         "AND indate = '0000-00-00'"),
                          key)
            .toInt() > 0)
        return true;
    modMsgBox::MsgWarn(QStringLiteral("기초재고 단가를 저장하지 못했습니다. 해당 상품의 기초재고 자료가 없습니다."));
    return false;
}
