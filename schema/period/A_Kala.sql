-- Items, on groups of the last level only. Code_K = the group's Code_G
-- followed by Code_KT. Every item has a unit row; the package unit is
-- optional. Written by position (Vazn by name).
CREATE TABLE A_Kala (
    ID_K {{IDENTITY}},
    Code_K VARCHAR(60) NOT NULL,
    Code_KT VARCHAR(3) NOT NULL,
    SN VARCHAR(15),
    Name_K VARCHAR(50) NOT NULL,
    Matn_K VARCHAR(50),
    ID_VH INTEGER NOT NULL CONSTRAINT FK_A_Kala_A_T_Vahed REFERENCES A_T_Vahed (ID_Vh),
    ID_G INTEGER NOT NULL CONSTRAINT FK_A_Kala_A_Groh REFERENCES A_Groh (ID_G),
    BGN SMALLINT NOT NULL DEFAULT 0,
    Code_G VARCHAR(50) NOT NULL,
    Num_J DOUBLE PRECISION,
    ID_VH_J INTEGER CONSTRAINT FK_A_Kala_A_T_Vahed_J REFERENCES A_T_Vahed (ID_Vh),
    Had DOUBLE PRECISION,
    Price_1 BIGINT,
    Price_2 BIGINT,
    Price_3 BIGINT,
    Vazn DOUBLE PRECISION
);
CREATE UNIQUE INDEX IX_A_Kala_Code_K ON A_Kala (Code_K);
CREATE INDEX IX_A_Kala_ID_G ON A_Kala (ID_G);
