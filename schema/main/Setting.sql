-- Company settings: one row, kept so by a key on a constant.
CREATE TABLE Setting (
    Name_Company VARCHAR(50),
    Company_Add VARCHAR(200),
    ID_H_S SMALLINT,
    ID_Dore INTEGER,
    Back_Dir VARCHAR(255),
    Auto_Back SMALLINT NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IX_Setting_One ON Setting ((1));
