-- Cash boxes with their three account pairs: cash, received documents
-- (checks held in the box) and memorandum. Code_SB is the numeric value of
-- the typed code. Account columns are registered references, like those of
-- the bank accounts.
CREATE TABLE K_Sandogh (
    ID_SB {{IDENTITY}},
    Code_SB DOUBLE PRECISION NOT NULL DEFAULT 0,
    Onvan_SB VARCHAR(50) NOT NULL,
    Name_SB VARCHAR(50) NOT NULL DEFAULT '',
    Min_SB BIGINT NOT NULL DEFAULT 0,
    Max_SB BIGINT NOT NULL DEFAULT 0,
    BGN SMALLINT NOT NULL DEFAULT 0,
    ID_H INTEGER,
    ID_SFH INTEGER,
    ID_H_D INTEGER,
    ID_SFH_D INTEGER,
    ID_H_E INTEGER,
    ID_SFH_E INTEGER
);
