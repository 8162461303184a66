-- Sales agents with two account pairs: the payable account credited with
-- the commission (ID_H, ID_SFH) and the distribution-cost account debited
-- with it (ID_H2, ID_SFH2). The first six columns are addressed by
-- position. A code is a number of at most ten digits, one agent each.
CREATE TABLE A_Vizitor (
    ID_HV {{IDENTITY}},
    Code_HV BIGINT NOT NULL,
    Name_HV VARCHAR(50) NOT NULL DEFAULT '',
    Tel_HV VARCHAR(50),
    Mobile_HV VARCHAR(50),
    ADD_HV VARCHAR(50),
    BGN SMALLINT NOT NULL DEFAULT 0,
    ID_H INTEGER CONSTRAINT FK_A_Vizitor_Norek REFERENCES Norek (ID_H),
    ID_SFH INTEGER CONSTRAINT FK_A_Vizitor_H_Sarfasl_H REFERENCES H_Sarfasl_H (ID_SFH),
    ID_H2 INTEGER CONSTRAINT FK_A_Vizitor_Norek2 REFERENCES Norek (ID_H),
    ID_SFH2 INTEGER CONSTRAINT FK_A_Vizitor_H_Sarfasl_H2 REFERENCES H_Sarfasl_H (ID_SFH)
);
CREATE UNIQUE INDEX IX_A_Vizitor_Code_HV ON A_Vizitor (Code_HV);
