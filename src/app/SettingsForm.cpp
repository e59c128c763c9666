/*
 * Provides the common frame of a settings window: tabs, change marks, and the OK, Cancel and Apply
 * buttons. A control made here reports a change to MarkChanged, which records its holder and
 * enables Apply. Apply checks the input, lets the derived window write, and collects the results
 * through Written. The enabled state of Apply is the shared sign of unsaved work: OK closes only
 * once it is off, and closing asks a question while it is on. A derived window adds its tabs,
 * loads its values and then calls LoadDone to start without marks.
 */
#include "app/SettingsForm.h"
#include "core/util/ErrorReport.h"
#include "core/util/VbError.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/modBasic.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {
const char kVoucher[] = "FrmSlip_sale";

// A tab's page asks for its whole size and scrolls up and down where the
// screen is lower than that (a 768-px one), never sideways.
class PageScroll : public QScrollArea {
public:
    PageScroll()
    {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    // The scroll bar's width is added because there is no sideways scrolling: without it, a
    // vertical bar would cover part of the page.
    QSize sizeHint() const override { return widget() ? widget()->sizeHint() + QSize(bar(), 0) : QScrollArea::sizeHint(); }
    QSize minimumSizeHint() const override
    {
        if (!widget())
            return QScrollArea::minimumSizeHint();
        // the whole page where the main window leaves room for it beside
        // the tabs, the buttons and the title
        const QSize least = widget()->minimumSizeHint();
        // A main window 768 high leaves 608: a page needing 700 gets a minimum of 608 and scrolls,
        // one needing 500 keeps 500. The floor of 240 applies under a very low main window. With
        // no visible main window the whole page is required.
        int room = least.height();
        if (const QWidget* main = FormRegistry::MainWindow(); main && main->isVisible())
            room = std::max(240, main->height() - 160);
        return {least.width() + bar(), std::min(least.height(), room)};
    }

private:
    int bar() const { return verticalScrollBar()->sizeHint().width(); }
};
}

SettingsForm::SettingsForm(const QString& formName, const QString& caption, const QStringList& buttonCaptions)
    : TaskForm(formName, Kind::Dialog)
{
    SetCaption(caption);
    auto* root = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tbsOptions"));
    root->addWidget(m_tabs, 1);
    m_buttonRow = new QHBoxLayout;
    m_buttonRow->addStretch();
    auto button = [&](int i, const char* name) {
        auto* b = new QPushButton(buttonCaptions.value(i), this);
        b->setObjectName(QString::fromLatin1(name));
        // Keeps Enter in an input field from pressing one of these buttons, as a dialog's
        // auto-default button would.
        b->setAutoDefault(false);
        m_buttonRow->addWidget(b);
        return b;
    };
    m_ok = button(0, "btnOK");
    m_cancel = button(1, "btnCancel");
    m_apply = button(2, "btnApply");
    root->addLayout(m_buttonRow);
    connect(m_ok, &QPushButton::clicked, this, Slot("btnOK_Click", [this] { btnOK_Click(); }));
    connect(m_cancel, &QPushButton::clicked, this, Slot("btnCancel_Click", [this] { btnCancel_Click(); }));
    connect(m_apply, &QPushButton::clicked, this, Slot("btnApply_Click", [this] { btnApply_Click(); }));
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int i) { onTab(i); });
    m_apply->setEnabled(false);
}

QFrame* SettingsForm::AddTab(const QString& caption)
{
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(4, 4, 4, 4);
    auto* frame = new QFrame(page);
    frame->setObjectName(QStringLiteral("fraTabRound%1").arg(m_frames.size()));
    l->addWidget(frame);
    frame->setEnabled(m_frames.isEmpty());
    // Listed before addTab, because adding the first tab emits currentChanged at once and onTab
    // then finds the frame.
    m_frames << frame;
    auto* scroll = new PageScroll;
    scroll->setWidget(page);
    m_tabs->addTab(scroll, caption);
    return frame;
}

void SettingsForm::onTab(int index)
{
    // The old frame is disabled before the new one is enabled, so a call with the same index twice
    // leaves that frame enabled. An index without a frame, such as -1 for no tab, is passed over.
    if (QFrame* left = m_frames.value(m_lastTab))
        left->setEnabled(false);
    if (QFrame* shown = m_frames.value(index))
        shown->setEnabled(true);
    m_lastTab = index;
}

bool SettingsForm::ApplyEnabled() const { return m_apply->isEnabled(); }

QStringList SettingsForm::Marks() const
{
    QStringList out(m_marks.begin(), m_marks.end());
    // QSet has no fixed order; sorting gives callers the same list for the same marks.
    std::sort(out.begin(), out.end());
    return out;
}

void SettingsForm::MarkChanged(const QString& holder)
{
    if (!isVisible())
        return;
    m_marks.insert(holder);
    m_apply->setEnabled(true);
}

void SettingsForm::Written(const QString& holder, bool ok)
{
    if (ok)
        m_marks.remove(holder);
    else
        m_failed = true;
}

void SettingsForm::LoadDone()
{
    m_tabs->setCurrentIndex(0);
    // Called directly as well, since setCurrentIndex emits nothing when tab 0 is already the
    // current one.
    onTab(0);
    m_marks.clear();
    m_apply->setEnabled(false);
}

