-- Every person with the codes of its account and sub-heading. Columns 0 to
-- 6 stand as in H_TNorek (the person dialog reads them by position); the
-- rest are read by name. A person without an account is listed too.
CREATE VIEW H_T_Norek AS
SELECT p.ID_HT, p.Code_HT, p.Name_HT, p.Tel, p.Mobile, p.ADD_HT, p.Matn, p.ID_H, p.ID_SFH, p.Date_S,
       a.Code_H, s.Code_SF
FROM H_TNorek p
LEFT JOIN Norek a ON a.ID_H = p.ID_H
LEFT JOIN H_Sarfasl_H l ON l.ID_SFH = p.ID_SFH
LEFT JOIN H_Sarfasl s ON s.ID_SF = l.ID_SF;
