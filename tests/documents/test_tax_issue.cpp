// The issue window on the fixture firm: the unissued list, the issue and
// its withdrawal against the stored lines, the print run, the deletion
// with the hub round trip on a second database, and the export sheet read
// back from the written file.
#include "TaxFixture.h"
#include "core/db/modMDBMySQL_func.h"
#include "core/util/VbSettings.h"
#include "documents/FrmPrn_taxopt.h"
#include "documents/TaxHub.h"
#include "documents/TaxKeys.h"
#include "print/FrmPrintPreview.h"
#include "print/PreviewMail.h"
#include "print/PrnRecorder.h"
#include "print/PrnTarget.h"
#include "print/modVBPrint.h"
#include "print/PrnPagePicture.h"
#include "print/modPrintForm.h"
#include "support/FormCheck.h"
#include "support/GridClicks.h"
#include "support/ShownCaptions.h"
#include "ui/grid/modExcel_sp.h"

#include <QFile>
#include <QMap>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QXmlStreamReader>

namespace {
using C = FrmPrn_tax;

// Cells of the first sheet of an .xlsx file by their A1 address.
QMap<QString, QString> ReadSheet(const QString& file)
{
    auto entry = [&](const char* name) {
        QProcess p;
        p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QString::fromLatin1(name)});
        p.waitForFinished(10000);
        return p.readAllStandardOutput();
    };
    QStringList shared;
    {
        QXmlStreamReader x(entry("xl/sharedStrings.xml"));
        QString cur;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"si")
                cur.clear();
            else if (x.isStartElement() && x.name() == u"t")
                cur += x.readElementText();
            else if (x.isEndElement() && x.name() == u"si")
                shared.append(cur);
        }
    }
    QMap<QString, QString> cells;
    QXmlStreamReader x(entry("xl/worksheets/sheet1.xml"));
    QString ref, type;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"c") {
            ref = x.attributes().value("r").toString();
            type = x.attributes().value("t").toString();
        } else if (x.isStartElement() && x.name() == u"v") {
            const QString v = x.readElementText();
            cells.insert(ref, type == u"s" ? shared.value(v.toInt()) : v);
        } else if (x.isStartElement() && x.name() == u"is") {
            x.readNextStartElement();
            cells.insert(ref, x.readElementText());
        }
    }
    return cells;
}

QString ColName(int c)
{
    QString s;
    while (c > 0) {
        s.prepend(QChar('A' + (c - 1) % 26));
        c = (c - 1) / 26;
    }
    return s;
}
}

class TaxIssueTest : public TaxTest {
protected:
    void SetUp() override
    {
        TaxTest::SetUp();
        modVBPrint::SetPrinterFactory([this](const QString&, int) {
            ++jobs;
            return PrnTargets::Recorder(&rec);
        });
        modExcel_sp::SetOpenHandler([this](const QString& f) { opened << f; });
        WorkstationSettings::Save(TaxKeys::IssueSite, QStringLiteral("1"));
    }
    void TearDown() override
    {
        modVBPrint::ResetJob();
        modVBPrint::SetPrinterFactory({});
        modExcel_sp::SetOpenHandler({});
        modMDBMySQL_func::CloseDatabase_MYSQL();
        TaxTest::TearDown();
    }
    // The options dialog confirmed with a button, then the preview answered.
    static std::function<void(TaskForm*)> Options(int button)
    {
        return [button](TaskForm* t) {
            auto* o = qobject_cast<FrmPrn_taxopt*>(t);
            ASSERT_TRUE(o);
            if (button == 0) o->btnClose()->click();
            else if (button == 2) o->btnIgnorePrint()->click();
            else o->btnPrint(button == 3 ? 1 : 0)->click();
        };
    }
    static inline bool mailOffered = false;
    static std::function<void(TaskForm*)> Preview(bool print)
    {
        return [print](TaskForm* t) {
            auto* p = qobject_cast<FrmPrintPreview*>(t);
            ASSERT_TRUE(p);
            mailOffered = !p->btnSendMail()->isHidden();
            (print ? p->btnPrint() : p->btnClose())->click();
        };
    }
    QStringList RecordedTexts() const
    {
        QStringList out;
        for (const auto& it : rec.Items())
            if (it.kind == PrnRecorder::Item::Text)
                out << it.text;
        return out;
    }
    // Sales of the road: A has a taxable and a tax-free line, B one line.
    void RoadSales()
    {
        Sale("261217010001", "C0000001", "2026-12-17", "P00001", "볼트", 10, 1000, 10000, 1000, 0, "세금계산서", "M6");
        Sale("261217010002", "C0000001", "2026-12-17", "P00002", "너트", 5, 200, 1000, 0);
        Sale("261217010003", "C0000002", "2026-12-17", "P00001", "볼트", 2, 1000, 2000, 200);
    }

    // The window shown on the road's day in detail, listed by F5.
    FrmPrn_tax* ShownInDetail()
    {
        auto* f = static_cast<FrmPrn_tax*>(FormRegistry::Get("FrmPrn_tax"));
        f->Show();
        f->optPrnType(1)->click();
        f->hmDate()->SetText1("2026-12-17");
        f->hmDate()->SetText2("2026-12-17");
        QTest::keyClick(f->spList(), Qt::Key_F5);
        return f;
    }

    PrnRecorder rec;
    int jobs = 0;
    QStringList opened;
};

