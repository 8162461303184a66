-- Cash documents: payments (Noe_N 100) and receipts (101) out of and into
-- a cash box against one counter account. Code_N counts within its kind
-- from 100 and is taken inside the saving transaction under the unique
-- key. The document's treasury voucher names it in K_Sanad.ID_N.
CREATE TABLE K_Naghd (
    ID_N {{IDENTITY}},
    Code_N INTEGER NOT NULL,
    Noe_N SMALLINT NOT NULL,
    ID_SB INTEGER NOT NULL CONSTRAINT FK_K_Naghd_K_Sandogh REFERENCES K_Sandogh (ID_SB),
    Price BIGINT NOT NULL DEFAULT 0,
    Date_N VARCHAR(10) NOT NULL,
    Babat VARCHAR(50),
    Tavasot VARCHAR(50),
    ID_H INTEGER NOT NULL,
    ID_SFH INTEGER,
    ID_Pr INTEGER,
    ID_Hz INTEGER,
    ID_U INTEGER,
    BGN SMALLINT NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IX_K_Naghd_Code_N ON K_Naghd (Noe_N, Code_N);
CREATE INDEX IX_K_Naghd_ID_SB ON K_Naghd (ID_SB);
-- The document list reads a kind in date order.
CREATE INDEX IX_K_Naghd_Date ON K_Naghd (Noe_N, Date_N, ID_N);
