#pragma once
// The master data a handheld fetches: for each download code the selection,
// the order of the values in a record and the answer text in chunks of 50
// records; and the counts and time estimate of the handheld window.
//
//   HandheldDownload::Filter f;            // the window's date, "전체자료전송", "매입가 숨김"
//   f.sinceDate = "20261201";
//   HandheldDownload::Answer a = HandheldDownload::Build("004", f);
//   // a.text: records, SO after every 50th; a.chunks = ChunkCount(a.rows)
//
// Nothing secret leaves for a handheld: the users' passwords go out empty
// (a handheld proves its user on the link instead) and options that hold a
// password are not sent.
#include "core/db/SqlValue.h"
#include <QByteArray>
#include <QString>

namespace HandheldDownload {
struct Filter {
    bool allData = false;      // no date filter at all
    QString sinceDate;         // "yyyyMMdd"; empty: every row passes
    bool hideBuyPrice = false;
    int site = 1;              // the login's business site
};

struct Selection {
    QString sql;
    SqlValues values;
    QString label;             // "상품" and the like, for the log
};
// The selection of a download code; false for a code that is none.
// withLastModify adds the product's lastmodify as an eleventh column (the
// window's preview).
bool Select(const QString& code, const Filter& f, Selection& out, bool withLastModify = false);

struct Answer {
    QByteArray text;   // code page 949
    int rows = 0;
    int chunks = 0;
    QString label;
    bool failed = false;
};
// The whole answer of a download request; an empty answer for no rows or
// a failed selection (failed tells them apart).
Answer Build(const QString& code, const Filter& f);

// Options whose value is a password or a key never go to a handheld.
bool IsSecretOption(const QString& name);

// Minutes of the estimate: total / 10 rounded, then / 60 rounded, both to
// the nearest whole number with halves to the even one.
int EstimateMinutes(long long total);
}
