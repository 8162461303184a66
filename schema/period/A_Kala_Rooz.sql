-- Stock movements summed per item and date, so that a sale reads a few rows
-- per item instead of every line of the year: the signed quantity and value
-- (Num_K x Price_M) of the day's counted invoice and note lines, and the
-- same without the day's sales (a sale is valued at the average after the
-- other movements of its day). A row stands while its day has a counted
-- line; the invoices engine recomputes it whenever a line of that day is
-- written, removed, re-dated or re-costed.
CREATE TABLE A_Kala_Rooz (
    ID_K INTEGER NOT NULL,
    Date_KR VARCHAR(10) NOT NULL,
    Num_KR DOUBLE PRECISION NOT NULL DEFAULT 0,
    Price_KR DOUBLE PRECISION NOT NULL DEFAULT 0,
    NumBF_KR DOUBLE PRECISION NOT NULL DEFAULT 0,
    PriceBF_KR DOUBLE PRECISION NOT NULL DEFAULT 0,
    CONSTRAINT PK_A_Kala_Rooz PRIMARY KEY (ID_K, Date_KR)
);
