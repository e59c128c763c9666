-- The rights of the hub's database account (HubUser, default nretax) that
-- every workstation holds: what the program's statements need and nothing
-- more. Run by the hub's administrator on the hub database (webhost).
--   bill_norhal: read a firm's number and password hash; sign up; update
--                the firm's data, its password and its last issue date.
--   bill_publish: list, issue and delete the electronically issued invoices.
-- No right on any other table, no DROP, ALTER, FILE or GRANT.

GRANT SELECT (companyNum, pwd) ON webhost.bill_norhal TO 'nretax'@'%';
GRANT INSERT (companyNum, companyName, chiefName, companyAddr, opt_1, opt_2, pwd, joindate, lastbilldate, send_mail, companytel)
    ON webhost.bill_norhal TO 'nretax'@'%';
GRANT UPDATE (companyName, chiefName, companyAddr, opt_1, opt_2, pwd, lastbilldate, send_mail, companytel)
    ON webhost.bill_norhal TO 'nretax'@'%';
GRANT SELECT, INSERT, DELETE ON webhost.bill_publish TO 'nretax'@'%';
