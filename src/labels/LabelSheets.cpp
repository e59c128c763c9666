/*
 * Prints product labels on sheets by turning a table of cell texts into positioned drawing calls.
 * PrintLabelSheets reads the geometry, checks the barcodes and opens a printer pass; DrawSheets
 * then binds header texts to the label's four text places and draws row by row. Geometry and field
 * choice come from the stored settings at each job, so a changed setting counts from the next one.
 * modBarCodePrint holds the drawing target as shared state, which DrawSheets sets and clears
 * again.
 */
#include "labels/LabelSheets.h"
#include "core/util/LoginState.h"
#include "core/util/VbError.h"
#include "core/util/VbVal.h"
#include "core/util/modBasic.h"
#include "core/util/modMsgBox.h"
#include "labels/LabelSettings.h"
#include "print/PrnSettings.h"
#include "print/PrnTarget.h"
#include "print/modBarCodePrint.h"
#include "print/modVBPrint.h"
#include "ui/grid/fpSpread.h"

#include <QComboBox>

namespace LabelSheets {
namespace {
using LabelSettings::Num;
using LabelSettings::Whole;

// Maps a stored field name to its kind number; other text, such as the blank default of the fourth
// field, gives 0 and prints nothing.
int kindOf(const QString& field)
{
    if (field == QStringLiteral("상품명"))
        return 1;
    if (field == QStringLiteral("바코드"))
        return 2;
    if (field == QStringLiteral("금액"))
        return 3;
    if (field == QStringLiteral("기타"))
        return 4;
    return 0;
}
}

// A type other than 1 or 2 keeps zero sizes and counts, which Usable() rejects. Sheet 1 has 4
// across and 40 per sheet, so 10 rows; sheet 2 has 5 across and 70, so 14 rows.
Geometry BuiltIn(int type)
{
    Geometry g;
    g.type = type;
    if (type == 1) {
        g.width = 40, g.height = 23, g.hgap = 10, g.vgap = 4.6, g.across = 4, g.perSheet = 40, g.top = 13, g.left = 7;
    } else if (type == 2) {
        g.width = 35, g.height = 16, g.hgap = 5.5, g.vgap = 3.1, g.across = 5, g.perSheet = 70, g.top = 15, g.left = 3;
    }
    return g;
}

Geometry ReadGeometry()
{
    const int type = Whole(Num(QStringLiteral("CUSTOM_용지"), 1));
    Geometry g;
    if (type == 0) {
        // Missing custom sizes default to a usable sheet in millimetres.
        g.type = 0;
        g.width = Num(QStringLiteral("CUSTOM_폭"), 28);
        g.height = Num(QStringLiteral("CUSTOM_길이"), 8);
        g.hgap = Num(QStringLiteral("CUSTOM_가로간격"), 0);
        g.vgap = Num(QStringLiteral("CUSTOM_세로간격"), 7.7);
        g.across = Whole(Num(QStringLiteral("CUSTOM_단수"), 4));
        g.perSheet = Whole(Num(QStringLiteral("CUSTOM_칸수"), 40));
        g.top = Num(QStringLiteral("CUSTOM_여백위"), 8.3);
        g.left = Num(QStringLiteral("CUSTOM_여백좌"), 5.5);
    } else {
        g = BuiltIn(type);
        g.type = type;
        // The margin keys have two meanings: on a custom sheet they are the margins themselves,
        // here they are corrections added to the built-in ones. A stored top value of 2 puts sheet
        // 1 at 15 mm instead of 13.
        g.top += Num(QStringLiteral("CUSTOM_여백위"), 0);
        g.left += Num(QStringLiteral("CUSTOM_여백좌"), 0);
    }
    // X() and Y() divide by across, so a custom sheet with 0 columns counts as one column. An
    // unknown built-in type keeps its 0 and stays unusable.
    if (g.across == 0 && g.type == 0)
        g.across = 1;
    return g;
}

int LabelsPerSheet()
{
    const Geometry g = ReadGeometry();
    return g.perSheet > 0 && g.across > 0 ? g.perSheet : 0;
}

void WriteFirstUseDefaults()
{
    const QString nul = QStringLiteral("Null");
    // One stored key is enough to leave everything as it is, so a workstation's partial setup is
    // not mixed with the defaults.
    for (const char* k : {"CUSTOM_용지", "기타출력1", "기타출력2", "기타출력3", "기타출력4", "기타출력5"})
        if (LabelSettings::Get(QString::fromUtf8(k), nul) != nul)
            return;
    LabelSettings::Set(QStringLiteral("기타출력1"), QStringLiteral("상품명"));
    LabelSettings::Set(QStringLiteral("기타출력2"), QStringLiteral("금액"));
    LabelSettings::Set(QStringLiteral("기타출력3"), QStringLiteral("바코드"));
    LabelSettings::Set(QStringLiteral("CUSTOM_용지"), QStringLiteral("1"));
    LabelSettings::Set(QStringLiteral("기타출력5"), QStringLiteral("4"));
}

int ReadLabelFields(int kinds[4])
{
    WriteFirstUseDefaults();
    const char* defs[4] = {"상품명", "금액", "바코드", " "};
    for (int i = 0; i < 4; ++i)
        kinds[i] = kindOf(LabelSettings::Get(QStringLiteral("기타출력%1").arg(i + 1), QString::fromUtf8(defs[i])));
    // The fallback 3 applies when other label keys are stored but this one is not; a first use has
    // just stored 4.
    return Whole(Num(QStringLiteral("기타출력5"), 3));
}

void FillStartPositions(QComboBox* cmb)
{
    const int n = LabelsPerSheet();
    // An equal count keeps the user's choice when the settings are read again. With another count
    // the list is rebuilt and the choice goes back to position 1; an unusable sheet leaves the
    // list empty.
    if (cmb->count() == n)
        return;
    cmb->clear();
    for (int i = 1; i <= n; ++i)
        cmb->addItem(QString::number(i));
    if (n > 0)
        cmb->setCurrentIndex(0);
}

// Grid row 0 holds the captions, which bind() later compares with the header names of the job. A
// lastRow below 1 gives a table without rows.
Table Table::FromGrid(fpSpread* grid, int lastRow)
{
    Table t;
    for (int c = 1; c <= grid->MaxCols(); ++c)
        t.headers << grid->GetText(c, 0);
    for (int r = 1; r <= lastRow; ++r) {
        QStringList row;
        for (int c = 1; c <= grid->MaxCols(); ++c)
            row << grid->GetText(c, r);
        t.rows << row;
    }
    return t;
}

namespace {
// Columns count from 1. Column 0, which stands for "not bound", and columns past the end of a
// short row both read as empty text.
QString cell(const QStringList& row, int col) { return col >= 1 ? row.value(col - 1) : QString(); }

// A copiesCol of -1 means one label per row. Otherwise the result can be negative, so callers have
// to treat anything below 1 as no label.
int copiesOf(const QStringList& row, const Job& job)
{
    return job.copiesCol == -1 ? 1 : Whole(VbVal(cell(row, job.copiesCol)));
}

// Where the texts of a job come from: for each of the four places its kind and the table column
// that feeds it, 0 when none does.
struct Binding {
    int kinds[4] = {0, 0, 0, 0};
    int cols[4] = {0, 0, 0, 0};
    int normCol = 0;
    int layout = 0;
    bool normSkip = false;
};

// Connects the configured fields with the table's columns by header text. With fields name, price,
// barcode, nothing (kinds 1, 3, 2, 0) and the headers of the label list, the name is column 2, the
// price 5 and the barcode 4, so cols becomes 2, 5, 4, 0 and normCol 3. If a header occurs twice,
// the later column wins.
Binding bind(const Table& table, const Job& job)
{
    Binding b;
    b.layout = ReadLabelFields(b.kinds);
    b.normSkip = Num(QStringLiteral("규격인쇄안함"), 0) == 1;
    for (int c = 1; c <= table.headers.size(); ++c)
        if (table.headers[c - 1] == job.normHeader)
            b.normCol = c;
    for (int c = 1; c <= table.headers.size(); ++c) {
        const QString& h = table.headers[c - 1];
        const int k = h == job.nameHeader ? 1 : h == job.barcodeHeader ? 2 : h == job.priceHeader ? 3 : h == job.etcHeader ? 4 : 0;
        if (!k)
            continue;
        for (int p = 0; p < 4; ++p)
            if (b.kinds[p] == k) {
                b.cols[p] = c;
                break;
            }
    }
    // A field named twice prints at its first place only.
    for (int p = 0; p < 4; ++p)
        for (int q = 0; q < p; ++q)
            if (b.kinds[q] == b.kinds[p])
                b.cols[p] = 0;
    return b;
}

QString textOf(const Binding& b, int p, const QStringList& row, const Job& job)
{
    if (!b.cols[p])
        return {};
    const QString v = cell(row, b.cols[p]);
    switch (b.kinds[p]) {
    case 1: {
        // The norm has no place of its own: it follows the name in parentheses, unless it is blank
        // or switched off in the settings.
        const QString norm = cell(row, b.normCol).trimmed();
        return norm.isEmpty() || b.normSkip ? v : v + u'(' + norm + u')';
    }
    case 2: return v;
    case 3: return u'\\' + modBasic::FormatDecNum(VbVal(v) * job.priceFactor, modMain::AmountDecimals, true, true);
    default: return {};
    }
}
}

// Uses the same two conditions as DrawSheets, a barcode and a positive number of copies; the two
// must stay in step for the count to match what is drawn.
int CountLabels(const Table& table, const Job& job)
{
    int n = 0;
    for (const QStringList& row : table.rows)
        if (!cell(row, job.barcodeCol).isEmpty())
            n += qMax(0, copiesOf(row, job));
    return n;
}

int DrawSheets(PrnTarget* t, const Table& table, const Job& job, const Geometry& g)
{
    if (!t || !g.Usable())
        return 0;
    const Binding b = bind(table, job);
    const short oldScale = t->SetScaleMode(PrnTarget::ScaleMillimeters);
    modBarCodePrint::SetTarget(t);
    modBarCodePrint::SetOrigins(0, 0);
    t->FontName = QStringLiteral("굴림체");
    // Positions count from 0 here, start positions from 1. Start 5 on sheet 1 gives p = 4, the
    // first label of the second row at X 7 and Y 40.6 mm. A start outside the sheet falls back to
    // the first position.
    int p = job.startPos >= 1 && job.startPos <= g.perSheet ? job.startPos - 1 : 0;
    bool pageDue = false;
    int drawn = 0;
    try {
        for (const QStringList& row : table.rows) {
            const QString code = cell(row, job.barcodeCol);
            const int n = copiesOf(row, job);
            for (int i = 0; i < n && !code.isEmpty(); ++i) {
                // A full sheet is followed by a new one only when a label
                // comes for it, so the job never ends on a blank sheet.
                if (pageDue) {
                    t->NewPage();
                    pageDue = false;
                }
                QString s[4];
                for (int k = 0; k < 4; ++k)
                    s[k] = textOf(b, k, row, job);
                modBarCodePrint::DrawLabel(g.X(p), g.Y(p), g.width, g.height, 0, code, b.layout, s[0], s[1], s[2], s[3]);
                ++drawn;
                // The position runs on across rows of the table. After the last position it
                // returns to 0 and only notes that a page is due; 70 labels on a sheet of 70
                // therefore end without a second page.
                if (++p >= g.perSheet) {
                    p = 0;
                    pageDue = true;
                }
            }
        }
    } catch (...) {
        // The scale mode and the shared target are put back on failure too, so that later drawing
        // does not use a target that may be gone.
        t->SetScaleMode(oldScale);
        modBarCodePrint::SetTarget(nullptr);
        throw;
    }
    t->SetScaleMode(oldScale);
    modBarCodePrint::SetTarget(nullptr);
    return drawn;
}

bool PrintLabelSheets(const Table& table, const Job& job)
{
    const Geometry g = ReadGeometry();
    if (!g.Usable()) {
        modMsgBox::MsgInfo(QStringLiteral("라벨 용지의 크기나 칸수가 올바르지 않습니다.\r\n"
                                          "[인쇄설정]에서 용지를 확인하세요."));
        return false;
    }
    // All barcodes are checked before the printer pass is opened, so a bad one in the last row
    // does not leave a half-printed job. Rows that print nothing are not checked.
    for (const QStringList& row : table.rows) {
        const QString code = cell(row, job.barcodeCol);
        if (!code.isEmpty() && copiesOf(row, job) > 0 && modBarCodePrint::EncodeCode128(code).isEmpty()) {
            modMsgBox::MsgInfo(modBarCodePrint::UnencodableMessage(code));
            return false;
        }
    }
    auto pass = modVBPrint::MakePrinterPass(PrnSettings::Printer(PrnSettings::KindName(PrnSettings::Label)), 1);
    if (!pass) {
        modMsgBox::MsgWarn(QStringLiteral("인쇄를 시작할 수 없습니다."));
        return false;
    }
    pass->ResetDefaults();
    DrawSheets(pass.get(), table, job, g);
    return modVBPrint::EndPrinterPass(pass.get());
}
}
