-- Fixed views of the ledger reports. The reports themselves run their own
-- statements with bound values; these views serve the readers that want the
-- posted lines or the general trial balance as a plain table.

-- The posted voucher lines (definitive and permanent vouchers) with their
-- account and sub-heading; lines without a sub-heading have null ID_SF,
-- Code_SF and Name_SF. Readers order the rows themselves.
CREATE VIEW RH_Norek AS
SELECT s.ID_S, s.Code_S, s.Date_S, ss.Sharh, ss.Bed, ss.Bes, ss.ID_H, h.Code_H, h.Name_H, ss.ID_SS,
       CASE s.BGN WHEN 1 THEN 'موقت' WHEN 2 THEN 'قطعي' WHEN 3 THEN 'دائم' ELSE '' END AS Name_S,
       s.Source, ss.ID_SFH, ss.ID_Pr, ss.ID_Hz, sn.ID_SF, sn.Code_SF, sn.Name_SF, s.BGN, ss.ID_SA,
       ss.Source AS Source_A
FROM Sanad s
JOIN SSanad ss ON ss.ID_S = s.ID_S
JOIN Norek h ON h.ID_H = ss.ID_H
LEFT JOIN H_Sarfasl_Name sn ON sn.ID_SFH = ss.ID_SFH
WHERE s.BGN > 1;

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
