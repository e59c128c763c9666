/*
 * Shows a month calendar modally and keeps the answer in m_text, which the opener seeds through
 * SetText and choose overwrites before closing the dialog.
 */
#include "ui/controls/FrmCalendar.h"
#include "ui/controls/CtlCommon.h"

#include <QKeyEvent>
#include <QVBoxLayout>

FrmCalendar::FrmCalendar(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_cal(new QCalendarWidget(this))
{
    setWindowTitle(QStringLiteral("날짜 선택"));
    m_cal->setObjectName(QStringLiteral("MonthView1"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(m_cal);
    m_cal->setSelectedDate(CtlCommon::Today());
    connect(m_cal, &QCalendarWidget::clicked, this, &FrmCalendar::choose);
    connect(m_cal, &QCalendarWidget::activated, this, [this] { choose(m_cal->selectedDate()); });
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void FrmCalendar::SetText(const QString& v)
{
    QDate d;
    if (!CtlCommon::ParseDate(v, &d))
        return;
    // Set only for a valid date, so closing without a choice returns that text unchanged, or an
    // empty text if none was accepted.
    m_text = v;
    m_cal->setSelectedDate(d);
}

void FrmCalendar::choose(const QDate& d)
{
    m_text = CtlCommon::FmtDate(d);
    accept();
}

// Enter takes the highlighted day, which is today when the opener gave no valid date.
void FrmCalendar::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        choose(m_cal->selectedDate());
        return;
    }
    QDialog::keyPressEvent(e);  // Escape closes without a choice
}
