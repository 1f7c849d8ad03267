-- Every life-annuity sales profile in a group: managers and supervisors in
-- the first, the others in the second.
INSERT INTO agrupacion_perfiles (CORR, ID_PERFIL, ID_GRUPO, ID_USUARIOING, FECHA_ING)
SELECT 1, p.ID_COD, CASE WHEN p.ITEM_COD <= 2 THEN 'GR01' ELSE 'GR02' END, 1, datetime('now', 'localtime')
  FROM codigos p
 WHERE p.COD = 'PERFIL_RRVV' AND p.VIGENTE = 'S';
