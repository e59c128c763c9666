#pragma once
// The fixture firm with what its tax invoices need: registration numbers of
// the head office and of C0000001 and C0000002, the rights of the issue
// window for user 01, today 2026-12-17, and sales lines made by Sale().
// Modal windows are played by a script instead of running their loops.
#include "core/db/modMain_SQL.h"
#include "core/util/LoginState.h"
#include "core/util/StateReset.h"
#include "documents/FrmPrn_tax.h"
#include "documents/TaxForms.h"
#include "print/PrintForms.h"
#include "support/FirmFixture.h"
#include "support/ModalSteps.h"
#include "ui/controls/CtlCommon.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/controls/ucFindBox.h"
#include "core/util/AppEnv.h"
#include "ui/grid/fpSpread.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QDate>
#include <functional>
#include <vector>

class TaxTest : public FirmTest, public ModalSteps {
protected:
    void SetUp() override
    {
        TestEnv::ResetFolders();
        FirmTest::SetUp();
        if (!db.Ok())
            return;
        CtlCommon::SetToday(QDate(2026, 12, 17));
        modMain::CurUserName = QStringLiteral("김철수");
        Exec("UPDATE office SET compsn = '120-81-12345', ceoname = '홍길동', addr1 = '서울시 중구', addr2 = '세종대로 1', "
             "status = '도소매', item = '철물', telno1 = '02-111-2222' WHERE code = 1");
        Exec("UPDATE customer SET compsn = '214-86-54321', ceoname = '김대표', addr1 = '경기도 성남시', addr2 = '판교로 2', "
             "status = '제조', item = '기계', email = 'buy', emaildomain = 'hanbit.kr', hpno = '010-1234-5678' "
             "WHERE code = 'C0000001'");
        Exec("UPDATE customer SET compsn = '3058112345', ceoname = '이대표', email = 'b@x.kr' WHERE code = 'C0000002'");
        for (const char* r : {"FrmPrn_tax", "FrmPrn_tax_delete", "FrmPrn_tax_etax"})
            modMain_SQL::PassAuthority(QString::fromLatin1(r), QString::fromLatin1(r), 2);
        PrintForms::Register();
        TaxForms::Register();
    }
    void TearDown() override
    {
        FormRegistry::SetModalHandler({});
        FormRegistry::UnloadAll();
        FirmTest::TearDown();
    }

    // One sales line; total = amount + tax - dc.
    QString Sale(const QString& code, const QString& cust, const QString& date, const QString& pcode, const QString& pname,
                 double qnt, double price, double amount, double tax, double dc = 0,
                 const QString& proof = QStringLiteral("세금계산서"), const QString& pnorm = {})
    {
        Exec(QStringLiteral("INSERT INTO sale (code, ocode, ccode, pcode, pname, pnorm, qnt, price, amount, tax, dc, total, "
                            "dealdate, proof) VALUES ('%1', 1, '%2', '%3', '%4', '%5', %6, %7, %8, %9, %10, %11, '%12', '%13')")
                 .arg(code, cust, pcode, pname, pnorm)
                 .arg(qnt).arg(price).arg(amount).arg(tax).arg(dc).arg(amount + tax - dc)
                 .arg(date, proof));
        return code;
    }

    // The issue window, loaded, listing the period in the grouping given.
    FrmPrn_tax* Open(const QString& from, const QString& to, int grouping = 0)
    {
        auto* f = static_cast<FrmPrn_tax*>(FormRegistry::Get(QStringLiteral("FrmPrn_tax")));
        f->optPrnType(grouping)->setChecked(true);
        f->SetListLock();
        f->hmDate()->SetText1(from);
        f->hmDate()->SetText2(to);
        f->btnQuery_Click();
        return f;
    }
    static void MarkAll(FrmPrn_tax* f)
    {
        f->chkAllSel()->setChecked(true);
        f->chkAllSel_Click();
    }
    static QString Cell(FrmPrn_tax* f, int col, int row) { return f->spList()->GetText(col, row); }
    // Rows that are list rows (not subtotal or total rows).
    static int DataRows(FrmPrn_tax* f)
    {
        int n = 0;
        for (int r = 1; r <= f->spList()->MaxRows(); ++r)
            n += f->IsSaleRow(r) ? 1 : 0;
        return n;
    }


};
