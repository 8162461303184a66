-- The year-end vouchers of the period: which voucher is a closing (1), an
-- opening (2) or a profit-and-loss (3) voucher, so that a second run is
-- noticed before it writes another. Code_Dore is the other period of a
-- closing or an opening voucher. The mark goes with its voucher.
CREATE TABLE H_Sanad_Payan (
    ID_S INTEGER NOT NULL PRIMARY KEY CONSTRAINT FK_H_Sanad_Payan_Sanad REFERENCES Sanad (ID_S) ON DELETE CASCADE,
    Noe_P SMALLINT NOT NULL,
    Code_Dore INTEGER
);
