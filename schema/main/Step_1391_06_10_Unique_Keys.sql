-- One user per login code, one row per workstation name, one company row.
-- The step's routine has settled what was stored twice before these run.
DROP INDEX IF EXISTS IX_PUser_Code_U;
CREATE UNIQUE INDEX IX_PUser_Code_U ON PUser (Code_U);
DROP INDEX IF EXISTS IX_Sysclient_sysCom;
CREATE UNIQUE INDEX IX_Sysclient_sysCom ON Sysclient (sysCom);
DROP INDEX IF EXISTS IX_Setting_One;
CREATE UNIQUE INDEX IX_Setting_One ON Setting ((1));
