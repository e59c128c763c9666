// The repair window as a user meets it: choosing checks, the run with its
// bars and completion box, the log file, the hidden set button, the
// customer list's hand-off, and a repair while another workstation posts.
#include "RepairFixture.h"
#include "core/util/Cp949.h"
#include "masters/FrmCust_admin.h"
#include "masters/MastersForms.h"
#include "ui/grid/fpSpread.h"
#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <atomic>
#include <mysql.h>
#include <thread>

namespace {
QString logFile()
{
    QFile f(FrmTool_Repair::LogFilePath());
    return f.open(QIODevice::ReadOnly) ? Cp949::ToUnicode(f.readAll()) : QString();
}
}

TEST_F(RepairTest, DrivenRunMendsTheFirmAndCountsEveryCheck)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO sale (code, ccode, pcode, qnt, amount, total, dealdate) VALUES "
         "('S1', 'C0000002', 'P00001', 4, 4000, 4000, '2024-06-01')");
    Exec("UPDATE invn_real SET qnt = 7 WHERE pcode = 'P00002' AND ocode = 2 AND scode = 1");
    form->Show();
    EXPECT_EQ(form->List1->count(), 11);
    EXPECT_EQ(form->List1->selectedItems().size(), 11);
    EXPECT_FALSE(form->btnRepair_set->isVisible());
    QTest::mouseClick(form->btnRepair, Qt::LeftButton);
    EXPECT_EQ(form->ProgressBar1[1]->maximum(), 12);
    EXPECT_EQ(form->ProgressBar1[1]->value(), 12);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("검사 및 복구가 완료되었습니다.")));
    const QStringList log = Log();
    EXPECT_TRUE(log.contains(QStringLiteral("[☆복구] 거래처 잔액: 동해유통 0 -> 4000")));
    EXPECT_TRUE(log.contains(QStringLiteral("[☆복구] 재고량 복구: 상품코드=P00001, 사업장코드=1,창고코드=1  0 -> -4")));
    EXPECT_TRUE(log.contains(QStringLiteral("[☆복구] 재고량 복구: 상품코드=P00002, 사업장코드=2,창고코드=1  7 -> 0")));
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000002")), 4000);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), -4);
    EXPECT_EQ(Stock(QStringLiteral("P00002"), 2, 1), 0);
    // The log shows the start of its lines, the marks of every line in view,
    // a line longer than the box written last too.
    const QScrollBar* across = form->txtLog->horizontalScrollBar();
    EXPECT_EQ(across->value(), across->minimum());
    form->WriteLog(QStringLiteral("[○정상] ") + QString(400, QChar(u'가')));
    QCoreApplication::processEvents();
    ASSERT_GT(across->maximum(), 0);
    EXPECT_EQ(across->value(), across->minimum());
    EXPECT_EQ(Log().size(), log.size() + 1);
    // Short logs stay in the box.
    EXPECT_FALSE(QFile::exists(FrmTool_Repair::LogFilePath()));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(RepairTest, ChoosingChecks)
{
    REQUIRE_FIRM();
    form->Show();
    form->chkAll->click();
    EXPECT_TRUE(form->List1->selectedItems().isEmpty());
    form->btnRepair_Click();
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("복구할 자료가 선택되지 않았습니다.")));
    EXPECT_TRUE(Log().isEmpty());

    TestEnv::Clear();
    form->List1->item(1)->setSelected(true);  // 최종잔액 복구: two passes
    form->btnRepair_Click();
    EXPECT_EQ(form->ProgressBar1[1]->maximum(), 2);
    EXPECT_EQ(form->ProgressBar1[1]->value(), 2);
    EXPECT_EQ(Log(), (QStringList{QStringLiteral("[○정상] 모든 미불자료가 정상입니다."),
                                  QStringLiteral("[○정상] 모든 미수자료가 정상입니다.")}));
}

