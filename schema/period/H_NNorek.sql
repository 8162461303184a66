-- Account kinds, carried by level-1 accounts only. The ids run 1, 2, 3 ...
-- without gaps (a list position p is stored as p + 1); the closing reads
-- 6 and 7 as income-statement kinds, the others as balance-sheet kinds.
CREATE TABLE H_NNorek (
    ID_Noe SMALLINT NOT NULL PRIMARY KEY,
    Name_Noe VARCHAR(50) NOT NULL
);
INSERT INTO H_NNorek (ID_Noe, Name_Noe) VALUES (1, 'دارايي هاي جاري');
INSERT INTO H_NNorek (ID_Noe, Name_Noe) VALUES (2, 'دارايي هاي غير جاري');
INSERT INTO H_NNorek (ID_Noe, Name_Noe) VALUES (3, 'بدهي هاي جاري');
INSERT INTO H_NNorek (ID_Noe, Name_Noe) VALUES (4, 'بدهي هاي غير جاري');
INSERT INTO H_NNorek (ID_Noe, Name_Noe) VALUES (5, 'حقوق صاحبان سهام');
INSERT INTO H_NNorek (ID_Noe, Name_Noe) VALUES (6, 'درآمدها');
INSERT INTO H_NNorek (ID_Noe, Name_Noe) VALUES (7, 'هزينه ها');
INSERT INTO H_NNorek (ID_Noe, Name_Noe) VALUES (8, 'حسابهاي انتظامي');
