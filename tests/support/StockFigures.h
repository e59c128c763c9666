#pragma once
// Every stock figure a clerk reads of a period, by name, so that a test can
// hold what the windows show against plain sums of the lines written here,
// and what a purge left against what was there: 수불 현황's [전기이월],
// receipts, issues and end of every product it lists, 일별 재고현황's of
// every product and warehouse (valued by layers and in quantities only),
// 재고실사's book stock of a day, 최종 재고현황's stock on hand and 당일
// 출고분 재고's issues beside it; every site and warehouse, and narrowed to
// a site, a warehouse and both. Each window is opened, given its period and
// place and queried with F5, as a clerk does. Header only: the test links
// the stock reports and the stocktaking.
#include "core/db/modMySQL_Func.h"
#include "core/util/VbVal.h"
#include "stockrpt/FrmRPT_InvnFast.h"
#include "stockrpt/FrmRPT_invn.h"
#include "stockrpt/FrmRPT_invnIO.h"
#include "stockrpt/FrmRPT_todayInvn.h"
#include "stockrpt/StockFast.h"
#include "stockrpt/StockLedger.h"
#include "stockrpt/TodayStock.h"
#include "stocktake/FrmRPT_InvnChk.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QHash>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <string>

namespace StockFigures {
using Figures = std::map<std::string, double>;

// The lines that move stock as a clerk reads them off the tables: p the
// product, o the site, h the warehouse, d the day ('' for the opening
// stock), q the quantity it adds (negative when it takes), r 1 for a
// receipt (its quantity as listed: a return is a negative receipt).
// Provisional purchases and sales move nothing; a transfer is a receipt
// where it lands and an issue where it leaves.
inline const QString kLines = QStringLiteral(
    "SELECT pcode AS p, ocode AS o, scode AS h, '' AS d, qnt AS q, 1 AS r FROM invn_base WHERE yyyymm = '000000' "
    "UNION ALL SELECT pcode, ocode, scode, dealdate, qnt, 1 FROM buy WHERE gatype <> 1 "
    "UNION ALL SELECT pcode, ocode, scode, dealdate, -qnt, 0 FROM sale WHERE gatype <> 1 "
    "UNION ALL SELECT pcode, ocode, scode, dealdate, qnt, qnt > 0 FROM invn_edit "
    "UNION ALL SELECT pcode, ocode_i, scode_i, dealdate, qnt, 1 FROM invn_move "
    "UNION ALL SELECT pcode, ocode_o, scode_o, dealdate, -qnt, 0 FROM invn_move "
    "UNION ALL SELECT pcode, ocode, scode, dealdate, qnt, 1 FROM makelist_m WHERE maketype <> 1 "
    "UNION ALL SELECT d.pcode, m.ocode, m.scode, m.dealdate, -d.qnt, 0 FROM makelist_d d JOIN makelist_m m ON m.code = d.code "
    "WHERE m.maketype <> 2");

// A place a window is narrowed to: 0 every site or warehouse.
struct Place {
    int site, house;
    const char* name;
};
inline const Place kPlaces[] = {{0, 0, "every place"}, {1, 0, "site 1"}, {0, 2, "warehouse 2"}, {1, 1, "site 1 warehouse 1"}, {2, 0, "site 2"}};

inline QString NextDay(const QString& day) { return QDate::fromString(day, Qt::ISODate).addDays(1).toString(Qt::ISODate); }
inline QString DayBefore(const QString& day) { return QDate::fromString(day, Qt::ISODate).addDays(-1).toString(Qt::ISODate); }

inline double Cell(fpSpread* sp, int col, int row)
{
    QString t = sp->GetText(col, row);
    t.remove(QLatin1Char(','));
    return VbVal(t.trimmed());
}
inline std::string S(const QString& s) { return s.toStdString(); }
inline std::string Key(const char* window, const Place& at, const QString& what)
{
    return std::string(window) + " " + at.name + " " + S(what);
}
// A figure of nothing at all is left out on both sides: a list that shows
// such a row and one that does not read alike.
inline void Put(Figures& f, const std::string& k, double bf, double in, double out, double end)
{
    f[k + " 이월"] = bf;
    f[k + " 입고"] = in;
    f[k + " 출고"] = out;
    f[k + " 현재고"] = end;
}
inline bool Nothing(double bf, double in, double out, double end)
{
    return std::fabs(bf) < 1e-9 && std::fabs(in) < 1e-9 && std::fabs(out) < 1e-9 && std::fabs(end) < 1e-9;
}

inline bool PickCode(HCCombo* c, int code)
{
    for (int i = 0; i < c->ListCount(); ++i)
        if (code == 0 ? i == 0 : int(VbVal(c->List2(i))) == code) {
            c->SetListIndex(i);
            return true;
        }
    ADD_FAILURE() << "no entry " << code;
    return false;
}

inline void Settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The plain sums of the lines as they stand: per product ("p") or product
// and warehouse ("p|h") of the products the condition on pm keeps, at a
// place (site, or `site` when given), of the lines whose day is in [from,
// before) (from empty: the opening stock too); of q, of the receipts
// (kind 1) or of the issues turned positive (kind 0). A key is there when a
// line is, whatever its sum.
inline QHash<QString, double> Sums(const Place& at, const QString& from, const QString& before, int kind, bool byHouse,
                                   const QString& products, int site = -1)
{
    QString sql = QStringLiteral("SELECT ") + (byHouse ? QStringLiteral("CONCAT(l.p, '|', l.h)") : QStringLiteral("l.p")) +
                  QStringLiteral(" AS k, SUM(%1) FROM (").arg(kind == 0 ? QStringLiteral("-l.q") : QStringLiteral("l.q")) + kLines +
                  QStringLiteral(") l JOIN product_m pm ON pm.code = l.p WHERE ") + products + QStringLiteral(" AND l.d < ?");
    SqlValues v{before};
    if (!from.isEmpty()) {
        sql += QStringLiteral(" AND l.d >= ?");
        v.push_back(from);
    }
    if (kind >= 0) {
        sql += QStringLiteral(" AND l.r = ?");
        v.push_back(kind);
    }
    if (site >= 0 || at.site > 0) {
        sql += QStringLiteral(" AND l.o = ?");
        v.push_back(site >= 0 ? site : at.site);
    }
    if (at.house > 0) {
        sql += QStringLiteral(" AND l.h = ?");
        v.push_back(at.house);
    }
    QHash<QString, double> out;
    const SqlResult r = modMySQL_Func::Query(sql + QStringLiteral(" GROUP BY k"), v);
    EXPECT_TRUE(r.Ok()) << r.ErrorText().toStdString();
    for (const SqlRow& row : r.Rows())
        out.insert(row.Text(0), row.Num(1));
    return out;
}

inline QStringList SortedKeys(const QHash<QString, double>& h)
{
    QStringList k = h.keys();
    k.sort();
    return k;
}

// What the windows should show of the period [from, to] (the book stock
// and the day's issues of the day `day`), from the lines as they stand;
// with `cutoff` as they will read after a purge before it: a period that
// begins before it opens with the stock at the cut-off, its movements are
// those from the cut-off on, and the ledger lists every product whose stock
// the purge carried beside those that move.
inline Figures Expected(const QString& from, const QString& to, const QString& day, const QString& cutoff = {})
{
    Figures f;
    const bool cut = !cutoff.isEmpty() && from < cutoff;
    const QString open = cut ? cutoff : from, after = NextDay(to), ever = QStringLiteral("9999");
    const QString listed = QStringLiteral("pm.hidden = 0"), managed = QStringLiteral("pm.hidden = 0 AND pm.bmanage = 1");
    for (const Place& at : kPlaces) {
        for (const bool byHouse : {false, true}) {
            // 수불 현황 by product; 일별 재고현황 by product and warehouse, both ways of reading it.
            const QString products = byHouse ? managed : listed;
            const QHash<QString, double> bf = Sums(at, QString(), open, -1, byHouse, products),
                                         in = Sums(at, open, after, 1, byHouse, products),
                                         out = Sums(at, open, after, 0, byHouse, products),
                                         moving = Sums(at, open, after, -1, byHouse, products);
            QStringList keys = SortedKeys(byHouse ? Sums(at, QString(), after, -1, true, products) : moving);
            if (!byHouse && cut)
                for (const QString& p : SortedKeys(bf))
                    if (!keys.contains(p) && std::fabs(bf.value(p)) > 1e-9)
                        keys << p;
            for (const QString& k : keys) {
                const double b = bf.value(k), i = in.value(k), o = out.value(k);
                if (byHouse && Nothing(b, i, o, b + i - o))
                    continue;
                if (byHouse) {
                    Put(f, Key("일별 재고현황", at, k), b, i, o, b + i - o);
                    Put(f, Key("일별 재고현황 빠른조회", at, k), b, i, o, b + i - o);
                } else {
                    Put(f, Key("수불 현황", at, k), b, i, o, b + i - o);
                }
            }
        }
        // The stock on hand of every product and warehouse.
        const QHash<QString, double> onHand = Sums(at, QString(), ever, -1, true, managed);
        for (auto it = onHand.cbegin(); it != onHand.cend(); ++it)
            if (std::fabs(it.value()) > 1e-9)
                f[Key("최종 재고현황", at, it.key())] = it.value();
        if (!cutoff.isEmpty() && day < cutoff)
            continue;  // the day's issues are gone with the purge
        // The day's sales of the login site beside the stock of the place,
        // of every product kept in stock, a hidden one too.
        const QHash<QString, double> all = Sums(at, QString(), ever, -1, true, QStringLiteral("pm.bmanage = 1"));
        QString sql = QStringLiteral("SELECT CONCAT(s.pcode, '|', s.scode), SUM(s.qnt) FROM sale s JOIN product_m pm ON pm.code = s.pcode "
                                     "WHERE pm.bmanage = 1 AND s.ocode = 1 AND s.dealdate = ? AND s.gatype <> 1");
        SqlValues v{day};
        if (at.house > 0) {
            sql += QStringLiteral(" AND s.scode = ?");
            v.push_back(at.house);
        }
        const SqlResult sold = modMySQL_Func::Query(sql + QStringLiteral(" GROUP BY 1"), v);
        for (const SqlRow& r : sold.Rows()) {
            f[Key("당일 출고분 재고", at, r.Text(0)) + " 출고량"] = r.Num(1);
            f[Key("당일 출고분 재고", at, r.Text(0)) + " 현재고"] = all.value(r.Text(0));
        }
    }
    // The book stock of site 1's warehouses at the end of the day: of the
    // products the site keeps in stock. After a purge a day before the
    // cut-off holds what the cut-off began with.
    const QString bookDay = !cutoff.isEmpty() && day < cutoff ? DayBefore(cutoff) : day;
    const SqlResult ps = modMySQL_Func::Query(QStringLiteral("SELECT p.code FROM product_m p JOIN product_d d ON d.pcode = p.code "
                                                             "AND d.ocode = 1 WHERE p.hidden = 0 AND p.bmanage = 1 AND p.code <> '000000'"));
    for (int house : {1, 2}) {
        const Place at{1, house, house == 1 ? "site 1 warehouse 1" : "site 1 warehouse 2"};
        const QHash<QString, double> book = Sums(at, QString(), NextDay(bookDay), -1, false, listed);
        for (const SqlRow& r : ps.Rows())
            f[Key("재고실사", at, r.Text(0))] = book.value(r.Text(0));
    }
    return f;
}

// ---- the windows ----

// The window opened afresh, given its place and what `set` gives it, and
// queried with F5.
template <class W, class Set>
W* Queried(const char* name, int site, int house, Set set)
{
    if (TaskForm* old = FormRegistry::Find(QString::fromLatin1(name)))
        old->Unload();
    auto* w = qobject_cast<W*>(FormRegistry::Get(QString::fromLatin1(name)));
    EXPECT_NE(w, nullptr) << name;
    if (!w)
        return nullptr;
    w->Show();
    Settle();
    PickCode(w->hcmbBPlace(), site);
    PickCode(w->hcmbSHouse(), house);
    set(w);
    QTest::keyClick(w, Qt::Key_F5);
    Settle();
    return w;
}

// A row of a product: no subtotal, no total, a code.
inline bool ProductRow(fpSpread* sp, int r, int codeCol)
{
    return !modSpread60::IsSubTotRow(sp, r) && sp->GetCellTag(0, r) != modSpread60::TagGrandTotal && !sp->GetText(codeCol, r).isEmpty();
}

// 수불 현황 of every product: per product its [전기이월], its receipts,
// issues and the running stock of its last row.
inline void Ledger(Figures& f, const QString& from, const QString& to)
{
    using namespace StockLedger;
    for (const Place& at : kPlaces) {
        auto* w = Queried<FrmRPT_invnIO>("FrmRPT_invnIO", at.site, at.house, [&](FrmRPT_invnIO* w) {
            w->chkTerm()->setChecked(true);
            w->hmDate()->SetText1(from);
            w->hmDate()->SetText2(to);
        });
        if (!w)
            return;
        fpSpread* sp = w->spList();
        QString p;
        double bf = 0, in = 0, out = 0, end = 0;
        auto flush = [&] {
            if (!p.isEmpty())
                Put(f, Key("수불 현황", at, p), bf, in, out, end);
        };
        for (int r = 1; r <= sp->MaxRows(); ++r) {
            if (!ProductRow(sp, r, cPCode))
                continue;
            if (sp->GetText(cDate, r) == QStringLiteral("[전기이월]")) {
                flush();
                p = sp->GetText(cPCode, r);
                bf = end = Cell(sp, cStock, r);
                in = out = 0;
                continue;
            }
            in += Cell(sp, cIn, r);
            out += Cell(sp, cOut, r);
            end = Cell(sp, cStock, r);
        }
        flush();
        w->Unload();
    }
}

// 일별 재고현황 by product and warehouse, valued by layers and, with
// "빠른조회", in quantities only.
inline void Daily(Figures& f, const QString& from, const QString& to)
{
    using C = FrmRPT_invn;
    for (const bool fast : {false, true})
        for (const Place& at : kPlaces) {
            auto* w = Queried<FrmRPT_invn>("FrmRPT_invn", at.site, at.house, [&](FrmRPT_invn* w) {
                w->chkFastView()->setChecked(fast);
                w->chkPrice()->setChecked(false);
                w->hmDate()->SetText1(from);
                w->hmDate()->SetText2(to);
            });
            if (!w)
                return;
            fpSpread* sp = w->spList();
            for (int r = 1; r <= sp->MaxRows(); ++r) {
                if (!ProductRow(sp, r, C::cCode))
                    continue;
                const double bf = Cell(sp, C::cPre, r), in = Cell(sp, C::cIn, r), out = Cell(sp, C::cOut, r), end = Cell(sp, C::cCur, r);
                if (!Nothing(bf, in, out, end))
                    Put(f, Key(fast ? "일별 재고현황 빠른조회" : "일별 재고현황", at, sp->GetText(C::cCode, r) + QLatin1Char('|') + sp->GetText(C::cSCode, r)),
                        bf, in, out, end);
            }
            w->Unload();
        }
}

// 재고실사: the book stock of site 1's warehouses at the end of the day.
inline void Book(Figures& f, const QString& day)
{
    using C = FrmRPT_InvnChk;
    for (int house : {1, 2}) {
        const Place at{1, house, house == 1 ? "site 1 warehouse 1" : "site 1 warehouse 2"};
        auto* w = Queried<FrmRPT_InvnChk>("FrmRPT_InvnChk", 1, house, [&](FrmRPT_InvnChk* w) { w->hcDate()->SetText(day); });
        if (!w)
            return;
        fpSpread* sp = w->spList();
        for (int r = 1; r <= sp->MaxRows(); ++r)
            if (ProductRow(sp, r, C::cPCode))
                f[Key("재고실사", at, sp->GetText(C::cPCode, r))] = Cell(sp, C::cBook, r);
        w->Unload();
    }
}

// 최종 재고현황's stock on hand, and 당일 출고분 재고's issues of the day.
inline void OnHand(Figures& f, const QString& day, bool dayToo)
{
    for (const Place& at : kPlaces) {
        auto* w = Queried<FrmRPT_InvnFast>("FrmRPT_InvnFast", at.site, at.house, [](FrmRPT_InvnFast*) {});
        if (!w)
            return;
        fpSpread* sp = w->spList();
        std::map<std::string, double> q;
        for (int r = 1; r <= sp->MaxRows(); ++r)
            if (ProductRow(sp, r, StockFast::cPCode))
                q[Key("최종 재고현황", at, sp->GetText(StockFast::cPCode, r) + QLatin1Char('|') + sp->GetText(StockFast::cSCode, r))] +=
                    Cell(sp, StockFast::cQnt, r);
        for (const auto& [k, v] : q)
            if (std::fabs(v) > 1e-9)
                f[k] = v;
        w->Unload();
        if (!dayToo)
            continue;
        auto* t = Queried<FrmRPT_todayInvn>("FrmRPT_todayInvn", at.site, at.house, [&](FrmRPT_todayInvn* t) {
            t->hmDate()->SetText1(day);
            t->hmDate()->SetText2(day);
        });
        if (!t)
            return;
        sp = t->spList();
        for (int r = 1; r <= sp->MaxRows(); ++r)
            if (ProductRow(sp, r, TodayStock::cPCode)) {
                const std::string k =
                    Key("당일 출고분 재고", at, sp->GetText(TodayStock::cPCode, r) + QLatin1Char('|') + sp->GetText(TodayStock::cSCode, r));
                f[k + " 출고량"] = Cell(sp, TodayStock::cOutQnt, r);
                f[k + " 현재고"] = Cell(sp, TodayStock::cCurQnt, r);
            }
        t->Unload();
    }
}

// Everything the windows show of the period and of the day.
inline Figures Shown(const QString& from, const QString& to, const QString& day, bool dayToo = true)
{
    Figures f;
    Ledger(f, from, to);
    Daily(f, from, to);
    Book(f, day);
    OnHand(f, day, dayToo);
    return f;
}
}
