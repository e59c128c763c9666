#pragma once
// The standard error report of every procedure: one OK box
// "Error N (description) in procedure P of Module M", optionally followed by
// the SQL statement that failed. All error handlers go through here.
#include "core/util/VbError.h"
#include <QString>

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
void SetLast(const VbError& e);
long LastNumber();
QString LastDescription();
}
