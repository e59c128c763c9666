#pragma once
// The start every benchmark on the generated firm shares: the socket and
// --runs, the usage without a socket, the firm opened with the benchmark's
// preparation (FirmDb::OpenFirm) and a failure's message box printed; and
// what several of them need besides: the firm's days of sales, the
// manager's login and the report work database. The application is made
// first: the arguments are read from it.
#include "FirmDb.h"
#include <QString>
#include <QTemporaryDir>
#include <memory>

class FirmBench {
public:
    // name: the benchmark's; its messages begin with it.
    explicit FirmBench(const char* name);
    ~FirmBench();
    FirmBench(const FirmBench&) = delete;
    FirmBench& operator=(const FirmBench&) = delete;

    // Prints the usage (args: what follows --socket PATH); 2, the exit code
    // of a benchmark called wrongly.
    int Usage(const char* args) const;
    // Without a socket the usage; else the firm: the database --database
    // names or `fresh` made afresh with `shape`, `more` run on it once. The
    // exit code when that fails (printed), else 0, and message boxes from
    // then on are printed and answered OK.
    // copyAs: see FirmDb::OpenFirm.
    int Open(const char* args, const QString& fresh, const FirmGen::Shape& shape, const FirmDb::More& more = {},
             const QString& copyAs = {});
    // The first and last day of the firm's sales and the first day of the
    // year that ends on the last; false, printed, when it has no sales.
    bool SaleDays();
    // A period drawn over, up to the last day of sales: its name and its
    // first day.
    struct Period {
        const char* name;
        QString from;
    };

    // Site 1 and the manager (user 00), as the report windows are measured.
    static void AsManager();
    // The report work database in a program folder of this run, deleted at
    // the end; false, printed, when it cannot be made.
    bool ReportWork();

    const char* const name;
    const QString socket;
    const int runs;
    st_mysql* c = nullptr;  // closed at the end
    QString first, last, yearFrom;

private:
    std::unique_ptr<QTemporaryDir> m_home;
};
