#pragma once
// What the UI-free services ask of the user besides message boxes: a line of
// text, the progress of long work and the opening of a web address. The
// shell fills these with its windows, the tests with scripted answers; left
// empty, a question is cancelled, progress goes unseen and no address opens.
#include <QString>
#include <functional>

namespace UserPrompt {
struct TextRequest {
    QString prompt;
    QString title;  // already resolved: never empty
    QString defaultText;
};
// Returns the typed text, or an empty text for Cancel.
using TextHandler = std::function<QString(const TextRequest&)>;
void SetTextHandler(TextHandler h);
// An empty title takes the program title.
QString AskText(const QString& prompt, const QString& title = {}, const QString& defaultText = {});

// Long work: a caption and a count of steps, each finished step, the end.
struct ProgressHandler {
    std::function<void(const QString& title, long long steps)> start;
    std::function<void()> step;
    std::function<void()> finish;
};
void SetProgressHandler(ProgressHandler h);
void ProgressStart(const QString& title, long long steps);
void ProgressStep();
void ProgressFinish();

// A statement that the database server keeps waiting (another
// workstation's or a tool's lock): begun (keys that reach the program from
// now on wait for its end), the words to show once it has waited a while,
// ended. Waits do not nest here: one begin, one end.
struct WaitHandler {
    std::function<void()> begin;
    std::function<void(const QString& text)> tell;
    std::function<void()> end;
};
void SetWaitHandler(WaitHandler h);
void WaitBegin();
void WaitTell(const QString& text);
void WaitEnd();

// A web address (download pages) or a folder handed to the desktop.
using OpenHandler = std::function<void(const QString& url)>;
void SetOpenHandler(OpenHandler h);
void OpenAddress(const QString& url);
}
