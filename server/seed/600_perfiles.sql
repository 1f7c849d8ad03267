-- What the profile screens need on a new database: the profile groups,
-- currencies, rent types, benefits and temporalities, the calculation lock
-- (allowed), a duration limit, and two premium-bracket limits per line with
-- the neutral factors of their three brackets. Codes and brackets that the
-- mortality screens may have seeded already are left as they are.

INSERT OR IGNORE INTO codigos (COD, ID_COD, DESC_COD, ITEM_COD) VALUES
    ('GR', 'GR01', 'GRUPO 1', 1),
    ('GR', 'GR02', 'GRUPO 2', 2),
    ('TM', 'NS', 'SOLES', 1),
    ('TM', 'US', 'DOLARES', 2),
    ('TR', 'TR1', 'Actuarial', 1),
    ('TR', 'TR4', 'Financiera', 2),
    ('PR', 'PR01', 'JUBILACION', 1),
    ('PR', 'PR02', 'INVALIDEZ TOTAL', 2),
    ('PR', 'PR03', 'INVALIDEZ PARCIAL', 3),
    ('PR', 'PR04', 'SOBREVIVENCIA', 4),
    ('TP', 'TP', 'Vitalicio', 0),
    ('TP', 'TP5', '5', 5),
    ('TP', 'TP10', '10', 10),
    ('TP', 'TP15', '15', 15);

INSERT INTO bloqueo_priv (ID_BLOQUEO, BLOQUEO) VALUES (1, 1);
INSERT INTO limites_duration (ID_LIMITE, DURATION) VALUES (1, '15');

INSERT INTO tramos (LINEA, CORR, Tramo, Limite, Vigente, ID_USUARIOCREA, FECHA_CREA, ID_USUARIOELIM, FECHAELIM)
SELECT l.LINEA, 1, t.Tramo, t.Limite, 'S', 1, date('now', 'localtime'), 1, '1899-01-01'
  FROM (SELECT 'RRVV' AS LINEA UNION ALL SELECT 'PRIV') l,
       (SELECT 1 AS Tramo, 100000 AS Limite UNION ALL SELECT 2, 200000) t
 WHERE NOT EXISTS (SELECT 1 FROM tramos x WHERE x.LINEA = l.LINEA AND x.Vigente = 'S');

-- Factor 1 for every class, bracket 1 to 3, table kind and age; one block id
-- per bracket, kind and class (and on the private line per table type).
INSERT OR IGNORE INTO ajustes (LINEA, Id_Ajuste, CLASE, TRAMO, TABLA, MES, AJUSTE, ID_VIGENTE, Id_grupo_ajuste,
                               TIPO_TABLA)
WITH RECURSIVE
    n(v) AS (SELECT 0 UNION ALL SELECT v + 1 FROM n WHERE v < 110),
    claves(LINEA, TIPO_TABLA, TRAMO, TABLA, CLASE) AS (
        SELECT l.LINEA, l.TIPO_TABLA, b.v, k.v, c.v
          FROM (SELECT 'RRVV' AS LINEA, '' AS TIPO_TABLA
                UNION ALL SELECT 'PRIV', 'P' UNION ALL SELECT 'PRIV', 'V') l,
               (SELECT v FROM n WHERE v BETWEEN 1 AND 3) b,
               (SELECT v FROM n WHERE v BETWEEN 1 AND 6) k,
               (SELECT v FROM n WHERE v BETWEEN 1 AND 10) c),
    bloques AS (
        SELECT *, ROW_NUMBER() OVER (PARTITION BY LINEA ORDER BY TRAMO, TABLA, CLASE, TIPO_TABLA) AS grupo
          FROM claves)
SELECT b.LINEA,
       ROW_NUMBER() OVER (PARTITION BY b.LINEA ORDER BY b.grupo, m.v),
       b.CLASE, b.TRAMO, b.TABLA, m.v, '1', 'S', b.grupo, b.TIPO_TABLA
  FROM bloques b, n m
 WHERE NOT EXISTS (SELECT 1 FROM ajustes x WHERE x.LINEA = b.LINEA);
