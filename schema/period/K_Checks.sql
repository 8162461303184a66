-- The leaves of the check books, one per serial. A blank leaf has state 0,
-- amount 0, its serial and its book. BGN counts the leaf's lives: each issue
-- raises it, and every treasury voucher of that issue carries it. An
-- undated check keeps Date_V null.
-- ID_B is the book's bank account, written with the leaf so that one key
-- holds a serial once per bank account, also against a book another
-- workstation has not committed yet. Twin is 0 but for the repeats an old
-- book held before the key (numbered 1, 2, ... beside the leaf that kept 0);
-- a leaf loaded from an old backup has no ID_B until the upgrade fills it.
CREATE TABLE K_Checks (
    ID_CH {{IDENTITY}},
    ID_D INTEGER NOT NULL CONSTRAINT FK_K_Checks_K_Daste REFERENCES K_Daste (ID_D) ON DELETE CASCADE,
    Code_CH BIGINT NOT NULL,
    ID_NC SMALLINT NOT NULL DEFAULT 0 CONSTRAINT FK_K_Checks_K_Noe_Check REFERENCES K_Noe_Check (ID_NC),
    BGN INTEGER NOT NULL DEFAULT 0,
    Vajh VARCHAR(50),
    Babat VARCHAR(200),
    Price BIGINT NOT NULL DEFAULT 0,
    Date_S VARCHAR(10),
    Date_V VARCHAR(10),
    ID_B INTEGER,
    Twin SMALLINT NOT NULL DEFAULT 0
);
CREATE INDEX IX_K_Checks_ID_D ON K_Checks (ID_D, Code_CH);
CREATE INDEX IX_K_Checks_Date_V ON K_Checks (Date_V);
CREATE UNIQUE INDEX IX_K_Checks_Serial ON K_Checks (ID_B, Code_CH, Twin);
-- The register's order: its pages are read from a key on.
CREATE INDEX IX_K_Checks_Order ON K_Checks (Code_CH, ID_CH);
