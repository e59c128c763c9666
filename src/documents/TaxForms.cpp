#include "documents/TaxForms.h"
#include "documents/FrmPrn_tax.h"
#include "documents/FrmPrn_taxopt.h"
#include "documents/FrmTax_buy.h"
#include "documents/FrmTax_immd.h"
#include "documents/FrmTax_immd_sel.h"
#include "documents/TaxKeys.h"

#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "print/PrintSamples.h"
#include "ui/controls/CtlCommon.h"
#include "ui/controls/HCTerm.h"

#include <QCheckBox>

namespace {
// One issued invoice of the fixture firm on the given paper kind: from
// sales, or written by hand and printed through the manual mode.
bool printSample(const char* paper, int immd)
{
    const QString day = CtlCommon::Today().toString(QStringLiteral("yyyy-MM-dd"));
    // The firm's registration number as the 사업장 window stores it (no
    // dashes), the customer's as the 거래처 window does.
    modMySQL_Func::Execute(QStringLiteral("UPDATE office SET compsn = '1208112345', ceoname = '홍길동', addr1 = '서울시 중구', "
                                          "addr2 = '세종대로 1', status = '도소매', item = '철물' WHERE code = 1"));
    modMySQL_Func::Execute(QStringLiteral("UPDATE customer SET compsn = '214-86-54321', ceoname = '김대표', addr1 = '경기도 성남시', "
                                          "addr2 = '판교로 2', status = '제조', item = '기계' WHERE code = 'C0000001'"));
    if (!PrintSamples::StoreLongParties(QStringLiteral("C0000001")))
        return false;
    modMySQL_Func::Execute(QStringLiteral("INSERT INTO taxlist_m (code, taxsn, bookno, issueno, ocode, part, immd, taxtype, ccode, "
                                          "issuedate, bigo) VALUES ('SAMPLE000101', 12, 1, 7, 1, 1, ?, 1, 'C0000001', ?, "
                                          "'담당자: 김철수')"),
                           {immd, day});
    // The longest: every digit box of the supply amount and the tax full (11
    // and 10 on A4, 10 and 9 on the continuous form), a long item name in the
    // slot that folds the last lines.
    const bool longest = PrintSamples::LongAmounts();
    const double longPrice = QLatin1String(paper) == QLatin1String("2") ? 16666 : 166666;
    const char* const items[] = {"볼트 M6(6mm)", "너트", "와셔", "공구세트", "드릴 비트", "앵커 볼트"};
    const char* const longItems[] = {"볼트 M6(6mm) 스테인리스", "너트 M12", "와셔", "공구세트",
                                     "모나미볼펜153(0.7mm 흑)", "앵커 볼트"};
    // A return: negative quantities and amounts, a total of -1,234,556,400;
    // free goods: every amount 0.
    const bool returns = PrintSamples::AmountSet() == PrintSamples::Amounts::Returns;
    const bool free = PrintSamples::AmountSet() == PrintSamples::Amounts::Zero;
    for (int i = 0; i < 6; ++i) {
        const double qnt = longest ? 100000 : returns ? -(i + 1) * 1000 : (i + 1) * 10;
        const double price = longest ? longPrice : returns ? 53444 : free ? 0 : 1000;
        modMySQL_Func::Execute(QStringLiteral("INSERT INTO taxlist_d (code, seq, dealdate, pname, unit, qnt, price, amount, tax) "
                                              "VALUES ('SAMPLE000101', ?, ?, ?, 'EA', ?, ?, ?, ?)"),
                               {i + 1, day, QString::fromUtf8(longest ? longItems[i] : items[i]), qnt, price, qnt * price,
                                qnt * price / 10});
    }
    if (!PrintSamples::StoreLongProducts())
        return false;
    WorkstationSettings::Save(TaxKeys::PaperStyle, QString::fromLatin1(paper));
    modMain::CurUserCode = QStringLiteral("00");  // the administrator: no refusal of the delete right
    auto* f = static_cast<FrmPrn_tax*>(FormRegistry::Get(QStringLiteral("FrmPrn_tax")));
    if (!f)
        return false;
    f->m_iImmdMode = immd;
    f->hmDate()->SetText1(day);
    f->hmDate()->SetText2(day);
    f->chkRePrn()->setChecked(true);
    f->btnQuery_Click();
    f->chkAllSel()->setChecked(true);
    f->chkAllSel_Click();
    f->m_sBillType = QStringLiteral("영수");
    f->m_iOCode = 1;
    if (PrnTarget* preview = PrintSamples::PreviewTarget())
        f->PreviewMarked(preview);
    else
        f->PrintMarked();
    f->Unload();
    return true;
}
}

namespace TaxForms {
void Register()
{
    FormRegistry::RegisterWithInit<FrmPrn_tax>(kPrnTax);
    FormRegistry::Register(QStringLiteral("FrmPrn_taxopt"), [] { return new FrmPrn_taxopt; });
    FormRegistry::Register(QStringLiteral("FrmTax_buy"), [] { return new FrmTax_buy; });
    FormRegistry::RegisterWithInit<FrmTax_immd>(kTaxImmd);
    FormRegistry::Register(QStringLiteral("FrmTax_immd_sel"), [] { return new FrmTax_immd_sel; });
    PrintSamples::Register(QStringLiteral("taxinvoice"), QStringLiteral("세금계산서 (A4 백지, 발행된 계산서 한 장)"),
                           [] { return printSample("1", 0); });
    PrintSamples::Register(QStringLiteral("taxinvoice-dot"), QStringLiteral("세금계산서 (연속용지 DOT, 한 부)"),
                           [] { return printSample("2", 0); });
    PrintSamples::Register(QStringLiteral("taxinvoice-manual"), QStringLiteral("임의발행 세금계산서 (A4 양식지)"),
                           [] { return printSample("0", 1); });
}
}
