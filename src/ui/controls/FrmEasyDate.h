#pragma once
// "기간 간편설정": sets a period in one click. 27 period buttons (days, weeks,
// months, years, quarters, halves and recent spans counted from today) fill
// both boxes and confirm at once; 12 shift buttons move the period in the
// boxes back or forward until "확인(&O)" is pressed.
#include "ui/controls/DateBox.h"

#include <QDate>
#include <QDialog>
#include <QPushButton>
#include <array>

class FrmEasyDate : public QDialog {
    Q_OBJECT
public:
    explicit FrmEasyDate(QWidget* parent = nullptr);

    bool OK() const { return m_ok; }
    QString Text1() const { return m_text1; }
    void SetText1(const QString& v);
    QString Text2() const { return m_text2; }
    void SetText2(const QString& v);

    DateBoxPart* Part(int i) const { return m_part[i]; }
    QPushButton* cmdTermCng(int i) const { return m_term[size_t(i)]; }
    QPushButton* cmdMvDate(int i) const { return m_move[size_t(i)]; }
    QPushButton* cmdOK() const { return m_okBtn; }
    QPushButton* cmdClose() const { return m_closeBtn; }

    // The period of button i for today's date d.
    static void PeriodOf(int i, const QDate& d, QDate* start, QDate* end);
    // The period after shift button i.
    static void ShiftOf(int i, const QDate& s, const QDate& e, QDate* ns, QDate* ne);

private:
    void confirm();
    void period(int i);
    void shift(int i);
    bool m_ok = false;
    QString m_text1, m_text2;
    DateBoxOptions m_opts;
    DateBoxPart* m_part[2];
    std::array<QPushButton*, 27> m_term{};
    std::array<QPushButton*, 12> m_move{};
    QPushButton* m_okBtn;
    QPushButton* m_closeBtn;
};
