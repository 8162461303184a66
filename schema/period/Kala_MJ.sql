-- The quantity on hand of every item: every movement of every date, in
-- minus out; pro-forma lines never count. Each item's lines are summed
-- through the item indexes of the two line tables, so a reader of one item
-- (AN_Kala, a picker) reads that item's lines only.
CREATE VIEW Kala_MJ AS
SELECT k.ID_K,
       COALESCE((SELECT SUM(CASE WHEN f.Noe_FF IN (1, 7) THEN f.Num_K ELSE -f.Num_K END) FROM A_FFaktor f
                 WHERE f.ID_K = k.ID_K AND f.Noe_FF IN (1, 2, 6, 7)), 0)
     + COALESCE((SELECT SUM(CASE WHEN h.Noe_AH = 2 THEN h.Num_K ELSE -h.Num_K END) FROM A_HavaleS h
                 WHERE h.ID_K = k.ID_K AND h.Noe_AH IN (1, 2)), 0) AS Num_K
FROM A_Kala k;
