-- The chart of accounts. Written by position, so the order of the columns
-- is fixed. Code_H = Code_GH followed by Code_HT; Code_GH is empty on
-- level 1. A full code is at most 25 characters, what the report work
-- tables hold. Code_H is unique, and no account is ever stored under a
-- parent that does not exist (the engine's saves see to it).
CREATE TABLE Norek (
    ID_H {{IDENTITY}},
    Code_H VARCHAR(25) NOT NULL,
    Code_HT VARCHAR(9) NOT NULL,
    Name_H VARCHAR(50) NOT NULL,
    Code_GH VARCHAR(25) NOT NULL DEFAULT '',
    ID_Noe SMALLINT REFERENCES H_NNorek (ID_Noe),
    ID_ST INTEGER NOT NULL CONSTRAINT FK_Norek_H_Sath REFERENCES H_Sath (ID_ST)
);
CREATE UNIQUE INDEX IX_Norek_Code_H ON Norek (Code_H);
CREATE INDEX IX_Norek_Code_GH ON Norek (Code_GH);
