-- Each leaf with its book, the book's bank account (Bsho: bank name,
-- " شعبه ", branch) and the book's layout; a book without a layout still
-- shows its leaves (Name_Ds null), since issuing needs the row.
CREATE VIEW CH_Onvan AS
SELECT c.ID_CH, c.ID_NC, c.Code_CH, c.ID_D, d.Name_D, d.ID_B, b.NNorek,
       t.Name_TB || ' شعبه ' || b.Shobe AS Bsho, ds.Name_Ds
FROM K_Checks c
JOIN K_Daste d ON d.ID_D = c.ID_D
JOIN K_Bank b ON b.ID_B = d.ID_B
LEFT JOIN K_TBank t ON t.ID_TB = b.ID_TB
LEFT JOIN K_Desing ds ON ds.ID_Ds = d.ID_Ds;