QString SettingsForm::FailureText() const
{
    return QStringLiteral("일부 설정을 저장하지 못했습니다.\r\n"
                          "저장하지 못한 설정은 변경된 채로 남아 있으니 [적용]을 눌러 다시 저장하세요.");
}

// Each early return leaves Apply enabled, which tells btnOK_Click that the window must stay open.
// Only a run without a failed write clears the remaining marks and disables the button.
void SettingsForm::btnApply_Click()
{
    if (!m_apply->isEnabled())
        return;
    if (!CheckInput())
        return;
    // Reset for each run; otherwise one failed write would make every later Apply fail too.
    m_failed = false;
    WriteMarked();
    if (m_failed) {
        // Nothing is reported as saved while a setting is not.
        modMsgBox::MsgWarn(FailureText());
        return;
    }
    m_marks.clear();
    modTindrel::ShowFloatNotice(QStringLiteral("자료가 저장되었습니다."), 500);
    m_apply->setEnabled(false);
}

void SettingsForm::btnOK_Click()
{
    // With nothing changed, Apply returns at once and is still disabled, so OK simply closes the
    // window.
    btnApply_Click();
    if (!m_apply->isEnabled())
        Unload();
}

void SettingsForm::btnCancel_Click() { Unload(); }

void SettingsForm::Form_QueryUnload(int* cancel, int)
{
    if (!m_apply->isEnabled())
        return;
    // Any answer other than Yes sets cancel and keeps the window open with its marks.
    if (modMsgBox::MsgYesNo(QStringLiteral("변경된 내용이 저장되지 않았습니다. 정말 닫으시겠습니까?"), QString(), false)
        != modMsgBox::AnsYes)
        *cancel = 1;
}

void SettingsForm::SelectOption(const QList<QRadioButton*>& group, int index)
{
    if (index < 0 || index >= group.size())
        throw VbError(340, QString(), QStringLiteral("Control array element '%1' doesn't exist").arg(index));
    group[index]->setChecked(true);
}

int SettingsForm::SelectedOption(const QList<QRadioButton*>& group)
{
    for (int i = 0; i < group.size(); ++i)
        if (group[i]->isChecked())
            return i;
    // With no button chosen the result is 0, the same as for the first button.
    return 0;
}

bool SettingsForm::VoucherOpen() { return modBasic::IsFormLoaded(QString::fromLatin1(kVoucher)); }

void SettingsForm::PushToVoucher(const char* member, const QVariant& value)
{
    if (!VoucherOpen())
        return;
    // The member must be a declared Qt property of the voucher window: for an unknown name
    // setProperty creates a dynamic property instead of reporting an error.
    if (TaskForm* f = FormRegistry::Find(QString::fromLatin1(kVoucher)))
        f->setProperty(member, value);
}

QString SettingsForm::LeadingNumber(const QString& text)
{
    const double v = VbVal(text);
    // Whole numbers below 1e15 fit a long long exactly and print as plain digits, so "007" gives
    // "7". Others keep up to 15 significant digits, so 12.50 gives "12.5".
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(static_cast<long long>(v));
    return QString::number(v, 'g', 15);
}

QGroupBox* SettingsForm::GroupFrame(QWidget* parent, const QString& title, const char* name)
{
    auto* g = new QGroupBox(title, parent);
    if (name)
        g->setObjectName(QString::fromLatin1(name));
    return g;
}

QPushButton* SettingsForm::HelpButton(QWidget* parent, const QString& name)
{
    auto* b = new QPushButton(QStringLiteral("?"), parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("??")) + 12);
    return b;
}

QCheckBox* SettingsForm::NewCheck(QWidget* parent, const QString& name, const QString& caption, const QString& holder)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    const QString h = holder.isEmpty() ? name : holder;
    // toggled also fires when code sets the box; the visibility test in MarkChanged keeps loading
    // from marking. The holder is captured by value because the handler outlives this call.
    connect(c, &QCheckBox::toggled, this, [this, h] { MarkChanged(h); });
    return c;
}

QList<QRadioButton*> SettingsForm::NewOptions(QWidget* parent, const QString& name, const QStringList& captions,
                                              const QString& holder)
{
    QList<QRadioButton*> out;
    // The button group makes these options exclusive among themselves, even when several groups
    // share one parent. A button's id is its index in the returned list.
    auto* g = new QButtonGroup(parent);
    const QString h = holder.isEmpty() ? name : holder;
    for (int i = 0; i < captions.size(); ++i) {
        auto* r = new QRadioButton(captions[i], parent);
        r->setObjectName(name + QString::number(i));
        g->addButton(r, i);
        connect(r, &QRadioButton::toggled, this, [this, h](bool on) {
            // A new choice toggles two buttons, the old one off and the new one on; only the
            // second marks the holder.
            if (on)
                MarkChanged(h);
        });
        out << r;
    }
    return out;
}

// Only VbError is caught, so that one unreadable setting does not stop the rest of the load. Other
// exceptions pass through.
void SettingsForm::LoadStep(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("ReadValue"), ErrObjKind::Form, Name());
    }
}
