-- Fixed views of the ledger reports. The reports themselves run their own
-- statements with bound values; these views serve the readers that want the
-- posted lines or the general trial balance as a plain table.

-- The posted voucher lines (definitive and permanent vouchers) with their
-- account and sub-heading; lines without a sub-heading have null ID_SF,
-- Code_SF and Name_SF. Readers order the rows themselves.
CREATE VIEW RH_Norek AS
SELECT s.ID_S, s.Code_S, s.Date_S, ss.Sharh, ss.Bed, ss.Bes, ss.ID_H, h.Code_H, h.Name_H, ss.ID_SS,
       CASE s.BGN WHEN 1 THEN 'موقت' WHEN 2 THEN 'قطعي' WHEN 3 THEN 'دائم' ELSE '' END AS Name_S,
       s.Source, ss.ID_SFH, ss.ID_Pr, ss.ID_Hz, sn.ID_SF, sn.Code_SF, sn.Name_SF, s.BGN, ss.ID_SA,
       ss.Source AS Source_A
FROM Sanad s
JOIN SSanad ss ON ss.ID_S = s.ID_S
JOIN Norek h ON h.ID_H = ss.ID_H
LEFT JOIN H_Sarfasl_Name sn ON sn.ID_SFH = ss.ID_SFH
WHERE s.BGN > 1;
