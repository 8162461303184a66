-- The party's balance before an invoice leaves the invoice's own lines out
-- where they are counted: an invoice moved to an earlier date and kept in
-- its voucher stands in a voucher dated after it, whose lines the balance
-- up to the invoice's date never counted.
DROP VIEW IF EXISTS AN_Rpt_Faktor;
CREATE VIEW AN_Rpt_Faktor AS
SELECT f.ID_F, f.Code_F, f.Date_F, f.SN_F, f.Code_HT, f.Name_HT, f.Takhfif_Kol, f.PKOL, f.Matn, f.Noe_F, f.ID_U,
       f.ID_HT, f.ID_HV, f.Code_HV, f.Name_HV, f.Price_Viz, f.Price_Hz, f.Is_ML, f.Price_AS, f.Price_ML, f.ID_Pr,
       f.ID_hz AS ID_Hz,
       l.ID_FF, l.ID_K, l.Num_K, l.Price, l.Noe_FF, l.Code_K, l.Name_Kol, l.Name_VH, l.Name_K, l.Takhfif,
       COALESCE((SELECT SUM(r.Bed - r.Bes) FROM RH_Norek r
                 WHERE r.ID_H = f.ID_H AND COALESCE(r.ID_SFH, 0) = COALESCE(f.ID_SFH, 0) AND r.Date_S <= f.Date_F
                   AND NOT (COALESCE(r.ID_SA, 0) = f.ID_F AND COALESCE(r.Source_A, 0) IN (30, 31))), 0) AS Mandeh
FROM AN_F_Faktor f
JOIN AN_F_FFaktor l ON l.ID_F = f.ID_F;
