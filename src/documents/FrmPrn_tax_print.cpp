// The print run of the issue window and the printed tax invoice: header,
// lines (4 or 5 slots, the last one folding the rest), end marker, footer.
#include "documents/FrmPrn_tax.h"
#include "documents/FrmPrn_taxopt.h"
#include "documents/TaxKeys.h"

#include "core/db/modMySQL_Func.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modBasic.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include "core/util/modString.h"
#include "core/util/modVerifyRule.h"
#include "print/FrmPrintPreview.h"
#include "print/PreviewMail.h"
#include "print/PrnPagePicture.h"
#include "print/PrnSettings.h"
#include "print/modPrintForm.h"
#include "print/modVBPrint.h"
#include "ui/controls/HCCombo.h"
#include "ui/grid/fpSpread.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QRadioButton>
#include <algorithm>

namespace {
using WorkstationSettings::Get;
using WorkstationSettings::Whole;
// The key under which the margins and the printer of this form are kept in PrnSettings.
const QString kKind = QStringLiteral("세금계산서");

// Used for the amounts that are spread over digit boxes, where every character of the text takes a
// box.
QString plainAmount(double v) { return modMath::DecimalText(v); }

QString money(double v, int width) { return modVBPrint::PadLeft(modBasic::FormatDecNum(v, modMain::AmountDecimals, true, false), width); }

// Empty and 미발행 both mean that a row has no invoice; such rows are neither printed nor chosen for
// the mail.
bool issuedCode(const QString& code) { return !code.isEmpty() && code != QStringLiteral("미발행"); }

// Cells of the A4 frame (grid columns): the values of the parties, and the
// columns of the line table.
const double kSupplierValues = modVBPrint::TaxBillColumn(0.875), kSupplierEnd = modVBPrint::TaxBillColumn(3.3125);
const double kBuyerValues = modVBPrint::TaxBillColumn(4.1875), kFormEnd = modVBPrint::TaxBillColumn(6.8125);
const double kRemarkBegin = modVBPrint::TaxBillColumn(5.0);
// Eight edges for seven columns: column c lies between entries c and c + 1. LineCol indexes this
// array, so its order must follow the edges; cTaxCol is 6 and ends at entry 7, the form's end.
const double kLineCols[] = {modVBPrint::TaxBillColumn(0), modVBPrint::TaxBillColumn(0.4375),
                            modVBPrint::TaxBillColumn(2.5), modVBPrint::TaxBillColumn(2.875),
                            modVBPrint::TaxBillColumn(3.5), modVBPrint::TaxBillColumn(4.5),
                            modVBPrint::TaxBillColumn(5.625), kFormEnd};
enum LineCol { cDateCol, cNameCol, cUnitCol, cQtyCol, cPriceCol, cSupplyCol, cTaxCol };

// Runs one printed item; a failure is reported and the next item goes on.
template <class F>
void item(const char* proc, F f)
{
    try {
        f();
    } catch (const VbError& e) {
        ErrorReport::Show(e, QString::fromLatin1(proc), ErrObjKind::Form, QStringLiteral("FrmPrn_tax"));
    }
}
}

// ---------------------------------------------------------------- the run

void FrmPrn_tax::LoadSupplier()
{
    // Emptied first, so that a site that isn't found prints blank instead of with the previous
    // site's details. The fields are then kept under their column names, by which PrnPGHeader
    // looks them up.
    m_office.clear();
    const SqlResult o = modMySQL_Func::Query(
        QStringLiteral("SELECT compsn, compname, ceoname, addr1, addr2, status, item, telno1, fax FROM office WHERE code = ?"),
        {m_iOCode});
    if (o.RowCount() > 0) {
        for (int c = 0; c < o.Records()->FieldCount(); ++c)
            m_office.insert(o.Records()->FieldName(c), o.Row(0).Text(c));
    } else {
        modMsgBox::MsgInfo(QStringLiteral("공급자정보를 구할수 없습니다."));
    }
}

// Prints the marked rows with the stored settings and without the options window. A null target is
// what tells PrnReport to use the printer. m_iOCode has to be set beforehand, since LoadSupplier
// reads the site from it.
void FrmPrn_tax::PrintMarked()
{
    readPrintState();
    LoadSupplier();
    m_iToPrinter = 1;
    PrnReport(nullptr);
}

// PrnReport knows a preview by its target, while the header and footer go by m_iToPrinter, so the
// flag must be 0 whenever a target is passed.
void FrmPrn_tax::PreviewMarked(PrnTarget* target)
{
    readPrintState();
    LoadSupplier();
    m_iToPrinter = 0;
    PrnReport(target);
}

// Returns true when the issue may go on. The question comes up only in VAT mode 2 and only if a
// marked row has a total but no VAT; the search ends at the first such row.
bool FrmPrn_tax::mode2AddsTax()
{
    if (m_iVatMode != 2)
        return true;
    bool any = false;
    for (int r = 1; r <= m_spList->MaxRows() && !any; ++r)
        any = IsMarked(r) && VbVal(m_spList->GetText(cVat, r)) == 0 && VbVal(m_spList->GetText(cTotal, r)) != 0;
    if (!any)
        return true;
    return modMsgBox::MsgYesNo(QStringLiteral("[부가세: 별도로 재계산] 부가세가 없는 내역에 부가세 10%가 더해집니다.\r\n"
                                              "면세 품목이면 [전표대로]로 발행하세요.\r\n\r\n계속하시겠습니까?"),
                               QString(), false) == modMsgBox::AnsYes;
}

