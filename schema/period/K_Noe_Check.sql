-- Names of the check states. Issued checks: 0 blank, 1 issued, 2 cleared,
-- 3 returned, 4 lost, 5 void, 9 issued and cleared, 250 memorandum.
-- Received checks: the tens digit is the place (1 cash box, 2 handed over,
-- 3 at a bank), the units digit the event (1 arrived, 2 collected,
-- 3 returned, 4 lost, 5 void). The names of the lost and void states are
-- written by a dated step.
CREATE TABLE K_Noe_Check (
    ID_NC SMALLINT NOT NULL PRIMARY KEY,
    Name_Noe VARCHAR(50) NOT NULL DEFAULT ''
);
INSERT INTO K_Noe_Check (ID_NC, Name_Noe) VALUES (0, 'خام');
INSERT INTO K_Noe_Check (ID_NC, Name_Noe) VALUES (1, 'صدور');
INSERT INTO K_Noe_Check (ID_NC, Name_Noe) VALUES (2, 'پاس');
INSERT INTO K_Noe_Check (ID_NC, Name_Noe) VALUES (3, 'برگشت');
INSERT INTO K_Noe_Check (ID_NC, Name_Noe) VALUES (4, 'مفقود');
INSERT INTO K_Noe_Check (ID_NC, Name_Noe) VALUES (5, 'ابطال');
INSERT INTO K_Noe_Check (ID_NC, Name_Noe) VALUES (9, 'صدور و پاس');
INSERT INTO K_Noe_Check (ID_NC, Name_Noe) VALUES (250, 'انتظامي');
INSERT INTO K_Noe_Check (ID_NC, Name_Noe) VALUES (11, 'دريافتي');
INSERT INTO K_Noe_Check (ID_NC, Name_Noe) VALUES (12, 'وصولي');
INSERT INTO K_Noe_Check (ID_NC, Name_Noe) VALUES (13, 'برگشتي');
INSERT INTO K_Noe_Check (ID_NC, Name_Noe) VALUES (21, 'انتقالي');
INSERT INTO K_Noe_Check (ID_NC, Name_Noe) VALUES (23, 'برگشتي');
INSERT INTO K_Noe_Check (ID_NC, Name_Noe) VALUES (31, 'نزد بانك');
INSERT INTO K_Noe_Check (ID_NC, Name_Noe) VALUES (32, 'وصولي');
INSERT INTO K_Noe_Check (ID_NC, Name_Noe) VALUES (33, 'برگشتي');
