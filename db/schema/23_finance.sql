-- Finance masters: bank accounts per site, card companies, promissory notes
-- and cheques, and the income and expense accounts of the cash book.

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

-- One row per note or cheque, keyed by the number printed on it; vouchers
-- of fund kinds 2 to 4 hold it in subcode.
CREATE TABLE IF NOT EXISTS billnote (
    code        VARCHAR(20)       NOT NULL,
    ocode       SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    part        SMALLINT          NOT NULL DEFAULT 0,
    type        SMALLINT          NOT NULL DEFAULT 1,
    bkname      VARCHAR(30)       NOT NULL DEFAULT '',
    amount      DOUBLE            NOT NULL DEFAULT 0,
    publisher   VARCHAR(30)       NOT NULL DEFAULT '',
    expiredate  VARCHAR(10)       NOT NULL DEFAULT '0000-00-00',
    issuedate   VARCHAR(10)       NOT NULL DEFAULT '0000-00-00',
    ccode       VARCHAR(8)        NOT NULL DEFAULT '',
    dealdate    VARCHAR(10)       NOT NULL DEFAULT '',
    bigo        VARCHAR(50)       NOT NULL DEFAULT '',
    backsign    VARCHAR(20)       NOT NULL DEFAULT '',
    hidden      SMALLINT          NOT NULL DEFAULT 0,
    PRIMARY KEY (code),
    KEY idx_billnote_expiredate (expiredate),
    KEY idx_billnote_ccode (ccode)
) ENGINE=InnoDB;

-- Names are not unique: the cash book stores the name, not the code.
CREATE TABLE IF NOT EXISTS accounts (
    code     INT          NOT NULL AUTO_INCREMENT,
    name     VARCHAR(50)  NOT NULL DEFAULT '',
    section  SMALLINT     NOT NULL DEFAULT 1,
    PRIMARY KEY (code),
    KEY idx_accounts_name (name)
) ENGINE=InnoDB;
