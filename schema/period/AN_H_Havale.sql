-- The lines of stock notes with their note, item, unit and the warehouse of
-- the item's group (its inventory and waste accounts and its project). Left
-- joins: a line whose item lost its group still shows, and its posting fails
-- for want of an account rather than leaving the line out.
CREATE VIEW AN_H_Havale AS
SELECT s.ID_SAH, s.ID_AH, s.Noe_AH, s.ID_K, s.Num_K, s.Price_M, s.Vazn, s.Num_K * s.Vazn AS Vazn_Kol,
       h.Code_AH, h.Num_AH, h.Noe, h.Date_AH, h.Matn, h.Zayeat,
       k.Code_K, k.Name_K, v.Name_VH,
       a.ID_H_Kharid, a.ID_SFH_Kharid, a.ID_H_Zayeat, a.ID_SFH_Zayeat, a.ID_Pr
FROM A_HavaleS s
JOIN A_Havale h ON h.ID_AH = s.ID_AH
LEFT JOIN A_Kala k ON k.ID_K = s.ID_K
LEFT JOIN A_T_Vahed v ON v.ID_Vh = k.ID_VH
LEFT JOIN A_Groh g ON g.ID_G = k.ID_G
LEFT JOIN A_TAnbar a ON a.ID_AN = g.ID_AN;
