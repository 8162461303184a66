-- Voucher lines, in ascending ID_SS within a voucher. The first six
-- columns are written by position. Zero ids (sub-heading, project, cost
-- centre, document, matching group) are stored as null. A line never
-- outlives its voucher: the voucher service deletes lines with the header,
-- and the key refuses a line of a missing voucher. BGN_SS and Date_SS are
-- the voucher's state and date, kept equal to the voucher's by the vouchers
-- engine, so that balances read the lines alone (IX_SSanad_Posted).
CREATE TABLE SSanad (
    ID_SS {{IDENTITY}},
    ID_S INTEGER NOT NULL CONSTRAINT FK_SSanad_Sanad REFERENCES Sanad (ID_S),
    ID_H INTEGER NOT NULL CONSTRAINT FK_SSanad_Norek REFERENCES Norek (ID_H),
    Sharh VARCHAR(250),
    Bed BIGINT NOT NULL DEFAULT 0,
    Bes BIGINT NOT NULL DEFAULT 0,
    ID_SFH INTEGER CONSTRAINT FK_SSanad_H_Sarfasl_H REFERENCES H_Sarfasl_H (ID_SFH),
    ID_Pr INTEGER CONSTRAINT FK_SSanad_H_Project REFERENCES H_Project (ID_Pr),
    ID_Hz INTEGER CONSTRAINT FK_SSanad_H_Hazine REFERENCES H_Hazine (ID_Hz),
    Source SMALLINT NOT NULL DEFAULT 90,
    Mach INTEGER CONSTRAINT FK_SSanad_HS_Mach REFERENCES HS_Mach (Mach),
    ID_SA INTEGER,
    BGN_SS SMALLINT,
    Date_SS VARCHAR(10)
);
CREATE INDEX IX_SSanad_ID_S ON SSanad (ID_S);
CREATE INDEX IX_SSanad_ID_H ON SSanad (ID_H);
-- Hand-made lines have no document and stay out of the document index.
CREATE INDEX IX_SSanad_Document ON SSanad (ID_SA, Source) WHERE ID_SA IS NOT NULL;
CREATE INDEX IX_SSanad_Posted ON SSanad (ID_H, ID_SFH, BGN_SS, Date_SS, Bed, Bes, ID_Pr, ID_Hz);
CREATE INDEX IX_SSanad_Mach ON SSanad (Mach);
