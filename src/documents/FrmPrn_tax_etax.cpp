// The list grid's design and the sheet of sixty columns for an outside
// e-invoice service.
#include "documents/FrmPrn_tax.h"
#include "documents/TaxKeys.h"

#include "core/db/SqlTransaction.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modExcel_sp.h"
#include "ui/grid/modSpread60.h"

#include <QDate>
#include <QSet>

namespace {
// The captions stand in the fixed column order of the sheet: entry c - 1 heads column c, and
// FillETaxRow writes by the same one-based numbers. The first line item takes columns 24 to 32
// with quantity before unit price. The second to fourth items, from 33, 42 and 51, have unit price
// before quantity, so the first item's column numbers can't simply be shifted by nine for them.
const char* const kHeaders[FrmPrn_tax::ETaxCols] = {
    "과세유형(*) (A:과세, B:영세)", "작성일자(*) 년(길이 4)", "작성일자(*) 월(길이 2)", "작성일자(*) 일(길이2)",
    "공급받는자 등록번호(*) (길이:10 또는 13)", "공급받는자 종사업장번호 (길이:4)", "공급받는자 상호(*) (길이:35)",
    "공급받는자 대표자명(*) (길이:15)", "공급받는자 주소 (길이:75)", "공급받는자 업태 (길이:20)",
    "공급받는자 종목 (길이:20)", "공급받는자 담당자명(*)(길이:15)", "공급받는자 연락처 (길이:20)",
    "공급받는자 휴대폰 (길이:20)", "공급받는자 이메일(*) (길이:40)", "공급가액(*) (길이:15)", "세액(*) (길이:15)",
    "비고 (길이:50)", "현금 (길이:15)", "수표 (길이:15)", "어음 (길이:15)", "외상미수금 (길이:15)",
    "청구영수(*) (C청구, R영수)", "거래월1(*) (길이:2)", "거래일1(*) (길이:2)", "품목1(*) (길이:50)", "규격1 (길이:30)",
    "수량1 (길이:10.2)", "단가1 (길이:13.2)", "공급가액1(*) (길이:15)", "세액1(*) (길이:15)", "비고1 (길이:50)",
    "거래월2 (길이:2)", "거래일2 (길이:2)", "품목2 (길이:50)", "규격2 (길이:30)", "단가2 (길이:13.2)",
    "수량2 (길이:10.2)", "공급가액2 (길이:15)", "세액2 (길이:15)", "비고2 (길이:50)", "거래월3 (길이:2)",
    "거래일3 (길이:2)", "품목3 (길이:50)", "규격3 (길이:30)", "단가3 (길이:13.2)", "수량3 (길이:10.2)",
    "공급가액3 (길이:15)", "세액3 (길이:15)", "비고3 (길이:50)", "거래월4 (길이:2)", "거래일4 (길이:2)",
    "품목4 (길이:50)", "규격4 (길이:30)", "단가4 (길이:13.2)", "수량4 (길이:10.2)", "공급가액4 (길이:15)",
    "세액4 (길이:15)", "비고4 (길이:50)", "공급받는자 ASP이메일 (길이:40)"};

// Entry c - 1 belongs to grid column c, as in kListWidths, so a column added or moved has to
// change in both arrays and in the column constants together. An array with too few entries still
// compiles and leaves the last captions null.
const char* const kListHeaders[FrmPrn_tax::ColCount] = {
    " ",       "업체코드", "거래처", "사업자번호", "전화번호", "E-Mail", "발행일", "일련번호", "거래일자", "상품명/규격",
    "단위",    "수량",     "단가",   "공급가액",   "부가세",   "합계액", "비고",   "전자",     "etaxno",   "전표NO",
    "공란수", "계산서번호", "권",    "호",         "PNAME",    "PNORM",  "공사코드", "",       "영수/청구"};
const double kListWidths[FrmPrn_tax::ColCount] = {3, 8, 18, 11, 11, 14, 9, 7, 9, 24, 5, 7, 9, 10, 9, 10, 14,
                                                  2, 5, 11, 5, 11, 4, 4, 8, 8, 6, 2, 6};

// Works on a copy because remove() edits in place. "123-45-67890" and "1234567890" both become
// "1234567890", so two spellings of one number compare equal.
QString plain(const QString& s) { return QString(s).remove(QLatin1Char('-')).trimmed(); }

// "yyyy", "MM", "dd" of a date; a month "YYYY-MM" counts as its first day.
QDate dateOf(const QString& text)
{
    QString t = text.trimmed();
    // Seven characters can only be a month here, so the day is added before parsing. Any other
    // text, such as 미발행 in the issue date column, gives an invalid date, which FillETaxRow turns
    // into empty cells.
    if (t.size() == 7)
        t += QStringLiteral("-01");
    return QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
}
}

