-- After-service jobs: one row a job, typed in the list grid (each cell
-- written as it is left). asstat 0 open, 1 done; pcode '000000' is a free
-- product line.
CREATE TABLE IF NOT EXISTS aslist (
    code        INT          NOT NULL AUTO_INCREMENT,
    ocode       SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    dealdate    VARCHAR(10)  NOT NULL DEFAULT '',
    plandate    VARCHAR(10)  NOT NULL DEFAULT '',
    ccode       VARCHAR(8)   NOT NULL DEFAULT '',
    cname       VARCHAR(60)  NOT NULL DEFAULT '',
    ctel        VARCHAR(60)  NOT NULL DEFAULT '',
    pcode       VARCHAR(6)   NOT NULL DEFAULT '',
    pname       VARCHAR(100) NOT NULL DEFAULT '',
    pnorm       VARCHAR(100) NOT NULL DEFAULT '',
    asmemo      TEXT         NOT NULL DEFAULT '',
    cost        DOUBLE       NOT NULL DEFAULT 0,
    bigo        VARCHAR(60)  NOT NULL DEFAULT '',
    charge      VARCHAR(2)   NOT NULL DEFAULT '',
    regucode    VARCHAR(2)   NOT NULL DEFAULT '',
    asstat      TINYINT      NOT NULL DEFAULT 0,
    addr        VARCHAR(210) NOT NULL DEFAULT '',
    makeno      VARCHAR(60)  NOT NULL DEFAULT '',
    PRIMARY KEY (code),
    KEY idx_aslist_dealdate (dealdate),
    KEY idx_aslist_plandate (plandate),
    KEY idx_aslist_ccode (ccode)
) ENGINE=InnoDB;
