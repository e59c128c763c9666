#include "waybill/fRExportLog.h"
#include "core/db/modMySQL_Func.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"

namespace {
FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("fRExportLog");
    s.purgeNote = false;  // the export log is never purged
    s.titleSale = QStringLiteral("자료 변환 로그");
    s.controls = FrameSetup::Period | FrameSetup::Person;
    s.personLabel = QStringLiteral("담당자:");
    s.exportLog = false;
    s.headerSort = true;
    s.orientation = 1;
    s.width = 9540;
    s.height = 9195;
    return s;
}
}

fRExportLog::fRExportLog(QWidget* parent) : ReportFrame(setup(), parent) {}

void fRExportLog::Form_Load()
{
    ReportFrame::Form_Load();
    Refresh_Sheet();
}

void fRExportLog::InitSheet()
{
    SaleRpt::Design(spList(),
                    {{QStringLiteral("일자"), 10}, {QStringLiteral("시간"), 8}, {QStringLiteral("담당자"), 10},
                     {QStringLiteral("화면"), 24}, {QStringLiteral("작업내용"), 10}},
                    true);
}

SaleRpt::Run fRExportLog::FillSheet()
{
    fpSpread* sp = spList();
    sp->SetMaxRows(0);
    QString sql = QStringLiteral("SELECT l.dealdate, l.dealtime, u.name, l.menuname, l.branch FROM exportlog AS l "
                                 "INNER JOIN local_user AS u ON u.code = l.ucode WHERE l.dealdate BETWEEN ? AND ?");
    SqlValues v{hmDate()->Text1(), hmDate()->Text2()};
    const QString user = fbUser()->CODE().trimmed();
    if (!user.isEmpty()) {
        sql += QStringLiteral(" AND l.ucode = ?");
        v.push_back(user);
    }
    sql += QStringLiteral(" ORDER BY l.dealdate, l.dealtime");
    SqlResult r = modMySQL_Func::Query(sql, v);
    if (r.Failed()) {
        r.Report(QStringLiteral("Refresh_Sheet"), ErrObjKind::Form, Name());
        return {false, 0};
    }
    sp->SetMaxRows(r.RowCount());
    int row = 0;
    for (const SqlRow q : r.Rows()) {
        ++row;
        for (int c = 0; c < 4; ++c)
            sp->SetText(c + 1, row, q.Text(c));
        const QString b = q.Text(4);
        sp->SetText(5, row, b == QLatin1String("0") ? QStringLiteral("화면인쇄")
                            : b == QLatin1String("1") ? QStringLiteral("엑셀변환")
                                                      : QString());
    }
    return {true, row};
}
