#pragma once
// The courier's waybill numbers read back by booking number: each file row
// fills the sales lines and packages of its booking that have no waybill
// number yet and never replaces one that is there; every other row is
// classified for the import log.
#include <QDate>
#include <QString>

namespace WaybillImport {
enum class Outcome {
    Written,    // at least one line or package took the number
    NotFound,   // no line or package carries the booking number
    Same,       // its one line already has this number
    Conflict,   // its one line has another number (risk of a double shipment)
    Many,       // several lines carry it; none was empty
    Malformed,  // the booking cell is no month, day and serial
    Failed,     // the write failed (nothing of the row was stored)
    TooLong,    // the waybill number does not fit the column
};
struct RowResult {
    Outcome outcome = Outcome::NotFound;
    int count = 0;       // lines found (Many), lines written (Written)
    QString booking;     // the full booking number, with its year
};

// The widest waybill number the lines keep.
constexpr int kMaxWaybillLen = 30;

// The full booking number of the file's month, day and serial: the year of
// today, or of the year before when that day would lie after today (a
// December export read back in January). Empty when the cell is no
// month-day-serial text.
QString BookingNumber(const QString& cell, const QDate& today);

// One file row: writes and classifies.
RowResult ImportRow(const QString& bookingCell, const QString& waybill, const QDate& today);

// The log line of a row that was not written ("[row] 행에서 ...").
QString LogLine(int row, const RowResult& r);

// One run's problem lines as one log row, stamped with the server's time.
bool WriteLog(const QString& userCode, const QString& problems);
}
