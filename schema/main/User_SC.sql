-- Shortcut buttons of each user; read by position, so the order of the
-- columns is fixed. At most one row per user and button.
CREATE TABLE User_SC (
    ID_SC {{IDENTITY}},
    ID_U INTEGER NOT NULL,
    Index_Sc SMALLINT NOT NULL,
    Caption VARCHAR(50),
    ToolTip VARCHAR(50),
    Name_Form VARCHAR(50),
    UNIQUE (ID_U, Index_Sc)
);
