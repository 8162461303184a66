-- Check layouts: one row per layout, found by its name. Width_Ds and
-- Height_Ds are the designer's outer size in twips when it was saved;
-- Pic_Ds the check image, "\..." relative to the program folder. Check
-- books refer to a layout by ID_Ds.
CREATE TABLE K_Desing (
    ID_Ds {{IDENTITY}},
    Name_Ds VARCHAR(100) NOT NULL,
    Width_Ds REAL,
    Height_Ds REAL,
    Pic_Ds VARCHAR(255)
);
CREATE UNIQUE INDEX IX_K_Desing_Name_Ds ON K_Desing (Name_Ds);
