-- The sales and purchase analyses sum the ordinary lines of a period by
-- customer, product, person or day: this index holds every column they
-- group and sum (the names and unit price as written on the line too), so
-- a period is read from it alone.
CREATE INDEX IF NOT EXISTS idx_sale_report ON sale (tcode, dealdate, ccode, pcode, gatype, charge, scode, ocode, qnt, amount, tax, dc, total, price, pname, pnorm);
CREATE INDEX IF NOT EXISTS idx_buy_report ON buy (tcode, dealdate, ccode, pcode, gatype, charge, scode, ocode, qnt, amount, tax, dc, total, price, pname, pnorm);
