/*
 * Forwards each request to a handler kept in file-wide state, and does nothing when that handler
 * is unset. Setting a handler replaces the one before it, and passing an empty one switches the
 * forwarding off again. AskText is the one request that brings an answer back.
 */
#include "core/util/UserPrompt.h"
#include "core/util/AppEnv.h"

namespace {
UserPrompt::TextHandler s_text;
UserPrompt::ProgressHandler s_progress;
UserPrompt::OpenHandler s_open;
UserPrompt::WaitHandler s_wait;
}

namespace UserPrompt {
void SetTextHandler(TextHandler h) { s_text = std::move(h); }

QString AskText(const QString& prompt, const QString& title, const QString& defaultText)
{
    if (!s_text)
        return {};
    return s_text(TextRequest{prompt, title.isEmpty() ? AppEnv::AppTitle() : title, defaultText});
}

void SetProgressHandler(ProgressHandler h) { s_progress = std::move(h); }

void ProgressStart(const QString& title, long long steps)
{
    // Each member is tested by itself, so a handler may fill only some of the three; calling an
    // empty std::function would throw.
    if (s_progress.start)
        s_progress.start(title, steps);
}

void ProgressStep()
{
    if (s_progress.step)
        s_progress.step();
}

void ProgressFinish()
{
    if (s_progress.finish)
        s_progress.finish();
}

void SetWaitHandler(WaitHandler h) { s_wait = std::move(h); }

void WaitBegin()
{
    if (s_wait.begin)
        s_wait.begin();
}

void WaitTell(const QString& text)
{
    if (s_wait.tell)
        s_wait.tell(text);
}

void WaitEnd()
{
    if (s_wait.end)
        s_wait.end();
}

void SetOpenHandler(OpenHandler h) { s_open = std::move(h); }

void OpenAddress(const QString& url)
{
    if (s_open)
        s_open(url);
}
}
