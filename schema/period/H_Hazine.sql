-- Cost centres. ID_Hz is what voucher lines store; as with projects the
-- id 0 means "none".
CREATE TABLE H_Hazine (
    ID_Hz {{IDENTITY}},
    Code_Hz INTEGER NOT NULL,
    Name_Hz VARCHAR(50) NOT NULL,
    Sharh_Hz VARCHAR(100)
);
CREATE UNIQUE INDEX IX_H_Hazine_Code_Hz ON H_Hazine (Code_Hz);
