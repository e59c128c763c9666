// The waybill numbers read back from the courier's file: the booking number
// rebuilt across the turn of the year, every row's classification on the
// database (lines and packages), and the window driven as a user drives it
// on an .xls and an .xlsx file, with the import log and its viewer.
#include "WaybillFixture.h"
#include "core/util/VbSettings.h"
#include "core/util/modMsgBox.h"
#include "import/ImportFrame.h"
#include "support/TestEnv.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/SpreadXlsx.h"
#include "ui/grid/XlsWriter.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modCMDialog.h"
#include "waybill/FrmTool_BatchInvoiceno.h"
#include "waybill/WaybillForms.h"
#include "waybill/WaybillImport.h"
#include "waybill/fPInvoice_log.h"
#include "waybill/fPPrn_Invoice.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using WaybillImport::Outcome;

// The cell holds month, day and a four-digit serial; the year is put in front. If the day in this
// year is not after today, it is this year, otherwise the one before: 12310001 read on 2027-01-05
// would lie in the future, so it becomes 2612310001. What is not eight digits with a real day
// gives an empty string.
TEST(WaybillImportRules, BookingNumberTakesTheYearInWhichItsDayHasBeen)
{
    struct Case {
        const char* cell;
        QDate today;
        const char* want;
    };
    const Case cases[] = {
        {"03150001", QDate(2027, 6, 1), "2703150001"},
        {" 01050001 ", QDate(2027, 1, 5), "2701050001"},  // today itself, blanks trimmed
        {"12310001", QDate(2027, 1, 5), "2612310001"},    // a December export read in January
        {"01060001", QDate(2027, 1, 5), "2601060001"},    // tomorrow's day: a year ago
        {"02290007", QDate(2028, 3, 1), "2802290007"},    // a leap day of this year
        {"02290007", QDate(2029, 1, 10), "2802290007"},   // ... read back the next January
        {"1231000", QDate(2027, 1, 5), ""},               // seven characters
        {"123100012", QDate(2027, 1, 5), ""},
        {"ab310001", QDate(2027, 1, 5), ""},
        {"13010001", QDate(2027, 1, 5), ""},              // no month 13
        {"04310001", QDate(2027, 5, 5), ""},              // no 31 April
        {"", QDate(2027, 1, 5), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WaybillImport::BookingNumber(QString::fromUtf8(c.cell), c.today), QString::fromUtf8(c.want))
            << c.cell << " on " << c.today.toString(Qt::ISODate).toStdString();
}

namespace {
class WaybillImportTest : public WaybillWindowsTest {
protected:
    // The open handler and the fixed clock outlive a test object, and the handlers set below hold
    // references to local variables of their test. Both are reset here even when an assertion has
    // ended the test early.
    void TearDown() override
    {
        modCMDialog::SetOpenHandler({});
        Clock::ClearFixed();
        WaybillWindowsTest::TearDown();
    }
    // Gives a line its booking number and marks it printed. Without a third argument the waybill
    // number is stored as an empty string, not as NULL.
    void Booked(const QString& code, const QString& checkno, const QString& invoiceno = {})
    {
        Exec(QStringLiteral("UPDATE sale SET checkno = '%2', invoiceno = '%3', print_ox = 1 WHERE code = '%1'")
                 .arg(code, checkno, invoiceno));
    }
    // The same for a package. The numeric code is filled in by its own arg call first, since the
    // call with several values takes strings only.
    void BookedPackage(long code, const QString& checkno, const QString& invoiceno = {})
    {
        Exec(QStringLiteral("UPDATE invoice SET checkno = '%2', invoiceno = '%3', print_ox = 1 WHERE code = %1")
                 .arg(code)
                 .arg(checkno, invoiceno));
    }
    QString WaybillOf(const QString& code) { return Text(QStringLiteral("SELECT invoiceno FROM sale WHERE code = '%1'").arg(code)); }
    QString WaybillOfPackage(long code) { return Text(QStringLiteral("SELECT invoiceno FROM invoice WHERE code = %1").arg(code)); }
};
}

// The cases run in order on the same data and build on each other: the second one is a repeat only
// because the first has written its number.
TEST_F(WaybillImportTest, EveryRowIsWrittenOnceAndOtherwiseClassified)
{
    REQUIRE_FIRM();
    // Eight equal lines that differ only in what is booked on them below. W7 gets no booking
    // number itself, only its packages do.
    for (const char* c : {"W1", "W2", "W3", "W4", "W5", "W6", "W7", "W8"})
        Sale(QString::fromLatin1(c), QStringLiteral("C00001"), QStringLiteral("P00001"), 1, 1000);
    Booked(QStringLiteral("W1"), QStringLiteral("2612310001"));
    // W2 and W3 share a booking number, and only W2 has a waybill number already.
    Booked(QStringLiteral("W2"), QStringLiteral("2612310002"), QStringLiteral("OLD-2"));
    Booked(QStringLiteral("W3"), QStringLiteral("2612310002"));
    Booked(QStringLiteral("W4"), QStringLiteral("2701040003"), QStringLiteral("WB-4"));
    // W5 and W6 also share one, but both have their waybill numbers, so nothing is left to fill.
    Booked(QStringLiteral("W5"), QStringLiteral("2701040005"), QStringLiteral("WB-5"));
    Booked(QStringLiteral("W6"), QStringLiteral("2701040005"), QStringLiteral("WB-6"));
    Booked(QStringLiteral("W8"), QStringLiteral("2701040008"));
    // Two packages of one line, each with its own booking number, one already numbered and one
    // not.
    const long p1 = Package(QStringLiteral("W7"), 1);
    const long p2 = Package(QStringLiteral("W7"), 1);
    BookedPackage(p1, QStringLiteral("2701040006"), QStringLiteral("PK-1"));
    BookedPackage(p2, QStringLiteral("2701040007"));

    // The day is passed to ImportRow, so the clock need not be fixed. Bookings of 1231 fall into
    // 2026 and those of 0104 into 2027.
    const QDate today(2027, 1, 5);
    struct Case {
        const char* booking;
        const char* waybill;
        Outcome outcome;
        // For Written the rows that took the number, otherwise the numbered or matching rows
        // found. 12310002 matches two lines but counts 1, as only W3 was empty; 01040005 counts 2.
        // Rows refused before the lookup give 0.
        int count;
        const char* line;  // the log line of row 7
    };
    // With one match already numbered, an equal waybill is Same and a different one is Conflict,
    // the case in which a parcel might go out twice. With several numbered matches the outcome is
    // Many. The last case has 31 characters, one above the limit.
    const Case cases[] = {
        {"12310001", "WB-1", Outcome::Written, 1, ""},
        {"12310001", "WB-1", Outcome::Same, 1, "[7] 행에서 2612310001는 이미 체결번호가 등록되었습니다.(단순중복)"},
        // Of two lines one has its number: only the empty one takes it.
        {"12310002", "WB-3", Outcome::Written, 1, ""},
        {"01040003", "WB-4", Outcome::Same, 1, "[7] 행에서 2701040003는 이미 체결번호가 등록되었습니다.(단순중복)"},
        {"01040003", "WB-X", Outcome::Conflict, 1, "[7] 행에서 2701040003는 이미 체결번호가 등록되었습니다.(중복배송위험)"},
        {"01040005", "WB-9", Outcome::Many, 2, "[7] 행에서 2701040005는 이미 체결번호가 등록되었습니다.(2건)"},
        // A package with its number is reported as set, like a line.
        {"01040006", "PK-1", Outcome::Same, 1, "[7] 행에서 2701040006는 이미 체결번호가 등록되었습니다.(단순중복)"},
        {"01040006", "PK-9", Outcome::Conflict, 1, "[7] 행에서 2701040006는 이미 체결번호가 등록되었습니다.(중복배송위험)"},
        {"01040007", "PK-2", Outcome::Written, 1, ""},
        // An empty waybill cell changes nothing.
        {"01040008", "", Outcome::Same, 1, "[7] 행에서 2701040008는 이미 체결번호가 등록되었습니다.(단순중복)"},
        {"01049999", "WB-0", Outcome::NotFound, 0, "[7] 행에서 2701049999로 입력된 체결번호 없음."},
        {"", "WB-0", Outcome::Malformed, 0, "[7] 행의 구분번호()가 월일과 일련번호 8자리가 아닙니다."},
        {"1304000", "WB-0", Outcome::Malformed, 0, "[7] 행의 구분번호(1304000)가 월일과 일련번호 8자리가 아닙니다."},
        {"01040008", "1234567890123456789012345678901", Outcome::TooLong, 0,
         "[7] 행에서 2701040008의 체결번호가 너무 깁니다.(최대 30자)"},
    };
    for (const Case& c : cases) {
        // The row number is not known to ImportRow; it only enters the text made by LogLine.
        const WaybillImport::RowResult r =
            WaybillImport::ImportRow(QString::fromUtf8(c.booking), QString::fromUtf8(c.waybill), today);
        EXPECT_EQ(int(r.outcome), int(c.outcome)) << c.booking << " " << c.waybill;
        EXPECT_EQ(r.count, c.count) << c.booking << " " << c.waybill;
        // A written row has an empty log line, so the log holds problems only.
        EXPECT_EQ(WaybillImport::LogLine(7, r), QString::fromUtf8(c.line)) << c.booking << " " << c.waybill;
    }
    EXPECT_EQ(WaybillOf(QStringLiteral("W1")), QStringLiteral("WB-1"));
    // W2 keeps its old number although WB-3 came in for the same booking: a number once set is not
    // overwritten.
    EXPECT_EQ(WaybillOf(QStringLiteral("W2")), QStringLiteral("OLD-2"));
    EXPECT_EQ(WaybillOf(QStringLiteral("W3")), QStringLiteral("WB-3"));
    EXPECT_EQ(WaybillOf(QStringLiteral("W4")), QStringLiteral("WB-4"));
    EXPECT_EQ(WaybillOf(QStringLiteral("W5")), QStringLiteral("WB-5"));
    // W8 was reached by an empty cell and by a number that is too long; neither may leave anything
    // behind.
    EXPECT_EQ(WaybillOf(QStringLiteral("W8")), QString());
    EXPECT_EQ(WaybillOfPackage(p1), QStringLiteral("PK-1"));
    EXPECT_EQ(WaybillOfPackage(p2), QStringLiteral("PK-2"));
}

TEST_F(WaybillImportTest, AFailedWriteIsReportedAsSuchAndLeavesTheLineAsItWas)
{
    REQUIRE_FIRM();
    Sale(QStringLiteral("W9"), QStringLiteral("C00001"), QStringLiteral("P00001"), 1, 1000);
    Booked(QStringLiteral("W9"), QStringLiteral("2701040009"));
    // The package table gone for a moment: the line's update is rolled back with it.
    Exec("RENAME TABLE invoice TO invoice_away");
    TestEnv::Clear();
    // W9 is booked and still empty, so this row would be written if both tables were there.
    const WaybillImport::RowResult r =
        WaybillImport::ImportRow(QStringLiteral("01040009"), QStringLiteral("WB-9"), QDate(2027, 1, 5));
    // Renamed back before the checks, so the table is in place again whatever they find.
    Exec("RENAME TABLE invoice_away TO invoice");
    EXPECT_EQ(int(r.outcome), int(Outcome::Failed));
    EXPECT_EQ(WaybillImport::LogLine(7, r), QStringLiteral("[7] 행에서 2701040009의 체결번호를 저장하지 못했습니다.(저장 실패)"));
    // The outcome alone would not show a half-done write; the line itself must still be empty, so
    // the same row can be imported again.
    EXPECT_EQ(WaybillOf(QStringLiteral("W9")), QString());
}

TEST_F(WaybillImportTest, TheWindowReadsTheCouriersFileAndLogsWhatItCouldNotWrite)
{
    REQUIRE_FIRM();
    // The window is given no date, so the clock decides the year of the bookings and also the date
    // and time of the log record checked below.
    Clock::SetFixed(QDateTime(QDate(2027, 1, 5), QTime(9, 30, 0)));
    for (const char* c : {"W1", "W2", "W3"})
        Sale(QString::fromLatin1(c), QStringLiteral("C00001"), QStringLiteral("P00001"), 1, 1000);
    Booked(QStringLiteral("W1"), QStringLiteral("2612310001"));
    Booked(QStringLiteral("W2"), QStringLiteral("2701040002"), QStringLiteral("WB-2"));
    // W3 stays unbooked and its package carries the number, so the file row for 01040003 can only
    // reach the package table.
    const long p = Package(QStringLiteral("W3"), 1);
    BookedPackage(p, QStringLiteral("2701040003"));

    // The courier's copy: its own columns in its own order.
    QTemporaryDir dir;
    const QString xls = dir.filePath(QStringLiteral("courier.xls"));
    {
        XlsWriter w;
        // The booking number stands last and the waybill number second, so columns taken by
        // position would be wrong. XlsWriter counts rows and columns from 0, with the header in
        // row 0.
        const QStringList head = {QStringLiteral("주문자명"), QStringLiteral("체결번호"), QStringLiteral("수량"), QStringLiteral("구분번호")};
        for (int c = 0; c < head.size(); ++c)
            w.SetText(0, c, head[c]);
        // One row for each result: a line to write, a line with another number, a package to write
        // and an unknown booking.
        const QStringList rows[] = {{QStringLiteral("한빛"), QStringLiteral("WB-1"), QStringLiteral("1"), QStringLiteral("12310001")},
                                    {QStringLiteral("한빛"), QStringLiteral("WB-X"), QStringLiteral("1"), QStringLiteral("01040002")},
                                    {QStringLiteral("한빛"), QStringLiteral("PK-3"), QStringLiteral("1"), QStringLiteral("01040003")},
                                    {QStringLiteral("한빛"), QStringLiteral("WB-0"), QStringLiteral("1"), QStringLiteral("01049999")}};
        int r = 1;
        for (const QStringList& row : rows) {
            for (int c = 0; c < row.size(); ++c)
                w.SetText(r, c, row[c]);
            ++r;
        }
        ASSERT_TRUE(w.Save(xls));
    }

    // From the waybill window's button.
    auto* waybills = qobject_cast<fPPrn_Invoice*>(FormRegistry::Get(QStringLiteral("fPPrn_Invoice")));
    ASSERT_NE(waybills, nullptr);
    waybills->Show();
    auto* cont = waybills->findChild<QPushButton*>(QStringLiteral("btnCont"));
    ASSERT_NE(cont, nullptr);
    QTest::mouseClick(cont, Qt::LeftButton);
    // Looked up only after the click, because the button is what has to bring the window up.
    auto* f = qobject_cast<FrmTool_BatchInvoiceno*>(FormRegistry::Find(QStringLiteral("FrmTool_BatchInvoiceno")));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->Visible());
    EXPECT_EQ(f->Caption(), QStringLiteral("체결번호 일괄처리"));
    ImportFrame* fr = f->Frame();

    // Takes the place of the file dialog and returns the path without asking. It refers to xls,
    // which must live as long as the handler is set.
    modCMDialog::SetOpenHandler([&](const modCMDialog::OpenRequest& r) {
        EXPECT_EQ(r.title, QStringLiteral("엑셀파일 선택"));
        return xls;
    });
    QTest::mouseClick(fr->btnGetXLSFile(), Qt::LeftButton);
    EXPECT_EQ(fr->txtPathExcel()->text(), xls);
    EXPECT_EQ(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("DataImp"), QStringLiteral("ExcelFilePath_INVOICENO")), xls);
    // The header row is not counted.
    EXPECT_EQ(fr->lblDataCnt()->text(), QStringLiteral("4"));
    // The columns are found by their headers.
    EXPECT_EQ(f->cmbColumn(0)->currentText(), QStringLiteral("구분번호"));
    EXPECT_EQ(f->cmbColumn(1)->currentText(), QStringLiteral("체결번호"));

    TestEnv::Clear();
    // The answer to the backup question has to wait in the queue before the click, as the import
    // asks during it.
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::mouseClick(fr->btnImport(), Qt::LeftButton);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("백업필수!!")));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("가져오기가 완료되었습니다.")));
    EXPECT_EQ(WaybillOf(QStringLiteral("W1")), QStringLiteral("WB-1"));
    EXPECT_EQ(WaybillOf(QStringLiteral("W2")), QStringLiteral("WB-2"));
    EXPECT_EQ(WaybillOfPackage(p), QStringLiteral("PK-3"));
    EXPECT_TRUE(fr->spList()->CellFontBold(1, 1));
    EXPECT_FALSE(fr->spList()->CellFontBold(1, 2));
    const QString log = fr->txtLog()->toPlainText();
    // Row numbers in the log are those of the file with its header: the second data row is [3],
    // the fourth is [5].
    EXPECT_TRUE(log.contains(QStringLiteral("[3] 행에서 2701040002는 이미 체결번호가 등록되었습니다.(중복배송위험)"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("[5] 행에서 2701049999로 입력된 체결번호 없음.")));
    // W1 and the package; the conflict and the unknown booking are not counted.
    EXPECT_TRUE(log.contains(QStringLiteral("2건의 자료를 가져오기 하였습니다.")));
    // One record for the whole run, not one for each row.
    EXPECT_EQ(Count(QStringLiteral("t_invoicelog")), 1);
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', c_user, mdate, mtime, updatechk) FROM t_invoicelog"),
              QStringLiteral("01|2027-01-05|09:30:00|2027-01-05 09:30:00"));
    // The record keeps only the problem lines, each ended by CR LF; the closing count shown in the
    // window is not stored.
    EXPECT_EQ(Text("SELECT bigo FROM t_invoicelog"),
              QStringLiteral("[3] 행에서 2701040002는 이미 체결번호가 등록되었습니다.(중복배송위험)\r\n"
                             "[5] 행에서 2701049999로 입력된 체결번호 없음.\r\n"));

    // The same choice on a zipped workbook with the columns elsewhere: the
    // remembered header text finds them; rows 2 to 2 only.
    const QString xlsx = dir.filePath(QStringLiteral("courier.xlsx"));
    {
        // This sheet counts from 1, so the header is row 1 and the data are rows 2 and 3.
        fpSpread sp;
        sp.SetMaxCols(2);
        sp.SetMaxRows(3);
        sp.SetText(1, 1, QStringLiteral("구분번호"));
        sp.SetText(2, 1, QStringLiteral("체결번호"));
        // Unknown booking in the first data row, then the package with the number it got in the
        // first run. Limiting the import to the second row must leave just the repeat.
        sp.SetText(1, 2, QStringLiteral("01049999"));
        sp.SetText(2, 2, QStringLiteral("WB-9"));
        sp.SetText(1, 3, QStringLiteral("01040003"));
        sp.SetText(2, 3, QStringLiteral("PK-3"));
        ASSERT_TRUE(SpreadXlsx::ExportToExcel(&sp, xlsx, QStringLiteral("Sheet1"), QString()));
    }
    modCMDialog::SetOpenHandler([&](const modCMDialog::OpenRequest&) { return xlsx; });
    QTest::mouseClick(fr->btnGetXLSFile(), Qt::LeftButton);
    EXPECT_EQ(f->cmbColumn(0)->currentText(), QStringLiteral("구분번호"));
    EXPECT_EQ(fr->lblDataCnt()->text(), QStringLiteral("2"));
    // Start and end count data rows without the header: data row 2 is row 3 of the file, hence [3]
    // in the log.
    fr->txtStartRow()->setText(QStringLiteral("2"));
    fr->txtEndRow()->setText(QStringLiteral("2"));
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::mouseClick(fr->btnImport(), Qt::LeftButton);
    EXPECT_TRUE(fr->txtLog()->toPlainText().contains(
        QStringLiteral("[3] 행에서 2701040003는 이미 체결번호가 등록되었습니다.(단순중복)")));
    // This number was in the log of the first run, so its absence shows both that the first data
    // row was skipped and that the text was cleared for the new run.
    EXPECT_FALSE(fr->txtLog()->toPlainText().contains(QStringLiteral("2701049999")));
    // A run that writes nothing still leaves its record.
    EXPECT_EQ(Count(QStringLiteral("t_invoicelog")), 2);

    // A list left on "*" is refused before anything is asked.
    f->cmbColumn(1)->setCurrentIndex(0);
    // Drops the boxes of the earlier runs; the backup question among them would spoil the check
    // that it was not asked this time.
    TestEnv::Clear();
    QTest::mouseClick(fr->btnImport(), Qt::LeftButton);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("체결번호는 필수입니다. 필드를 지정하세요.")));
    EXPECT_FALSE(TestEnv::HasBox(QStringLiteral("백업필수!!")));

    // The log viewer lists the run's problem lines under the user's name.
    auto* v = qobject_cast<fPInvoice_log*>(FormRegistry::Get(QStringLiteral("fPInvoice_log")));
    ASSERT_NE(v, nullptr);
    v->Show();
    EXPECT_EQ(v->Caption(), QStringLiteral("체결번호 처리 로그"));
    fpSpread* sp = v->spList();
    ASSERT_EQ(sp->MaxRows(), 2);
    EXPECT_EQ(sp->GetText(1, 1), QStringLiteral("2027-01-05"));
    EXPECT_EQ(sp->GetText(2, 1), QStringLiteral("09:30:00"));
    EXPECT_EQ(sp->GetText(3, 1), QStringLiteral("김철수"));
    // The stored CR LF is shown as a plain line break, and the one at the end is dropped.
    EXPECT_EQ(sp->GetText(4, 1), QStringLiteral("[3] 행에서 2701040002는 이미 체결번호가 등록되었습니다.(중복배송위험)\n"
                                                 "[5] 행에서 2701049999로 입력된 체결번호 없음."));
    EXPECT_TRUE(sp->IsColHidden(5));
}

