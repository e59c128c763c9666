-- The sales and purchase analyses sum the ordinary lines of a period by
-- customer, product, person or day: this index holds every column they
-- group and sum (the names and unit price as written on the line too), so
-- a period is read from it alone. Within a day the lines of one customer
-- come by kind (gatype) before product, the order the list by date groups
-- them in: it sums them as they are read instead of through a work table.
-- It takes the place of the index of the same columns in the older order.
DROP INDEX IF EXISTS idx_sale_report ON sale;
DROP INDEX IF EXISTS idx_buy_report ON buy;
CREATE INDEX IF NOT EXISTS idx_sale_period ON sale (tcode, dealdate, ccode, gatype, pcode, charge, scode, ocode, qnt, amount, tax, dc, total, price, pname, pnorm);
CREATE INDEX IF NOT EXISTS idx_buy_period ON buy (tcode, dealdate, ccode, gatype, pcode, charge, scode, ocode, qnt, amount, tax, dc, total, price, pname, pnorm);
