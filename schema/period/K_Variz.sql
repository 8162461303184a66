-- Cash deposits into the company's bank accounts: the slip number, date,
-- amount and description, the bank account, and the depositor's account.
-- The first six columns are read by position, so their order is fixed. The
-- deposit's treasury voucher (kind 200) names it by K_Sanad.ID_Vr.
CREATE TABLE K_Variz (
    ID_Vr {{IDENTITY}},
    SN_Vr VARCHAR(50) NOT NULL DEFAULT '',
    Date_Vr VARCHAR(10) NOT NULL,
    Price BIGINT NOT NULL DEFAULT 0,
    Matn VARCHAR(250),
    ID_B INTEGER NOT NULL CONSTRAINT FK_K_Variz_K_Bank REFERENCES K_Bank (ID_B),
    ID_H INTEGER NOT NULL,
    ID_SFH INTEGER,
    ID_Pr INTEGER,
    ID_Hz INTEGER
);
CREATE INDEX IX_K_Variz_ID_B ON K_Variz (ID_B);
CREATE INDEX IX_K_Variz_Date_Vr ON K_Variz (Date_Vr);
