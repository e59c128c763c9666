-- Other masters: delivery vehicles, projects (building sites) of customers,
-- sales channels (markets) and courier companies. Codes are given by the
-- database on insert.

-- Vehicle numbers may repeat (the editor asks); juminno holds the driver's
-- resident registration number sealed with the firm's key, never in clear.
CREATE TABLE IF NOT EXISTS delcar (
    code         INT               NOT NULL AUTO_INCREMENT,
    ocode        SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    carno        VARCHAR(20)       NOT NULL DEFAULT '',
    fare         DOUBLE            NOT NULL DEFAULT 0,
    drvname      VARCHAR(20)       NOT NULL DEFAULT '',
    tel1         VARCHAR(14)       NOT NULL DEFAULT '',
    tel2         VARCHAR(14)       NOT NULL DEFAULT '',
    bigo         VARCHAR(50)       NOT NULL DEFAULT '',
    juminno      VARCHAR(160)      NOT NULL DEFAULT '',
    zipcode      VARCHAR(7)        NOT NULL DEFAULT '',
    addr1        VARCHAR(60)       NOT NULL DEFAULT '',
    addr2        VARCHAR(40)       NOT NULL DEFAULT '',
    carmodel     VARCHAR(20)       NOT NULL DEFAULT '',
    carmakeyear  VARCHAR(10)       NOT NULL DEFAULT '',
    sa_name      VARCHAR(20)       NOT NULL DEFAULT '',
    sa_no        VARCHAR(20)       NOT NULL DEFAULT '',
    sa_status    VARCHAR(40)       NOT NULL DEFAULT '',
    sa_item      VARCHAR(40)       NOT NULL DEFAULT '',
    regdate      VARCHAR(10)       NOT NULL DEFAULT '',
    PRIMARY KEY (code),
    KEY idx_delcar_ocode (ocode, carno)
) ENGINE=InnoDB DEFAULT CHARSET=euckr;

-- Project names may repeat (the editor asks); gcode of sales, purchases,
-- receipts, payments, orders and estimates holds code, 0 for none.
CREATE TABLE IF NOT EXISTS constrt (
    code       INT               NOT NULL AUTO_INCREMENT,
    ocode      SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    ccode      VARCHAR(20)       NOT NULL DEFAULT '',
    constname  VARCHAR(50)       NOT NULL DEFAULT '',
    startdate  VARCHAR(10)       NOT NULL DEFAULT '',
    overdate   VARCHAR(10)       NOT NULL DEFAULT '',
    charge     VARCHAR(20)       NOT NULL DEFAULT '',
    charge2    VARCHAR(20)       NOT NULL DEFAULT '',
    con_tel    VARCHAR(20)       NOT NULL DEFAULT '',
    con_fax    VARCHAR(20)       NOT NULL DEFAULT '',
    bigo       VARCHAR(50)       NOT NULL DEFAULT '',
    zipcode    VARCHAR(7)        NOT NULL DEFAULT '',
    addr1      VARCHAR(60)       NOT NULL DEFAULT '',
    addr2      VARCHAR(40)       NOT NULL DEFAULT '',
    PRIMARY KEY (code),
    KEY idx_constrt_ccode (ccode),
    KEY idx_constrt_ocode (ocode, constname)
) ENGINE=InnoDB DEFAULT CHARSET=euckr;

-- Row 1 stands for no market: lines without one carry 1, and the windows
-- never list, change or delete it. c_bankbook: 0 none, -1 none chosen.
CREATE TABLE IF NOT EXISTS t_market (
    code        INT          NOT NULL AUTO_INCREMENT,
    name        VARCHAR(20)  NOT NULL DEFAULT '',
    c_bankbook  INT          NOT NULL DEFAULT 0,
    PRIMARY KEY (code),
    KEY idx_t_market_name (name)
) ENGINE=InnoDB DEFAULT CHARSET=euckr;
INSERT IGNORE INTO t_market (code, name, c_bankbook) VALUES (1, '없음', 0);
-- Row 10 is the direct sale that a waiting sale typed at the front desk
-- starts with; a firm without it (new, or made before it was reserved)
-- gets it at the start. A firm whose code 10 is another market keeps it.
INSERT IGNORE INTO t_market (code, name, c_bankbook) VALUES (10, '직거래', 0);

-- Row 1 stands for no courier, as in t_market.
CREATE TABLE IF NOT EXISTS t_deliver (
    code  INT          NOT NULL AUTO_INCREMENT,
    name  VARCHAR(20)  NOT NULL DEFAULT '',
    PRIMARY KEY (code),
    KEY idx_t_deliver_name (name)
) ENGINE=InnoDB DEFAULT CHARSET=euckr;
INSERT IGNORE INTO t_deliver (code, name) VALUES (1, '없음');
