-- Staff notice board and automatic notices.

CREATE TABLE IF NOT EXISTS t_board (
    code        INT          NOT NULL AUTO_INCREMENT,
    ocode       SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    ucode       VARCHAR(2)   NOT NULL DEFAULT '',
    sdate       VARCHAR(10)  NOT NULL DEFAULT '',
    edate       VARCHAR(10)  NOT NULL DEFAULT '',
    bigo        TEXT         NOT NULL DEFAULT '',
    update_chk  VARCHAR(15)  NOT NULL DEFAULT '',
    todaystop   TINYINT      NOT NULL DEFAULT 0,
    priority    TINYINT      NOT NULL DEFAULT 0,
    PRIMARY KEY (code),
    KEY idx_t_board_period (sdate, edate)
) ENGINE=InnoDB;
