-- Units of measure. Windows list units by name and items keep the id, so a
-- name names one unit only.
CREATE TABLE A_T_Vahed (
    ID_Vh {{IDENTITY}},
    Name_VH VARCHAR(50) NOT NULL
);
CREATE UNIQUE INDEX IX_A_T_Vahed_Name_VH ON A_T_Vahed (Name_VH);
