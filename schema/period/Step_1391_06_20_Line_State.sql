-- A period whose lines did not carry their voucher's state and date: the
-- routine has added and filled BGN_SS and Date_SS; this brings the indexes
-- and drops the views that the template's files then make again.
CREATE INDEX IF NOT EXISTS IX_SSanad_Posted ON SSanad (ID_H, ID_SFH, BGN_SS, Date_SS, Bed, Bes, ID_Pr, ID_Hz);
DROP INDEX IF EXISTS IX_SSanad_Document;
CREATE INDEX IX_SSanad_Document ON SSanad (ID_SA, Source) WHERE ID_SA IS NOT NULL;
DROP INDEX IF EXISTS IX_Sanad_Date_S;
CREATE INDEX IX_Sanad_Date_S ON Sanad (Date_S, Code_S);
-- The cash document list reads a kind in date order.
CREATE INDEX IF NOT EXISTS IX_K_Naghd_Date ON K_Naghd (Noe_N, Date_N, ID_N);
DROP VIEW IF EXISTS H_L_Sanad;
DROP VIEW IF EXISTS TrZ_Kol;
