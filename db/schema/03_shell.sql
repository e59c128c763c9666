-- Customer look-ups of the front-desk ledger (the ten newest rows of each
-- customer are kept) and the fee rates offered by receipt and payment vouchers.

CREATE TABLE IF NOT EXISTS custquerylog (
    code        INT          NOT NULL AUTO_INCREMENT,
    ccode       VARCHAR(8)   NOT NULL DEFAULT '',
    charge      VARCHAR(2)   NOT NULL DEFAULT '',
    dealdate    VARCHAR(10)  NOT NULL DEFAULT '',
    logkind     TINYINT      NOT NULL DEFAULT 1,
    PRIMARY KEY (code),
    KEY idx_custquerylog_ccode (ccode, code)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS feerate (
    code        INT          NOT NULL AUTO_INCREMENT,
    rate        VARCHAR(20)  NOT NULL DEFAULT '',
    PRIMARY KEY (code)
) ENGINE=InnoDB;
