/*
 * Holds the report windows' common helpers, which work on settings, login state and the caller's
 * own grid, and the life cycle of each window's private tables in the shared SQLite work database.
 * A WorkTables object only picks its table names when built; Ensure creates the tables, and the
 * methods that clear or load them go through it first. The shared connection is looked up again on
 * each use, never kept, because it can be closed while a window is still open. Errors while making
 * the tables are reported here, so callers see false instead of an exception.
 */
#include "stockrpt/StockReportCommon.h"
#include "core/db/BalanceRule.h"
#include "core/db/AdoConnection.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_SQL_Balance.h"
#include "core/db/modReport.h"
#include "core/util/AppEnv.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "masters/BoxSplit.h"
#include "ui/grid/GridMenu.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QRegularExpression>
#include <QWidget>
#include <atomic>

namespace {
const QString kModule = QStringLiteral("StockReportCommon");
const QString kMsgSkip = QStringLiteral("MSGSKIP");
const QString kSiteNoteKey = QStringLiteral("재고조회 권한설명");

AdoConnection* workDb()
{
    if (!modReport::g_oRptConn || modReport::g_oRptConn->State() != AdoConnection::StateOpen)
        return nullptr;
    return modReport::g_oRptConn.get();
}

// The template's own statement of a table or index, renamed for a copy.
QString renamed(const QString& sql, const QString& from, const QString& to)
{
    QString s = sql;
    // An underscore counts as a word character for \b, so "invnlist" is replaced as a whole name
    // but not inside "invnlist_w3" or "ix_invnlist".
    s.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(from))), to);
    return s;
}

// Makes table `copy` like the template's `table`, with its indexes.
void makeCopy(AdoConnection& c, const QString& table, const QString& copy, const QString& suffix)
{
    // An existing copy is left alone, rows included, which lets Ensure run before every operation.
    RecordsetPtr have = c.OpenRecordset(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?"), {copy});
    if (have->TotalRows() > 0)
        return;
    // Indexes that SQLite makes itself for PRIMARY KEY and UNIQUE have no sql text and come back
    // with the CREATE TABLE. The table sorts first because its indexes cannot be created before
    // it.
    RecordsetPtr defs = c.OpenRecordset(
        QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE tbl_name = ? AND sql IS NOT NULL"
                       " ORDER BY CASE type WHEN 'table' THEN 0 ELSE 1 END"),
        {table});
    if (defs->TotalRows() == 0)
        throw VbError(3011, kModule, QStringLiteral("작업 테이블 [%1]이(가) 보고서 DB에 없습니다.").arg(table));
    for (size_t r = 0; r < defs->TotalRows(); ++r) {
        QString sql = renamed(defs->Value(r, 2), table, copy);
        if (defs->Value(r, 0) == QLatin1String("index")) {
            // Index names are unique across the whole database, so each copy's index needs the
            // suffix too: "ix_a" becomes "ix_a_w3".
            const QString index = defs->Value(r, 1);
            sql = renamed(sql, index, index + suffix);
        }
        c.Execute(sql);
    }
}

std::atomic<int> g_nextInstance{1};
}

