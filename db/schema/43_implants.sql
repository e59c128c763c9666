-- Implant records (the table itself is made with the tissue register's
-- tables): the patient's registration number is kept sealed with the firm
-- key, which needs more room than the number, and a product that has
-- implant records cannot be deleted with them.
ALTER TABLE surgery MODIFY patid VARCHAR(160) NOT NULL DEFAULT '';
ALTER TABLE surgery DROP FOREIGN KEY IF EXISTS surgery_pm_fk;
ALTER TABLE surgery ADD CONSTRAINT surgery_pm_fk FOREIGN KEY IF NOT EXISTS (pcode) REFERENCES product_m (code)
    ON DELETE RESTRICT ON UPDATE CASCADE;
