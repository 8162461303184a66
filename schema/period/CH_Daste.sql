-- The check books with their bank account, for the book lists.
CREATE VIEW CH_Daste AS
SELECT d.ID_D, d.Name_D, d.ID_B, d.ID_Ds, b.NNorek
FROM K_Daste d
JOIN K_Bank b ON b.ID_B = d.ID_B;
