-- Upgrade state of a database: one row, the date of the last step applied
-- and the version of the program that last wrote the row.
CREATE TABLE Version (
    Date_Up VARCHAR(10) NOT NULL,
    DT_UP TIMESTAMP NOT NULL,
    Version VARCHAR(10) NOT NULL
);
