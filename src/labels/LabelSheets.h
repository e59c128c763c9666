#pragma once
// Product labels on pre-cut label sheets in an ordinary printer: the sheet
// geometry and the texts around the bars from the label settings, positions
// filled one after the other from a start position, a new sheet when one is
// full.
#include <QList>
#include <QString>
#include <QStringList>

class PrnTarget;
class QComboBox;
class fpSpread;

namespace LabelSheets {
struct Geometry {
    int type = 1;
    double width = 0, height = 0, hgap = 0, vgap = 0, top = 0, left = 0;
    int across = 0, perSheet = 0;
    // Top-left corner of a position (0 = the first) on its sheet.
    double X(int p) const { return (width + hgap) * (p % across) + left; }
    double Y(int p) const { return (height + vgap) * (p / across) + top; }
    bool Usable() const { return across >= 1 && perSheet >= 1 && width > 0 && height > 0; }
};
// Built-in sheets 1 and 2; 0 the custom sheet of the settings.
Geometry ReadGeometry();
Geometry BuiltIn(int type);
// The sheet's labels per sheet (0 for a sheet type without sizes).
int LabelsPerSheet();
// Writes the first-use defaults when none of the label keys is stored.
void WriteFirstUseDefaults();
// Kinds of "기타출력1" to "기타출력4" (1 name, 2 barcode, 3 price, 4 other, 0
// nothing) and the layout code "기타출력5".
int ReadLabelFields(int kinds[4]);
// Fills the start positions 1 to the labels per sheet; a combo that holds
// that many already keeps its choice.
void FillStartPositions(QComboBox* cmb);

// The label list by columns: header texts and rows of cell texts (column c
// of a row at index c - 1).
struct Table {
    QStringList headers;
    QList<QStringList> rows;
    static Table FromGrid(fpSpread* grid, int lastRow);
};
struct Job {
    int barcodeCol = 4, startPos = 1, copiesCol = 6;
    QString nameHeader = QStringLiteral("상품명"), barcodeHeader = QStringLiteral("바코드"),
            priceHeader = QStringLiteral("단가"), normHeader = QStringLiteral("규격"), etcHeader = QStringLiteral("기타");
    double priceFactor = 1;
};
// Labels drawn on the target in millimetres, a new page after each full
// sheet; the target's scale mode comes back. Returns the labels drawn.
int DrawSheets(PrnTarget* t, const Table& table, const Job& job, const Geometry& g);
// The whole print job on the printer chosen for barcode labels (the
// current printer when none is chosen). False, after a message, for a sheet
// without usable sizes, a barcode that cannot be encoded or a failed job.
bool PrintLabelSheets(const Table& table, const Job& job);
// The number of labels the table prints (what the label window checks).
int CountLabels(const Table& table, const Job& job);
}