TEST_F(TaxIssueTest, UnissuedListGroupsByCustomerClassAndProduct)
{
    REQUIRE_FIRM();
    Sale("261215010001", "C0000001", "2026-12-15", "P00001", "볼트", 10, 1000, 10000, 1000, 0, "세금계산서", "M6");
    Sale("261216010001", "C0000001", "2026-12-16", "P00001", "볼트", 1, 11000, 10000, 1000, 1000);
    Sale("261216010002", "C0000001", "2026-12-16", "P00002", "너트", 5, 200, 1000, 0);
    Sale("261216010003", "C0000002", "2026-12-16", "P00001", "볼트", 2, 1000, 2000, 200, 0, "전자계산서");
    Sale("261216010004", "C0000002", "2026-12-16", "P00001", "볼트", 2, 1000, 2000, 200, 0, "거래명세서");
    Sale("261216010005", "C0000002", "2026-12-16", "P00001", "볼트", 2, 1000, 2000, 200);
    Exec("UPDATE sale SET taxlistno = 'X' WHERE code = '261216010005'");
    Sale("261216010006", "C0000002", "2026-12-16", "P00001", "볼트", 2, 1000, 2000, 200);
    Exec("UPDATE sale SET gatype = 2 WHERE code = '261216010006'");
    Sale("261218010001", "C0000002", "2026-12-18", "P00001", "볼트", 2, 1000, 2000, 200);

    FrmPrn_tax* f = Open("2026-12-01", "2026-12-17", 0);
    ASSERT_EQ(DataRows(f), 3);
    // The clerk reads Korean captions; the window's own keys stay hidden.
    EXPECT_EQ(InternalCaptionsShown(f->spList()), QStringList{});
    EXPECT_EQ(f->spList()->GetText(C::cE, 0), "전자");
    // A's taxable row: two lines, a discount, so supply and tax come from the total.
    EXPECT_EQ(Cell(f, C::cCCode, 1), "C0000001");
    EXPECT_EQ(Cell(f, C::cDealDate, 1), "2026-12") << "a period of several days shows the month";
    EXPECT_EQ(Cell(f, C::cPName, 1), "볼트(M6) 외 1건");
    EXPECT_DOUBLE_EQ(VbVal(Cell(f, C::cTotal, 1)), 21000);
    EXPECT_DOUBLE_EQ(VbVal(Cell(f, C::cSupply, 1)), 19091);
    EXPECT_DOUBLE_EQ(VbVal(Cell(f, C::cVat, 1)), 1909);
    EXPECT_EQ(Cell(f, C::cPName, 2), "너트") << "the tax-free class is a row of its own";
    EXPECT_DOUBLE_EQ(VbVal(Cell(f, C::cVat, 2)), 0);
    EXPECT_EQ(Cell(f, C::cTaxCode, 2), "미발행");
    EXPECT_EQ(Cell(f, C::cRemark, 2), "담당자: 김철수");
    EXPECT_EQ(Cell(f, C::cEmail, 1), "buy@hanbit.kr");
    EXPECT_EQ(Cell(f, C::cSaleNo, 1), "1");
    EXPECT_EQ(f->htTaxSn()->Text(), "000001");
    EXPECT_EQ(f->htBookNo()->Text(), "001");
    // Subtotal rows per customer and the grand total, never marked.
    const int last = f->spList()->MaxRows();
    EXPECT_EQ(Cell(f, C::cCName, last), "[합 계]");
    EXPECT_DOUBLE_EQ(VbVal(Cell(f, C::cTotal, last)), 21000 + 1000 + 2200);
    MarkAll(f);
    EXPECT_EQ(f->MarkCount(), 3);

    // One day in detail: the lines one by one with their units.
    f = Open("2026-12-16", "2026-12-16", 1);
    ASSERT_EQ(DataRows(f), 3);
    EXPECT_EQ(Cell(f, C::cDealDate, 1), "2026-12-16");
    EXPECT_EQ(Cell(f, C::cSaleNo, 1), "261216010001");
    f = Open("2026-12-16", "2026-12-16", 0);
    EXPECT_EQ(Cell(f, C::cDealDate, 1), "2026-12-16") << "a one-day period shows the day";

    // The proof kind and the zero-total exclusion.
    f->optVatType(2)->setChecked(true);
    f->btnQuery_Click();
    EXPECT_EQ(DataRows(f), 1);
    EXPECT_EQ(Cell(f, C::cCCode, 1), "C0000002");
    f->optVatType(0)->setChecked(true);
    Exec("UPDATE customer SET compsn = '' WHERE code = 'C0000002'");
    f->fbCust()->SetCODE("C0000002");
    TestEnv::Clear();
    f->btnQuery_Click();
    EXPECT_TRUE(HasBox("해당거래처에 사업자등록번호가 설정되지 않았습니다."));
}

TEST_F(TaxIssueTest, IssuePrintsAndStampsTheMarkedLinesOnly)
{
    REQUIRE_FIRM();
    RoadSales();
    FrmPrn_tax* f = ShownInDetail();
    ASSERT_EQ(DataRows(f), 3);
    // A double click on A's code marks both of A's lines.
    emit f->spList()->DblClick(C::cCCode, 1);
    EXPECT_EQ(f->MarkCount(), 2);
    EXPECT_EQ(f->spList()->CellBackColor(C::cPName, 1), fpSpread::RGB(254, 254, 186));

    // The preview declined: the issue is taken back.
    PlayModals({Options(1), Preview(false)});
    QTest::keyClick(f->spList(), Qt::Key_F7);
    EXPECT_EQ(ModalsPlayed(), 2u);
    EXPECT_EQ(Count("taxlist_m"), 0);
    EXPECT_EQ(Count("taxlist_d"), 0);
    EXPECT_EQ(Count("sale", "taxlistno <> ''"), 0);
    EXPECT_EQ(Cell(f, C::cTaxCode, 1), "미발행");
    EXPECT_EQ(f->htTaxSn()->Text(), "000001");
    EXPECT_EQ(jobs, 0);

    // Printed: one invoice of A with both lines, in list order.
    PlayModals({Options(1), Preview(true)});
    QTest::keyClick(f->spList(), Qt::Key_F7);
    ASSERT_EQ(Count("taxlist_m"), 1);
    EXPECT_EQ(Text("SELECT code FROM taxlist_m"), "261217000101");
    EXPECT_EQ(Text("SELECT CONCAT(taxsn, '/', bookno, '/', issueno, '/', ocode, '/', part, '/', immd, '/', taxtype, '/', "
                   "ccode, '/', issuedate, '/', recved, '/', etax) FROM taxlist_m"),
              "1/1/1/1/1/0/1/C0000001/2026-12-17/1/0");
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(seq, ':', pname, ':', unit, ':', qnt, ':', amount, ':', tax) ORDER BY seq) "
                   "FROM taxlist_d"),
              "1:볼트(M6):EA:10:10000:1000,2:너트:EA:5:1000:0");
    EXPECT_EQ(Count("sale", "taxlistno = '261217000101'"), 2);
    EXPECT_EQ(Count("sale", "ccode = 'C0000002' AND taxlistno = ''"), 1);
    EXPECT_EQ(jobs, 1) << "one print job per invoice";
    // The preview offered to mail the invoice to A.
    EXPECT_TRUE(mailOffered);
    EXPECT_EQ(PreviewMail::Current().recName, Text("SELECT compname FROM customer WHERE code = 'C0000001'"));
    EXPECT_TRUE(PreviewMail::Current().subject.endsWith(QStringLiteral("세금계산서"))) << PreviewMail::Current().subject.toStdString();
    const QStringList texts = RecordedTexts();
    EXPECT_TRUE(texts.contains("214-86-54321")) << "the buyer's registration number";
    EXPECT_TRUE(texts.contains("120-81-12345")) << "the supplier's";
    EXPECT_EQ(texts.count("==== 이 하 여 백 ===="), 2) << "the marker of both copies";
    // The list is queried again: B's line is left, with the next numbers.
    EXPECT_EQ(DataRows(f), 1);
    EXPECT_EQ(f->htTaxSn()->Text(), "000002");
    EXPECT_EQ(f->htisueNo()->Text(), "002");
}