void FrmPrn_tax::readPrintState()
{
    m_iPaperStyle = Whole(TaxKeys::PaperStyle);
    m_iPrnSeal = Whole(TaxKeys::PrnSeal);
    // Centimetres to inches: a margin of 1.27 becomes 0.5.
    m_fMarginLeft = PrnSettings::Margin(kKind, QLatin1Char('L')) / 2.54;
    m_fMarginTop = PrnSettings::Margin(kKind, QLatin1Char('T')) / 2.54;
    m_iPrnPhone = Whole(TaxKeys::PrnPhone);
    m_iPrnSerial = Whole(TaxKeys::PrnSerial);
    m_iPrnBookNo = Whole(TaxKeys::PrnBookNo);
    m_iPrnIssueDate = Whole(TaxKeys::PrnIssueDate);
    m_iPrnTradeDate = Whole(TaxKeys::PrnTradeDate);
    // The tax-free frame is possible only with paper style 1, the one whose frame is drawn on the
    // printer as well.
    m_bFreeTaxForm = m_iPaperStyle == 1 && WorkstationSettings::IsOne(TaxKeys::FreeTaxForm);
    m_iPrnSupplier = Whole(TaxKeys::PrnSupplier);
    m_iPrnCharge = Whole(TaxKeys::PrnCharge);
    // A size that is missing or not positive falls back to 10, the size of the other line values.
    m_iFontSize = Whole(TaxKeys::FontSize) > 0 ? Whole(TaxKeys::FontSize) : 10;
    const QString seal = Get(TaxKeys::SealPath);
    // The picture is loaded again only when its path has changed, not on every print run.
    if (seal != m_sSealPath) {
        m_sSealPath = seal;
        LoadSealImg();
    }
}

// Only an empty path removes the seal. When the file doesn't exist or can't be read as a picture,
// m_picSign keeps what it held.
void FrmPrn_tax::LoadSealImg()
{
    if (m_sSealPath.isEmpty()) {
        m_picSign = QImage();
        return;
    }
    if (!QFileInfo::exists(m_sSealPath))
        return;
    QImage img(m_sSealPath);
    if (!img.isNull())
        m_picSign = img;
}

// Leads one run from the options window to paper: check the marks, ask for the options, store new
// invoices unless it is a reprint, then export, stop, or preview and print. New invoices are in
// the database before the preview opens, which is why leaving the preview has to withdraw them.
void FrmPrn_tax::btnPrint_Click()
{
    // The flag diverts a single click to the blank form; it is cleared before the call so that the
    // next click prints invoices again.
    if (m_bPrnFormNext) {
        m_bPrnFormNext = false;
        btnPrnForm_Click();
        return;
    }
    if (MarkCount() == 0) {
        modMsgBox::MsgInfo(QStringLiteral("발행할 자료가 선택되지 않았습니다."));
        m_spList->setFocus();
        return;
    }
    const bool reprint = m_chkRePrn->isChecked();
    // Stored invoices aren't checked for a zero total, only rows about to be issued.
    if (!reprint) {
        for (int r = 1; r <= m_spList->MaxRows(); ++r)
            if (IsMarked(r) && VbVal(m_spList->GetText(cTotal, r)) == 0) {
                modMsgBox::MsgInfo(QStringLiteral("발행내역중에 합계액이 [0]인 내역이 있습니다."));
                return;
            }
    }
    auto* opt = new FrmPrn_taxopt;
    opt->Load();
    if (reprint)
        opt->SetReprintMode();
    opt->ShowModal(this);
    // Read before Unload ends the window. 0 gives up, 2 stores the invoices without printing them,
    // 3 writes the e-invoice sheet, and other values go on to the print.
    const int result = opt->Result();
    if (opt->IsLoaded())
        opt->Unload();
    if (result == 0)
        return;
    m_bETax = result == 3;
    // Settings are read after the options window has closed, so that choices saved there count.
    // Whenever m_iImmdMode isn't 0 the VAT mode is forced to 0.
    m_iVatMode = m_iImmdMode != 0 ? 0 : Whole(TaxKeys::VatMode);
    m_iPrnIssueDate = Whole(TaxKeys::PrnIssueDate);
    m_sIssueDate = Get(TaxKeys::IssueDate);
    m_iPrnTradeDate = Whole(TaxKeys::PrnTradeDate);
    // A reprint works for the site chosen in this window, a new issue for the site in the
    // settings. LoadSupplier below depends on this value.
    m_iOCode = reprint ? TaxList::NumberValue(m_hcmbBPlace->Text2()) : Whole(TaxKeys::IssueSite);
    m_sBillType = Get(TaxKeys::BillType);
    // ProcTaxList stores this as recved, and PrnPGFooter reads it back on a reprint to choose
    // between 영수 and 청구.
    m_iRecved = m_sBillType == QStringLiteral("영수") ? 1 : 0;
    LoadSupplier();
    if (!reprint) {
        // Asked before anything is stored, so a refusal leaves nothing to withdraw.
        if (!mode2AddsTax())
            return;
        ProcTaxList();
    }
    if (result == 3) {
        ExportETaxSheet();
        btnQuery_Click();
        return;
    }
    if (result == 2) {
        btnQuery_Click();
        return;
    }
    readPrintState();
    // Paper style 2 has no preview and goes straight to the printer, as do the A4 styles when the
    // preview is switched off.
    if (!WorkstationSettings::IsOne(TaxKeys::SkipPreview) && (m_iPaperStyle == 0 || m_iPaperStyle == 1)) {
        m_iToPrinter = 0;
        auto* pv = static_cast<FrmPrintPreview*>(FormRegistry::Make(QStringLiteral("FrmPrintPreview")));
        bool ok = false;
        if (pv) {
            PrnReport(pv->picPaper()->Target());
            // Page 1 is the first invoice's: its customer is the one to mail.
            QString customer;
            // The same test as in PrnReport, so the customer found is the one whose invoice the
            // preview shows.
            for (int r = 1; r <= m_spList->MaxRows() && customer.isEmpty(); ++r)
                if (IsMarked(r) && issuedCode(m_spList->GetText(cTaxCode, r).trimmed()))
                    customer = m_spList->GetText(cCCode, r);
            PreviewMail::Offer(pv, customer, QStringLiteral("세금계산서"));
            pv->ShowModal(this);
            ok = pv->PrnOK();
            if (pv->IsLoaded())
                pv->Unload();
        }
        if (!ok) {
            // Invoices just stored are withdrawn when the clerk leaves the preview without
            // printing, and also when the preview window couldn't be made, since ok is then still
            // false. Reprinted invoices stay stored.
            if (!reprint)
                CancelTaxList();
            return;
        }
    }
    // The preview drew only the first invoice; this second pass prints all of them.
    m_iToPrinter = 1;
    PrnReport(nullptr);
}

