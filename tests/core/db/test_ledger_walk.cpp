// The ledger engine's walk, case by case against a plain recomputation: the
// balance after every listed line and money row, and the balance that closes
// each day and month (the balance after that day's or month's last
// movement, never one of the next), over lines of both sides, provisional
// deliveries, discounts, points and offsets listed or hidden. The walk
// without runs lists the same steps as with them, so the windows that close
// no runs (the books, the front-desk statement) see what they saw.
#include "core/db/LedgerEngine.h"
#include <gtest/gtest.h>
#include <map>

namespace {
using LedgerEngine::Entry;
using LedgerEngine::Step;

struct Move {
    const char* date;
    int side;      // 0 purchase, 1 sale
    bool money;
    double value;  // a line's value, money's amount
    int gatype = 0;
    double dc = 0, point = 0;
    int type = 1;
};

struct Case {
    const char* what;
    double carry;
    std::vector<Move> moves;  // lines and money each in date order
    bool twoWay = false, showOffset = true;
};

const Case kCases[] = {
    // The example of the day and month rows: 61,000 / 41,000 / 46,500, month 46,500.
    {"three days of one month", 50000, {{"2026-05-02", 1, false, 11000}, {"2026-05-03", 1, true, 20000}, {"2026-05-04", 1, false, 5500}}},
    {"days across months, several lines a day", 1000,
     {{"2026-04-28", 1, false, 300}, {"2026-04-28", 1, false, 200}, {"2026-04-28", 1, true, 100, 0, 50},
      {"2026-04-30", 1, false, 700}, {"2026-05-01", 1, true, 0, 0, 400}, {"2026-05-01", 1, true, 0, 0, 0, 90},
      {"2026-06-15", 1, false, 1100}}},
    {"provisional sale and its delivery", 0,
     {{"2026-03-01", 1, false, 5500, 1}, {"2026-03-02", 1, false, 5500, 2}, {"2026-03-03", 1, true, 1000, 0, 0, 0, 5}}},
    {"offsets listed", 500,
     {{"2026-02-10", 1, false, 800}, {"2026-02-11", 1, true, 300, 0, 0, 0, LedgerEngine::kOffsetType},
      {"2026-03-01", 1, true, 200, 0, 0, 0, LedgerEngine::kOffsetType}}},
    {"a day and a month whose only entry is a hidden offset", 500,
     {{"2026-02-10", 1, false, 800}, {"2026-02-11", 1, true, 300, 0, 0, 0, LedgerEngine::kOffsetType},
      {"2026-02-12", 1, true, 100}, {"2026-03-05", 1, true, 50, 0, 0, 0, LedgerEngine::kOffsetType},
      {"2026-04-01", 1, false, 900}},
     false, false},
    {"a hidden offset before and after listed money of its day", 0,
     {{"2026-02-10", 1, false, 800}, {"2026-02-11", 1, true, 300, 0, 0, 0, LedgerEngine::kOffsetType},
      {"2026-02-11", 1, true, 100}, {"2026-02-11", 1, true, 20, 0, 0, 0, LedgerEngine::kOffsetType}},
     false, false},
    {"a hidden offset as the last movement", 0,
     {{"2026-02-10", 1, false, 800}, {"2026-02-28", 1, true, 300, 0, 0, 0, LedgerEngine::kOffsetType}}, false, false},
    {"both sides, offsets hidden", 2000,
     {{"2026-01-05", 0, false, 4400}, {"2026-01-05", 1, false, 1100}, {"2026-01-06", 1, true, 500, 0, 10, 20},
      {"2026-01-07", 0, true, 1000, 0, 0, 0, LedgerEngine::kOffsetType}, {"2026-01-07", 1, true, 1000, 0, 0, 0, LedgerEngine::kOffsetType},
      {"2026-02-01", 0, true, 300}},
     true, false},
    {"both sides, offsets listed", 2000,
     {{"2026-01-05", 0, false, 4400}, {"2026-01-06", 1, true, 500, 0, 10, 20},
      {"2026-01-07", 0, true, 1000, 0, 0, 0, LedgerEngine::kOffsetType}, {"2026-02-01", 1, false, 700, 2}},
     true, true},
    {"nothing in the period", 750, {}},
};

// What one movement does to the balance, by the plain rule.
double effect(const Move& m, bool twoWay)
{
    const double v = m.money ? -(m.value + m.dc + m.point) : (m.gatype == 2 ? 0 : m.value);
    return twoWay && m.side == 0 ? -v : v;
}

bool hidden(const Move& m, const Case& c) { return m.money && m.type == LedgerEngine::kOffsetType && !c.showOffset; }

struct Walked {
    std::vector<Step> steps;
    LedgerEngine::Block block;
};

Walked walk(const Case& c, bool runs, std::vector<const Move*>& lineMoves, std::vector<const Move*>& moneyMoves)
{
    std::vector<Entry> lines, money;
    lineMoves.clear();
    moneyMoves.clear();
    for (const Move& m : c.moves) {
        Entry e;
        e.date = QString::fromLatin1(m.date);
        e.side = m.side;
        if (m.money) {
            e.amount = m.value;
            e.dc = m.dc;
            e.usepoint = m.point;
            e.type = m.type;
            money.push_back(e);
            moneyMoves.push_back(&m);
        } else {
            e.value = m.value;
            e.gatype = m.gatype;
            lines.push_back(e);
            lineMoves.push_back(&m);
        }
    }
    LedgerEngine::Options o;
    o.twoWay = c.twoWay;
    o.showOffset = c.showOffset;
    o.dayRuns = o.monthRuns = runs;
    Walked w;
    w.block = LedgerEngine::Walk(c.carry, lines, money, o);
    w.steps = w.block.steps;
    return w;
}
}