TEST_F(RepairTest, HiddenSetButtonNeedsAllThreeKeys)
{
    REQUIRE_FIRM();
    form->Show();
    QTest::mouseClick(form, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(5, 5));
    QTest::mouseClick(form, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, QPoint(5, 5));
    EXPECT_FALSE(form->btnRepair_set->isVisible());
    QTest::mouseClick(form, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, QPoint(5, 5));
    EXPECT_TRUE(form->btnRepair_set->isVisible());
    form->WriteLog(QStringLiteral("앞선 줄"));
    QTest::mouseClick(form->btnRepair_set, Qt::LeftButton);
    EXPECT_EQ(Log(), (QStringList{QStringLiteral("앞선 줄"), QStringLiteral("[○정상] 세트로 처리한 매출자료가 없습니다."),
                                  QStringLiteral("[○정상] 모든세트자료 정상")}));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}

// A log beyond the box's limit moves to the file in blocks; the file grows
// over runs and opens in the editor after the completion box.
TEST_F(RepairTest, LongLogsGoToTheFileInCodePage949)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO customer (code, compname, curn_baln_sale) "
         "SELECT CONCAT('K', LPAD(seq, 7, '0')), CONCAT('거래처', seq), 5 FROM seq_1_to_1200");
    form->Show();
    form->chkAll->click();
    form->List1->item(1)->setSelected(true);
    for (int run = 1; run <= 2; ++run) {
        form->btnRepair_Click();
        ASSERT_TRUE(form->LogInFile());
        ASSERT_EQ(opened.size(), run);
        EXPECT_EQ(opened.last(), FrmTool_Repair::LogFilePath());
        Exec("UPDATE customer SET curn_baln_sale = 5 WHERE code LIKE 'K%'");
    }
    const QString text = logFile();
    EXPECT_FALSE(text.contains(QChar(0xfffd)));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // Every repaired line of both runs, in order, each sales pass after its purchase pass.
    QStringList repaired;
    for (const QString& l : lines)
        if (l.startsWith(QStringLiteral("[☆복구] ")))
            repaired << l;
    ASSERT_EQ(repaired.size(), 2400) << repaired.filter(QStringLiteral("거래처 잔액: 거래처")).size();
    EXPECT_EQ(repaired.first(), QStringLiteral("[☆복구] 거래처 잔액: 거래처1 5 -> 0"));
    EXPECT_EQ(repaired[1199], QStringLiteral("[☆복구] 거래처 잔액: 거래처1200 5 -> 0"));
    EXPECT_EQ(repaired[1200], repaired.first());
    EXPECT_EQ(lines.count(QStringLiteral("[○정상] 모든 미불자료가 정상입니다.")), 2);
    // Blocks end with an empty line; no block is larger than the limit and one line.
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n\r\n")));
    for (const QString& block : text.split(QStringLiteral("\r\n\r\n"), Qt::SkipEmptyParts))
        EXPECT_LE(block.size(), FrmTool_Repair::kLogLimit + 100);
}

TEST_F(RepairTest, CustomerListRepairsOneCustomer)
{
    REQUIRE_FIRM();
    MaintForms::Register();
    Exec("UPDATE customer SET curn_baln_sale = 77, curn_baln_buy = 5");
    auto* w = new FrmCust_admin;
    w->Load();
    w->TabStrip1()->setCurrentIndex(2);
    w->Refresh_Sheet();
    fpSpread* sp = w->spList();
    int row = 0;
    for (int r = 1; r <= sp->MaxRows(); ++r)
        if (sp->GetText(1, r) == QStringLiteral("C0000002"))
            row = r;
    ASSERT_GT(row, 0);
    sp->SetActiveCell(1, row);
    w->btnRepair_Click();
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000002")), 0);
    EXPECT_EQ(BuyBaln(QStringLiteral("C0000002")), 0);
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000001")), 77);
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    // The window's hidden instance holds the lines; the menu shows it later.
    TaskForm* repair = FormRegistry::Find(QStringLiteral("FrmTool_Repair"));
    ASSERT_NE(repair, nullptr);
    const QString text = repair->findChild<QPlainTextEdit*>(QStringLiteral("txtLog"))->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("[☆복구] 거래처 잔액: 동해유통 77 -> 0")));
    EXPECT_TRUE(text.contains(QStringLiteral("[☆복구] 거래처 잔액: 동해유통 5 -> 0")));
    repair->Unload();
    w->Unload();
}

