-- Every stock movement line carries its document's date, so that one
-- item's movements are read in date order along one index, without
-- joining every line to its document first (the stock card's first page
-- and its balance brought forward). Written with the line by every road
-- that writes lines or changes a document's date.
ALTER TABLE A_FFaktor ADD COLUMN Date_FF VARCHAR(10);
UPDATE A_FFaktor SET Date_FF = (SELECT f.Date_F FROM A_Faktor f WHERE f.ID_F = A_FFaktor.ID_F);
CREATE INDEX IX_A_FFaktor_Card ON A_FFaktor (ID_K, Date_FF, Noe_FF, ID_F, Num_K, Price_M, ID_FF);
ALTER TABLE A_HavaleS ADD COLUMN Date_SAH VARCHAR(10);
UPDATE A_HavaleS SET Date_SAH = (SELECT h.Date_AH FROM A_Havale h WHERE h.ID_AH = A_HavaleS.ID_AH);
CREATE INDEX IX_A_HavaleS_Card ON A_HavaleS (ID_K, Date_SAH, Noe_AH, ID_AH, Num_K, Price_M, ID_SAH);
