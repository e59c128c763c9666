-- Purchase and sales orders: headers and their lines. A line group is a
-- parent line (parentseq = seq, or 0 in older data) and its delivery or
-- cancellation child lines.

CREATE TABLE IF NOT EXISTS ordbook_m (
    ordno                  INT               NOT NULL AUTO_INCREMENT,
    part                   SMALLINT          NOT NULL DEFAULT 1,
    route                  SMALLINT          NOT NULL DEFAULT 0,
    ordstate               SMALLINT          NOT NULL DEFAULT 0,
    ocode                  SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    ccode                  VARCHAR(8)        NOT NULL DEFAULT '',
    orddate                VARCHAR(10)       NOT NULL DEFAULT '',
    deldate                VARCHAR(10)       NOT NULL DEFAULT '',
    extradate              VARCHAR(10)       NOT NULL DEFAULT '',
    ordtime                VARCHAR(10)       NOT NULL DEFAULT '',
    bigo                   TEXT,
    gcode                  SMALLINT UNSIGNED NOT NULL DEFAULT 0,
    shop_uname             VARCHAR(20)       NOT NULL DEFAULT '',
    shop_zipcode           VARCHAR(7)        NOT NULL DEFAULT '',
    shop_address           VARCHAR(100)      NOT NULL DEFAULT '',
    shop_phone01           VARCHAR(50)       NOT NULL DEFAULT '',
    shop_phone02           VARCHAR(50)       NOT NULL DEFAULT '',
    shop_email             VARCHAR(50)       NOT NULL DEFAULT '',
    shop_memo              VARCHAR(255)      NOT NULL DEFAULT '',
    shop_receiver_uname    VARCHAR(20)       NOT NULL DEFAULT '',
    shop_receiver_zipcode  VARCHAR(7)        NOT NULL DEFAULT '',
    shop_receiver_address  VARCHAR(100)      NOT NULL DEFAULT '',
    shop_receiver_phone01  VARCHAR(50)       NOT NULL DEFAULT '',
    shop_receiver_phone02  VARCHAR(50)       NOT NULL DEFAULT '',
    shop_order_state       SMALLINT          NOT NULL DEFAULT 0,
    PRIMARY KEY (ordno),
    KEY idx_ordbook_m_cust (ccode, orddate),
    KEY idx_ordbook_m_date (orddate)
) ENGINE=InnoDB;

-- Removing a header removes its lines.
CREATE TABLE IF NOT EXISTS ordbook_d (
    ordno      INT               NOT NULL,
    seq        SMALLINT UNSIGNED NOT NULL,
    pcode      VARCHAR(6)        NOT NULL DEFAULT '',
    pname      VARCHAR(100)      NOT NULL DEFAULT '',
    pnorm      VARCHAR(100)      NOT NULL DEFAULT '',
    ordqnt     DOUBLE            NOT NULL DEFAULT 0,
    price      DOUBLE            NOT NULL DEFAULT 0,
    bigo       TEXT,
    dealdate   VARCHAR(10)       NOT NULL DEFAULT '',
    parentseq  SMALLINT UNSIGNED NOT NULL DEFAULT 0,
    delqnt     DOUBLE            NOT NULL DEFAULT 0,
    deltype    SMALLINT          NOT NULL DEFAULT 0,
    unit       VARCHAR(10)       NOT NULL DEFAULT '',
    -- The voucher line (sale or buy, by the order's part) a delivery wrote;
    -- while it exists the delivery cannot be deleted or made again.
    slipcode   VARCHAR(12)       NOT NULL DEFAULT '',
    -- A deleted last line's seq is taken again; the row number never is.
    rowno      BIGINT UNSIGNED   NOT NULL AUTO_INCREMENT,
    PRIMARY KEY (ordno, seq),
    UNIQUE KEY uq_ordbook_d_rowno (rowno),
    KEY idx_ordbook_d_pcode (pcode),
    CONSTRAINT fk_ordbook_d_m FOREIGN KEY (ordno) REFERENCES ordbook_m (ordno)
        ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB;

-- Shipments recorded with order deliveries.
CREATE TABLE IF NOT EXISTS ship (
    code      INT          NOT NULL AUTO_INCREMENT,
    dealdate  VARCHAR(10)  NOT NULL DEFAULT '',
    pcode     VARCHAR(6)   NOT NULL DEFAULT '',
    qnt       DOUBLE       NOT NULL DEFAULT 0,
    bigo      TEXT,
    PRIMARY KEY (code),
    KEY idx_ship_date (dealdate)
) ENGINE=InnoDB;
