-- Fiscal periods; a new row is written by position, so the order of the
-- columns is fixed. Column 3 carries no fixed meaning.
CREATE TABLE H_Dore (
    ID_Dore {{IDENTITY}},
    Code_Dore INTEGER NOT NULL,
    Name_Dore VARCHAR(50) NOT NULL,
    Sharh_Dore VARCHAR(100),
    Date_S VARCHAR(10),
    Date_E VARCHAR(10),
    Path VARCHAR(255),
    Date_Create TIMESTAMP,
    Name_Data_Dore VARCHAR(100)
);
CREATE UNIQUE INDEX IX_H_Dore ON H_Dore (Code_Dore);
