-- The invoice views over the items' view: one row per line with its item,
-- party and posting accounts; one row per invoice that has lines and a
-- party, with its totals; and the print source, which adds the party's
-- balance before the invoice (definitive and permanent vouchers up to the
-- invoice date, less the invoice's own lines; sub-headings compared with
-- null equal to null).
CREATE VIEW AN_F_FFaktor AS
SELECT l.ID_FF, l.ID_F, l.ID_K, l.Num_K, l.Price, l.Takhfif, l.Noe_FF, l.Price_M,
       k.Code_K, k.Name_K, k.Name_Kol, k.Name_VH,
       f.ID_HT, f.Takhfif_Kol, f.ID_Pr AS ID_Pr2, f.ID_hz AS ID_hz2,
       t.ID_H, t.ID_SFH,
       a.ID_Pr, a.ID_H_Kharid, a.ID_SFH_Kharid, a.ID_H_Forosh, a.ID_SFH_Forosh, a.ID_H_Baha, a.ID_SFH_Baha
FROM A_FFaktor l
JOIN A_Faktor f ON f.ID_F = l.ID_F
JOIN AN_Kala k ON k.ID_K = l.ID_K
JOIN A_TAnbar a ON a.ID_AN = k.ID_AN
LEFT JOIN H_TNorek t ON t.ID_HT = f.ID_HT;

CREATE VIEW AN_F_Faktor AS
SELECT f.ID_F, f.Code_F, f.Date_F, f.SN_F, f.Takhfif_Kol, f.Matn, f.Noe_F, f.ID_U, f.ID_Pr, f.ID_hz, f.ID_HT,
       f.ID_HV, f.Price_Viz, f.Is_ML, COALESCE(f.Price_AS, 0) AS Price_AS, COALESCE(f.Price_ML, 0) AS Price_ML,
       s.PKOL, s.TakhKala,
       t.ID_H, t.ID_SFH, t.Code_HT, t.Name_HT, t.Tel, t.Mobile, t.ADD_HT,
       v.Code_HV, v.Name_HV,
       COALESCE((SELECT SUM(h.Price) FROM A_FHazine h WHERE h.ID_F = f.ID_F), 0) AS Price_Hz
FROM A_Faktor f
JOIN (SELECT ID_F, SUM(ROUND(CAST(Num_K * (Price - Takhfif) AS NUMERIC))) AS PKOL,
             SUM(ROUND(CAST(Num_K * Takhfif AS NUMERIC))) AS TakhKala
      FROM A_FFaktor GROUP BY ID_F) s ON s.ID_F = f.ID_F
JOIN H_TNorek t ON t.ID_HT = f.ID_HT
LEFT JOIN A_Vizitor v ON v.ID_HV = f.ID_HV;

CREATE VIEW AN_Rpt_Faktor AS
SELECT f.ID_F, f.Code_F, f.Date_F, f.SN_F, f.Code_HT, f.Name_HT, f.Takhfif_Kol, f.PKOL, f.Matn, f.Noe_F, f.ID_U,
       f.ID_HT, f.ID_HV, f.Code_HV, f.Name_HV, f.Price_Viz, f.Price_Hz, f.Is_ML, f.Price_AS, f.Price_ML, f.ID_Pr,
       f.ID_hz AS ID_Hz,
       l.ID_FF, l.ID_K, l.Num_K, l.Price, l.Noe_FF, l.Code_K, l.Name_Kol, l.Name_VH, l.Name_K, l.Takhfif,
       COALESCE((SELECT SUM(r.Bed - r.Bes) FROM RH_Norek r
                 WHERE r.ID_H = f.ID_H AND COALESCE(r.ID_SFH, 0) = COALESCE(f.ID_SFH, 0) AND r.Date_S <= f.Date_F), 0)
     - COALESCE((SELECT SUM(r.Bed - r.Bes) FROM RH_Norek r
                 WHERE r.ID_H = f.ID_H AND COALESCE(r.ID_SFH, 0) = COALESCE(f.ID_SFH, 0) AND r.ID_SA = f.ID_F
                   AND r.Source_A IN (30, 31)), 0) AS Mandeh
FROM AN_F_Faktor f
JOIN AN_F_FFaktor l ON l.ID_F = f.ID_F;
