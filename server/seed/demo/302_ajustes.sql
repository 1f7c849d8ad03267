-- A few keys of bracket 1 changed since the neutral factors were seeded (the
-- neutral rows retired, new current ones added), so a search shows something.

INSERT INTO ajustes (LINEA, ID_AJUSTE, CLASE, TRAMO, TABLA, MES, AJUSTE, ID_VIGENTE, ID_GRUPO_AJUSTE, TIPO_TABLA)
SELECT a.LINEA, m.MAXIMO + ROW_NUMBER() OVER (PARTITION BY a.LINEA ORDER BY a.ID_AJUSTE), a.CLASE, a.TRAMO, a.TABLA,
       a.MES, CAST(round(0.9 + 0.002 * a.MES + 0.01 * a.TABLA, 6) AS TEXT), 'N', m.GRUPO + a.TABLA, a.TIPO_TABLA
  FROM ajustes a
  JOIN (SELECT LINEA, MAX(ID_AJUSTE) AS MAXIMO, MAX(ID_GRUPO_AJUSTE) AS GRUPO FROM ajustes GROUP BY LINEA) m
    ON m.LINEA = a.LINEA
 WHERE a.CLASE = 1 AND a.TRAMO = 1 AND a.TABLA IN (1, 2) AND a.ID_VIGENTE = 'S';

UPDATE ajustes SET ID_VIGENTE = 'N' WHERE CLASE = 1 AND TRAMO = 1 AND TABLA IN (1, 2) AND ID_VIGENTE = 'S';

UPDATE ajustes SET ID_VIGENTE = 'S'
 WHERE CLASE = 1 AND TRAMO = 1 AND TABLA IN (1, 2)
   AND ID_AJUSTE = (SELECT MAX(x.ID_AJUSTE) FROM ajustes x
                     WHERE x.LINEA = ajustes.LINEA AND x.CLASE = ajustes.CLASE AND x.TRAMO = ajustes.TRAMO
                       AND x.TABLA = ajustes.TABLA AND x.MES = ajustes.MES AND x.TIPO_TABLA = ajustes.TIPO_TABLA);
