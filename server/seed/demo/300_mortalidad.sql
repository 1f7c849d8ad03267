-- A second mortality table (id 2) of a few codes of each product line.

INSERT INTO mortalidad_tablas (LINEA, ID_TIPOTABLA, ID_TABLA, NOMBRE, ID_USUARIO_ING, FECHA_ING, ANNO_BASE)
WITH lineas (LINEA, PREFIJO) AS (VALUES ('RRVV', 'RV'), ('PRIV', 'RP'), ('RES', 'RS')),
     clases (ID_TIPOTABLA, NOMBRE) AS (
         VALUES (1, 'RV-2004 Afiliado Hombre'), (2, 'RV-2004 Afiliado Mujer'),
                (7, 'CIA-2023 Afiliado Hombre'), (8, 'CIA-2023 Afiliado Mujer'))
SELECT l.LINEA, c.ID_TIPOTABLA, 2, l.PREFIJO || ' ' || c.NOMBRE, 1, datetime('now', 'localtime', '-30 days'),
       CASE WHEN c.ID_TIPOTABLA <= 6 THEN '2004' ELSE '2023' END
  FROM lineas l, clases c;

INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
WITH RECURSIVE edades (MES) AS (SELECT 0 UNION ALL SELECT MES + 1 FROM edades WHERE MES < 110)
SELECT t.LINEA, t.ID_TIPOTABLA, t.ID_TABLA, e.MES,
       CAST(round(0.0004 + 0.00009 * e.MES * e.MES / (1 + 0.0003 * e.MES * e.MES), 9) AS TEXT),
       CAST(round(0.015 - 0.0001 * e.MES, 9) AS TEXT)
  FROM mortalidad_tablas t, edades e
 WHERE t.ID_TABLA = 2;
