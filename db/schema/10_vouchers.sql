-- Voucher lines: one row per sales line (sale) or purchase line (buy); there
-- is no header table. code = yymmdd + user code + 4-digit serial.
-- total = amount + tax - dc. The purchases of a product at a site are read
-- newest first (average cost) along idx_buy_pcode. A code comes free again
-- when the day's last line of a user is deleted; rowno, given by the
-- database and never given twice, tells the line a window shows from a
-- later one under its code.

CREATE TABLE IF NOT EXISTS sale (
    code        VARCHAR(12)  NOT NULL,
    ocode       SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    ccode       VARCHAR(8)   NOT NULL DEFAULT '',
    scode       SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    pcode       VARCHAR(6)   NOT NULL DEFAULT '',
    pname       VARCHAR(100) NOT NULL DEFAULT '',
    pnorm       VARCHAR(100) NOT NULL DEFAULT '',
    qnt         DOUBLE       NOT NULL DEFAULT 0,
    weight      DOUBLE       NOT NULL DEFAULT 0,
    price       DOUBLE       NOT NULL DEFAULT 0,
    amount      DOUBLE       NOT NULL DEFAULT 0,
    tax         DOUBLE       NOT NULL DEFAULT 0,
    dc          DOUBLE       NOT NULL DEFAULT 0,
    total       DOUBLE       NOT NULL DEFAULT 0,
    dealdate    VARCHAR(10)  NOT NULL DEFAULT '',
    dealtime    VARCHAR(4)   NOT NULL DEFAULT '0000',
    charge      VARCHAR(2)   NOT NULL DEFAULT '',
    regucode    VARCHAR(2)   NOT NULL DEFAULT '',
    boxqnt      DOUBLE       NOT NULL DEFAULT 0,
    piceqnt     DOUBLE       NOT NULL DEFAULT 0,
    delcarcode  INT          NOT NULL DEFAULT 0,
    cartage     DOUBLE       NOT NULL DEFAULT 0,
    tcode       INT          NOT NULL DEFAULT 1,
    gcode       INT          NOT NULL DEFAULT 0,
    gatype      TINYINT UNSIGNED NOT NULL DEFAULT 0,
    prnbigo     VARCHAR(200) NOT NULL DEFAULT '',
    deallistno  VARCHAR(12)  NOT NULL DEFAULT '',
    taxlistno   VARCHAR(12)  NOT NULL DEFAULT '',
    cost        DOUBLE       NOT NULL DEFAULT 0,
    countrate   DOUBLE       NOT NULL DEFAULT 0,
    countamt    DOUBLE       NOT NULL DEFAULT 0,
    chargerate  DOUBLE       NOT NULL DEFAULT 0,
    tradetype   INT          NOT NULL DEFAULT 0,
    c_deliver   INT          NOT NULL DEFAULT 1,
    c_market    INT          NOT NULL DEFAULT 1,
    packageno   VARCHAR(50)  NOT NULL DEFAULT '',
    receipttype INT          NOT NULL DEFAULT 0,
    proof       VARCHAR(20)  NOT NULL DEFAULT '',
    message     VARCHAR(255) NOT NULL DEFAULT '',
    decname     VARCHAR(40)  NOT NULL DEFAULT '',
    detel       VARCHAR(20)  NOT NULL DEFAULT '',
    dehp        VARCHAR(20)  NOT NULL DEFAULT '',
    dezip       VARCHAR(7)   NOT NULL DEFAULT '',
    deaddr1     VARCHAR(100) NOT NULL DEFAULT '',
    deaddr2     VARCHAR(100) NOT NULL DEFAULT '',
    location    VARCHAR(50)  NOT NULL DEFAULT '',
    bigo        VARCHAR(255) NOT NULL DEFAULT '',
    setcode     VARCHAR(20)  NOT NULL DEFAULT '',
    agohouse    VARCHAR(50)  NOT NULL DEFAULT '',
    receipt_ox  VARCHAR(20)  NOT NULL DEFAULT '',
    invoiceno   VARCHAR(30)  NOT NULL DEFAULT '',
    checkno     VARCHAR(30)  NOT NULL DEFAULT '',
    print_ox    INT          NOT NULL DEFAULT 0,
    print2_ox   INT          NOT NULL DEFAULT 0,
    readycode   INT          NOT NULL DEFAULT 0,
    rowno       BIGINT UNSIGNED NOT NULL AUTO_INCREMENT,
    PRIMARY KEY (code),
    UNIQUE KEY uq_sale_rowno (rowno),
    KEY idx_sale_ccode_date (ccode, dealdate),
    KEY idx_sale_dealdate (dealdate),
    KEY idx_sale_pcode (pcode, ocode),
    KEY idx_sale_cust_prod (ccode, pcode, dealdate),
    KEY idx_sale_deallistno (deallistno),
    KEY idx_sale_taxlistno (taxlistno),
    KEY idx_sale_invoiceno (invoiceno),
    KEY idx_sale_checkno (checkno)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS buy (
    code        VARCHAR(12)  NOT NULL,
    ocode       SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    ccode       VARCHAR(8)   NOT NULL DEFAULT '',
    scode       SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    pcode       VARCHAR(6)   NOT NULL DEFAULT '',
    pname       VARCHAR(100) NOT NULL DEFAULT '',
    pnorm       VARCHAR(100) NOT NULL DEFAULT '',
    qnt         DOUBLE       NOT NULL DEFAULT 0,
    weight      DOUBLE       NOT NULL DEFAULT 0,
    price       DOUBLE       NOT NULL DEFAULT 0,
    amount      DOUBLE       NOT NULL DEFAULT 0,
    tax         DOUBLE       NOT NULL DEFAULT 0,
    dc          DOUBLE       NOT NULL DEFAULT 0,
    total       DOUBLE       NOT NULL DEFAULT 0,
    dealdate    VARCHAR(10)  NOT NULL DEFAULT '',
    dealtime    VARCHAR(4)   NOT NULL DEFAULT '0000',
    charge      VARCHAR(2)   NOT NULL DEFAULT '',
    regucode    VARCHAR(2)   NOT NULL DEFAULT '',
    boxqnt      DOUBLE       NOT NULL DEFAULT 0,
    piceqnt     DOUBLE       NOT NULL DEFAULT 0,
    delcarcode  INT          NOT NULL DEFAULT 0,
    cartage     DOUBLE       NOT NULL DEFAULT 0,
    tcode       INT          NOT NULL DEFAULT 1,
    gcode       INT          NOT NULL DEFAULT 0,
    gatype      TINYINT UNSIGNED NOT NULL DEFAULT 0,
    prnbigo     VARCHAR(200) NOT NULL DEFAULT '',
    deallistno  VARCHAR(12)  NOT NULL DEFAULT '',
    taxlistno   VARCHAR(12)  NOT NULL DEFAULT '',
    cost        DOUBLE       NOT NULL DEFAULT 0,
    shelflife   VARCHAR(20)  NOT NULL DEFAULT '',
    rowno       BIGINT UNSIGNED NOT NULL AUTO_INCREMENT,
    PRIMARY KEY (code),
    UNIQUE KEY uq_buy_rowno (rowno),
    KEY idx_buy_ccode_date (ccode, dealdate),
    KEY idx_buy_dealdate (dealdate),
    KEY idx_buy_pcode (pcode, ocode, dealdate, dealtime),
    KEY idx_buy_cust_prod (ccode, pcode, dealdate),
    KEY idx_buy_deallistno (deallistno),
    KEY idx_buy_taxlistno (taxlistno)
) ENGINE=InnoDB;
-- The stock reports read the lines of one product, and of a period, from
-- these indexes alone: without them every line is a further row lookup.
CREATE INDEX IF NOT EXISTS idx_sale_stock ON sale (pcode, ocode, dealdate, gatype, scode, qnt, price, tcode, ccode);
CREATE INDEX IF NOT EXISTS idx_sale_stock_day ON sale (dealdate, pcode, ocode, scode, gatype, qnt);
CREATE INDEX IF NOT EXISTS idx_buy_stock ON buy (pcode, ocode, dealdate, gatype, scode, qnt, price, tcode, ccode);
CREATE INDEX IF NOT EXISTS idx_buy_stock_day ON buy (dealdate, pcode, ocode, scode, gatype, qnt, price, total, tax);

-- The special discount of one customer on one product, per side (part 0
-- purchase, 1 sale): at most one row for each, kept by the unique key.
CREATE TABLE IF NOT EXISTS special_dc (
    code        INT          NOT NULL AUTO_INCREMENT,
    pcode       VARCHAR(6)   NOT NULL DEFAULT '',
    ccode       VARCHAR(8)   NOT NULL DEFAULT '',
    part        SMALLINT     NOT NULL DEFAULT 1,
    sdate       VARCHAR(10)  NOT NULL DEFAULT '',
    edate       VARCHAR(10)  NOT NULL DEFAULT '',
    amount      DOUBLE       NOT NULL DEFAULT 0,
    lastmodify  DATETIME     NOT NULL DEFAULT CURRENT_TIMESTAMP,
    PRIMARY KEY (code),
    UNIQUE KEY uq_special_dc (pcode, ccode, part),
    KEY idx_special_dc_ccode (ccode, part),
    KEY idx_special_dc_sdate (sdate)
) ENGINE=InnoDB;

-- Edit log of voucher lines: a change is the pair (logno, part 0) before and
-- (logno, part 1) after; a deletion is (logno, part 2). The database gives
-- the number to the first row of a change, so that two workstations never
-- share one. logtime is the server's clock as yymmddHHMM.
CREATE TABLE IF NOT EXISTS sale_log (
    logno        INT UNSIGNED      NOT NULL AUTO_INCREMENT,
    part         TINYINT UNSIGNED  NOT NULL DEFAULT 0,
    bmode        TINYINT UNSIGNED  NOT NULL DEFAULT 1,
    saleno       VARCHAR(12)       NOT NULL DEFAULT '',
    ocode        SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    scode        SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    ccode        VARCHAR(8)        NOT NULL DEFAULT '',
    pcode        VARCHAR(6)        NOT NULL DEFAULT '',
    qnt          DOUBLE            NOT NULL DEFAULT 0,
    price        DOUBLE            NOT NULL DEFAULT 0,
    amount       DOUBLE            NOT NULL DEFAULT 0,
    tax          DOUBLE            NOT NULL DEFAULT 0,
    dc           DOUBLE            NOT NULL DEFAULT 0,
    total        DOUBLE            NOT NULL DEFAULT 0,
    dealdate     VARCHAR(10)       NOT NULL DEFAULT '',
    logtime      VARCHAR(10)       NOT NULL DEFAULT '',
    regucode     VARCHAR(2)        NOT NULL DEFAULT '',
    tradetype    INT               NOT NULL DEFAULT 0,
    c_deliver    INT               NOT NULL DEFAULT 1,
    c_market     INT               NOT NULL DEFAULT 1,
    packageno    VARCHAR(50)       NOT NULL DEFAULT '',
    receipttype  INT               NOT NULL DEFAULT 0,
    proof        VARCHAR(20)       NOT NULL DEFAULT '',
    message      VARCHAR(255)      NOT NULL DEFAULT '',
    bigo         VARCHAR(255)      NOT NULL DEFAULT '',
    countrate    DOUBLE            NOT NULL DEFAULT 0,
    chargerate   DOUBLE            NOT NULL DEFAULT 0,
    PRIMARY KEY (logno, part),
    KEY idx_sale_log_dealdate (dealdate),
    KEY idx_sale_log_logtime (logtime),
    KEY idx_sale_log_saleno (saleno),
    KEY idx_sale_log_pcode (pcode),
    KEY idx_sale_log_regucode (regucode)
) ENGINE=InnoDB;

-- Import documents of a purchase line (invoice, bill of lading, customs
-- licence). The row follows its line: deleting or re-coding the line (a
-- date change) takes it along instead of being refused.
CREATE TABLE IF NOT EXISTS buy_add (
    buycode     VARCHAR(12)  NOT NULL DEFAULT '',
    invoiceno   VARCHAR(10)  NOT NULL DEFAULT '',
    blno        VARCHAR(20)  NOT NULL DEFAULT '',
    licenseno   VARCHAR(20)  NOT NULL DEFAULT '',
    bigo        VARCHAR(50)  NOT NULL DEFAULT '',
    PRIMARY KEY (buycode),
    CONSTRAINT fk_buy_buyadd FOREIGN KEY (buycode) REFERENCES buy (code) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB COMMENT='매입추가 필드';
