#pragma once
// The standard error report of every procedure: one OK box
// "Error N (description) in procedure P of Module M", optionally followed by
// the SQL statement that failed. All error handlers go through here.
#include "core/util/VbError.h"
#include <QString>
#include <functional>

enum class ErrObjKind { Module, Form, ClassModule, UserControl };

namespace ErrorReport {
// Builds the report text without showing it.
QString Text(long number, const QString& description, const QString& proc,
             ErrObjKind kind, const QString& object, const QString& sql = {});
// Shows the report in a plain OK box titled with the program title.
void Show(long number, const QString& description, const QString& proc,
          ErrObjKind kind, const QString& object, const QString& sql = {});
void Show(const VbError& e, const QString& proc, ErrObjKind kind,
          const QString& object, const QString& sql = {});
// The error number and text of the failure that was caught last; MsgError
// reports them after the caller's own text.
void SetLast(long number, const QString& description);
// How a failure the database layer knows is told (a lock another
// workstation holds, a full disk, a lost server, a refused account): the
// box in Korean with what to do, the server's words written to its log; or
// nothing at all, the user told of it already in the same action. Every
// report of a failure asks it first (Show, modMsgBox::MsgError); a failure
// it does not know (an empty text) gets the standard report.
struct Told {
    QString text;        // the box; empty: not a failure the layer knows
    int style = 0;       // the box's style (modMsgBox)
    bool held = false;   // told already: a report of its own shows nothing
};
using DatabaseWords = std::function<Told(long number, const QString& description, const QString& where)>;
void SetDatabaseWords(DatabaseWords words);
// where names the procedure, for the log.
Told DatabaseTold(long number, const QString& description, const QString& where);
void SetLast(const VbError& e);
long LastNumber();
QString LastDescription();
}
