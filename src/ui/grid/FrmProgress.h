#pragma once
// The progress window of long-running work: a title and two stacked bars.
// The upper bar counts the steps of the current block, the lower bar the
// blocks, so that counts far beyond the range of one bar still show.
//
//   FrmProgress::SetFormMode("자료 처리중...", rows);
//   for (...) { ...; FrmProgress::ProgInc(); }
//   FrmProgress::Unload();
//
// One instance per run, made on first use; Unload destroys it, so the next
// use starts from the design values (maximum 100 on both bars).
#include <QDialog>

class QProgressBar;

// The counting rules of the two bars, apart from any widget.
struct ProgressCounter {
    int upperMax = 100, upperValue = 0;
    int lowerMax = 100, lowerValue = 0;
    long long remainder = 0;

    // Divides maxval steps into blocks and puts both bars at their start.
    void Start(long long maxval);
    // One finished step.
    void Step();
};

class FrmProgress : public QDialog {
    Q_OBJECT
public:
    // The one instance; made (not shown) when missing.
    static FrmProgress* Instance();
    static bool IsLoaded();
    // Caption sTitle, maxval steps; shows the window without blocking and
    // lets pending events run once so that it is drawn. Over the window
    // active then, the one whose work it counts.
    static void SetFormMode(const QString& sTitle, long long maxval);
    // The same over owner's window: work that runs while the clerk works
    // elsewhere (a handheld's transfer), whose box must not go with
    // whatever window happened to be active.
    static void SetFormModeFor(QWidget* owner, const QString& sTitle, long long maxval);
    static void ProgInc();
    static void Unload();

    const ProgressCounter& Counter() const { return m_counter; }
    QProgressBar* ProgressBar1(int index) const { return index == 0 ? m_upper : m_lower; }

private:
    explicit FrmProgress(QWidget* parent = nullptr);
    void showCounter();

    ProgressCounter m_counter;
    QProgressBar* m_upper = nullptr;
    QProgressBar* m_lower = nullptr;
};