// The clerk presses F7, takes the options and closes the preview without
// printing: the rows read as they are stored. Issue date, serial, book and
// number of a withdrawn invoice are gone, and a row whose figures the run
// recomputed ("별도로 재계산" adds VAT to a tax-free line) shows its sales
// again. An invoice whose removal the server refused stays shown as issued.
TEST_F(TaxIssueTest, APreviewClosedWithoutPrintingShowsTheRowsAsStored)
{
    REQUIRE_FIRM();
    RoadSales();
    WorkstationSettings::Save(TaxKeys::VatMode, "2");
    FrmPrn_tax* f = ShownInDetail();
    ASSERT_EQ(DataRows(f), 3);
    emit f->spList()->DblClick(C::cCCode, 1);
    ASSERT_EQ(f->MarkCount(), 2);
    const auto shown = [f](int r) {
        QStringList cells;
        for (int c : {C::cTaxCode, C::cIssueDate, C::cSerial, C::cBook, C::cIssue, C::cSupply, C::cVat, C::cTotal})
            cells << f->spList()->GetText(c, r);
        return cells.join(QLatin1Char('|'));
    };
    const QString taxed = shown(1), taxFree = shown(2);
    EXPECT_EQ(taxFree, "미발행|미발행|미발행|||1000|0|1000");

    TestEnv::QueueAnswers({modMsgBox::AnsYes});  // VAT onto the tax-free line
    QString whileShown;
    PlayModals({Options(1), [&](TaskForm* t) {
                    whileShown = shown(2);
                    Preview(false)(t);
                }});
    QTest::keyClick(f->spList(), Qt::Key_F7);
    EXPECT_EQ(ModalsPlayed(), 2u);
    EXPECT_TRUE(whileShown.endsWith("|1000|100|1100")) << "the preview's invoice: " << whileShown.toStdString();
    EXPECT_TRUE(whileShown.contains("2026-12-17|000001|001|001")) << whileShown.toStdString();
    EXPECT_EQ(Count("taxlist_m"), 0);
    EXPECT_EQ(Count("sale", "taxlistno <> ''"), 0);
    EXPECT_EQ(shown(1), taxed);
    EXPECT_EQ(shown(2), taxFree) << "no issue of an invoice that is not stored, and the figures of the sale";
    EXPECT_EQ(f->MarkCount(), 2) << "the marks stay for the next run";

    // The server refuses the withdrawal: the invoice stays, and so does its issue on the row.
    WorkstationSettings::Save(TaxKeys::VatMode, "0");
    Exec("CREATE TRIGGER keep_invoice BEFORE DELETE ON taxlist_m FOR EACH ROW "
         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'kept'");
    TestEnv::Clear();
    PlayModals({Options(1), Preview(false)});
    QTest::keyClick(f->spList(), Qt::Key_F7);
    Exec("DROP TRIGGER keep_invoice");
    ASSERT_EQ(Count("taxlist_m"), 1);
    const QString code = Text("SELECT code FROM taxlist_m");
    EXPECT_EQ(Count("sale", "taxlistno = '" + code + "'"), 2);
    for (int r : {1, 2}) {
        EXPECT_EQ(Cell(f, C::cTaxCode, r), code) << r;
        EXPECT_EQ(Cell(f, C::cIssueDate, r), "2026-12-17") << r;
        EXPECT_EQ(Cell(f, C::cSerial, r), "000001") << r;
    }
    EXPECT_EQ(TestEnv::Boxes().size(), 1) << "the refusal told once";
}

TEST_F(TaxIssueTest, SummaryIssueKeepsClassesApartAndWithdrawsWhatCoversNothing)
{
    REQUIRE_FIRM();
    RoadSales();
    Sale("261201010001", "C0000001", "2026-12-01", "P00001", "볼트", 1, 1000, 1000, 100);
    FrmPrn_tax* f = Open("2026-12-01", "2026-12-17", 0);
    ASSERT_EQ(DataRows(f), 3);
    f->htTaxSn()->SetText("000010");
    f->htBookNo()->SetText("003");
    f->htisueNo()->SetText("999");
    MarkAll(f);
    // Meanwhile another workstation invoices B's line.
    Exec("UPDATE sale SET taxlistno = 'OTHER' WHERE ccode = 'C0000002'");
    PlayModals({Options(2)});
    TestEnv::Clear();
    f->btnPrint_Click();
    EXPECT_TRUE(HasBox("계산서 번호 부여중 오류가 발생했습니다."));
    ASSERT_EQ(Count("taxlist_m"), 2) << "the invoice that covers nothing is not kept";
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(code, '/', taxsn, '/', bookno, '/', issueno, '/', taxtype) ORDER BY taxsn) "
                   "FROM taxlist_m"),
              "261201000101/10/3/999/1,261201000201/11/4/1/0");
    EXPECT_EQ(Text("SELECT CONCAT(dealdate, '/', pname, '/', amount, '/', tax) FROM taxlist_d WHERE code = '261201000101'"),
              "2026-12/볼트 외 1건/11000/1100");
    EXPECT_EQ(Count("taxlist_d"), 2);
    EXPECT_EQ(Count("sale", "taxlistno = '261201000101'"), 2);
    EXPECT_EQ(Count("sale", "taxlistno = '261201000201'"), 1);
    EXPECT_EQ(Count("sale", "taxlistno = 'OTHER'"), 1);
}

