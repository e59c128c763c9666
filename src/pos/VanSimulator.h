#pragma once
// The simulator terminal: one stand-in per network library and sign pad,
// answering with the records of its network. It serves the tests and a
// firm's demonstration mode; the per-workstation setting
// "노르할공통"/"VAN정보"/"모의단말기" chooses it and its answer:
//   0 (or missing) off: the installed libraries are used
//   1 every request is approved
//   2 the network refuses
//   3 no answer comes back (time-out)
//   4 the line drops in the middle of the answer
// The answer is read at every call, so a change takes effect at once.
#include "pos/VanDevices.h"
#include <QString>

class QWidget;

namespace VanSimulator {
enum class Scenario { Off = 0, Approve = 1, Refuse = 2, TimeOut = 3, LineLost = 4 };
Scenario Current();
void SetScenario(Scenario s);

// The simulated drivers (made once).
const VanDevices::Drivers& Drivers();

// What the simulated network answers; the numbers it gives.
QString IssuerName();    // "모의카드"
QString AcquirerName();  // "모의매입사"
QString MerchantNo();
QString RefuseMessage();  // first message line of a refusal
// The next approval number (eight digits).
QString NextApprovalNo();
// How many exchanges the simulated libraries have had (tests).
int Exchanges();
}

// The simulated sign pad: a small canvas the customer signs on with the
// mouse (or a pen). It tells when a stroke is finished.
#include <QWidget>
#include <functional>
class SimSignCanvas : public QWidget {
    Q_OBJECT
public:
    explicit SimSignCanvas(QWidget* parent = nullptr);
    bool HasSignature() const { return !m_strokes.isEmpty(); }
    void Clear();
    // A signature as if drawn (tests, demonstrations without a mouse).
    void SimulateSignature();
    // The strokes as text ("x,y;x,y|..."), empty without a signature.
    QString SignText() const;
    // The picture as a BMP file; false when it cannot be written.
    bool SaveBmp(const QString& file) const;
    std::function<void()> onStroke;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    QList<QList<QPoint>> m_strokes;
};
