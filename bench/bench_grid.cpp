// One list window's work, done three ways side by side at 100,000 and
// 400,000 rows of 30 columns: fill, a subtotal row after each group of ten
// rows (sums of columns 2..10), a total row, scroll to the last row and
// paint, close. Ways: fpSpread as the windows use it; a QStandardItemModel
// built as a good Qt developer builds one (rows made in their final order
// with appendRow, sums taken as the rows go in); a plain QAbstractTableModel
// over vectors of texts, the fastest a Qt developer would write. The
// totals of the three are checked equal. Peak heap is the most in use above
// the start, sampled after each step; each way runs in a fresh process.
// Run by hand: bench_grid [rows...]
#include "ui/grid/fpSpread.h"
#include "BenchArgs.h"
#include "ui/grid/modSpread60.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QHeaderView>
#include <QProcess>
#include <QStandardItemModel>
#include <QTableView>
#include <cmath>
#include <cstdio>
#include <malloc.h>
#include <vector>

namespace {
constexpr int kCols = 30;
constexpr int kFirstSum = 2, kLastSum = 10;
const QString kSubCaption = QStringLiteral("[소 계]");
const QString kTotalCaption = QStringLiteral("[합 계]");

size_t HeapInUse()
{
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

QString CellText(int r, int c)
{
    if (c == 1) return QStringLiteral("K%1").arg(r / 10, 5, 10, QLatin1Char('0'));  // groups of 10
    if (c <= kLastSum) return QString::number((r * 7 + c * 13) % 10000);
    return QStringLiteral("텍스트%1-%2").arg(r).arg(c);
}

struct Result {
    double ms = 0, peakMB = 0;
    int rows = 0;
    std::vector<double> totals;  // total row, columns 2..10
};

struct Meter {
    QElapsedTimer clock;
    size_t base = HeapInUse(), peak = 0;
    Meter() { clock.start(); }
    void sample() { peak = std::max(peak, HeapInUse() - base); }
};

void Paint(QTableView* view)
{
    view->resize(1000, 700);
    view->show();
    view->scrollToBottom();
    QApplication::processEvents();
}

Result RunSpread(int n)
{
    Result res;
    Meter m;
    auto* sp = new fpSpread;
    sp->resize(1000, 700);
    sp->show();
    sp->SetReDraw(false);
    sp->SetMaxCols(kCols);
    sp->SetMaxRows(n);
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= kCols; ++c) sp->SetText(c, r, CellText(r, c));
    m.sample();
    std::vector<int> sums;
    for (int c = kFirstSum; c <= kLastSum; ++c) sums.push_back(c);
    modSpread60::InsertSubTotal(sp, 1, sums, int(sums.size()) - 1, 1, 0, 1, false);
    modSpread60::AddGrandTotalRow(sp, 1, true, kTotalCaption);
    for (int c = kFirstSum; c <= kLastSum; ++c) modSpread60::SetColSumFormula(sp, c, true);
    m.sample();
    sp->SetReDraw(true);
    modSpread60::ShowLastRow(sp);
    QApplication::processEvents();
    m.sample();
    res.rows = sp->MaxRows();
    for (int c = kFirstSum; c <= kLastSum; ++c) res.totals.push_back(sp->GetText(c, res.rows).toDouble());
    delete sp;
    res.ms = double(m.clock.nsecsElapsed()) / 1e6;
    res.peakMB = double(m.peak) / (1024.0 * 1024.0);
    return res;
}

// One edit in a filled grid whose total row holds SUM formulas over the
// columns 2..10: the edit with the nine sums read again, and the repaint
// of the window after it; means of a few edits in ms.
struct EditCost { double edit = 0, paint = 0; };
EditCost RunEdit(int n)
{
    auto* sp = new fpSpread;
    sp->resize(1000, 700);
    sp->SetRefStyle(2);
    sp->SetMaxCols(kCols);
    sp->SetMaxRows(n);
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= kCols; ++c) sp->SetText(c, r, CellText(r, c));
    modSpread60::AddGrandTotalRow(sp, 1, true, kTotalCaption);
    for (int c = kFirstSum; c <= kLastSum; ++c) modSpread60::SetColSumFormula(sp, c, false);
    sp->show();
    modSpread60::ShowLastRow(sp);
    QApplication::processEvents();
    constexpr int kEdits = 20;
    EditCost cost;
    QElapsedTimer clock;
    double sum = 0;
    for (int i = 0; i < kEdits; ++i) {
        clock.start();
        sp->SetText(kFirstSum + i % 9, n - 3, QString::number(i));
        for (int c = kFirstSum; c <= kLastSum; ++c) sum += sp->GetText(c, sp->MaxRows()).toDouble();
        cost.edit += double(clock.nsecsElapsed()) / 1e6;
        clock.start();
        sp->viewport()->repaint();
        cost.paint += double(clock.nsecsElapsed()) / 1e6;
    }
    if (sum == 0) std::printf("no sums\n");
    cost.edit /= kEdits;
    cost.paint /= kEdits;
    delete sp;
    return cost;
}

