// A workstation without a printer keeps every print as a PDF file under
// "PrintOut": the grid print, the print engine's documents and the counter
// receipt. Each file is stamped by the program's clock, and the user is told
// where it went, with a button that opens its folder.
#include "core/util/AppEnv.h"
#include "core/util/Clock.h"
#include "core/util/UserPrompt.h"
#include "pos/PosPrint.h"
#include "print/PrnPrinters.h"
#include "print/modVBPrint.h"
#include "support/TestEnv.h"
#include "ui/grid/SpreadPrint.h"
#include "ui/grid/fpSpread.h"

#include <QFileInfo>
#include <QPrinterInfo>
#include <functional>
#include <gtest/gtest.h>

namespace {
struct Road {
    const char* name;
    const char* stem;
    std::function<bool()> print;
};

bool PrintGrid()
{
    fpSpread sp;
    sp.SetMaxCols(2);
    sp.SetMaxRows(2);
    sp.SetText(1, 1, QStringLiteral("볼트"));
    return SpreadPrint::PrintSheet(&sp);
}

bool PrintDocument()
{
    modVBPrint::PrnInit(nullptr, {}, 0, 0, 1, 5);
    modVBPrint::PrintText(1, 1, QStringLiteral("거래명세표"));
    const bool ok = modVBPrint::PrnEndDoc();
    modVBPrint::ResetJob();
    return ok;
}

bool PrintReceipt()
{
    PosPrint::Job job({}, QStringLiteral("PrintReceipt"), QStringLiteral("FrmSlip_pos"));
    job.Text(1, 1, QStringLiteral("영수증"));
    const bool ok = job.Ok();
    job.End();
    return ok;
}
}

TEST(PrintWithoutAPrinter, EveryRoadStampsItsFileByTheClockAndSaysWhere)
{
    ASSERT_TRUE(QPrinterInfo::availablePrinters().isEmpty()) << "the test needs a workstation without printers";
    PrnPrinters::SetListForTests({}, {});
    PosPrint::SetDeviceFactory({});
    QStringList folders;
    UserPrompt::SetOpenHandler([&](const QString& f) { folders << f; });
    Clock::SetFixed(QDateTime(QDate(2026, 12, 14), QTime(15, 30, 45, 123)));
    const Road roads[] = {
        {"grid print", "Print", PrintGrid},
        {"print engine", "Print", PrintDocument},
        {"counter receipt", "Receipt", PrintReceipt},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        TestEnv::ResetFolders();
        Clock::SetFixed(QDateTime(QDate(2026, 12, 14), QTime(15, 30, 45, 123)));
        PrnPrinters::SetListForTests({}, {});
        const QString stem = AppEnv::AppFile(QStringLiteral("PrintOut/") + QString::fromLatin1(road.stem) +
                                             QStringLiteral("261214_153045123"));
        // The first print leaves the box with 확인, the second opens the folder.
        for (int n = 1; n <= 2; ++n) {
            TestEnv::Clear();
            folders.clear();
            if (n == 2)
                TestEnv::QueueAnswers({modMsgBox::AnsOpenFolder});
            ASSERT_TRUE(road.print());
            // Under one clock reading the second file takes the next free name.
            const QString file = stem + (n == 1 ? QStringLiteral(".pdf") : QStringLiteral("_2.pdf"));
            EXPECT_GT(QFileInfo(file).size(), 0) << file.toStdString();
            ASSERT_EQ(TestEnv::Boxes().size(), 1);
            EXPECT_EQ(TestEnv::Boxes()[0].prompt,
                      QStringLiteral("설치된 프린터가 없어 인쇄한 내용을 PDF 파일로 저장하였습니다.\r\n파일: ") + file);
            EXPECT_TRUE(TestEnv::Boxes()[0].style & modMsgBox::StyleOpenFolder);
            EXPECT_EQ(folders, n == 1 ? QStringList() : QStringList{AppEnv::AppFile(QStringLiteral("PrintOut"))});
        }
    }
    UserPrompt::SetOpenHandler({});
}
