-- Value-added tax and municipal duty: their accounts and rates in the
-- invoice settings, and on each invoice the flag and the two amounts as the
-- save computed them (the posting posts them as stored). A settings row
-- without rates gets 0.
ALTER TABLE A_Setting ADD COLUMN ID_H_ML INTEGER CONSTRAINT FK_A_Setting_Norek_ML REFERENCES Norek (ID_H);
ALTER TABLE A_Setting ADD COLUMN ID_H_AS INTEGER CONSTRAINT FK_A_Setting_Norek_AS REFERENCES Norek (ID_H);
ALTER TABLE A_Setting ADD COLUMN ID_SFH_ML INTEGER CONSTRAINT FK_A_Setting_H_Sarfasl_H_ML REFERENCES H_Sarfasl_H (ID_SFH);
ALTER TABLE A_Setting ADD COLUMN ID_SFH_AS INTEGER CONSTRAINT FK_A_Setting_H_Sarfasl_H_AS REFERENCES H_Sarfasl_H (ID_SFH);
ALTER TABLE A_Setting ADD COLUMN Per_AS DOUBLE PRECISION NOT NULL DEFAULT 0;
ALTER TABLE A_Setting ADD COLUMN Per_ML DOUBLE PRECISION NOT NULL DEFAULT 0;
ALTER TABLE A_Faktor ADD COLUMN Is_ML SMALLINT NOT NULL DEFAULT 0;
ALTER TABLE A_Faktor ADD COLUMN Price_AS BIGINT;
ALTER TABLE A_Faktor ADD COLUMN Price_ML BIGINT;
