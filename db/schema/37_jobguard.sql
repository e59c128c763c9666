-- Long jobs that hold their row locked while they run: the purge before a
-- date, so that the other workstations' saves beside them are told at once
-- instead of waiting, and the month-end closing, so that only one runs.
CREATE TABLE IF NOT EXISTS job_guard (
    name  VARCHAR(20) NOT NULL,
    PRIMARY KEY (name)
) ENGINE=InnoDB DEFAULT CHARSET=euckr;

INSERT IGNORE INTO job_guard (name) VALUES ('purge'), ('closing');
