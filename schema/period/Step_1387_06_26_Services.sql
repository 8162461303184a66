-- Service kinds, service invoices and their lines. A kind is keyed by the
-- number the user types; renumbering it carries the invoice lines along,
-- and a kind that a line names is not deleted. Deleting an invoice deletes
-- its lines. The invoice number is unique over all service invoices. The
-- voucher lines of an invoice are written by the services engine (source
-- 40), not by a procedure of the database.
CREATE TABLE KH_SHarh (
    Code_KHS INTEGER NOT NULL CONSTRAINT PK_KH_SHarh PRIMARY KEY,
    Name_KHS VARCHAR(50) NOT NULL,
    ID_H INTEGER NOT NULL CONSTRAINT FK_KH_SHarh_Norek REFERENCES Norek (ID_H),
    ID_SFH INTEGER CONSTRAINT FK_KH_SHarh_H_Sarfasl_H REFERENCES H_Sarfasl_H (ID_SFH),
    ID_Pr INTEGER CONSTRAINT FK_KH_SHarh_H_Project REFERENCES H_Project (ID_Pr),
    ID_Hz INTEGER CONSTRAINT FK_KH_SHarh_H_Hazine REFERENCES H_Hazine (ID_Hz)
);
CREATE TABLE KH_Khadamat (
    ID_KH {{IDENTITY}},
    Code_KH INTEGER NOT NULL,
    Date_KH VARCHAR(10) NOT NULL,
    SN_F VARCHAR(7) NOT NULL,
    ID_HT INTEGER NOT NULL CONSTRAINT FK_KH_Khadamat_H_TNOrek REFERENCES H_TNorek (ID_HT),
    Matn VARCHAR(50) NOT NULL,
    Takhfif BIGINT NOT NULL,
    ID_U SMALLINT NOT NULL,
    BGN SMALLINT NOT NULL DEFAULT 0,
    ID_HV INTEGER CONSTRAINT FK_KH_Khadamat_A_Vizitor REFERENCES A_Vizitor (ID_HV),
    Price_Viz BIGINT DEFAULT 0,
    ID_Pr INTEGER CONSTRAINT FK_KH_Khadamat_H_Project REFERENCES H_Project (ID_Pr),
    ID_Hz INTEGER CONSTRAINT FK_KH_Khadamat_H_Hazine REFERENCES H_Hazine (ID_Hz)
);
CREATE UNIQUE INDEX IX_KH_Khadamat ON KH_Khadamat (Code_KH);
CREATE TABLE KH_KKhadamat (
    ID_KK {{IDENTITY}},
    ID_KH INTEGER NOT NULL CONSTRAINT FK_KH_KKhadamat_KH_Khadamat REFERENCES KH_Khadamat (ID_KH)
        ON DELETE CASCADE ON UPDATE CASCADE,
    Code_KHS INTEGER NOT NULL CONSTRAINT FK_KH_KKhadamat_KH_SHarh REFERENCES KH_SHarh (Code_KHS) ON UPDATE CASCADE,
    Sharh VARCHAR(100) NOT NULL,
    Price BIGINT NOT NULL,
    num SMALLINT NOT NULL
);
CREATE INDEX IX_KH_KKhadamat_ID_KH ON KH_KKhadamat (ID_KH);
CREATE INDEX IX_KH_KKhadamat_Code_KHS ON KH_KKhadamat (Code_KHS);

-- One row per service invoice for the document list: the header, the
-- party's name and the invoice total (price times quantity over its lines).
-- The list shows Price less takhfif as the amount.
CREATE VIEW KH_Khadamat_SMA AS
SELECT K.ID_KH, K.Code_KH, K.Date_KH, K.SN_F, K.Matn, COALESCE(L.Price, 0) AS Price, K.Takhfif AS takhfif,
       T.Name_HT, K.ID_HT, T.Code_HT, K.ID_HV, K.Price_Viz
FROM KH_Khadamat K
INNER JOIN H_TNorek T ON T.ID_HT = K.ID_HT
LEFT JOIN (SELECT ID_KH, SUM(Price * num) AS Price FROM KH_KKhadamat GROUP BY ID_KH) L ON L.ID_KH = K.ID_KH;

-- The printed service invoice: one row per line, in stored order, with the
-- invoice header, its party and the invoice's totals on every row.
CREATE VIEW KH_Rpt_FKhadamat AS
SELECT K.ID_KH, K.Code_KH, K.Date_KH, K.SN_F, K.Matn, K.Takhfif, K.Price_Viz,
       T.Code_HT, T.Name_HT, T.Tel, T.ADD_HT,
       L.ID_KK, L.Code_KHS, S.Name_KHS, L.Sharh, L.Price, L.num, L.Price * L.num AS Jame,
       Tot.Jame_Kol, Tot.Jame_Kol - K.Takhfif AS Mandeh
FROM KH_Khadamat K
INNER JOIN H_TNorek T ON T.ID_HT = K.ID_HT
INNER JOIN KH_KKhadamat L ON L.ID_KH = K.ID_KH
INNER JOIN KH_SHarh S ON S.Code_KHS = L.Code_KHS
INNER JOIN (SELECT ID_KH, SUM(Price * num) AS Jame_Kol FROM KH_KKhadamat GROUP BY ID_KH) Tot ON Tot.ID_KH = K.ID_KH;
