/*
 * Registers the free-form statement window with the form registry and gives the print samples a
 * test statement. The sample writes fixed party data to the database, reads it back, builds an
 * 18-line document in memory and sends it through DealListPrint::Print, so it runs the real
 * drawing code. Register has to run before the window is asked for by name.
 */
#include "deallist/DealListForms.h"

#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "deallist/DealListPrint.h"
#include "deallist/DealListStore.h"
#include "deallist/FrmSlip_sale2.h"
#include "print/PrintSamples.h"
#include "print/modVBPrint.h"
#include "ui/grid/TaskForm.h"

#include <cmath>
#include <cstdio>

namespace {
// Gives the first nine columns of the first row as text, or an empty list when the query fails or
// finds nothing; the caller tests isEmpty for both cases. The SQL must select at least nine
// columns.
QStringList rowOf(const QString& sql, const QString& key)
{
    const SqlResult r = modMySQL_Func::Query(sql, {key});
    QStringList out;
    if (r.Ok() && !r.Empty())
        for (int i = 0; i < 9; ++i)
            out << r.Row(0).Text(i);
    return out;
}

// A statement of 18 lines for the first customer: two pages, the totals on
// page 1. The firm's registration number as the 사업장 window stores it.
bool sample()
{
    modMySQL_Func::Execute(QStringLiteral("UPDATE office SET compsn = '1234567891', ceoname = '홍길동', "
                                          "addr1 = '서울특별시 중구 세종대로 110', status = '도소매', item = '공구' WHERE code = 1"));
    modMySQL_Func::Execute(QStringLiteral("UPDATE customer SET compsn = '314-81-04563', ceoname = '김대표', "
                                          "addr1 = '경기도 성남시 분당구 판교로 1', status = '제조', item = '기계부품' "
                                          "WHERE code = 'C0000001'"));
    if (!PrintSamples::StoreLongParties(QStringLiteral("C0000001")))
        return false;
    // The first eight columns follow the order of fr[] and to[] in DealPrintDoc; the ninth is the
    // party's name, taken out separately below.
    const QString cols = QStringLiteral("compsn, ceoname, addr1, addr2, status, item, telno1, fax, compname");
    const QStringList fr = rowOf(QStringLiteral("SELECT ") + cols + QStringLiteral(" FROM office WHERE code = ?"), QStringLiteral("1"));
    const QStringList to = rowOf(QStringLiteral("SELECT ") + cols + QStringLiteral(" FROM customer WHERE code = ?"), QStringLiteral("C0000001"));
    if (fr.isEmpty() || to.isEmpty()) {
        std::fprintf(stderr, "site 1 or customer C0000001 missing\n");
        return false;
    }
    // The longest: lines of hundreds of millions, totals and balances in the billions.
    const bool longest = PrintSamples::LongAmounts();
    // A return: every line negative, the balance after below zero; free goods: every amount 0.
    const bool returns = PrintSamples::AmountSet() == PrintSamples::Amounts::Returns;
    const bool free = PrintSamples::AmountSet() == PrintSamples::Amounts::Zero;
    DealPrintDoc d;
    for (int i = 0; i < 8; ++i) {
        d.fr[i] = fr.at(i);
        d.to[i] = to.at(i);
    }
    d.supplier = fr.at(8);
    d.recipient = to.at(8);
    d.dealdate = QStringLiteral("2026-03-05");
    d.number = QStringLiteral("01-0001");
    d.remark = QStringLiteral("3월분 납품, 오전 배송");
    d.prebaln = longest ? 9876543210.0 : free ? 0 : 120000;
    const char* items[] = {"볼트(M6)", "너트", "와셔", "공구세트", "스패너 12mm", "드라이버 세트"};
    const char* longItems[] = {"모나미볼펜153(0.7mm 흑) 사무용 12자루 묶음", "너트", "와셔", "공구세트",
                               "스패너 12mm", "드라이버 세트"};
    for (int i = 1; i <= 18; ++i) {
        DealLine l;
        l.seq = i;
        l.pname = PrintSamples::LongParties() ? PrintSamples::LongProductName()
                                               : QString::fromUtf8(longest ? longItems[(i - 1) % 6] : items[(i - 1) % 6]);
        l.unit = QStringLiteral("EA");
        l.qnt = longest ? 9999 : returns ? -700.0 * i : i * 2;
        l.price = longest ? 99999 : returns ? 9800 + i : free ? 0 : 1000 + i * 150;
        l.amount = l.qnt * l.price;
        l.tax = std::floor(l.amount / 10);
        d.lines.append(l);
        d.supplyTotal += l.amount;
        d.taxTotal += l.tax;
        d.qntTotal += l.qnt;
    }
    d.curbaln = d.prebaln + d.supplyTotal + d.taxTotal;
    // The stored settings are the base, but balances, quantity total and line numbers are switched
    // on so that the sample shows them whatever is configured. The preview is skipped.
    DealPrintSettings s = DealPrintSettings::Load();
    s.skipPreview = true;
    s.balances = true;
    s.qntTotal = true;
    s.lineNo = true;
    return DealListPrint::Print(d, s);
}
}

namespace DealListForms {
void Register()
{
    FormRegistry::Register(QStringLiteral("FrmSlip_sale2"), [] { return new FrmSlip_sale2; }, FormRegistry::Role::Window);
    PrintSamples::Register(QStringLiteral("deallist-a4half"), QStringLiteral("거래명세표 임의발행 A4 반장 (2페이지)"), sample);
}
}