// Another workstation posts sales lines (line, balance and stock in one
// transaction, as the voucher window does) while the balance and stock
// checks run again and again: no posting is lost.
TEST_F(RepairTest, RepairWhilePostingLosesNothing)
{
    REQUIRE_FIRM();
    Exec("UPDATE customer SET curn_baln_sale = 12345 WHERE code = 'C0000002'");
    Exec("UPDATE invn_real SET qnt = 99 WHERE pcode = 'P00001' AND ocode = 1 AND scode = 1");
    std::atomic<bool> done{false};
    std::atomic<int> posted{0};
    const QByteArray socket = TestDb::Socket().toLocal8Bit(), name = db.Name().toLocal8Bit();
    std::thread other([&] {
        // The other workstation speaks to the server on a connection of its own.
        MYSQL* c = mysql_init(nullptr);
        if (!mysql_real_connect(c, nullptr, "root", nullptr, name.constData(), 0, socket.constData(), 0)) {
            ADD_FAILURE() << mysql_error(c);
            mysql_close(c);
            posted = -1;
            done = true;
            return;
        }
        auto run = [c](const QByteArray& sql) { return mysql_query(c, sql.constData()) == 0; };
        for (int i = 1; i <= 300; ++i) {
            const QByteArray code = "X" + QByteArray::number(i).rightJustified(6, '0');
            bool ok = run("START TRANSACTION") &&
                      run("INSERT INTO sale (code, ccode, pcode, qnt, amount, total, dealdate) VALUES ('" + code +
                          "', 'C0000002', 'P00001', 1, 10, 10, '2024-07-01')") &&
                      run("UPDATE customer SET curn_baln_sale = curn_baln_sale + 10 WHERE code = 'C0000002'") &&
                      run("UPDATE invn_real SET qnt = qnt - 1 WHERE pcode = 'P00001' AND ocode = 1 AND scode = 1");
            if (!ok)
                ADD_FAILURE() << mysql_error(c);
            ok = run(ok ? "COMMIT" : "ROLLBACK") && ok;
            if (ok)
                ++posted;
        }
        mysql_close(c);
        done = true;
    });
    while (posted == 0 && !done)
        std::this_thread::yield();
    for (int i = 0; i < 15 || !done; ++i) {
        if (i % 3 == 1) {  // put the figures off again so that the checks keep writing
            Exec("UPDATE customer SET curn_baln_sale = curn_baln_sale + 1 WHERE code = 'C0000002'");
            Exec("UPDATE invn_real SET qnt = qnt + 1 WHERE pcode = 'P00001' AND ocode = 1 AND scode = 1");
        }
        form->rprCBaln(1, QString());
        form->rprCJego();
    }
    other.join();
    ASSERT_GT(posted.load(), 0);
    EXPECT_TRUE(Log().filter(QStringLiteral("[※오류]")).isEmpty());
    EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << TestEnv::Boxes().first().prompt.toStdString();
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000002")), Num("SELECT SUM(total) FROM sale WHERE ccode = 'C0000002'"));
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), -Num("SELECT SUM(qnt) FROM sale WHERE pcode = 'P00001'"));
    // What is left for a last check is nothing: the postings were all kept.
    ClearLog();
    form->rprCBaln(1, QString());
    form->rprCJego();
    for (const QString& l : Log())
        EXPECT_TRUE(l.startsWith(QStringLiteral("[○정상] "))) << l.toStdString();
}
