-- One account's lines in the ledger's order (date, then line), so that the
-- ledger's first page is read along the index instead of sorting every line
-- of the account first.
CREATE INDEX IF NOT EXISTS IX_SSanad_Ledger ON SSanad (ID_H, Date_SS, ID_SS);
