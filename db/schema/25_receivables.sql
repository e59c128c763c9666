-- The receivables read each customer's money lines of a range by day and
-- the latest receipt or payment of every customer (offsets, type 7, left
-- out): these indexes hold every column those reads use, so neither touches
-- the rows.
CREATE INDEX IF NOT EXISTS idx_receive_sums ON receive (dealdate, ccode, gcode, amount, dc, usepoint);
CREATE INDEX IF NOT EXISTS idx_payment_sums ON payment (dealdate, ccode, gcode, amount, dc, usepoint);
CREATE INDEX IF NOT EXISTS idx_receive_last ON receive (ccode, dealdate, type);
CREATE INDEX IF NOT EXISTS idx_payment_last ON payment (ccode, dealdate, type);
