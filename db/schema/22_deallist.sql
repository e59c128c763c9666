-- Free-form transaction statements typed without a sales voucher: one header
-- row per statement and its lines. dealno = yymmdd + user code + 4-digit
-- serial, drawn from the same sequence as the sales statements. A line
-- number appears once per statement.

CREATE TABLE IF NOT EXISTS deallist_m (
    code        INT          NOT NULL AUTO_INCREMENT,
    dealno      VARCHAR(12)  NOT NULL DEFAULT '',
    ocode       SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    ccode       VARCHAR(8)   NOT NULL DEFAULT '',
    dealdate    VARCHAR(10)  NOT NULL DEFAULT '',
    taxlistno   VARCHAR(12)  NOT NULL DEFAULT '',
    bigo        TEXT         NOT NULL DEFAULT '',
    prebaln     DOUBLE       NOT NULL DEFAULT 0,
    curbaln     DOUBLE       NOT NULL DEFAULT 0,
    PRIMARY KEY (code),
    KEY idx_deallist_m_dealno (dealno),
    KEY idx_deallist_m_ccode (ccode, dealdate)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS deallist_d (
    code        INT          NOT NULL AUTO_INCREMENT,
    mcode       INT          NOT NULL DEFAULT 0,
    seq         INT          NOT NULL DEFAULT 0,
    pname       VARCHAR(200) NOT NULL DEFAULT '',
    unit        VARCHAR(20)  NOT NULL DEFAULT '',
    qnt         DOUBLE       NOT NULL DEFAULT 0,
    price       DOUBLE       NOT NULL DEFAULT 0,
    amount      DOUBLE       NOT NULL DEFAULT 0,
    tax         DOUBLE       NOT NULL DEFAULT 0,
    dc          DOUBLE       NOT NULL DEFAULT 0,
    pcode       VARCHAR(6)   NOT NULL DEFAULT '',
    PRIMARY KEY (code),
    UNIQUE KEY idx_deallist_d_mcode (mcode, seq)
) ENGINE=InnoDB;
