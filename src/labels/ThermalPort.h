#pragma once
// The port of a thermal label printer: a serial line (COM1 to COM9, each
// mapped to a serial device in the settings, 9600 baud 8N1), or the
// parallel port, which is a device file (/dev/usb/lp0) or a raw printer
// queue (lp -d QUEUE -o raw). Every failure is reported in the system's
// error report under the label window's name.
#include "labels/ThermalLabels.h"

#include <QByteArray>
#include <memory>

class QIODevice;

class ThermalPort {
public:
    ThermalPort();
    ~ThermalPort();
    // False (after the report) when the port cannot be opened.
    bool Open(const ThermalLabels::Settings& s);
    // One block; on the parallel port one further CR LF follows it.
    bool Send(const QByteArray& block);
    // Closes the port; a queue gets the whole job now. False after a report.
    bool Close();
    // A queue name that lp may take: letters, digits, "_", "-" and ".".
    static bool IsQueueName(const QString& name);

private:
    void report(const char* proc, long number, const QString& description);
    std::unique_ptr<QIODevice> m_dev;
    bool m_parallel = false;
    QString m_queue;
    QByteArray m_spool;
};
