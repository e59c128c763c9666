#include "app/CallerId.h"
#include "callerid/CallerIdMessage.h"
#include "callerid/CallerLists.h"
#include "core/util/Clock.h"
#include "core/util/StateReset.h"
#include "app/SerialDevices.h"
#include "app/ShellForms.h"
#include "app/frmMain.h"
#include "core/util/Cp949.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/WorkstationSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/TaskForm.h"
#include <QApplication>
#include <utility>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaMethod>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <array>

// ------------------------------------------------------------ scripted unit

int ScriptedCallerIdDevice::OpenPort(const QString& portName)
{
    calls << QStringLiteral("open ") + portName;
    if (openResult == 0)
        open = true;
    return openResult;
}

int ScriptedCallerIdDevice::ClosePort(const QString& portName)
{
    calls << QStringLiteral("close ") + portName;
    if (closeResult == 0)
        open = false;
    return closeResult;
}

void ScriptedCallerIdDevice::Dial(int command, const QString& digits, const QString& a, const QString& b)
{
    calls << QStringLiteral("dial %1 ").arg(command) + digits + u'|' + a + u'|' + b;
}

int ScriptedCallerIdDevice::SeeID4Open(int port)
{
    calls << QStringLiteral("seeid4open %1").arg(port);
    return seeid4OpenResult;
}

int ScriptedCallerIdDevice::SeeID4Close(int slot)
{
    calls << QStringLiteral("seeid4close %1").arg(slot);
    return seeid4CloseResult;
}

void ScriptedCallerIdDevice::Connect(int port, const QString& settings)
{
    calls << QStringLiteral("connect %1 ").arg(port) + settings;
    const QString reply = connectReply;
    QTimer::singleShot(0, this, [this, reply] { emit Connection(reply); });
}

// --------------------------------------------------------------- serial unit

struct SerialCallerIdDevice::Impl {
    int kind = 0;
    std::unique_ptr<SerialLink> link;
    QByteArray buf;
};

SerialCallerIdDevice::SerialCallerIdDevice(int kind, QObject* parent)
    : CallerIdDevice(parent), d(std::make_unique<Impl>())
{
    d->kind = kind;
    d->link = MakeSerialLink(this);
    connect(d->link.get(), &SerialLink::Received, this, &SerialCallerIdDevice::Feed);
}

SerialCallerIdDevice::~SerialCallerIdDevice() = default;

bool SerialCallerIdDevice::openOn(const QString& portName, const QString& settings)
{
    const int n = portName.mid(portName.startsWith(QLatin1String("COM")) ? 3 : 0).toInt();
    return d->link->Open(n, settings);
}

int SerialCallerIdDevice::OpenPort(const QString& portName)
{
    return openOn(portName, QStringLiteral("9600,N,8,1")) ? 0 : 1;
}

int SerialCallerIdDevice::ClosePort(const QString&)
{
    d->link->Close();
    return 0;
}

bool SerialCallerIdDevice::IsOpen() const { return d->link->IsOpen(); }

void SerialCallerIdDevice::Dial(int command, const QString& digits, const QString&, const QString&)
{
    d->link->Write(QByteArray(1, char(command)) + digits.toLatin1() + '\r');
}

int SerialCallerIdDevice::SeeID4Open(int port)
{
    return d->link->Open(port, QStringLiteral("9600,N,8,1")) ? 1 : 0;
}

int SerialCallerIdDevice::SeeID4Close(int)
{
    if (!d->link->IsOpen())
        return 0;
    d->link->Close();
    return 1;
}

void SerialCallerIdDevice::Connect(int port, const QString& settings)
{
    const bool ok = d->link->Open(port, settings);
    const QString reply = ok ? QStringLiteral("CONNECT") : d->link->LastError();
    QTimer::singleShot(0, this, [this, reply] { emit Connection(reply.isEmpty() ? QStringLiteral("ERROR") : reply); });
}

