-- Account levels of the period. Written and read by position, so the order
-- of the columns is fixed. Code_ST numbers the levels 1..n in order; Len_ST
-- is the length of an account's own code segment on that level.
CREATE TABLE H_Sath (
    ID_ST {{IDENTITY}},
    Code_ST INTEGER NOT NULL,
    Name_ST VARCHAR(50) NOT NULL,
    Len_ST SMALLINT NOT NULL CHECK (Len_ST BETWEEN 1 AND 9),
    Color_ST INTEGER NOT NULL DEFAULT 0
);
