#pragma once
// What each release of the program changes in a firm's database, by the
// name the database records it under (dbversion: dbid the change's name,
// ver the release that brought it), and the release that last changed the
// database (dbversion's row ReleaseRow). The start makes every change the
// database does not record, whatever the files' times; a workstation of an
// older release than the one that last changed the database says so at its
// login and runs neither the purge nor the month closing.
//
// A change is one more row of kChanges, with this release's number:
// - a change of the schema files (db/schema: a table, a column, a key, a
//   reserved row) names the files' digest once it is in them
//   (SchemaDigest). The files make it, and the start records it once they
//   have all run. A test fails while the files' digest is no change's.
// - a change of data made by a step of its own (SchemaSetup's pending
//   steps) has no digest: its step finds it missing by its name and
//   records the name in the transaction that makes it.
#include <QString>

namespace ReleaseChanges {
// A release as one number: major * 10000 + minor * 100 + revision.
int ThisRelease();
// "0.2.0"
QString ReleaseText(int release);

struct Change {
    const char* name;  // dbversion's dbid: 20 characters at most
    int release;
    const char* schemaDigest;
};
inline constexpr Change kChanges[] = {
    // The cash book's carried rows told from a clerk's lines (CashBookCarry).
    {"cashbook_carried", 100, nullptr},
    // t_market 10 '직거래', the market a waiting sale starts with.
    {"market_direct", 200, "026dd657d3a6d500"},
    // The carried rows' marks: an older purge's carry told from this
    // version's carry of the lines without an account (CashBookCarry).
    {"cashbook_carry_marks", 200, nullptr},
};
inline constexpr char ReleaseRow[] = "release";
// The release of the newest change this program makes: what it records as
// the release that last changed the database.
int LastChange();

// The schema files' digest: their names and statements (comments and
// layout aside), in the order applied.
QString SchemaDigest(const QString& dir);

// Why this workstation leaves the purge or the month closing (job, as the
// menu names it) to a newer release (Korean); the login's word of it when
// job is empty.
QString NewerReleaseText(int recorded, const QString& job = {});
// On the program's connection: that text when the database records a
// release newer than this program's; empty otherwise, and when it cannot
// be read (the job itself then meets the server).
QString NewerReleaseOfDatabase(const QString& job);
}
