-- Received checks. The first nine columns are written by position, so
-- their order is fixed. BGN counts the check's lives: every treasury
-- voucher of the check carries the generation it was written in. Date_SR is
-- the due date, Date_V the date of the last event.
CREATE TABLE K_VCheck (
    ID_CV {{IDENTITY}},
    Code_B VARCHAR(20) NOT NULL DEFAULT '',
    ID_TB INTEGER NOT NULL CONSTRAINT FK_K_VCheck_K_TBank REFERENCES K_TBank (ID_TB),
    Shobe VARCHAR(50) NOT NULL DEFAULT '',
    Serial VARCHAR(20) NOT NULL DEFAULT '',
    Date_S VARCHAR(10) NOT NULL,
    Price BIGINT NOT NULL DEFAULT 0,
    ID_NC SMALLINT NOT NULL CONSTRAINT FK_K_VCheck_K_Noe_Check REFERENCES K_Noe_Check (ID_NC),
    Date_SR VARCHAR(10) NOT NULL,
    Atf INTEGER,
    Matn VARCHAR(250),
    ID_H INTEGER,
    ID_SFH INTEGER,
    BGN INTEGER NOT NULL DEFAULT 0,
    Date_V VARCHAR(10)
);
CREATE INDEX IX_K_VCheck_Date_SR ON K_VCheck (Date_SR);
CREATE INDEX IX_K_VCheck_ID_TB ON K_VCheck (ID_TB);
