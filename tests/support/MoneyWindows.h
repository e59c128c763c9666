#pragma once
// The last balance every money window shows of a period, by name, as a
// clerk reads it off each window: 현금 출납장, the bank and card books,
// 경비 입출 관리 of every kind and site, 일계표's closing figures, 자금 현황,
// the customer ledger and 미수금 현황 of both sides, and 수불 현황 of one
// product; with the note under each window's list when asked. Header only:
// the test links the windows and registers the funds report forms.
#include "core/util/VbVal.h"
#include "funds/FrmRPT_fund_dtl1.h"
#include "funds/FrmRPT_fund_dtl2.h"
#include "funds/FundsGrid.h"
#include "receipts/FrmSlip_inout.h"
#include "receivables/Receivables.h"
#include "reports/LedgerBuild.h"
#include "stockrpt/StockLedger.h"
#include "support/MoneyFigures.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/fpSpread.h"
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <map>
#include <string>

namespace MoneyWindows {
inline MoneyFigures::Figures LastBalances(const QString& from, const QString& to, const QString& product,
                                          std::map<std::string, QString>* notes = nullptr)
{
    MoneyFigures::Figures f;
    auto note = [&](const std::string& name, QWidget* w) {
        const QLabel* l = w->findChild<QLabel*>(QStringLiteral("lblPurged"));
        if (notes)
            (*notes)[name] = l && !l->isHidden() ? l->text() : QString();
    };
    const std::string p = from.toStdString() + ".." + to.toStdString() + " ";
    auto last = [](fpSpread* sp, int col) {
        for (int r = sp->MaxRows(); r >= 1; --r)
            if (!sp->GetText(col, r).isEmpty())
                return VbVal(sp->GetText(col, r));
        return 0.0;
    };
    // 현금 출납장 of every account (narrowed to some, its end is no
    // balance of the fund).
    auto* cash = qobject_cast<FrmRPT_fund_dtl1*>(FormRegistry::Get(QStringLiteral("FrmRPT_fund_dtl1")));
    EXPECT_NE(cash, nullptr);
    if (cash) {
        cash->Show();
        cash->cmbAcnt()->setCurrentIndex(0);
        cash->hmDate()->SetText1(from);
        cash->hmDate()->SetText2(to);
        cash->btnQuery()->click();
        f[p + "현금 출납장"] = last(cash->spList(), FundsGrid::cBaln);
        note(p + "현금 출납장", cash);
        cash->Unload();
    }
    // 통장 and 카드 입출 명세서 of every account.
    for (int kind : {6, 5}) {
        auto* book = qobject_cast<FrmRPT_fund_dtl2*>(FormRegistry::Get(QStringLiteral("FrmRPT_fund_dtl2")));
        EXPECT_NE(book, nullptr);
        if (!book)
            continue;
        book->Show();
        book->hmDate()->SetText1(from);
        book->hmDate()->SetText2(to);
        book->DoReport(kind, QString());
        f[p + "fund book " + std::to_string(kind)] = last(book->spList(), FundsGrid::cBaln);
        note(p + "fund book " + std::to_string(kind), book);
        book->Unload();
    }
    // 현금 입출 (경비 입출관리): every kind, then cash, bank and card; every site and the first.
    {
        auto* inout = new FrmSlip_inout;
        inout->Load();
        for (int site : {0, 1})
            for (int kind : {0, 1, 2, 3}) {
                inout->hcmbBPlace()->SetListIndex(site);
                inout->cboType()->setCurrentIndex(kind);
                inout->hmDate()->SetText1(from);
                inout->hmDate()->SetText2(to);
                inout->ListRecords();
                f[p + "현금 입출 site " + std::to_string(site) + " kind " + std::to_string(kind)] = last(inout->spList(), 13);
                note(p + "현금 입출 site " + std::to_string(site) + " kind " + std::to_string(kind), inout);
            }
        inout->Unload();
    }
    // 일계표: the four closing figures; 자금 현황: every fund's.
    for (int site : {0, 1}) {
        const Funds::DailySheet d = Funds::Daily({from, to, site, true, false, QStringLiteral("00")});
        EXPECT_TRUE(d.ok);
        for (int i : {2, 5, 8, 11})
            f[p + "일계표 site " + std::to_string(site) + " " + Funds::DailyLabel(i).toStdString()] = d.fig[size_t(i)];
    }
    const Funds::Summary sum = Funds::FundSummary({from, to, 1});
    EXPECT_TRUE(sum.ok);
    for (const Funds::SummaryRow& r : sum.rows)
        f[p + "자금 현황 " + std::to_string(r.kind) + "/" + r.sub.toStdString()] = r.fin;
    // The customer ledger and 미수금 현황 of both sides: the closing balance.
    for (int side : {0, 1}) {
        fpSpread grid;
        grid.SetMaxCols(Ledger::kColCount);
        Ledger::Options lo = Ledger::FromLogin();
        lo.busiMode = side;
        lo.from = from;
        lo.to = to;
        const Ledger::Result lr = Ledger::Build(&grid, lo);
        EXPECT_TRUE(lr.ok);
        f[p + "거래처 원장 " + std::to_string(side)] = lr.baln;
        Receivables::Options ro;
        ro.busiMode = side;
        ro.from = from;
        ro.to = to;
        Receivables::Result res;
        double baln = 0;
        for (const Receivables::Row& r : Receivables::Collect(ro, res))
            baln += r.baln;
        f[p + "미수금 현황 " + std::to_string(side)] = baln;
    }
    // 수불 현황 of the product that moves most in the period.
    fpSpread grid;
    grid.SetMaxCols(StockLedger::kColCount);
    StockLedger::Options so;
    so.pcode = product;
    so.from = from;
    so.to = to;
    const StockLedger::Result sr = StockLedger::Build(&grid, so);
    EXPECT_TRUE(sr.ok);
    f[p + "수불 현황 " + product.toStdString()] = sr.closing;
    return f;
}
}
