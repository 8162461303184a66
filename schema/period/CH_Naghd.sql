-- Cash documents with their box title and their treasury voucher (the
-- K_Sanad row of the document's kind linked through ID_N); a document
-- without a voucher is listed with ID_SK null.
CREATE VIEW CH_Naghd AS
SELECT n.ID_N, n.Code_N, n.Noe_N, n.Babat, n.Price, n.Date_N, b.Onvan_SB, k.ID_SK
FROM K_Naghd n
LEFT JOIN K_Sandogh b ON b.ID_SB = n.ID_SB
LEFT JOIN K_Sanad k ON k.ID_N = n.ID_N AND k.Noe_SK = n.Noe_N;
