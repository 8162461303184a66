-- Each link of an account to a sub-heading with the account's code, the
-- heading's code and the two full names together, for the voucher
-- window's line label.
CREATE VIEW H_Name_SFH AS
SELECT sh.ID_SFH, n.ID_H, n.Code_H, sf.Code_SF, CAST(n.Name_Kol || ' | ' || sf.Name_SF AS TEXT) AS Name_KSFH
FROM H_Sarfasl_H sh
JOIN H_Norek_Name n ON n.ID_H = sh.ID_H
JOIN H_Sarfasl sf ON sf.ID_SF = sh.ID_SF;
