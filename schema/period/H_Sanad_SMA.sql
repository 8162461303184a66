-- One row per voucher line with the names of its account, sub-heading,
-- project and cost centre; a voucher without lines gives one row whose
-- line columns are null. Readers order by ID_SS.
CREATE VIEW H_Sanad_SMA AS
SELECT s.ID_S, s.Code_S, s.Date_S, s.Sharh_S, s.ID_U, s.BGN,
       l.ID_SS, l.Sharh, l.Bed, l.Bes, l.ID_H,
       l.Code_H, l.Name_Kol, l.Code_HT, l.Name_H, l.ID_ST, l.ID_Noe,
       CASE s.BGN WHEN 1 THEN 'موقت' WHEN 2 THEN 'قطعي' WHEN 3 THEN 'دائم' ELSE '' END AS Name_S,
       s.Source,
       l.ID_SFH, l.ID_Pr, l.ID_Hz, l.Code_SF, l.Name_SF, l.Code_Pr, l.Name_Pr, l.Code_Hz, l.Name_Hz,
       l.SSource, l.Mach, l.ID_SA
FROM Sanad s
LEFT JOIN (
    SELECT ss.ID_S, ss.ID_SS, ss.Sharh, ss.Bed, ss.Bes, ss.ID_H,
           n.Code_H, n.Name_Kol, n.Code_HT, n.Name_H, n.ID_ST, n.ID_Noe,
           ss.ID_SFH, ss.ID_Pr, ss.ID_Hz, sf.Code_SF, sf.Name_SF, p.Code_Pr, p.Name_Pr, z.Code_Hz, z.Name_Hz,
           ss.Source AS SSource, ss.Mach, ss.ID_SA
    FROM SSanad ss
    JOIN H_Norek_Name n ON n.ID_H = ss.ID_H
    LEFT JOIN H_Sarfasl_H sh ON sh.ID_SFH = ss.ID_SFH
    LEFT JOIN H_Sarfasl sf ON sf.ID_SF = sh.ID_SF
    LEFT JOIN H_Project p ON p.ID_Pr = ss.ID_Pr
    LEFT JOIN H_Hazine z ON z.ID_Hz = ss.ID_Hz
) l ON l.ID_S = s.ID_S;
