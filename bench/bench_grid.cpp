// The grid with 100,000 rows by 30 columns: fill, total row, subtotal pass
// and scrolling to the last row, offscreen, against a plain item model doing
// the same fill. Counters: heap_MB is the peak heap in use above the start.
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {
constexpr int kRows = 100000;
constexpr int kCols = 30;

size_t HeapInUse()
{
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

QString CellText(int r, int c)
{
    if (c == 1) return QStringLiteral("K%1").arg(r / 10, 5, 10, QLatin1Char('0'));  // groups of 10
    if (c <= 10) return QString::number((r * 7 + c * 13) % 10000);
    return QStringLiteral("텍스트%1-%2").arg(r).arg(c);
}

void BM_fpSpread(benchmark::State& state)
{
    for (auto _ : state) {
        const size_t base = HeapInUse();
        size_t peak = 0;
        auto* sp = new fpSpread;
        sp->resize(1000, 700);
        sp->show();
        sp->SetReDraw(false);
        sp->SetMaxCols(kCols);
        sp->SetMaxRows(kRows);
        for (int r = 1; r <= kRows; ++r)
            for (int c = 1; c <= kCols; ++c) sp->SetText(c, r, CellText(r, c));
        peak = std::max(peak, HeapInUse() - base);

        std::vector<int> sums;
        for (int c = 2; c <= 10; ++c) sums.push_back(c);
        modSpread60::InsertSubTotal(sp, 1, sums, int(sums.size()) - 1, 1, 0, 1, false);
        modSpread60::AddGrandTotalRow(sp, 1, true, QStringLiteral("[합 계]"));
        for (int c = 2; c <= 10; ++c) modSpread60::SetColSumFormula(sp, c, true);
        benchmark::DoNotOptimize(sp->GetText(2, sp->MaxRows()));
        peak = std::max(peak, HeapInUse() - base);

        sp->SetReDraw(true);
        modSpread60::ShowLastRow(sp);
        QApplication::processEvents();
        peak = std::max(peak, HeapInUse() - base);
        state.counters["rows"] = sp->MaxRows();
        state.counters["heap_MB"] = double(peak) / (1024.0 * 1024.0);
        delete sp;
    }
}

void BM_QStandardItemModel(benchmark::State& state)
{
    for (auto _ : state) {
        const size_t base = HeapInUse();
        size_t peak = 0;
        auto* model = new QStandardItemModel(kRows, kCols);
        auto* view = new QTableView;
        view->resize(1000, 700);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) model->setItem(r, c, new QStandardItem(CellText(r + 1, c + 1)));
        peak = std::max(peak, HeapInUse() - base);

        // The same subtotal pass: a row after each group of ten with its sums.
        QList<double> grand(kCols, 0.0);
        int r = 0;
        while (r < model->rowCount()) {
            const QString key = model->item(r, 0)->text();
            QList<double> s(kCols, 0.0);
            int e = r;
            while (e < model->rowCount() && model->item(e, 0) && model->item(e, 0)->text() == key) {
                for (int c = 1; c < 10; ++c) s[c] += model->item(e, c)->text().toDouble();
                ++e;
            }
            if (e - r > 1) {
                QList<QStandardItem*> row;
                for (int c = 0; c < kCols; ++c)
                    row << new QStandardItem(c == 0 ? QStringLiteral("[소 계]")
                                                    : c < 10 ? QString::number(s[c]) : QString());
                model->insertRow(e, row);
                for (int c = 1; c < 10; ++c) grand[c] += s[c];
                ++e;
            }
            r = e;
        }
        QList<QStandardItem*> total;
        for (int c = 0; c < kCols; ++c)
            total << new QStandardItem(c == 0 ? QStringLiteral("[합 계]") : c < 10 ? QString::number(grand[c]) : QString());
        model->appendRow(total);
        peak = std::max(peak, HeapInUse() - base);

        view->setModel(model);
        view->show();
        view->scrollToBottom();
        QApplication::processEvents();
        peak = std::max(peak, HeapInUse() - base);
        state.counters["rows"] = model->rowCount();
        state.counters["heap_MB"] = double(peak) / (1024.0 * 1024.0);
        delete view;
        delete model;
    }
}

BENCHMARK(BM_fpSpread)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QStandardItemModel)->Iterations(1)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
