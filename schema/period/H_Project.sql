-- Projects. ID_Pr is what voucher lines store; the row with id 0, when a
-- database has one, stands for "none" and is never counted as a project.
CREATE TABLE H_Project (
    ID_Pr {{IDENTITY}},
    Code_Pr INTEGER NOT NULL,
    Name_Pr VARCHAR(50) NOT NULL,
    Sharh_Pr VARCHAR(100)
);
CREATE UNIQUE INDEX IX_H_Project_Code_Pr ON H_Project (Code_Pr);
