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
// The amounts a kind prints in place of the fixture's: the longest its
// fields must hold (a line of hundreds of millions, a statement's totals in
// the billions, the tax invoice's digit boxes full); a return (negative
// quantities and amounts, totals of -1,234,567,890, a line of 0); or free
// goods (every amount 0). Kinds without amounts print as ever.
enum class Amounts { Fixture, Longest, Returns, Zero };
void SetAmounts(Amounts amounts);
Amounts AmountSet();
void SetLongAmounts(bool on);
bool LongAmounts();
// The parties (the firm and the sample's customer) with the longest texts
// their columns hold (name, representative, address, business kind and item,
// phones) and a registration number of neither form (13 digits).
void SetLongParties(bool on);
bool LongParties();
// A text of stem and words filling the given code page 949 bytes (a
// Hangul character two), as long as a clerk's window lets it be typed.
QString LongText(const QString& stem, int bytes);
// Stores those texts for the firm's site 1 and the customer when they are
// asked for (a kind calls it after storing its own); true otherwise.
bool StoreLongParties(const QString& customerCode);
// Likewise the product name and size (규격) of every sale, order and
// tax invoice line (the product window's longest), when asked for; true
// otherwise. LongProductName: that name.
bool StoreLongProducts();
QString LongProductName();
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
