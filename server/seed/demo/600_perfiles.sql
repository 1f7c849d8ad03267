-- Sample profile rows of both lines for the three seeded brackets: most
-- zero, the first group's and first profile's soles rows with believable
-- bounds.

INSERT INTO perfiles_rrvv (ID_PERFIL, ID_MONEDA, ID_PREST, ID_TIPO_RENTA, TRAMO, ID_USUARIO, FECHA, PERDIDA,
                           TIR_MIN, TIR_MAX, TIR_DEF, TV_MIN, TV_MAX, TV_DEF, GASTO_MIN, GASTO_MAX, GASTO_DEF,
                           COM_MIN, COM_MAX, COM_DEF)
WITH RECURSIVE t(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM t WHERE v < 3)
SELECT g.ID_COD, m.ID_COD, p.ID_COD, r.ID_COD, t.v, 1, datetime('now', 'localtime'),
       CASE WHEN g.ITEM_COD = 1 AND m.ITEM_COD = 1 THEN 0.5 ELSE 0 END,
       CASE WHEN g.ITEM_COD = 1 AND m.ITEM_COD = 1 THEN 3.5 ELSE 0 END,
       CASE WHEN g.ITEM_COD = 1 AND m.ITEM_COD = 1 THEN 5.5 ELSE 0 END,
       CASE WHEN g.ITEM_COD = 1 AND m.ITEM_COD = 1 THEN 4.5 ELSE 0 END,
       CASE WHEN g.ITEM_COD = 1 AND m.ITEM_COD = 1 THEN 2 + 0.25 * t.v ELSE 0 END,
       CASE WHEN g.ITEM_COD = 1 AND m.ITEM_COD = 1 THEN 4 + 0.25 * t.v ELSE 0 END,
       CASE WHEN g.ITEM_COD = 1 AND m.ITEM_COD = 1 THEN 3 + 0.25 * t.v ELSE 0 END,
       CASE WHEN g.ITEM_COD = 1 AND m.ITEM_COD = 1 THEN 100 ELSE 0 END,
       CASE WHEN g.ITEM_COD = 1 AND m.ITEM_COD = 1 THEN 500 ELSE 0 END,
       CASE WHEN g.ITEM_COD = 1 AND m.ITEM_COD = 1 THEN 250 ELSE 0 END,
       CASE WHEN g.ITEM_COD = 1 AND m.ITEM_COD = 1 THEN 1 ELSE 0 END,
       CASE WHEN g.ITEM_COD = 1 AND m.ITEM_COD = 1 THEN 3 ELSE 0 END,
       CASE WHEN g.ITEM_COD = 1 AND m.ITEM_COD = 1 THEN 2 ELSE 0 END
  FROM codigos g, codigos m, codigos p, codigos r, t
 WHERE g.COD = 'GR' AND m.COD = 'TM' AND p.COD = 'PR' AND r.COD = 'TR' AND r.ID_COD IN ('TR1', 'TR4')
 ORDER BY g.ITEM_COD, m.ITEM_COD, p.ITEM_COD, r.ID_COD, t.v;

INSERT INTO perfiles_priv (ID_TIRTVCOM, ID_PERFIL, ID_MONEDA, TIPO_CALCULO, ID_PG, ID_TEMPORALIDAD, TRAMO,
                           PERDIDA, TIR_MIN, TIR_MAX, TIR_DEF, TV_MIN, TV_MAX, TV_DEF, GASTO_MIN, GASTO_MAX,
                           GASTO_DEF, COM0_MIN, COM0_MAX, COM1_MIN, COM1_MAX, COM2_MIN, COM2_MAX, COM3_MIN,
                           COM3_MAX, COM4_MIN, COM4_MAX, GASTOPORCENT_MIN, GASTOPORCENT_MAX, GASTOPORCENT_DEF,
                           TIR_DURATION_1, TIR_DURATION_2, ID_USUARIOCREA, FECHA_CREA)
WITH RECURSIVE t(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM t WHERE v < 3),
     claves AS (
         SELECT p.ID_COD AS perfil, m.ID_COD AS moneda, c.tipo, x.ID_COD AS temporalidad, t.v AS tramo,
                p.ITEM_COD = 1 AND m.ITEM_COD = 1 AS ejemplo
           FROM codigos p, codigos m, (SELECT 'S' AS tipo UNION ALL SELECT 'C') c, codigos x, t
          WHERE p.COD = 'PERFIL_PRIV' AND m.COD = 'TM' AND x.COD = 'TP')
SELECT ROW_NUMBER() OVER (ORDER BY perfil, moneda, tipo, temporalidad, tramo), perfil, moneda, tipo, 'PG',
       temporalidad, tramo,
       ejemplo * 0.5, ejemplo * 2.5, ejemplo * 4.5, ejemplo * 3.5, ejemplo * 1.5, ejemplo * 3.5, ejemplo * 2.5,
       ejemplo * 50, ejemplo * 300, ejemplo * 150, ejemplo * 1, ejemplo * 4, ejemplo * 0.5, ejemplo * 2,
       0, ejemplo * 1, 0, ejemplo * 1, 0, ejemplo * 0.5, ejemplo * 0.1, ejemplo * 0.9, ejemplo * 0.5,
       ejemplo * 3.8, ejemplo * 4.2, 1, date('now', 'localtime')
  FROM claves;
