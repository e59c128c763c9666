-- Small code tables kept in the generic code-table editor: a code the
-- database assigns on insert and a name. Where code 1 is reserved the row
-- exists from the creation of the database.

-- Materials of products (product_m.qcode); code 1 is reserved.
CREATE TABLE IF NOT EXISTS qlty (
    code  INT          NOT NULL AUTO_INCREMENT,
    name  VARCHAR(50)  NOT NULL DEFAULT '',
    PRIMARY KEY (code)
) ENGINE=InnoDB DEFAULT CHARSET=euckr;
INSERT IGNORE INTO qlty (code, name) VALUES (1, '미지정');

-- Customer groups or regions (customer.gcode); print_ox 1 leaves the
-- group's customers off courier waybills. Code 1 = none.
CREATE TABLE IF NOT EXISTS custgroup (
    code      INT          NOT NULL AUTO_INCREMENT,
    name      VARCHAR(50)  NOT NULL DEFAULT '',
    print_ox  TINYINT      NOT NULL DEFAULT 0,
    PRIMARY KEY (code)
) ENGINE=InnoDB DEFAULT CHARSET=euckr;
INSERT IGNORE INTO custgroup (code, name, print_ox) VALUES (1, '미지정', 0);

-- Customer types (customer.c_custtype); code 1 = none.
CREATE TABLE IF NOT EXISTS custtype (
    code  INT          NOT NULL AUTO_INCREMENT,
    name  VARCHAR(50)  NOT NULL DEFAULT '',
    PRIMARY KEY (code)
) ENGINE=InnoDB DEFAULT CHARSET=euckr;
INSERT IGNORE INTO custtype (code, name) VALUES (1, '미지정');

-- Issue kinds of sales and purchase lines (sale.tcode, buy.tcode);
-- code 1 is the ordinary trade.
CREATE TABLE IF NOT EXISTS saletype (
    code  INT          NOT NULL AUTO_INCREMENT,
    name  VARCHAR(50)  NOT NULL DEFAULT '',
    PRIMARY KEY (code)
) ENGINE=InnoDB DEFAULT CHARSET=euckr;
INSERT IGNORE INTO saletype (code, name) VALUES (1, '일반거래');

-- Fee rates of the receipt and payment voucher: the rate as typed.
CREATE TABLE IF NOT EXISTS feerate (
    code  INT          NOT NULL AUTO_INCREMENT,
    rate  VARCHAR(20)  NOT NULL DEFAULT '',
    PRIMARY KEY (code)
) ENGINE=InnoDB DEFAULT CHARSET=euckr;

-- Note and talk types of the sales activity log.
CREATE TABLE IF NOT EXISTS cn_notetype (
    code  INT          NOT NULL AUTO_INCREMENT,
    name  VARCHAR(50)  NOT NULL DEFAULT '',
    PRIMARY KEY (code)
) ENGINE=InnoDB DEFAULT CHARSET=euckr;

CREATE TABLE IF NOT EXISTS cn_talktype (
    code  INT          NOT NULL AUTO_INCREMENT,
    name  VARCHAR(50)  NOT NULL DEFAULT '',
    PRIMARY KEY (code)
) ENGINE=InnoDB DEFAULT CHARSET=euckr;
