-- Set making runs: every sale of a set product counts as making that many
-- sets from their components on the day of the sale.

-- One run per date, site, warehouse, set and kind (kept by the writer).
CREATE TABLE IF NOT EXISTS makelist_m (
    code      INT UNSIGNED      NOT NULL AUTO_INCREMENT,
    ocode     SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    scode     SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    ccode     VARCHAR(8)        NOT NULL DEFAULT '',
    dealdate  VARCHAR(10)       NOT NULL DEFAULT '',
    pcode     VARCHAR(6)        NOT NULL DEFAULT '',
    qnt       DOUBLE            NOT NULL DEFAULT 0,
    pcucost   DOUBLE            NOT NULL DEFAULT 0,
    pccost    DOUBLE            NOT NULL DEFAULT 0,
    badqnt    DOUBLE            NOT NULL DEFAULT 0,
    recyle    DOUBLE            NOT NULL DEFAULT 0,
    price     DOUBLE            NOT NULL DEFAULT 0,
    bigo      VARCHAR(50)       NOT NULL DEFAULT '',
    maketype  TINYINT           NOT NULL DEFAULT 0,
    makeno    INT UNSIGNED      NOT NULL DEFAULT 0,
    PRIMARY KEY (code),
    KEY idx_makelist_m_ocode (ocode),
    KEY idx_makelist_m_pcode (pcode),
    KEY idx_makelist_m_scode (scode),
    KEY idx_makelist_m_run (dealdate, ocode, scode, pcode, maketype)
) ENGINE=InnoDB;

-- Components consumed by a run.
CREATE TABLE IF NOT EXISTS makelist_d (
    code     INT UNSIGNED NOT NULL DEFAULT 0,
    pcode    VARCHAR(6)   NOT NULL DEFAULT '',
    unitqnt  DOUBLE       NOT NULL DEFAULT 0,
    qnt      DOUBLE       NOT NULL DEFAULT 0,
    price    DOUBLE       NOT NULL DEFAULT 0,
    PRIMARY KEY (code, pcode),
    KEY idx_makelist_d_pcode (pcode)
) ENGINE=InnoDB;
