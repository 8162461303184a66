-- Every stock movement of every item, with a movement code of its own:
-- 1 purchase, 2 note line in, 3 note line out, 5 sale, 6 purchase return,
-- 7 sales return. Pro-forma lines are no movements. UNION ALL keeps two
-- equal lines apart (each line is one movement; ID_FF tells them apart).
CREATE VIEW AN_Kartex_Pish AS
SELECT l.ID_FF, l.ID_F, l.ID_K,
       CASE WHEN l.Noe_FF IN (2, 6) THEN l.Num_K ELSE 0 END AS Num_B,
       CASE WHEN l.Noe_FF IN (1, 7) THEN l.Num_K ELSE 0 END AS Num_S,
       CASE l.Noe_FF WHEN 2 THEN 5 ELSE l.Noe_FF END AS Noe_FF,
       CASE WHEN l.Noe_FF IN (2, 6) THEN l.Price_M ELSE 0 END AS M_B,
       CASE WHEN l.Noe_FF IN (1, 7) THEN l.Price_M ELSE 0 END AS M_S,
       f.Date_F, f.Matn, f.Code_F
FROM A_FFaktor l
JOIN A_Faktor f ON f.ID_F = l.ID_F
WHERE l.Noe_FF IN (1, 2, 6, 7)
UNION ALL
SELECT s.ID_SAH, s.ID_AH, s.ID_K,
       CASE WHEN s.Noe_AH = 1 THEN s.Num_K ELSE 0 END,
       CASE WHEN s.Noe_AH = 2 THEN s.Num_K ELSE 0 END,
       CASE s.Noe_AH WHEN 2 THEN 2 ELSE 3 END,
       CASE WHEN s.Noe_AH = 1 THEN s.Price_M ELSE 0 END,
       CASE WHEN s.Noe_AH = 2 THEN s.Price_M ELSE 0 END,
       h.Date_AH, h.Matn, h.Code_AH
FROM A_HavaleS s
JOIN A_Havale h ON h.ID_AH = s.ID_AH
WHERE s.Noe_AH IN (1, 2);
