/*
 * Keeps a table of named sample printouts and runs one on demand into a file, with or without a
 * preview target. Register and RegisterFrames fill the table; Print looks a kind up, points the
 * print engine at the path and calls the kind's draw function. The switches for preview, amounts
 * and long texts are shared by the whole program, so they must be set before the Print or Store
 * call they are meant for. The Store functions overwrite database rows with texts filled to a byte
 * count.
 */
#include "print/PrintSamples.h"

#include "core/db/modMySQL_Func.h"
#include "print/PrnTarget.h"
#include "print/modPrintForm.h"
#include "print/modVBPrint.h"
#include "ui/grid/SpreadPrint.h"

#include <QMap>
#include <QPainter>
#include <cstdio>
#include <utility>

namespace {
struct Kind {
    QString description;
    PrintSamples::Draw draw;
};
PrintSamples::Amounts s_amounts = PrintSamples::Amounts::Fixture;
bool s_longParties = false;
bool s_preview = false;
std::unique_ptr<PrnTarget> s_previewTarget;
std::function<std::unique_ptr<PrnTarget>()> s_previewFactory;

// A local static is built on first use, so kinds can be registered even during static
// initialisation.
QMap<QString, Kind>& kinds()
{
    static QMap<QString, Kind> k;
    return k;
}

// One page with a frame, printed at the zero margins of the preview.
PrintSamples::Draw frame(std::function<void()> draw)
{
    // The lambda holds its own copy of draw, since it runs long after frame has returned. The
    // frame functions report nothing, so PrnEndDoc alone decides the result.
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
    // A kind registered twice keeps the later entry.
    kinds().insert(kind, {description, std::move(draw)});
}

void SetPreview(bool on) { s_preview = on; }
bool Preview() { return s_preview; }
// Print destroys the target once the draw is over, so the pointer must not be kept beyond it.
// Outside a preview run it is null.
PrnTarget* PreviewTarget() { return s_previewTarget.get(); }
void SetPreviewFactory(std::function<std::unique_ptr<PrnTarget>()> factory) { s_previewFactory = std::move(factory); }
void SetAmounts(Amounts amounts) { s_amounts = amounts; }
Amounts AmountSet() { return s_amounts; }
// Shares its state with SetAmounts: switching off returns to Fixture, whatever set was chosen
// before.
void SetLongAmounts(bool on) { s_amounts = on ? Amounts::Longest : Amounts::Fixture; }
bool LongAmounts() { return s_amounts == Amounts::Longest; }
void SetLongParties(bool on) { s_longParties = on; }
bool LongParties() { return s_longParties; }

// Fills stem to exactly the given bytes, counting ASCII as one and other characters as two; a stem
// already that long comes back unchanged. LongProductName starts at 13 of 40, whole words bring it
// to 22, 29 and 38, and two digits fill the rest.
QString LongText(const QString& stem, int bytes)
{
    static const QString words[] = {QStringLiteral("가나다라"), QStringLiteral("마바사"), QStringLiteral("아자차카"),
                                    QStringLiteral("타파하")};
    QString t = stem;
    auto size = [](const QString& s) {
        int n = 0;
        for (const QChar c : s)
            n += c.unicode() < 0x80 ? 1 : 2;
        return n;
    };
    int k = 0;
    while (size(t + QLatin1Char(' ') + words[k % 4]) <= bytes)
        t += QLatin1Char(' ') + words[k++ % 4];
    // What is left: the next word's first characters, then a digit.
    if (size(t) + 3 <= bytes) {
        // The check asks for 3 bytes, a space and one wide character, so no text ends in a bare
        // space. A 6-byte stem with a limit of 20 reaches 15 after one word, then takes a space
        // and two characters.
        t += QLatin1Char(' ');
        for (const QChar c : words[k % 4])
            if (size(t) + 2 <= bytes)
                t += c;
    }
    while (size(t) < bytes)
        t += QLatin1Char('1');
    return t;
}

QString LongProductName() { return LongText(QStringLiteral("모나미볼펜153"), 40); }

// Does nothing and succeeds while long parties are off. The statements have no WHERE, so each one
// rewrites every row of its table. The first failure stops the loop, and updates already made are
// not undone here.
bool StoreLongProducts()
{
    if (!s_longParties)
        return true;
    const QString name = LongProductName(), size = LongText(QStringLiteral("0.7mm 흑색"), 40);
    for (const auto& [sql, values] :
         {std::pair{QStringLiteral("UPDATE sale SET pname = ?, pnorm = ?"), SqlValues{name, size}},
          std::pair{QStringLiteral("UPDATE ordbook_d SET pname = ?, pnorm = ?"), SqlValues{name, size}},
          std::pair{QStringLiteral("UPDATE taxlist_d SET pname = ?"), SqlValues{name}}}) {
        const SqlResult r = modMySQL_Func::Execute(sql, values);
        if (r.Failed()) {
            std::fprintf(stderr, "%s\n", r.ErrorText().toLocal8Bit().constData());
            return false;
        }
    }
    return true;
}

bool StoreLongParties(const QString& customerCode)
{
    if (!s_longParties)
        return true;
    const auto filled = LongText;
    auto run = [](const QString& sql, const SqlValues& v) {
        const SqlResult r = modMySQL_Func::Execute(sql, v);
        if (r.Failed())
            std::fprintf(stderr, "%s\n", r.ErrorText().toLocal8Bit().constData());
        return r.Ok();
    };
    // The customer update runs only if the office update succeeded. Values must follow the order
    // of the question marks; compsn is written in the statement, so it has no value in the list.
    return run(QStringLiteral("UPDATE office SET compname = ?, ceoname = ?, addr1 = ?, addr2 = ?, status = ?, item = ?, "
                              "telno1 = ?, fax = ? WHERE code = 1"),
               {filled(QStringLiteral("벼루상사"), 40), filled(QStringLiteral("홍길동"), 20),
                filled(QStringLiteral("서울특별시 중구 세종대로 110"), 60), filled(QStringLiteral("3층"), 40),
                filled(QStringLiteral("도소매"), 40), filled(QStringLiteral("공구"), 40), QStringLiteral("0505-1234-5678"),
                QStringLiteral("0505-1234-5679")}) &&
           run(QStringLiteral("UPDATE customer SET compname = ?, ceoname = ?, compsn = '3148104563123', addr1 = ?, addr2 = ?, "
                              "status = ?, item = ?, telno1 = ?, fax = ? WHERE code = ?"),
               {filled(QStringLiteral("(주)한빛상사"), 40), filled(QStringLiteral("김대표"), 20),
                filled(QStringLiteral("경기도 성남시 분당구 판교로 1"), 100), filled(QStringLiteral("101동"), 100),
                filled(QStringLiteral("제조"), 100), filled(QStringLiteral("기계부품"), 100), QStringLiteral("031-7000-1000"),
                QStringLiteral("031-7000-1010"), customerCode});
}

QStringList Kinds() { return kinds().keys(); }
QString Description(const QString& kind) { return kinds().value(kind).description; }

// An unknown kind fails before any state changes. The preview target must exist before the draw,
// which may fetch it through PreviewTarget. The path is cleared whether or not the draw succeeded,
// so that later prints do not go to this file.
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

// The handler keeps a reference to printed, so the caller's variable must outlive the handler. It
// is written only if a painter was obtained; otherwise it keeps the caller's value.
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
    // The last argument is nKind: -1 prints the exempt form, 0 above the tax invoice.
    Register(QStringLiteral("taxbill-exempt"), QStringLiteral("계산서 (면세) 양식"),
             frame([] { Print_Form_TaxBill(0, 0, -1); }));
}
}