TEST_F(TaxIssueTest, PerProductRowsStampTheirOwnProductAndVatModeOneSplitsTheTotal)
{
    REQUIRE_FIRM();
    Sale("261217010001", "C0000001", "2026-12-17", "P00001", "볼트", 10, 1100, 11000, 0, 0, "세금계산서", "M6");
    Exec("UPDATE sale SET tax = 1, amount = 10999 WHERE code = '261217010001'");
    Sale("261217010002", "C0000001", "2026-12-17", "P00004", "볼트", 10, 1100, 10000, 1000, 0, "세금계산서", "M6");
    WorkstationSettings::Save(TaxKeys::VatMode, "1");
    FrmPrn_tax* f = Open("2026-12-17", "2026-12-17", 2);
    ASSERT_EQ(DataRows(f), 2);
    for (int r = 1; r <= f->spList()->MaxRows(); ++r)
        if (f->spList()->GetCellTag(C::cPNameOnly, r) == "P00001")
            f->SetMark(r, true);
    EXPECT_EQ(f->MarkCount(), 1);
    PlayModals({Options(2)});
    f->btnPrint_Click();
    ASSERT_EQ(Count("taxlist_m"), 1);
    EXPECT_EQ(Count("sale", "taxlistno <> ''"), 1);
    EXPECT_EQ(Text("SELECT pcode FROM sale WHERE taxlistno <> ''"), "P00001");
    EXPECT_EQ(Text("SELECT CONCAT(amount, '/', tax) FROM taxlist_d"), "10000/1000") << "whatever the row's tax was";
}

TEST_F(TaxIssueTest, PrintRunFoldsLinesIntoTheLastSlotOnePerJob)
{
    REQUIRE_FIRM();
    // Invoice X of seven lines for A, invoice Y of one line for B.
    Exec("INSERT INTO taxlist_m (code, taxsn, bookno, issueno, ocode, part, ccode, issuedate) VALUES "
         "('X', 1, 1, 1, 1, 1, 'C0000001', '2026-12-17'), ('Y', 2, 1, 2, 1, 1, 'C0000002', '2026-12-17')");
    for (int i = 1; i <= 7; ++i)
        Exec(QStringLiteral("INSERT INTO taxlist_d (code, seq, dealdate, pname, qnt, price, amount, tax) VALUES "
                            "('X', %1, '2026-12-17', '품목%1', 1, 100, %2, 10)")
                 .arg(i)
                 .arg(i * 100));
    Exec("INSERT INTO taxlist_d (code, seq, dealdate, pname, amount, tax) VALUES ('Y', 1, '2026-12', '월합계', 500, 50)");
    auto* f = static_cast<FrmPrn_tax*>(FormRegistry::Get("FrmPrn_tax"));
    f->chkRePrn()->setChecked(true);
    f = Open("2026-12-17", "2026-12-17", 0);
    ASSERT_EQ(DataRows(f), 8);
    MarkAll(f);
    WorkstationSettings::Save(TaxKeys::SkipPreview, "1");
    PlayModals({Options(1)});
    f->btnPrint_Click();
    EXPECT_EQ(jobs, 2);
    const QStringList texts = RecordedTexts();
    EXPECT_TRUE(texts.contains("품목4"));
    EXPECT_FALSE(texts.contains("품목5"));
    EXPECT_EQ(texts.count("품목5 외2건"), 2) << "slot 5 of both copies sums lines 5 to 7";
    EXPECT_TRUE(texts.contains("12월")) << "a month line under the default date option";
    EXPECT_EQ(texts.count("==== 이 하 여 백 ===="), 2) << "only the one-line invoice has free slots";

    // Dot-matrix paper: four slots, line 4 sums lines 4 to 7.
    rec.Clear();
    jobs = 0;
    WorkstationSettings::Save(TaxKeys::PaperStyle, "2");
    MarkAll(f);
    PlayModals({Options(1)});
    f->btnPrint_Click();
    EXPECT_EQ(jobs, 2);
    EXPECT_EQ(RecordedTexts().count("품목4 외3건"), 1);
}

