#pragma once
// Kinds of documents that the developer command scripts/print-sample prints
// into a PDF file from the fixture firm. Each library registers the layouts
// it owns in its window registration; a kind draws one document through the
// print engine or the report templates (its printer pass goes to the file).
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class PrnTarget;

namespace PrintSamples {
// draw: prints the document; false (after saying why on stderr) when it cannot.
using Draw = std::function<bool()>;
void Register(const QString& kind, const QString& description, Draw draw);
QStringList Kinds();
QString Description(const QString& kind);
// Prints the kind with every printer pass going to pdfPath; false for an
// unknown kind or a failed print.
bool Print(const QString& kind, const QString& pdfPath);
// The longest amounts a form's fields must hold (a line of hundreds of
// millions, a statement's totals in the billions, the tax invoice's digit
// boxes full) in place of the fixture's; kinds without amounts print as ever.
void SetLongAmounts(bool on);
bool LongAmounts();
// Preview: a kind that shows a preview draws it (its first page, with the
// frame of a pre-printed form) on the sample's file instead of printing;
// kinds without one print as ever. PreviewTarget is that page while such a
// kind draws, null otherwise; tests hand a factory of their own target.
void SetPreview(bool on);
bool Preview();
PrnTarget* PreviewTarget();
void SetPreviewFactory(std::function<std::unique_ptr<PrnTarget>()> factory);
// The print library's own kinds: the statement and tax invoice frames.
void RegisterFrames();
// While a kind draws: every grid print goes straight to a printer pass
// (the sample's file); printed tells whether the last one was printed.
// The kind puts the grid print back with SpreadPrint::SetPrintHandler({}).
void GridPrintsToPrinter(bool& printed);
}
