// Every kind of document scripts/print-sample prints, with the fixture's
// amounts, with the longest its fields must hold and with the longest names,
// on the printer pass (also read back from its PDF) and on the preview page:
// no ruled line runs through a word, no word lies on another or outside the
// form, and the figures of the statement's foot and the tax invoice are the database's.
#include "app/AppWindows.h"
#include "core/util/Clock.h"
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
class PrintedForms : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppWindows::Install();
        PrnPrinters::SetListForTests({}, {});
        // A receipt prints the time: its recording and its PDF are two
        // passes, which a second's tick would set apart.
        Clock::SetFixed(QDateTime::currentDateTime());
    }
    void TearDown() override
    {
        Clock::ClearFixed();
        modVBPrint::ResetJob();
        modVBPrint::SetPrinterFactory({});
        PrintSamples::SetPreviewFactory({});
        PrintSamples::SetPreview(false);
        PrintSamples::SetAmounts(PrintSamples::Amounts::Fixture);
        PrintSamples::SetLongParties(false);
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
            rec.SetPageInches(modVBPrint::PrnPaperInches());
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
            for (const QString& f : FormCheck::Faults(rec, page, FormCheck::FramedKind(kind)))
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
    static QStringList Unread(const PrnRecorder& rec, const QString& pdf)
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
                if (w.text.contains(QLatin1Char('\\')))
                    continue;  // a won sign drawn squeezed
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
    void EveryKind(PrintSamples::Amounts amounts, bool preview)
    {
        ASSERT_TRUE(PdfText::Available()) << "pdftotext (poppler-utils) is one of the project's packages: run scripts/setup";
        PrintSamples::SetAmounts(amounts);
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
                for (const QString& f : Unread(rec, pdf))
                    ADD_FAILURE() << f.toStdString();
            for (const auto& b : TestEnv::Boxes())
                ADD_FAILURE() << "box: " << b.prompt.toStdString();
            TestEnv::Clear();
        }
    }
};
}

using Amounts = PrintSamples::Amounts;
TEST_F(PrintedForms, EveryKindWithTheFixturesAmounts) { EveryKind(Amounts::Fixture, false); }
TEST_F(PrintedForms, EveryKindWithTheLongestAmounts) { EveryKind(Amounts::Longest, false); }
// A return: negative quantities, amounts and totals (a sign more in every
// figure), and free goods (every figure 0).
TEST_F(PrintedForms, EveryKindOfAReturn) { EveryKind(Amounts::Returns, false); }
TEST_F(PrintedForms, EveryKindWithFreeGoods) { EveryKind(Amounts::Zero, false); }
// The firm and the customer with the longest texts their windows take
// (name, representative, address, business kind and item): every party
// value inside its cell, on the printed pages and on the preview's.
TEST_F(PrintedForms, EveryKindWithTheLongestNames)
{
    PrintSamples::SetLongParties(true);
    for (const bool preview : {false, true}) {
        SCOPED_TRACE(preview ? "preview" : "printed");
        EveryKind(Amounts::Fixture, preview);
    }
}
TEST_F(PrintedForms, EveryPreviewPageWithEveryAmounts)
{
    for (const Amounts a : {Amounts::Fixture, Amounts::Longest, Amounts::Returns, Amounts::Zero}) {
        SCOPED_TRACE(int(a));
        EveryKind(a, true);
    }
}

// The 18-line continuous form stands on wide stationery (its receiver, tax
// and remarks past an A4 sheet's 8.3 inches): its printer pass is made for
// that paper, and a PDF of it has pages of the stationery's width, whole.
TEST_F(PrintedForms, TheEighteenLineFormPrintsOnItsWideStationery)
{
    const QString pdf = QDir(TestEnv::TempRoot()).filePath(QStringLiteral("dot18.pdf"));
    PrnRecorder rec;
    ASSERT_TRUE(Print(QStringLiteral("statement-dot18"), rec, pdf));
    EXPECT_NEAR(rec.PageInches().width(), 14.875, 0.001);
    const QStringList sizes = PdfText::PageSizes(pdf);
    ASSERT_FALSE(sizes.isEmpty());
    for (const QString& s : sizes)
        EXPECT_EQ(s, QStringLiteral("1071x792")) << "points: 14 7/8 by 11 inches";
    double right = 0;
    for (const FormCheck::Word& w : FormCheck::Words(rec, 1))
        right = std::max(right, w.ink.right());
    EXPECT_GT(right, 9.5) << "the receiver's block stands past an A4 sheet";
    for (const QString& f : Faults(QStringLiteral("statement-dot18"), rec) + Unread(rec, pdf))
        ADD_FAILURE() << f.toStdString();
    // The other forms keep A4.
    PrnRecorder a4;
    ASSERT_TRUE(Print(QStringLiteral("statement-dot27"), a4));
    EXPECT_NEAR(a4.PageInches().width(), 210 / 25.4, 0.001);
}