TEST_F(TaxIssueTest, DeletionRemovesTheHubRowOfItsIssuerFirst)
{
    REQUIRE_FIRM();
    QFile schema(qEnvironmentVariable("KORVEX_SOURCE_DIR") + "/db/hub/bill_publish.sql");
    ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
    TestDb hub(QString::fromUtf8(schema.readAll()));
    ASSERT_TRUE(hub.Ok());
    ASSERT_TRUE(hub.Exec("INSERT INTO bill_publish (idx, from_companynum, companyNum) VALUES "
                         "(7, '1208112345', '2148654321'), (8, '9999999999', '1111111111')"));
    modMDBMySQL_func::SetConnectOptions_MYSQL(0, TestDb::Socket());
    VbSettings::SaveSetting(AppEnv::AppTitle(), "전자세금계산서", "HubHost", TestDb::Host());
    VbSettings::SaveSetting(AppEnv::AppTitle(), "전자세금계산서", "HubUser", TestDb::User());
    VbSettings::SaveSetting(AppEnv::AppTitle(), "전자세금계산서", "HubDatabase", hub.Name());
    Exec("INSERT INTO taxlist_m (code, taxsn, ocode, part, ccode, issuedate, etax) VALUES "
         "('H1', 1, 1, 1, 'C0000001', '2026-12-17', 7), ('H2', 2, 1, 1, 'C0000001', '2026-12-17', 8), "
         "('P1', 3, 1, 1, 'C0000001', '2026-12-17', -1)");
    Exec("INSERT INTO taxlist_d (code, seq, pname, amount, tax) VALUES ('H1', 1, 'a', 1, 0), ('H1', 2, 'b', 1, 0), "
         "('H1', 3, 'c', 1, 0), ('H2', 1, 'd', 1, 0), ('P1', 1, 'e', 1, 0)");
    Sale("261217010001", "C0000001", "2026-12-17", "P00001", "볼트", 1, 1000, 1000, 100);
    Exec("UPDATE sale SET taxlistno = 'H1'");

    auto* f = static_cast<FrmPrn_tax*>(FormRegistry::Get("FrmPrn_tax"));
    f->chkRePrn()->setChecked(true);
    f = Open("2026-12-17", "2026-12-17", 0);
    ASSERT_EQ(DataRows(f), 5);
    EXPECT_EQ(Cell(f, C::cE, 1), "○");
    for (int r = 1; r <= f->spList()->MaxRows(); ++r)
        if (Cell(f, C::cTaxCode, r) == "P1")
            EXPECT_EQ(Cell(f, C::cETaxNo, r), "-1");
    // The second line of H1, the line of H2 (another issuer's hub row) and P1.
    for (int r = 1; r <= f->spList()->MaxRows(); ++r) {
        const QString code = Cell(f, C::cTaxCode, r), pname = Cell(f, C::cPName, r);
        if (pname == "b" || code == "H2" || code == "P1")
            f->SetMark(r, true);
    }
    TestEnv::Clear();
    f->DelTaxList();
    EXPECT_EQ(Count("taxlist_m"), 0);
    EXPECT_EQ(Count("taxlist_d"), 0) << "the whole invoice goes, whichever line was marked";
    EXPECT_EQ(Count("sale", "taxlistno = ''"), 1);
    EXPECT_EQ(hub.Scalar("SELECT GROUP_CONCAT(idx) FROM bill_publish"), "8") << "only the issuer's row is deleted";
    EXPECT_TRUE(HasBox("전자계산서 삭제를 실패하였습니다.("));
    EXPECT_TRUE(HasBox("이미 삭제 되었을수도 있습니다."));

    // A hub that cannot be reached keeps the invoice (and its sales) issued.
    Exec("INSERT INTO taxlist_m (code, taxsn, ocode, part, ccode, issuedate, etax) VALUES "
         "('H3', 4, 1, 1, 'C0000001', '2026-12-17', 9)");
    Exec("INSERT INTO taxlist_d (code, seq, pname) VALUES ('H3', 1, 'x')");
    modMDBMySQL_func::CloseDatabase_MYSQL();
    VbSettings::SaveSetting(AppEnv::AppTitle(), "전자세금계산서", "HubDatabase", "no_such_hub");
    f->btnQuery_Click();
    f->SetMark(1, true);
    TestEnv::Clear();
    f->DelTaxList();
    EXPECT_EQ(Count("taxlist_m", "code = 'H3'"), 1);
    EXPECT_TRUE(HasBox("삭제하지 못했습니다"));

    // No deletion in the unissued list or without the right.
    f->chkRePrn()->setChecked(false);
    f->DelTaxList();
    EXPECT_EQ(Count("taxlist_m", "code = 'H3'"), 1);
}

TEST_F(TaxIssueTest, ExportWritesSixtyColumnsAndMarksOnlyAfterTheFile)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO taxlist_m (code, taxsn, ocode, part, ccode, issuedate, recved, etax) VALUES "
         "('E1', 1, 1, 1, 'C0000001', '2026-12-17', 0, 0), ('E2', 2, 1, 1, 'C0000002', '2026-12-16', 1, 5)");
    Exec("INSERT INTO taxlist_d (code, seq, dealdate, pname, qnt, price, amount, tax) VALUES "
         "('E1', 1, '2026-12', '볼트 외 2건', 0, 0, 10000, 1000), ('E1', 2, '2026-12-03', '너트', 5, 200, 1000, 0), "
         "('E2', 1, '2026-12-16', '와셔', 1, 500, 500, 50)");
    auto* f = static_cast<FrmPrn_tax*>(FormRegistry::Get("FrmPrn_tax"));
    f->chkRePrn()->setChecked(true);
    f = Open("2026-12-16", "2026-12-17", 0);
    ASSERT_EQ(DataRows(f), 3);
    MarkAll(f);

    // Declined: nothing written, nothing marked.
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    EXPECT_TRUE(f->ExportETaxSheet().isEmpty());
    EXPECT_EQ(Count("taxlist_m", "etax = -1"), 0);

    const QString file = f->ExportETaxSheet();
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(opened, QStringList{file});
    const auto cells = ReadSheet(file);
    EXPECT_EQ(cells.value("A1"), "과세유형(*) (A:과세, B:영세)");
    EXPECT_EQ(cells.value("AC1"), "단가1 (길이:13.2)");
    EXPECT_EQ(cells.value("AK1"), "단가2 (길이:13.2)");
    EXPECT_EQ(cells.value("BH1"), "공급받는자 ASP이메일 (길이:40)");
    EXPECT_FALSE(cells.contains("BI1")) << "sixty columns";
    // Rows as listed: by customer name, E1's two lines then E2's.
    int e1 = 0, e2 = 0;
    for (int r = 2; r <= 4; ++r) {
        if (cells.value("E" + QString::number(r)) == "214-86-54321" && !e1) e1 = r;
        if (cells.value("E" + QString::number(r)) == "3058112345") e2 = r;
    }
    ASSERT_TRUE(e1 && e2);
    const QString a = QString::number(e1), b = QString::number(e2);
    EXPECT_EQ(cells.value("A" + a), "A");
    EXPECT_EQ(cells.value("B" + a) + cells.value("C" + a) + cells.value("D" + a), "20261217");
    EXPECT_EQ(cells.value("B" + b) + cells.value("C" + b) + cells.value("D" + b), "20261216");
    EXPECT_EQ(cells.value("G" + a), "(주)한빛상사");
    EXPECT_EQ(cells.value("I" + a), "경기도 성남시 판교로 2");
    EXPECT_EQ(cells.value("L" + a), "김대표");
    EXPECT_EQ(cells.value("O" + a), "buy@hanbit.kr");
    EXPECT_EQ(cells.value("O" + b), "b@x.kr");
    EXPECT_EQ(cells.value("W" + a), "C") << "stored as claimed";
    EXPECT_EQ(cells.value("W" + b), "R");
    EXPECT_EQ(cells.value("X" + a) + "/" + cells.value("Y" + a), "12/01") << "a month counts as its first day";
    EXPECT_EQ(cells.value("Z" + a), "볼트 외 2건");
    EXPECT_EQ(VbVal(cells.value("AD" + a)), 10000);
    EXPECT_EQ(VbVal(cells.value("AE" + a)), 1000);
    EXPECT_EQ(cells.value(ColName(33) + a), QString()) << "blocks 2 to 4 stay empty";
    EXPECT_FALSE(cells.contains("A5")) << "no empty rows after the last one";
    EXPECT_EQ(Text("SELECT etax FROM taxlist_m WHERE code = 'E1'"), "-1");
    EXPECT_EQ(Text("SELECT etax FROM taxlist_m WHERE code = 'E2'"), "5") << "a hub index is never overwritten";
}

