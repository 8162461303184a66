-- Treasury voucher headers. Code_SK is unique in the period and taken
-- inside the saving transaction. BGN is the generation of the check the
-- voucher belongs to (0 for cash documents and deposits), not a voucher
-- state. Exactly one link column names the document: ID_CH an issued leaf,
-- ID_CV a received check, ID_N a cash document, ID_Vr a deposit.
CREATE TABLE K_Sanad (
    ID_SK {{IDENTITY}},
    Code_SK INTEGER NOT NULL,
    Date_SK VARCHAR(10) NOT NULL,
    Sharh_SK VARCHAR(150),
    ID_U INTEGER,
    BGN INTEGER NOT NULL DEFAULT 0,
    Noe_SK SMALLINT NOT NULL,
    ID_CH INTEGER,
    ID_CV INTEGER CONSTRAINT FK_K_Sanad_K_VCheck REFERENCES K_VCheck (ID_CV),
    ID_N INTEGER,
    ID_Vr INTEGER
);
CREATE UNIQUE INDEX IX_K_Sanad_Code_SK ON K_Sanad (Code_SK);
CREATE INDEX IX_K_Sanad_ID_CH ON K_Sanad (ID_CH, BGN, Noe_SK);
CREATE INDEX IX_K_Sanad_ID_CV ON K_Sanad (ID_CV, BGN, Noe_SK);
CREATE INDEX IX_K_Sanad_ID_N ON K_Sanad (ID_N);
CREATE INDEX IX_K_Sanad_ID_Vr ON K_Sanad (ID_Vr);
