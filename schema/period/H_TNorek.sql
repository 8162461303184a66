-- Person accounts (customers and suppliers), each bound to one last-level
-- ledger account and, when that account has sub-headings, to one of its
-- links. The list dialog reads the first three columns by position: key,
-- code and name. A code is a number of at most ten digits, one person each.
CREATE TABLE H_TNorek (
    ID_HT {{IDENTITY}},
    Code_HT BIGINT NOT NULL,
    Name_HT VARCHAR(50) NOT NULL,
    Tel VARCHAR(12),
    Mobile VARCHAR(12),
    ADD_HT VARCHAR(100),
    Matn VARCHAR(50),
    ID_H INTEGER CONSTRAINT FK_H_TNorek_Norek REFERENCES Norek (ID_H),
    ID_SFH INTEGER CONSTRAINT FK_H_TNorek_H_Sarfasl_H REFERENCES H_Sarfasl_H (ID_SFH),
    BGN SMALLINT NOT NULL DEFAULT 1,
    Date_S VARCHAR(10)
);
CREATE UNIQUE INDEX IX_H_TNorek_Code_HT ON H_TNorek (Code_HT);
