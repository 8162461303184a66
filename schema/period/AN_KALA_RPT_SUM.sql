-- Stock of every item over its movements (AN_Kartex_Pish's rule: purchases,
-- sales returns and note lines in come in; sales, purchase returns and note
-- lines out go out; pro-forma lines never count). Each movement is valued
-- at its line's stored cost, quantity x cost rounded half away from zero
-- line by line, so Price_Jame is the stock card's last running value. An
-- item without movements has its row of zeros. Each item's lines are
-- summed through the covering item indexes of the two line tables, so a
-- page of items reads those items' lines only. Quantities are kept to four
-- decimals, as the stock card keeps them.
CREATE VIEW AN_KALA_RPT_SUM AS
SELECT s.ID_K, s.Code_K, s.Name_K, s.Name_VH,
       CAST(ROUND(CAST(s.Num_Bed AS NUMERIC), 4) AS DOUBLE PRECISION) AS Num_Bed,
       CAST(ROUND(CAST(s.Num_Bes AS NUMERIC), 4) AS DOUBLE PRECISION) AS Num_Bes,
       CAST(ROUND(CAST(s.Num_Bed - s.Num_Bes AS NUMERIC), 4) AS DOUBLE PRECISION) AS Num_Jame,
       s.Price_Bed, s.Price_Bes, s.Price_Bed - s.Price_Bes AS Price_Jame
FROM (
    SELECT k.ID_K, k.Code_K, k.Name_K, v.Name_VH,
           COALESCE((SELECT SUM(f.Num_K) FROM A_FFaktor f WHERE f.ID_K = k.ID_K AND f.Noe_FF IN (1, 7)), 0)
         + COALESCE((SELECT SUM(h.Num_K) FROM A_HavaleS h WHERE h.ID_K = k.ID_K AND h.Noe_AH = 2), 0) AS Num_Bed,
           COALESCE((SELECT SUM(f.Num_K) FROM A_FFaktor f WHERE f.ID_K = k.ID_K AND f.Noe_FF IN (2, 6)), 0)
         + COALESCE((SELECT SUM(h.Num_K) FROM A_HavaleS h WHERE h.ID_K = k.ID_K AND h.Noe_AH = 1), 0) AS Num_Bes,
           CAST(COALESCE((SELECT SUM(ROUND(ROUND(CAST(f.Num_K * f.Price_M AS NUMERIC), 6))) FROM A_FFaktor f
                          WHERE f.ID_K = k.ID_K AND f.Noe_FF IN (1, 7)), 0)
              + COALESCE((SELECT SUM(ROUND(ROUND(CAST(h.Num_K * h.Price_M AS NUMERIC), 6))) FROM A_HavaleS h
                          WHERE h.ID_K = k.ID_K AND h.Noe_AH = 2), 0) AS BIGINT) AS Price_Bed,
           CAST(COALESCE((SELECT SUM(ROUND(ROUND(CAST(f.Num_K * f.Price_M AS NUMERIC), 6))) FROM A_FFaktor f
                          WHERE f.ID_K = k.ID_K AND f.Noe_FF IN (2, 6)), 0)
              + COALESCE((SELECT SUM(ROUND(ROUND(CAST(h.Num_K * h.Price_M AS NUMERIC), 6))) FROM A_HavaleS h
                          WHERE h.ID_K = k.ID_K AND h.Noe_AH = 1), 0) AS BIGINT) AS Price_Bes
    FROM A_Kala k
    LEFT JOIN A_T_Vahed v ON v.ID_Vh = k.ID_VH
) s;
