-- Estimates (견적서): one header per estimate and its lines. code = yymmdd +
-- user code + 4-digit serial; a header exists only with at least one line.

CREATE TABLE IF NOT EXISTS estimate_m (
    code        VARCHAR(12)       NOT NULL,
    ocode       SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    ccode       VARCHAR(8)        NOT NULL DEFAULT '',
    estidate    VARCHAR(10)       NOT NULL DEFAULT '',
    derivedate  VARCHAR(10)       NOT NULL DEFAULT '',
    title       VARCHAR(100)      NOT NULL DEFAULT '',
    amount      DOUBLE            NOT NULL DEFAULT 0,
    vattype     SMALLINT          NOT NULL DEFAULT 1,
    refer       VARCHAR(50)       NOT NULL DEFAULT '',
    validate    VARCHAR(50)       NOT NULL DEFAULT '',
    paytype     VARCHAR(100)      NOT NULL DEFAULT '',
    bigo        TEXT              NOT NULL DEFAULT '',
    state       SMALLINT          NOT NULL DEFAULT 0,
    gcode       INT               NOT NULL DEFAULT 0,
    extra1      VARCHAR(50)       NOT NULL DEFAULT '',
    extra2      VARCHAR(50)       NOT NULL DEFAULT '',
    extra3      VARCHAR(100)      NOT NULL DEFAULT '',
    -- Codes and line numbers come free again; the row numbers never do.
    rowno       BIGINT UNSIGNED   NOT NULL AUTO_INCREMENT,
    PRIMARY KEY (code),
    UNIQUE KEY uq_estimate_m_rowno (rowno),
    KEY idx_estimate_m_site_date (ocode, estidate),
    KEY idx_estimate_m_ccode (ccode)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS estimate_d (
    mcode       VARCHAR(12)       NOT NULL,
    seq         INT               NOT NULL,
    pcode       VARCHAR(6)        NOT NULL DEFAULT '000000',
    pname       VARCHAR(100)      NOT NULL DEFAULT '',
    pnorm       VARCHAR(100)      NOT NULL DEFAULT '',
    unit        VARCHAR(10)       NOT NULL DEFAULT '',
    qnt         DOUBLE            NOT NULL DEFAULT 0,
    price       DOUBLE            NOT NULL DEFAULT 0,
    amount      DOUBLE            NOT NULL DEFAULT 0,
    vat         DOUBLE            NOT NULL DEFAULT 0,
    dtlbigo     VARCHAR(100)      NOT NULL DEFAULT '',
    rowno       BIGINT UNSIGNED   NOT NULL AUTO_INCREMENT,
    PRIMARY KEY (mcode, seq),
    UNIQUE KEY uq_estimate_d_rowno (rowno),
    KEY idx_estimate_d_pcode (pcode)
) ENGINE=InnoDB;
