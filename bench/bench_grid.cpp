// One list window's work, done three ways side by side at 100,000 and
// 400,000 rows of 30 columns: fill, a subtotal row after each group of ten
// rows (sums of columns 2..10), a total row, scroll to the last row and
// paint, close. Ways: fpSpread as the windows use it; a QStandardItemModel
// built as a good Qt developer builds one (rows made in their final order
// with appendRow, sums taken as the rows go in); a plain QAbstractTableModel
// over vectors of texts, the fastest a Qt developer would write. The
// totals of the three are checked equal. Peak heap is the most in use above
// the start, sampled after each step. Run by hand: bench_grid [rows...]
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QHeaderView>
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
// columns 2..10, then its repaint; the mean of a few edits in ms.
double RunEdit(int n)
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
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kEdits; ++i) {
        sp->SetText(kFirstSum + i % 9, n - 3, QString::number(i));
        sp->viewport()->repaint();
    }
    const double ms = double(clock.nsecsElapsed()) / 1e6 / kEdits;
    delete sp;
    return ms;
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

Result RunStandard(int n)
{
    Result res;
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
    m.sample();
    auto* view = new QTableView;
    view->setModel(model);
    Paint(view);
    m.sample();
    res.rows = model->rowCount();
    for (int c = kFirstSum; c <= kLastSum; ++c)
        res.totals.push_back(model->item(res.rows - 1, c - 1)->text().toDouble());
    delete view;
    delete model;
    res.ms = double(m.clock.nsecsElapsed()) / 1e6;
    res.peakMB = double(m.peak) / (1024.0 * 1024.0);
    return res;
}

// Rows of texts and a kind per row; the summary rows draw bold on colour.
class PlainModel : public QAbstractTableModel {
public:
    enum Kind : quint8 { Data, Sub, Total };
    std::vector<std::vector<QString>> rows;
    std::vector<Kind> kinds;

    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : kCols; }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid()) return {};
        const Kind k = kinds[size_t(i.row())];
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return rows[size_t(i.row())][size_t(i.column())];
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
    Result res;
    Meter m;
    auto* model = new PlainModel;
    model->rows.reserve(size_t(n + n / 9 + 1));
    model->kinds.reserve(model->rows.capacity());
    auto summaryRow = [&](const QString& caption, const double* v, bool total) {
        const PlainModel::Kind kind = total ? PlainModel::Total : PlainModel::Sub;
        std::vector<QString> row(kCols);
        row[0] = caption;
        for (int c = kFirstSum; c <= kLastSum; ++c) row[size_t(c - 1)] = QString::number(v[c], 'f', 0);
        model->rows.push_back(std::move(row));
        model->kinds.push_back(kind);
    };
    WalkFinalOrder(n, [&](int r, Sums& s) {
        std::vector<QString> row(kCols);
        for (int c = 1; c <= kCols; ++c) {
            row[size_t(c - 1)] = CellText(r, c);
            if (c >= kFirstSum && c <= kLastSum) s.add(row[size_t(c - 1)], c);
        }
        model->rows.push_back(std::move(row));
        model->kinds.push_back(PlainModel::Data);
    }, summaryRow);
    m.sample();
    auto* view = new QTableView;
    view->setModel(model);
    Paint(view);
    m.sample();
    res.rows = model->rowCount();
    for (int c = kFirstSum; c <= kLastSum; ++c)
        res.totals.push_back(model->rows.back()[size_t(c - 1)].toDouble());
    delete view;
    delete model;
    res.ms = double(m.clock.nsecsElapsed()) / 1e6;
    res.peakMB = double(m.peak) / (1024.0 * 1024.0);
    return res;
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {100000, 400000};

    bool same = true;
    std::printf("%8s %8s | %18s | %18s | %18s | %13s\n", "rows", "shown", "fpSpread ms / MB",
                "plain model ms/MB", "QStandardItem ms/MB", "fp/plain t, m");
    for (int n : sizes) {
        const Result plain = RunPlain(n);
        const Result spread = RunSpread(n);
        const Result standard = RunStandard(n);
        const bool eq = spread.rows == plain.rows && spread.rows == standard.rows
            && spread.totals == plain.totals && spread.totals == standard.totals;
        same = same && eq;
        std::printf("%8d %8d | %9.0f %8.0f | %9.0f %8.0f | %9.0f %8.0f | %6.2f %6.2f%s\n", n, spread.rows,
                    spread.ms, spread.peakMB, plain.ms, plain.peakMB, standard.ms, standard.peakMB,
                    spread.ms / plain.ms, spread.peakMB / plain.peakMB, eq ? "" : "  TOTALS DIFFER");
        std::fflush(stdout);
    }
    for (int n : sizes)
        std::printf("%8d rows, 9 SUM cells: one edit and repaint %.2f ms\n", n, RunEdit(n));
    return same ? 0 : 1;
}