void SerialCallerIdDevice::Feed(const QByteArray& bytes)
{
    d->buf += bytes;
    for (;;) {
        // Skip to a record whose event letter is known.
        while (d->buf.size() >= 3 && d->buf[2] != 'C' && d->buf[2] != 'H' && d->buf[2] != 'h')
            d->buf.remove(0, 1);
        if (d->buf.size() < 15)
            return;
        const int n = quint8(d->buf[14]);
        if (d->buf.size() < 15 + n)
            return;
        const QByteArray rec = d->buf.left(15 + n);
        d->buf.remove(0, 15 + n);
        const char ev = rec[2];
        const QString number = QString::fromLatin1(rec.mid(15, n));
        if (d->kind == 1) {
            emit Message(rec);
        } else if (ev == 'C') {
            if (d->kind == 2)
                emit IncomingLine(QString(QChar::fromLatin1(rec[1])).toInt(), number);
            else
                emit Incoming(1, number);
        } else if (d->kind == 0) {
            emit Handset(ev == 'H');
        }
    }
}

bool ParseSeeID4Message(const QByteArray& record, QString* line, QString* number)
{
    const CallerIdMessage::Result r = CallerIdMessage::Parse(record);
    if (r.status == CallerIdMessage::Status::BadNumber || r.status == CallerIdMessage::Status::TooShort)
        qWarning("%s", qUtf8Printable(CallerIdMessage::Reason(r.status) + QStringLiteral(" (") +
                                      QString::fromLatin1(record.left(64).toHex(' ')) + u')'));
    if (r.status != CallerIdMessage::Status::Caller)
        return false;
    *line = r.line;
    *number = r.number;
    return true;
}

// ------------------------------------------------------------------ routing