// Goes down the marked rows that have an invoice code. A change of code closes the invoice at hand
// and opens the next, so the rows of an invoice must stand together. On the printer each invoice
// is a print job of its own, while a preview ends after the first. m_nPageLine counts the slots
// used: 0 calls for a header, and reaching m_nPageLines folds the remaining rows.
void FrmPrn_tax::PrnReport(PrnTarget* target)
{
    m_nPageLines = m_iPaperStyle == 2 ? 4 : 5;
    const QString device = PrnSettings::Printer(kKind);
    const bool preview = target != nullptr;
    const bool reprint = m_chkRePrn->isChecked();
    if (preview)
        modVBPrint::PrnInit(target, QString(), 0, 0, 1, 5);
    m_nPageLine = 0;
    m_nInvLine = 0;
    QString current;
    int lastRow = 0;
    bool stopped = false;
    auto close = [&] {
        // The end marker goes first, because it needs the slot count that PrnPGFooter sets back to
        // zero. lastRow is passed because the loop has already moved on to the next invoice's row.
        PrnRPTFooter();
        PrnPGFooter(lastRow);
        if (!preview) {
            modVBPrint::PrnEndDoc();
            modVBPrint::PrnRestorePrinter();
        }
    };
    const int rows = m_spList->MaxRows();
    for (int r = 1; r <= rows; ++r) {
        const QString code = m_spList->GetText(cTaxCode, r).trimmed();
        if (!IsMarked(r) || !issuedCode(code))
            continue;
        if (code != current) {
            if (!current.isEmpty()) {
                close();
                if (preview) {
                    // The flag keeps the code after the loop from closing the same invoice a
                    // second time.
                    stopped = true;
                    break;
                }
            }
            // Opened for each invoice and ended in close; the preview's target was opened once,
            // before the loop.
            if (!preview)
                modVBPrint::PrnInit(nullptr, device, m_fMarginLeft, m_fMarginTop, 1, 5);
            // Cleared so that a customer who isn't found leaves the buyer's block blank instead of
            // showing the previous buyer. After the message the invoice is still printed.
            m_cust.clear();
            const SqlResult c = modMySQL_Func::Query(
                QStringLiteral("SELECT compsn, compname, ceoname, addr1, addr2, status, item, telno1, fax, charge "
                               "FROM customer WHERE code = ?"),
                {m_spList->GetText(cCCode, r)});
            if (c.RowCount() > 0) {
                for (int i = 0; i < c.Records()->FieldCount(); ++i)
                    m_cust.insert(c.Records()->FieldName(i), c.Row(0).Text(i));
            } else {
                modMsgBox::MsgInfo(QStringLiteral("공급받는자 정보를 구할수 없습니다.\r\n") + m_spList->GetText(cCName, r));
            }
            m_sChargeName.clear();
            if (m_iPrnCharge == 1 && !m_cust.value(QStringLiteral("charge")).isEmpty())
                m_sChargeName = modMySQL_Func::GetSqlValue(QStringLiteral("SELECT name FROM local_user WHERE code = ?"),
                                                           {m_cust.value(QStringLiteral("charge"))});
            current = code;
            m_fSumAmount = m_fSumTax = 0;
            // The header shows the invoice's amounts, so all its rows are summed before the first
            // is printed: rows of 100 + 10 and 200 + 20 give 300, 30 and a total of 330. Unmarked
            // rows are passed over; the first marked row of another code ends the sum.
            for (int k = r; k <= rows; ++k) {
                if (!IsMarked(k))
                    continue;
                if (m_spList->GetText(cTaxCode, k).trimmed() != code)
                    break;
                m_fSumAmount += VbVal(m_spList->GetText(cSupply, k));
                m_fSumTax += VbVal(m_spList->GetText(cVat, k));
            }
            m_fSumTotal = m_fSumAmount + m_fSumTax;
        }
        if (m_nPageLine == 0)
            item("PrnPGHeader", [&] { PrnPGHeader(r); });
        ++m_nPageLine;
        ++m_nInvLine;
        // The last slot takes this row and whatever remains of the invoice. With five slots and
        // eight rows, rows 1 to 4 print alone and the fifth slot holds the sums of rows 5 to 8
        // with more = 3. If nothing remains, more is 0 and the row prints as an ordinary line.
        if (m_nPageLine == m_nPageLines) {
            double qnt = VbVal(m_spList->GetText(cQnt, r)), supply = VbVal(m_spList->GetText(cSupply, r)),
                   tax = VbVal(m_spList->GetText(cVat, r)), total = VbVal(m_spList->GetText(cTotal, r));
            int more = 0, last = r;
            for (int k = r + 1; k <= rows; ++k) {
                if (!IsMarked(k))
                    continue;
                if (m_spList->GetText(cTaxCode, k).trimmed() != code)
                    break;
                ++more;
                last = k;
                qnt += VbVal(m_spList->GetText(cQnt, k));
                supply += VbVal(m_spList->GetText(cSupply, k));
                tax += VbVal(m_spList->GetText(cVat, k));
                total += VbVal(m_spList->GetText(cTotal, k));
            }
            PrnPGDetails(r, more, qnt, supply, tax, total);
            lastRow = last;
            // The folded rows are done, so the loop continues behind them.
            r = last;
        } else {
            // With nothing folded, PrnPGDetails reads the figures from the row itself and the
            // zeros aren't used.
            PrnPGDetails(r, 0, 0, 0, 0, 0);
            lastRow = r;
        }
    }
    // The last invoice has no following code to close it.
    if (!current.isEmpty() && !stopped)
        close();
    modVBPrint::PrnRestorePrinter();
    // The list is reloaded only after real printing. After a preview the marks, codes and saved
    // amounts are still needed, by the printing pass or by CancelTaxList.
    if (!preview)
        btnQuery_Click();
    (void)reprint;
}

