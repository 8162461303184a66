-- The quantity on hand of each item that has movements: every movement of
-- every date, in minus out; pro-forma lines never count. An item without a
-- row has none (AN_Kala shows 0). Grouped by item over the union, so a
-- reader of one item sums that item's lines only.
CREATE VIEW Kala_MJ AS
SELECT m.ID_K, SUM(m.Num_K) AS Num_K
FROM (SELECT ID_K, CASE WHEN Noe_FF IN (1, 7) THEN Num_K ELSE -Num_K END AS Num_K
      FROM A_FFaktor WHERE Noe_FF IN (1, 2, 6, 7)
      UNION ALL
      SELECT ID_K, CASE WHEN Noe_AH = 2 THEN Num_K ELSE -Num_K END
      FROM A_HavaleS WHERE Noe_AH IN (1, 2)) m
GROUP BY m.ID_K;
