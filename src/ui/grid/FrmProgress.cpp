/*
 * Shows the progress of long work on two bars driven by one ProgressCounter. SetFormModeFor makes
 * or reuses the single window, starts the counter and shows the window; ProgInc then advances the
 * counter by one step and copies the result to the bars, and Unload destroys the window. The
 * shared instance sits in a QPointer, which turns null by itself when the window is deleted, be it
 * by Unload or along with its parent.
 */
#include "ui/grid/FrmProgress.h"
#include "core/util/ErrorReport.h"
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <exception>

namespace {
constexpr long long kBarMax = 32767;
QPointer<FrmProgress> g_instance;

// Twips to pixels at 96 dots per inch.
int Tw(int twips) { return (twips * 96 + 720) / 1440; }
}

// 250 steps give blocks of 100, lowerMax 3 and remainder 50: Step runs through two full blocks,
// then sets upperMax to 50 for the last. Above 100 × kBarMax steps, blocks of 100 would need a
// lower range beyond kBarMax, so the block grows to kBarMax: 4000000 steps give lowerMax 123 and
// remainder 2426.
void ProgressCounter::Start(long long n)
{
    if (n > kBarMax * kBarMax) {
        upperMax = int(kBarMax);
        lowerMax = int(kBarMax);
        remainder = 0;
    } else if (n > 3276700) {
        upperMax = int(kBarMax);
        lowerMax = int(n / kBarMax + 1);
        remainder = n % kBarMax;
    } else if (n > 100) {
        upperMax = 100;
        lowerMax = int(n / 100 + 1);
        remainder = n % 100;
    } else if (n >= 1) {
        upperMax = int(n);
        lowerMax = 1;
        remainder = 0;
    } else {
        // No count: the upper bar keeps the range it had.
        lowerMax = 1;
        remainder = 0;
    }
    upperValue = 0;
    // The lower bar shows the block being worked on, not the blocks done, so it starts at 1.
    lowerValue = 1;
}

void ProgressCounter::Step()
{
    if (upperValue < upperMax) {
        ++upperValue;
        return;
    }
    // This step is already the first of the new block, hence 1 and not 0.
    upperValue = 1;
    if (lowerValue < lowerMax) {
        ++lowerValue;
        if (lowerValue == lowerMax && remainder > 0)
            upperMax = int(remainder);
    } else {
        // Steps beyond the count, or work without one, start the lower bar over.
        lowerValue = 1;
    }
}

FrmProgress::FrmProgress(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmProgress"));
    setModal(false);
    setFixedSize(Tw(7680), Tw(810));
    m_upper = new QProgressBar(this);
    m_upper->setObjectName(QStringLiteral("ProgressBar1_0"));
    m_upper->setGeometry(Tw(98), Tw(90), Tw(7485), Tw(285));
    m_lower = new QProgressBar(this);
    m_lower->setObjectName(QStringLiteral("ProgressBar1_1"));
    m_lower->setGeometry(Tw(98), Tw(435), Tw(7485), Tw(285));
    for (QProgressBar* b : {m_upper, m_lower}) {
        b->setTextVisible(false);
        b->setRange(0, 100);
        b->setValue(0);
    }
}

FrmProgress* FrmProgress::Instance()
{
    if (!g_instance)
        g_instance = new FrmProgress(QApplication::activeWindow());
    return g_instance;
}

bool FrmProgress::IsLoaded() { return !g_instance.isNull(); }

void FrmProgress::showCounter()
{
    // Each range goes before its value, because QProgressBar ignores a value outside its range.
    m_upper->setRange(0, m_counter.upperMax);
    m_upper->setValue(m_counter.upperValue);
    m_lower->setRange(0, m_counter.lowerMax);
    m_lower->setValue(m_counter.lowerValue);
}

void FrmProgress::SetFormMode(const QString& sTitle, long long maxval) { SetFormModeFor(nullptr, sTitle, maxval); }

void FrmProgress::SetFormModeFor(QWidget* owner, const QString& sTitle, long long maxval)
{
    QWidget* over = owner ? owner->window() : nullptr;
    if (!g_instance && over)
        g_instance = new FrmProgress(over);
    // setParent hides the window, and without the flags handed on it would become a child widget
    // inside its new parent.
    FrmProgress* f = Instance();
    // A box over another window is moved over this one (shown again below).
    if (over && f->parentWidget() != over)
        f->setParent(over, f->windowFlags());
    try {
        f->setWindowTitle(sTitle);
        f->m_counter.Start(maxval);
        f->showCounter();
        if (!f->isVisible()) {
            if (QScreen* s = QGuiApplication::primaryScreen())
                f->move(s->availableGeometry().center() - f->rect().center());
            f->show();
        }
        // An event handled here may lead to Unload, which deletes f, so f must not be used
        // afterwards.
        QApplication::processEvents();
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("SetFormMode"), ErrObjKind::Form, QStringLiteral("FrmProgress"));
    } catch (const std::exception& e) {
        ErrorReport::Show(5, QString::fromLocal8Bit(e.what()), QStringLiteral("SetFormMode"),
                          ErrObjKind::Form, QStringLiteral("FrmProgress"));
    }
}

void FrmProgress::ProgInc()
{
    FrmProgress* f = Instance();
    f->m_counter.Step();
    // Only the values that changed are handed to the bars; no events run.
    if (f->m_upper->maximum() != f->m_counter.upperMax)
        f->m_upper->setMaximum(f->m_counter.upperMax);
    f->m_upper->setValue(f->m_counter.upperValue);
    if (f->m_lower->value() != f->m_counter.lowerValue)
        f->m_lower->setValue(f->m_counter.lowerValue);
}

void FrmProgress::Unload()
{
    if (g_instance) {
        g_instance->hide();
        delete g_instance.data();
    }
}
