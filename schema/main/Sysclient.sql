-- Workstations allowed to connect; sysCom holds the enciphered host name.
CREATE TABLE Sysclient (
    sysid {{IDENTITY}},
    sysCom VARCHAR(100) NOT NULL,
    Vahed VARCHAR(50) NOT NULL,
    idsys VARCHAR(36),
    TimeMin SMALLINT NOT NULL,
    TimeMax SMALLINT NOT NULL
);
-- The workstation check finds a computer by its stored name.
CREATE UNIQUE INDEX IX_Sysclient_sysCom ON Sysclient (sysCom);