namespace CallerId {
namespace {
struct State {
    std::array<std::unique_ptr<CallerIdDevice>, 2> dev;
    int kind = 0;
    QString dialNumber;
    int dialSlot = 0;
    bool handsetLifted = false;
    bool hooked = false;
    bool openedBefore = false;            // the first opening is the one at start
    std::array<bool, 2> atStart{false, false};  // a slot's pending answer belongs to it
    QString triedWith;                    // kind and ports of the last opening
};
State& st()
{
    static State s;
    return s;
}
// A workstation without a caller-ID unit (port 1 is the default) hears of
// it once, with where to switch it off, rather than at every start or
// every confirmation of the settings that leaves the unit's settings as
// they were; a failure of an opening on settings the user has just changed
// is always told.
void TellOpenFailure(const QString& text, bool atStart)
{
    namespace W = WorkstationSettings;
    if (!atStart) {
        modMsgBox::ShowBox(text, QString(), modMsgBox::StyleOkOnly);
        return;
    }
    if (W::IsOne(W::CidOpenFailTold))
        return;
    W::Save(W::CidOpenFailTold, QStringLiteral("1"));
    modMsgBox::ShowBox(text + QStringLiteral("\n\n발신번호(CID) 장치가 없는 컴퓨터이면 환경설정(개별) → 하드웨어 → "
                                             "CID(발신번호)에서 기본CID장치의 사용포트를 \"사용안함\"으로 바꾸세요. "
                                             "이 안내는 다시 나오지 않습니다."),
                       QString(), modMsgBox::StyleOkOnly);
}

void OpenWorked()
{
    namespace W = WorkstationSettings;
    if (W::IsOne(W::CidOpenFailTold))
        W::Save(W::CidOpenFailTold, QStringLiteral("0"));
}

Factory& factory()
{
    static Factory f;
    return f;
}
ActiveFinder& activeFinder()
{
    static ActiveFinder f;
    return f;
}

QString Setting(const QString& sec, const QString& key, const QString& def)
{
    return VbSettings::GetSetting(modMain::AppTitle, sec, key, def);
}

// The port settings of slot 0 and slot 1.
std::array<QString, 2> PortSettings()
{
    return {WorkstationSettings::Get(WorkstationSettings::CidPort1), WorkstationSettings::Get(WorkstationSettings::CidPort2)};
}

void ShowCidPicture(bool on)
{
    frmMain* m = frmMain::Instance();
    if (!m)
        return;
    QLabel* p = m->Panel(9);
    if (!p)
        return;
    p->setProperty("picture", on ? QStringLiteral("cidon") : QStringLiteral("cidoff"));
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter g(&pm);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(on ? QColor(0x2e, 0x9e, 0x6b) : QColor(0x9a, 0x9a, 0x9a));
    g.setPen(Qt::NoPen);
    g.drawEllipse(1, 1, 12, 12);
    g.end();
    p->setPixmap(pm);
    p->setToolTip(on ? QStringLiteral("CID 연결됨") : QStringLiteral("CID 연결 안됨"));
}

void SetOpened(bool on)
{
    if (frmMain* m = frmMain::Instance())
        m->m_bCIDOpened = on;
}
bool Opened()
{
    frmMain* m = frmMain::Instance();
    return m && m->m_bCIDOpened;
}

std::unique_ptr<CallerIdDevice> Make(int kind, int slot)
{
    if (factory())
        return factory()(kind, slot);
    return std::make_unique<SerialCallerIdDevice>(kind);
}

// Calls a member that returns a Boolean; false when the window has none.
bool InvokeBool(QWidget* w, const char* member, const QString& arg)
{
    const QMetaObject* mo = w->metaObject();
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        if (m.name() != member || m.parameterCount() != 1 || m.returnType() != QMetaType::Bool)
            continue;
        bool result = false;
        if (m.invoke(w, Qt::DirectConnection, Q_RETURN_ARG(bool, result), Q_ARG(QString, arg)))
            return result;
    }
    return false;
}

QWidget* DefaultActive(bool* minimised)
{
    *minimised = false;
    QWidget* top = QApplication::activeWindow();
    frmMain* m = frmMain::Instance();
    if (m && (!top || top == m)) {
        QMdiSubWindow* sub = m->MdiArea() ? m->MdiArea()->activeSubWindow() : nullptr;
        if (!sub)
            return nullptr;
        *minimised = sub->isMinimized();
        return sub->widget();
    }
    if (top)
        *minimised = top->isMinimized();
    return top;
}

void Hook(frmMain* frm, int slot, CallerIdDevice* d)
{
    QObject::connect(d, &CallerIdDevice::Incoming, d, [](int kind, const QString& number) {
        if (kind == 1 || kind == 2)
            InputFromSeeID(number, QString(), true);
    });
    QObject::connect(d, &CallerIdDevice::Handset, d, [slot](bool lifted) {
        st().handsetLifted = lifted;
        if (lifted)
            st().dialSlot = slot;
    });
    QObject::connect(d, &CallerIdDevice::Connection, d, [slot](const QString& text) {
        const bool atStart = std::exchange(st().atStart[size_t(slot)], false);
        if (text == QLatin1String("CONNECT")) {
            SetOpened(true);
            ShowCidPicture(true);
            OpenWorked();
            return;
        }
        SetOpened(false);
        ShowCidPicture(false);
        const QString port = PortSettings()[size_t(slot)];
        TellOpenFailure(QStringLiteral("포트 [COM") + port + QStringLiteral("] 으로 SEE ID OPEN에 실패했습니다."), atStart);
    });
    QObject::connect(d, &CallerIdDevice::IncomingLine, d, [](int line, const QString& number) {
        InputFromSeeID(number.trimmed(), QString::number(line).trimmed(), true);
    });
    // The device messages of kind 1 reach the router as the message hook
    // of the main window would hand them on.
    QObject::connect(d, &CallerIdDevice::Message, d, [](const QByteArray& rec) {
        if (!st().hooked)
            return;
        QString line, number;
        if (ParseSeeID4Message(rec, &line, &number))
            InputFromSeeID(number, line, true);
    });
    Q_UNUSED(frm);
}

void Step(const char* proc, const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const VbError& e) {
        ErrorReport::Show(e, QString::fromLatin1(proc), ErrObjKind::Form, QStringLiteral("frmMain"));
    }
}
}

void SetFactory(Factory f) { factory() = std::move(f); }
void SetActiveFinder(ActiveFinder f) { activeFinder() = std::move(f); }
CallerIdDevice* Device(int slot) { return slot == 0 || slot == 1 ? st().dev[size_t(slot)].get() : nullptr; }
int OpenedKind() { return st().kind; }
bool HandsetLifted() { return st().handsetLifted; }

void Reset()
{
    State& s = st();
    s.dev[0].reset();
    s.dev[1].reset();
    s.kind = 0;
    s.dialNumber.clear();
    s.dialSlot = 0;
    s.handsetLifted = false;
    s.hooked = false;
    s.openedBefore = false;
    s.atStart = {false, false};
    s.triedWith.clear();
}
[[maybe_unused]] const bool s_reset = StateReset::Add(&Reset);

