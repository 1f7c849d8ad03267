-- Believable commissions: falling with the premium, rising with the term.
UPDATE comisiones_det
   SET COMISION = ROUND(3.5 - 0.75 * (TRAMO_PRIMA - 1) + 0.5 * (TRAMO_PERIODO - 1), 2),
       PREMIO = ROUND(0.5 + 0.25 * (TRAMO_PERIODO - 1), 2)
 WHERE ID_GRUPO = (SELECT ID_GRUPO FROM comisiones_general WHERE ID_VIGENTE = 'S');
UPDATE comisiones_general SET COMISION_GA = 0.8, COMISION_SUPERV = 0.5, BENEF_LAB = 45 WHERE ID_VIGENTE = 'S';
