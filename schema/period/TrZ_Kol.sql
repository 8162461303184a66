-- The general trial balance: every account of every level with the debit
-- and credit of the posted lines of its own code and of every code below
-- it (null when no such line). The lines (their voucher's state on them) are
-- summed once per account they
-- were posted to, then onto every prefix of that code that is the code of
-- an account.
CREATE VIEW TrZ_Kol AS
WITH lens AS (SELECT DISTINCT LENGTH(Code_H) AS L FROM Norek WHERE Code_H <> ''),
leaf AS (
    SELECT ss.ID_H, SUM(ss.Bed) AS Bed, SUM(ss.Bes) AS Bes
    FROM SSanad ss
    WHERE ss.BGN_SS > 1
    GROUP BY ss.ID_H
),
up AS (
    SELECT SUBSTR(n.Code_H, 1, lens.L) AS Code_H, SUM(leaf.Bed) AS Bed, SUM(leaf.Bes) AS Bes
    FROM leaf JOIN Norek n ON n.ID_H = leaf.ID_H JOIN lens ON lens.L <= LENGTH(n.Code_H)
    GROUP BY SUBSTR(n.Code_H, 1, lens.L)
)
SELECT a.Code_H, a.Name_H, CAST(u.Bed AS BIGINT) AS Bed, CAST(u.Bes AS BIGINT) AS Bes, a.ID_ST
FROM Norek a
LEFT JOIN up u ON u.Code_H = a.Code_H || '' -- an expression: looked up, not walked per account
WHERE a.Code_H <> '';
