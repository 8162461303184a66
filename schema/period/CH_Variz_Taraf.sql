-- The counter lines of deposits' treasury vouchers: every line but the
-- bank account's own (ID_B set). Price carries the line's amount whichever
-- side it stands on.
CREATE VIEW CH_Variz_Taraf AS
SELECT l.ID_SSK, l.ID_SK, l.ID_H, l.ID_SFH, n.Code_H, sf.Name_SF, p.Code_Pr, l.Sharh,
       l.Bed + l.Bes AS Price
FROM K_SSanad l
JOIN K_Sanad h ON h.ID_SK = l.ID_SK AND h.Noe_SK = 200
LEFT JOIN Norek n ON n.ID_H = l.ID_H
LEFT JOIN H_Sarfasl_H sh ON sh.ID_SFH = l.ID_SFH
LEFT JOIN H_Sarfasl sf ON sf.ID_SF = sh.ID_SF
LEFT JOIN H_Project p ON p.ID_Pr = l.ID_Pr
WHERE l.ID_B IS NULL;
