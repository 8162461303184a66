-- The movements summed per item and day and per item and month, filled
-- from the lines for a book that had no such tables, whatever its date (the
-- upgrade routine "Keep_Movement_Sums" makes the tables from their template
-- files and runs this only then), and again, kept to four decimals, by
-- "Exact_Movement_Sums"; the invoices engine keeps them after that.
DELETE FROM A_Kala_Rooz;
DELETE FROM A_Kala_Mah;
INSERT INTO A_Kala_Rooz (ID_K, Date_KR, Num_KR, Price_KR, NumBF_KR, PriceBF_KR)
SELECT m.k, m.d, ROUND(CAST(SUM(m.q) AS NUMERIC), 4), ROUND(CAST(SUM(m.v) AS NUMERIC), 4),
    ROUND(CAST(SUM(m.qb) AS NUMERIC), 4), ROUND(CAST(SUM(m.vb) AS NUMERIC), 4) FROM (
    SELECT ID_K AS k, Date_FF AS d,
        CASE WHEN Noe_FF IN (1, 7) THEN Num_K ELSE -Num_K END AS q,
        CASE WHEN Noe_FF IN (1, 7) THEN ROUND(CAST(Num_K * Price_M AS NUMERIC), 4)
            ELSE -ROUND(CAST(Num_K * Price_M AS NUMERIC), 4) END AS v,
        CASE WHEN Noe_FF = 2 THEN 0 WHEN Noe_FF IN (1, 7) THEN Num_K ELSE -Num_K END AS qb,
        CASE WHEN Noe_FF = 2 THEN 0 WHEN Noe_FF IN (1, 7) THEN ROUND(CAST(Num_K * Price_M AS NUMERIC), 4)
            ELSE -ROUND(CAST(Num_K * Price_M AS NUMERIC), 4) END AS vb
    FROM A_FFaktor WHERE Noe_FF IN (1, 2, 6, 7) AND Date_FF IS NOT NULL
    UNION ALL
    SELECT ID_K, Date_SAH, CASE WHEN Noe_AH = 2 THEN Num_K ELSE -Num_K END,
        CASE WHEN Noe_AH = 2 THEN ROUND(CAST(Num_K * Price_M AS NUMERIC), 4)
            ELSE -ROUND(CAST(Num_K * Price_M AS NUMERIC), 4) END,
        CASE WHEN Noe_AH = 2 THEN Num_K ELSE -Num_K END,
        CASE WHEN Noe_AH = 2 THEN ROUND(CAST(Num_K * Price_M AS NUMERIC), 4)
            ELSE -ROUND(CAST(Num_K * Price_M AS NUMERIC), 4) END
    FROM A_HavaleS WHERE Noe_AH IN (1, 2) AND Date_SAH IS NOT NULL
) m GROUP BY m.k, m.d;
INSERT INTO A_Kala_Mah (ID_K, Mah_KM, Num_KM, Price_KM)
SELECT ID_K, substr(Date_KR, 1, 7), ROUND(CAST(SUM(Num_KR) AS NUMERIC), 4), ROUND(CAST(SUM(Price_KR) AS NUMERIC), 4)
FROM A_Kala_Rooz GROUP BY ID_K, substr(Date_KR, 1, 7);
