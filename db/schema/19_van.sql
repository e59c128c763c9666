-- Card-terminal approvals: the request side and the network's answer of
-- every approved card, cash-receipt, cancel and terminal-opening request.
-- Card and identification numbers are stored masked only. Rows are never
-- updated or deleted.

CREATE TABLE IF NOT EXISTS vanindata (
    code       INT UNSIGNED NOT NULL AUTO_INCREMENT,
    ocode      INT UNSIGNED NOT NULL DEFAULT 1,
    fcode      VARCHAR(20)  NOT NULL DEFAULT '',
    cashcard   VARCHAR(10)  NOT NULL DEFAULT '',
    sno        VARCHAR(20)  NOT NULL DEFAULT '',
    danno      VARCHAR(10)  NOT NULL DEFAULT '',
    cardgu     VARCHAR(2)   NOT NULL DEFAULT '',
    cardno     VARCHAR(50)  NOT NULL DEFAULT '',
    yearmon    VARCHAR(4)   NOT NULL DEFAULT '',
    price      DOUBLE       NOT NULL DEFAULT 0,
    allot      VARCHAR(2)   NOT NULL DEFAULT '',
    agreeno    VARCHAR(10)  NOT NULL DEFAULT '',
    agreedate  VARCHAR(10)  NOT NULL DEFAULT '',
    passwd     VARCHAR(16)  NOT NULL DEFAULT '',
    dealdate   VARCHAR(10)  NOT NULL DEFAULT '',
    dealtime   VARCHAR(10)  NOT NULL DEFAULT '',
    PRIMARY KEY (code),
    KEY idx_vanindata_fcode (fcode)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS vanoutdata (
    code       INT UNSIGNED NOT NULL AUTO_INCREMENT,
    ocode      INT UNSIGNED NOT NULL DEFAULT 1,
    fcode      VARCHAR(20)  NOT NULL DEFAULT '',
    response   VARCHAR(10)  NOT NULL DEFAULT '',
    buycom     VARCHAR(10)  NOT NULL DEFAULT '',
    buyiino    VARCHAR(10)  NOT NULL DEFAULT '',
    agreedate  VARCHAR(20)  NOT NULL DEFAULT '',
    agreeweek  VARCHAR(10)  NOT NULL DEFAULT '',
    unino      VARCHAR(20)  NOT NULL DEFAULT '',
    agreeno    VARCHAR(15)  NOT NULL DEFAULT '',
    outcom     VARCHAR(14)  NOT NULL DEFAULT '',
    memno      VARCHAR(15)  NOT NULL DEFAULT '',
    memcom     VARCHAR(14)  NOT NULL DEFAULT '',
    account    VARCHAR(10)  NOT NULL DEFAULT '',
    tradeno    VARCHAR(14)  NOT NULL DEFAULT '',
    dealdate   VARCHAR(10)  NOT NULL DEFAULT '',
    dealtime   VARCHAR(10)  NOT NULL DEFAULT '',
    PRIMARY KEY (code),
    KEY idx_vanoutdata_fcode (fcode),
    KEY idx_vanoutdata_agreeno (agreeno)
) ENGINE=InnoDB;