void OpenSeeID(frmMain* frm)
{
    State& s = st();
    const std::array<QString, 2> ports = PortSettings();
    s.kind = int(WorkstationSettings::Number(WorkstationSettings::CidType));
    const QString with = QString::number(s.kind) + QLatin1Char(' ') + ports[0] + QLatin1Char(' ') + ports[1];
    const bool unchanged = with == std::exchange(s.triedWith, with);
    const bool atStart = !std::exchange(s.openedBefore, true) || unchanged;
    auto failBox = [atStart](const QString& portName) {
        TellOpenFailure(QStringLiteral("포트 ") + portName + QStringLiteral("으로 SEE ID OPEN에 실패했습니다."), atStart);
    };
    if (s.kind == 1)
        s.hooked = true;  // the device messages now reach the router
    for (int slot = 0; slot < 2; ++slot) {
        const int port = int(VbVal(ports[slot]));
        if (port == 0)
            continue;
        if (!s.dev[size_t(slot)]) {
            s.dev[size_t(slot)] = Make(s.kind, slot);
            if (!s.dev[size_t(slot)])
                continue;
            Hook(frm, slot, s.dev[size_t(slot)].get());
        }
        CallerIdDevice* d = s.dev[size_t(slot)].get();
        const QString portName = QStringLiteral("COM") + ports[slot];
        if (s.kind == 0) {
            if (d->IsOpen())
                continue;
            if (d->OpenPort(portName) != 0) {
                failBox(portName);
            } else {
                SetOpened(true);
                ShowCidPicture(true);
                OpenWorked();
            }
        } else if (s.kind == 1) {
            if (d->SeeID4Open(port) != 0) {
                ShowCidPicture(true);
                OpenWorked();
            } else {
                failBox(portName);
            }
        } else if (s.kind == 2) {
            s.atStart[size_t(slot)] = atStart;
            d->Connect(port, QStringLiteral("19200,N,8,1"));
        }
    }
}

void CloseSeeID(frmMain* frm)
{
    Q_UNUSED(frm);
    State& s = st();
    const std::array<QString, 2> ports = PortSettings();
    auto failBox = [](const QString& portName) {
        modMsgBox::ShowBox(QStringLiteral("포트 ") + portName + QStringLiteral("으로 SEE ID CLOSE에 실패했습니다."), QString(),
                           modMsgBox::StyleOkOnly);
    };
    for (int slot = 0; slot < 2; ++slot) {
        const int port = int(VbVal(ports[slot]));
        CallerIdDevice* d = s.dev[size_t(slot)].get();
        if (port == 0 || !d)
            continue;
        const QString portName = QStringLiteral("COM") + ports[slot];
        if (s.kind == 1) {
            if (d->SeeID4Close(slot) == 0)
                failBox(portName);
        } else if (s.kind == 0) {
            if (!d->IsOpen())
                continue;
            if (d->ClosePort(portName) != 0) {
                failBox(portName);
            } else {
                SetOpened(false);
                ShowCidPicture(false);
            }
        }
    }
    if (s.kind == 1)
        s.hooked = false;
    // Kind 2 units are not closed one by one; they go with their objects
    // when the devices are opened anew or the program ends.
}

