-- Rent billing (임대료): which month of a rent product each customer has
-- been billed for, one row per billed month with the sales line that billed
-- it. The key keeps a month from being billed twice, from one workstation or
-- two; deleting the sales line frees the month again. A purge of old data
-- keeps the month billed: the row stays without its line (salecode NULL).
-- yyyymm: the month of the contract day that was billed.

CREATE TABLE IF NOT EXISTS lease_bill (
    salecode    VARCHAR(12)  NULL,
    ccode       VARCHAR(8)   NOT NULL,
    pcode       VARCHAR(6)   NOT NULL,
    yyyymm      VARCHAR(6)   NOT NULL,
    PRIMARY KEY (ccode, pcode, yyyymm),
    UNIQUE KEY uq_lease_bill_sale (salecode),
    CONSTRAINT fk_lease_bill_sale FOREIGN KEY (salecode) REFERENCES sale (code)
        ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB;
