-- The counter lines of cash documents' treasury vouchers: every line but
-- the box's own (ID_B set). Bes carries the line's amount whichever side
-- it stands on, so a payment's debit line shows its amount too.
CREATE VIEW CH_Naghd_Taraf AS
SELECT l.ID_SSK, l.ID_SK, l.ID_H, l.ID_SFH, n.Code_H, sf.Name_SF, p.Code_Pr, l.Sharh,
       l.Bed + l.Bes AS Bes
FROM K_SSanad l
JOIN K_Sanad h ON h.ID_SK = l.ID_SK AND h.Noe_SK IN (100, 101)
LEFT JOIN Norek n ON n.ID_H = l.ID_H
LEFT JOIN H_Sarfasl_H sh ON sh.ID_SFH = l.ID_SFH
LEFT JOIN H_Sarfasl sf ON sf.ID_SF = sh.ID_SF
LEFT JOIN H_Project p ON p.ID_Pr = l.ID_Pr
WHERE l.ID_B IS NULL;
