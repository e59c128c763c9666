-- Template of the tax summary's work file (DBS/dbSumBill.db; each opening of
-- the summary window works on a fresh copy, DBS/dbSumBill_Temp.db). The
-- presenter table holds exactly one row: it is only ever updated.

CREATE TABLE IF NOT EXISTS presenter (
  id     INTEGER PRIMARY KEY CHECK (id = 1),
  regno  TEXT NOT NULL DEFAULT '',
  cname  TEXT NOT NULL DEFAULT '',
  pname  TEXT NOT NULL DEFAULT '',
  addr1  TEXT NOT NULL DEFAULT '',
  addr2  TEXT NOT NULL DEFAULT '',
  date1  TEXT NOT NULL DEFAULT '',
  date2  TEXT NOT NULL DEFAULT '',
  date3  TEXT NOT NULL DEFAULT ''
);
INSERT OR IGNORE INTO presenter (id) VALUES (1);

CREATE TABLE IF NOT EXISTS details (
  id        INTEGER PRIMARY KEY AUTOINCREMENT,
  formtype  INTEGER NOT NULL DEFAULT 0,
  regno     TEXT NOT NULL DEFAULT '',
  cname     TEXT NOT NULL DEFAULT '',
  calias    TEXT NOT NULL DEFAULT '',
  pages     INTEGER NOT NULL DEFAULT 0,
  price     REAL NOT NULL DEFAULT 0,
  vat       REAL NOT NULL DEFAULT 0,
  bigo      TEXT NOT NULL DEFAULT '',
  personal  INTEGER NOT NULL DEFAULT 0
);
