-- Matching groups: lines of one account that settle each other share a
-- group number in SSanad.Mach. A group is dissolved by clearing its lines
-- first and then deleting its row here.
CREATE TABLE HS_Mach (
    Mach {{IDENTITY}},
    ID_U SMALLINT NOT NULL
);
