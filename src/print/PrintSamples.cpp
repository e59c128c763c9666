#include "print/PrintSamples.h"

#include "print/PrnTarget.h"
#include "print/modPrintForm.h"
#include "print/modVBPrint.h"
#include "ui/grid/SpreadPrint.h"

#include <QMap>
#include <QPainter>

namespace {
struct Kind {
    QString description;
    PrintSamples::Draw draw;
};
bool s_long = false;
bool s_preview = false;
std::unique_ptr<PrnTarget> s_previewTarget;
std::function<std::unique_ptr<PrnTarget>()> s_previewFactory;

QMap<QString, Kind>& kinds()
{
    static QMap<QString, Kind> k;
    return k;
}

// One page with a frame, printed at the zero margins of the preview.
PrintSamples::Draw frame(std::function<void()> draw)
{
    return [draw] {
        modVBPrint::PrnInit(nullptr, {}, 0, 0, 1, 5);
        draw();
        return modVBPrint::PrnEndDoc();
    };
}
}

namespace PrintSamples {
void Register(const QString& kind, const QString& description, Draw draw)
{
    kinds().insert(kind, {description, std::move(draw)});
}

void SetPreview(bool on) { s_preview = on; }
bool Preview() { return s_preview; }
PrnTarget* PreviewTarget() { return s_previewTarget.get(); }
void SetPreviewFactory(std::function<std::unique_ptr<PrnTarget>()> factory) { s_previewFactory = std::move(factory); }
void SetLongAmounts(bool on) { s_long = on; }
bool LongAmounts() { return s_long; }

QStringList Kinds() { return kinds().keys(); }
QString Description(const QString& kind) { return kinds().value(kind).description; }

bool Print(const QString& kind, const QString& pdfPath)
{
    if (!kinds().contains(kind))
        return false;
    modVBPrint::PrnSetOutputFile(pdfPath);
    if (s_preview)
        s_previewTarget = s_previewFactory ? s_previewFactory() : PrnTargets::PdfPreview(pdfPath);
    const bool ok = kinds().value(kind).draw();
    if (s_previewTarget) {
        s_previewTarget->EndDoc();
        s_previewTarget.reset();
    }
    modVBPrint::PrnSetOutputFile({});
    return ok;
}

void GridPrintsToPrinter(bool& printed)
{
    SpreadPrint::SetPrintHandler([&printed](fpSpread* sp, const QList<int>&) {
        std::unique_ptr<PrnTarget> t = modVBPrint::MakePrinterPass(QString(), 1);
        QPainter* p = t ? t->Painter() : nullptr;
        if (!p)
            return;
        SpreadPrint::Render(sp, *p, t->Dpi(), t->Dpi(), [&] { t->NewPage(); });
        printed = modVBPrint::EndPrinterPass(t.get());
    });
}

void RegisterFrames()
{
    using namespace modVBPrint;
    Register(QStringLiteral("a4all"), QStringLiteral("A4 전체 거래명세표 양식 (일반)"),
             frame([] { Print_Form_DealList_A4All(0, 0, 0, 0); }));
    Register(QStringLiteral("a4all-barcode"), QStringLiteral("A4 전체 거래명세표 양식 (바코드 제목)"),
             frame([] { Print_Form_DealList_A4All(0, 0, -1, 0); }));
    Register(QStringLiteral("a4all-b"), QStringLiteral("A4 전체 거래명세표 양식 (B형)"),
             frame([] { Print_Form_DealList_A4All(0, 0, 0, 2); }));
    Register(QStringLiteral("a4all-c"), QStringLiteral("A4 전체 거래명세표 양식 (C형 렌즈용)"),
             frame([] { Print_Form_DealList_A4All(0, 0, 0, 3); }));
    Register(QStringLiteral("a4all-d"), QStringLiteral("A4 전체 거래명세표 양식 (D형 합계금액)"),
             frame([] { Print_Form_DealList_A4All(0, 0, 0, 4); }));
    Register(QStringLiteral("a4half"), QStringLiteral("A4 반장 거래명세표 양식 (일반)"),
             frame([] { Print_Form_DealList_A4Half(0, 0, 0); }));
    Register(QStringLiteral("a4half-remarks"), QStringLiteral("A4 반장 거래명세표 양식 (비고)"),
             frame([] { Print_Form_DealList_A4Half(0, 0, -1); }));
    Register(QStringLiteral("a4half-totals"), QStringLiteral("A4 반장 거래명세표 양식 (합계)"),
             frame([] { Print_Form_DealList_A4Half1000(0, 0, -1); }));
    Register(QStringLiteral("a4half-approval"), QStringLiteral("A4 반장 거래명세표 양식 (B형 결재란)"),
             frame([] { Print_Form_DealList_A4HalfAppr(0, 0); }));
    Register(QStringLiteral("taxbill"), QStringLiteral("세금계산서 양식"), frame([] { Print_Form_TaxBill(0, 0, 0); }));
    Register(QStringLiteral("taxbill-exempt"), QStringLiteral("계산서 (면세) 양식"),
             frame([] { Print_Form_TaxBill(0, 0, -1); }));
}
}
