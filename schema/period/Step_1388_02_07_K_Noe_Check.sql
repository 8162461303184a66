-- The lost and void states of received checks, at each of the three places.
INSERT INTO K_Noe_Check (ID_NC, Name_Noe) VALUES (14, 'مفقودي') ON CONFLICT (ID_NC) DO UPDATE SET Name_Noe = excluded.Name_Noe;
INSERT INTO K_Noe_Check (ID_NC, Name_Noe) VALUES (24, 'مفقودي') ON CONFLICT (ID_NC) DO UPDATE SET Name_Noe = excluded.Name_Noe;
INSERT INTO K_Noe_Check (ID_NC, Name_Noe) VALUES (34, 'مفقودي') ON CONFLICT (ID_NC) DO UPDATE SET Name_Noe = excluded.Name_Noe;
INSERT INTO K_Noe_Check (ID_NC, Name_Noe) VALUES (15, 'ابطالي') ON CONFLICT (ID_NC) DO UPDATE SET Name_Noe = excluded.Name_Noe;
INSERT INTO K_Noe_Check (ID_NC, Name_Noe) VALUES (25, 'ابطالي') ON CONFLICT (ID_NC) DO UPDATE SET Name_Noe = excluded.Name_Noe;
INSERT INTO K_Noe_Check (ID_NC, Name_Noe) VALUES (35, 'ابطالي') ON CONFLICT (ID_NC) DO UPDATE SET Name_Noe = excluded.Name_Noe;
