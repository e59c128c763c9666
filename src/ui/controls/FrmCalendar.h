#pragma once
// "날짜 선택": one month calendar under a date box. A click on a day or Enter
// returns that day as "YYYY-MM-DD"; Escape returns what the opener passed in.
#include <QCalendarWidget>
#include <QDialog>

class FrmCalendar : public QDialog {
    Q_OBJECT
public:
    explicit FrmCalendar(QWidget* parent = nullptr);
    QCalendarWidget* MonthView1() const { return m_cal; }
    // Only a valid date is taken, exactly as given.
    void SetText(const QString& v);
    QString Text() const { return m_text; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void choose(const QDate& d);
    QCalendarWidget* m_cal;
    QString m_text;
};
