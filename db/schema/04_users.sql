-- Users and the workstations allowed to run the system.

-- One row per person who logs in or is named as the person in charge.
-- loginpwd holds a salted password hash (older databases may still hold a
-- plain password, which is replaced by a hash at its next good login).
CREATE TABLE IF NOT EXISTS local_user (
  code       VARCHAR(2)        NOT NULL,
  loginid    VARCHAR(10)       NOT NULL DEFAULT '',
  loginpwd   VARCHAR(128)      NOT NULL DEFAULT '',
  name       VARCHAR(20)       NOT NULL DEFAULT '',
  ocode      SMALLINT          NOT NULL DEFAULT 1,
  def_scode  SMALLINT UNSIGNED NOT NULL DEFAULT 1,
  serial     VARCHAR(20)       NOT NULL DEFAULT '',
  zipcode    VARCHAR(7)        NOT NULL DEFAULT '',
  addr1      VARCHAR(60)       NOT NULL DEFAULT '',
  addr2      VARCHAR(40)       NOT NULL DEFAULT '',
  telno      VARCHAR(14)       NOT NULL DEFAULT '',
  hpno       VARCHAR(14)       NOT NULL DEFAULT '',
  bigo       VARCHAR(50)       NOT NULL DEFAULT '',
  pdause     TINYINT UNSIGNED  NOT NULL DEFAULT 0,
  hidden2    TINYINT           NOT NULL DEFAULT 0,
  hidden     TINYINT           NOT NULL DEFAULT 0,
  PRIMARY KEY (code),
  UNIQUE KEY uk_local_user_loginid (loginid),
  KEY ix_local_user_name (name)
) DEFAULT CHARSET=euckr;

-- The administrator: passes every rights check and is never deleted. The
-- first login takes an empty password.
INSERT IGNORE INTO local_user (code, loginid, loginpwd, name, ocode, def_scode)
VALUES ('00', 'ADMIN', '', '관리자', 1, 1);

-- Workstations (network adapter addresses) allowed to run the system; an
-- empty allowid admits every login id on that workstation.
CREATE TABLE IF NOT EXISTS regmacaddress (
  code     INT          NOT NULL AUTO_INCREMENT,
  macaddr  VARCHAR(17)  NOT NULL DEFAULT '',
  allowid  VARCHAR(50)  NOT NULL DEFAULT '',
  bigo     VARCHAR(50)  NOT NULL DEFAULT '',
  PRIMARY KEY (code),
  UNIQUE KEY uk_regmacaddress_macaddr (macaddr)
) DEFAULT CHARSET=euckr;
