/*
 * Makes the schedule windows available by name and adds a filled weekly plan to the print samples.
 * Each window is registered with a lambda that creates a new one per call, so Register itself
 * passes on only names and factories. The sample builds its sheet from fixed text and sends it
 * through the same Print as real plans.
 */
#include "schedule/ScheduleForms.h"
#include "print/PrintSamples.h"
#include "schedule/FrmSlip_as.h"
#include "schedule/FrmSlip_transplan.h"
#include "schedule/FrmTool_SCED.h"
#include "schedule/FrmTool_SCED_sub.h"
#include "schedule/FrmTool_weeklyplan.h"

namespace ScheduleForms {
void Register()
{
    using R = FormRegistry::Role;
    FormRegistry::Register(QStringLiteral("FrmSlip_as"), [] { return new FrmSlip_as; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmSlip_asMemo"), [] { return new FrmSlip_asMemo; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmSlip_transplan"), [] { return new FrmSlip_transplan; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmTool_SCED"), [] { return new FrmTool_SCED; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmTool_SCED_sub"), [] { return new FrmTool_SCED_sub; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmTool_weeklyplan"), [] { return new FrmTool_weeklyplan; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmTool_weeklyplan_input"), [] { return new FrmTool_weeklyplan_input; }, R::Window);
    PrintSamples::Register(QStringLiteral("weekly-plan"), QStringLiteral("주간계획서 (일요일 포함, 여러 줄 칸)"), [] {
        WeeklyPlanPrint::Sheet s;
        s.site = QStringLiteral("노르할Soft(본사)");
        s.owner = QStringLiteral("김철수");
        s.weekLabel = QStringLiteral("12월 3주차");
        // Must be a Sunday, because the printout counts the other days from it.
        s.sunday = QDate(2026, 12, 13);
        // Multi-line text may use a bare \n here; printing converts it.
        const char* plan[] = {"", "거래처 방문\n- 한빛: 신제품 설명\n- 동해: 미수금 확인", "재고 실사", "견적서 3건 발송",
                              "월간 보고 준비", "서해물산 납품", "주말 근무 정리"};
        for (int c = 0; c < 7; ++c) {
            s.cells[0][c] = QString::fromUtf8(plan[c]);
            // Results only for Monday to Friday, leaving empty cells in the sample.
            if (c > 0 && c < 6)
                s.cells[1][c] = QStringLiteral("완료 (%1건)").arg(c);
        }
        s.cells[2][2] = QStringLiteral("재고 차이 원인 보고할 것");
        // Column 7 is the market situation, not a day.
        s.cells[0][7] = QStringLiteral("볼트류 단가 인상 예정 (원자재 5%)\n경쟁사 신제품 출시");
        return WeeklyPlanPrint::Print(s, false);
    });
}
}
