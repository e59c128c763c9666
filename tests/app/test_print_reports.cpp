// Every report window of the menu, and the customer ledger, printed as a
// user prints them (the print button, the preview, a PDF for the page) on
// the fixture firm: every cell's whole text and every column header is on
// its page and inside its cell, as pdftotext reads the PDF.
#include "app/AppWindows.h"
#include "app/MainMenuDefs.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "reports/FrmRPT_ledger.h"
#include "salesrpt/ReportFrame.h"
#include "support/PrintedCells.h"
#include "support/ReportFirm.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/modSpreadPrint.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <iostream>

namespace {
class PrintedReports : public ReportFirmTest {
protected:
    void SetUp() override
    {
        ReportFirmTest::SetUp();
        if (!db.Ok() || HasFatalFailure())
            return;
        Clock::SetFixed(QDateTime(QDate(2026, 4, 30), QTime(10, 0)));
        AppWindows::Install();
        modMain::CurUserCode = QStringLiteral("00");
        // Codes, telephone numbers and figures as long as a firm's are.
        Exec("INSERT INTO customer (code, compname, part, ocode, gcode, charge, telno1, hpno, ceoname, bigo) VALUES"
             " ('00000001', '부가세별도 대한상사', 2, 1, 1, '01', '02-123-4567', '010-1234-5678', '김대표', '장기거래처')");
        Exec("INSERT INTO cust_base (yyyymm, ccode, baln_sale) VALUES ('000000', '00000001', 1234567)");
        Exec("UPDATE customer SET telno1 = '031-987-6543', hpno = '010-9876-5432' WHERE code = 'C0000001'");
        // customer, day, product, name, quantity, price, amount, tax, total
        const char* lines[] = {
            "'00000001', '2026-03-02', 'P00001', '볼트 M6', 1200, 1050, 1260000, 126000, 1386000",
            "'00000001', '2026-04-10', 'P00002', '너트', 35000, 330, 11550000, 0, 11550000",
            "'C0000001', '2026-04-12', 'P00003', '공구세트', 3, 125000, 375000, 37500, 412500",
            "'C0000002', '2026-02-27', 'P00001', '볼트 M6', 4, 1050, 4200, 420, 4620",
        };
        int n = 0;
        for (const char* t : {"sale", "buy"})
            for (const char* l : lines)
                Exec(QStringLiteral("INSERT INTO %1 (code, ocode, scode, charge, tcode, gatype, ccode, dealdate, pcode, pname,"
                                    " qnt, price, amount, tax, total) VALUES ('L%2', 1, 1, '01', 1, 0, %3)")
                         .arg(QLatin1String(t))
                         .arg(++n, 3, 10, QLatin1Char('0'))
                         .arg(QString::fromUtf8(l)));
        Exec("INSERT INTO receive (ccode, dealdate, amount, dc, usepoint, type, ocode) VALUES"
             " ('00000001', '2026-03-20', 1000000, 5000, 0, 1, 1), ('C0000001', '2026-04-20', 200000, 0, 0, 6, 1)");
        Exec("INSERT INTO payment (ccode, dealdate, amount, dc, usepoint, type, ocode) VALUES"
             " ('00000001', '2026-03-25', 900000, 0, 0, 1, 1)");
        GridPreview = &preview;
        // The preview shows the grid's pages: they go to a PDF as the printer would take them.
        FormRegistry::SetModalHandler([this](TaskForm* w) {
            if (w->Name() != QLatin1String("FrmSPPrint_Preview") || !modSpreadPrint::g_oPrnSpread)
                return;
            printed = modSpreadPrint::g_oPrnSpread;
            pdf = QDir(TestEnv::TempRoot()).filePath(QStringLiteral("report%1.pdf").arg(++prints));
            ASSERT_TRUE(SpreadPrint::PrintToPdf(printed, pdf));
            faults = PrintedCells::Faults(printed, pdf);
            rows = printed->DataRowCnt();
        });
    }
    void TearDown() override
    {
        GridPreview = nullptr;
        FormRegistry::SetModalHandler({});
        FormRegistry::UnloadAll();
        Clock::ClearFixed();
        ReportFirmTest::TearDown();
    }
    // Presses the window's print button; false when no print was made.
    bool PrintFrom(TaskForm* f)
    {
        auto* button = f->findChild<QPushButton*>(QStringLiteral("btnPrint"));
        if (!button)
            return false;
        printed = nullptr;
        faults.clear();
        button->click();
        QCoreApplication::processEvents();
        return printed != nullptr;
    }
    cFpPreview preview;
    QPointer<fpSpread> printed;
    QString pdf;
    std::string faults;
    int prints = 0, rows = 0;
};
}

TEST_F(PrintedReports, EveryReportFrameAndTheLedgerPrintWithoutACutCell)
{
    REQUIRE_FIRM();
    ASSERT_TRUE(PdfText::Available()) << "pdftotext (poppler-utils) is one of the project's packages";
    int n = 0;
    const MenuDef* menu = MainMenuDefs::Menu(&n);
    QStringList done, withRows;
    for (int i = 0; i < n; ++i) {
        const QString name = QString::fromUtf8(menu[i].window ? menu[i].window : "");
        const QString key = name + QLatin1Char('/') + QString::number(menu[i].mode);
        if (name.isEmpty() || done.contains(key) || !FormRegistry::IsRegistered(name))
            continue;
        QPointer<TaskForm> f = FormRegistry::Get(name);
        auto* frame = qobject_cast<ReportFrame*>(f.data());
        if (!frame) {
            FormRegistry::UnloadAll();
            continue;
        }
        done << key;
        SCOPED_TRACE(key.toStdString());
        if (menu[i].mode >= 0)
            frame->InitForm(menu[i].mode);
        f->Show();
        if (frame->hmDate()) {
            frame->hmDate()->SetText1(QStringLiteral("2026-01-01"));
            frame->hmDate()->SetText2(QStringLiteral("2026-04-30"));
        }
        frame->Refresh_Sheet();
        QCoreApplication::processEvents();
        ASSERT_TRUE(f) << "the window went away";
        // A window whose button prints forms of its own (the tax summary
        // table) still has the frame's grid print.
        if (!PrintFrom(f))
            frame->btnPrint_Click();
        EXPECT_TRUE(printed) << "no print made";
        EXPECT_TRUE(faults.empty()) << name.toStdString() << ":" << faults;
        if (rows > 0)
            withRows << key;
        FormRegistry::UnloadAll();
    }
    // The ledger of the customer with the long code, telephone and figures.
    auto* ledger = qobject_cast<FrmRPT_ledger*>(FormRegistry::Get(QStringLiteral("FrmRPT_ledger")));
    ASSERT_TRUE(ledger);
    ledger->InitForm(1);
    ledger->Show();
    ledger->fbCust()->FindName(QStringLiteral("00000001"));
    ledger->hmDate()->SetText1(QStringLiteral("2026-01-01"));
    ledger->hmDate()->SetText2(QStringLiteral("2026-04-30"));
    ledger->btnQuery_Click();
    ASSERT_GT(ledger->spList()->DataRowCnt(), 0);
    EXPECT_TRUE(PrintFrom(ledger));
    EXPECT_TRUE(faults.empty()) << "FrmRPT_ledger:" << faults;

    EXPECT_GE(done.size(), 30) << "report windows printed: " << done.join(' ').toStdString();
    EXPECT_GE(withRows.size(), 20) << "with rows: " << withRows.join(' ').toStdString();
    std::cout << done.size() << " report prints, " << withRows.size() << " with rows" << std::endl;
}
