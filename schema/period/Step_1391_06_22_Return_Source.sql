-- A return line keeps the line it takes goods back from, so what a line
-- can still take back is known. A source line that goes (its invoice
-- deleted or shortened) leaves the return line without a reference.
ALTER TABLE A_FFaktor ADD COLUMN Source_FF INTEGER CONSTRAINT FK_A_FFaktor_Source REFERENCES A_FFaktor (ID_FF) ON DELETE SET NULL;
CREATE INDEX IX_A_FFaktor_Source ON A_FFaktor (Source_FF, ID_F, Num_K) WHERE Source_FF IS NOT NULL;
