-- Stock-note costs keep four decimals (money precision): a product's cost
-- is the raw cost shared over the products' weight, and a whole-rial cost
-- would leave the stock's value apart from what the voucher posts. The
-- views that read the column go first; the routine widens the column and
-- the template's files make them again.
DROP VIEW IF EXISTS A_NU_Havale;
DROP VIEW IF EXISTS AN_H_Havale;
DROP VIEW IF EXISTS AN_Kartex_Pish;
DROP VIEW IF EXISTS AN_KALA_RPT_SUM;
