-- Warehouses with the account pairs their goods post to. The first four
-- columns are addressed by position. Account columns hold Norek.ID_H, the
-- sub-heading columns H_Sarfasl_H.ID_SFH; both are registered with the
-- accounts engine as references, so an account in use here is not deleted.
CREATE TABLE A_TAnbar (
    ID_AN {{IDENTITY}},
    Code_AN VARCHAR(2) NOT NULL,
    Name_AN VARCHAR(50) NOT NULL,
    BGN SMALLINT NOT NULL DEFAULT 0,
    ID_Pr INTEGER,
    ID_H_Kharid INTEGER,
    ID_SFH_Kharid INTEGER,
    ID_H_K_Takhfif INTEGER,
    ID_SFH_K_Takhfif INTEGER,
    ID_H_Baha INTEGER,
    ID_SFH_Baha INTEGER,
    ID_H_Forosh INTEGER,
    ID_SFH_Forosh INTEGER,
    ID_H_F_Takhfif INTEGER,
    ID_SFH_F_Takhfif INTEGER,
    ID_H_F_Daramad INTEGER,
    ID_SFH_F_Daramad INTEGER,
    ID_H_Zayeat INTEGER,
    ID_SFH_Zayeat INTEGER,
    ID_H_K_Hazine INTEGER,
    ID_SFH_K_Hazine INTEGER
);
CREATE UNIQUE INDEX IX_A_TAnbar_Code_AN ON A_TAnbar (Code_AN);
