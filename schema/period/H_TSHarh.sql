-- Ready-made line descriptions, read and written by position: the key,
-- then the text.
CREATE TABLE H_TSHarh (
    ID_HSH {{IDENTITY}},
    Sharh_HSH VARCHAR(50) NOT NULL
);
