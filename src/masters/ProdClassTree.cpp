/*
 * Keeps the product classes in the one table pclass, where a class finds its parent and children
 * through the leading digits of an eight-character fullpath, not through a parent key. Adding
 * works out a free path, and moving writes a new prefix over the old one on the rows concerned.
 * The body given to SqlTransaction::Run may run again, so the flags and counts it sets are cleared
 * at its start, and the boxes about a full range wait until Run has returned. Products hold the
 * code of their class, so moving a class leaves them untouched.
 */
#include "masters/ProdClassTree.h"
#include "core/db/SqlTransaction.h"
#include "core/util/VbVal.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/MasterData.h"
#include <map>

namespace ProdClassTree {
namespace {
const QString kCrLf = QStringLiteral("\r\n");

// Pads 7 to 07, so that paths sort as text in the order of their numbers. A number above 99 would
// take three characters and shift the rest of the path, which is why callers refuse it.
QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

void overflowBox()
{
    modMsgBox::MsgWarn(QStringLiteral("코드범위를 초과하였습니다.") + kCrLf + QStringLiteral("최대 ") +
                       QStringLiteral("99") + QStringLiteral("까지 가능합니다."));
}

// The highest number of a large (level 0) or middle class (1) under the
// prefix, read under a lock of that range so that two workstations never
// give the same number.
int highestNumber(SqlTransaction& tx, int level, const QString& prefix)
{
    SqlResult r = level == 0
                      ? tx.Query(QStringLiteral("SELECT MAX(fullpath) FROM pclass WHERE plevel = 0 FOR UPDATE"))
                      : tx.Query(QStringLiteral("SELECT MAX(fullpath) FROM pclass WHERE plevel = 1 AND "
                                                "LEFT(fullpath, 2) = ? FOR UPDATE"),
                                 {prefix});
    QString max = r.Value();
    // Without a class in the range the maximum is empty and the zero path gives 0, so the caller's
    // next number is 1. The number does not tell a failed read apart, hence the callers look at
    // tx.Failed() before they use it.
    if (max.isEmpty())
        max = QStringLiteral("00000000");
    // From 03120000 this takes 3 as the large number or 12 as the middle number.
    return int(VbVal(level == 0 ? max.left(2) : max.mid(2, 2)));
}
}

QString LevelName(int level)
{
    static const QString names[] = {QStringLiteral("대분류"), QStringLiteral("중분류"), QStringLiteral("소분류"),
                                    QStringLiteral("상품")};
    // A level outside 0 to 3 gives an empty name instead of reading past the array.
    return level >= 0 && level <= 3 ? names[level] : QString();
}

QString PathPrefix(int level, const QString& fullpath)
{
    // 03120000 gives 03 for a large class and 0312 for a middle class; DeleteRefusal looks for
    // lower classes by this prefix.
    if (level == 0)
        return fullpath.left(2);
    if (level == 1)
        return fullpath.left(4);
    return fullpath;
}

QString ShownNumber(int level, const QString& fullpath)
{
    if (level == 0)
        return fullpath.left(2);
    if (level == 1)
        return fullpath.left(4);
    // The last four digits of a small class are its own code, as AddClass builds the path:
    // 03120045 shows 0045.
    return fullpath.mid(4, 4);
}

bool AddClass(int level, const QString& parentPath, const QString& name, NewClass& out)
{
    // 1 every four-digit code in use, 2 every number of the place in use.
    int refused = 0;
    const SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
        refused = 0;
        // All levels draw their codes from one series, so the highest is read without regard to
        // plevel.
        SqlResult m = tx.Query(QStringLiteral("SELECT MAX(code) FROM pclass WHERE LENGTH(code) = 4 FOR UPDATE"));
        if (!m.Ok())
            return false;
        // The code follows the highest one, so gaps left below it by deleted classes are not
        // filled: after 0045 comes 46, written as 0046.
        const int next = m.Value().isEmpty() ? 1 : int(VbVal(m.Value())) + 1;
        if (next > 9999) {
            refused = 1;
            return false;
        }
        out.code = QStringLiteral("%1").arg(next, 4, 10, QLatin1Char('0'));
        if (level == 2) {
            // A small class takes no number of its own place: under 0312, code 0045 gives
            // 03120045. The limit of 99 therefore binds only the two upper levels.
            out.fullpath = parentPath.left(4) + out.code;
        } else {
            const int n = highestNumber(tx, level, parentPath) + 1;
            if (tx.Failed())
                return false;
            if (n > 99) {
                refused = 2;
                return false;
            }
            // The places of the lower levels are filled with zeros: large class 4 becomes
            // 04000000, middle class 13 under 03 becomes 03130000.
            out.fullpath = level == 0 ? two(n) + QStringLiteral("000000") : parentPath.left(2) + two(n) +
                                                                                QStringLiteral("0000");
        }
        SqlResult ins = tx.Execute(QStringLiteral("INSERT INTO pclass (code, name, fullpath, plevel) VALUES (?, ?, ?, ?)"),
                                   {out.code, name, out.fullpath, level});
        if (ins.ErrorNumber() == 1062)
            tx.RetryLater();  // another workstation took the code meanwhile
        return ins.status() == SqlResult::Status::Done;
    });
    // Shown only now, so that no transaction stays open while the user reads and a repeated body
    // does not show a box twice.
    if (refused == 2)
        overflowBox();
    else if (refused == 1)
        modMsgBox::MsgWarn(QStringLiteral("분류는 모든 단계를 합쳐 최대 9999건까지 등록할 수 있습니다."));
    if (refused)
        return false;
    return r.Ok();
}

