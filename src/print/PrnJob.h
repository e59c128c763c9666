#pragma once
// A whole print job as the printing windows run it: the preview first (page
// 1 on the preview window), and when the user prints, the printer pass on
// the document kind's printer; without preview the printer pass alone.
//
//   PrnJob::Options o;
//   o.device = PrnSettings::Printer("거래명세표");
//   o.orgX = marginL / 2.54; o.orgY = marginT / 2.54;
//   PrnJob::Run(o, [&](bool preview) { drawPages(preview); });   // PrnNewPage between pages
#include <QString>
#include <functional>

namespace PrnJob {
struct Options {
    QString device;            // printer device name; empty: the current printer
    double orgX = 0, orgY = 0;  // origin of the printer pass, in the scale unit
    double previewOrgX = 0, previewOrgY = 0;
    short copies = 1;
    short scaleMode = 5;
    bool preview = true;
    // A document for the customer: the preview offers to mail it (PreviewMail::Offer).
    QString mailCustomer, mailDocument;
};
// Draws the job (draw receives true on the preview pass). False when the
// user closed the preview or nothing could be printed.
bool Run(const Options& o, const std::function<void(bool preview)>& draw);
// A job on the plain A4 sheet: the printer and the left and top margins
// (centimetres) of the "A4일반" settings, on the preview as on paper.
Options PlainA4(bool preview);
}
