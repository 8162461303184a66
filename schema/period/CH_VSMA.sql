-- Received checks with their state name, bank and branch, and the payer:
-- Name_SH is the payer's sub-heading name, or the account's name when the
-- check has no sub-heading.
CREATE VIEW CH_VSMA AS
SELECT v.ID_CV, v.ID_NC, nc.Name_Noe, v.Date_S, v.Date_SR, v.Price,
       t.Name_TB || ' شعبه ' || v.Shobe AS Bank, v.Code_B, v.Serial,
       COALESCE(NULLIF(sf.Name_SF, ''), n.Name_H) AS Name_SH,
       n.Code_H, n.Name_H, n.Name_Kol, v.ID_H, v.ID_SFH, sf.Name_SF, v.BGN,
       v.ID_TB, v.Shobe, v.Atf, v.Matn, v.Date_V
FROM K_VCheck v
JOIN K_Noe_Check nc ON nc.ID_NC = v.ID_NC
LEFT JOIN K_TBank t ON t.ID_TB = v.ID_TB
LEFT JOIN H_Norek_Name n ON n.ID_H = v.ID_H
LEFT JOIN H_Sarfasl_H sh ON sh.ID_SFH = v.ID_SFH
LEFT JOIN H_Sarfasl sf ON sf.ID_SF = sh.ID_SF;
