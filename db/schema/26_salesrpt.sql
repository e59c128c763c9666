-- The sales and purchase analyses sum the ordinary lines of a period by
-- customer, product, person or day: this index holds every column they
-- group and sum, so a period is read from it alone.
CREATE INDEX IF NOT EXISTS idx_sale_report ON sale (tcode, dealdate, ccode, pcode, gatype, charge, scode, ocode, qnt, amount, tax, dc, total);
CREATE INDEX IF NOT EXISTS idx_buy_report ON buy (tcode, dealdate, ccode, pcode, gatype, charge, scode, ocode, qnt, amount, tax, dc, total);
