// Barcode labels for 1,000 products: the thermal printers' command streams
// (TSPL and EPL2) and the label sheets as a PDF, each beside a plain
// baseline made in the same run (the same bytes formatted straight into a
// buffer; the same bars and texts painted straight onto a PDF writer).
//   bench_labels [--labels 1000] [--rounds 15]
// Aim: the stream of 1,000 labels under 1 s.
#include "BenchArgs.h"
#include "core/util/AppEnv.h"
#include "core/util/Cp949.h"
#include "labels/LabelSheets.h"
#include "labels/ThermalLabels.h"
#include "print/PrnTarget.h"
#include "print/modBarCodePrint.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace {
// Times the production label code against hand-written equivalents fed from one generated list of
// products. That list goes to the stream builder and its byte baseline as it stands, and is
// reshaped into a table for the sheet drawer and its painted baseline. Both PDF sides also share
// one geometry, so they place the same labels on the same grid. Building the input stays outside
// the timers; a round covers only producing the output.
double Ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

// Row i follows from i alone, so each run gets the same input. The quotes in the name make the
// quote replacement do work, and each third row has no norm, which exercises the branch that
// leaves its line out. Row 5 gets norm "5ml" and barcode 8801000000005; row 6 gets an empty norm.
QList<ThermalLabels::Row> Rows(int n)
{
    QList<ThermalLabels::Row> rows;
    for (int i = 0; i < n; ++i) {
        ThermalLabels::Row r;
        r.name = QStringLiteral("벼루 먹물 %1호 \"특\"").arg(i);
        r.norm = i % 3 ? QStringLiteral("%1ml").arg(i) : QString();
        r.barcode = QStringLiteral("880%1").arg(1000000000 + i);
        r.price = 1000 + i;
        r.copies = 1;
        rows << r;
    }
    return rows;
}

// The TSPL lines of the defaults, formatted straight into one buffer.
QByteArray Baseline(const QList<ThermalLabels::Row>& rows)
{
    QByteArray out = "SIZE 40 mm,20 mm\r\nGAP 3 mm, 0 mm\r\nHOME\r\nDENSITY 8 \r\nSPEED 2.0 \r\nDIRECTION 0 \r\n"
                     "REFERENCE 0, 0 \r\nSET CUTTER OFF \r\nSET PEEL OFF \r\n";
    for (const auto& r : rows) {
        // The name is copied first because replace() edits in place and the rows are const. A
        // double quote would end the TSPL string early, so it becomes two single quotes.
        out += "CLS \r\nSET COUNTER @1 1\r\n@1=\"" + r.barcode.toLatin1() + "\"\r\nTEXT 10,10,\"K\" ,0,1,1,\"" +
               Cp949::FromUnicode(QString(r.name).replace(u'"', QStringLiteral("''"))) + "\"\r\n";
        if (!r.norm.isEmpty())
            out += "TEXT 10,20,\"K\" ,0,1,1,\"" + Cp949::FromUnicode(r.norm) + "\"\r\n";
        out += "BARCODE 10,50,\"128M\",60,1,0,2,2,@1\r\nPRINT 1,1\r\n";
    }
    return out;
}

// The column order matters: BaselinePdf reads name, norm and barcode by position, as row[1],
// row[2] and row[3].
LabelSheets::Table Sheet(const QList<ThermalLabels::Row>& rows)
{
    LabelSheets::Table t;
    t.headers = QStringList{QStringLiteral("코드"), QStringLiteral("상품명"), QStringLiteral("규격"), QStringLiteral("바코드"),
                            QStringLiteral("단가"), QStringLiteral("매수"), QStringLiteral("관리코드")};
    for (const auto& r : rows)
        t.rows << QStringList{QString(), r.name, r.norm, r.barcode, QString::number(r.price), QStringLiteral("1"), QString()};
    return t;
}

