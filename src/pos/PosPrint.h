#pragma once
// Receipts of the counter on the receipt printer: one job per receipt,
// texts placed on the character grid of the receipt layouts (a row is 1/6
// inch, a column 1/15 inch), font "굴림체" 9 points, black, not bold.
//
//   PosPrint::Job job(printerName);              // empty: the current printer
//   job.Text(1, 7, compName, 16);
//   job.SetFont(9, 2);                           // size back, bold unchanged
//   job.Text(3, 0, "*상    호: " + compName);
//   job.End();
//
// A step that fails shows the standard error report naming the procedure
// and window the job was opened for, and the job goes on with the next step.
// A workstation without any printer gets the receipt as a PDF file under
// "PrintOut" of the program folder, and is told where.
#include <QFont>
#include <QString>
#include <functional>
#include <memory>

class QPaintDevice;
class QPainter;

namespace PosPrint {
// Makes the device a job draws on (tests record the texts); the default
// opens the named printer. A device that cannot be opened gives null.
using DeviceFactory = std::function<QPaintDevice*(const QString& printerName)>;
void SetDeviceFactory(DeviceFactory f);

class Job {
public:
    // proc and form name the caller in error reports.
    Job(const QString& printerName, const QString& proc, const QString& form);
    ~Job();
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    bool Ok() const { return m_painter != nullptr; }
    // size 0 keeps the current size.
    void Text(double row, double col, const QString& text, int size = 0, bool bold = false);
    // bold 0 off, 1 on, any other value unchanged.
    void SetFont(int size, int bold);
    // Reports a failed step of the caller's own (a value it could not read).
    void Fail(long number, const QString& description);
    void End();

private:
    std::unique_ptr<QPaintDevice> m_owned;
    QPaintDevice* m_device = nullptr;
    std::unique_ptr<QPainter> m_painter;
    QFont m_font;
    QString m_proc, m_form;
    // The PDF file the job writes when the workstation has no printer.
    QString m_pdfPath;
};
}
