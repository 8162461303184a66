-- One row per voucher that has lines, for the voucher list: the issuer and
-- state names, the debit and credit totals and the number of lines. The
-- totals are computed for the rows read, so a page of the list costs a page.
CREATE VIEW H_L_Sanad AS
SELECT s.ID_S, s.Code_S, s.Date_S, s.Sharh_S, s.BGN,
       CASE s.Source WHEN 10 THEN 'خزانه' WHEN 20 THEN 'صندوق' WHEN 30 THEN 'انبار' WHEN 31 THEN 'انبار'
                     WHEN 38 THEN 'انبار' WHEN 40 THEN 'خدمات' WHEN 66 THEN 'بيمه' WHEN 67 THEN 'بيمه'
                     WHEN 90 THEN 'مالي' ELSE '' END AS Name_Send,
       CASE s.BGN WHEN 1 THEN 'موقت' WHEN 2 THEN 'قطعي' WHEN 3 THEN 'دائم' ELSE '' END AS Name_S,
       (SELECT SUM(l.Bed) FROM SSanad l WHERE l.ID_S = s.ID_S) AS Bed_S,
       (SELECT SUM(l.Bes) FROM SSanad l WHERE l.ID_S = s.ID_S) AS Bes_S,
       (SELECT COUNT(*) FROM SSanad l WHERE l.ID_S = s.ID_S) AS Count_S
FROM Sanad s
WHERE EXISTS (SELECT 1 FROM SSanad l WHERE l.ID_S = s.ID_S);
