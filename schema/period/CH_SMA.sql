-- The issued-check register: each leaf with its state's name, its book's
-- bank account (Onvan: bank name, " شعبه ", branch) and the payee's account
-- pair, the counter line of the issue voucher of the leaf's current life.
CREATE VIEW CH_SMA AS
SELECT c.ID_CH, c.Code_CH, c.ID_NC, nc.Name_Noe, c.Date_S, c.Date_V, c.Price, c.Babat, c.Vajh, c.BGN,
       c.ID_D, d.ID_B, b.NNorek, t.Name_TB || ' شعبه ' || b.Shobe AS Onvan,
       (SELECT l.ID_H FROM K_Sanad h JOIN K_SSanad l ON l.ID_SK = h.ID_SK
        WHERE h.ID_CH = c.ID_CH AND h.BGN = c.BGN AND h.Noe_SK IN (1, 9, 250) AND l.ID_B IS NULL
        ORDER BY h.ID_SK DESC, l.ID_SSK LIMIT 1) AS ID_H,
       (SELECT l.ID_SFH FROM K_Sanad h JOIN K_SSanad l ON l.ID_SK = h.ID_SK
        WHERE h.ID_CH = c.ID_CH AND h.BGN = c.BGN AND h.Noe_SK IN (1, 9, 250) AND l.ID_B IS NULL
        ORDER BY h.ID_SK DESC, l.ID_SSK LIMIT 1) AS ID_SFH
FROM K_Checks c
JOIN K_Daste d ON d.ID_D = c.ID_D
JOIN K_Bank b ON b.ID_B = d.ID_B
LEFT JOIN K_TBank t ON t.ID_TB = b.ID_TB
LEFT JOIN K_Noe_Check nc ON nc.ID_NC = c.ID_NC;