// Sums of one group and of everything, as the rows go in.
struct Sums {
    double group[kCols + 1] = {}, total[kCols + 1] = {};
    int inGroup = 0;
    void add(const QString& text, int c) { group[c] += text.toDouble(); }
    void closeGroup()
    {
        for (int c = kFirstSum; c <= kLastSum; ++c) { total[c] += group[c]; group[c] = 0; }
        inGroup = 0;
    }
};

// The rows in their final order: data rows, a subtotal after each group of
// two or more, the total row. row(r, sums) adds row r and its numbers.
template <class Row, class Summary>
void WalkFinalOrder(int n, Row row, Summary summary)
{
    Sums s;
    QString key;
    for (int r = 1; r <= n; ++r) {
        QString k = CellText(r, 1);
        if (r > 1 && k != key) {
            if (s.inGroup > 1) summary(kSubCaption, s.group, false);
            s.closeGroup();
        }
        key = k;
        row(r, s);
        ++s.inGroup;
    }
    if (s.inGroup > 1) summary(kSubCaption, s.group, false);
    s.closeGroup();
    summary(kTotalCaption, s.total, true);
}

// A baseline's model in a view scrolled to its end, its totals read through
// text(row, col) (from 0), then closed.
template <class Model, class Text>
Result ShowAndClose(Meter& m, Model* model, Text text)
{
    Result res;
    m.sample();
    auto* view = new QTableView;
    view->setModel(model);
    Paint(view);
    m.sample();
    res.rows = model->rowCount();
    for (int c = kFirstSum; c <= kLastSum; ++c) res.totals.push_back(text(res.rows - 1, c - 1).toDouble());
    delete view;
    delete model;
    res.ms = double(m.clock.nsecsElapsed()) / 1e6;
    res.peakMB = double(m.peak) / (1024.0 * 1024.0);
    return res;
}

Result RunStandard(int n)
{
    Meter m;
    auto* model = new QStandardItemModel(0, kCols);
    QFont bold;
    bold.setBold(true);
    const QBrush subBack(QColor(224, 255, 224)), totalBack(QColor(224, 240, 224));
    auto summaryRow = [&](const QString& caption, const double* v, bool total) {
        const QBrush& back = total ? totalBack : subBack;
        QList<QStandardItem*> row;
        row.reserve(kCols);
        for (int c = 1; c <= kCols; ++c) {
            auto* it = new QStandardItem(c == 1 ? caption
                                                : c <= kLastSum ? QString::number(v[c], 'f', 0) : QString());
            it->setFont(bold);
            it->setBackground(back);
            it->setEditable(false);
            row << it;
        }
        model->appendRow(row);
    };
    WalkFinalOrder(n, [&](int r, Sums& s) {
        QList<QStandardItem*> row;
        row.reserve(kCols);
        for (int c = 1; c <= kCols; ++c) {
            QString t = CellText(r, c);
            if (c >= kFirstSum && c <= kLastSum) s.add(t, c);
            row << new QStandardItem(t);
        }
        model->appendRow(row);
    }, summaryRow);
    return ShowAndClose(m, model, [&](int r, int c) { return model->item(r, c)->text(); });
}

// The texts row after row in one vector and a kind per row; the summary
// rows draw bold on colour.
class PlainModel : public QAbstractTableModel {
public:
    enum Kind : quint8 { Data, Sub, Total };
    std::vector<QString> cells;
    std::vector<Kind> kinds;

