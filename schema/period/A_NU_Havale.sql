-- The posting lines of stock notes (source 38) before rounding: inventory
-- out per note, account pair and project; the waste of each out line;
-- inventory in per note, account pair and project. Duplicate rows are kept:
-- two out lines with the same waste cost are two waste lines. The voucher is
-- written from the same rows by the stock engine, which rounds one side and
-- gives the other the complement.
CREATE VIEW A_NU_Havale AS
SELECT ID_H_Kharid AS ID_H, ID_SFH_Kharid AS ID_SFH, CAST(0 AS DOUBLE PRECISION) AS Bed,
       SUM(Price_M * Num_K) AS Bes, ID_Pr, CAST(NULL AS INTEGER) AS ID_Hz, 38 AS Source, ID_AH
FROM AN_H_Havale WHERE Noe_AH = 1
GROUP BY ID_AH, ID_H_Kharid, ID_SFH_Kharid, ID_Pr
UNION ALL
SELECT ID_H_Zayeat, ID_SFH_Zayeat, Price_M * Zayeat, CAST(0 AS DOUBLE PRECISION), ID_Pr, CAST(NULL AS INTEGER), 38,
       ID_AH
FROM AN_H_Havale WHERE Noe_AH = 1
UNION ALL
SELECT ID_H_Kharid, ID_SFH_Kharid, SUM(Price_M * Num_K), CAST(0 AS DOUBLE PRECISION), ID_Pr, CAST(NULL AS INTEGER),
       38, ID_AH
FROM AN_H_Havale WHERE Noe_AH = 2
GROUP BY ID_AH, ID_H_Kharid, ID_SFH_Kharid, ID_Pr;
