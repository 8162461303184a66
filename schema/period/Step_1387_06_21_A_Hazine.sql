-- Invoice cost types, keyed by the code the user types, and the cost lines
-- of invoices that name them. A new code of a cost type carries its cost
-- lines along; a cost type that a cost line names is not deleted. The
-- invoice it belongs to goes with its cost lines.
CREATE TABLE A_Hazine (
    Code_HF SMALLINT NOT NULL CONSTRAINT PK_A_Hazine PRIMARY KEY,
    Name_HF VARCHAR(50) NOT NULL,
    ID_H INTEGER NOT NULL CONSTRAINT FK_A_Hazine_Norek REFERENCES Norek (ID_H),
    ID_SFH INTEGER CONSTRAINT FK_A_Hazine_H_Sarfasl_H REFERENCES H_Sarfasl_H (ID_SFH),
    ID_Pr INTEGER CONSTRAINT FK_A_Hazine_H_Project REFERENCES H_Project (ID_Pr),
    ID_Hz INTEGER CONSTRAINT FK_A_Hazine_H_Hazine REFERENCES H_Hazine (ID_Hz)
);
CREATE TABLE A_FHazine (
    ID_HF {{IDENTITY}},
    Code_HF SMALLINT NOT NULL CONSTRAINT FK_A_FHazine_A_Hazine REFERENCES A_Hazine (Code_HF) ON UPDATE CASCADE,
    ID_F INTEGER NOT NULL CONSTRAINT FK_A_FHazine_A_Faktor REFERENCES A_Faktor (ID_F) ON DELETE CASCADE,
    Sharh VARCHAR(100) NOT NULL,
    Price BIGINT NOT NULL
);
CREATE INDEX IX_A_FHazine_ID_F ON A_FHazine (ID_F);
CREATE INDEX IX_A_FHazine_Code_HF ON A_FHazine (Code_HF);
