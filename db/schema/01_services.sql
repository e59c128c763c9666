-- Shared business services: menu catalogue and rights, user and export logs,
-- month bases, current stock, user presence.

-- Window and right names (stored in capitals) with their last title.
CREATE TABLE IF NOT EXISTS app_menu (
    menuid    INT          NOT NULL AUTO_INCREMENT,
    menuname  VARCHAR(60)  NOT NULL DEFAULT '',
    bigo      VARCHAR(100) NOT NULL DEFAULT '',
    PRIMARY KEY (menuid),
    KEY idx_app_menu_menuname (menuname)
) ENGINE=InnoDB;

-- One row per right held by a user.
CREATE TABLE IF NOT EXISTS priv_menu (
    menuid  INT         NOT NULL,
    ucode   VARCHAR(2)  NOT NULL DEFAULT '',
    PRIMARY KEY (menuid, ucode),
    KEY idx_priv_menu_ucode (ucode)
) ENGINE=InnoDB;

-- Login, logout and opened menus of users other than the administrator.
CREATE TABLE IF NOT EXISTS userlog (
    code     INT          NOT NULL AUTO_INCREMENT,
    ucode    VARCHAR(2)   NOT NULL DEFAULT '',
    logdate  VARCHAR(10)  NOT NULL DEFAULT '',
    logtime  VARCHAR(5)   NOT NULL DEFAULT '',
    bigo     VARCHAR(255) NOT NULL DEFAULT '',
    PRIMARY KEY (code),
    KEY idx_userlog_ucode (ucode, logdate)
) ENGINE=InnoDB;

-- One row per report print (branch 0) or spreadsheet export (branch 1).
CREATE TABLE IF NOT EXISTS exportlog (
    code      INT          NOT NULL AUTO_INCREMENT,
    dealdate  VARCHAR(10)  NOT NULL DEFAULT '',
    dealtime  VARCHAR(8)   NOT NULL DEFAULT '',
    ocode     SMALLINT     NOT NULL DEFAULT 0,
    ucode     VARCHAR(2)   NOT NULL DEFAULT '',
    menuname  VARCHAR(255) NOT NULL DEFAULT '',
    branch    TINYINT      NOT NULL DEFAULT 0,
    PRIMARY KEY (code),
    KEY idx_exportlog_date (dealdate, dealtime)
) ENGINE=InnoDB;

-- Customer balances at the start of each base month; "000000" is the
-- opening row. A second row for one month would count the balance twice.
CREATE TABLE IF NOT EXISTS cust_base (
    yyyymm     CHAR(6)     NOT NULL DEFAULT '000000',
    ccode      VARCHAR(8)  NOT NULL DEFAULT '',
    baln_buy   DOUBLE      NOT NULL DEFAULT 0,
    baln_sale  DOUBLE      NOT NULL DEFAULT 0,
    PRIMARY KEY (ccode, yyyymm),
    KEY idx_cust_base_yyyymm (yyyymm)
) ENGINE=InnoDB;

-- Stock lots per base month, site, warehouse and product; code is the
-- first-in first-out tie-break.
CREATE TABLE IF NOT EXISTS invn_base (
    code    INT          NOT NULL AUTO_INCREMENT,
    yyyymm  CHAR(6)      NOT NULL DEFAULT '000000',
    ocode   SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    scode   SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    pcode   VARCHAR(6)   NOT NULL DEFAULT '',
    price   DOUBLE       NOT NULL DEFAULT 0,
    indate  VARCHAR(10)  NOT NULL DEFAULT '0000-00-00',
    qnt     DOUBLE       NOT NULL DEFAULT 0,
    PRIMARY KEY (code),
    KEY idx_invn_base_lookup (yyyymm, ocode, scode, pcode),
    KEY idx_invn_base_pcode (pcode, ocode)
) ENGINE=InnoDB;
-- The stock reports read a month's lots from the index alone.
CREATE INDEX IF NOT EXISTS idx_invn_base_month ON invn_base (yyyymm, pcode, scode, ocode, indate, price, qnt);

-- Current stock, one row per product, site and warehouse.
CREATE TABLE IF NOT EXISTS invn_real (
    pcode       VARCHAR(6)   NOT NULL,
    ocode       SMALLINT UNSIGNED NOT NULL,
    scode       SMALLINT UNSIGNED NOT NULL,
    qnt         DOUBLE       NOT NULL DEFAULT 0,
    lastmodify  DATETIME     NOT NULL DEFAULT CURRENT_TIMESTAMP,
    PRIMARY KEY (pcode, ocode, scode),
    KEY idx_invn_real_site (ocode, scode)
) ENGINE=InnoDB;

-- Users present in the batch purchase and sale processing window.
CREATE TABLE IF NOT EXISTS t_userlogon (
    code       INT          NOT NULL AUTO_INCREMENT,
    c_user     VARCHAR(2)   NOT NULL DEFAULT '',
    mdate      VARCHAR(10)  NOT NULL DEFAULT '0000-00-00',
    mtime      VARCHAR(8)   NOT NULL DEFAULT '00:00:00',
    bigo       VARCHAR(50)  NOT NULL DEFAULT '',
    updatechk  VARCHAR(15)  NOT NULL DEFAULT '',
    PRIMARY KEY (code),
    KEY idx_t_userlogon_c_user (c_user)
) ENGINE=InnoDB;
