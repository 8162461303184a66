-- Stock of every item over its movements (AN_Kartex_Pish's rule: purchases,
-- sales returns and note lines in come in; sales, purchase returns and note
-- lines out go out; pro-forma lines never count). Each movement is valued
-- at its line's stored cost, quantity x cost rounded half away from zero
-- line by line, so Price_Jame is the stock card's last running value. An
-- item without movements has its row of zeros. The lines of both tables
-- are summed in one grouped pass over their item indexes (a list of every
-- item reads each line once); quantities are kept to four decimals, as the
-- stock card keeps them.
CREATE VIEW AN_KALA_RPT_SUM AS
SELECT k.ID_K, k.Code_K, k.Name_K, v.Name_VH,
       CAST(ROUND(CAST(COALESCE(m.Num_Bed, 0) AS NUMERIC), 4) AS DOUBLE PRECISION) AS Num_Bed,
       CAST(ROUND(CAST(COALESCE(m.Num_Bes, 0) AS NUMERIC), 4) AS DOUBLE PRECISION) AS Num_Bes,
       CAST(ROUND(CAST(COALESCE(m.Num_Bed, 0) - COALESCE(m.Num_Bes, 0) AS NUMERIC), 4) AS DOUBLE PRECISION)
           AS Num_Jame,
       CAST(COALESCE(m.Price_Bed, 0) AS BIGINT) AS Price_Bed,
       CAST(COALESCE(m.Price_Bes, 0) AS BIGINT) AS Price_Bes,
       CAST(COALESCE(m.Price_Bed, 0) - COALESCE(m.Price_Bes, 0) AS BIGINT) AS Price_Jame
FROM A_Kala k
LEFT JOIN A_T_Vahed v ON v.ID_Vh = k.ID_VH
LEFT JOIN (
    SELECT u.ID_K,
           SUM(CASE WHEN u.Came = 1 THEN u.Num_K ELSE 0 END) AS Num_Bed,
           SUM(CASE WHEN u.Came = 1 THEN 0 ELSE u.Num_K END) AS Num_Bes,
           SUM(CASE WHEN u.Came = 1 THEN u.Price_Kol ELSE 0 END) AS Price_Bed,
           SUM(CASE WHEN u.Came = 1 THEN 0 ELSE u.Price_Kol END) AS Price_Bes
    FROM (
        SELECT f.ID_K, CASE WHEN f.Noe_FF IN (1, 7) THEN 1 ELSE 0 END AS Came, f.Num_K,
               ROUND(ROUND(CAST(f.Num_K * f.Price_M AS NUMERIC), 6)) AS Price_Kol
        FROM A_FFaktor f WHERE f.Noe_FF IN (1, 2, 6, 7)
        UNION ALL
        SELECT h.ID_K, CASE WHEN h.Noe_AH = 2 THEN 1 ELSE 0 END, h.Num_K,
               ROUND(ROUND(CAST(h.Num_K * h.Price_M AS NUMERIC), 6))
        FROM A_HavaleS h WHERE h.Noe_AH IN (1, 2)
    ) u
    GROUP BY u.ID_K
) m ON m.ID_K = k.ID_K;
