-- Report work database of a workstation: made empty at every start
-- (DBS/dbReport.db, copied from the template DBS/dbReport_SRC.db that this
-- script builds). Numbers default to 0 and texts to '' so that rows inserted
-- with some columns only read like those of the original work files.
-- WORKTEXT is the text order of the work files: punctuation before digits,
-- so a "[전기이월]" row comes before every date.

CREATE TABLE IF NOT EXISTS tmp_customer (
  code     TEXT NOT NULL DEFAULT '',
  name     TEXT NOT NULL DEFAULT '',
  alias    TEXT NOT NULL DEFAULT '',
  tel      TEXT NOT NULL DEFAULT '',
  ceoname  TEXT NOT NULL DEFAULT '',
  addr1    TEXT NOT NULL DEFAULT '',
  addr2    TEXT NOT NULL DEFAULT '',
  bigo     TEXT NOT NULL DEFAULT '',
  fax      TEXT NOT NULL DEFAULT '',
  sel      INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ix_tmp_customer_code ON tmp_customer (code);

CREATE TABLE IF NOT EXISTS tmp_product (
  code       TEXT NOT NULL DEFAULT '',
  code2      TEXT NOT NULL DEFAULT '',
  bcode      TEXT NOT NULL DEFAULT '',
  name       TEXT NOT NULL DEFAULT '',
  norm       TEXT NOT NULL DEFAULT '',
  packqnt    REAL NOT NULL DEFAULT 0,
  bigo       TEXT NOT NULL DEFAULT '',
  clscode    TEXT NOT NULL DEFAULT '',
  clsname    TEXT NOT NULL DEFAULT '',
  manage     INTEGER NOT NULL DEFAULT 0,
  unit       TEXT NOT NULL DEFAULT '',
  pic1       TEXT NOT NULL DEFAULT '',
  buyprice   REAL NOT NULL DEFAULT 0,
  saleprice  REAL NOT NULL DEFAULT 0,
  loadplace  TEXT NOT NULL DEFAULT '',
  salecharge TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS ix_tmp_product_code ON tmp_product (code);

CREATE TABLE IF NOT EXISTS tmp_shouse (
  code INTEGER NOT NULL DEFAULT 0,
  name TEXT NOT NULL DEFAULT ''
);

CREATE TABLE IF NOT EXISTS prevbaln (
  ccode     TEXT NOT NULL DEFAULT '',
  baln_buy  REAL NOT NULL DEFAULT 0,
  baln_sale REAL NOT NULL DEFAULT 0,
  compname  TEXT NOT NULL DEFAULT '',
  compalias TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS ix_prevbaln_ccode ON prevbaln (ccode);

CREATE TABLE IF NOT EXISTS invnlist (
  seq     INTEGER PRIMARY KEY AUTOINCREMENT,
  pcode   TEXT NOT NULL DEFAULT '',
  scode   INTEGER NOT NULL DEFAULT 0,
  indate  TEXT NOT NULL DEFAULT '' COLLATE WORKTEXT,
  preqnt  REAL NOT NULL DEFAULT 0,
  inqnt   REAL NOT NULL DEFAULT 0,
  outqnt  REAL NOT NULL DEFAULT 0,
  curqnt  REAL NOT NULL DEFAULT 0,
  price   REAL NOT NULL DEFAULT 0,
  amount  REAL NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ix_invnlist_pcode ON invnlist (pcode, scode);

CREATE TABLE IF NOT EXISTS salerecv (
  seq      INTEGER PRIMARY KEY AUTOINCREMENT,
  ccode    TEXT NOT NULL DEFAULT '',
  dealdate TEXT NOT NULL DEFAULT '' COLLATE WORKTEXT,
  pname    TEXT NOT NULL DEFAULT '',
  pnorm    TEXT NOT NULL DEFAULT '',
  qnt      REAL NOT NULL DEFAULT 0,
  weight   REAL NOT NULL DEFAULT 0,
  price    REAL NOT NULL DEFAULT 0,
  suply    REAL NOT NULL DEFAULT 0,
  vat      REAL NOT NULL DEFAULT 0,
  dc       REAL NOT NULL DEFAULT 0,
  tot      REAL NOT NULL DEFAULT 0,
  recv     REAL NOT NULL DEFAULT 0,
  baln     REAL NOT NULL DEFAULT 0,
  bigo     TEXT NOT NULL DEFAULT '',
  gcode    INTEGER NOT NULL DEFAULT 0,
  gatype   INTEGER NOT NULL DEFAULT 0,
  box      INTEGER NOT NULL DEFAULT 0,
  pcode    TEXT NOT NULL DEFAULT '',
  sprice   REAL NOT NULL DEFAULT 0,
  pcode2   TEXT NOT NULL DEFAULT '',
  bcode    TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS ix_salerecv_ccode ON salerecv (ccode, gcode);

CREATE TABLE IF NOT EXISTS balnlist (
  ccode   TEXT NOT NULL DEFAULT '',
  cname   TEXT NOT NULL DEFAULT '',
  calias  TEXT NOT NULL DEFAULT '',
  tel     TEXT NOT NULL DEFAULT '',
  ceoname TEXT NOT NULL DEFAULT '',
  addr1   TEXT NOT NULL DEFAULT '',
  addr2   TEXT NOT NULL DEFAULT '',
  bigo    TEXT NOT NULL DEFAULT '',
  prebaln REAL NOT NULL DEFAULT 0,
  suply   REAL NOT NULL DEFAULT 0,
  vat     REAL NOT NULL DEFAULT 0,
  dc      REAL NOT NULL DEFAULT 0,
  tot     REAL NOT NULL DEFAULT 0,
  recv    REAL NOT NULL DEFAULT 0,
  baln    REAL NOT NULL DEFAULT 0,
  dname   TEXT NOT NULL DEFAULT '',
  gcode   INTEGER NOT NULL DEFAULT 0,
  gname   TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (ccode, gcode)
);

CREATE TABLE IF NOT EXISTS billlist (
  seq     INTEGER PRIMARY KEY AUTOINCREMENT,
  ccode   TEXT NOT NULL DEFAULT '',
  sdate   TEXT NOT NULL DEFAULT '' COLLATE WORKTEXT,
  pname   TEXT NOT NULL DEFAULT '',
  qnt     REAL NOT NULL DEFAULT 0,
  unit    TEXT NOT NULL DEFAULT '',
  price   REAL NOT NULL DEFAULT 0,
  sale    REAL NOT NULL DEFAULT 0,
  dc      REAL NOT NULL DEFAULT 0,
  recv    REAL NOT NULL DEFAULT 0,
  baln    REAL NOT NULL DEFAULT 0,
  prebaln REAL NOT NULL DEFAULT 0,
  bigo    TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS ix_billlist_ccode ON billlist (ccode);

-- Daily sheet work table: only ever emptied.
CREATE TABLE IF NOT EXISTS dailysum (
  seq    INTEGER PRIMARY KEY AUTOINCREMENT,
  sdate  TEXT NOT NULL DEFAULT '',
  kind   TEXT NOT NULL DEFAULT '',
  name   TEXT NOT NULL DEFAULT '',
  amount REAL NOT NULL DEFAULT 0
);
