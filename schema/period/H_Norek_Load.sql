-- Accounts with their level number and, for level-1 accounts, the name of
-- their kind: what the account browser reads level by level.
CREATE VIEW H_Norek_Load AS
SELECT n.ID_H, n.Code_H, n.Name_H, n.Code_HT, n.Code_GH, s.Code_ST, k.Name_Noe, n.ID_ST, n.ID_Noe
FROM Norek n
LEFT JOIN H_Sath s ON s.ID_ST = n.ID_ST
LEFT JOIN H_NNorek k ON k.ID_Noe = n.ID_Noe;
