-- Accounts with their full name: the names along the path from level 1
-- down to the account, joined by " - ". Built by a recursive query over the
-- parent codes, which both engines run the same way.
CREATE VIEW H_Norek_Name AS
WITH RECURSIVE Norek_Path (ID_H, Code_H, Name_Kol) AS (
    SELECT ID_H, Code_H, CAST(Name_H AS TEXT) FROM Norek WHERE Code_GH = ''
    UNION ALL
    SELECT c.ID_H, c.Code_H, CAST(p.Name_Kol || ' - ' || c.Name_H AS TEXT)
    FROM Norek c
    JOIN Norek_Path p ON p.Code_H = c.Code_GH
    WHERE c.Code_GH <> ''
)
SELECT n.ID_H, n.Code_H, n.Name_H, COALESCE(p.Name_Kol, n.Name_H) AS Name_Kol, n.Code_HT, n.ID_ST, n.ID_Noe,
       n.Code_GH
FROM Norek n
LEFT JOIN Norek_Path p ON p.ID_H = n.ID_H;
