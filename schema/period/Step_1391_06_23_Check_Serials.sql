-- One leaf per serial of a bank account. The step's routine has added and
-- filled ID_B and numbered the repeats an old book held before this runs.
CREATE UNIQUE INDEX IF NOT EXISTS IX_K_Checks_Serial ON K_Checks (ID_B, Code_CH, Twin);
-- The register's order: its pages are read from a key on.
CREATE INDEX IF NOT EXISTS IX_K_Checks_Order ON K_Checks (Code_CH, ID_CH);
