// Frames printed into a real PDF file, read back with pdftotext: the texts,
// in Korean, on their pages and where the coordinate tables put them.
#include "print/PrnPrinters.h"
#include "print/PrintSamples.h"
#include "print/modPrintForm.h"
#include "print/modVBPrint.h"
#include "support/PdfText.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {
using PdfText::Word;
const auto readWords = PdfText::Words;

const Word* find(const QList<Word>& words, const QString& text, int page, double xInch, double yInch)
{
    for (const Word& w : words)
        if (w.page == page && w.text == text && std::abs(w.box.left() - xInch * 72) < 1.5 &&
            std::abs(w.box.top() - yInch * 72) < 2.5)
            return &w;
    return nullptr;
}

class PdfReadBack : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            << "pdftotext (poppler-utils) is one of the project's packages: run scripts/setup";
        file = QDir(TestEnv::TempRoot()).filePath(QStringLiteral("frames.pdf"));
    }
    void TearDown() override { modVBPrint::ResetJob(); }
    QString file;
};
}

TEST_F(PdfReadBack, HalfStatementAndTaxInvoiceOnTwoPages)
{
    using namespace modVBPrint;
    PrnSetOutputFile(file);
    PrnInit(nullptr, {}, 0, 0, 1, 5);
    Print_Form_DealList_A4Half(0, 0, 0);
    PrintText_abs(1.0, 1.0, QStringLiteral("\\12,500"), 0, 10);
    PrnNewPage();
    Print_Form_TaxBill(0, 0, 0);
    ASSERT_TRUE(PrnEndDoc());
    PrnSetOutputFile({});
    EXPECT_EQ(PrnLastOutput(), file);

    const QList<Word> words = readWords(file);
    ASSERT_FALSE(words.isEmpty());
    int pages = 0;
    for (const Word& w : words)
        pages = std::max(pages, w.page);
    EXPECT_EQ(pages, 2);
    // Page 1: the receiver label of both copies, the copy labels and the
    // buyer's title column.
    EXPECT_TRUE(find(words, QStringLiteral("인수자"), 1, 0.5 + 5.28125, 0.40875 + 0.09375));
    EXPECT_TRUE(find(words, QStringLiteral("인수자"), 1, 0.5 + 5.28125, 6.24875 + 0.09375));
    EXPECT_TRUE(find(words, QStringLiteral("(공급자"), 1, 0.5 + 6.125, 0.40875 - 0.15625));
    EXPECT_TRUE(find(words, QStringLiteral("(공급받는자"), 1, 0.5 + 5.75, 6.24875 - 0.15625));
    EXPECT_TRUE(find(words, QStringLiteral("전미수"), 1, 0.5 + 4.5, 6.24875 + 4.71375));
    // The won sign of a backslash.
    bool won = false;
    for (const Word& w : words)
        won = won || (w.page == 1 && w.text == QStringLiteral("₩12,500") && std::abs(w.box.left() - 72) < 1.5);
    EXPECT_TRUE(won);
    // Page 2: the tax invoice, its place names one to a cell.
    EXPECT_TRUE(find(words, QStringLiteral("일련번호"), 2, 0.625 + 5.14, 0.1875 + 0.3));
    EXPECT_TRUE(find(words, QStringLiteral("외상미수금"), 2, 0.625 + 4.35, 6.0005 + 4.345));
    int places = 0;
    for (const Word& w : words)
        places += w.page == 2 && w.text == QStringLiteral("억");
    EXPECT_EQ(places, 4);  // two per copy
}

TEST_F(PdfReadBack, SampleKindsPrintWithoutAPrinter)
{
    PrnPrinters::SetListForTests({}, {});
    PrintSamples::RegisterFrames();
    for (const QString& kind : {QStringLiteral("a4all"), QStringLiteral("a4half-approval"), QStringLiteral("taxbill-exempt")}) {
        const QString out = QDir(TestEnv::TempRoot()).filePath(kind + QStringLiteral(".pdf"));
        ASSERT_TRUE(PrintSamples::Print(kind, out)) << kind.toStdString();
        const QList<Word> words = readWords(out);
        EXPECT_FALSE(words.isEmpty()) << kind.toStdString();
    }
    EXPECT_FALSE(PrintSamples::Print(QStringLiteral("없는종류"), QDir(TestEnv::TempRoot()).filePath(QStringLiteral("x.pdf"))));
    // A sample names its own file: no box about a printer.
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}