// Prints the empty form without reading any row. It loads just the settings it needs, the paper
// style and the margins, and takes the tax-free frame from the window's third VAT option, not from
// the stored setting.
void FrmPrn_tax::btnPrnForm_Click()
{
    if (modMsgBox::MsgYesNo(QStringLiteral("빈 A4용지에 세금계산서 양식을 인쇄하는 기능입니다.\r\n\r\n"
                                           "인쇄매수가 많을 경우 양식지를 구매하는 편이 훨씬 경제적입니다.\r\n\r\n(용지문의:") +
                                PrnSettings::SupportTel() +
                                QStringLiteral(")\r\n\r\n정말로 인쇄하시겠습니까?"),
                            QString(), true) != modMsgBox::AnsYes)
        return;
    m_iPaperStyle = Whole(TaxKeys::PaperStyle);
    m_fMarginLeft = PrnSettings::Margin(kKind, QLatin1Char('L')) / 2.54;
    m_fMarginTop = PrnSettings::Margin(kKind, QLatin1Char('T')) / 2.54;
    m_bFreeTaxForm = m_optVat[2]->isChecked();
    if (m_iPaperStyle != 0 && m_iPaperStyle != 1) {
        modMsgBox::MsgInfo(QStringLiteral("해당양식은 빈양식인쇄를 지원하지 않습니다.\r\n\r\nA4반장과 A4전체양식만 지원됩니다."));
        return;
    }
    modVBPrint::PrnInit(nullptr, PrnSettings::Printer(kKind), m_fMarginLeft, m_fMarginTop, 1, 5);
    // The drawing call takes its offsets in columns and rows, not inches: a margin of 0.5 gives 6
    // to the right and 3 down.
    modVBPrint::Print_Form_TaxBill(m_fMarginLeft * 12, m_fMarginTop * 6, m_bFreeTaxForm ? -1 : 0);
    modVBPrint::PrnEndDoc();
    modVBPrint::PrnRestorePrinter();
}

// ---------------------------------------------------------------- the page

double FrmPrn_tax::CopyOffset(int copy) const { return copy == 0 ? 0 : 35; }

