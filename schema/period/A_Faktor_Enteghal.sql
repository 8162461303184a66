-- The invoices a stock carry-over wrote: its closing sale in the period
-- carried from (Noe_E 1), its opening purchase in the period carried into
-- (Noe_E 2). Code_Dore is the other period; Run_E is the same on both
-- invoices of one run, so an opening whose closing never committed is
-- found. The mark goes with its invoice.
CREATE TABLE A_Faktor_Enteghal (
    ID_F INTEGER NOT NULL PRIMARY KEY CONSTRAINT FK_A_Faktor_Enteghal_A_Faktor REFERENCES A_Faktor (ID_F) ON DELETE CASCADE,
    Noe_E SMALLINT NOT NULL,
    Code_Dore INTEGER NOT NULL,
    Run_E VARCHAR(40) NOT NULL
);
CREATE INDEX IX_A_Faktor_Enteghal_Run ON A_Faktor_Enteghal (Code_Dore, Noe_E, Run_E);
