-- Implant records: one row per implanted product unit (the unit is a product
-- of its own whose norm holds the serial number). Made here when missing so
-- that the tissue register can read it on every firm.
CREATE TABLE IF NOT EXISTS surgery (
    code     INT UNSIGNED NOT NULL AUTO_INCREMENT,
    pcode    VARCHAR(6)   NOT NULL DEFAULT '',
    drname   VARCHAR(20)  NOT NULL DEFAULT '',
    part     VARCHAR(20)  NOT NULL DEFAULT '',
    sdate    VARCHAR(10)  NOT NULL DEFAULT '',
    stime    VARCHAR(5)   NOT NULL DEFAULT '',
    patname  VARCHAR(20)  NOT NULL DEFAULT '',
    patid    VARCHAR(160) NOT NULL DEFAULT '',
    pataddr  VARCHAR(100) NOT NULL DEFAULT '',
    pattel   VARCHAR(40)  NOT NULL DEFAULT '',
    used     TINYINT(1)   NOT NULL DEFAULT 0,
    bigo     VARCHAR(50)  NOT NULL DEFAULT '',
    PRIMARY KEY (code),
    KEY idx_prodd_pcode (pcode),
    CONSTRAINT surgery_pm_fk FOREIGN KEY (pcode) REFERENCES product_m (code) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=euckr COMMENT='환자시술';
