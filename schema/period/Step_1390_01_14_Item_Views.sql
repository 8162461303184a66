-- Warehouses with their groups and the groups' paths of names, and the
-- items as every window reads them: only items whose unit exists and whose
-- group belongs to a warehouse.
CREATE VIEW AN_Anbar_Groh AS
SELECT a.ID_AN, a.Code_AN, a.Name_AN, g.ID_G, g.Code_GT, g.ID_SG, g.Code_G,
       COALESCE(n.Name_G, g.Name_G) AS Name_G,
       a.Name_AN || ' / ' || COALESCE(n.Name_G, g.Name_G) AS Name_AN_Gr
FROM A_TAnbar a
JOIN A_Groh g ON g.ID_AN = a.ID_AN
LEFT JOIN Groh_Name n ON n.ID_G = g.ID_G;
CREATE VIEW AN_Kala AS
SELECT k.ID_K, k.Code_K, k.Code_KT, k.SN, k.Name_K, k.Matn_K, v.Name_VH, g.Code_G, g.Name_G, k.ID_VH, k.ID_G, k.BGN,
       COALESCE(m.Num_K, 0) AS Num_K, k.Num_J, k.ID_VH_J, k.Had, k.Price_1, k.Price_2, k.Price_3,
       j.Name_VH AS Name_VH_J, ag.Name_AN_Gr || ' / ' || k.Name_K AS Name_Kol, k.Vazn, ag.ID_AN
FROM A_Kala k
JOIN A_Groh g ON g.ID_G = k.ID_G
JOIN A_T_Vahed v ON v.ID_Vh = k.ID_VH
JOIN AN_Anbar_Groh ag ON ag.ID_G = k.ID_G
LEFT JOIN A_T_Vahed j ON j.ID_Vh = k.ID_VH_J
LEFT JOIN Kala_MJ m ON m.ID_K = k.ID_K;