bool RenameClass(const QString& code, const QString& name)
{
    return MasterData::Execute(QStringLiteral("UPDATE pclass SET name = ? WHERE code = ?"), {name, code}) ==
           MasterData::Outcome::Done;
}

QString DeleteRefusal(int level, const QString& code, const QString& fullpath)
{
    // This finds products directly in the class. Those of its lower classes need no count, as the
    // next check refuses while any lower class exists.
    if (VbVal(MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM product_m WHERE classcode = ?"), {code})) > 0) {
        const QString t = QStringLiteral("선택된 분류에 속하는 상품이 존재하므로 삭제할 수 없습니다.") + kCrLf + kCrLf +
                          QStringLiteral("상품을 먼저 삭제해 주세요.");
        modMsgBox::MsgInfo(t);
        return t;
    }
    const QString prefix = PathPrefix(level, fullpath);
    // A row of a deeper level with the same prefix is a lower class: 0312 matches 03120045 but not
    // 03130000. An empty prefix would match every path, so it skips the check.
    if (!prefix.isEmpty() &&
        VbVal(MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM pclass WHERE LEFT(fullpath, ?) = ? AND code <> ? "
                                               "AND plevel > ?"),
                                {int(prefix.size()), prefix, code, level})) > 0) {
        const QString t = QStringLiteral("선택된 분류에 속하는 하위분류(") + LevelName(level + 1) +
                          QStringLiteral(")가 존재하므로 삭제할 수 없습니다.") + kCrLf + kCrLf +
                          QStringLiteral("하위분류를 먼저 삭제해 주세요.");
        modMsgBox::MsgInfo(t);
        return t;
    }
    return {};
}

bool DeleteClass(const QString& code)
{
    // Neither products nor lower classes are looked for here, so DeleteRefusal must have come back
    // empty first.
    const MasterData::Outcome o = MasterData::Execute(QStringLiteral("DELETE FROM pclass WHERE code = ?"), {code});
    if (o == MasterData::Outcome::Done)
        return true;
    if (o == MasterData::Outcome::NoChange)
        modMsgBox::MsgWarn(QStringLiteral("자료를 삭제 할 수 없습니다.") + kCrLf + kCrLf +
                           QStringLiteral("이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다."));
    return false;
}

