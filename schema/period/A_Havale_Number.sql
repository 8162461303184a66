-- The note number apart from its kind: unique per kind. Code_AH (the kind
-- digit followed by the number) is derived from the two by the saves. Rows
-- written without a number (0) are left out of the key.
ALTER TABLE A_Havale ADD COLUMN Num_AH INTEGER NOT NULL DEFAULT 0;
CREATE UNIQUE INDEX IX_A_Havale_Noe_Num ON A_Havale (Noe, Num_AH) WHERE Num_AH > 0;
