-- Groups with the number of their level. A group whose level row is gone
-- is not listed.
CREATE VIEW AN_G_Sath AS
SELECT g.ID_G, g.Code_G, g.Code_GT, g.Name_G, g.Code_GG, g.ID_AN, g.Code_AN, s.Code_SG, g.ID_SG
FROM A_Groh g
JOIN A_SathGroh s ON s.ID_SG = g.ID_SG;
