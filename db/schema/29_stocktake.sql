-- Stocktaking counts: one counted quantity per product, site, warehouse
-- and count date.

CREATE TABLE IF NOT EXISTS invn_chk (
    code      INT               NOT NULL AUTO_INCREMENT,
    dealdate  VARCHAR(10)       NOT NULL DEFAULT '',
    ocode     SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    scode     SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    pcode     VARCHAR(6)        NOT NULL DEFAULT '',
    qnt       DOUBLE            NOT NULL DEFAULT 0,
    bigo      VARCHAR(100)      NOT NULL DEFAULT '',
    PRIMARY KEY (code),
    UNIQUE KEY uq_invnchk_count (dealdate, ocode, scode, pcode),
    KEY idx_invnchk_pcode (pcode),
    KEY idx_invnchk_scode (scode),
    KEY idx_invnchk_ocode (ocode),
    CONSTRAINT invnchk_office_fk FOREIGN KEY (ocode) REFERENCES office (code),
    CONSTRAINT invnchk_house_fk FOREIGN KEY (scode) REFERENCES storehouse (code),
    CONSTRAINT invnchk_prod_fk FOREIGN KEY (pcode) REFERENCES product_m (code)
) ENGINE=InnoDB COMMENT='재고실사';
