/*
 * Hooks the windows of receipts into the form registry, each as a factory that builds a new window
 * when one is asked for, and starts an external calculator program.
 */
#include "receipts/ReceiptForms.h"
#include "receipts/FrmRecv_sel.h"
#include "receipts/FrmSlip_inout.h"
#include "receipts/FrmSlip_offset.h"
#include "receipts/FrmSlip_recv.h"

#include <QProcess>
#include <QStandardPaths>

namespace ReceiptForms {
void Register()
{
    using R = FormRegistry::Role;
    FormRegistry::Register(QStringLiteral("FrmSlip_recv"), [] { return new FrmSlip_recv; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmSlip_offset"), [] { return new FrmSlip_offset; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmRecv_sel"), [] { return new FrmRecv_sel; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmSlip_inout"), [] { return new FrmSlip_inout; }, R::Window);
}

bool StartCalculator()
{
    // Tried in this order; a program that is found but fails to start does not end the search, the
    // next name gets its turn.
    static const char* const programs[] = {"gnome-calculator", "kcalc", "galculator", "mate-calc", "xcalc"};
    for (const char* p : programs) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(p));
        if (!path.isEmpty() && QProcess::startDetached(path, {}))
            return true;
    }
    return false;
}
}
