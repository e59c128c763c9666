#pragma once
// The frame of the order lists by order ("구매처별 주문현황", "주문처별 주문현황"):
// the period's date type, the route and state choices, a new customer or
// choice running the list again, the list run when the window first shows,
// and F7 for the window's own sheets instead of the grid print.
#include "salesrpt/ReportFrame.h"

class QComboBox;
class QPushButton;

class OrderListFrame : public ReportFrame {
    Q_OBJECT
public:
    explicit OrderListFrame(FrameSetup setup, QWidget* parent = nullptr);
    // The frame of such a list: period and customer box, portrait, its size.
    static FrameSetup Setup(const QString& form, const QString& title);
    QComboBox* cboDateType() const { return m_cboDateType; }
    QComboBox* cboField(int i) const { return m_cboField[i]; }
    QPushButton* btnPrint2() const { return m_btnPrint2; }

protected:
    void Form_KeyDown(int* key, int shift) override;
    void showEvent(QShowEvent* e) override;
    // The sheets button F7 clicks; the window adds it to the bar itself.
    void SetPrint2(QPushButton* b) { m_btnPrint2 = b; }
    // The print's centre line: the date type and period, and the customer
    // under custLabel when one is chosen.
    QString CentreWith(const QString& custLabel) const;
    // " AND m.route = ?" for a chosen route (index 0 is every route).
    static QString RouteCondition(int route, SqlValues& v);

    QComboBox* m_cboDateType = nullptr;
    QComboBox* m_cboField[2] = {nullptr, nullptr};
    QPushButton* m_btnPrint2 = nullptr;

private:
    bool m_firstShow = true;
};
