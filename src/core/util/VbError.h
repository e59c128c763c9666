#pragma once
// What a procedure "raises": an error number, the raising source and a text.
// Thrown as an exception inside a service and caught at the service's edge;
// it never crosses a window's event handler.
#include <QString>
#include <exception>
#include <string>

struct VbError : std::exception {
    long number = 0;
    QString source;
    QString description;
    // The user has been told of it already (the connect box of a
    // connection that could not be reopened): handlers report nothing more.
    bool told = false;

    VbError() = default;
    VbError(long num, QString src, QString desc)
        : number(num), source(std::move(src)), description(std::move(desc)),
          m_what(description.toStdString()) {}
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    std::string m_what;
};
