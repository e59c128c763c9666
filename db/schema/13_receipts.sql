-- Receipts from customers and payments to suppliers (same columns), and the
-- cash book of other income and expenses.

CREATE TABLE IF NOT EXISTS receive (
    code         INT               NOT NULL AUTO_INCREMENT,
    ocode        SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    dealdate     VARCHAR(10)       NOT NULL DEFAULT '',
    dealtime     VARCHAR(4)        NOT NULL DEFAULT '0000',
    ccode        VARCHAR(8)        NOT NULL DEFAULT '',
    amount       DOUBLE            NOT NULL DEFAULT 0,
    dc           DOUBLE            NOT NULL DEFAULT 0,
    type         SMALLINT          NOT NULL DEFAULT 1,
    expiredate   VARCHAR(10)       NOT NULL DEFAULT '0000-00-00',
    fee          DOUBLE            NOT NULL DEFAULT 0,
    subcode      VARCHAR(20)       NOT NULL DEFAULT '',
    submemo      VARCHAR(30)       NOT NULL DEFAULT '',
    charge       VARCHAR(2)        NOT NULL DEFAULT '',
    bigo         VARCHAR(100)      NOT NULL DEFAULT '',
    regucode     VARCHAR(2)        NOT NULL DEFAULT '',
    deallistno   VARCHAR(12)       NOT NULL DEFAULT '',
    gcode        INT               NOT NULL DEFAULT 0,
    savepoint    DOUBLE            NOT NULL DEFAULT 0,
    usepoint     DOUBLE            NOT NULL DEFAULT 0,
    approveno    VARCHAR(20)       NOT NULL DEFAULT '',
    proof        VARCHAR(20)       NOT NULL DEFAULT '',
    installment  VARCHAR(2)        NOT NULL DEFAULT '00',
    PRIMARY KEY (code),
    KEY idx_receive_cust (ccode, dealdate),
    KEY idx_receive_date (dealdate),
    KEY idx_receive_deallistno (deallistno)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS payment (
    code         INT               NOT NULL AUTO_INCREMENT,
    ocode        SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    dealdate     VARCHAR(10)       NOT NULL DEFAULT '',
    dealtime     VARCHAR(4)        NOT NULL DEFAULT '0000',
    ccode        VARCHAR(8)        NOT NULL DEFAULT '',
    amount       DOUBLE            NOT NULL DEFAULT 0,
    dc           DOUBLE            NOT NULL DEFAULT 0,
    type         SMALLINT          NOT NULL DEFAULT 1,
    expiredate   VARCHAR(10)       NOT NULL DEFAULT '0000-00-00',
    fee          DOUBLE            NOT NULL DEFAULT 0,
    subcode      VARCHAR(20)       NOT NULL DEFAULT '',
    submemo      VARCHAR(30)       NOT NULL DEFAULT '',
    charge       VARCHAR(2)        NOT NULL DEFAULT '',
    bigo         VARCHAR(100)      NOT NULL DEFAULT '',
    regucode     VARCHAR(2)        NOT NULL DEFAULT '',
    deallistno   VARCHAR(12)       NOT NULL DEFAULT '',
    gcode        INT               NOT NULL DEFAULT 0,
    savepoint    DOUBLE            NOT NULL DEFAULT 0,
    usepoint     DOUBLE            NOT NULL DEFAULT 0,
    approveno    VARCHAR(20)       NOT NULL DEFAULT '',
    proof        VARCHAR(20)       NOT NULL DEFAULT '',
    installment  VARCHAR(2)        NOT NULL DEFAULT '00',
    PRIMARY KEY (code),
    KEY idx_payment_cust (ccode, dealdate),
    KEY idx_payment_date (dealdate),
    KEY idx_payment_deallistno (deallistno)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS cashbook (
    code      INT               NOT NULL AUTO_INCREMENT,
    ocode     SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    sdate     VARCHAR(10)       NOT NULL DEFAULT '',
    ctype     SMALLINT          NOT NULL DEFAULT 1,
    subcode   INT               NOT NULL DEFAULT 1,
    acntname  VARCHAR(50)       NOT NULL DEFAULT '',
    detail    VARCHAR(100)      NOT NULL DEFAULT '',
    income    DOUBLE            NOT NULL DEFAULT 0,
    outlay    DOUBLE            NOT NULL DEFAULT 0,
    uname     VARCHAR(50)       NOT NULL DEFAULT '',
    cname     VARCHAR(50)       NOT NULL DEFAULT '',
    transfer  TINYINT UNSIGNED  NOT NULL DEFAULT 0,
    regucode  VARCHAR(2)        NOT NULL DEFAULT '',
    recvcode  INT               NOT NULL DEFAULT 0,
    carried   TINYINT UNSIGNED  NOT NULL DEFAULT 0,
    PRIMARY KEY (code),
    KEY idx_cashbook_date (sdate, ocode),
    KEY idx_cashbook_recv (recvcode)
) ENGINE=InnoDB;

-- A cash receipt's own line (recvcode = receive.code), changed and deleted
-- with the receipt; 0 for lines entered in the cash book.
ALTER TABLE cashbook ADD COLUMN IF NOT EXISTS recvcode INT NOT NULL DEFAULT 0;
CREATE INDEX IF NOT EXISTS idx_cashbook_recv ON cashbook (recvcode);
-- carried: 1 on a purge's carried row ("전기이월" on its cut-off, its
-- account in the detail, empty for the lines without one), 2 on an older
-- purge's that no archive split by account (CarriedRow.h): the balance
-- brought forward into that day, never a movement of it. Older databases
-- get the column and the mark of their purges' carried rows as changes at
-- the start, recorded in dbversion as 'cashbook_carried' and
-- 'cashbook_carry_marks' (SchemaSetup).

-- Money of the receipts and payments a purge deleted: the net of receipts
-- less payments of a site, kind and account (as the funds summary groups
-- them, the account as stored), dated on the purge's cut-off and read as
-- the balance brought forward into that day, so the money services stay
-- what they were. (Purges of an older version carried the notes and the
-- cards keyed in by hand here, and the cash, bank and card money in the
-- cash book's carried rows.)
CREATE TABLE IF NOT EXISTS fundcarry (
    code      INT               NOT NULL AUTO_INCREMENT,
    ocode     SMALLINT UNSIGNED NOT NULL DEFAULT 1,
    sdate     VARCHAR(10)       NOT NULL DEFAULT '',
    type      SMALLINT          NOT NULL DEFAULT 2,
    subcode   VARCHAR(20)       NOT NULL DEFAULT '',
    amount    DOUBLE            NOT NULL DEFAULT 0,
    regucode  VARCHAR(2)        NOT NULL DEFAULT '',
    PRIMARY KEY (code),
    KEY idx_fundcarry_date (sdate, ocode)
) ENGINE=InnoDB;

-- The date of the last money a purge deleted (every kind but offsets), per
-- customer and project: part 1 receipts (receive), 0 payments (payment);
-- part 3 the last receive row of any kind, offsets too (the statements).
-- The delay days of the receivables read it beside the money left, so a
-- customer whose last receipt lies before the cut-off keeps them.
CREATE TABLE IF NOT EXISTS moneylast (
    part      TINYINT UNSIGNED  NOT NULL DEFAULT 1,
    ccode     VARCHAR(8)        NOT NULL DEFAULT '',
    gcode     INT               NOT NULL DEFAULT 0,
    dealdate  VARCHAR(10)       NOT NULL DEFAULT '',
    PRIMARY KEY (part, ccode, gcode)
) ENGINE=InnoDB;

-- What the purges carried of each project's balance (a project's vouchers
-- and money before the cut-off), per customer and project (0: the
-- customer's own vouchers and money). The customer's
-- opening row in cust_base holds it too, so the customer view stays as it
-- is; the project view gives it to the project and takes it off the
-- customer's own row. (Purges of an older version left none: they folded
-- the projects' balances into the customer's row.)
CREATE TABLE IF NOT EXISTS const_base (
    ccode      VARCHAR(8)  NOT NULL DEFAULT '',
    gcode      INT         NOT NULL DEFAULT 0,
    baln_buy   DOUBLE      NOT NULL DEFAULT 0,
    baln_sale  DOUBLE      NOT NULL DEFAULT 0,
    PRIMARY KEY (ccode, gcode)
) ENGINE=InnoDB;
