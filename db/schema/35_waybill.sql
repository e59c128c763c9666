-- Booking numbers handed out for courier parcels. A day's row is the lock
-- that workstations drawing numbers take in turn; every serial handed out
-- is kept, so no number is given twice, even one that never reached a line.

CREATE TABLE IF NOT EXISTS waybill_day (
    day         CHAR(6)      NOT NULL,
    PRIMARY KEY (day)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS waybill_serial (
    day         CHAR(6)      NOT NULL,
    serial      INT          NOT NULL,
    usercode    VARCHAR(2)   NOT NULL DEFAULT '',
    PRIMARY KEY (day, serial)
) ENGINE=InnoDB;

-- One row per waybill-number import that met rows it could not write: who
-- ran it, when (server time) and the problem lines.
CREATE TABLE IF NOT EXISTS t_invoicelog (
    code        INT          NOT NULL AUTO_INCREMENT,
    c_user      VARCHAR(2)   NOT NULL DEFAULT '',
    mdate       VARCHAR(10)  NOT NULL DEFAULT '',
    mtime       VARCHAR(8)   NOT NULL DEFAULT '',
    bigo        MEDIUMTEXT   NOT NULL,
    updatechk   VARCHAR(19)  NOT NULL DEFAULT '',
    PRIMARY KEY (code),
    KEY idx_invoicelog_mdate (mdate, mtime)
) ENGINE=InnoDB;