TEST_F(WaybillImportTest, ABrokenFileIsRefusedWithAMessageAndChangesNothing)
{
    REQUIRE_FIRM();
    Sale(QStringLiteral("W1"), QStringLiteral("C00001"), QStringLiteral("P00001"), 1, 1000);
    // Booked for the current day, matching the row in the workbook below. If a broken file were
    // read after all, W1 would take WB-1 and the last checks would fail.
    Booked(QStringLiteral("W1"), Clock::Today().toString(QStringLiteral("yyMMdd")) + QStringLiteral("0001"));
    QTemporaryDir dir;
    XlsWriter w;
    w.SetText(0, 0, QStringLiteral("구분번호"));
    w.SetText(0, 1, QStringLiteral("체결번호"));
    w.SetText(1, 0, Clock::Today().toString(QStringLiteral("MMdd")) + QStringLiteral("0001"));
    w.SetText(1, 1, QStringLiteral("WB-1"));
    // Built in memory and never saved whole, so that a cut-off piece of a real workbook can be
    // written.
    const QByteArray whole = w.Build();
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // A workbook that stops after a third, plain text under the name of a workbook, and a file
    // with no bytes.
    const Case cases[] = {
        {"cut.xls", whole.left(whole.size() / 3)},
        {"text.xls", QByteArray("구분번호,체결번호\n")},
        {"empty.xls", QByteArray()},
    };
    auto* f = qobject_cast<FrmTool_BatchInvoiceno*>(FormRegistry::Get(QStringLiteral("FrmTool_BatchInvoiceno")));
    ASSERT_NE(f, nullptr);
    f->Show();
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.bytes);
        // Closed before the window opens it, so that the buffered bytes are really in the file.
        out.close();
        modCMDialog::SetOpenHandler([&](const modCMDialog::OpenRequest&) { return path; });
        TestEnv::Clear();
        QTest::mouseClick(f->Frame()->btnGetXLSFile(), Qt::LeftButton);
        EXPECT_FALSE(TestEnv::Boxes().isEmpty()) << c.name;
        EXPECT_EQ(f->Frame()->lblDataCnt()->text(), QStringLiteral("0")) << c.name;
        // With a yes at hand, an import that did get as far as its question would go on, and the
        // checks after the loop would see it.
        TestEnv::QueueAnswers({modMsgBox::AnsYes});
        QTest::mouseClick(f->Frame()->btnImport(), Qt::LeftButton);
    }
    EXPECT_EQ(WaybillOf(QStringLiteral("W1")), QString());
    EXPECT_EQ(Count(QStringLiteral("t_invoicelog")), 0);
}
