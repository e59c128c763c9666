/*
 * Runs a print job as up to two passes of the same draw callback, each set up by its own PrnInit:
 * first onto the preview window's page, then onto the printer. A job without preview goes straight
 * to the second pass.
 */
#include "print/PrnJob.h"

#include "print/FrmPrintPreview.h"
#include "print/PreviewMail.h"
#include "print/PrnPagePicture.h"
#include "print/modVBPrint.h"
#include "core/util/AppEnv.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"

#include <QPointer>

namespace PrnJob {
bool Run(const Options& o, const std::function<void(bool preview)>& draw)
{
    if (o.preview) {
        // The QPointer turns null if the window is deleted while it is shown, which the check
        // before Unload relies on.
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
        // A refused preview leaves before the printer pass, so this way out needs its own
        // PrnRestorePrinter.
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

Options PlainA4(bool preview)
{
    const QString app = AppEnv::AppTitle();
    Options o;
    o.device = VbSettings::GetSetting(app, QStringLiteral("Config"), QStringLiteral("A4일반_Printer"), QString());
    o.orgX = VbVal(VbSettings::GetSetting(app, QStringLiteral("Config"), QStringLiteral("A4일반_Margin_L"), QStringLiteral("1.5")));
    o.orgY = VbVal(VbSettings::GetSetting(app, QStringLiteral("Config"), QStringLiteral("A4일반_Margin_T"), QStringLiteral("1")));
    o.previewOrgX = o.orgX;
    o.previewOrgY = o.orgY;
    // The margins above are centimetres, so the scale unit must be too; Options starts out with
    // mode 5.
    o.scaleMode = 7;
    o.preview = preview;
    return o;
}
}
