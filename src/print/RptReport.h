#pragma once
// The report-template layer: a report control that takes a template file,
// the data (the firm's database or the report work database), a record
// selection, named formula values, the printer and margins, and prints the
// report on a preview window or on the printer.
//
//   RptReport Report;
//   modMain::LoadCRPTSetting(Report, "FrmPrn_bill");        // printer, margins, preview or not
//   Report.DataFiles = modReport::g_sRptDBFile;             // work-database templates
//   Report.ReportFileName = modReport::g_sRptPath + "/청구서.rpt";
//   Report.SelectionFormula = "{ordbook_m.ordno} = 12";     // firm-database templates
//   Report.SetFormulas(0, "QntDecNum = 2");
//   Report.SetFormulas(2, "계좌정보 = " + RptFormula::Quote(text));
//   Report.SetAction(1);                                    // runs it; raises VbError on failure
#include "print/RptTemplate.h"
#include <QMap>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

// A report laid out into pages.
class RptDocument {
public:
    // Reads the data and lays the pages out; raises VbError.
    RptDocument(RptTemplate tpl, const QMap<QString, QString>& formulas, const QString& selection,
                const QString& workFile, const double marginsMM[4]);
    ~RptDocument();
    int PageCount() const;
    QString Title() const { return m_tpl.title; }
    // Paper size in millimetres.
    QSizeF PaperMM() const;
    // Paints page index (0-based) on a device of dpi dots to the inch, the
    // top-left corner of the paper (or printable area) at the painter's origin.
    void PaintPage(QPainter& p, int index, double dpi) const;
    // The master rows laid out (groups).
    int GroupCount() const;
    // A column of the master row the page (0-based) belongs to; empty when
    // there is no such page or column.
    QString GroupField(int page, const QString& column) const;

    struct Placed;
    struct Page;
    struct Rows;

private:
    friend class RptEval;
    void layout();
    RptTemplate m_tpl;
    QMap<QString, QString> m_formulaText;
    QMap<QString, RptFormula::Expr> m_formulas;
    double m_margins[4];
    std::unique_ptr<Rows> m_head;
    std::vector<std::unique_ptr<Rows>> m_lines;  // per group
    std::vector<Page> m_pages;
};

class RptReport {
public:
    RptReport();
    ~RptReport();

    QString Connect;         // connection text of the firm's database (the login state's)
    QString DataFiles;       // the report work database file; empty: the open one
    QString ReportFileName;  // the template
    QString SelectionFormula;
    QString PrinterName;     // empty: the current printer
    QString WindowTitle;
    enum : int { ToWindow = 0, ToPrinter = 1 };
    int Destination = ToWindow;
    // Twips; 0 keeps the template's own margin.
    long MarginTop = 0, MarginLeft = 0, MarginRight = 0, MarginBottom = 0;
    // A document the firm sends to its customer: the preview offers to mail
    // it, to the customer whose code is the master column MailCustomerField.
    QString MailDocument, MailCustomerField;

    // Formula texts "Name = value" by index; an empty text sets nothing.
    void SetFormulas(int index, const QString& text);
    QString Formulas(int index) const { return m_formulas.value(index); }
    void ClearFormulas() { m_formulas.clear(); }
    // 1 runs the report.
    void SetAction(int action);
    // Runs the report: lays it out and shows the preview or prints; raises
    // VbError for a missing template, a formula the template lacks, a
    // selection it cannot read or a failing query. No rows: a notice, nothing printed.
    void PrintReport();
    // Lays the report out without showing or printing it.
    std::shared_ptr<RptDocument> MakeDocument() const;
    // Pages of the last run (0 when nothing was laid out); whether it was printed.
    int LastPageCount() const { return m_lastPages; }
    bool LastPrinted() const { return m_lastPrinted; }

private:
    QMap<int, QString> m_formulas;
    int m_lastPages = 0;
    bool m_lastPrinted = false;
};

namespace RptPrint {
// Prints a laid-out report on the printer (or the PDF that stands for it).
bool ToPrinter(const RptDocument& doc, const QString& printerName);
// Tests: plays the preview instead of showing it (the preview and whether to print).
using PreviewHandler = std::function<bool(const RptDocument&)>;
void SetPreviewHandler(PreviewHandler h);
// Whether the report file of a print is there; when it is not, the user is
// told its name.
bool FileThere(const QString& path);
}

namespace modMain {
// Points the report at the "A4일반" printer when one is stored, applies the
// key's margins (centimetres turned into twips, each only when above 0)
// and sends it straight to the printer when the key's "_SkipPreview" is "1".
void LoadCRPTSetting(RptReport& report, const QString& key);
}
