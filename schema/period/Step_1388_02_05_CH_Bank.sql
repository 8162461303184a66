-- The company's bank accounts as every bank-account list shows them: Bank
-- (bank name, " شعبه ", branch) is the display text; the lists carry ID_B.
-- Accounts without a bank row or a balance account are left out.
DROP VIEW IF EXISTS CH_Bank;
CREATE VIEW CH_Bank AS
SELECT b.ID_B, b.NNorek, b.Shobe, b.Tel, b.Add_B, b.ID_TB, t.Name_TB,
       t.Name_TB || ' شعبه ' || b.Shobe AS Bank,
       n.Code_H, n.Name_H, b.ID_H, b.ID_SFH, sh.ID_SF, sf.Code_SF, sf.Name_SF, n.Name_Kol, b.Noe_B,
       b.ID_H_P, b.ID_SFH_P, b.ID_H_J, b.ID_SFH_J, b.ID_H_E, b.ID_SFH_E
FROM K_Bank b
JOIN K_TBank t ON t.ID_TB = b.ID_TB
JOIN H_Norek_Name n ON n.ID_H = b.ID_H
LEFT JOIN H_Sarfasl_H sh ON sh.ID_SFH = b.ID_SFH
LEFT JOIN H_Sarfasl sf ON sf.ID_SF = sh.ID_SF
WHERE b.Noe_B = 0;
