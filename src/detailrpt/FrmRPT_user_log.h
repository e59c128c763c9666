#pragma once
// "사용자 로그": who logged in and out and which menus they opened. The
// purge takes its own right, removes only the lines the list showed and
// leaves a line of its own behind.
#include "detailrpt/DetailFrame.h"

class FrmRPT_user_log : public DetailFrame {
    Q_OBJECT
public:
    explicit FrmRPT_user_log(QWidget* parent = nullptr);
    void RecDelete() override;
    // The largest line number of the last listing (0: nothing listed).
    long long ListedUpTo() const { return m_upTo; }

protected:
    void InitSheet() override;
    SaleRpt::Run FillSheet() override;

private:
    long long m_upTo = 0;
};

namespace DetailRpt {
// Deletes the user-log lines up to a line number and writes the trace;
// the number of lines deleted, -1 when the statement failed.
long long PurgeUserLog(long long upTo);
}
