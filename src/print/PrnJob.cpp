#include "print/PrnJob.h"

#include "print/FrmPrintPreview.h"
#include "print/PreviewMail.h"
#include "print/PrnPagePicture.h"
#include "print/modVBPrint.h"

#include <QPointer>

namespace PrnJob {
bool Run(const Options& o, const std::function<void(bool preview)>& draw)
{
    if (o.preview) {
        QPointer<FrmPrintPreview> pv = new FrmPrintPreview;
        pv->Load();
        modVBPrint::PrnInit(pv->picPaper()->Target(), o.device, o.previewOrgX, o.previewOrgY, o.copies, o.scaleMode);
        draw(true);
        if (!o.mailDocument.isEmpty())
            PreviewMail::Offer(pv, o.mailCustomer, o.mailDocument);
        pv->ShowModal();
        const bool ok = FrmPrintPreview::LastPrnOK();
        if (pv)
            pv->Unload();
        if (!ok) {
            modVBPrint::PrnRestorePrinter();
            return false;
        }
    }
    modVBPrint::PrnInit(nullptr, o.device, o.orgX, o.orgY, o.copies, o.scaleMode);
    draw(false);
    const bool printed = modVBPrint::PrnEndDoc();
    modVBPrint::PrnRestorePrinter();
    return printed;
}
}
