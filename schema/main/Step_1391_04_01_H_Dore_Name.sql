-- A period's name is unique, so that two workstations creating a period of
-- one name at once do not both succeed (the code is guarded by the
-- period's database, which the server makes only once). Names already
-- repeated keep their rows, told apart by their id.
UPDATE H_Dore SET Name_Dore = SUBSTR(Name_Dore, 1, 38) || ' (' || CAST(ID_Dore AS VARCHAR(10)) || ')'
WHERE EXISTS (SELECT 1 FROM H_Dore e WHERE e.Name_Dore = H_Dore.Name_Dore AND e.ID_Dore < H_Dore.ID_Dore);
DROP INDEX IF EXISTS IX_H_Dore_Name;
CREATE UNIQUE INDEX IX_H_Dore_Name ON H_Dore (Name_Dore);
