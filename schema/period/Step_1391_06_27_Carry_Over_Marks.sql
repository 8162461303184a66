-- The invoices a stock carry-over wrote carry a mark of their run, so an
-- opening whose closing never committed is found and removed.
CREATE TABLE IF NOT EXISTS A_Faktor_Enteghal (
    ID_F INTEGER NOT NULL PRIMARY KEY CONSTRAINT FK_A_Faktor_Enteghal_A_Faktor REFERENCES A_Faktor (ID_F) ON DELETE CASCADE,
    Noe_E SMALLINT NOT NULL,
    Code_Dore INTEGER NOT NULL,
    Run_E VARCHAR(40) NOT NULL
);
CREATE INDEX IF NOT EXISTS IX_A_Faktor_Enteghal_Run ON A_Faktor_Enteghal (Code_Dore, Noe_E, Run_E);
