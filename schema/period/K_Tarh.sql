-- The eight fields of a check layout, one row per field index 0..7.
-- Positions and sizes in twips from the check surface's top-left corner;
-- colours 0x00BBGGRR or a system colour with the high bit set; Align_Tr
-- 0 left, 1 right, 2 centre; Print_Tr the print flag as text ("True").
CREATE TABLE K_Tarh (
    ID_Tr {{IDENTITY}},
    ID_Ds INTEGER NOT NULL REFERENCES K_Desing (ID_Ds) ON DELETE CASCADE,
    Index_Tr SMALLINT NOT NULL,
    Left_Tr REAL,
    Top_Tr REAL,
    Width_Tr REAL,
    Height_Tr REAL,
    Fore_Tr BIGINT,
    Back_Tr BIGINT,
    Align_Tr SMALLINT,
    Font_Tr VARCHAR(50),
    Bold_Tr SMALLINT,
    Italic_Tr SMALLINT,
    Size_Tr REAL,
    Print_Tr VARCHAR(10)
);
CREATE UNIQUE INDEX IX_K_Tarh_Field ON K_Tarh (ID_Ds, Index_Tr);
