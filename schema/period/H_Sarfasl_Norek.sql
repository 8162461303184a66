-- One row per link with the heading and the account. The list dialog reads
-- the first three columns by position: ID_SFH, Code_SF, Name_SF.
CREATE VIEW H_Sarfasl_Norek AS
SELECT l.ID_SFH, s.Code_SF, s.Name_SF, l.ID_SF, l.ID_H, a.Code_H, a.Name_Kol
FROM H_Sarfasl_H l
JOIN H_Sarfasl s ON s.ID_SF = l.ID_SF
LEFT JOIN H_Norek_Name a ON a.ID_H = l.ID_H;
