-- The quantity on hand of every item. No stock documents exist yet, so it
-- is zero; the stock module redefines the view over its movements.
CREATE VIEW Kala_MJ AS
SELECT ID_K, CAST(0 AS DOUBLE PRECISION) AS Num_K FROM A_Kala;
