#pragma once
// A period: a start and an end date box side by side, each framed with its
// one-day up-down and calendar button, and between them "▼", which opens the
// quick period dialog. A start date after the end moves the end.
#include "ui/controls/DateBox.h"

#include <QFont>
#include <QPushButton>
#include <QWidget>

class FrmEasyDate;

class HCTerm : public DateControl {
    Q_OBJECT
    // Callers that know the window only by name set the period this way.
    Q_PROPERTY(QString Text1 READ Text1 WRITE SetText1)
    Q_PROPERTY(QString Text2 READ Text2 WRITE SetText2)
public:
    // In a layout the period never shrinks below two whole dates.
    QSize minimumSizeHint() const override;

    explicit HCTerm(QWidget* parent = nullptr);

    QString Text1() const { return m_part[0]->Text(); }
    void SetText1(const QString& s) { m_part[0]->SetText(s); }
    QString Text2() const { return m_part[1]->Text(); }
    void SetText2(const QString& s) { m_part[1]->SetText(s); }
    short EasyDateShowPos() const { return m_showPos; }
    void SetEasyDateShowPos(short v) { m_showPos = v; }
    QFont Font() const { return m_part[0]->meDate()->font(); }
    void SetFont(const QFont& f);

    void ToDay();
    void ThisMonth();
    void ThisYear();

    DateBoxPart* Part(int i) const { return m_part[i]; }
    MaskedDateEdit* meDate(int i) const { return m_part[i]->meDate(); }
    QPushButton* cmdAdvn() const { return m_advn; }
    // Opens the quick period dialog (the "▼" button).
    void OpenEasyDate();
    // Where the dialog goes for the control at screen position `at`.
    static QPoint EasyDatePos(short mode, const QPoint& at, int ctlWidth, int dlgWidth, bool* placed);

protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    void orderRule();
    DateBoxPart* m_part[2];
    QPushButton* m_advn;
    short m_showPos = 0;
};
