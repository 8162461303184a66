-- Every group with its path of names from the first level, joined by "/ ".
-- A view rather than a function, so both engines read it the same way.
CREATE VIEW Groh_Name AS
WITH RECURSIVE Groh_Path (ID_G, Code_G, Name_Path) AS (
    SELECT ID_G, Code_G, CAST(Name_G AS TEXT) FROM A_Groh WHERE Code_GG = ''
    UNION ALL
    SELECT c.ID_G, c.Code_G, CAST(p.Name_Path || '/ ' || c.Name_G AS TEXT)
    FROM A_Groh c
    JOIN Groh_Path p ON p.Code_G = c.Code_GG
    WHERE c.Code_GG <> ''
)
SELECT ID_G, Code_G, Name_Path AS Name_G FROM Groh_Path;
