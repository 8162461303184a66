-- The day sums of A_Kala_Rooz per item and month ('YYYY/MM'): quantity and
-- value of every counted movement of the month. Recomputed from its day
-- rows whenever one of them changes.
CREATE TABLE A_Kala_Mah (
    ID_K INTEGER NOT NULL,
    Mah_KM VARCHAR(7) NOT NULL,
    Num_KM DOUBLE PRECISION NOT NULL DEFAULT 0,
    Price_KM DOUBLE PRECISION NOT NULL DEFAULT 0,
    CONSTRAINT PK_A_Kala_Mah PRIMARY KEY (ID_K, Mah_KM)
);