bool ProcSEQMove(SqlTransaction& tx, const QString& largePath)
{
    // Read once before any update: each number is lowered to its place in
    // the ascending walk, so the number it takes is always free.
    SqlResult q = tx.Query(QStringLiteral("SELECT code, fullpath FROM pclass WHERE plevel = 1 AND LEFT(fullpath, 2) = ? "
                                          "ORDER BY fullpath FOR UPDATE"),
                           {largePath});
    if (!q.Ok())
        return false;
    // Numbers 02, 05, 06 become 01, 02, 03: 02 moves to 01, then 05 takes the 02 just left.
    // Walking downwards instead could merge two classes under one prefix.
    int n = 0;
    for (const SqlRow& row : q.Rows()) {
        ++n;
        const QString path = row.Text(1);
        if (int(VbVal(path.mid(2, 2))) == n)
            continue;
        // Only the first four characters change, so one statement carries the small classes along:
        // 03050000 and 03050045 become 03020000 and 03020045.
        if (!tx.Execute(QStringLiteral("UPDATE pclass SET fullpath = CONCAT(?, MID(fullpath, 5)) "
                                       "WHERE LEFT(fullpath, 4) = ?"),
                        {largePath + two(n), path.left(4)})
                 .Ok())
            return false;
    }
    return true;
}

bool MoveMiddleClasses(const QStringList& codes, const QString& largeCode)
{
    bool overflow = false;
    const SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
        overflow = false;
        const QString target =
            tx.Query(QStringLiteral("SELECT LEFT(fullpath, 2) FROM pclass WHERE code = ? AND plevel = 0"), {largeCode})
                .Value();
        // An unknown code, or one that is not a large class, gives no two digits and ends the move
        // before anything is written.
        if (target.size() != 2)
            return false;
        for (const QString& code : codes) {
            // Closing the gaps before each class makes the most of the 99 places: 01 and 04 become
            // 01 and 02, and the class arrives as 03. A class already under the target goes to its
            // end.
            if (!ProcSEQMove(tx, target))
                return false;
            // The renumbering may have moved this very class: its path is
            // read again by its code, never taken from the list.
            const QString old =
                tx.Query(QStringLiteral("SELECT LEFT(fullpath, 4) FROM pclass WHERE code = ? AND plevel = 1"), {code})
                    .Value();
            if (old.size() != 4)
                return false;
            const int n = highestNumber(tx, 1, target) + 1;
            if (tx.Failed())
                return false;
            // One class too many drops the whole batch, including the classes placed before it.
            if (n > 99) {
                overflow = true;
                return false;
            }
            if (!tx.Execute(QStringLiteral("UPDATE pclass SET fullpath = CONCAT(?, MID(fullpath, 5)) "
                                           "WHERE LEFT(fullpath, 4) = ?"),
                            {target + two(n), old})
                     .Ok())
                return false;
        }
        return true;
    });
    if (overflow)
        overflowBox();
    return r.Ok() && !overflow;
}

bool MoveSmallClasses(const QStringList& codes, const QString& middleCode)
{
    const SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
        const QString target =
            tx.Query(QStringLiteral("SELECT LEFT(fullpath, 4) FROM pclass WHERE code = ? AND plevel = 1"), {middleCode})
                .Value();
        if (target.size() != 4)
            return false;
        // The last four digits are the class's own code, so no renumbering or limit is needed:
        // 03120045 moved under 0501 becomes 05010045. A code of another level matches no row.
        for (const QString& code : codes)
            if (!tx.Execute(QStringLiteral("UPDATE pclass SET fullpath = CONCAT(?, MID(fullpath, 5)) "
                                           "WHERE code = ? AND plevel = 2"),
                            {target, code})
                     .Ok())
                return false;
        return true;
    });
    return r.Ok();
}

bool MoveProducts(const QStringList& pcodes, const QString& smallCode)
{
    const SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
        // smallCode is written as given, without the lookup of the target that the two moves above
        // make.
        for (const QString& code : pcodes)
            if (!tx.Execute(QStringLiteral("UPDATE product_m SET classcode = ? WHERE code = ?"), {smallCode, code}).Ok())
                return false;
        return true;
    });
    return r.Ok();
}

