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
    -- 0 while nothing has shown where the record ended (taken on quiet,
    -- then its connection lost or timed out): its key may be the cut
    -- beginning of the one it was sent with
    ended     TINYINT      NOT NULL DEFAULT 1,
    PRIMARY KEY (regucode, device, kind, ukey)
) DEFAULT CHARSET=euckr COMMENT='PDA 수신기록';

ALTER TABLE pda_upload ADD COLUMN IF NOT EXISTS ended TINYINT NOT NULL DEFAULT 1 AFTER stamp;
