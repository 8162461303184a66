-- The movements summed per item and day and per item and month, filled
-- from the lines for a book that had no such tables, whatever its date (the
-- upgrade routine "Keep_Movement_Sums" makes the tables from their template
-- files and runs this only then); the invoices engine keeps them after that.
DELETE FROM A_Kala_Rooz;
DELETE FROM A_Kala_Mah;
INSERT INTO A_Kala_Rooz (ID_K, Date_KR, Num_KR, Price_KR, NumBF_KR, PriceBF_KR)
SELECT m.k, m.d, SUM(m.q), SUM(m.v), SUM(m.qb), SUM(m.vb) FROM (
    SELECT ID_K AS k, Date_FF AS d,
        CASE WHEN Noe_FF IN (1, 7) THEN Num_K ELSE -Num_K END AS q,
        CASE WHEN Noe_FF IN (1, 7) THEN Num_K * Price_M ELSE -(Num_K * Price_M) END AS v,
        CASE WHEN Noe_FF = 2 THEN 0 WHEN Noe_FF IN (1, 7) THEN Num_K ELSE -Num_K END AS qb,
        CASE WHEN Noe_FF = 2 THEN 0 WHEN Noe_FF IN (1, 7) THEN Num_K * Price_M ELSE -(Num_K * Price_M) END AS vb
    FROM A_FFaktor WHERE Noe_FF IN (1, 2, 6, 7) AND Date_FF IS NOT NULL
    UNION ALL
    SELECT ID_K, Date_SAH, CASE WHEN Noe_AH = 2 THEN Num_K ELSE -Num_K END,
        CASE WHEN Noe_AH = 2 THEN Num_K * Price_M ELSE -(Num_K * Price_M) END,
        CASE WHEN Noe_AH = 2 THEN Num_K ELSE -Num_K END,
        CASE WHEN Noe_AH = 2 THEN Num_K * Price_M ELSE -(Num_K * Price_M) END
    FROM A_HavaleS WHERE Noe_AH IN (1, 2) AND Date_SAH IS NOT NULL
) m GROUP BY m.k, m.d;
INSERT INTO A_Kala_Mah (ID_K, Mah_KM, Num_KM, Price_KM)
SELECT ID_K, substr(Date_KR, 1, 7), SUM(Num_KR), SUM(Price_KR) FROM A_Kala_Rooz GROUP BY ID_K, substr(Date_KR, 1, 7);
