-- Treasury voucher lines, read in ID_SSK order. The treasury-side line
-- carries ID_B (a bank account or a cash box, by the voucher's kind); the
-- counter line has none. Zero ids are stored as null.
CREATE TABLE K_SSanad (
    ID_SSK {{IDENTITY}},
    ID_SK INTEGER NOT NULL CONSTRAINT FK_K_SSanad_K_Sanad REFERENCES K_Sanad (ID_SK) ON DELETE CASCADE ON UPDATE CASCADE,
    Bed BIGINT NOT NULL DEFAULT 0,
    Bes BIGINT NOT NULL DEFAULT 0,
    Sharh VARCHAR(250),
    ID_H INTEGER NOT NULL,
    ID_SFH INTEGER,
    ID_Pr INTEGER,
    ID_Hz INTEGER,
    ID_B INTEGER
);
CREATE INDEX IX_K_SSanad_ID_SK ON K_SSanad (ID_SK);
CREATE INDEX IX_K_SSanad_ID_B ON K_SSanad (ID_B);
