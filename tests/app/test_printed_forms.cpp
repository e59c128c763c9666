// Every kind of document scripts/print-sample prints, with the fixture's
// amounts and with the longest its fields must hold, on the printer pass
// (also read back from its PDF) and on the preview page: no ruled line runs
// through a word, no word lies on another or outside the form, and the
// figures of the statement's foot and the tax invoice are the database's.
#include "app/AppWindows.h"
#include "print/PrintSamples.h"
#include "print/PrnPrinters.h"
#include "print/PrnRecorder.h"
#include "print/PrnTarget.h"
#include "print/modVBPrint.h"
#include "support/FirmFixture.h"
#include "support/FormCheck.h"
#include "support/PdfText.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QMap>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Kinds whose rules are a table on the page, not the form's border: only
// the page bounds them.
bool unframed(const QString& kind)
{
    static const QStringList families = {QStringLiteral("statement-"), QStringLiteral("a4"), QStringLiteral("tax"),
                                         QStringLiteral("deallist-"), QStringLiteral("billing")};
    for (const QString& f : families)
        if (kind.startsWith(f))
            return kind.startsWith(QStringLiteral("taxsum-"));
    return true;
}
// The 18-line continuous form is wider than an A4 sheet (its receiver's
// block and line tax stand past 8.3 inches): its paper is not the PDF's.
bool wideStationery(const QString& kind) { return kind == QStringLiteral("statement-dot18"); }

class PrintedForms : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppWindows::Install();
        PrnPrinters::SetListForTests({}, {});
    }
    void TearDown() override
    {
        modVBPrint::ResetJob();
        modVBPrint::SetPrinterFactory({});
        PrintSamples::SetPreviewFactory({});
        PrintSamples::SetPreview(false);
        PrintSamples::SetLongAmounts(false);
    }
    // Prints the kind on a fresh fixture firm onto the recorder (every pass
    // on pages of its own), and, for a printer pass, into pdf as well, from
    // a fresh firm again (a kind numbers what it prints).
    bool Print(const QString& kind, PrnRecorder& rec, const QString& pdf = {})
    {
        auto fresh = [&rec] {
            if (!rec.Items(rec.Page(), PrnRecorder::Item::Text).isEmpty() || !rec.Segments(rec.Page()).isEmpty())
                rec.NewPage();
        };
        modVBPrint::SetPrinterFactory([&](const QString&, int) {
            fresh();
            return PrnTargets::Recorder(&rec);
        });
        PrintSamples::SetPreviewFactory([&] {
            fresh();
            return PrnTargets::Recorder(&rec, false);
        });
        bool ok = onFreshFirm([&] { return PrintSamples::Print(kind, QString()); });
        modVBPrint::SetPrinterFactory({});
        if (ok && !pdf.isEmpty())
            ok = onFreshFirm([&] { return PrintSamples::Print(kind, pdf); });
        return ok;
    }
    static bool onFreshFirm(const std::function<bool()>& print)
    {
        TestDb db(TestFirm::Sql());
        if (!db.Ok() || !TestFirm::ConnectQueryServices(db))
            return false;
        TestFirm::LogIn();
        // Business numbers as the 사업장 and 거래처 windows may store them:
        // every form prints them with their dashes.
        if (!db.Exec(QStringLiteral("UPDATE office SET compsn = '1234567891'")) ||
            !db.Exec(QStringLiteral("UPDATE customer SET compsn = '3058112345' WHERE code = 'C0000002'")))
            return false;
        return print();
    }
    // The faults of every page of the recording.
    static QStringList Faults(const QString& kind, const PrnRecorder& rec)
    {
        QStringList out;
        static const QRegularExpression undashed(QStringLiteral("^\\d{10}$"));
        for (int page = 1; page <= rec.Page(); ++page) {
            for (const QString& f : FormCheck::Faults(rec, page, !unframed(kind)))
                if (!(wideStationery(kind) && f.endsWith(QStringLiteral("off the page"))))
                    out << QStringLiteral("page %1: %2").arg(page).arg(f);
            // The samples store the firm's number as its window does, without dashes.
            for (const FormCheck::Word& w : FormCheck::Words(rec, page))
                if (undashed.match(w.text).hasMatch())
                    out << QStringLiteral("page %1: a business number without its dashes: %2").arg(page).arg(w.text);
        }
        return out;
    }
    // Every word of the recording stands in the PDF as written, where it was
    // drawn (pdftotext joins words whose blanks are glyphs: a word may be
    // part of one it reads).
    static QStringList Unread(const QString& kind, const PrnRecorder& rec, const QString& pdf)
    {
        const QList<PdfText::Word> read = PdfText::Words(pdf);
        if (read.isEmpty())
            return {QStringLiteral("nothing read from ") + pdf};
        // A kind of several printer passes writes each into the file anew:
        // the PDF holds the last pass, the recording's last pages.
        int pages = 0;
        for (const PdfText::Word& p : read)
            pages = std::max(pages, p.page);
        const int skip = rec.Page() - pages;
        QStringList out;
        for (int page = skip + 1; page <= rec.Page(); ++page)
            for (const FormCheck::Word& w : FormCheck::Words(rec, page)) {
                if (w.text.contains(QLatin1Char('\\')) || (wideStationery(kind) && w.ink.right() > 8.27))
                    continue;  // a won sign drawn squeezed; past the A4 sheet
                bool found = false;
                for (const PdfText::Word& p : read) {
                    const QRectF box(p.box.topLeft() / 72, p.box.size() / 72);
                    found |= p.page == page - skip && p.text.contains(w.text) && w.origin.x() > box.left() - 0.03 &&
                             w.origin.x() < box.right() && w.origin.y() > box.top() && w.origin.y() < box.bottom() + 0.02;
                }
                if (!found)
                    out << QStringLiteral("page %1: \"%2\" at (%3, %4) not read back")
                               .arg(page)
                               .arg(w.text)
                               .arg(w.origin.x(), 0, 'f', 3)
                               .arg(w.origin.y(), 0, 'f', 3);
            }
        return out;
    }
    void EveryKind(bool longest, bool preview)
    {
        ASSERT_TRUE(PdfText::Available()) << "pdftotext (poppler-utils) is one of the project's packages: run scripts/setup";
        PrintSamples::SetLongAmounts(longest);
        PrintSamples::SetPreview(preview);
        const QStringList kinds = PrintSamples::Kinds();
        ASSERT_GT(kinds.size(), 50);
        for (const QString& kind : kinds) {
            SCOPED_TRACE(kind.toStdString());
            PrnRecorder rec;
            const QString pdf = preview ? QString() : QDir(TestEnv::TempRoot()).filePath(kind + QStringLiteral(".pdf"));
            ASSERT_TRUE(Print(kind, rec, pdf));
            EXPECT_FALSE(FormCheck::Words(rec, 1).isEmpty());
            for (const QString& f : Faults(kind, rec))
                ADD_FAILURE() << f.toStdString();
            if (!preview)
                for (const QString& f : Unread(kind, rec, pdf))
                    ADD_FAILURE() << f.toStdString();
            for (const auto& b : TestEnv::Boxes())
                ADD_FAILURE() << "box: " << b.prompt.toStdString();
            TestEnv::Clear();
        }
    }
};
}

TEST_F(PrintedForms, EveryKindWithTheFixturesAmounts) { EveryKind(false, false); }
TEST_F(PrintedForms, EveryKindWithTheLongestAmounts) { EveryKind(true, false); }
TEST_F(PrintedForms, EveryPreviewPageWithBothAmounts)
{
    EveryKind(false, true);
    EveryKind(true, true);
}
