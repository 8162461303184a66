-- Voucher headers. The first five columns are written by position, so
-- their order is fixed. Code_S is unique in the period: a new voucher takes
-- its number inside the saving transaction. BGN: 1 temporary, 2
-- definitive, 3 permanent. Source: the issuer of the header (90 for the
-- voucher window).
CREATE TABLE Sanad (
    ID_S {{IDENTITY}},
    Code_S INTEGER NOT NULL,
    Date_S VARCHAR(10) NOT NULL,
    Sharh_S VARCHAR(150),
    ID_U SMALLINT,
    BGN SMALLINT NOT NULL DEFAULT 1,
    Source SMALLINT NOT NULL DEFAULT 90
);
CREATE UNIQUE INDEX IX_Sanad_Code_S ON Sanad (Code_S);
CREATE INDEX IX_Sanad_Date_S ON Sanad (Date_S, Code_S);
