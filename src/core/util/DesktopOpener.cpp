/*
 * Opens a file, folder, web address or mail address with the desktop's xdg-open. Resolve first
 * turns the given text into a checked target or a refusal, then Open starts the opener and returns
 * without waiting for it. The outcome arrives later through the event loop, so failures are told
 * by a callback or a warning box. A shared counter tracks the openers without an outcome yet, and
 * Settle waits for it to reach zero.
 */
#include "core/util/DesktopOpener.h"
#include "core/util/modMsgBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace DesktopOpener {
namespace {
int s_pending = 0;
// An opener still running after this has started what opens the target
// (without a desktop of its own xdg-open runs the browser until it ends):
// it is taken as opened, and a later exit is no failure to tell.
constexpr int kRunningMeansOpenedMs = 15000;

Target refused(const QString& text)
{
    Target t;
    t.refusal = text;
    return t;
}

Target localFile(const QString& path, const QString& given)
{
    const QFileInfo fi(QDir::cleanPath(path));
    if (!fi.exists())
        return refused(QStringLiteral("파일을 찾을 수 없어 열 수 없습니다.\n") + given);
    Target t;
    t.argument = fi.absoluteFilePath();
    t.local = true;
    t.folder = fi.isDir();
    return t;
}

// A mailto address has no host, so only the web schemes are required to name one.
Target address(const QUrl& u, const QString& given)
{
    const bool mail = u.scheme() == QLatin1String("mailto");
    if (!u.isValid() || (!mail && u.host().isEmpty()))
        return refused(QStringLiteral("주소가 올바르지 않아 열 수 없습니다.\n") + given);
    Target t;
    t.argument = u.toString(QUrl::FullyEncoded);
    return t;
}
}

// Gives an empty Target for blank text, one with only a refusal for text that must not or cannot
// be opened, and otherwise one with an argument. Callers test the argument first.
Target Resolve(const QString& target)
{
    const QString given = target.trimmed();
    if (given.isEmpty())
        return {};
    // One letter before the colon is a drive ("C:\..."), not a scheme.
    static const QRegularExpression schemeRe(QStringLiteral("^([A-Za-z][A-Za-z0-9+.\\-]+):"));
    const QRegularExpressionMatch m = schemeRe.match(given);
    if (m.hasMatch()) {
        const QString scheme = m.captured(1).toLower();
        const QUrl u(given);
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
            return address(u, given);
        if (scheme == QLatin1String("file") && u.isLocalFile())
            return localFile(u.toLocalFile(), given);
        // Addresses come from settings and the database: another scheme
        // could start any handler the desktop has for it.
        return refused(QStringLiteral("이 주소는 열지 않습니다(http, https, mailto 주소와 이 컴퓨터의 파일만 엽니다).\n")
                       + given);
    }
    QString path = given;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // An existing path is taken before any guess at a web address. Absolute and dotted paths go
    // this way even when missing, so the refusal speaks of a file.
    if (QFileInfo::exists(path) || path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('.')))
        return localFile(path, given);
    // A web address written without its scheme ("www.x.co.kr/119").
    const QUrl u = QUrl::fromUserInput(given);
    if ((u.scheme() == QLatin1String("http") || u.scheme() == QLatin1String("https")) && u.host().contains(u'.'))
        return address(u, given);
    return localFile(path, given);
}

QString FailureText(const Failure& f)
{
    const Target& t = f.resolved;
    if (t.folder)
        return QStringLiteral("폴더를 열지 못했습니다. 이 컴퓨터에서 폴더를 여는 프로그램을 찾지 못했거나 실행하지 못했습니다.\n"
                              "아래 폴더를 파일 관리자에서 직접 여세요.\n")
               + t.argument;
    if (t.local)
        return QStringLiteral("파일을 열지 못했습니다. 이 컴퓨터에서 이 파일을 여는 프로그램을 찾지 못했거나 실행하지 못했습니다.\n"
                              "아래 파일을 직접 여세요.\n")
               + t.argument;
    const QUrl u(t.argument);
    if (u.scheme() == QLatin1String("mailto"))
        return QStringLiteral("전자우편 프로그램을 열지 못했습니다. 이 컴퓨터에서 전자우편 프로그램을 찾지 못했거나 실행하지 못했습니다.\n"
                              "아래 주소로 직접 보내세요.\n")
               + u.path();
    return QStringLiteral("웹 페이지를 열지 못했습니다. 이 컴퓨터에서 웹 브라우저를 찾지 못했거나 실행하지 못했습니다.\n"
                          "아래 주소를 웹 브라우저의 주소창에 직접 넣어 여세요.\n")
           + u.toDisplayString();
}

// True means only that a start was attempted; a failure may still follow through onFailure. A
// refused target is told in a box here and does not reach onFailure.
bool Open(const QString& target, FailureHandler onFailure)
{
    const Target t = Resolve(target);
    if (t.argument.isEmpty()) {
        if (!t.refusal.isEmpty())
            modMsgBox::MsgWarn(t.refusal);
        return false;
    }
    auto tell = [failure = Failure{target, t}, onFailure](int exitCode) mutable {
        failure.exitCode = exitCode;
        if (onFailure)
            onFailure(failure);
        else
            modMsgBox::MsgWarn(FailureText(failure));
    };
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        // No opener is installed, so the failure is told before Open returns; -1 stands for no
        // exit code.
        tell(-1);
        return false;
    }
    // Never parented nor deleted while it runs: deleting it would kill the
    // opener, and with it a browser it waits for.
    auto* p = new QProcess;
    p->setProgram(opener);
    p->setArguments({t.argument});
    p->setStandardInputFile(QProcess::nullDevice());
    p->setStandardOutputFile(QProcess::nullDevice());
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ++s_pending;
    // The handlers below hold copies of answer, so the flag is shared between them. The first
    // outcome counts and later ones are ignored, which lowers s_pending exactly once per opener.
    auto answered = std::make_shared<bool>(false);
    auto answer = [answered, tell](bool opened, int exitCode) mutable {
        if (*answered)
            return;
        *answered = true;
        // Lowered before the failure is told, so a handler that asks Pending no longer counts this
        // opener.
        --s_pending;
        if (!opened)
            tell(exitCode);
    };
    QObject::connect(p, &QProcess::finished, p, [p, answer](int code, QProcess::ExitStatus status) mutable {
        answer(status == QProcess::NormalExit && code == 0, code);
        p->deleteLater();
    });
    QObject::connect(p, &QProcess::errorOccurred, p, [p, answer](QProcess::ProcessError e) mutable {
        // A crash also emits finished, which deals with it. After FailedToStart no finished
        // follows, so the outcome and the deletion must happen here.
        if (e != QProcess::FailedToStart)
            return;
        answer(false, -1);
        p->deleteLater();
    });
    // p is the timer's context, so the timer is dropped if p is deleted first. When it fires, the
    // process runs on and its later exit only frees p.
    QTimer::singleShot(kRunningMeansOpenedMs, p, [answer]() mutable { answer(true, 0); });
    // Started last, because a failed start can be signalled from within this call and the handlers
    // must be connected by then.
    p->start();
    return true;
}

int Pending() { return s_pending; }

// Outcomes arrive as events, so the loop must process them rather than sleep. The timer in Open
// bounds the wait for each opener to about 15 seconds.
void Settle()
{
    while (s_pending > 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
}
