-- Weekly plan: one cell of a day column (weeklyplan, plandate the day) or of
-- the week column (weeklyplanadd, plandate the week's Monday, plancol 0
-- "시장상황"). charge is the plan's owner, whoever wrote the text. One row a
-- cell is kept by the sheet, not by a key: the later row wins.
CREATE TABLE IF NOT EXISTS weeklyplan (
    code        INT UNSIGNED NOT NULL AUTO_INCREMENT,
    charge      VARCHAR(2)   NOT NULL DEFAULT '',
    plandate    VARCHAR(10)  NOT NULL DEFAULT '',
    planrow     TINYINT UNSIGNED NOT NULL DEFAULT 0,
    planmemo    TEXT         NOT NULL DEFAULT '',
    PRIMARY KEY (code),
    KEY idx_weeklyplan_charge (charge, plandate)
) ENGINE=InnoDB COMMENT='주간계획서';

CREATE TABLE IF NOT EXISTS weeklyplanadd (
    code        INT UNSIGNED NOT NULL AUTO_INCREMENT,
    charge      VARCHAR(2)   NOT NULL DEFAULT '',
    plandate    VARCHAR(10)  NOT NULL DEFAULT '',
    planrow     TINYINT UNSIGNED NOT NULL DEFAULT 0,
    planmemo    TEXT         NOT NULL DEFAULT '',
    plancol     TINYINT UNSIGNED NOT NULL DEFAULT 0,
    wlock       TINYINT UNSIGNED NOT NULL DEFAULT 0,
    lockcharge  VARCHAR(2)   NOT NULL DEFAULT '',
    PRIMARY KEY (code),
    KEY idx_weeklyplanadd_charge (charge, plandate)
) ENGINE=InnoDB COMMENT='주간계획서 추가메모';