// Prints everything above the lines: numbers, both parties, issue date and amounts. It uses
// m_office, m_cust and the sums, so LoadSupplier and the start of the invoice in PrnReport must
// have run. Paper style 2 has one copy at its own positions and returns early; the A4 styles print
// two copies, the lower one CopyOffset further down.
void FrmPrn_tax::PrnPGHeader(int row)
{
    using namespace modVBPrint;
    if (m_iPaperStyle != 0 && m_iPaperStyle != 1 && m_iPaperStyle != 2)
        return;
    const bool a4 = m_iPaperStyle != 2;
    const QString issueDate = m_spList->GetText(cIssueDate, row);
    const QString serial = m_iPrnSerial == 1 ? m_spList->GetText(cSerial, row) : QString();
    const QString book = m_iPrnBookNo == 1 ? m_spList->GetText(cBook, row) : QString();
    const QString issue = m_iPrnBookNo == 1 ? m_spList->GetText(cIssue, row) : QString();
    const auto o = [&](const char* c) { return m_office.value(QString::fromLatin1(c)); };
    const auto b = [&](const char* c) { return m_cust.value(QString::fromLatin1(c)); };
    // Both parties' numbers in one form, however their windows stored them.
    const QString supplierSn = modVerifyRule::FormatBizNo(o("compsn")), buyerSn = modVerifyRule::FormatBizNo(b("compsn"));
    QString buyerTel, supplierTel;
    if (m_iPrnPhone == 1) {
        buyerTel = QStringLiteral("[수신T:") + b("telno1") + QStringLiteral(" F:") + b("fax") + QStringLiteral("]");
        supplierTel = QStringLiteral("[송신T:") + o("telno1") + QStringLiteral(" F:") + o("fax") + QStringLiteral("]");
    }
    const QString S = plainAmount(m_fSumAmount), T = plainAmount(m_fSumTax);
    // Counts characters, so a minus sign takes a box as well.
    const int L = int(S.size());
    QStringList digits;
    for (QChar ch : serial)
        digits << QString(ch);
    // The serial is spread out, "123" becoming "1 2 3".
    const QString spacedSerial = serial.isEmpty() ? QString() : digits.join(QLatin1Char(' '));
    const bool supplier = m_iPrnSupplier == 1;
    const bool printing = m_iToPrinter == 1;

    // The address on one line or two inside its cell: the columns box1 to
    // box2 and, of a drawn frame, the rows top to bottom.
    auto address = [&](const QString& a1, const QString& a2, int limit, double row1, double col, double box1,
                       double box2, double top = 0, double bottom = 0) {
        const QString joined = a1 + QStringLiteral(" ") + a2;
        // The limit is measured in bytes, not characters. A longer address goes on two lines:
        // between the cell's rules if top and bottom are given, otherwise half a row above and
        // below the normal row.
        if (modString::LenByte(joined) <= limit) {
            PrintTextInBox(row1, col, joined, box1, box2);
        } else if (bottom > top) {
            PrintBoxText2Lines(top, bottom, box1, box2, a1, a2);
        } else {
            PrintTextInBox(row1 - 0.5, col, a1, box1, box2);
            PrintTextInBox(row1 + 0.5, col, a2, box1, box2);
        }
    };
    // The amount in its n digit boxes (the first box's character at column
    // base), one character a box, its last in the last box. A figure longer
    // than its boxes (a return's sign before ten digits on the continuous
    // form) keeps its first characters together in the first box, fitted
    // there, so that no character stands in a box of another amount.
    auto boxes = [&](const QString& text, double r, double base, int n) {
        // With ten boxes, "12345" has extra = 0 and starts at the sixth box, base + 2.47 * 5.
        // "-1234567890" has eleven characters, so extra = 1: the loop begins at k = 1, puts "-1"
        // at base, and "2" follows in the second box.
        const int extra = std::max(int(text.size()) - n, 0);
        const double width = PrnTextWidth(QStringLiteral("0")) * 15;
        for (int k = extra; k < text.size(); ++k) {
            const double at = base + 2.47 * (n - text.size() + k);
            if (k == extra && extra > 0)
                PrintBoxText(r, at + width / 2 - 1.2, at + width / 2 + 1.2, text.left(extra + 1), 1, 0, true);
            else
                PrintText(r, at, text.mid(k, 1), 0, true);
        }
    };
    // The number of boxes left empty before the amount: 300000 has six characters, so eleven boxes
    // give 5. An amount that fills or exceeds the boxes gives 0.
    auto blanks = [](int n, int length) { return QString::number(std::max(n - length, 0)); };

    if (!a4) {
        PrnSetFont(10, 2);
        if (!buyerTel.isEmpty())
            PrintText(1, 15, buyerTel);
        if (!supplierTel.isEmpty())
            PrintText(2, 15, supplierTel);
        PrnSetFont(11, 2);
        if (m_iPrnBookNo == 1) {
            PrintText(4.8, 87, book, 0, true);
            PrintText(4.8, 97, issue, 0, true);
        }
        if (m_iPrnSerial == 1)
            PrintText(6.8, 87, spacedSerial, 0, true);
        PrnSetFont(14, 2);
        if (supplier)
            PrintText(8.4, 26, supplierSn, 0, true);
        PrintText(8.4, 67, buyerSn, 0, true);
        PrnSetFont(10, 2);
        if (supplier) {
            PrintText2Line(o("compname"), 15, 10.3, 26);
            PrintText2Line(o("ceoname"), 10, 10.3, 45);
        }
        PrintText2Line(b("compname"), 21, 10.3, 67);
        PrintText2Line(b("ceoname"), 14, 10.3, 91);
        // The boxes are on the paper: the supplier's block ends before the
        // buyer's labels, the buyer's with the form.
        if (supplier)
            address(o("addr1"), o("addr2"), 29, 12.6, 26, 25.5, 57);
        address(b("addr1"), b("addr2"), 36, 12.6, 67, 66.5, 106);
        if (supplier) {
            PrintText2Line(o("status"), 14, 14.4, 26);
            PrintText2Line(o("item"), 12, 14.4, 44);
        }
        PrintText2Line(b("status"), 20, 14.4, 67);
        PrintText2Line(b("item"), 14, 14.4, 90.5);
        PrnSetFont(11, 2);
        const QDate d = QDate::fromString(issueDate, QStringLiteral("yyyy-MM-dd"));
        // Setting 1 prints year, month and day, setting 2 leaves out the day. With any other
        // setting, or a date that can't be read, the boxes stay empty.
        if (d.isValid() && (m_iPrnIssueDate == 1 || m_iPrnIssueDate == 2))
            PrintText(18.5, 13.3, d.toString(m_iPrnIssueDate == 1 ? QStringLiteral("yyMMdd") : QStringLiteral("yyMM")), 0, true);
        PrintText(18.5, 23, blanks(10, L), 0, true);
        boxes(S, 18.5, 23.4 + 2.47, 10);
        // Without tax the tax boxes stay empty instead of showing a 0.
        if (m_fSumTax != 0)
            boxes(T, 18.5, 50.9, 9);
        return;
    }

    if (!m_picSign.isNull() && m_iPrnSeal == 1) {
        // The two copies' seals are 35 rows apart, the same distance as CopyOffset.
        PrintPicture(m_picSign, 5, 53, 0.7f, 0.7f);
        PrintPicture(m_picSign, 40, 53, 0.7f, 0.7f);
    }
    // Paper style 0 is printed on ready-made forms, so its frame is drawn only in the preview. The
    // margins shift the frame only on the printer.
    if (m_iPaperStyle == 1 || !printing)
        Print_Form_TaxBill(printing ? m_fMarginLeft * 12 : 0, printing ? m_fMarginTop * 6 : 0, m_bFreeTaxForm ? -1 : 0);
    PrnSetFont(10, 2);
    // The phones in the band above the title, left of the book number.
    const QRectF bandUpper = TaxBillPhoneBand(0), bandLower = TaxBillPhoneBand(1);
    if (!buyerTel.isEmpty())
        PrintTextInBox_abs(11.0 / 15, 1.2 / 6, buyerTel, 0, bandUpper.left(), bandUpper.top(), bandUpper.right(),
                           bandUpper.bottom(), 10);
    if (!supplierTel.isEmpty())
        PrintTextInBox_abs(11.0 / 15, 36.2 / 6, supplierTel, 0, bandLower.left(), bandLower.top(), bandLower.right(),
                           bandLower.bottom(), 10);
    if (m_iPrnCharge == 1)
        PrintText(32, 11, QStringLiteral("담당자: ") + m_sChargeName, 10);
    for (int copy = 0; copy < 2; ++copy) {
        const double off = CopyOffset(copy);
        PrnSetFont(11, 2);
        if (m_iPrnBookNo == 1) {
            PrintText(1.5 + off, 97, book, 0, true);
            PrintText(1.5 + off, 104.5, issue, 0, true);
        }
        if (m_iPrnSerial == 1)
            PrintText(3 + off, 97, spacedSerial, 0, true);
        PrnSetFont(14, 2);
        if (supplier)
            PrintTextInBox(4.5 + off, 32, supplierSn, kSupplierValues, kSupplierEnd, 0, true);
        PrintTextInBox(4.5 + off, 82.5, buyerSn, kBuyerValues, kFormEnd, 0, true);
        PrnSetFont(10, 2);
        // Each party value inside its cell of the frame (its rows' rules).
        const short c = short(copy);
        // The cell edges are taken anew for each copy, since the lower frame has its own rows.
        const double name1 = TaxBillRow(c, 0.855), name2 = TaxBillRow(c, 1.1875), kind2 = TaxBillRow(c, 1.8125);
        const double addr2 = TaxBillRow(c, 1.5);
        if (supplier) {
            PrintText2Line(o("compname"), 18, 6.6 + off, 23, name1, name2);
            // The representative's lines end before the cell's "(인)".
            PrintText2Line(o("ceoname"), 7, 6.6 + off, 47.5, name1, name2);
        }
        PrintText2Line(b("compname"), 19, 6.6 + off, 72.5, name1, name2);
        PrintText2Line(b("ceoname"), 9, 6.6 + off, 98, name1, name2);
        if (supplier)
            address(o("addr1"), o("addr2"), 34, 8.8 + off, 23, kSupplierValues, kSupplierEnd, name2, addr2);
        address(b("addr1"), b("addr2"), 35, 8.8 + off, 72.5, kBuyerValues, kFormEnd, name2, addr2);
        if (supplier) {
            PrintText2Line(o("status"), 14, 10.5 + off, 23, addr2, kind2);
            PrintText2Line(o("item"), 16, 10.5 + off, 42, addr2, kind2);
        }
        PrintText2Line(b("status"), 14, 10.5 + off, 72.5, addr2, kind2);
        PrintText2Line(b("item"), 18, 10.5 + off, 92.5, addr2, kind2);
        PrnSetFont(11, 2);
        // The date is cut by position, so it must read yyyy-MM-dd. Any positive setting prints
        // year and month; only 1 adds the day.
        if (m_iPrnIssueDate > 0) {
            PrintText(14.7 + off, 10.1, issueDate.left(4), 0, true);
            PrintText(14.7 + off, 16.5, issueDate.mid(5, 2), 0, true);
            if (m_iPrnIssueDate == 1)
                PrintText(14.7 + off, 21, issueDate.mid(8, 2), 0, true);
        }
        PrintText(14.7 + off, 28, blanks(11, L), 0, true);
        // The A4 form has eleven boxes for the supply amount and ten for the tax, one more each
        // than the continuous form. The count of empty boxes above uses the same eleven.
        boxes(S, 14.7 + off, 33, 11);
        if (m_fSumTax != 0)
            boxes(T, 14.7 + off, 62.9 - 2.47, 10);
    }
}

