#pragma once
// The fixture firm with the windows of the detail lists registered, lines
// written as a test needs them, and helpers to read a grid back.
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "detailrpt/DetailFrame.h"
#include "detailrpt/DetailReportForms.h"
#include "support/DayFirm.h"
#include "support/InputAnswers.h"
#include "support/TestEnv.h"
#include "support/WindowOpen.h"
#include "ui/controls/CtlCommon.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modInputBox.h"
#include "ui/grid/modSpread60.h"
#include <QTest>

class DetailTest : public DayFirmTest {
protected:
    void SetUp() override
    {
        DayFirmTest::SetUp();
        if (!db.Ok())
            return;
        DetailReportForms::Register();
        modMain::UseBoxQty = 0;
        AnswerInputBox(inputs, prompts);
    }
    void TearDown() override
    {
        modInputBox::SetHandler({});
        DayFirmTest::TearDown();
    }
    // One voucher line; the columns not named keep their defaults.
    void Line(const char* table, const QString& code, const QString& values, const QString& cols)
    {
        Exec(QStringLiteral("INSERT INTO ") + QString::fromLatin1(table) + QStringLiteral(" (code, ") + cols +
             QStringLiteral(") VALUES ('") + code + QStringLiteral("', ") + values + QLatin1Char(')'));
    }
    template <class W>
    W* Open(const char* name)
    {
        return ShowWindow<W>(QString::fromLatin1(name), false);
    }
    // The texts of a grid row, columns 1 to n.
    static QStringList RowText(fpSpread* sp, int row, int n)
    {
        QStringList out;
        for (int c = 1; c <= n; ++c)
            out << sp->GetText(c, row);
        return out;
    }
    // Every row of a statement as texts, numbers as the grid keeps them.
    QList<QStringList> Rows(const QString& sql)
    {
        QList<QStringList> out;
        const SqlResult r = modMySQL_Func::Query(sql);
        EXPECT_FALSE(r.Failed()) << sql.toStdString();
        for (const SqlRow row : r.Rows()) {
            QStringList l;
            for (int c = 0; c < int(r.Records()->FieldCount()); ++c)
                l << row.Text(c);
            out << l;
        }
        return out;
    }
    static double Cell(fpSpread* sp, int col, int row) { return VbVal(sp->GetText(col, row)); }
    static void Period(ReportFrame* w, const char* from, const char* to)
    {
        w->hmDate()->SetText1(QString::fromLatin1(from));
        w->hmDate()->SetText2(QString::fromLatin1(to));
    }
};
