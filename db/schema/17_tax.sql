-- Tax invoices: one header row per invoice (taxlist_m) and its lines
-- (taxlist_d); sales and purchase invoices, from voucher lines or by hand.
-- The header holds no amounts: its totals are the sums of its lines.
-- code: issue from sales yymmdd + 4-character serial + user code; by hand
-- and purchases yymmdd + user code + 4-digit serial. sale.taxlistno and
-- buy.taxlistno point at the covering invoice ('' none).
-- etax: 0 paper only, -1 exported for an outside e-invoice service, above 0
-- the idx of the invoice's bill_publish row on the tax-invoice hub.

CREATE TABLE IF NOT EXISTS taxlist_m (
    code        VARCHAR(12)  NOT NULL,
    taxsn       INT          NOT NULL DEFAULT 0,
    bookno      INT          NOT NULL DEFAULT 0,
    issueno     INT          NOT NULL DEFAULT 0,
    ocode       SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    part        SMALLINT     NOT NULL DEFAULT 1,
    immd        SMALLINT     NOT NULL DEFAULT 0,
    taxtype     SMALLINT     NOT NULL DEFAULT 1,
    ccode       VARCHAR(8)   NOT NULL DEFAULT '',
    issuedate   VARCHAR(10)  NOT NULL DEFAULT '',
    blank       INT          NOT NULL DEFAULT 0,
    bigo        VARCHAR(255) NOT NULL DEFAULT '',
    recved      TINYINT UNSIGNED NOT NULL DEFAULT 1,
    etax        INT          NOT NULL DEFAULT 0,
    PRIMARY KEY (code),
    KEY idx_taxlist_m_scope (ocode, part, issuedate),
    KEY idx_taxlist_m_ccode (ccode, issuedate)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS taxlist_d (
    code        VARCHAR(12)  NOT NULL,
    seq         SMALLINT     NOT NULL DEFAULT 1,
    dealdate    VARCHAR(10)  NOT NULL DEFAULT '',
    pname       VARCHAR(200) NOT NULL DEFAULT '',
    unit        VARCHAR(20)  NOT NULL DEFAULT '',
    qnt         DOUBLE       NOT NULL DEFAULT 0,
    price       DOUBLE       NOT NULL DEFAULT 0,
    amount      DOUBLE       NOT NULL DEFAULT 0,
    tax         DOUBLE       NOT NULL DEFAULT 0,
    PRIMARY KEY (code, seq)
) ENGINE=InnoDB;
