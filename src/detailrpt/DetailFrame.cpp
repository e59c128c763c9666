/*
 * Gives the detail list windows their shared keys, buttons, reading and printing text on top of
 * ReportFrame. A window builds its statement and bound values, partly through the DetailRpt
 * helpers, and passes both to RunList, or to ReadRows when it fills the grid itself. Both go
 * through ReadList, which reports a failed query. The helpers append text and values in step, so
 * the order of the question marks has to match the order of the values.
 */
#include "detailrpt/DetailFrame.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include <QComboBox>
#include <QDateTime>
#include <QPushButton>

DetailFrame::DetailFrame(FrameSetup setup, QWidget* parent) : ReportFrame(std::move(setup), parent) {}

QPushButton* DetailFrame::AddDeleteButton(bool onWindow)
{
    m_btnRecDel = new QPushButton(QStringLiteral("삭제 F4"), this);
    m_btnRecDel->setObjectName(QStringLiteral("btnRecDel"));
    // Without auto-default, Enter in a dialog does not press the delete button.
    m_btnRecDel->setAutoDefault(false);
    m_btnRecDel->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    m_f4OnWindow = onWindow;
    AddExtra(m_btnRecDel);
    connect(m_btnRecDel, &QPushButton::clicked, this, Slot("btnRecDel_Click", [this] { RecDelete(); }));
    return m_btnRecDel;
}

// Drops every Click connection from the site combo to this window, the inherited ones included, so
// it must run after those are made. Clicks before the window is visible leave the list alone.
void DetailFrame::SiteClears()
{
    disconnect(hcmbBPlace(), &HCCombo::Click, this, nullptr);
    connect(hcmbBPlace(), &HCCombo::Click, this, [this] {
        if (Visible())
            spList()->SetMaxRows(0);
    });
}

QComboBox* DetailFrame::AddCombo(const char* name, const QString& caption, const QStringList& items)
{
    auto* c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(items);
    AddExtra(c, caption);
    return c;
}

bool DetailFrame::ReadList(const QString& sql, const SqlValues& values, SqlResult& out) const
{
    out = modMySQL_Func::Query(sql, values);
    if (!out.Failed())
        return true;
    out.Report(QStringLiteral("Refresh_Sheet"), ErrObjKind::Form, Name());
    return false;
}

// An empty optional means there are rows and the caller goes on to fill. A failed read ends with
// false, an empty result with true and 0 rows.
std::optional<SaleRpt::Run> DetailFrame::ReadRows(const QString& sql, const SqlValues& values, SqlResult& out) const
{
    if (!ReadList(sql, values, out))
        return SaleRpt::Run{false, 0};
    if (out.RowCount() == 0)
        return SaleRpt::Run{true, 0};
    return std::nullopt;
}

QString DetailFrame::PeriodHeader(const QString& caption, const QList<QPair<QString, QString>>& named) const
{
    QString h = QStringLiteral("( ") + caption + QStringLiteral(": ") + hmDate()->Text1() + QStringLiteral(" ~ ") + hmDate()->Text2();
    for (const auto& n : named)
        if (!n.second.isEmpty())
            h += QStringLiteral(", ") + n.first + QStringLiteral(": ") + n.second;
    return h + QStringLiteral(" )");
}

SaleRpt::Run DetailFrame::RunList(SaleRpt::ListReport r, const QString& sql, const SqlValues& values, SqlResult* read)
{
    fpSpread* sp = spList();
    // The active row has to be read before the list is emptied, which would lose it. After a
    // failed read the list stays empty and *read is untouched.
    const int remembered = sp->ActiveRow();
    sp->SetMaxRows(0);
    SqlResult rows;
    if (!ReadList(sql, values, rows))
        return SaleRpt::Run{false, 0};
    // The report came by value, so this clears the field for the fill without touching the
    // caller's copy.
    r.gatypeField.clear();
    const SaleRpt::Run run = SaleRpt::Fill(sp, r, rows, 1.0, remembered);
    if (read)
        *read = std::move(rows);
    return run;
}

void DetailFrame::Form_KeyDown(int* key, int shift)
{
    if (shift != 0)
        return;
    if (*key == 114 && m_f3) {  // F3
        *key = 0;
        m_f3->setFocus();
        return;
    }
    // F4 never reaches the base frame. The key is cleared only when the button is clicked here;
    // otherwise it stays set for a window that routes it itself. A disabled button ignores
    // click().
    if (*key == 115) {  // F4
        if (m_btnRecDel && m_f4OnWindow) {
            *key = 0;
            m_btnRecDel->click();
        }
        return;
    }
    ReportFrame::Form_KeyDown(key, shift);
}

namespace DetailRpt {
// The first match wins: one code, then a multiple selection, then the login site. With an empty
// siteCol and no customer nothing is added. The text starts with AND, so sql must already hold a
// condition.
void CustCondition(ucFindBox* box, const QString& codeCol, const QString& siteCol, QString& sql, SqlValues& v)
{
    const QString code = box->CODE().trimmed();
    if (!code.isEmpty()) {
        sql += QStringLiteral(" AND ") + codeCol + QStringLiteral(" = ?");
        v.push_back(code);
    } else if (box->GetMultiSelCount() > 0 && !box->SelectedCodes().isEmpty()) {
        sql += QStringLiteral(" AND ") + codeCol + SqlIn::Of(box->SelectedCodes(), v);
    } else if (!siteCol.isEmpty()) {
        sql += QStringLiteral(" AND ") + siteCol + QStringLiteral(" = ?");
        v.push_back(modMain::CurSiteCode);
    }
}

void ProdCondition(ucFindBox* box, const QString& codeCol, const QString& nameCol, QString& sql, SqlValues& v)
{
    const QString code = box->CODE().trimmed();
    if (!code.isEmpty()) {
        sql += QStringLiteral(" AND ") + codeCol + QStringLiteral(" = ?");
        v.push_back(code);
    } else if (!box->Text().isEmpty() && !nameCol.isEmpty()) {
        sql += QStringLiteral(" AND ") + nameCol + QStringLiteral(" LIKE ?");
        // No wildcard is added: typing abc matches only names equal to abc under LIKE, while abc%
        // matches names that begin with it.
        v.push_back(box->Text());
    }
}

void WriteTrace(const QString& text)
{
    // Date and time come from one reading, so they cannot fall on different sides of midnight.
    const QDateTime now = Clock::Now();
    modMySQL_Func::Execute(QStringLiteral("INSERT INTO userlog (ucode, logdate, logtime, bigo) VALUES (?, ?, ?, ?)"),
                           {modMain::CurUserCode, now.toString(QStringLiteral("yyyy-MM-dd")),
                            now.toString(QStringLiteral("HH:mm")), text.left(255)});
}
}
