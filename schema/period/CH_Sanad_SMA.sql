-- Treasury voucher lines with their header, the line's account and
-- sub-heading names, and what the treasury-side line (ID_B set) holds: a
-- cash box for the kinds of the cash box and of handed-over checks (10 to
-- 29) and the cash documents (100, 101), a bank account for every other
-- kind.
CREATE VIEW CH_Sanad_SMA AS
SELECT h.ID_SK, h.Code_SK, h.Date_SK, h.Noe_SK, h.BGN, h.ID_CH, h.ID_CV, h.ID_N, h.ID_Vr,
       l.ID_SSK, l.ID_B, l.ID_H, l.ID_SFH, l.ID_Pr, l.ID_Hz, l.Bed, l.Bes, l.Sharh,
       n.Code_H, n.Name_H, sf.Name_SF,
       sb.Code_SB, sb.ID_H_D, sb.ID_SFH_D,
       b.NNorek, t.Name_TB || ' شعبه ' || b.Shobe AS Bank
FROM K_SSanad l
JOIN K_Sanad h ON h.ID_SK = l.ID_SK
LEFT JOIN Norek n ON n.ID_H = l.ID_H
LEFT JOIN H_Sarfasl_H sh ON sh.ID_SFH = l.ID_SFH
LEFT JOIN H_Sarfasl sf ON sf.ID_SF = sh.ID_SF
LEFT JOIN K_Sandogh sb ON l.ID_B IS NOT NULL AND sb.ID_SB = l.ID_B
    AND (h.Noe_SK BETWEEN 10 AND 29 OR h.Noe_SK IN (100, 101))
LEFT JOIN K_Bank b ON l.ID_B IS NOT NULL AND b.ID_B = l.ID_B
    AND NOT (h.Noe_SK BETWEEN 10 AND 29 OR h.Noe_SK IN (100, 101))
LEFT JOIN K_TBank t ON t.ID_TB = b.ID_TB;
