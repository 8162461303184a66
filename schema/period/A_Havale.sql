-- Stock notes: conversion (Noe 1) and production (Noe 2). Code_AH is the
-- kind digit followed by the typed number. Lines go out of stock (Noe_AH 1)
-- or into it (Noe_AH 2) and go with their note. Both tables are written by
-- position. The upgrade step of 1391/06/25 gives Price_M four decimals.
CREATE TABLE A_Havale (
    ID_AH {{IDENTITY}},
    Code_AH INTEGER NOT NULL,
    Date_AH VARCHAR(10) NOT NULL,
    Matn VARCHAR(150) NOT NULL DEFAULT '',
    Zayeat DOUBLE PRECISION NOT NULL DEFAULT 0,
    ID_U INTEGER,
    Noe SMALLINT NOT NULL
);
CREATE INDEX IX_A_Havale_Code ON A_Havale (Noe, Code_AH);

CREATE TABLE A_HavaleS (
    ID_SAH {{IDENTITY}},
    ID_AH INTEGER NOT NULL CONSTRAINT FK_A_HavaleS_A_Havale REFERENCES A_Havale (ID_AH) ON DELETE CASCADE,
    ID_K INTEGER NOT NULL CONSTRAINT FK_A_HavaleS_A_Kala REFERENCES A_Kala (ID_K),
    Num_K DOUBLE PRECISION NOT NULL DEFAULT 0,
    Vazn DOUBLE PRECISION NOT NULL DEFAULT 0,
    Price_M BIGINT NOT NULL DEFAULT 0,
    Noe_AH SMALLINT NOT NULL
);
CREATE INDEX IX_A_HavaleS_ID_AH ON A_HavaleS (ID_AH);
-- Covers the moving-average cost and the stock on hand of one item.
CREATE INDEX IX_A_HavaleS_Item ON A_HavaleS (ID_K, Noe_AH, ID_AH, Num_K, Price_M);
