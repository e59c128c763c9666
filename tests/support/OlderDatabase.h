#pragma once
// A firm's database as the program's older versions left it, for tests of
// the start that changes it: every change the start makes is still to make,
// on rows of each table, with a purge's carried rows in the cash book that
// bear no mark, its cut-off noted, and a clerk's own "전기이월" line on the
// cut-off day.
#include <QString>
#include <QStringList>

namespace OlderDatabase {
// The implant records as older databases hold them: a narrow patient
// number and a product key that deletes the records with their product.
inline QStringList Implants()
{
    return {
        QStringLiteral("DROP TABLE surgery"),
        QStringLiteral("CREATE TABLE surgery (code INT UNSIGNED NOT NULL AUTO_INCREMENT, pcode VARCHAR(6) NOT NULL DEFAULT '', "
                       "drname VARCHAR(20) NOT NULL DEFAULT '', part VARCHAR(20) NOT NULL DEFAULT '', "
                       "sdate VARCHAR(10) NOT NULL DEFAULT '', stime VARCHAR(5) NOT NULL DEFAULT '', "
                       "patname VARCHAR(20) NOT NULL DEFAULT '', patid VARCHAR(15) NOT NULL DEFAULT '', "
                       "pataddr VARCHAR(100) NOT NULL DEFAULT '', pattel VARCHAR(40) NOT NULL DEFAULT '', "
                       "used TINYINT(1) NOT NULL DEFAULT 0, bigo VARCHAR(50) NOT NULL DEFAULT '', PRIMARY KEY (code), "
                       "KEY idx_prodd_pcode (pcode), CONSTRAINT surgery_pm_fk FOREIGN KEY (pcode) REFERENCES product_m (code) "
                       "ON DELETE CASCADE ON UPDATE CASCADE) ENGINE=InnoDB DEFAULT CHARSET=euckr"),
        QStringLiteral("INSERT INTO product_m (code, name) VALUES ('P90001', 'implant')"),
        QStringLiteral("INSERT INTO surgery (pcode, patname, patid) VALUES ('P90001', 'kim', '900101-1234567')"),
    };
}

// The statements, on a database of this version's schema (UTF-8 text, sent
// in the database's character set).
inline QStringList Statements()
{
    return QStringList{
        // Tables without their primary key, rows stored twice.
        QStringLiteral("DROP TABLE options"), QStringLiteral("DROP TABLE priv_menu"), QStringLiteral("DROP TABLE cust_base"),
        QStringLiteral("CREATE TABLE options (optname VARCHAR(100) NOT NULL DEFAULT '', optvalue TEXT NULL, "
                       "KEY ix_options_optname (optname)) ENGINE=InnoDB DEFAULT CHARSET=euckr"),
        QStringLiteral("CREATE TABLE priv_menu (menuid INT NOT NULL, ucode VARCHAR(2) NOT NULL DEFAULT '', "
                       "KEY idx_priv_menu_menuid_ucode (menuid, ucode), KEY idx_priv_menu_ucode (ucode)) ENGINE=InnoDB"),
        QStringLiteral("CREATE TABLE cust_base (yyyymm CHAR(6) NOT NULL DEFAULT '000000', ccode VARCHAR(8) NOT NULL DEFAULT '', "
                       "baln_buy DOUBLE NOT NULL DEFAULT 0, baln_sale DOUBLE NOT NULL DEFAULT 0, "
                       "UNIQUE KEY uq_cust_base (ccode, yyyymm), KEY idx_cust_base_yyyymm (yyyymm)) ENGINE=InnoDB"),
        QStringLiteral("INSERT INTO options VALUES ('마감년월', '202601'), ('기본택배비', '2500'), ('마감년월', '202512'), "
                       "('자료정리기준일', '2026-03-01')"),
        QStringLiteral("INSERT INTO priv_menu VALUES (5, '01'), (6, '01'), (5, '01')"),
        QStringLiteral("INSERT INTO cust_base VALUES ('000000', 'C0000001', 0, 1000)"),
        // The rent billing keyed by its sales line; the line tables without row numbers.
        QStringLiteral("DROP TABLE lease_bill"),
        QStringLiteral("ALTER TABLE sale DROP INDEX uq_sale_rowno, DROP COLUMN rowno"),
        QStringLiteral("ALTER TABLE buy DROP INDEX uq_buy_rowno, DROP COLUMN rowno"),
        QStringLiteral("ALTER TABLE ordbook_d DROP INDEX uq_ordbook_d_rowno, DROP COLUMN rowno"),
        QStringLiteral("ALTER TABLE estimate_m DROP INDEX uq_estimate_m_rowno, DROP COLUMN rowno"),
        QStringLiteral("ALTER TABLE estimate_d DROP INDEX uq_estimate_d_rowno, DROP COLUMN rowno"),
        QStringLiteral("CREATE TABLE lease_bill (salecode VARCHAR(12) NOT NULL, ccode VARCHAR(8) NOT NULL, pcode VARCHAR(6) NOT NULL, "
                       "yyyymm VARCHAR(6) NOT NULL, PRIMARY KEY (salecode), UNIQUE KEY uq_lease_bill_month (ccode, pcode, yyyymm), "
                       "CONSTRAINT fk_lease_bill_sale FOREIGN KEY (salecode) REFERENCES sale (code) ON DELETE CASCADE ON UPDATE CASCADE) "
                       "ENGINE=InnoDB"),
        QStringLiteral("INSERT INTO sale (code, ccode, pcode, qnt, dealdate) VALUES ('260505010001', 'C1', 'R1', 1, '2026-05-05'), "
                       "('260505010002', 'C1', 'P1', 2, '2026-05-05')"),
        QStringLiteral("INSERT INTO lease_bill VALUES ('260505010001', 'C1', 'R1', '202605')"),
        QStringLiteral("INSERT INTO buy (code, ccode, pcode, qnt, dealdate) VALUES ('260505010001', 'C2', 'P1', 3, '2026-05-05')"),
        // The cash book after a purge before 2026-03-01 of a build that
        // noted its cut-off (above) but marked no row, run before any line
        // of that day: its carried rows, then a clerk's own line under the
        // account on the cut-off day and a line of the day after.
        QStringLiteral("DELETE FROM dbversion WHERE dbid <> 'main'"),
        QStringLiteral("ALTER TABLE cashbook DROP COLUMN carried"),
        QStringLiteral("INSERT INTO cashbook (ocode, sdate, ctype, subcode, acntname, income, outlay, regucode) VALUES "
                       "(1, '2026-03-01', 1, 1, '전기이월', 9200, 0, '00'), (1, '2026-03-01', 2, 1, '전기이월', 0, 800, '00'), "
                       "(2, '2026-03-01', 1, 1, '전기이월', 400, 0, '00')"),
        QStringLiteral("INSERT INTO cashbook (ocode, sdate, ctype, subcode, acntname, income, outlay, regucode) VALUES "
                       "(1, '2026-03-01', 1, 1, '전기이월', 5000, 0, '02')"),
        QStringLiteral("INSERT INTO cashbook (ocode, sdate, ctype, subcode, acntname, income, outlay, regucode) VALUES "
                       "(1, '2026-03-02', 1, 1, '잡수입', 100, 0, '02')"),
        // Before the purge kept the last money dates and the projects' balances.
        QStringLiteral("DROP TABLE moneylast"),
        QStringLiteral("DROP TABLE const_base"),
    } + Implants();
}

// The changes the start makes of it, in order, as it names them, and the
// table each one changes.
struct Change {
    const char* what;
    const char* table;
};
inline const Change kChanges[] = {
    {"현금 출납장", "cashbook"},  {"설정", "options"},     {"메뉴 권한", "priv_menu"},   {"거래처 기초 잔액", "cust_base"},
    {"임플란트 기록", "surgery"}, {"임대료 청구", "lease_bill"}, {"매출 자료", "sale"},   {"매입 자료", "buy"},
    {"주문서 품목", "ordbook_d"}, {"견적서", "estimate_m"}, {"견적서 품목", "estimate_d"},
};

// What the changes made, one text a change, to hold against "made".
inline QString ShapeQuery()
{
    return QStringLiteral(
        "SELECT CONCAT_WS(' ', "
        "(SELECT CONCAT('carried:', IFNULL(GROUP_CONCAT(CONCAT(ocode, '/', ctype, '/', income - outlay) ORDER BY code), '')) "
        "FROM cashbook WHERE carried <> 0), "
        "(SELECT CONCAT('lines:', COUNT(*)) FROM cashbook WHERE carried = 0), "
        "(SELECT CONCAT('keys:', COUNT(*)) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() "
        "AND TABLE_NAME IN ('options', 'priv_menu', 'cust_base') AND INDEX_NAME = 'PRIMARY' AND SEQ_IN_INDEX = 1), "
        "(SELECT CONCAT('rows:', (SELECT COUNT(*) FROM options), '/', (SELECT COUNT(*) FROM priv_menu), '/', "
        "(SELECT COUNT(*) FROM cust_base))), "
        "(SELECT CONCAT('patid:', CHARACTER_MAXIMUM_LENGTH) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
        "AND TABLE_NAME = 'surgery' AND COLUMN_NAME = 'patid'), "
        "(SELECT CONCAT('lease:', GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX)) FROM information_schema.STATISTICS "
        "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'lease_bill' AND INDEX_NAME = 'PRIMARY'), "
        "(SELECT CONCAT('numbered:', COUNT(*)) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
        "AND TABLE_NAME IN ('sale', 'buy', 'ordbook_d', 'estimate_m', 'estimate_d') AND COLUMN_NAME = 'rowno'), "
        "(SELECT CONCAT('sales:', COUNT(*)) FROM sale), "
        "(SELECT CONCAT('kept:', COUNT(*)) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
        "AND TABLE_NAME IN ('moneylast', 'const_base')))");
}
// Every change made, and no row lost.
inline QString Made()
{
    return QStringLiteral("carried:1/1/9200,1/2/-800,2/1/400 lines:2 keys:3 rows:3/2/2 patid:160 lease:ccode,pcode,yyyymm "
                          "numbered:5 sales:2 kept:2");
}
}
