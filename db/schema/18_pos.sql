-- Counter sales: sales held at the till until they are recalled, and the
-- starting cash of each day and site (every entry kept, the last one counts).

CREATE TABLE IF NOT EXISTS salehold (
    holdno     VARCHAR(8)        NOT NULL DEFAULT '',
    seq        SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    scode      SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    charge     VARCHAR(2)        NOT NULL DEFAULT '',
    dealdate   VARCHAR(10)       NOT NULL DEFAULT '',
    dealtime   VARCHAR(6)        NOT NULL DEFAULT '',
    ccode      VARCHAR(8)        NOT NULL DEFAULT '',
    pcode      VARCHAR(6)        NOT NULL DEFAULT '',
    qnt        DOUBLE            NOT NULL DEFAULT 0,
    price      DOUBLE            NOT NULL DEFAULT 0,
    amount     DOUBLE            NOT NULL DEFAULT 0,
    tax        DOUBLE            NOT NULL DEFAULT 0,
    dc         DOUBLE            NOT NULL DEFAULT 0,
    PRIMARY KEY (holdno, seq),
    KEY idx_salehold_charge (charge)
) ENGINE=InnoDB COMMENT='포스계산보류';

CREATE TABLE IF NOT EXISTS posmoney (
    code       INT UNSIGNED      NOT NULL AUTO_INCREMENT,
    ocode      SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    dealdate   VARCHAR(10)       NOT NULL DEFAULT '',
    dealtime   VARCHAR(4)        NOT NULL DEFAULT '',
    itype      TINYINT UNSIGNED  NOT NULL DEFAULT 0,
    amount     DOUBLE            NOT NULL DEFAULT 0,
    regucode   VARCHAR(2)        NOT NULL DEFAULT '',
    bigo       TEXT              NOT NULL DEFAULT '',
    PRIMARY KEY (code),
    KEY idx_posmoney_ocode (ocode),
    CONSTRAINT office_posmoney_fk FOREIGN KEY (ocode) REFERENCES office (code)
) ENGINE=InnoDB COMMENT='포스시작금액';
