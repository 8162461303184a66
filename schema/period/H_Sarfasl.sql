-- Sub-headings. The row with ID_SF 0 is a placeholder that no list shows.
CREATE TABLE H_Sarfasl (
    ID_SF {{IDENTITY}},
    Code_SF VARCHAR(10) NOT NULL,
    Name_SF VARCHAR(50) NOT NULL,
    Sharh_SF VARCHAR(100)
);
CREATE UNIQUE INDEX IX_H_Sarfasl_Code_SF ON H_Sarfasl (Code_SF);
INSERT INTO H_Sarfasl (ID_SF, Code_SF, Name_SF) VALUES (0, '0', '');