// Prints one slot, on every copy. With folded above 0 the figures are the sums handed in and there
// is no unit or price; with 0 they are read from the row. m_nPageLine must already be counted up,
// as the print row is worked out from it.
void FrmPrn_tax::PrnPGDetails(int row, int folded, double qnt, double supply, double tax, double total)
{
    using namespace modVBPrint;
    const int fontSize = m_iFontSize;
    QString date = m_spList->GetText(cDealDate, row);
    switch (m_iPrnTradeDate) {
    case 0: date.clear(); break;
    // A full date of ten characters is cut to its month and day; a month of seven characters
    // becomes its last two digits followed by 월.
    case 1:
        if (date.size() == 10)
            date = date.mid(5, 5);
        else if (date.size() == 7)
            date = date.right(2) + QStringLiteral("월");
        break;
    case 2: date = date.mid(5, 2) + QStringLiteral("월"); break;
    default: break;
    }
    QString name = m_spList->GetText(cPName, row), unit;
    double price = 0;
    if (folded > 0) {
        // The number counts the rows besides this one, so a slot that covers four rows ends in
        // 외3건.
        name += QStringLiteral(" 외") + QString::number(folded) + QStringLiteral("건");
    } else {
        unit = m_spList->GetText(cUnit, row);
        qnt = VbVal(m_spList->GetText(cQnt, row));
        price = VbVal(m_spList->GetText(cPrice, row));
        supply = VbVal(m_spList->GetText(cSupply, row));
        tax = VbVal(m_spList->GetText(cVat, row));
        total = VbVal(m_spList->GetText(cTotal, row));
    }
    (void)total;
    const QString remark = m_spList->GetText(cRemark, row);
    // A row with a site in cGCode keeps its remark as one text, which PrintText2Line divides.
    // Otherwise the remark's own line breaks decide, and only its first two lines are printed.
    const bool bySite = TaxList::NumberValue(m_spList->GetText(cGCode, row)) != 0;
    QString rem1, rem2;
    if (!remark.isEmpty() && !bySite) {
        const QStringList parts = remark.split(QStringLiteral("\r\n"));
        rem1 = parts.value(0);
        // value() returns an empty string when the remark has just one line.
        rem2 = parts.value(1);
    }
    // A figure right-aligned in its width, never cut.
    auto num = [](double v, int decimals, int width) {
        return PadLeft(modBasic::FormatDecNum(v, decimals, true, false), width);
    };
    // The configured size holds for the product name only; size 10 is set again for the values
    // that follow.
    auto withNameFont = [&](const std::function<void()>& f) {
        if (fontSize != 10)
            PrnSetFont(short(fontSize), 2);
        f();
        if (fontSize != 10)
            PrnSetFont(10, 2);
    };
    if (m_iPaperStyle == 2) {
        // The continuous form: each value within the width its column gives it.
        PrnSetFont(10, 2);
        // Two print rows a slot: slot 1 lies at 21.5 and slot 4 at 27.5.
        const double r = 2 * m_nPageLine + 19.5;
        auto field = [&](double col, int bytes, const QString& text) {
            PrintTextInBytes(r, col, bytes, text);
        };
        item("PrnPGDetails", [&] { PrintText(r, 14.2, date); });
        item("PrnPGDetails", [&] { withNameFont([&] { PrintTextInBox(r, 20, name, 19.5, 43 - 0.5); }); });
        item("PrnPGDetails", [&] { PrintText(r, 43, unit); });
        item("PrnPGDetails", [&] { field(53, 6, num(qnt, modMain::QtyDecimals, 6)); });
        item("PrnPGDetails", [&] { field(56.5, 11, num(price, modMain::PriceDecimals, 11)); });
        item("PrnPGDetails", [&] { field(69, 13, num(supply, modMain::AmountDecimals, 13)); });
        item("PrnPGDetails", [&] { field(86, 11, num(tax, modMain::AmountDecimals, 11)); });
        if (!remark.isEmpty() && !bySite) {
            PrintText(17.5, 74, rem1);
            PrintText(18.5, 74, rem2);
        } else if (!remark.isEmpty()) {
            PrintText2Line(remark, 20, 18, 74);
        }
        return;
    }
    PrnSetFont(10, 2);
    for (int copy = 0; copy < 2; ++copy) {
        const double off = CopyOffset(copy);
        // Slot 1 lies at 17.7 and slot 5 at 25.7, and the lower copy 35 rows further down.
        const double r = 2 * m_nPageLine + 15.7 + off;
        auto cell = [&](double col, const QString& text, LineCol c) {
            PrintTextInBox(r, col, text, kLineCols[c], kLineCols[c + 1]);
        };
        item("PrnPGDetails", [&] { cell(10, date, cDateCol); });
        // The name on one line of its cell: smaller, or cut, where it is long.
        item("PrnPGDetails", [&] { withNameFont([&] { cell(17, name, cNameCol); }); });
        if (!unit.isEmpty())
            item("PrnPGDetails", [&] { cell(48, unit, cUnitCol); });
        // Zero figures leave their cell empty on the A4 forms. A folded line has price 0 and so
        // shows no unit price.
        if (qnt != 0)
            item("PrnPGDetails", [&] { cell(52, num(qnt, modMain::QtyDecimals, 9), cQtyCol); });
        if (price != 0)
            item("PrnPGDetails", [&] { cell(62, num(price, modMain::PriceDecimals, 13), cPriceCol); });
        if (supply != 0)
            item("PrnPGDetails", [&] { cell(78, num(supply, modMain::AmountDecimals, 14), cSupplyCol); });
        if (tax != 0)
            item("PrnPGDetails", [&] { cell(95, num(tax, modMain::AmountDecimals, 14), cTaxCol); });
        if (!remark.isEmpty() && !bySite) {
            PrintTextInBox(14 + off, 85.5, rem1, kRemarkBegin, kFormEnd);
            PrintTextInBox(15 + off, 85.5, rem2, kRemarkBegin, kFormEnd);
        } else if (!remark.isEmpty()) {
            PrintText2Line(remark, 24, 14.5 + off, 85.5);
        }
    }
}