TEST(LedgerWalk, EveryStepAndEveryRunEndAgreeWithARecomputation)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // The plain order: by date, lines before money of a day, each in its own order.
        std::vector<const Move*> order;
        for (const Move& m : c.moves)
            if (!m.money)
                order.push_back(&m);
        for (const Move& m : c.moves)
            if (m.money)
                order.push_back(&m);
        std::stable_sort(order.begin(), order.end(), [](const Move* a, const Move* b) {
            const QString da = QString::fromLatin1(a->date), db = QString::fromLatin1(b->date);
            return da != db ? da < db : (!a->money && b->money);
        });
        // The balance after each movement and at the end of each day and month.
        std::vector<std::pair<const Move*, double>> listed;
        std::map<QString, double> dayEnd, monthEnd;
        double b = c.carry;
        for (const Move* m : order) {
            b += effect(*m, c.twoWay);
            if (!hidden(*m, c)) {
                listed.push_back({m, b});
                dayEnd[QString::fromLatin1(m->date)] = 0;
                monthEnd[QString::fromLatin1(m->date).left(7)] = 0;
            }
        }
        for (auto& [day, baln] : dayEnd) {
            baln = c.carry;
            for (const Move* m : order)
                if (QString::fromLatin1(m->date) <= day)
                    baln += effect(*m, c.twoWay);
        }
        for (auto& [month, baln] : monthEnd) {
            baln = c.carry;
            for (const Move* m : order)
                if (QString::fromLatin1(m->date).left(7) <= month)
                    baln += effect(*m, c.twoWay);
        }

        std::vector<const Move*> lm, mm;
        const Walked plain = walk(c, false, lm, mm);
        const Walked runs = walk(c, true, lm, mm);
        EXPECT_DOUBLE_EQ(runs.block.closing, b);
        EXPECT_DOUBLE_EQ(plain.block.closing, b);
        EXPECT_EQ(plain.block.moved, !c.moves.empty());

        // Without runs: the listed entries alone, each with its balance.
        ASSERT_EQ(plain.steps.size(), listed.size());
        for (size_t i = 0; i < listed.size(); ++i) {
            const Step& s = plain.steps[i];
            const Move* m = s.kind == Step::Line ? lm[size_t(s.entry)] : mm[size_t(s.entry)];
            EXPECT_EQ(m, listed[i].first) << "step " << i;
            EXPECT_DOUBLE_EQ(s.baln, listed[i].second) << "step " << i;
        }

        // With runs: the same entries, a day end after each listed day and a
        // month end after each listed month, each where its run ends.
        std::vector<Step> entries;
        QString lastDay, lastMonth;
        std::vector<QString> days, months;
        for (size_t i = 0; i < runs.steps.size(); ++i) {
            const Step& s = runs.steps[i];
            if (s.kind == Step::DayEnd) {
                days.push_back(s.date);
                ASSERT_TRUE(dayEnd.count(s.date)) << s.date.toStdString();
                EXPECT_DOUBLE_EQ(s.baln, dayEnd[s.date]) << "day " << s.date.toStdString();
                EXPECT_EQ(s.date, lastDay);
                const bool next = i + 1 < runs.steps.size();
                // Nothing of the day follows its end.
                if (next && runs.steps[i + 1].kind <= Step::Money) {
                    EXPECT_NE(runs.steps[i + 1].date, s.date);
                }
                continue;
            }
            if (s.kind == Step::MonthEnd) {
                months.push_back(s.date);
                ASSERT_TRUE(monthEnd.count(s.date)) << s.date.toStdString();
                EXPECT_DOUBLE_EQ(s.baln, monthEnd[s.date]) << "month " << s.date.toStdString();
                EXPECT_EQ(s.date, lastMonth);
                continue;
            }
            lastDay = s.date;
            lastMonth = s.date.left(7);
            entries.push_back(s);
        }
        ASSERT_EQ(entries.size(), plain.steps.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].kind, plain.steps[i].kind);
            EXPECT_EQ(entries[i].entry, plain.steps[i].entry);
            EXPECT_DOUBLE_EQ(entries[i].baln, plain.steps[i].baln);
        }
        EXPECT_EQ(days.size(), dayEnd.size());
        EXPECT_EQ(months.size(), monthEnd.size());
        if (!runs.steps.empty()) {
            EXPECT_EQ(runs.steps.back().kind, Step::MonthEnd);
        }
    }
}

TEST(LedgerWalk, DayAndMonthRowsOfTheExample)
{
    const Case& c = kCases[0];
    std::vector<const Move*> lm, mm;
    const Walked w = walk(c, true, lm, mm);
    std::vector<double> days, months;
    for (const Step& s : w.steps) {
        if (s.kind == Step::DayEnd)
            days.push_back(s.baln);
        else if (s.kind == Step::MonthEnd)
            months.push_back(s.baln);
    }
    EXPECT_EQ(days, (std::vector<double>{61000, 41000, 46500}));
    EXPECT_EQ(months, (std::vector<double>{46500}));
}
