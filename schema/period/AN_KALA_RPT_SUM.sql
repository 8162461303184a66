-- Stock of every item over its movements (AN_Kartex_Pish's rule: purchases,
-- sales returns and note lines in come in; sales, purchase returns and note
-- lines out go out; pro-forma lines never count). Each movement is valued
-- at its line's stored cost, quantity x cost rounded half away from zero
-- line by line, so Price_Jame is the stock card's last running value. An
-- item without movements has its row of zeros. Each line table is summed
-- per item in one grouped pass along its item index (no sort, each line
-- read once); quantities are kept to four decimals, as the stock card keeps
-- them.
CREATE VIEW AN_KALA_RPT_SUM AS
SELECT k.ID_K, k.Code_K, k.Name_K, v.Name_VH,
       CAST(ROUND(CAST(COALESCE(f.Num_Bed, 0) + COALESCE(h.Num_Bed, 0) AS NUMERIC), 4) AS DOUBLE PRECISION)
           AS Num_Bed,
       CAST(ROUND(CAST(COALESCE(f.Num_Bes, 0) + COALESCE(h.Num_Bes, 0) AS NUMERIC), 4) AS DOUBLE PRECISION)
           AS Num_Bes,
       CAST(ROUND(CAST(COALESCE(f.Num_Bed, 0) + COALESCE(h.Num_Bed, 0) - COALESCE(f.Num_Bes, 0)
                       - COALESCE(h.Num_Bes, 0) AS NUMERIC), 4) AS DOUBLE PRECISION) AS Num_Jame,
       CAST(COALESCE(f.Price_Bed, 0) + COALESCE(h.Price_Bed, 0) AS BIGINT) AS Price_Bed,
       CAST(COALESCE(f.Price_Bes, 0) + COALESCE(h.Price_Bes, 0) AS BIGINT) AS Price_Bes,
       CAST(COALESCE(f.Price_Bed, 0) + COALESCE(h.Price_Bed, 0) - COALESCE(f.Price_Bes, 0)
            - COALESCE(h.Price_Bes, 0) AS BIGINT) AS Price_Jame
FROM A_Kala k
LEFT JOIN A_T_Vahed v ON v.ID_Vh = k.ID_VH
LEFT JOIN (
    SELECT l.ID_K,
           SUM(CASE WHEN l.Noe_FF IN (1, 7) THEN l.Num_K ELSE 0 END) AS Num_Bed,
           SUM(CASE WHEN l.Noe_FF IN (1, 7) THEN 0 ELSE l.Num_K END) AS Num_Bes,
           SUM(CASE WHEN l.Noe_FF IN (1, 7) THEN ROUND(ROUND(CAST(l.Num_K * l.Price_M AS NUMERIC), 6)) ELSE 0 END)
               AS Price_Bed,
           SUM(CASE WHEN l.Noe_FF IN (1, 7) THEN 0 ELSE ROUND(ROUND(CAST(l.Num_K * l.Price_M AS NUMERIC), 6)) END)
               AS Price_Bes
    FROM A_FFaktor l
    WHERE l.Noe_FF IN (1, 2, 6, 7)
    GROUP BY l.ID_K
) f ON f.ID_K = k.ID_K
LEFT JOIN (
    SELECT s.ID_K,
           SUM(CASE WHEN s.Noe_AH = 2 THEN s.Num_K ELSE 0 END) AS Num_Bed,
           SUM(CASE WHEN s.Noe_AH = 2 THEN 0 ELSE s.Num_K END) AS Num_Bes,
           SUM(CASE WHEN s.Noe_AH = 2 THEN ROUND(ROUND(CAST(s.Num_K * s.Price_M AS NUMERIC), 6)) ELSE 0 END)
               AS Price_Bed,
           SUM(CASE WHEN s.Noe_AH = 2 THEN 0 ELSE ROUND(ROUND(CAST(s.Num_K * s.Price_M AS NUMERIC), 6)) END)
               AS Price_Bes
    FROM A_HavaleS s
    WHERE s.Noe_AH IN (1, 2)
    GROUP BY s.ID_K
) h ON h.ID_K = k.ID_K;
