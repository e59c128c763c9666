-- The tax-invoice hub's accounts: one row per firm that signed up, keyed by
-- its business registration number as the site master keeps it. pwd holds
-- a salted slow hash of the hub password (checked by the program, never
-- compared in SQL); an empty pwd is an account that has no password yet.

CREATE TABLE IF NOT EXISTS bill_norhal (
    companyNum   VARCHAR(20)  NOT NULL,
    companyName  VARCHAR(100) NOT NULL DEFAULT '',
    chiefName    VARCHAR(50)  NOT NULL DEFAULT '',
    companyAddr  VARCHAR(255) NOT NULL DEFAULT '',
    opt_1        VARCHAR(50)  NOT NULL DEFAULT '',
    opt_2        VARCHAR(50)  NOT NULL DEFAULT '',
    pwd          VARCHAR(160) NOT NULL DEFAULT '',
    joindate     VARCHAR(10)  NOT NULL DEFAULT '',
    lastbilldate VARCHAR(10)  NOT NULL DEFAULT '',
    send_mail    VARCHAR(100) NOT NULL DEFAULT '',
    companytel   VARCHAR(30)  NOT NULL DEFAULT '',
    PRIMARY KEY (companyNum)
) ENGINE=InnoDB;
