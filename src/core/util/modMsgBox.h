#pragma once
// Message boxes of the whole system. Every box goes through ShowBox and on
// to the handler: the shell installs its dialogs (which give the focus back
// to the control that had it), tests install a script that answers the
// boxes and records what they showed.
#include <QString>
#include <functional>

namespace modMsgBox {
// Style flags and answers of the platform message box.
enum : int {
    StyleOkOnly = 0,
    StyleOkCancel = 1,
    StyleYesNoCancel = 3,
    StyleYesNo = 4,
    StyleCritical = 16,
    StyleQuestion = 32,
    StyleExclamation = 48,
    StyleInformation = 64,
    StyleDefaultButton2 = 256,
    StyleDefaultButton3 = 512,
    // Our own: the box of a written file also offers "폴더 열기".
    StyleOpenFolder = 0x100000,
};
enum : int { AnsOk = 1, AnsCancel = 2, AnsYes = 6, AnsNo = 7, AnsOpenFolder = 100 };

struct BoxRequest {
    QString prompt;
    QString title;  // already resolved: never empty
    int style = 0;
};
// Answers a box; returns the answer code.
using Handler = std::function<int(const BoxRequest&)>;
// Installs the handler; without one a box takes its default answer.
void SetHandler(Handler h);

// The answer a box gives when the user just presses Enter.
int DefaultAnswer(int style);

// Shows a box with the platform style flags; an empty title means the
// program title. Returns the answer code.
int ShowBox(const QString& prompt, const QString& title, int style);
// A box is up (its own event loop runs): what lasts for the action the box
// belongs to is not forgotten meanwhile.
bool Showing();

void MsgInfo(const QString& prompt, const QString& title = {});
void MsgWarn(const QString& prompt, const QString& title = {});
int MsgYesNo(const QString& prompt, const QString& title = {}, bool yesIsDefault = true);
int MsgButtons(const QString& prompt, const QString& title = {}, int extraStyle = 0);
// The box just shown told a failure in its own words (the standard report,
// a server's failure in Korean): the "not saved" box that follows in the
// same action says nothing more and is left out.
void MarkFailureTold();
// A save's own box that nothing was stored ("수정된 내용이 없거나, 자료저장을
// 실패하였습니다."): shown unless the failure was told by the box before it,
// in the same action; a change that stored nothing without a failure is told.
void MsgNotSaved(const QString& prompt, const QString& title = {}, int style = StyleInformation);
// The same for any box that says what an action failed to find or do
// ("… 등록되어 있지 않습니다." after a search): left out after the box
// that told the failure it follows from.
void MsgUnlessFailureTold(const QString& prompt, const QString& title = {}, int style = StyleInformation);
// Korean error box for the failure last caught (ErrorReport::SetLast).
void MsgError(const QString& text);
// Tells where a file was written: prompt, a line "파일: " + path, and the
// buttons "확인" and "폴더 열기"; the latter opens the file's folder
// (UserPrompt::OpenAddress).
void MsgFileWritten(const QString& prompt, const QString& file);
// The same for several files written at once (a line for each), the
// folder being that of the first.
void MsgFileWritten(const QString& prompt, const QStringList& files);
}

namespace modMain_MSG {
// Replaces every "%n" by values[n], n = 0 .. last index, in that order.
// A paired particle right after the mark ("은(는)", "이(가)", "을(를)",
// "과(와)") becomes the one that fits a value ending in a Hangul syllable:
// "%0은(는)" with "창고" gives "창고는", with "상품" "상품은".
QString FormatMsg(const QString& text, const QStringList& values);
}

namespace modTindrel {
struct Notice {
    QString text;
    int time = 500;
};
using NoticeHandler = std::function<void(const Notice&)>;
// Installs the handler (the shell's notice window or a test's record);
// without one a notice goes unseen.
void SetHandler(NoticeHandler h);
// A short-lived notice that never takes the keyboard focus.
void ShowFloatNotice(const QString& text, int displayTime = 500);
}
