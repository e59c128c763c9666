-- Notices for partners who order online, read by the outside ordering
-- system: to every partner of one side (part 0 suppliers, 1 buyers) of a
-- site, or to one customer (ccode). regdate is the time of the last save.

CREATE TABLE IF NOT EXISTS ordnotice (
    noticeno    INT          NOT NULL AUTO_INCREMENT,
    ocode       SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    part        TINYINT      NOT NULL DEFAULT 1,
    regdate     TIMESTAMP    NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
    title       VARCHAR(50)  NOT NULL DEFAULT '',
    cont        TEXT         NOT NULL DEFAULT '',
    ccode       VARCHAR(8)   NOT NULL DEFAULT '',
    PRIMARY KEY (noticeno),
    KEY idx_ordnotice_site (ocode, part, regdate),
    KEY idx_ordnotice_ccode (ccode)
) ENGINE=InnoDB;

-- The sales activity log: threads of a main entry (repno 0) and its replies,
-- one orgno a thread. The pair names an entry, so two workstations never
-- number one entry twice.
CREATE TABLE IF NOT EXISTS cn_list (
    seq         INT          NOT NULL AUTO_INCREMENT,
    ocode       SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    orgno       INT          NOT NULL DEFAULT 0,
    repno       INT          NOT NULL DEFAULT 0,
    regdate     VARCHAR(10)  NOT NULL DEFAULT '',
    regtime     VARCHAR(5)   NOT NULL DEFAULT '',
    ccode       VARCHAR(8)   NOT NULL DEFAULT '',
    ntypecode   INT          NOT NULL DEFAULT 0,
    ttypecode   INT          NOT NULL DEFAULT 0,
    title       VARCHAR(100) NOT NULL DEFAULT '',
    detail      TEXT         NOT NULL DEFAULT '',
    charge      VARCHAR(2)   NOT NULL DEFAULT '',
    state       VARCHAR(1)   NOT NULL DEFAULT '0',
    PRIMARY KEY (seq),
    UNIQUE KEY uk_cn_list_thread (orgno, repno),
    KEY idx_cn_list_site_date (ocode, regdate)
) ENGINE=InnoDB;

-- Read confirmations: one per entry and reader.
CREATE TABLE IF NOT EXISTS cn_read (
    listno      INT          NOT NULL,
    charge      VARCHAR(2)   NOT NULL,
    regdatetime VARCHAR(14)  NOT NULL DEFAULT '',
    PRIMARY KEY (listno, charge),
    KEY idx_cn_read_charge (charge)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS cn_notetype (
    code        INT          NOT NULL AUTO_INCREMENT,
    name        VARCHAR(30)  NOT NULL DEFAULT '',
    PRIMARY KEY (code)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS cn_talktype (
    code        INT          NOT NULL AUTO_INCREMENT,
    name        VARCHAR(30)  NOT NULL DEFAULT '',
    PRIMARY KEY (code)
) ENGINE=InnoDB;
