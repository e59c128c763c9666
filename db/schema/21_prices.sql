-- Product classes, sets, numbered prices, special prices and the class and
-- material discounts of customers.

-- Three-level class tree; fullpath gives the tree order.
CREATE TABLE IF NOT EXISTS pclass (
    code      VARCHAR(4)   NOT NULL,
    name      VARCHAR(50)  NOT NULL DEFAULT '',
    plevel    INT UNSIGNED NOT NULL DEFAULT 2,
    fullpath  VARCHAR(8)   NOT NULL DEFAULT '',
    PRIMARY KEY (code),
    KEY idx_pclass_fullpath (fullpath)
) ENGINE=InnoDB;

-- Components of set products.
CREATE TABLE IF NOT EXISTS prodset (
    pcode   VARCHAR(6)        NOT NULL DEFAULT '',
    seq     SMALLINT UNSIGNED NOT NULL DEFAULT 0,
    pscode  VARCHAR(6)        NOT NULL DEFAULT '',
    qnt     DOUBLE            NOT NULL DEFAULT 0,
    PRIMARY KEY (pcode, pscode),
    KEY idx_prodset_pcode (pcode),
    KEY idx_prodset_pscode (pscode),
    CONSTRAINT fk_prod_prodset FOREIGN KEY (pcode) REFERENCES product_m (code)
        ON DELETE CASCADE ON UPDATE CASCADE,
    CONSTRAINT fk_prod_prodset2 FOREIGN KEY (pscode) REFERENCES product_m (code)
        ON UPDATE CASCADE
) ENGINE=InnoDB COMMENT='세트상품(구성품)';

-- Numbered prices per product, site and side.
CREATE TABLE IF NOT EXISTS multy_price (
    code        INT               NOT NULL AUTO_INCREMENT,
    ocode       SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    part        SMALLINT          NOT NULL DEFAULT 1,
    pcode       VARCHAR(6)        NOT NULL DEFAULT '',
    pseq        INT               NOT NULL DEFAULT 1,
    price       DOUBLE            NOT NULL DEFAULT 0,
    pricetype   TINYINT           NOT NULL DEFAULT 0,
    bigo        VARCHAR(100)      NOT NULL DEFAULT '',
    lastmodify  DATETIME          NOT NULL DEFAULT CURRENT_TIMESTAMP,
    PRIMARY KEY (code),
    KEY idx_multy_price_lookup (ocode, part, pcode, pseq),
    KEY idx_multy_price_lastmodify (lastmodify)
) ENGINE=InnoDB;

-- Special prices per customer, product and side, with a period.
CREATE TABLE IF NOT EXISTS special_price (
    code        INT          NOT NULL AUTO_INCREMENT,
    part        SMALLINT     NOT NULL DEFAULT 1,
    ccode       VARCHAR(8)   NOT NULL DEFAULT '',
    pcode       VARCHAR(6)   NOT NULL DEFAULT '',
    amount      DOUBLE       NOT NULL DEFAULT 0,
    sdate       VARCHAR(10)  NOT NULL DEFAULT '',
    edate       VARCHAR(10)  NOT NULL DEFAULT '',
    lastmodify  DATETIME     NOT NULL DEFAULT CURRENT_TIMESTAMP,
    PRIMARY KEY (code),
    KEY idx_special_price_lookup (ccode, pcode, part, sdate),
    KEY idx_special_price_pcode (pcode)
) ENGINE=InnoDB;

-- Discount rate (percent) per customer and product class.
CREATE TABLE IF NOT EXISTS pclsdc (
    ccode    VARCHAR(8)  NOT NULL DEFAULT '',
    clscode  VARCHAR(4)  NOT NULL DEFAULT '',
    dcrate   DOUBLE      NOT NULL DEFAULT 0,
    PRIMARY KEY (ccode, clscode)
) ENGINE=InnoDB;

-- Price multiplier per customer and material.
CREATE TABLE IF NOT EXISTS qltydc (
    ccode   VARCHAR(8)  NOT NULL DEFAULT '',
    qcode   INT         NOT NULL DEFAULT 0,
    dcrate  DOUBLE      NOT NULL DEFAULT 0,
    PRIMARY KEY (ccode, qcode)
) ENGINE=InnoDB;
