#include "masters/frmBasePoint_spr.h"
#include "core/util/Clock.h"
#include "core/db/SqlTransaction.h"
#include "core/util/AppEnv.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "masters/CustColumns.h"
#include "ui/controls/HCLimit.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"

#include <QDateTime>

namespace {
enum { ColCode = 1, ColName, ColAlias, ColTel, ColBase, ColCurn };

CellEditGrid::Setup setup()
{
    CellEditGrid::Setup s;
    s.width = 10080;
    s.lockSection = QStringLiteral("Config_Form");
    s.lockKey = QStringLiteral("기초포인트관리_Lock");
    s.keys = CustColumns::SearchKeys();
    s.keyIndex = 2;
    s.print.title = QStringLiteral("기초/잔여 포인트 관리");
    s.print.left = 0.8;
    s.print.right = 0.1;
    s.keepLayout = false;
    return s;
}
}

frmBasePoint_spr::frmBasePoint_spr(QWidget* parent)
    : CellEditGrid(QStringLiteral("frmBasePoint_spr"), QStringLiteral("기초/잔여 포인트 관리"), setup(), parent)
{
    fpSpread* sp = spList();
    modSpread60::CommonSpreadDesign(sp, true, true, true, false, true);
    sp->SetMaxCols(ColCurn);
    const std::pair<const char*, double> cols[] = {{"코드", 8.5},      {"거래처명", 21.37},   {"약명", 16},
                                                   {"전화번호", 15.12}, {"기초 포인트", 10}, {"잔여 포인트", 10}};
    for (int c = 1; c <= ColCurn; ++c) {
        sp->SetText(c, 0, QString::fromUtf8(cols[c - 1].first));
        sp->SetColWidth(c, cols[c - 1].second);
    }
    for (int c : {int(ColBase), int(ColCurn)}) {
        modSpread60::SetColLock(sp, c, false, false);
        modSpread60::SetNumberCell(sp, c, 0, false, -1, true);
    }
    sp->SetEditModePermanent(true);
}

QString frmBasePoint_spr::RecordCount() const
{
    return MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM customer WHERE hidden = 0"));
}

void frmBasePoint_spr::DispList()
{
    fpSpread* sp = spList();
    const int remembered = sp->ActiveRow();
    sp->SetReDraw(false);
    sp->SetMaxRows(0);
    MasterValues v;
    QString sql = QStringLiteral("SELECT ") + hclimit()->GetSQLTop() +
                  QStringLiteral("c.code AS ccode, c.compname, c.compalias, c.telno1, c.bigo, c.basepoint, c.curnpoint "
                                 "FROM customer AS c LEFT JOIN local_user AS u ON c.charge = u.code WHERE c.hidden = 0");
    const QString cond = SearchCondition(v);
    if (!cond.isEmpty())
        sql += QStringLiteral(" AND ") + cond;
    const int order = int(VbVal(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("정렬기준"),
                                                       QStringLiteral("거래처"), QStringLiteral("1"))));
    sql += order != 0 ? QStringLiteral(" ORDER BY c.compalias, c.compname, c.code") : QStringLiteral(" ORDER BY c.code");
    sql += hclimit()->GetSQL();
    FillGrid(MasterData::Query(sql, v),
             {QStringLiteral("ccode"), QStringLiteral("compname"), QStringLiteral("compalias"), QStringLiteral("telno1"),
              QStringLiteral("basepoint"), QStringLiteral("curnpoint")},
             ColBase, remembered);
    sp->SetReDraw(true);
}

bool frmBasePoint_spr::SaveCell(int col, int row, const QString& prev)
{
    if (col != ColBase && col != ColCurn)
        return false;
    fpSpread* sp = spList();
    const double change = VbVal(sp->GetText(col, row)) - VbVal(prev);
    const Shown shown{col == ColCurn, VbVal(prev), row};
    if (!SaveBasePoint(sp->GetText(ColCode, row), change, &shown))
        return false;
    // An edit of either column is the same change of the other.
    const int other = col == ColBase ? ColCurn : ColBase;
    sp->SetText(other, row, VbVal(sp->GetText(other, row)) + change);
    return true;
}

bool frmBasePoint_spr::SaveBasePoint(const QString& ccode, double change, const Shown* shown)
{
    if (change == 0)
        return false;
    SqlTransaction tx;
    if (shown) {
        // The typed points replace what the row showed: points a purge
        // carried or another workstation stored since are not overwritten.
        double stored = 0;
        const QString column = shown->current ? QStringLiteral("curnpoint") : QStringLiteral("basepoint");
        if (!StoredAsShown(tx, QStringLiteral("SELECT ") + column + QStringLiteral(" FROM customer WHERE code = ?"),
                           {ccode}, shown->value, &stored)) {
            const QString other = MasterData::Value(QStringLiteral("SELECT ") +
                                                        (shown->current ? QStringLiteral("basepoint")
                                                                        : QStringLiteral("curnpoint")) +
                                                        QStringLiteral(" FROM customer WHERE code = ?"),
                                                    {ccode});
            if (!other.isEmpty())
                spList()->SetText(shown->current ? ColBase : ColCurn, shown->row, VbVal(other));
            return false;
        }
    }
    MasterData::Outcome o = MasterData::Execute(
        tx,
        QStringLiteral("UPDATE customer SET basepoint = basepoint + ?, curnpoint = curnpoint + ?, lastmodify = ? "
                       "WHERE code = ? AND basepoint + ? >= 0 AND curnpoint + ? >= 0"),
        {change, change, Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), ccode, change,
         change});
    if (o == MasterData::Outcome::Done && !tx.Commit())
        o = MasterData::Outcome::Failed;
    if (o != MasterData::Outcome::Done)
        tx.Rollback();
    if (o == MasterData::Outcome::Done)
        return true;
    // Points are never negative; a customer deleted meanwhile is left silent.
    if (o == MasterData::Outcome::NoChange &&
        MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM customer WHERE code = ?"), {ccode}).toInt() > 0)
        modMsgBox::MsgInfo(QStringLiteral("포인트는 0보다 작을 수 없습니다."));
    return false;
}
