#include "core/util/modMsgBox.h"
#include "core/util/AppEnv.h"
#include "core/util/ErrorReport.h"
#include "core/util/StateReset.h"
#include "core/util/UserPrompt.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QStringList>

namespace {
modMsgBox::Handler s_handler;
modTindrel::NoticeHandler s_noticeHandler;

// A failure told by the box shown last, in the action the user is in.
bool s_failureTold = false;
int s_showing = 0;
[[maybe_unused]] const bool s_reset = StateReset::Add([] { s_failureTold = false; });

// The mark lasts until the program next waits for the user.
void forgetAtNextWait()
{
    static QPointer<QAbstractEventDispatcher> armed;
    StateReset::ForgetAtNextWait(&armed, [] { s_failureTold = false; });
}
}

namespace modMsgBox {
void SetHandler(Handler h) { s_handler = std::move(h); }

int DefaultAnswer(int style)
{
    int defIndex = (style & StyleDefaultButton3) ? 2 : (style & StyleDefaultButton2) ? 1 : 0;
    switch (style & 7) {
    case StyleYesNoCancel: return defIndex == 0 ? AnsYes : defIndex == 1 ? AnsNo : AnsCancel;
    case StyleYesNo: return defIndex == 0 ? AnsYes : AnsNo;
    case StyleOkCancel: return defIndex == 0 ? AnsOk : AnsCancel;
    default: return AnsOk;
    }
}

int ShowBox(const QString& prompt, const QString& title, int style)
{
    s_failureTold = false;
    BoxRequest r{prompt, title.isEmpty() ? AppEnv::AppTitle() : title, style};
    struct Up { Up() { ++s_showing; } ~Up() { --s_showing; } } up;
    return s_handler ? s_handler(r) : DefaultAnswer(r.style);
}

bool Showing() { return s_showing > 0; }

void MsgInfo(const QString& prompt, const QString& title)
{
    ShowBox(prompt, title, StyleInformation);
}

void MsgWarn(const QString& prompt, const QString& title)
{
    ShowBox(prompt, title, StyleExclamation);
}

int MsgYesNo(const QString& prompt, const QString& title, bool yesIsDefault)
{
    return ShowBox(prompt, title,
                   StyleQuestion | StyleYesNo | (yesIsDefault ? 0 : StyleDefaultButton2));
}

int MsgButtons(const QString& prompt, const QString& title, int extraStyle)
{
    return ShowBox(prompt, title, StyleQuestion | StyleYesNoCancel | extraStyle);
}

void MarkFailureTold()
{
    s_failureTold = true;
    forgetAtNextWait();
}

void MsgUnlessFailureTold(const QString& prompt, const QString& title, int style)
{
    if (s_failureTold) {
        s_failureTold = false;
        return;
    }
    ShowBox(prompt, title, style);
}

void MsgNotSaved(const QString& prompt, const QString& title, int style) { MsgUnlessFailureTold(prompt, title, style); }

void MsgError(const QString& text)
{
    // A failure of the database server is told in its Korean words, the
    // server's own in its log.
    if (const ErrorReport::Told t = ErrorReport::DatabaseTold(ErrorReport::LastNumber(), ErrorReport::LastDescription(), text);
        !t.text.isEmpty()) {
        ShowBox(text + QStringLiteral("\r\n\r\n") + t.text, QStringLiteral("오류"), StyleExclamation);
        MarkFailureTold();
        return;
    }
    QString msg = text + QStringLiteral("\r\n오류번호 : ") + QString::number(ErrorReport::LastNumber()) +
                  QStringLiteral("\r\n오류내용 : ") + ErrorReport::LastDescription();
    ShowBox(msg, QStringLiteral("오류"), StyleExclamation);
}

void MsgFileWritten(const QString& prompt, const QString& file) { MsgFileWritten(prompt, QStringList{file}); }

void MsgFileWritten(const QString& prompt, const QStringList& files)
{
    if (files.isEmpty())
        return;
    QString text = prompt;
    for (const QString& f : files)
        text += QStringLiteral("\r\n파일: ") + QFileInfo(f).absoluteFilePath();
    if (ShowBox(text, {}, StyleInformation | StyleOpenFolder) == AnsOpenFolder)
        UserPrompt::OpenAddress(QFileInfo(files.first()).absolutePath());
}
}

namespace modMain_MSG {
namespace {
// The paired particles a template writes after a placeholder: the first
// follows a final consonant, the second a vowel.
const struct {
    const char16_t* pair;
    const char16_t* afterConsonant;
    const char16_t* afterVowel;
} kParticles[] = {{u"은(는)", u"은", u"는"}, {u"이(가)", u"이", u"가"}, {u"을(를)", u"을", u"를"}, {u"과(와)", u"과", u"와"}};

// 1 when the word ends in a Hangul syllable with a final consonant, 0 when
// in one without, -1 when it ends otherwise (the pair then stays).
int EndsInConsonant(const QString& word)
{
    if (word.isEmpty())
        return -1;
    const char16_t c = word.back().unicode();
    if (c < 0xAC00 || c > 0xD7A3)
        return -1;
    return (c - 0xAC00) % 28 != 0 ? 1 : 0;
}
}

QString FormatMsg(const QString& text, const QStringList& values)
{
    QString s = text;
    for (qsizetype n = 0; n < values.size(); ++n) {
        const QString mark = QLatin1Char('%') + QString::number(n);
        const QString& value = values[n];
        const int consonant = EndsInConsonant(value);
        QString out;
        qsizetype from = 0;
        for (qsizetype at = s.indexOf(mark, from); at >= 0; at = s.indexOf(mark, from)) {
            out += QStringView(s).mid(from, at - from);
            out += value;
            from = at + mark.size();
            // The particle that fits the word, where the word tells.
            if (consonant >= 0)
                for (const auto& p : kParticles) {
                    const QString pair = QString::fromUtf16(p.pair);
                    if (QStringView(s).mid(from).startsWith(pair)) {
                        out += QString::fromUtf16(consonant ? p.afterConsonant : p.afterVowel);
                        from += pair.size();
                        break;
                    }
                }
        }
        out += QStringView(s).mid(from);
        s = out;
    }
    return s;
}
}

namespace modTindrel {
void SetHandler(NoticeHandler h) { s_noticeHandler = std::move(h); }

void ShowFloatNotice(const QString& text, int displayTime)
{
    Notice n{text, displayTime};
    if (s_noticeHandler)
        s_noticeHandler(n);
}
}
