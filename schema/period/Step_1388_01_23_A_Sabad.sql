-- Production formulas: a named list of materials with the quantity of each
-- that goes into one unit of a product. Deleting a formula deletes its
-- lines; renumbering it takes them along; an item a formula uses is not
-- deleted.
CREATE TABLE A_Sabad (
    Code_Sb INTEGER NOT NULL CONSTRAINT PK_A_Sabad PRIMARY KEY,
    Date_Sb VARCHAR(10) NOT NULL,
    Name_Sb VARCHAR(50) NOT NULL,
    Matn VARCHAR(50) NOT NULL,
    BGN SMALLINT NOT NULL,
    ID_U SMALLINT NOT NULL
);
CREATE TABLE A_SSabad (
    ID_SS {{IDENTITY}},
    Code_Sb INTEGER NOT NULL CONSTRAINT FK_A_SSabad_A_Sabad REFERENCES A_Sabad (Code_Sb)
        ON DELETE CASCADE ON UPDATE CASCADE,
    ID_K INTEGER NOT NULL CONSTRAINT FK_A_SSabad_A_Kala REFERENCES A_Kala (ID_K) ON UPDATE CASCADE,
    Num_K DOUBLE PRECISION NOT NULL
);
CREATE INDEX IX_A_SSabad_Code_Sb ON A_SSabad (Code_Sb);
CREATE INDEX IX_A_SSabad_ID_K ON A_SSabad (ID_K);
