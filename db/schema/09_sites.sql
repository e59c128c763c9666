-- Business sites (head office and branches) and warehouses.

CREATE TABLE IF NOT EXISTS office (
    code       SMALLINT UNSIGNED NOT NULL,
    compname   VARCHAR(40)  NOT NULL DEFAULT '',
    ceoname    VARCHAR(20)  NOT NULL DEFAULT '',
    compsn     VARCHAR(15)  NOT NULL DEFAULT '',
    zipcode    VARCHAR(7)   NOT NULL DEFAULT '',
    addr1      VARCHAR(60)  NOT NULL DEFAULT '',
    addr2      VARCHAR(40)  NOT NULL DEFAULT '',
    status     VARCHAR(40)  NOT NULL DEFAULT '',
    item       VARCHAR(40)  NOT NULL DEFAULT '',
    telno1     VARCHAR(14)  NOT NULL DEFAULT '',
    telno2     VARCHAR(14)  NOT NULL DEFAULT '',
    fax        VARCHAR(14)  NOT NULL DEFAULT '',
    hpno       VARCHAR(14)  NOT NULL DEFAULT '',
    bigo       VARCHAR(50)  NOT NULL DEFAULT '',
    email      VARCHAR(40)  NOT NULL DEFAULT '',
    hidden     TINYINT      NOT NULL DEFAULT 0,
    def_scode  SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    PRIMARY KEY (code)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS storehouse (
    code     SMALLINT UNSIGNED NOT NULL,
    name     VARCHAR(40)  NOT NULL DEFAULT '',
    zipcode  VARCHAR(7)   NOT NULL DEFAULT '',
    addr1    VARCHAR(60)  NOT NULL DEFAULT '',
    addr2    VARCHAR(40)  NOT NULL DEFAULT '',
    telno    VARCHAR(14)  NOT NULL DEFAULT '',
    fax      VARCHAR(14)  NOT NULL DEFAULT '',
    hpno     VARCHAR(14)  NOT NULL DEFAULT '',
    bigo     VARCHAR(50)  NOT NULL DEFAULT '',
    hidden2  TINYINT      NOT NULL DEFAULT 0,
    hidden   TINYINT      NOT NULL DEFAULT 0,
    PRIMARY KEY (code)
) ENGINE=InnoDB;

-- The head office and the default warehouse exist in every database. Until
-- the firm renames the head office, the main window opens its editor.
INSERT IGNORE INTO office (code, compname, def_scode) VALUES (1, '노르할Soft(본사)', 1);
INSERT IGNORE INTO storehouse (code, name) VALUES (1, '기본창고');

-- The customer that stands for another site in a site's books: one row per
-- ordered pair of sites.
CREATE TABLE IF NOT EXISTS ocustlink (
    ocode_from  SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    ocode_to    SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    ccode       VARCHAR(8)   NOT NULL DEFAULT '',
    scode       SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    inactive    TINYINT UNSIGNED NOT NULL DEFAULT 0,
    PRIMARY KEY (ocode_from, ocode_to),
    KEY idx_oclink_ccode (ccode),
    KEY idx_oclink_ocode1 (ocode_from),
    KEY idx_oclink_ocode2 (ocode_to),
    KEY idx_oclink_scode (scode),
    CONSTRAINT office_oclink_fk1 FOREIGN KEY (ocode_from) REFERENCES office (code),
    CONSTRAINT office_oclink_fk2 FOREIGN KEY (ocode_to) REFERENCES office (code),
    CONSTRAINT shouse_oclink_fk FOREIGN KEY (scode) REFERENCES storehouse (code),
    CONSTRAINT cust_oclink_fk FOREIGN KEY (ccode) REFERENCES customer (code)
) ENGINE=InnoDB COMMENT='사업자-거래처연결';
