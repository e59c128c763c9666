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

// A web address (download pages) or a folder handed to the desktop.
using OpenHandler = std::function<void(const QString& url)>;
void SetOpenHandler(OpenHandler h);
void OpenAddress(const QString& url);
}
