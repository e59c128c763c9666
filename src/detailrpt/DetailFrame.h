#pragma once
// The detail lists and audit logs on the report frame: what they add to it
// once, so that each window states only its columns, statement and fill.
// - F3 focuses the control the window names (the period box unless told);
//   F4 deletes where the window has the delete button;
// - the site combo clears the list instead of querying (SiteClears);
// - RunList runs the window's own statement (bound values) and fills the
//   grid through the list engine, keeping the remembered active row.
#include "salesrpt/ReportFrame.h"
#include <QList>
#include <QPair>
#include <optional>

class QComboBox;
class QLabel;

class DetailFrame : public ReportFrame {
    Q_OBJECT
public:
    explicit DetailFrame(FrameSetup setup, QWidget* parent = nullptr);
    QPushButton* btnRecDel() const { return m_btnRecDel; }
    // The delete of the window (button and F4).
    virtual void RecDelete() {}

protected:
    // "삭제 F4" in red before the other buttons; F4 on the window runs it
    // unless onWindow is false (the window then routes F4 itself).
    QPushButton* AddDeleteButton(bool onWindow = true);
    void SetF3Target(QWidget* w) { m_f3 = w; }
    // A click in the site combo empties the list; nothing is queried.
    void SiteClears();
    QComboBox* AddCombo(const char* name, const QString& caption, const QStringList& items = {});
    // Reads a list; a failure is reported in the window's name.
    bool ReadList(const QString& sql, const SqlValues& values, SqlResult& out) const;
    // Reads the rows of a list the window fills itself; when there is nothing
    // to fill (a failure, reported, or no rows) gives the run to end with.
    std::optional<SaleRpt::Run> ReadRows(const QString& sql, const SqlValues& values, SqlResult& out) const;
    // "( caption: from ~ to, label: value, … )" of the values not empty.
    QString PeriodHeader(const QString& caption, const QList<QPair<QString, QString>>& named) const;
    // Runs the statement and fills the grid; the rows read stay in *read.
    SaleRpt::Run RunList(SaleRpt::ListReport r, const QString& sql, const SqlValues& values, SqlResult* read = nullptr);
    void Form_KeyDown(int* key, int shift) override;

private:
    QWidget* m_f3 = nullptr;
    QPushButton* m_btnRecDel = nullptr;
    bool m_f4OnWindow = true;
};

namespace DetailRpt {
// The customer part of the lists that take one customer, a multiple
// selection or else the login site (column names as the list needs them).
void CustCondition(class ucFindBox* box, const QString& codeCol, const QString& siteCol, QString& sql, SqlValues& v);
// A product chosen by code, else its typed name as a LIKE pattern as typed.
void ProdCondition(class ucFindBox* box, const QString& codeCol, const QString& nameCol, QString& sql, SqlValues& v);
// One line of the user log from this workstation's user, whoever it is: the
// trace of a purge.
void WriteTrace(const QString& text);
}