void FrmPrn_tax::InitSheet()
{
    fpSpread* sp = m_spList;
    sp->SetMaxCols(ColCount);
    modSpread60::CheckListSpreadDesign(sp, cMark, true, false);
    for (int c = 1; c <= ColCount; ++c) {
        sp->SetText(c, 0, QString::fromUtf8(kListHeaders[c - 1]));
        sp->SetColWidth(c, kListWidths[c - 1]);
    }
    // SetCol picks the column that the SetCellType and SetColMerge calls after it act on, so each
    // selection must stay directly before its setting.
    sp->SetCol(cMark);
    sp->SetRow(-1);
    sp->SetCellType(fpSpread::CT_CheckBox);
    sp->SetCol(cCCode);
    sp->SetColMerge(1);
    for (int c : {cCName, cIssueDate, cSerial, cDealDate, cPName}) {
        sp->SetCol(c);
        sp->SetColMerge(2);
    }
    modSpread60::SetNumberCell(sp, cQnt, modMain::QtyDecimals, false, -1, true);
    modSpread60::SetNumberCell(sp, cPrice, modMain::PriceDecimals, false, -1, true);
    for (int c : {cSupply, cVat, cTotal})
        modSpread60::SetNumberCell(sp, c, modMain::AmountDecimals, false, -1, true);
    // The hub's number and the product's own name and size are keys the
    // window reads, never figures for the clerk.
    for (int c : {cETaxNo, cPNameOnly, cPNorm, c28, cBillType})
        modSpread60::SetColHidden(sp, c, true);
    modSpread60::SetNumberCol(sp, cBlank);
    sp->SetMaxRows(0);

    fpSpread* e = m_spListE;
    e->SetMaxCols(ETaxCols);
    e->SetMaxRows(0);
    for (int c = 1; c <= ETaxCols; ++c)
        e->SetText(c, 0, QString::fromUtf8(kHeaders[c - 1]));
}

// The row count goes to zero first so that no cell of an earlier export survives. It is then as
// large as the list, which is enough because one list row fills at most one sheet row. Forgetting
// the buyer makes the next FillETaxRow read the customer again.
void FrmPrn_tax::PrepareETaxSheet()
{
    m_spListE->SetMaxRows(0);
    m_spListE->SetMaxRows(m_spList->MaxRows());
    m_eCompSn.clear();
    m_eBuyer.clear();
}

