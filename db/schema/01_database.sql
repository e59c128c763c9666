-- Common settings shared by every workstation of the firm: one named text
-- value per row, the name its key (a second row would make the value read a
-- matter of chance). Older databases without the key get it, their
-- duplicates merged, from the schema set-up.
CREATE TABLE IF NOT EXISTS options (
  optname  VARCHAR(100) NOT NULL DEFAULT '',
  optvalue TEXT NULL,
  PRIMARY KEY (optname)
) ENGINE=InnoDB DEFAULT CHARSET=euckr;
