-- The structure version of the database: one row, dbid 'main'. The schema
-- set-up writes the version its steps bring (SchemaSetup::StructureVersion)
-- and never lowers it; purge archives copy the table whole.
CREATE TABLE IF NOT EXISTS dbversion (
  dbid VARCHAR(20) NOT NULL DEFAULT '',
  ver  INT         NOT NULL DEFAULT 0,
  PRIMARY KEY (dbid)
) ENGINE=InnoDB DEFAULT CHARSET=euckr;
