-- Cash deposits with their bank account's number and their treasury
-- voucher (the kind-200 K_Sanad row linked through ID_Vr); a deposit
-- without a voucher is listed with ID_SK null.
CREATE VIEW CH_Variz AS
SELECT v.ID_Vr, k.ID_SK, v.Matn, v.Price, v.Date_Vr, v.SN_Vr, b.NNorek
FROM K_Variz v
LEFT JOIN K_Bank b ON b.ID_B = v.ID_B
LEFT JOIN K_Sanad k ON k.ID_Vr = v.ID_Vr AND k.Noe_SK = 200;
