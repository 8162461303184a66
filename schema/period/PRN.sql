-- Print header: one row per report kind and per workstation (WorkstationNo
-- is the session's number), rewritten just before each print of that kind.
CREATE TABLE PRN (
    WorkstationNo INTEGER NOT NULL,
    Noe_PRN INTEGER NOT NULL,
    ID_Str INTEGER,
    id INTEGER,
    Code_User INTEGER,
    Name_User VARCHAR(50),
    Company VARCHAR(100),
    Add_Co VARCHAR(255),
    Date_P VARCHAR(10),
    Titr VARCHAR(255),
    Name_P VARCHAR(100),
    Matn VARCHAR(1000),
    Matn1 VARCHAR(1000),
    Matn2 VARCHAR(1000),
    Emza1 VARCHAR(100),
    Emza2 VARCHAR(100),
    Emza3 VARCHAR(100),
    Emza4 VARCHAR(100),
    PRIMARY KEY (WorkstationNo, Noe_PRN)
);
