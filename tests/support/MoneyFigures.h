#pragma once
// Every money figure a clerk reads of some days, by name, so that a test
// can hold what a purge (or any other change) left against what was there:
// of each day to a period end, for each site, the daily sheet's twelve
// figures and its lists of income and outlay, the cash book's balance
// brought forward, lines and end, the cash-book window's balance brought
// forward, the cash book by account, the funds summary's every row, and the
// fund books of the cards and bank accounts it lists. Header only: the
// test links the funds reports.
#include "core/db/CarriedRow.h"
#include "core/db/FundBalance.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "funds/FundsData.h"
#include <QDate>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace MoneyFigures {
using Figures = std::map<std::string, double>;

// The figures without the cash book's own view (the cash-book window, the
// funds summary of the cash book's funds by account): an older version's
// purge that the start could not make of its archive carried no cash
// receipt's own line nor an account's own row, so a database it purged has
// lost them there (and only there).
inline Figures WithoutCashBookWindow(Figures f)
{
    std::erase_if(f, [](const auto& kv) {
        return kv.first.find("cash-book window") != std::string::npos || kv.first.find("(cash book)") != std::string::npos;
    });
    return f;
}

// The cash book's accounts, a carried row's as the books read it.
inline QStringList CashBookAccounts()
{
    const SqlResult q =
        modMySQL_Func::Query(QStringLiteral("SELECT DISTINCT ") + CarriedRow::AccountOf() + QStringLiteral(" AS a FROM cashbook ORDER BY a"));
    EXPECT_TRUE(q.Ok());
    QStringList a;
    for (const SqlRow& r : q.Rows())
        a << r.Text(0);
    return a;
}

inline QString NextDay(const QString& day)
{
    return QDate::fromString(day, Qt::ISODate).addDays(1).toString(Qt::ISODate);
}

// The funds summary of a period at a site by fund: what each row shows.
// byAccount: the rows by account too, those of the funds the cash book
// holds (where a purge's carried rows stand under their own account) named
// "(cash book)".
inline void AddSummary(Figures& f, const std::string& name, const QString& from, const QString& to, int site, bool byAccount)
{
    Funds::SummaryQuery q{from, to, site};
    q.byAccount = byAccount;
    const Funds::Summary sum = Funds::FundSummary(q);
    EXPECT_TRUE(sum.ok);
    for (const Funds::SummaryRow& r : sum.rows) {
        const bool book = byAccount && (r.kind == 1 || r.kind == 5 || r.kind == 6);
        const std::string k = name + (book ? " (cash book) " : " ") + std::to_string(r.kind) + "/" + r.sub.toStdString() + " " + r.account.toStdString() + " " +
                              r.detail.toStdString();
        f[k + " carried"] = r.carry();
        f[k + " in"] = r.in;
        f[k + " out"] = r.out;
        f[k + " final"] = r.fin;
        f[k + " lines in/out"] = double(r.anyIn) + 2 * double(r.anyOut);
    }
}