// Puts the end marker into the slot after the last line. An invoice that fills every slot has no
// room and gets none. After three of five lines the marker stands in slot 4, at row 23.7 and, on
// the lower copy, 58.7.
void FrmPrn_tax::PrnRPTFooter()
{
    using namespace modVBPrint;
    const QString marker = QStringLiteral("==== 이 하 여 백 ====");
    if (m_iPaperStyle == 2) {
        PrnSetFont(10, 2);
        if (m_nPageLine == m_nPageLines)
            return;
        ++m_nPageLine;
        PrintText(2 * m_nPageLine + 19.5, 20, marker);
    } else {
        if (m_nPageLine == m_nPageLines)
            return;
        PrnSetFont(10, 2);
        ++m_nPageLine;
        PrintText(2 * m_nPageLine + 15.7, 20, marker);
        PrintText(2 * m_nPageLine + 15.7 + 35, 20, marker);
    }
    m_nInvLine = 0;
}

// Prints the word 청구 or 영수 and the invoice's total. The row passed in must belong to the invoice
// being closed, because a reprint finds the stored word through that row's code.
void FrmPrn_tax::PrnPGFooter(int row)
{
    using namespace modVBPrint;
    // Comes before the early return, because PrnReport prints the next invoice's header only when
    // this count is zero.
    m_nPageLine = 0;
    if (m_iToPrinter == 1 && g_nPrnPage != 1)
        return;
    // A total of zero gives an empty text, and the places below then print no amount.
    const QString total = m_fSumTotal != 0 ? QStringLiteral("￦") + money(m_fSumTotal, 16) : QString();
    PrnSetFont(11, 2);
    // A new issue uses the word chosen for the run. A reprint asks the stored invoice: "0" gives
    // 청구 and anything else 영수.
    auto word = [&] {
        if (!m_chkRePrn->isChecked())
            return m_sBillType;
        const QString v = modMySQL_Func::GetSqlValue(QStringLiteral("SELECT recved FROM taxlist_m WHERE code = ?"),
                                                     {m_spList->GetText(cTaxCode, row).trimmed()});
        return v == QLatin1String("0") ? QStringLiteral("청구") : QStringLiteral("영수");
    };
    if (m_iPaperStyle == 2) {
        PrintText(30, 96, word(), 0, true);
        if (!total.isEmpty())
            PrintTextInBox(30.5, 15, total, 15, 15 + ByteColumns(18), 0, true);
        return;
    }
    // The A4 forms, pre-printed or drawn: the word in the gap of the closing
    // sentence, the total in the total-amount box, both copies.
    const double wordRow = m_iPaperStyle == 1 ? 28 : 29;
    for (int copy = 0; copy < 2; ++copy) {
        const QRectF gap = TaxBillWordBox(short(copy));
        PrintTextInBox_abs(101.0 / 15, (wordRow + CopyOffset(copy)) / 6, word(), 0, gap.left(), gap.top() - 0.02,
                           gap.right(), gap.bottom() + 0.02, 11, true);
        if (total.isEmpty())
            continue;
        const QRectF box = TaxBillTotalBox(short(copy));
        PrintBoxText_abs(box.left(), box.top(), box.right(), box.bottom(),
                         QStringLiteral("￦") + modBasic::FormatDecNum(m_fSumTotal, modMain::AmountDecimals, true, false), 2,
                         11, true);
    }
    PrnSetFont(11, 2);
}