namespace StockRpt {
// Conditions and values are appended in the same order, because the placeholders are matched by
// position; the caller's earlier values must already be in v. The alias goes into the text itself,
// so it has to be one from the caller's own statement.
void NameAndClassConds(const QString& pname, const QString& classPath, const char* classAlias, QString& sql, SqlValues& v)
{
    if (!pname.isEmpty()) {
        sql += QStringLiteral(" AND p.name LIKE ?");
        // No wildcard is added: without a % or _ in the typed text, LIKE matches the whole name
        // only.
        v.push_back(pname);
    }
    if (!classPath.isEmpty()) {
        sql += QStringLiteral(" AND ") + QLatin1String(classAlias) + QStringLiteral(".fullpath LIKE ?");
        v.push_back(classPath + QLatin1Char('%'));
    }
}


bool MaySeeOtherSites()
{
    if (modMain::OfficeCount <= 1)
        return true;
    return modMain_SQL::PassAuthority(QStringLiteral("AllOfficeStockView"), QStringLiteral("타사업장 재고조회"), 0, {}, false);
}

bool LockSiteList(QWidget* siteList)
{
    if (MaySeeOtherSites())
        return false;
    // The setting silences only the notice; the list is disabled below whatever the answer was.
    if (VbSettings::GetSetting(AppEnv::AppTitle(), kMsgSkip, kSiteNoteKey, {}) != QLatin1String("1")) {
        const QString text = QStringLiteral("현재 로그인한 사용자(") + modMain::CurUserName +
                             QStringLiteral(")는 다른 사업장의 재고조회권한이 없습니다.\r\n"
                                            "권한설정은 관리자로 로그인 후 메뉴 [기초등록]-[사용자(직원)관리]에서\r\n"
                                            "권한항목중 [타사업장 재고조회]에 체크하세요.\r\n\r\n"
                                            "다음부터 이메시지를 숨길까요?");
        if (modMsgBox::MsgYesNo(text, QStringLiteral("조회권한 알림"), false) == modMsgBox::AnsYes)
            VbSettings::SaveSetting(AppEnv::AppTitle(), kMsgSkip, kSiteNoteKey, QStringLiteral("1"));
    }
    if (siteList)
        siteList->setEnabled(false);
    return true;
}

bool HandleKey(const KeySet& keys, int* key, int shift)
{
    if (shift != 0 || !key)
        return false;
    switch (*key) {
    // Function key codes run in sequence, so F1 + 2 is F3. When the control is missing, the key is
    // returned unhandled and keeps its value.
    case VbKeys::F1 + 2:
        if (!keys.product)
            return false;
        keys.product->setFocus();
        break;
    case VbKeys::F1 + 4:
        if (!keys.query)
            return false;
        // Qt's click() does nothing on a disabled button, but the key is still eaten.
        keys.query->click();
        break;
    case VbKeys::F1 + 6:
        if (!keys.print)
            return false;
        keys.print->click();
        break;
    case VbKeys::F1 + 7:
        if (!keys.excel)
            return false;
        keys.excel->click();
        break;
    default: return false;
    }
    *key = 0;
    return true;
}

bool UsesBoxes(double perBox) { return modMain::UseBoxQty == 1 && perBox > 1; }

void SplitBoxes(double qty, double perBox, double& boxes, double& pieces) { BoxSplit::Split(qty, perBox, boxes, pieces); }

void FillBoxCells(fpSpread* sp, int row, int boxCol, int pieceCol, double qty, double perBox)
{
    if (!UsesBoxes(perBox)) {
        // Both cells are emptied so that a row written before does not keep an old split.
        sp->SetText(boxCol, row, QString());
        sp->SetText(pieceCol, row, QString());
        return;
    }
    double b = 0, p = 0;
    // With 10 per box, 25 gives 2 boxes and 5 pieces, and -25 gives -2 and -5.
    SplitBoxes(qty, perBox, b, p);
    sp->SetText(boxCol, row, b);
    sp->SetText(pieceCol, row, p);
}

void HideBoxColumns(fpSpread* sp, int boxCol, int pieceCol, int widenForBox, int widenForPiece)
{
    if (modMain::UseBoxQty != 0)
        return;
    // Widths are added before the columns are hidden: a neighbour of 10 beside a box column of 6
    // becomes 16. One column may be given as both neighbours and then takes both widths.
    sp->SetColWidth(widenForBox, sp->ColWidth(widenForBox) + sp->ColWidth(boxCol));
    sp->SetColWidth(widenForPiece, sp->ColWidth(widenForPiece) + sp->ColWidth(pieceCol));
    modSpread60::SetColHidden(sp, boxCol, true);
    modSpread60::SetColHidden(sp, pieceCol, true);
}

// The panel belongs to the form and the grid to the panel, so Qt deletes them with the window and
// the caller must not delete the returned grid.
fpSpread* AddListPanel(TaskForm* form, QBoxLayout* root, QAbstractButton* print, QAbstractButton* excel, int margin)
{
    auto* list = new QWidget(form);
    list->setObjectName(QStringLiteral("pnlList"));
    auto* lay = new QVBoxLayout(list);
    lay->setContentsMargins(margin, margin, margin, margin);
    auto* sp = new fpSpread(list);
    sp->setObjectName(QStringLiteral("spList"));
    lay->addWidget(sp);
    root->addWidget(list, 1);
    GridMenu::Wire(form, sp, {.subTotals = true, .print = print, .excel = excel, .functionKeys = false});
    return sp;
}

int ProductCodeBits()
{
    return int(VbVal(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"), QStringLiteral("전표_표시상품코드"),
                                            QStringLiteral("0"))));
}

