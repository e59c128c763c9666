#pragma once
// What the handhelds speak on TCP port 25030: requests of a three-character
// code and a body, download answers of records (values separated by TAB,
// each record ended by CR) sent in chunks of 50 records, and the short
// answers. Text crosses the wire as code page 949 bytes.
//
//   QByteArray all;
//   for (int i = 0; i < rows.size(); ++i)
//       HandheldWire::AppendRecord(all, rows[i], i + 1);   // SO after every 50th record
//   QList<QByteArray> chunks = HandheldWire::SplitChunks(all, HandheldWire::ChunkCount(rows.size()));
//
// Beyond the records the workstation and the handheld agree on:
//   "100" body loginid TAB password [TAB handheld id]: the handheld proves
//         its user; answer "1" accepted, "0" refused. Every download and
//         upload needs a proven user on the connection.
//   An upload record may carry one field more than its layout, last: the
//   record's key, unique on its handheld, so that a record sent again is
//   recognised and posts once. Without it the record is stored each time.
//   A request ends with CR, as download records do, or is sent whole
//   without CR and taken once the link is quiet after it (docs/handheld-link.md).
//   Upload answers: "s" twice when the record is stored (or was stored
//   before under its key); one failure code in their place when it is not.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace HandheldWire {
inline constexpr quint16 kPort = 25030;
inline constexpr int kChunkRows = 50;
inline constexpr char kTab = '\t';
inline constexpr char kCr = '\r';
inline constexpr char kSo = '\x0e';
// A request longer than this is refused whole (no record comes near it).
inline constexpr int kMaxRequest = 64 * 1024;

// Short answers.
inline const QByteArray Ack = QByteArrayLiteral("s");
inline const QByteArray Yes = QByteArrayLiteral("1");
inline const QByteArray No = QByteArrayLiteral("0");
// Failure codes: in place of the answer of a request that was refused.
inline const QByteArray NotLoggedIn = QByteArrayLiteral("f1");  // no proven user on the link
inline const QByteArray BadRecord = QByteArrayLiteral("f2");    // fields missing or malformed, unknown codes
inline const QByteArray ClosedMonth = QByteArrayLiteral("f3");  // dated in a closed month
inline const QByteArray StoreFailed = QByteArrayLiteral("f4");  // the database did not store it
inline const QByteArray Busy = QByteArrayLiteral("f5");         // another handheld is being served
inline const QByteArray NotAllowed = QByteArrayLiteral("f6");   // address or handheld not allowed

// Whether bytes are code page 949 text a record may hold: every byte
// sequence valid and none a control character but TAB.
bool IsText(const QByteArray& bytes);

// The codes that carry no body: a request of exactly these three
// characters is complete as soon as they arrived.
bool IsBodiless(const QByteArray& code);
bool IsDownload(const QByteArray& code);
bool IsUpload(const QByteArray& code);
// The TABs a whole request of the code holds (upload records with their
// key, one fewer without; "100", "600"); 0 for a code without fields.
int BodyTabs(const QByteArray& code);

// n div 50, plus 1 when a rest remains; 0 for no records.
int ChunkCount(int records);
// Appends one record as code page 949 bytes (values in order, TAB between,
// CR after the last, SO after the CR of every 50th record). A TAB, CR, LF
// or SO inside a value would break the records: it goes out as a blank.
// Characters the code page cannot hold go out as '?'.
void AppendRecord(QByteArray& out, const QStringView* values, qsizetype count, int recordNo);
void AppendRecord(QByteArray& out, const QStringList& values, int recordNo);
// The answer cut at SO into count chunks (the empty piece after a final SO
// is not one).
QList<QByteArray> SplitChunks(const QByteArray& answer, int count);

// Field conversions of upload records.
// The leading number of the text (blanks skipped; 0 when none).
double Number(const QString& s);
// Number rounded to the nearest whole number, halves to the even one.
int Whole(const QString& s);
// The whole text as a number, or nothing.
std::optional<double> Strict(const QString& s);
}
