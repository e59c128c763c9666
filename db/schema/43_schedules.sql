-- Schedule entries: shared (ocode 0, no charge), of one site (ocode, no
-- charge) or personal (charge = user code). cyclic: 0 once, 1 monthly on the
-- day of sdate, 2 yearly on its month and day, 3 weekly.

CREATE TABLE IF NOT EXISTS schedules (
    seq         INT          NOT NULL AUTO_INCREMENT,
    ocode       SMALLINT UNSIGNED NOT NULL DEFAULT 0,
    sdate       VARCHAR(10)  NOT NULL DEFAULT '',
    stime       VARCHAR(5)   NOT NULL DEFAULT '',
    note        TEXT         NOT NULL DEFAULT '',
    hidden      TINYINT      NOT NULL DEFAULT 0,
    cyclic      TINYINT      NOT NULL DEFAULT 0,
    charge      VARCHAR(2)   NOT NULL DEFAULT '',
    PRIMARY KEY (seq),
    KEY idx_schedules_sdate (sdate),
    KEY idx_schedules_charge (charge)
) ENGINE=InnoDB;
