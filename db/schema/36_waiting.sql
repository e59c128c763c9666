-- Waiting sales (대기매출): order lines, mostly from online markets, staged
-- until they become sales lines. print_ox 0 waiting, 1 turned into a sales
-- line, whose sale.readycode holds the waiting sale's code. The text widths
-- follow the matching columns of sale, so a waiting sale always fits the
-- line it becomes. lasteditnow and inserttime: "YYYYMMDD HHMMSS".

CREATE TABLE IF NOT EXISTS sale_ready (
    code        INT               NOT NULL AUTO_INCREMENT,
    ocode       SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    sdate       VARCHAR(10)       NOT NULL DEFAULT '',
    scode       SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    charge      VARCHAR(2)        NOT NULL DEFAULT '',
    ccode       VARCHAR(8)        NOT NULL DEFAULT '',
    pcode       VARCHAR(6)        NOT NULL DEFAULT '000000',
    pname       VARCHAR(100)      NOT NULL DEFAULT '',
    pnorm       VARCHAR(100)      NOT NULL DEFAULT '',
    qnt         DOUBLE            NOT NULL DEFAULT 0,
    price       DOUBLE            NOT NULL DEFAULT 0,
    amount      DOUBLE            NOT NULL DEFAULT 0,
    tax         DOUBLE            NOT NULL DEFAULT 0,
    dc          DOUBLE            NOT NULL DEFAULT 0,
    total       DOUBLE            NOT NULL DEFAULT 0,
    c_deliver   INT               NOT NULL DEFAULT 1,
    c_market    INT               NOT NULL DEFAULT 1,
    packageno   VARCHAR(50)       NOT NULL DEFAULT '',
    receipttype INT               NOT NULL DEFAULT 0,
    proof       VARCHAR(20)       NOT NULL DEFAULT '',
    message     VARCHAR(255)      NOT NULL DEFAULT '',
    decname     VARCHAR(40)       NOT NULL DEFAULT '',
    detel       VARCHAR(20)       NOT NULL DEFAULT '',
    dehp        VARCHAR(20)       NOT NULL DEFAULT '',
    dezip       VARCHAR(7)        NOT NULL DEFAULT '',
    deaddr1     VARCHAR(100)      NOT NULL DEFAULT '',
    deaddr2     VARCHAR(100)      NOT NULL DEFAULT '',
    bigo        VARCHAR(255)      NOT NULL DEFAULT '',
    lasteditnow VARCHAR(15)       NOT NULL DEFAULT '',
    inserttime  VARCHAR(15)       NOT NULL DEFAULT '',
    countrate   DOUBLE            NOT NULL DEFAULT 0,
    chargerate  DOUBLE            NOT NULL DEFAULT 0,
    countamt    DOUBLE            NOT NULL DEFAULT 0,
    setcode     VARCHAR(20)       NOT NULL DEFAULT '',
    print_ox    SMALLINT          NOT NULL DEFAULT 0,
    chknum      VARCHAR(50)       NOT NULL DEFAULT '',
    mileage     DOUBLE            NOT NULL DEFAULT 0,
    PRIMARY KEY (code),
    KEY idx_sale_ready_state_date (print_ox, sdate),
    KEY idx_sale_ready_ccode (ccode),
    KEY idx_sale_ready_pcode (pcode),
    KEY idx_sale_ready_chknum (chknum)
) ENGINE=InnoDB;

-- The settlement amount of a sales line made from a waiting sale (a firm
-- whose sale table is older than the column gets it here).
ALTER TABLE sale ADD COLUMN IF NOT EXISTS countamt DOUBLE NOT NULL DEFAULT 0 AFTER countrate;

-- The sales lines made from waiting sales (settlement finds them by it).
CREATE INDEX IF NOT EXISTS idx_sale_readycode ON sale (readycode);

-- Postcodes of special delivery areas: a waiting sale whose recipient
-- postcode contains one is marked. One row per postcode.
CREATE TABLE IF NOT EXISTS specialzip (
    zipcode     VARCHAR(7)        NOT NULL,
    sido        VARCHAR(20)       NOT NULL DEFAULT '',
    gugun       VARCHAR(30)       NOT NULL DEFAULT '',
    dong        VARCHAR(40)       NOT NULL DEFAULT '',
    bunji       VARCHAR(40)       NOT NULL DEFAULT '',
    PRIMARY KEY (zipcode)
) ENGINE=InnoDB;
