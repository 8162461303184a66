-- Treasury print settings: one row per period, the first one read. The
-- columns after the key are written by position, so their order is fixed.
-- TSec is the fixed security code or the running counter, advanced in the
-- database itself so two workstations never print the same value. BYad is
-- a flag (0 or 1).
CREATE TABLE K_Setting (
    ID_KS {{IDENTITY}},
    Company_Name VARCHAR(50),
    Tozih VARCHAR(50),
    Babat VARCHAR(50),
    Adad VARCHAR(2),
    Harf VARCHAR(50),
    Skin VARCHAR(50),
    FSec SMALLINT NOT NULL DEFAULT 0,
    TSec INTEGER NOT NULL DEFAULT 0,
    BYad SMALLINT NOT NULL DEFAULT 0
);
