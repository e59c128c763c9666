-- The record of every cost fill-in of sales lines: who filled which period,
-- when, and how many lines took a cost.
CREATE TABLE IF NOT EXISTS costfill_log (
    id          INT UNSIGNED NOT NULL AUTO_INCREMENT,
    ocode       SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    usercode    VARCHAR(10)  NOT NULL DEFAULT '',
    filled_at   DATETIME     NOT NULL,
    date_from   VARCHAR(10)  NOT NULL DEFAULT '',
    date_to     VARCHAR(10)  NOT NULL DEFAULT '',
    linecount   INT          NOT NULL DEFAULT 0,
    PRIMARY KEY (id),
    KEY idx_costfill_log_at (filled_at)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
