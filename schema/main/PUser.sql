-- Users of the program: login code, name, password in one-way form and the
-- eight rights strings, one character per menu item.
CREATE TABLE PUser (
    ID_U {{IDENTITY}},
    Code_U INTEGER NOT NULL,
    Name_U VARCHAR(50) NOT NULL,
    ID_S VARCHAR(200) NOT NULL DEFAULT '',
    Pass VARCHAR(36),
    EN_S VARCHAR(40) NOT NULL DEFAULT '',
    EN_H VARCHAR(40) NOT NULL DEFAULT '',
    EN_K VARCHAR(40) NOT NULL DEFAULT '',
    EN_A VARCHAR(40) NOT NULL DEFAULT '',
    EN_D VARCHAR(40) NOT NULL DEFAULT '',
    EN_R VARCHAR(40) NOT NULL DEFAULT '',
    EN_B VARCHAR(40) NOT NULL DEFAULT '',
    EN_G VARCHAR(40) NOT NULL DEFAULT '',
    ID_Dore INTEGER
);
-- The login finds a user by the code.
CREATE UNIQUE INDEX IX_PUser_Code_U ON PUser (Code_U);
