-- One mortality table of each of the twelve codes in each product line (id
-- 1), so that a new database has tables for the current table groups to
-- point at: 111 ages each, qx rising with age, a small improvement factor.

INSERT INTO mortalidad_tablas (LINEA, ID_TIPOTABLA, ID_TABLA, NOMBRE, ID_USUARIO_ING, FECHA_ING, ANNO_BASE)
WITH lineas (LINEA, PREFIJO) AS (VALUES ('RRVV', 'RV'), ('PRIV', 'RP'), ('RES', 'RS')),
     clases (ID_TIPOTABLA, NOMBRE) AS (
         VALUES (1, 'SPP-S-2017 Afiliado Hombre'), (2, 'SPP-S-2017 Afiliado Mujer'),
                (3, 'SPP-S-2017 Beneficiario Hombre'), (4, 'SPP-S-2017 Beneficiario Mujer'),
                (5, 'SPP-I-2017 Invalido Hombre'), (6, 'SPP-I-2017 Invalido Mujer'),
                (7, 'CIA-2020 Afiliado Hombre'), (8, 'CIA-2020 Afiliado Mujer'),
                (9, 'CIA-2020 Beneficiario Hombre'), (10, 'CIA-2020 Beneficiario Mujer'),
                (11, 'CIA-2020 Invalido Hombre'), (12, 'CIA-2020 Invalido Mujer'))
SELECT l.LINEA, c.ID_TIPOTABLA, 1, l.PREFIJO || ' ' || c.NOMBRE, 1, datetime('now', 'localtime'),
       CASE WHEN c.ID_TIPOTABLA <= 6 THEN '2017' ELSE '2020' END
  FROM lineas l, clases c;

INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
WITH RECURSIVE edades (MES) AS (SELECT 0 UNION ALL SELECT MES + 1 FROM edades WHERE MES < 110)
SELECT t.LINEA, t.ID_TIPOTABLA, t.ID_TABLA, e.MES,
       CAST(round(0.0003 + 0.00008 * e.MES * e.MES * (1 + 0.01 * t.ID_TIPOTABLA) / (1 + 0.0003 * e.MES * e.MES), 9)
            AS TEXT),
       CAST(round(0.02 - 0.00015 * e.MES, 9) AS TEXT)
  FROM mortalidad_tablas t, edades e;
