-- Stock adjustments (also written by stocktaking) and transfers between
-- warehouses and sites.

CREATE TABLE IF NOT EXISTS invn_edit (
    code      INT               NOT NULL AUTO_INCREMENT,
    dealdate  VARCHAR(10)       NOT NULL DEFAULT '',
    ocode     SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    scode     SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    pcode     VARCHAR(6)        NOT NULL DEFAULT '',
    qnt       DOUBLE            NOT NULL DEFAULT 0,
    price     DOUBLE            NOT NULL DEFAULT 0,
    bigo      VARCHAR(50)       NOT NULL DEFAULT '',
    PRIMARY KEY (code),
    KEY idx_invn_edit_date (dealdate),
    KEY idx_invn_edit_pcode (pcode, ocode, scode)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS invn_move (
    code        INT               NOT NULL AUTO_INCREMENT,
    ocode_o     SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    ocode_i     SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    scode_o     SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    scode_i     SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    pcode       VARCHAR(6)        NOT NULL DEFAULT '',
    boxqnt      DOUBLE            NOT NULL DEFAULT 0,
    piceqnt     DOUBLE            NOT NULL DEFAULT 0,
    qnt         DOUBLE            NOT NULL DEFAULT 0,
    price       DOUBLE            NOT NULL DEFAULT 0,
    dealdate    VARCHAR(10)       NOT NULL DEFAULT '',
    regucode    VARCHAR(2)        NOT NULL DEFAULT '',
    prnbigo     VARCHAR(100)      NOT NULL DEFAULT '',
    arrive      SMALLINT          NOT NULL DEFAULT 1,
    deallistno  VARCHAR(12)       NOT NULL DEFAULT '',
    PRIMARY KEY (code),
    KEY idx_invn_move_date (dealdate),
    KEY idx_invn_move_pcode (pcode)
) ENGINE=InnoDB;