void ShowCodeColumns(fpSpread* sp, int codeCol, int manageCol, int barcodeCol)
{
    const int bits = ProductCodeBits();
    const struct {
        int col, bit;
    } cols[] = {{codeCol, CodeBitProduct}, {manageCol, CodeBitManage}, {barcodeCol, CodeBitBarcode}};
    // A setting of 5 (1 + 4) shows the product and barcode columns and hides the manage column.
    for (const auto& c : cols)
        if (c.col > 0)
            modSpread60::SetColHidden(sp, c.col, !(bits & c.bit));
}

// ---------------------------------------------------------------------------

WorkTables::WorkTables()
{
    // The counter gives each object in this process its own number, so the names cannot meet: the
    // first gets "invnlist_w1", the next "invnlist_w2".
    const QString suffix = QStringLiteral("_w%1").arg(g_nextInstance++);
    m_invnlist = QStringLiteral("invnlist") + suffix;
    m_product = QStringLiteral("tmp_product") + suffix;
    m_shouse = QStringLiteral("tmp_shouse") + suffix;
}

WorkTables::~WorkTables() { Drop(); }

bool WorkTables::Ensure()
{
    AdoConnection* c = workDb();
    if (!c) {
        ErrorReport::Show(91, QStringLiteral("Data Base MDB가 선언되지 않았습니다."), QStringLiteral("Ensure"),
                          ErrObjKind::Module, kModule);
        return false;
    }
    // Takes the suffix back from the table name, "_w3" from "invnlist_w3", so it needs no field of
    // its own.
    const QString suffix = m_invnlist.mid(m_invnlist.lastIndexOf(QLatin1Char('_')));
    try {
        makeCopy(*c, QStringLiteral("invnlist"), m_invnlist, suffix);
        makeCopy(*c, QStringLiteral("tmp_product"), m_product, suffix);
        makeCopy(*c, QStringLiteral("tmp_shouse"), m_shouse, suffix);
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("Ensure"), ErrObjKind::Module, kModule);
        return false;
    }
    return true;
}

// The order matters: the table must exist before it can be emptied.
bool WorkTables::ClearLayers() { return Ensure() && modReport::ClearTable(m_invnlist); }

void WorkTables::LoadProducts(bool bNoProgress, bool bWithHidden)
{
    if (!Ensure())
        return;
    modMain_SQL::LoadTmpProduct(bNoProgress, bWithHidden, m_product);
    // The free line has no class or site row, so the product list leaves it out; a report
    // that counts it (when it is chosen) must still find its name.
    try {
        // Runs after the load, which skips a table that already holds rows. The NOT EXISTS test
        // keeps a repeated call from adding the line twice.
        workDb()->Execute(QStringLiteral("INSERT INTO ") + m_product +
                              QStringLiteral(" (code, name) SELECT ?, ? WHERE NOT EXISTS (SELECT 1 FROM ") + m_product +
                              QStringLiteral(" WHERE code = ?)"),
                          {BalanceRule::FreeLineCode, BalanceRule::FreeLineName, BalanceRule::FreeLineCode});
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("LoadProducts"), ErrObjKind::Module, kModule);
    }
}

void WorkTables::LoadSHouses()
{
    if (Ensure())
        modMain_SQL::LoadTmpSHouse(m_shouse);
}

bool WorkTables::ClearAll()
{
    // With the database gone there is nothing to empty, so a closing window gets true and no error
    // report from Ensure.
    if (!workDb())
        return true;
    if (!Ensure())
        return false;
    bool ok = modReport::ClearTable(m_invnlist);
    // ClearTable stands left of && so that it still runs after an earlier failure.
    ok = modReport::ClearTable(m_product) && ok;
    ok = modReport::ClearTable(m_shouse) && ok;
    return ok;
}

void WorkTables::Drop()
{
    AdoConnection* c = workDb();
    if (!c)
        return;
    // Each drop has its own try, so one failure does not stop the others, and no VbError from a
    // drop leaves the destructor. SQLite removes a table's indexes with it.
    for (const QString& t : {m_invnlist, m_product, m_shouse}) {
        try {
            c->Execute(QStringLiteral("DROP TABLE IF EXISTS ") + t);
        } catch (const VbError&) {
            // A locked work file keeps the copy until the file is made afresh.
        }
    }
}
}
