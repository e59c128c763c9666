#pragma once
// Window tests script the modal windows the code under test shows: each one
// runs the next step, in order. Header only: the window libraries are linked
// by the tests that use it, not by the test support.
#include "ui/grid/TaskForm.h"

#include <functional>
#include <vector>

class ModalSteps {
public:
    ~ModalSteps() { FormRegistry::SetModalHandler({}); }
    void PlayModals(std::vector<std::function<void(TaskForm*)>> steps)
    {
        m_steps = std::move(steps);
        m_step = 0;
        FormRegistry::SetModalHandler([this](TaskForm* f) {
            if (m_step < m_steps.size())
                m_steps[m_step++](f);
        });
    }
    size_t ModalsPlayed() const { return m_step; }

private:
    std::vector<std::function<void(TaskForm*)>> m_steps;
    size_t m_step = 0;
};
