-- The company's own bank accounts (Noe_B 0) with the four account pairs
-- the treasury vouchers post to: balance, checks payable, checks in
-- collection, memorandum. Account and sub-heading columns hold Norek.ID_H
-- and H_Sarfasl_H.ID_SFH; they are registered with the accounts engine as
-- references, so an account in use here is not deleted.
CREATE TABLE K_Bank (
    ID_B {{IDENTITY}},
    NNorek VARCHAR(13) NOT NULL,
    ID_TB INTEGER NOT NULL CONSTRAINT FK_K_Bank_K_TBank REFERENCES K_TBank (ID_TB),
    Shobe VARCHAR(50) NOT NULL,
    Tel VARCHAR(12) NOT NULL DEFAULT '',
    Add_B VARCHAR(100) NOT NULL DEFAULT '',
    Noe_B SMALLINT NOT NULL DEFAULT 0,
    ID_H INTEGER,
    ID_SFH INTEGER,
    ID_H_P INTEGER,
    ID_SFH_P INTEGER,
    ID_H_J INTEGER,
    ID_SFH_J INTEGER,
    ID_H_E INTEGER,
    ID_SFH_E INTEGER
);
CREATE INDEX IX_K_Bank_ID_TB ON K_Bank (ID_TB);
CREATE INDEX IX_K_Bank_NNorek ON K_Bank (NNorek);
