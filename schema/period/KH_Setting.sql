-- Services settings: one row per period (a unique index on a constant
-- keeps it one). The services-discount account pair and the texts of the
-- printed service invoice.
CREATE TABLE KH_Setting (
    ID_H_KH_TK INTEGER CONSTRAINT FK_KH_Setting_Norek_TK REFERENCES Norek (ID_H),
    ID_SFH_KH_TK INTEGER CONSTRAINT FK_KH_Setting_H_Sarfasl_H_TK REFERENCES H_Sarfasl_H (ID_SFH),
    TopTitr VARCHAR(100),
    Titr VARCHAR(100),
    Matn1 VARCHAR(255),
    Matn2 VARCHAR(255),
    Emza1 VARCHAR(100),
    Emza2 VARCHAR(100),
    Emza3 VARCHAR(100)
);
CREATE UNIQUE INDEX IX_KH_Setting_One ON KH_Setting ((1));