void InputFromSeeID(const QString& telNum, const QString& sPortNum, bool bDirect)
{
    Q_UNUSED(sPortNum);
    const QString line = CallerLists::Stamped(telNum);
    Step("InputFromSeeID", [&] {
        frmMain* m = frmMain::Instance();
        if (bDirect && m && m->IsRemoteServer())
            if (QWidget* w = ShellForms::IsLoaded(QStringLiteral("FrmRemoteCID")) ? ShellForms::Load(QStringLiteral("FrmRemoteCID")) : nullptr)
                ShellForms::Invoke(w, "SendSock", {telNum});
    });
    Step("InputFromSeeID", [&] {
        if (QWidget* w = ShellForms::Load(QStringLiteral("FrmSeeidList")))
            ShellForms::Invoke(w, "AddMsg", {line});
    });
    if (int(VbVal(Setting(QStringLiteral("Config_Form"), QStringLiteral("매출장_CID연동"), QStringLiteral("0")))) != 0) {
        Step("InputFromSeeID", [&] {
            if (ShellForms::IsLoaded(QStringLiteral("FRMRPT_LEDGER2")))
                ShellForms::Invoke(ShellForms::Load(QStringLiteral("FrmRPT_ledger2")), "InputCID", {telNum});
        });
        return;
    }
    bool taken = false;
    Step("InputFromSeeID", [&] {
        bool minimised = false;
        QWidget* active = activeFinder() ? activeFinder()(&minimised) : DefaultActive(&minimised);
        if (active && active->objectName().toUpper() == QLatin1String("FRMSLIP_SALE") && !minimised)
            taken = InvokeBool(active, "InputFromSeeID", telNum);
    });
    if (taken)
        return;
    Step("InputFromSeeID", [&] {
        if (QWidget* w = ShellForms::Load(QStringLiteral("FrmSeeIDStanbyList")))
            ShellForms::Invoke(w, "AddStanbyTel", {telNum});
    });
}

QString DialDigits(const QString& number, const QString& areaCode)
{
    QString digits = number;
    digits.remove(u'-');
    if (!areaCode.isEmpty() && digits.startsWith(areaCode))
        digits.remove(0, areaCode.size());
    return digits;
}

namespace {
void AutoDialing()
{
    State& s = st();
    if (s.dialNumber.isEmpty() || !s.handsetLifted)
        return;
    auto step = [](const std::function<void()>& fn) {
        try {
            fn();
        } catch (const VbError& e) {
            ErrorReport::Show(e, QStringLiteral("AutoDialing"), ErrObjKind::Form, QStringLiteral("frmMain"));
        }
    };
    QString digits;
    step([&] { modTindrel::ShowFloatNotice(s.dialNumber + QStringLiteral("에 전화걸기를 시도합니다...."), 500); });
    step([&] { digits = DialDigits(s.dialNumber, modMain::SiteAreaCode); });
    step([&] {
        if (CallerIdDevice* d = s.dev[size_t(s.dialSlot)].get())
            d->Dial(67, digits, QString(), QString());
        else
            throw VbError(340, QStringLiteral("frmMain"), QStringLiteral("Control array element does not exist"));
    });
}
}

void AutoDialReady(const QString& sTel, const QString& sTel2)
{
    State& s = st();
    // Only the one-line unit takes a dial command and reports the handset.
    if ((s.kind == 1 || s.kind == 2) && (s.dev[0] || s.dev[1])) {
        modMsgBox::MsgInfo(QStringLiteral("사용중인 CID 장치는 전화걸기를 지원하지 않습니다.\n"
                                          "전화걸기는 일반(1회선) CID 장치에서만 가능합니다."));
        return;
    }
    if (!Opened()) {
        modMsgBox::MsgInfo(QStringLiteral("SEE ID 장치가 준비상태에 있지 않아 전화를 걸수 없습니다."));
        return;
    }
    if (sTel.isEmpty() && sTel2.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("거래처의 전화번호가 입력되어 있지 않습니다."));
        return;
    }
    if (modMsgBox::MsgYesNo(QStringLiteral("전화걸기를 하시겠습니까?(수화기를 들어주세요)"), QString(), true) != modMsgBox::AnsYes)
        return;
    QString number;
    if (!sTel.isEmpty() && !sTel2.isEmpty()) {
        const QString q = QStringLiteral("일반 전화번호에 걸까요?\n\n[  예  ] - 일반전화(") + sTel +
                          QStringLiteral(")\n[아니오] - 휴대전화(") + sTel2 + QStringLiteral(")\n[취  소] - 전화걸지 않음");
        const int a = modMsgBox::ShowBox(q, QString(), modMsgBox::StyleYesNoCancel | modMsgBox::StyleQuestion);
        if (a == modMsgBox::AnsYes)
            number = sTel;
        else if (a == modMsgBox::AnsNo)
            number = sTel2;
        else
            return;
    } else {
        number = sTel.isEmpty() ? sTel2 : sTel;
    }
    s.dialNumber = number;
    if (s.handsetLifted)
        AutoDialing();
    else
        modMsgBox::MsgInfo(QStringLiteral("수화기를 들지 않아 전화걸기 시도를 중지 합니다."));
}
}
