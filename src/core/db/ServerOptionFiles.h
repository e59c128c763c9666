#pragma once
// The database server's option files read as the server reads them: the
// groups it takes, `!include` and `!includedir` (its *.cnf files in name
// order), comments, quotes and escapes, option names in either case with
// `-` and `_` alike and a `loose-` prefix. What the private server's start
// checks an owner's own settings by.
#include <QList>
#include <QString>
#include <QStringList>

namespace ServerOptionFiles {
struct Line {
    QString file;    // the file it is in
    int number = 0;  // its line there, from 1
    QString text;    // the line as written, trimmed
    QString name;    // lower case, '-' for '_', no "loose-"
    QString value;   // as the server gets it; empty without '='
};
// A file, or the rest of one from a line on, that the server leaves out
// with at most a warning nobody sees: the settings there are not in effect.
struct LeftOut {
    enum Why {
        WorldWritable,  // the whole file
        Unreadable,     // the whole file (its rights, a link to nothing)
        Missing,        // an !include's file is not there (file, number: the !include)
        MissingDir,     // an !includedir's folder is not there: the rest of the file
        BeforeGroup,    // an option before any [group] line
        Bom,            // the file begins with a UTF-8 BOM, which the server takes for an option
        BadGroup,       // a '[' line without ']'
        BadDirective,   // !include or !includedir without its argument
    };
    QString file;
    int number = 0;  // the line the rest is left out from; 0 for the whole file
    QString text;    // that line, trimmed
    Why why = Unreadable;
};
// Every option of the server's groups in file and in what it includes, in
// the order the server reads them (a later one wins). Files the server
// leaves out (world-writable ones, unreadable ones) are left out here too,
// and said in leftOut.
QList<Line> Read(const QString& file, QList<LeftOut>* leftOut = nullptr);
// Which of options (as in Line) name stands for: the same, or the start of
// one of them alone (the server takes an option by a start of its name);
// empty for none.
QString Named(const QString& name, const QStringList& options);
}
