-- One row per link of a sub-heading to an account, with the heading's code
-- and name.
CREATE VIEW H_Sarfasl_Name AS
SELECT l.ID_SFH, l.ID_H, l.ID_SF, s.Code_SF, s.Name_SF
FROM H_Sarfasl_H l
JOIN H_Sarfasl s ON s.ID_SF = l.ID_SF;
