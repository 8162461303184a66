-- Period codes stop being unique: a plain index replaces the unique one.
DROP INDEX IF EXISTS IX_H_Dore;
CREATE INDEX IX_H_Dore ON H_Dore (Code_Dore);