TEST_F(TaxIssueTest, VoucherHandOverListsMarksAndStartsThePrintRun)
{
    REQUIRE_FIRM();
    RoadSales();
    // The print run's first box opens once the window has painted itself,
    // never over the voucher still showing where the window is to be.
    struct PaintsSeen : QObject {
        bool painted = false;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Paint && o->objectName() == QLatin1String("FrmPrn_tax"))
                painted = true;
            return false;
        }
    } seen;
    qApp->installEventFilter(&seen);
    bool paintedFirst = false;
    PlayModals({[&](TaskForm* o) {
        paintedFirst = seen.painted;
        Options(0)(o);
    }});
    TaskForm* t = FormRegistry::OpenWithInit(kPrnTax, TaxIssueStart{"2026-12-17", "C0000002", "(주)두리", 0, false});
    auto* f = qobject_cast<FrmPrn_tax*>(t);
    ASSERT_TRUE(f);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ModalsPlayed() == 1u; }, 10000)) << "the options dialog of the print run";
    qApp->removeEventFilter(&seen);
    EXPECT_TRUE(paintedFirst) << "the box opened before the window was drawn";
    EXPECT_EQ(DataRows(f), 1);
    EXPECT_EQ(f->MarkCount(), 1);
    EXPECT_EQ(Count("taxlist_m"), 0) << "cancelled in the options";
    EXPECT_FALSE(f->m_bCalledSub);

    // Nothing marked: the message, and no dialog.
    f->chkAllSel()->setChecked(false);
    f->chkAllSel_Click();
    PlayModals({});
    TestEnv::Clear();
    f->btnPrint_Click();
    EXPECT_TRUE(HasBox("발행할 자료가 선택되지 않았습니다."));
}

TEST_F(TaxIssueTest, HandOverByNameRunsWhenTheWindowIsShown)
{
    REQUIRE_FIRM();
    RoadSales();
    // As the sales voucher does it: period and customer by name, the flag, show.
    auto* f = static_cast<FrmPrn_tax*>(FormRegistry::Get("FrmPrn_tax"));
    f->findChild<QObject*>("hmDate")->setProperty("Text1", "2026-12-17");
    f->findChild<QObject*>("hmDate")->setProperty("Text2", "2026-12-17");
    f->fbCust()->FindName("C0000002");
    f->setProperty("m_bCalledSub", true);
    PlayModals({Options(0)});
    f->Show();
    QTest::qWait(50);
    EXPECT_EQ(ModalsPlayed(), 1u) << "listed, marked and on to the print run";
    EXPECT_EQ(f->MarkCount(), 1);
    EXPECT_FALSE(f->m_bCalledSub);
}

