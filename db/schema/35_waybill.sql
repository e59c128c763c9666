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
