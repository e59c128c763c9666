-- Handheld uploads already stored: a record sent again (its answer was
-- lost, the handheld retried) is recognised by its key and posts once.

CREATE TABLE IF NOT EXISTS pda_upload (
    regucode  VARCHAR(2)   NOT NULL DEFAULT '',
    -- the handheld's id, or "@" and the address of one without (up to IPv6)
    device    VARCHAR(46)  NOT NULL DEFAULT '',
    kind      CHAR(3)      NOT NULL DEFAULT '',
    ukey      VARCHAR(40)  NOT NULL DEFAULT '',
    ref       VARCHAR(20)  NOT NULL DEFAULT '',
    stamp     VARCHAR(19)  NOT NULL DEFAULT '',
    PRIMARY KEY (regucode, device, kind, ukey)
) DEFAULT CHARSET=euckr COMMENT='PDA 수신기록';