TEST_F(TaxIssueTest, ZeroTotalsStopTheRunAndShiftCtrlPrintsTheBlankForm)
{
    REQUIRE_FIRM();
    Sale("261217010001", "C0000001", "2026-12-17", "P00001", "볼트", 1, 0, 0, 0);
    Sale("261217010002", "C0000001", "2026-12-17", "P00001", "볼트", 1, 1000, 1000, 100);
    FrmPrn_tax* f = Open("2026-12-17", "2026-12-17", 1);
    f->chk0Skip()->setChecked(false);
    f->btnQuery_Click();
    ASSERT_EQ(DataRows(f), 2);
    MarkAll(f);
    PlayModals({});
    TestEnv::Clear();
    f->btnPrint_Click();
    EXPECT_TRUE(HasBox("발행내역중에 합계액이 [0]인 내역이 있습니다."));
    EXPECT_EQ(ModalsPlayed(), 0u) << "before the options dialog";

    // Shift and Ctrl held on the print button: the blank form, once.
    WorkstationSettings::Save(TaxKeys::PaperStyle, "1");
    QTest::mousePress(f->btnPrint(), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    QTest::mouseRelease(f->btnPrint(), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(jobs, 1);
    EXPECT_TRUE(RecordedTexts().contains("보  관  용")) << "the frame of the supplier's copy";
    EXPECT_EQ(Count("taxlist_m"), 0);
    TestEnv::Clear();
    QTest::mouseClick(f->btnPrint(), Qt::LeftButton);
    EXPECT_TRUE(HasBox("발행내역중에 합계액이 [0]인 내역이 있습니다.")) << "the next plain press is the print run";
    EXPECT_EQ(jobs, 1);
    // Dot-matrix paper has no blank form.
    WorkstationSettings::Save(TaxKeys::PaperStyle, "2");
    TestEnv::Clear();
    f->btnPrnForm_Click();
    EXPECT_TRUE(HasBox("해당양식은 빈양식인쇄를 지원하지 않습니다."));
    EXPECT_EQ(jobs, 1);
}

TEST_F(TaxIssueTest, ABlockOfRowsFlipsTheMarksOfItsListRows)
{
    REQUIRE_FIRM();
    RoadSales();
    FrmPrn_tax* f = Open("2026-12-17", "2026-12-17", 1);
    fpSpread* sp = f->spList();
    const int rows = sp->MaxRows();
    ASSERT_EQ(DataRows(f), 3);
    emit sp->BlockSelected(C::cCName, 1, C::cPName, rows);
    EXPECT_EQ(f->MarkCount(), 3) << "subtotal and total rows stay unmarked";
    EXPECT_FALSE(f->IsMarked(rows));
    EXPECT_EQ(sp->ActiveRow(), rows);
    emit sp->BlockSelected(C::cPName, 2, C::cPName, 1);
    EXPECT_EQ(f->MarkCount(), 1);
    EXPECT_FALSE(f->IsMarked(1));
}

TEST_F(TaxIssueTest, AClickOnAMarkTicksItWithTheCountAndTheRunIssuesWhatIsTicked)
{
    REQUIRE_FIRM();
    RoadSales();
    FrmPrn_tax* f = ShownInDetail();
    ASSERT_EQ(DataRows(f), 3);
    fpSpread* sp = f->spList();
    const auto marks = [&] {
        QString s;
        for (int r = 1; r <= 3; ++r)
            s += f->IsMarked(r) ? QLatin1Char('1') : QLatin1Char('0');
        return s + QLatin1Char('/') + sp->GetText(C::cMark, 0);
    };
    ClickGridCell(sp, C::cMark, 1);
    EXPECT_EQ(marks(), "100/1");
    EXPECT_EQ(sp->CellBackColor(C::cPName, 1), fpSpread::RGB(254, 254, 186));
    ClickGridCell(sp, C::cMark, 2);
    EXPECT_EQ(marks(), "110/2");
    ClickGridCell(sp, C::cMark, 1);
    EXPECT_EQ(marks(), "010/1") << "a second click clears the mark";
    EXPECT_EQ(sp->CellBackColor(C::cPName, 1), fpSpread::RGB(255, 255, 255));
    // The subtotal and total rows take no mark.
    ClickGridCell(sp, C::cMark, sp->MaxRows());
    EXPECT_FALSE(f->IsMarked(sp->MaxRows()));
    EXPECT_EQ(sp->GetText(C::cMark, 0), "1");

    // F7 issues the ticked line: A's tax-free 너트.
    PlayModals({Options(2)});
    QTest::keyClick(sp, Qt::Key_F7);
    EXPECT_EQ(ModalsPlayed(), 1u);
    ASSERT_EQ(Count("taxlist_m"), 1);
    EXPECT_EQ(Text("SELECT code FROM sale WHERE taxlistno <> ''"), "261217010002");

    // Ticked and cleared again: nothing is marked, and the run says so first.
    ASSERT_EQ(DataRows(f), 2);
    ClickGridCell(sp, C::cMark, 1);
    ClickGridCell(sp, C::cMark, 1);
    PlayModals({});
    TestEnv::Clear();
    QTest::keyClick(sp, Qt::Key_F7);
    EXPECT_TRUE(HasBox("발행할 자료가 선택되지 않았습니다."));
    EXPECT_EQ(ModalsPlayed(), 0u);
    EXPECT_EQ(Count("taxlist_m"), 1);
}

// Sales typed without an invoice kind are listed nowhere here: the window
// says why, from the menu and from the voucher's hand-over.
TEST_F(TaxIssueTest, LinesWithoutAnInvoiceKindAreNamedWhenNothingIsListed)
{
    REQUIRE_FIRM();
    const QString why = QStringLiteral("증빙서류가 세금계산서, 전자계산서, 면세계산서, 비메일전용 중 하나가 아니어서");
    const QString where = QStringLiteral("매출관리 → 매출전표 등록에서 그 줄의 [증빙서류] 칸");
    Sale("261217010001", "C0000002", "2026-12-17", "P00001", "볼트", 2, 1000, 2000, 200, 0, QString());
    Sale("261217010002", "C0000002", "2026-12-17", "P00001", "볼트", 1, 1000, 1000, 100, 0, "거래명세서");
    Sale("261216010001", "C0000002", "2026-12-16", "P00001", "볼트", 1, 1000, 1000, 100, 0, QString());
    auto* f = static_cast<FrmPrn_tax*>(FormRegistry::Get("FrmPrn_tax"));
    f->Show();
    f->hmDate()->SetText1("2026-12-17");
    f->hmDate()->SetText2("2026-12-17");
    TestEnv::Clear();
    QTest::keyClick(f->spList(), Qt::Key_F5);
    EXPECT_EQ(DataRows(f), 0);
    EXPECT_TRUE(HasBox(QStringLiteral("이 기간의 매출 2건은 ") + why)) << "the two lines of the period";
    EXPECT_TRUE(HasBox(where));

    // A period with no sales at all: the plain notice, no box.
    f->hmDate()->SetText1("2026-12-10");
    f->hmDate()->SetText2("2026-12-10");
    TestEnv::Clear();
    QTest::keyClick(f->spList(), Qt::Key_F5);
    EXPECT_FALSE(HasBox(why));
    f->Unload();

    // The voucher's 계산서 F11 for the customer and day.
    PlayModals({});
    TestEnv::Clear();
    TaskForm* t = FormRegistry::OpenWithInit(kPrnTax, TaxIssueStart{"2026-12-16", "C0000002", "(주)두리", 0, false});
    ASSERT_TRUE(qobject_cast<FrmPrn_tax*>(t));
    // listed once the window has drawn itself
    EXPECT_TRUE(QTest::qWaitFor([&] { return HasBox(QStringLiteral("이 기간의 매출 1건은 ") + why); }, 10000));
    EXPECT_EQ(ModalsPlayed(), 0u) << "no print run";

    // With the kind set on the line it is listed.
    Exec("UPDATE sale SET proof = '세금계산서' WHERE code = '261216010001'");
    auto* g = static_cast<FrmPrn_tax*>(t);
    TestEnv::Clear();
    g->btnQuery_Click();
    EXPECT_EQ(DataRows(g), 1);
    EXPECT_FALSE(HasBox(why));
}

// The clerk's road: 세금계산서 발행, 발행 F7, the options, the preview of the
// pre-printed A4 form. On the preview page no word crosses a rule or stands
// outside the form, each value is in its box, and its figures are the
// stored invoice's.
TEST_F(TaxIssueTest, ThePreviewPageKeepsEveryWordInsideItsBoxWithTheStoredFigures)
{
    REQUIRE_FIRM();
    // The firm's number as the 사업장 window stores it, the customer's as the 거래처 window does.
    Exec("UPDATE office SET compsn = '1234567891' WHERE code = 1");
    Exec("UPDATE customer SET compsn = '314-81-04563' WHERE code = 'C0000001'");
    WorkstationSettings::Save(TaxKeys::PaperStyle, QStringLiteral("0"));
    Sale("261217010001", "C0000001", "2026-12-17", "P00001", "모나미볼펜153(0.7mm 흑)", 10, 1000, 10000, 1000);
    Sale("261217010002", "C0000001", "2026-12-17", "P00002", "노트", 4, 1000, 4000, 400);
    auto* f = static_cast<FrmPrn_tax*>(FormRegistry::Get("FrmPrn_tax"));
    f->Show();
    f->optPrnType(0)->click();  // one line a customer: the first item and the count of the others
    f->hmDate()->SetText1("2026-12-17");
    f->hmDate()->SetText2("2026-12-17");
    QTest::keyClick(f->spList(), Qt::Key_F5);
    ASSERT_EQ(DataRows(f), 1);
    emit f->spList()->DblClick(C::cCCode, 1);
    ASSERT_EQ(f->MarkCount(), 1);

    PrnRecorder page(PrnPagePicture::Dpi());
    PlayModals({Options(1), [&](TaskForm* t) {
                    auto* p = qobject_cast<FrmPrintPreview*>(t);
                    ASSERT_TRUE(p);
                    {
                        QPainter painter(&page);
                        p->picPaper()->Play(painter);
                    }
                    p->btnPrint()->click();
                }});
    QTest::keyClick(f->spList(), Qt::Key_F7);
    ASSERT_EQ(ModalsPlayed(), 2u);
    ASSERT_EQ(Count("taxlist_m"), 1);
    const double supply = Text("SELECT SUM(amount) FROM taxlist_d").toDouble(), tax = Text("SELECT SUM(tax) FROM taxlist_d").toDouble();
    EXPECT_EQ(supply, 14000);
    EXPECT_EQ(tax, 1400);

    for (const QString& fault : FormCheck::Faults(page, 1))
        ADD_FAILURE() << fault.toStdString();
    // The words of the page where their ink stands.
    QMap<QString, QList<QRectF>> at;
    const QList<FormCheck::Word> words = FormCheck::Words(page, 1);
    for (const FormCheck::Word& w : words)
        at[w.text] << w.ink;
    // Both copies: the total in the total-amount box, the word between
    // "이 금액을" and "함.", the item on one line inside its cell, both
    // numbers in one form, the digit boxes the stored supply and tax.
    const QString total = QStringLiteral("￦") + QString::number(supply + tax, 'f', 0).insert(2, QLatin1Char(','));
    ASSERT_EQ(total, QStringLiteral("￦15,400"));
    ASSERT_EQ(at.value(total).size(), 2);
    ASSERT_EQ(at.value(QStringLiteral("영수")).size(), 2);
    const QStringList item = {QStringLiteral("모나미볼펜153(0.7mm"), QStringLiteral("흑)"), QStringLiteral("외"), QStringLiteral("1건")};
    for (const QString& part : item)
        ASSERT_EQ(at.value(part).size(), 2) << part.toStdString();
    for (short copy = 0; copy < 2; ++copy) {
        const QRectF box = modVBPrint::TaxBillTotalBox(copy), gap = modVBPrint::TaxBillWordBox(copy);
        EXPECT_TRUE(box.contains(at.value(total).at(copy))) << copy;
        EXPECT_TRUE(gap.adjusted(0, -0.01, 0, 0.02).contains(at.value(QStringLiteral("영수")).at(copy))) << copy;
        const QRectF first = at.value(item.first()).at(copy), last = at.value(item.last()).at(copy);
        EXPECT_GT(first.left(), modVBPrint::TaxBillColumn(0.4375) / 15) << copy;
        EXPECT_LT(last.right(), modVBPrint::TaxBillColumn(2.5) / 15) << copy;
        EXPECT_NEAR(first.bottom(), last.bottom(), 0.03) << "one line, copy " << copy;
        // The footer of the copy under its frame, above the cut line between the copies.
        for (const QString& foot : {QStringLiteral("벼루솔CS"), QStringLiteral("프로그램.용지문의:")}) {
            ASSERT_EQ(at.value(foot).size(), 2) << foot.toStdString();
            const QRectF ink = at.value(foot).at(copy);
            EXPECT_GT(ink.top(), box.bottom()) << foot.toStdString() << ", copy " << copy;
            EXPECT_LT(ink.bottom(), box.bottom() + (5.5 - 4.81)) << foot.toStdString() << ", copy " << copy;
        }
    }
    EXPECT_EQ(at.value(QStringLiteral("123-45-67891")).size(), 2);
    EXPECT_EQ(at.value(QStringLiteral("314-81-04563")).size(), 2);
    EXPECT_FALSE(at.contains(QStringLiteral("1234567891")));
    // The digit boxes of the upper copy read left to right: the supply in its 11, the tax in its 10.
    QMap<double, QString> digits;
    for (const FormCheck::Word& w : words)
        if (w.text.size() == 1 && w.text.at(0).isDigit() && w.ink.left() > 2.1 && std::abs(w.ink.top() - 2.47) < 0.05)
            digits.insert(w.ink.left(), w.text);
    EXPECT_EQ(QStringList(digits.values()).join(QString()), QStringLiteral("140001400"));
}
