-- Check books: one per consecutive range of serials of one bank account.
-- The book's title is not unique; ID_Ds names the layout its checks print
-- with. BGN is written 0 and read by nothing.
CREATE TABLE K_Daste (
    ID_D {{IDENTITY}},
    Name_D VARCHAR(30) NOT NULL,
    ID_B INTEGER NOT NULL CONSTRAINT FK_K_Daste_K_Bank REFERENCES K_Bank (ID_B),
    ID_Ds INTEGER CONSTRAINT FK_K_Daste_K_Desing REFERENCES K_Desing (ID_Ds),
    BGN SMALLINT NOT NULL DEFAULT 0
);
CREATE INDEX IX_K_Daste_ID_B ON K_Daste (ID_B);