    const QString& at(int row, int col) const { return cells[size_t(row) * kCols + size_t(col)]; }
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(kinds.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : kCols; }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid()) return {};
        const Kind k = kinds[size_t(i.row())];
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return at(i.row(), i.column());
        case Qt::FontRole:
            if (k == Data) return {};
            {
                QFont f;
                f.setBold(true);
                return f;
            }
        case Qt::BackgroundRole:
            if (k == Sub) return QBrush(QColor(224, 255, 224));
            if (k == Total) return QBrush(QColor(224, 240, 224));
            return {};
        default: return {};
        }
    }
};

Result RunPlain(int n)
{
    Meter m;
    auto* model = new PlainModel;
    const size_t rows = size_t(n + n / 9 + 1);
    model->cells.reserve(rows * kCols);
    model->kinds.reserve(rows);
    auto summaryRow = [&](const QString& caption, const double* v, bool total) {
        model->cells.push_back(caption);
        for (int c = 2; c <= kCols; ++c)
            model->cells.push_back(c <= kLastSum ? QString::number(v[c], 'f', 0) : QString());
        model->kinds.push_back(total ? PlainModel::Total : PlainModel::Sub);
    };
    WalkFinalOrder(n, [&](int r, Sums& s) {
        for (int c = 1; c <= kCols; ++c) {
            model->cells.push_back(CellText(r, c));
            if (c >= kFirstSum && c <= kLastSum) s.add(model->cells.back(), c);
        }
        model->kinds.push_back(PlainModel::Data);
    }, summaryRow);
    return ShowAndClose(m, model, [&](int r, int c) { return model->at(r, c); });
}

// Each way runs in a process of its own, so that none inherits the heap
// another one left behind: bench_grid --way W --rows N prints one result.
int RunOne(const QString& way, int n)
{
    Result (*run)(int) = way == QLatin1String("spread") ? RunSpread
        : way == QLatin1String("plain")                 ? RunPlain
                                                        : RunStandard;
    run(2000);  // fonts, styles and the offscreen platform warm up untimed
    const Result r = run(n);
    std::printf("%.3f %.3f %d", r.ms, r.peakMB, r.rows);
    for (double t : r.totals) std::printf(" %.17g", t);
    std::printf("\n");
    return 0;
}

Result Spawn(const QString& way, int n)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {"--way", way, "--rows", QString::number(n)});
    p.waitForFinished(-1);
    const QStringList f = QString::fromLatin1(p.readAllStandardOutput()).trimmed().split(' ');
    Result r;
    if (f.size() < 3) return r;
    r.ms = f[0].toDouble();
    r.peakMB = f[1].toDouble();
    r.rows = f[2].toInt();
    for (int i = 3; i < f.size(); ++i) r.totals.push_back(f[i].toDouble());
    return r;
}
}

int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: bench_grid [ROWS ...]   (100000 400000 when none is given)\n");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (int w = int(args.indexOf("--way")); w > 0 && w + 1 < args.size()) {
        int rows = int(args.indexOf("--rows"));
        return RunOne(args[w + 1], rows > 0 && rows + 1 < args.size() ? args[rows + 1].toInt() : 100000);
    }
    std::vector<int> sizes;
    for (int i = 1; i < args.size(); ++i) sizes.push_back(args[i].toInt());
    if (sizes.empty()) sizes = {100000, 400000};

    bool same = true;
    std::printf("%8s %8s | %18s | %18s | %18s | %13s\n", "rows", "shown", "fpSpread ms / MB",
                "plain model ms/MB", "QStandardItem ms/MB", "fp/plain t, m");
    for (int n : sizes) {
        const Result plain = Spawn("plain", n);
        const Result spread = Spawn("spread", n);
        const Result standard = Spawn("standard", n);
        const bool eq = spread.rows > 0 && spread.rows == plain.rows && spread.rows == standard.rows
            && spread.totals == plain.totals && spread.totals == standard.totals;
        same = same && eq;
        std::printf("%8d %8d | %9.0f %8.0f | %9.0f %8.0f | %9.0f %8.0f | %6.2f %6.2f%s\n", n, spread.rows,
                    spread.ms, spread.peakMB, plain.ms, plain.peakMB, standard.ms, standard.peakMB,
                    spread.ms / plain.ms, spread.peakMB / plain.peakMB, eq ? "" : "  TOTALS DIFFER");
        std::fflush(stdout);
    }
    for (int n : sizes) {
        const EditCost e = RunEdit(n);
        std::printf("%8d rows, 9 SUM cells: one edit with the sums read %.2f ms, the repaint after it %.2f ms\n",
                    n, e.edit, e.paint);
    }
    return same ? 0 : 1;
}