void FrmPrn_tax::FillETaxRow(int listRow, int sheetRow)
{
    const QString sn = m_spList->GetText(cCompSn, listRow);
    // The customer is read only when the business number differs from the buyer held in m_eCompSn,
    // so successive rows of one buyer cost one query. A row without a number is looked up by its
    // customer code every time.
    if (sn.isEmpty() || plain(sn) != plain(m_eCompSn)) {
        const SqlResult q = modMySQL_Func::Query(
            QStringLiteral("SELECT compsn, compname, ceoname, status, item, addr1, addr2, email, emaildomain, hpno "
                           "FROM customer WHERE code = ?"),
            {m_spList->GetText(cCCode, listRow)});
        if (q.RowCount() > 0) {
            const SqlRow r = q.Row(0);
            const QString domain = r.Text(8);
            m_eCompSn = r.Text(0);
            // Eight entries in a fixed order: name, representative, status, item, address,
            // contact, e-mail, mobile. The representative stands in twice, the second time as the
            // contact. The size test below expects exactly eight.
            m_eBuyer = {r.Text(1), r.Text(2), r.Text(3), r.Text(4), r.Text(5) + QStringLiteral(" ") + r.Text(6),
                        r.Text(2), domain.trimmed().isEmpty() ? r.Text(7) : r.Text(7) + QStringLiteral("@") + domain,
                        r.Text(9)};
        }
    }
    // Before any customer has been found the list is empty; eight empty strings keep the indexes 0
    // to 7 valid.
    const QStringList b = m_eBuyer.size() == 8 ? m_eBuyer : QStringList(8, QString());
    const QDate issue = dateOf(m_spList->GetText(cIssueDate, listRow));
    const QDate deal = dateOf(m_spList->GetText(cDealDate, listRow));
    // Reprinted rows can come from invoices of different kinds, so each brings its own word. In a
    // new issue the choice of the options window holds for all rows.
    const QString bill = m_chkRePrn->isChecked() ? m_spList->GetText(cBillType, listRow) : m_sBillType;
    auto put = [&](int c, const QString& v) { m_spListE->SetText(c, sheetRow, v); };
    put(1, QStringLiteral("A"));
    put(2, issue.isValid() ? issue.toString(QStringLiteral("yyyy")) : QString());
    put(3, issue.isValid() ? issue.toString(QStringLiteral("MM")) : QString());
    put(4, issue.isValid() ? issue.toString(QStringLiteral("dd")) : QString());
    put(5, m_eCompSn);
    put(7, b[0]);
    put(8, b[1]);
    put(9, b[4]);
    put(10, b[2]);
    put(11, b[3]);
    put(12, b[5]);
    put(14, b[7]);
    put(15, b[6]);
    put(16, m_spList->GetText(cSupply, listRow));
    put(17, m_spList->GetText(cVat, listRow));
    // Only 청구 gives C; every other text, an empty one included, gives R.
    put(23, bill == QStringLiteral("청구") ? QStringLiteral("C") : QStringLiteral("R"));
    put(24, deal.isValid() ? deal.toString(QStringLiteral("MM")) : QString());
    put(25, deal.isValid() ? deal.toString(QStringLiteral("dd")) : QString());
    put(26, m_spList->GetText(cPName, listRow));
    put(28, m_spList->GetText(cQnt, listRow));
    put(29, m_spList->GetText(cPrice, listRow));
    // The same amounts as in columns 16 and 17: each sheet row carries one line item, so the
    // line's figures are also the row's totals.
    put(30, m_spList->GetText(cSupply, listRow));
    put(31, m_spList->GetText(cVat, listRow));
}

// Returns the path of the file written, or an empty string when there is none, and then no invoice
// is flagged.
QString FrmPrn_tax::ExportETaxSheet()
{
    PrepareETaxSheet();
    int n = 0;
    QStringList codes;
    for (int r = 1; r <= m_spList->MaxRows(); ++r) {
        const QString code = m_spList->GetText(cTaxCode, r).trimmed();
        // A row the issue left without invoice describes none.
        if (!IsMarked(r) || code.isEmpty() || code == QStringLiteral("미발행"))
            continue;
        // Sheet rows are counted apart from list rows, so the sheet has no gaps: marked rows 2 and
        // 5 land in sheet rows 1 and 2.
        FillETaxRow(r, ++n);
        // An invoice of several rows is flagged once.
        if (!codes.contains(code))
            codes << code;
    }
    // The rows after the last exported one are left out of the file.
    m_spListE->SetMaxRows(n);
    const QString file = modExcel_sp::ExportToExcelFile(m_spListE, QStringLiteral("Sheet1"), true, false, false, true, true);
    if (file.isEmpty())
        return file;
    // Marked only once the file is there; an invoice issued through the hub
    // keeps its hub index.
    for (const QString& code : codes) {
        const SqlResult r =
            modMySQL_Func::Execute(QStringLiteral("UPDATE taxlist_m SET etax = -1 WHERE code = ? AND etax <= 0"), {code});
        // A failed flag is reported and the next invoice goes on; the path is still returned,
        // since the file exists.
        if (r.Failed())
            r.Report(QStringLiteral("ExportETaxSheet"), ErrObjKind::Form, Name());
    }
    return file;
}