double PctPrice(double base, double pct)
{
    // A base of 1250 at 3.5 percent is 1293.75 and gives 1294; a negative percentage lowers the
    // price.
    return modMath::RoundNum(base + pct / 100.0 * base, 0);
}

int ApplyPricePct(const QString& classCode, bool buy, double buyPct, bool sale, double salePct, int site,
                  const std::function<void(int, int)>& progress)
{
    // This list only settles which products are handled; their base prices are read again under
    // lock inside the transaction.
    const MasterRows rows = MasterData::Query(
        QStringLiteral("SELECT p.code FROM product_m AS p, product_d AS d WHERE p.code = d.pcode "
                       "AND p.classcode = ? AND p.hidden = 0 AND d.ocode = ? ORDER BY p.code"),
        {classCode, site});
    if (rows.Failed())
        return -1;
    if (rows.Count() == 0)
        return 0;
    int done = 0;
    const SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
        done = 0;
        // The base prices as the products' rows hold them once taken (every
        // site's, in code order): a base price another workstation is
        // changing is waited for, and the prices follow what it committed.
        QStringList marks;
        SqlValues codes;
        for (int i = 0; i < rows.Count(); ++i) {
            marks << QStringLiteral("?");
            codes.emplace_back(rows.Value(i, QStringLiteral("code")));
        }
        // The rows of every site are locked because the update below writes to every site. The
        // fixed order lets two such runs take their locks in the same sequence, which makes a
        // deadlock less likely.
        const SqlResult held = tx.Query(QStringLiteral("SELECT pcode, ocode, baseprice FROM product_d WHERE pcode IN (") +
                                            marks.join(QStringLiteral(", ")) + QStringLiteral(") ORDER BY pcode, ocode FOR UPDATE"),
                                        codes);
        if (!held.Ok())
            return false;
        std::map<QString, double> bases;
        // Only the given site's base price counts, though the prices made from it go to all sites.
        for (const SqlRow& h : held.Rows())
            if (h.Int(1) == site)
                bases[h.Text(0)] = h.Num(2);
        for (int i = 0; i < rows.Count(); ++i) {
            const QString pcode = rows.Value(i, QStringLiteral("code"));
            const auto at = bases.find(pcode);
            // A product whose row at the site has gone since the list was read is treated as
            // having no base price.
            const double base = at == bases.end() ? 0 : at->second;
            QStringList set;
            SqlValues values;
            if (buy) {
                set << QStringLiteral("buypricepct = ?");
                values.push_back(buyPct);
            }
            if (sale) {
                set << QStringLiteral("salepricepct = ?");
                values.push_back(salePct);
            }
            // Over a base of 0 the price would come out as 0 and overwrite the stored one, so only
            // the percentages are saved.
            if (base != 0) {
                if (buy) {
                    set << QStringLiteral("buyprice = ?");
                    values.push_back(PctPrice(base, buyPct));
                }
                if (sale) {
                    set << QStringLiteral("saleprice = ?");
                    values.push_back(PctPrice(base, salePct));
                }
            }
            // Values are bound by position: pcode belongs to the WHERE at the end and must be
            // added after those of the SET list.
            values.push_back(pcode);
            // Every site's row takes the same percentages and prices.
            if (!tx.Execute(QStringLiteral("UPDATE product_d SET ") + set.join(QStringLiteral(", ")) +
                                QStringLiteral(" WHERE pcode = ?"),
                            values)
                     .Ok() ||
                !tx.Execute(QStringLiteral("DELETE FROM special_price WHERE pcode = ?"), {pcode}).Ok())
                return false;
            ++done;
            // Called while the locks are held, so it should return quickly; the count starts again
            // at 1 if the body is repeated.
            if (progress)
                progress(done, rows.Count());
        }
        return true;
    });
    // The count holds only once the transaction has succeeded; after a failure progress may have
    // reported products whose changes were not kept.
    return r.Ok() ? done : -1;
}
}
