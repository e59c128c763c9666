#pragma once
// The input box answered from a test's list, in order, and cancelled when
// none is left; what it asked is kept. Header only: the window libraries
// are linked by the tests that use it, not by the test support.
#include "ui/grid/modInputBox.h"
#include <QStringList>
#include <deque>

inline void AnswerInputBox(std::deque<QString>& inputs, QStringList& prompts)
{
    modInputBox::SetHandler([&inputs, &prompts](const modInputBox::InputRequest& r) {
        prompts << r.prompt;
        if (inputs.empty())
            return QString();
        const QString a = inputs.front();
        inputs.pop_front();
        return a;
    });
}
