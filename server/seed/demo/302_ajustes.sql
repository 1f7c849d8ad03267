-- Neutral factors ("1") for every bracket of both lines, as a bracket save
-- writes them (one load id per kind and class), and a few keys of bracket 1
-- changed since (the neutral rows retired, new current ones added).

INSERT INTO ajustes (LINEA, ID_AJUSTE, CLASE, TRAMO, TABLA, MES, AJUSTE, ID_VIGENTE, ID_GRUPO_AJUSTE, TIPO_TABLA)
WITH RECURSIVE edades (MES) AS (SELECT 0 UNION ALL SELECT MES + 1 FROM edades WHERE MES < 110),
     numeros (N) AS (SELECT 1 UNION ALL SELECT N + 1 FROM numeros WHERE N < 10),
     tipos (LINEA, TIPO_TABLA) AS (VALUES ('RRVV', ''), ('PRIV', 'P'), ('PRIV', 'V')),
     llaves AS (
         SELECT t.LINEA, t.TIPO_TABLA, c.N AS CLASE, b.N AS TRAMO, k.N AS TABLA
           FROM tipos t, numeros c, numeros b, numeros k
          WHERE b.N <= 3 AND k.N <= 6),
     numeradas AS (
         SELECT l.*, ROW_NUMBER() OVER (PARTITION BY l.LINEA ORDER BY l.TIPO_TABLA, l.TRAMO, l.TABLA, l.CLASE) AS GRUPO
           FROM llaves l)
SELECT n.LINEA, (n.GRUPO - 1) * 111 + e.MES + 1, n.CLASE, n.TRAMO, n.TABLA, e.MES, '1', 'S', n.GRUPO, n.TIPO_TABLA
  FROM numeradas n, edades e;

UPDATE ajustes SET ID_VIGENTE = 'N' WHERE CLASE = 1 AND TRAMO = 1 AND TABLA IN (1, 2);

INSERT INTO ajustes (LINEA, ID_AJUSTE, CLASE, TRAMO, TABLA, MES, AJUSTE, ID_VIGENTE, ID_GRUPO_AJUSTE, TIPO_TABLA)
SELECT a.LINEA, m.MAXIMO + ROW_NUMBER() OVER (PARTITION BY a.LINEA ORDER BY a.ID_AJUSTE), a.CLASE, a.TRAMO, a.TABLA,
       a.MES, CAST(round(0.9 + 0.002 * a.MES + 0.01 * a.TABLA, 6) AS TEXT), 'S', a.ID_GRUPO_AJUSTE + 1000, a.TIPO_TABLA
  FROM ajustes a JOIN (SELECT LINEA, MAX(ID_AJUSTE) AS MAXIMO FROM ajustes GROUP BY LINEA) m ON m.LINEA = a.LINEA
 WHERE a.CLASE = 1 AND a.TRAMO = 1 AND a.TABLA IN (1, 2);
