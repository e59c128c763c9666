/*
 * Registers the tax windows with the form registry and two print samples with PrintSamples. A
 * sample runs the whole life of a summary print: it makes the work file, fills in the submitter,
 * the period and the counterparties, prints, and closes the file again. Its base picks the pair of
 * forms: 0 for the taxed ones, 2 for the exempt ones.
 */
#include "taxreg/TaxRegForms.h"

#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "print/PrintSamples.h"
#include "taxreg/FrmETaxLogin.h"
#include "taxreg/FrmETaxPwdCng.h"
#include "taxreg/FrmETax_manage.h"
#include "taxreg/FrmTax_list.h"
#include "taxreg/FrmTax_tot.h"
#include "taxreg/modSumBill.h"

#include <cstdio>

namespace {
// Counterparties of the sample: a dozen sales customers (first and
// continuation page) and three suppliers, one with a resident number.
bool sample(short base)
{
    // This has to come first: the other modSumBill calls return without effect until the work file
    // is ready.
    if (!modSumBill::SumBill_Init(AppEnv::AppFile(QStringLiteral("DBS")), QStringLiteral("dbSumBill.db"))) {
        std::fprintf(stderr, "work file not made\n");
        return false;
    }
    // Without an office row of code 1 the submitter stays as the template has it.
    const SqlResult o =
        modMySQL_Func::Query(QStringLiteral("SELECT compsn, compname, ceoname, addr1, addr2 FROM office WHERE code = 1"));
    if (o.RowCount() > 0) {
        const SqlRow r = o.Row(0);
        modSumBill::SumBill_EditUser(r.Text(0), r.Text(1), r.Text(2), r.Text(3), r.Text(4));
    }
    // SumBill_QueryInit fills an empty date with today's; a fixed one keeps the sample the same on
    // each day. It is a variable because the parameter is a non-const reference.
    QString made = QStringLiteral("2026-04-10");
    modSumBill::SumBill_QueryInit(QStringLiteral("2026-01-01"), QStringLiteral("2026-03-31"), made);
    const char* names[] = {"(주)한빛상사", "가나다라마바사아자차카타 유통", "대한철물", "동부공구", "미래산업(주)", "서울볼트",
                           "성남상회", "영진기계", "우리자재", "제일상사", "하나전기", "행복마트"};
    // The amounts of a counterparty: the fixture's; the longest (every box
    // of a half year's figure full: hundreds of billions, totals past a
    // trillion); a period of returns (negative); none.
    using PrintSamples::Amounts;
    const Amounts set = PrintSamples::AmountSet();
    // Returns are scaled up as well as negated: 1234567.5 becomes -1234567500.
    auto amount = [set](double fixture, double longest) {
        switch (set) {
        case Amounts::Longest: return longest;
        case Amounts::Returns: return -fixture * 1000;
        case Amounts::Zero: return 0.0;
        default: return fixture;
        }
    };
    // base + 1 is the sales side (1 or 3). Twelve rows overflow the ten of a first page, so two
    // land on the continuation page. The numbers run from 210-81-12345 to 221-81-12422, and the
    // invoice counts repeat 1 to 4, 30 in all.
    for (int i = 0; i < 12; ++i)
        modSumBill::SumBill_InsDetail(QStringLiteral("2%1-81-%2").arg(10 + i).arg(12345 + i * 7, 5, 10, QLatin1Char('0')),
                                      QString::fromUtf8(names[i]), short(1 + i % 4), amount(1234567.5 + i * 100000, 999999999999.0 - i),
                                      base == 0 ? amount(123456.75 + i * 10000, 99999999999.0 - i) : 0, QString(), short(base + 1), QString());
    // base itself is the purchase side (0 or 2); the exempt forms get a tax of 0.
    modSumBill::SumBill_InsDetail(QStringLiteral("130-86-55667"), QStringLiteral("태평물산"), 2, amount(5500000, 999999999999.0),
                                  base == 0 ? amount(550000, 99999999999.0) : 0, QString(), short(base), QString());
    modSumBill::SumBill_InsDetail(QStringLiteral("800101-1234567"), QStringLiteral("김철수"), 1, amount(300000, 999999999999.0),
                                  base == 0 ? amount(30000, 99999999999.0) : 0, QString(), short(base), QStringLiteral("개인"));
    modSumBill::SumBill_Print(false);
    // Closing deletes the work file, so it must follow the print, which reads its rows from there.
    modSumBill::SumBill_Close();
    return true;
}
}

namespace TaxRegForms {
void Register()
{
    using R = FormRegistry::Role;
    FormRegistry::Register(QStringLiteral("FrmTax_list"), [] { return new FrmTax_list; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmTax_tot"), [] { return new FrmTax_tot; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmETax_manage"), [] { return new FrmETax_manage; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmETaxLogin"), [] { return new FrmETaxLogin; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmETaxPwdCng"), [] { return new FrmETaxPwdCng; }, R::Window);
    PrintSamples::Register(QStringLiteral("taxsum-taxed"),
                           QStringLiteral("매입·매출처별 세금계산서 합계표 (갑/을, 매출 12곳, 매입 2곳)"), [] { return sample(0); });
    PrintSamples::Register(QStringLiteral("taxsum-free"),
                           QStringLiteral("매입·매출처별 계산서 합계표 (면세, 갑/을)"), [] { return sample(2); });
}
}
