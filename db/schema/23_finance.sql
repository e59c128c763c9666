-- Finance masters: bank accounts per site and card companies.

-- code is unique over all sites (largest + 1).
CREATE TABLE IF NOT EXISTS bankbook (
    code      INT               NOT NULL,
    ocode     SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    bkname    VARCHAR(30)       NOT NULL DEFAULT '',
    number    VARCHAR(20)       NOT NULL DEFAULT '',
    name      VARCHAR(20)       NOT NULL DEFAULT '',
    limitamt  DOUBLE            NOT NULL DEFAULT 0,
    bigo      VARCHAR(50)       NOT NULL DEFAULT '',
    hidden    SMALLINT          NOT NULL DEFAULT 0,
    PRIMARY KEY (code),
    KEY idx_bankbook_ocode (ocode)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS crcard (
    code    INT          NOT NULL,
    name    VARCHAR(30)  NOT NULL DEFAULT '',
    fee     DOUBLE       NOT NULL DEFAULT 0,
    setday  INT          NOT NULL DEFAULT 0,
    hidden  SMALLINT     NOT NULL DEFAULT 0,
    PRIMARY KEY (code)
) ENGINE=InnoDB;
