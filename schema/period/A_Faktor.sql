-- Invoices: purchase (Noe_F 1), sale (2), purchase return (6), sales return
-- (7) and pro-forma (10). The first ten columns of A_Faktor and columns 1 to
-- 7 of A_FFaktor are written by position, so their order is fixed. A number
-- repeats only across kinds (IX_A_Faktor); SN is the kind digit(s) followed
-- by the number as typed. Lines and costs go with their invoice. The tax
-- columns come with the upgrade step of 1388/09/01.
CREATE TABLE A_Faktor (
    ID_F {{IDENTITY}},
    Code_F INTEGER NOT NULL,
    Date_F VARCHAR(10) NOT NULL,
    SN_F VARCHAR(20),
    ID_HT INTEGER NOT NULL CONSTRAINT FK_A_Faktor_H_TNorek REFERENCES H_TNorek (ID_HT),
    Takhfif_Kol BIGINT NOT NULL DEFAULT 0,
    Matn VARCHAR(150) NOT NULL DEFAULT '',
    Noe_F SMALLINT NOT NULL,
    ID_U INTEGER,
    SN VARCHAR(20),
    ID_S INTEGER,
    ID_Pr INTEGER CONSTRAINT FK_A_Faktor_H_Project REFERENCES H_Project (ID_Pr),
    ID_hz INTEGER CONSTRAINT FK_A_Faktor_H_Hazine REFERENCES H_Hazine (ID_Hz),
    ID_HV INTEGER CONSTRAINT FK_A_Faktor_A_Vizitor REFERENCES A_Vizitor (ID_HV),
    Price_Viz BIGINT NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IX_A_Faktor ON A_Faktor (Noe_F, Code_F);
CREATE INDEX IX_A_Faktor_Date ON A_Faktor (Noe_F, Date_F);
CREATE INDEX IX_A_Faktor_ID_HT ON A_Faktor (ID_HT);
CREATE INDEX IX_A_Faktor_ID_HV ON A_Faktor (ID_HV);

CREATE TABLE A_FFaktor (
    ID_FF {{IDENTITY}},
    ID_F INTEGER NOT NULL CONSTRAINT FK_A_FFaktor_A_Faktor REFERENCES A_Faktor (ID_F) ON DELETE CASCADE,
    ID_K INTEGER NOT NULL CONSTRAINT FK_A_FFaktor_A_Kala REFERENCES A_Kala (ID_K),
    Num_K DOUBLE PRECISION NOT NULL DEFAULT 0,
    Price BIGINT NOT NULL DEFAULT 0,
    Takhfif BIGINT NOT NULL DEFAULT 0,
    Noe_FF SMALLINT NOT NULL,
    Price_M BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX IX_A_FFaktor_ID_F ON A_FFaktor (ID_F);
-- Covers the moving-average cost and the stock on hand of one item.
CREATE INDEX IX_A_FFaktor_Item ON A_FFaktor (ID_K, Noe_FF, ID_F, Num_K, Price_M);

-- The one row of invoice settings: discount accounts, tax and duty accounts
-- and rates (added by the upgrade step of 1388/09/01), and the print texts.
CREATE TABLE A_Setting (
    ID_ST INTEGER NOT NULL DEFAULT 1,
    ID_K_H_Takh INTEGER CONSTRAINT FK_A_Setting_Norek_K REFERENCES Norek (ID_H),
    ID_K_SFH_Takh INTEGER CONSTRAINT FK_A_Setting_H_Sarfasl_H_K REFERENCES H_Sarfasl_H (ID_SFH),
    ID_F_H_Takh INTEGER CONSTRAINT FK_A_Setting_Norek_F REFERENCES Norek (ID_H),
    ID_F_SFH_Takh INTEGER CONSTRAINT FK_A_Setting_H_Sarfasl_H_F REFERENCES H_Sarfasl_H (ID_SFH),
    TopTitr VARCHAR(50),
    Titr VARCHAR(50),
    Matn1 VARCHAR(100),
    Matn2 VARCHAR(100),
    Emza1 VARCHAR(60),
    Emza2 VARCHAR(60),
    Emza3 VARCHAR(60)
);
-- At most one row: every reader takes the first.
CREATE UNIQUE INDEX IX_A_Setting_One ON A_Setting (ID_ST);
