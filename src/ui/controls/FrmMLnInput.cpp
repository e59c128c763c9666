#include "ui/controls/FrmMLnInput.h"

#include "core/util/Cp949.h"
#include "core/util/modCompileEnv.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/Twips.h"
#include "ui/grid/modMainLook.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// Design of the multi-line input, in twips.
constexpr double kMargin = 60, kTextWidth = 8175, kLineHeight = 250;
constexpr double kButtonWidth = 1200, kButtonHeight = 400;

void place(QWidget* w, double left, double top, double width, double height)
{
    w->setGeometry(Twips::ToPixels(left, top, width, height));
}
}

FrmMLnInput::FrmMLnInput(QWidget* parent)
    : TaskForm(QStringLiteral("FrmMLnInput"), Kind::Dialog, parent),
      m_text(new QPlainTextEdit(this)), m_ok(new QPushButton(QStringLiteral("확인 &O"), this)),
      m_cancel(new QPushButton(QStringLiteral("취소 &C"), this))
{
    m_text->setObjectName(QStringLiteral("Text1"));
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setTabChangesFocus(true);
    SetWidth(kMargin * 2 + kTextWidth);
    SetMaxLine(2);
    connect(m_text, &QPlainTextEdit::textChanged, this, &FrmMLnInput::textChanged);
    connect(m_ok, &QPushButton::clicked, this, &FrmMLnInput::OK);
    connect(m_cancel, &QPushButton::clicked, this, &FrmMLnInput::Cancel);
}

void FrmMLnInput::Form_Load()
{
    modMain::InitFormLook(this, true);
}

void FrmMLnInput::SetValue(const QString& sValue)
{
    m_value = sValue;
    // The opener's text stays whole, even beyond the limit, until it is edited.
    m_cutting = true;
    m_text->setPlainText(sValue);
    m_cutting = false;
}

void FrmMLnInput::SetMaxLine(short n)
{
    if (n <= 0)
        return;
    // Above 131 lines the height no longer fits the designed range.
    n = qMin<short>(n, 131);
    m_maxLine = n;
    const double textHeight = n * kLineHeight;
    place(m_text, kMargin, kMargin, kTextWidth, textHeight);
    const double top = kMargin + textHeight + 100;
    const double right = kMargin + kTextWidth;
    place(m_cancel, right - kButtonWidth, top, kButtonWidth, kButtonHeight);
    place(m_ok, right - 2 * kButtonWidth - 60, top, kButtonWidth, kButtonHeight);
    SetHeight(top + kButtonHeight + 500);
}

void FrmMLnInput::textChanged()
{
    if (m_cutting || m_maxChar < 1)
        return;
    const QString t = m_text->toPlainText();
    const qsizetype len = Cp949::ByteLen(t);
    if (len <= m_maxChar)
        return;
    modMsgBox::MsgInfo(QStringLiteral("최대입력 길이를 넘었습니다.\n최대입력길이는 ") +
                       QString::number(m_maxChar) + QStringLiteral("이며,\n현재 입력길이는 ") +
                       QString::number(len) + QStringLiteral("입니다."));
    m_cutting = true;
    m_text->setPlainText(modCompileEnv::LeftByte(t, m_maxChar));
    m_text->moveCursor(QTextCursor::End);
    m_cutting = false;
    m_text->setFocus();
}

bool FrmMLnInput::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_text && e->type() == QEvent::KeyPress && m_maxLine == 1) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            m_ok->setFocus();
            return true;
        }
    }
    return TaskForm::eventFilter(o, e);
}

void FrmMLnInput::OK()
{
    m_value = m_text->toPlainText();
    Hide();
}

void FrmMLnInput::Cancel() { Hide(); }

void FrmMLnInput::Form_QueryUnload(int* cancel, int unloadMode)
{
    // Closed by its frame it only hides, so that the opener can still read Value.
    if (unloadMode == UnloadByFrame && Visible()) {
        *cancel = 1;
        Hide();
    }
}

FrmInputPwd::FrmInputPwd(QWidget* parent)
    : TaskForm(QStringLiteral("FrmInputPwd"), Kind::Dialog, parent),
      m_label(new QLabel(QStringLiteral("암호를 입력하세요."), this)), m_input(new QLineEdit(this)),
      m_ok(new QPushButton(QStringLiteral("확인(&O)"), this)),
      m_cancel(new QPushButton(QStringLiteral("닫기(&C)"), this))
{
    SetCaption(QStringLiteral("암호입력"));
    m_label->setObjectName(QStringLiteral("Label2"));
    m_input->setObjectName(QStringLiteral("txtInput"));
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_input->setEchoMode(QLineEdit::Password);
    // No Korean input method in a password box: it would compose hidden syllables.
    m_input->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_input->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                                 Qt::ImhLatinOnly);
    m_ok->setDefault(true);
    place(m_label, 120, 120, 3600, 300);
    place(m_input, 120, 480, 3600, 330);
    place(m_ok, 1320, 960, 1150, 400);
    place(m_cancel, 2570, 960, 1150, 400);
    SetWidth(3960);
    SetHeight(1500);
    connect(m_ok, &QPushButton::clicked, this, &FrmInputPwd::OK);
    connect(m_cancel, &QPushButton::clicked, this, &FrmInputPwd::Cancel);
}

void FrmInputPwd::Form_Load()
{
    modMain::InitFormLook(this, true);
    m_sInput.clear();
}

void FrmInputPwd::OK()
{
    m_sInput = m_input->text();
    Hide();
}

void FrmInputPwd::Cancel() { Hide(); }

void FrmInputPwd::Form_KeyDown(int* key, int)
{
    // Enter is the default button, Esc the cancel button.
    if (*key == 13) {
        *key = 0;
        if (focusWidget() == m_cancel)
            Cancel();
        else
            OK();
    } else if (*key == 27) {
        *key = 0;
        Cancel();
    }
}

void FrmInputPwd::Form_QueryUnload(int* cancel, int unloadMode)
{
    if (unloadMode == UnloadByFrame && Visible()) {
        *cancel = 1;
        Hide();
    }
}