// What the windows show of each day to `end`: sites 0 (all, where the
// window offers it) and those given.
inline Figures Of(const QStringList& days, const QString& end, const QList<int>& sites)
{
    Figures f;
    const QStringList accounts = CashBookAccounts();
    for (const QString& day : days) {
        const std::string d = day.toStdString() + " ";
        for (int site : QList<int>{0} + sites) {
            const std::string s = d + "site " + std::to_string(site) + " ";
            for (const QString& to : {day, end}) {
                const Funds::DailySheet sheet = Funds::Daily({day, to, site, true, false, QStringLiteral("00")});
                EXPECT_TRUE(sheet.ok);
                const std::string k = s + "daily to " + to.toStdString() + " ";
                for (int i = 0; i < 12; ++i)
                    f[k + Funds::DailyLabel(i).toStdString()] = sheet.fig[size_t(i)];
                for (const auto& [side, list] : {std::pair{"income ", &sheet.income}, std::pair{"outlay ", &sheet.outlay}}) {
                    f[k + side + "lines"] = double(list->size());
                    for (const Funds::DailyCash& c : *list)
                        f[k + side + c.name.toStdString() + " " + std::to_string(c.ctype)] += c.value;
                }
                for (const auto& [side, list] : {std::pair{"buy ", &sheet.buy}, std::pair{"sale ", &sheet.sale}})
                    for (const Funds::DailyCust& c : *list) {
                        const std::string cc = k + side + c.ccode.toStdString();
                        f[cc + " total"] = c.total;
                        f[cc + " paid"] = c.paidSum();
                        f[cc + " settled"] = c.settled;
                    }
            }
            const Funds::Book b = Funds::CashBook(day, end, site, 0, QString());
            EXPECT_TRUE(b.ok);
            double balance = b.prev;
            for (const Funds::BookLine& l : b.lines) {
                balance += l.in - l.out;
                f[s + "cash book " + l.date.toStdString() + " " + l.account.toStdString() + " " + l.detail.toStdString()] += l.in - l.out;
            }
            f[s + "cash book prev"] = b.prev;
            f[s + "cash book end"] = balance;
            f[s + "cash book lines"] = double(b.lines.size());
            // The cash-book window's own view, the receipts' own lines in
            // it, of every account and narrowed to each.
            for (int kind : {0, 1, 2, 3})
                for (const QString& account : QStringList{QString()} + accounts) {
                    FundBalance::Scope own{day, end, site, kind};
                    own.cashBook = true;
                    own.account = account;
                    bool ok = false;
                    f[s + "cash-book window prev of kind " + std::to_string(kind) +
                      (account.isEmpty() ? std::string() : " account " + account.toStdString())] = FundBalance::BroughtForward(own, &ok);
                    EXPECT_TRUE(ok);
                }
            // The cash book by account: its lines, never a carried row.
            bool ok = false;
            const std::vector<Funds::CashLine> byAccount = Funds::CashBookLines({day, end, site}, &ok);
            EXPECT_TRUE(ok);
            f[s + "cash book by account lines"] = double(byAccount.size());
            for (const Funds::CashLine& l : byAccount)
                f[s + "cash book by account " + l.account.toStdString() + " " + l.date.toStdString() + " " + std::to_string(l.ctype)] +=
                    l.income - l.outlay;
        }
        // The summary and the books are of the logged-in site.
        for (int site : sites) {
            const int was = modMain::CurSiteCode;
            modMain::CurSiteCode = site;
            const std::string s = d + "site " + std::to_string(site) + " ";
            for (bool byAccount : {false, true})
                AddSummary(f, s + (byAccount ? "summary by account" : "summary"), day, end, site, byAccount);
            const Funds::Summary sum = Funds::FundSummary({day, end, site});
            for (const Funds::SummaryRow& r : sum.rows) {
                if (r.kind != 5 && r.kind != 6)
                    continue;
                const std::string k = s + "fund book " + std::to_string(r.kind) + "/" + r.sub.toStdString();
                bool ok = false;
                FundBalance::Scope scope{day, day, site, r.kind};
                scope.sub = r.sub;
                f[k + " prev"] = FundBalance::BroughtForward(scope, &ok);
                EXPECT_TRUE(ok);
                const Funds::Book b = Funds::FundBook(r.kind, r.sub, day, end, 0, true);
                EXPECT_TRUE(b.ok);
                f[k + " lines"] = double(b.lines.size());
                for (const Funds::BookLine& l : b.lines)
                    f[k + " " + l.date.toStdString() + " " + l.account.toStdString()] += l.in - l.out;
            }
            modMain::CurSiteCode = was;
        }
    }
    return f;
}

// Every figure of `want` is in `got` with the same value, and nothing more.
inline void ExpectSame(const Figures& got, const Figures& want)
{
    for (const auto& [name, value] : want) {
        const auto it = got.find(name);
        if (it == got.end())
            ADD_FAILURE() << "gone: " << name << " (" << value << ")";
        else
            EXPECT_DOUBLE_EQ(it->second, value) << name;
    }
    for (const auto& [name, value] : got)
        if (!want.count(name))
            ADD_FAILURE() << "new: " << name << " (" << value << ")";
}
}
