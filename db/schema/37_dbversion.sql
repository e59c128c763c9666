-- What the database records of itself. The row 'main': the structure
-- version the schema set-up's steps bring (SchemaSetup::StructureVersion);
-- the row 'release': the release that last changed the database; one row
-- for each change a release made, by its name, ver the release
-- (ReleaseChanges::kChanges). Versions are never lowered; purge archives
-- copy the table whole.
CREATE TABLE IF NOT EXISTS dbversion (
  dbid VARCHAR(20) NOT NULL DEFAULT '',
  ver  INT         NOT NULL DEFAULT 0,
  PRIMARY KEY (dbid)
) ENGINE=InnoDB DEFAULT CHARSET=euckr;
