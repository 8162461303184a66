-- Item groups. Code_G = Code_GG followed by Code_GT; on level 1 the parent
-- is the warehouse, so Code_G = Code_AN followed by Code_GT and Code_GG is
-- empty. Written by position.
CREATE TABLE A_Groh (
    ID_G {{IDENTITY}},
    Code_G VARCHAR(50) NOT NULL,
    Code_GT VARCHAR(9) NOT NULL,
    Name_G VARCHAR(50) NOT NULL,
    Code_GG VARCHAR(50) NOT NULL DEFAULT '',
    ID_SG INTEGER NOT NULL CONSTRAINT FK_A_Groh_A_SathGroh REFERENCES A_SathGroh (ID_SG),
    ID_AN INTEGER NOT NULL CONSTRAINT FK_A_Groh_A_TAnbar REFERENCES A_TAnbar (ID_AN),
    Code_AN VARCHAR(2) NOT NULL
);
CREATE UNIQUE INDEX IX_A_Groh_Code_G ON A_Groh (Code_G);
CREATE INDEX IX_A_Groh_Code_GG ON A_Groh (Code_GG);
