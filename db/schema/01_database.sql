-- Common settings shared by every workstation of the firm: one named text
-- value per row. A name is expected once, but two workstations reading a new
-- setting at the same moment may both insert its default, so the name has
-- an index and no unique key; writes update every row of the name.
CREATE TABLE IF NOT EXISTS options (
  optname  VARCHAR(100) NOT NULL DEFAULT '',
  optvalue TEXT NULL,
  KEY ix_options_optname (optname)
) ENGINE=InnoDB DEFAULT CHARSET=euckr;
