/*
 * Lists the user log and deletes what was listed. FillSheet remembers the largest line code it
 * read in m_upTo, and RecDelete hands that number to PurgeUserLog as the upper limit, so lines
 * with a higher code, written after the listing, survive. A purge therefore needs a successful
 * listing before it. After a purge both the grid and m_upTo are emptied.
 */
#include "detailrpt/FrmRPT_user_log.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/fpSpread.h"

namespace {
FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmRPT_user_log");
    s.purgeNote = false;  // the user log is never purged
    s.titleSale = QStringLiteral("사용자 로그");
    s.controls = FrameSetup::Site;
    s.width = 10260;
    return s;
}

std::vector<SaleRpt::Column> columns()
{
    return {{QStringLiteral("유저명"), 14.87, SaleRpt::Cell::Text, false, 1},
            {QStringLiteral("일자"), 11, SaleRpt::Cell::Text, false, 2},
            {QStringLiteral("Time"), 6, SaleRpt::Cell::Text, false, 2},
            {QStringLiteral("내용"), 49}};
}
}

FrmRPT_user_log::FrmRPT_user_log(QWidget* parent) : DetailFrame(setup(), parent)
{
    AddDeleteButton();
    SiteClears();
}

void FrmRPT_user_log::InitSheet() { SaleRpt::Design(spList(), columns(), false); }

SaleRpt::Run FrmRPT_user_log::FillSheet()
{
    SaleRpt::ListReport r;
    r.columns = columns();
    r.places = {{1, QStringLiteral("name")}, {2, QStringLiteral("logdate")}, {3, QStringLiteral("logtime")}, {4, QStringLiteral("bigo")}};
    r.totals.on = false;
    r.cursorCol = 1;
    // Lines of a user who is gone are listed under the code: the purge removes
    // only what was listed, so nothing may hide.
    SqlResult read;
    const SaleRpt::Run run =
        RunList(r,
                QStringLiteral("SELECT COALESCE(u.name, CONCAT(l.ucode, '(?)')) AS name, l.logdate, l.logtime, l.bigo, l.code"
                               " FROM userlog AS l LEFT JOIN local_user AS u ON l.ucode = u.code"
                               " ORDER BY name, l.logdate, l.logtime, l.code"),
                {}, &read);
    // Reset before the result is looked at, so a failed or empty listing leaves RecDelete nothing
    // to delete.
    m_upTo = 0;
    if (run.ok && run.rows > 0) {
        const int c = read.Col(QStringLiteral("code"));
        // The rows come sorted by name, so the last one need not have the largest code: with codes
        // 7, 12, 9 the limit is 12. The code is not shown in the grid and is taken from the result
        // itself.
        for (const SqlRow row : read.Rows())
            m_upTo = std::max(m_upTo, row.Long(c));
    }
    return run;
}

namespace DetailRpt {
long long PurgeUserLog(long long upTo)
{
    const SqlResult r = modMySQL_Func::Execute(QStringLiteral("DELETE FROM userlog WHERE code <= ?"), {upTo});
    if (r.Failed())
        return -1;
    // The trace is written after the DELETE, so that statement cannot remove it, and only if lines
    // really went.
    if (r.Affected() > 0)
        WriteTrace(QStringLiteral("◈사용자 로그 삭제 (") + QString::number(r.Affected()) + QStringLiteral("건)"));
    return r.Affected();
}
}

void FrmRPT_user_log::RecDelete()
{
    fpSpread* sp = spList();
    if (sp->MaxRows() == 0 || m_upTo <= 0) {
        modMsgBox::MsgInfo(QStringLiteral("삭제할 내용이 없습니다."));
        return;
    }
    // The right is checked before the question, so a user without it never gets to confirm.
    if (!modMain_SQL::PassAuthority(QStringLiteral("FRMRPT_USER_LOG_DEL"), QStringLiteral("사용자 로그 삭제")))
        return;
    if (modMsgBox::MsgYesNo(QStringLiteral("정말로 삭제하시겠습니까? 삭제시 전체가 한꺼번에 삭제됩니다."), {}, false) !=
        modMsgBox::AnsYes)
        return;
    const long long n = DetailRpt::PurgeUserLog(m_upTo);
    // Both 0 (nothing left to delete) and -1 (statement failed) end in the message below, with the
    // list and the limit kept.
    if (n > 0) {
        modTindrel::ShowFloatNotice(QStringLiteral("자료가 삭제되었습니다."), 500);
        sp->SetMaxRows(0);
        m_upTo = 0;
    } else {
        modMsgBox::MsgInfo(QStringLiteral("자료를 삭제 할 수 없습니다.\n\n이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다."));
    }
}
