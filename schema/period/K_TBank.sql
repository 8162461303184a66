-- Banks as institutions, without branches. Bank accounts and received
-- checks refer to a bank by ID_TB; the keys refuse deleting a bank in use.
CREATE TABLE K_TBank (
    ID_TB {{IDENTITY}},
    Name_TB VARCHAR(50) NOT NULL
);