// The same sheets painted straight: one box per bar, the texts, a page per 40.
void BaselinePdf(const QString& path, const LabelSheets::Table& t, const LabelSheets::Geometry& g)
{
    QPdfWriter pdf(path);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(600);
    QPainter p(&pdf);
    // Dots per millimetre at 600 dpi, about 23.6; the geometry is in millimetres.
    const double px = 600 / 25.4;
    p.setFont(QFont(QStringLiteral("굴림체"), 8));
    int pos = 0;
    for (const QStringList& row : t.rows) {
        // The page breaks before a label that no longer fits, not after the last that did, so a
        // count that exactly fills the sheets leaves no blank page at the end.
        if (pos == g.perSheet) {
            pdf.newPage();
            pos = 0;
        }
        const double x = g.X(pos), y = g.Y(pos);
        const QString pat = modBarCodePrint::EncodeCode128(row[3]);
        // The pattern holds one character per module, so its modules share the whole label width:
        // 40 mm over 200 modules would give 0.2 mm each.
        const double m = g.width / pat.size();
        p.drawText(QPointF(x * px, (y + 3) * px), row[1] + u'(' + row[2] + u')');
        for (qsizetype i = 0; i < pat.size(); ++i)
            if (pat[i] == u'1')
                p.fillRect(QRectF((x + i * m) * px, (y + 3.5) * px, m * px, (g.height - 7) * px), Qt::black);
        p.drawText(QPointF(x * px, (y + g.height) * px), row[3]);
        ++pos;
    }
}
}

int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: bench_labels [--labels 1000] [--rounds 15]\n");
    QTemporaryDir dir;
    // Both variables must be set before QApplication is constructed, since Qt picks its platform
    // plugin there. Settings found through XDG_CONFIG_HOME land in the temporary directory, which
    // goes away with dir.
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppEnv::Reset();
    const int n = BenchArg("--labels", QStringLiteral("1000")).toInt();
    const int rounds = BenchArg("--rounds", QStringLiteral("15")).toInt();
    const QList<ThermalLabels::Row> rows = Rows(n);
    const ThermalLabels::Settings s = ThermalLabels::Settings::Read();
    std::printf("%d labels, %d rounds\n", n, rounds);

    for (int kind : {int(ThermalLabels::Tspl), int(ThermalLabels::Epl2)}) {
        ThermalLabels::Options o;
        o.kind = kind;
        o.printPrice = true;
        std::vector<double> t;
        qsizetype bytes = 0;
        for (int i = 0; i < rounds; ++i) {
            QElapsedTimer e;
            e.start();
            for (const QByteArray& b : ThermalLabels::Blocks(rows, s, o))
                bytes = b.size();
            t.push_back(Ms(e));
        }
        ReportTimes(kind == ThermalLabels::Tspl ? "TSPL stream" : "EPL2 stream", t);
    }
    std::vector<double> base;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer e;
        e.start();
        // The volatile size keeps the result in use, so the optimizer can't drop the formatting
        // being timed.
        volatile qsizetype sz = Baseline(rows).size();
        (void)sz;
        base.push_back(Ms(e));
    }
    ReportTimes("baseline: TSPL bytes formatted", base);

    const LabelSheets::Table table = Sheet(rows);
    LabelSheets::WriteFirstUseDefaults();
    const LabelSheets::Geometry g = LabelSheets::ReadGeometry();
    // PDF rounds are fewer, but at least three for the reported times: 15 rounds give 3, 50 give
    // 10.
    const int pdfRounds = std::max(3, rounds / 5);
    std::vector<double> sheet, plain;
    qint64 sheetBytes = 0, plainBytes = 0;
    for (int i = 0; i < pdfRounds; ++i) {
        const QString a = dir.filePath(QStringLiteral("sheet.pdf")), b = dir.filePath(QStringLiteral("plain.pdf"));
        QElapsedTimer e;
        e.start();
        {
            // The inner block destroys the target before the clock is read, so its release counts
            // in the time.
            auto pdf = PrnTargets::Pdf(a);
            pdf->ResetDefaults();
            LabelSheets::Job job;
            LabelSheets::DrawSheets(pdf.get(), table, job, g);
            pdf->EndDoc();
        }
        sheet.push_back(Ms(e));
        e.restart();
        BaselinePdf(b, table, g);
        plain.push_back(Ms(e));
        sheetBytes = QFile(a).size();
        plainBytes = QFile(b).size();
    }
    ReportTimes("label sheets PDF", sheet);
    ReportTimes("baseline: bars painted on a PDF", plain);
    // Pages are rounded up: at 40 a sheet, 1,000 labels make 25 pages and 1,001 make 26. The sizes
    // are those of the last round, as each round overwrites both files.
    std::printf("PDF sizes: %lld and %lld bytes, %d pages\n", static_cast<long long>(sheetBytes),
                static_cast<long long>(plainBytes), (n + g.perSheet - 1) / g.perSheet);
    return 0;
}
