-- Item-group levels. Code_SG is kept 1..n without gaps; a group refers to
-- its level by ID_SG, so renumbering moves no group.
CREATE TABLE A_SathGroh (
    ID_SG {{IDENTITY}},
    Code_SG INTEGER NOT NULL,
    Name_SG VARCHAR(50) NOT NULL,
    Len_SG SMALLINT NOT NULL,
    Color_SG INTEGER NOT NULL DEFAULT 0
);
