-- Links of sub-headings to accounts. ID_SFH is what voucher lines and the
-- posting settings of the other modules store; one link per heading and
-- account.
CREATE TABLE H_Sarfasl_H (
    ID_SFH {{IDENTITY}},
    ID_SF INTEGER NOT NULL CONSTRAINT FK_H_Sarfasl_H_H_Sarfasl REFERENCES H_Sarfasl (ID_SF),
    ID_H INTEGER NOT NULL CONSTRAINT FK_H_Sarfasl_H_Norek REFERENCES Norek (ID_H),
    CONSTRAINT IX_H_Sarfasl_H UNIQUE (ID_SF, ID_H)
);
CREATE INDEX IX_H_Sarfasl_H_ID_H ON H_Sarfasl_H (ID_H);
