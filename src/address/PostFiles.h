#pragma once
// Making and replacing the local address files: a province file (or the
// lot-number file) is built from an Access file with mdbtools, or comes
// ready-made in a downloaded archive. Nothing replaces a file until the new
// one is complete and checked: an archive must have the size the server
// announced and the SHA-256 its checksum file gives, unpack without a CRC
// error, and hold a file with a readable, non-empty Post table.
#include <QString>
#include <QStringList>

namespace PostFiles {
enum class Kind {
    Road,  // a province file: Post (the road-name columns) and PostVer
    Lot,   // the lot-number file: Post (ZIPCODE, SIDO, GUGUN, DONG, BUNJI)
};

// The tables of a file of the kind, in a new SQLite file.
QString SchemaSql(Kind kind);
// The columns of Post of the kind, in their order.
QStringList Columns(Kind kind);

// Builds target (a .db file) from an Access file through mdb-export; the
// old target stays until the new file is whole. An export still running at
// the deadline (for the whole file) is killed. False with the reason.
inline constexpr int kExportDeadlineMs = 30 * 60 * 1000;
bool ImportMdb(const QString& mdbPath, const QString& target, Kind kind, QString* why,
               int deadlineMs = kExportDeadlineMs);
// A .db file of the kind whose Post table opens and holds rows.
bool VerifyDb(const QString& path, Kind kind, QString* why);

// The download server's address (the setting) joined with a path; refuses
// plain http except to this machine.
bool ServerUrl(const QString& server, const QString& path, QString* url, QString* why);
// Fetches url into file (blocking, the window waits); true only for a
// complete 200 answer of the announced size.
bool DownloadFile(const QString& url, const QString& file, QString* why = nullptr);
// The SHA-256 in hex of a file; empty when it cannot be read.
QString Sha256Of(const QString& file);
// Whether the archive holds the member (letter case aside).
bool HasMember(const QString& zipPath, const QString& member);
// Unpacks the member of the archive as the file outPath; false on a damaged
// archive or a missing member.
bool UnzipMember(const QString& zipPath, const QString& member, const QString& outPath, QString* why);

// The whole road of one archive: archiveUrl and archiveUrl + ".sha256"
// fetched into DBS, checked, unpacked and installed as target (stem + ".db",
// made from stem + ".mdb" or taken as stem + ".db" from the archive). The
// archive and everything unpacked are removed; on any failure target is
// left as it was. False with the reason.
bool InstallArchive(const QString& archiveUrl, const QString& stem, const QString& target, Kind kind, QString* why);
}
