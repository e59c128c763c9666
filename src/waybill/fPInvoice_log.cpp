/*
 * Shows the logged entries of a chosen period in a grid, one row for each, oldest first. The
 * constructor hands its settings to the base frame; loading the form runs the base load and then a
 * first refresh. Filling reads the two dates of the period control, asks the database and shapes
 * each text to fit its cell.
 */
#include "waybill/fPInvoice_log.h"
#include "core/db/modMySQL_Func.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/fpSpread.h"

namespace {
FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("fPInvoice_log");
    s.purgeNote = false;  // the waybill log is never purged
    s.titleSale = QStringLiteral("체결번호 처리 로그");
    s.controls = FrameSetup::Period;
    s.exportLog = false;
    s.headerSort = true;
    s.orientation = 1;
    s.width = 15300;
    s.height = 9195;
    return s;
}
}

fPInvoice_log::fPInvoice_log(QWidget* parent) : ReportFrame(setup(), parent)
{
    // The period alone on its row: at its own width, not the window's.
    hmDate()->setMaximumWidth(hmDate()->sizeHint().width());
}

void fPInvoice_log::Form_Load()
{
    ReportFrame::Form_Load();
    Refresh_Sheet();
}

void fPInvoice_log::InitSheet()
{
    fpSpread* sp = spList();
    SaleRpt::Design(sp,
                    {{QStringLiteral("날짜"), 10},
                     {QStringLiteral("시간"), 8},
                     {QStringLiteral("처리자"), 10},
                     {QStringLiteral("내용"), 90},
                     {QStringLiteral("code"), 6, SaleRpt::Cell::Text, true}},
                    true);
    // Row -1 addresses the whole column, so this holds for rows added later too.
    sp->SetCol(4);
    sp->SetRow(-1);
    sp->SetTypeEditMultiLine(true);
    sp->SetTypeMaxEditLen(kMaxText);
}

SaleRpt::Run fPInvoice_log::FillSheet()
{
    fpSpread* sp = spList();
    sp->SetMaxRows(0);
    // The inner join drops entries whose user is not in local_user; the code settles the order of
    // entries logged in the same second.
    SqlResult r = modMySQL_Func::Query(
        QStringLiteral("SELECT l.code, u.name, l.mdate, l.mtime, l.bigo FROM t_invoicelog AS l "
                       "INNER JOIN local_user AS u ON u.code = l.c_user "
                       "WHERE l.mdate BETWEEN ? AND ? AND l.bigo <> '' ORDER BY l.mdate, l.mtime, l.code"),
        {hmDate()->Text1(), hmDate()->Text2()});
    if (r.Failed()) {
        r.Report(QStringLiteral("RefreshList"), ErrObjKind::Form, Name());
        return {false, 0};
    }
    sp->SetMaxRows(r.RowCount());
    int row = 0;
    for (const SqlRow q : r.Rows()) {
        ++row;
        QString text = q.Text(4);
        // Must come before the trimming: with CRLF left in, the loop would stop at the first CR.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        while (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        // The ellipsis counts too: a text of 3500 characters keeps 2999 and ends at exactly 3000.
        if (text.size() > kMaxText)
            text = text.left(kMaxText - 1) + QChar(0x2026);
        sp->SetText(1, row, q.Text(2));
        sp->SetText(2, row, q.Text(3));
        sp->SetText(3, row, q.Text(1));
        sp->SetText(4, row, text);
        sp->SetText(5, row, q.Text(0));
        // Every problem line in sight.
        sp->SetRowHeight(row, std::max(1, int(text.count(QLatin1Char('\n'))) + 1) * 12.0);
    }
    return {true, row};
}
