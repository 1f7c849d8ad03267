-- The blocks of the current month's life-annuity parameter version (group 1
-- of each block; its AFP group is seeded with the AFPs), one currency not
-- quoted, and the currencies that may be listed as not quoted, with the
-- row "TM", which stands for no currency.

INSERT INTO monedas_cotizables (ID_MONEDA, NOMBRE, ORDEN) VALUES
    ('TM', 'Seleccione Moneda', 0),
    ('TMS/.', 'Soles VAC', 1),
    ('TMUS$', 'Dolares', 2),
    ('TMS/.Aj.', 'Soles Ajustados', 3),
    ('TMUS$Aj.', 'Dolares Ajustados', 4),
    ('TMEUR', 'Euros', 5);

INSERT INTO rentabilidades (ID_GRUPO_RENT, ANNO, ID_MONEDA, RENTAB, RENTAB_MIN, RENTAB_MAX)
WITH RECURSIVE annos(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM annos WHERE n < 60),
     monedas(moneda, base) AS (VALUES ('TMS/.', 3.2), ('TMUS$', 3.6), ('TMS/.Aj.', 5.4), ('PATRI', 7.1))
SELECT 1, n, moneda, round(base + 0.0125 * n, 4), round(base - 0.8 + 0.0125 * n, 4), round(base + 0.9 + 0.0125 * n, 4)
  FROM annos, monedas;

INSERT INTO tasas_descuento (ID_GRUPO_DESC, ANNO, SOLESVAC, DOL, SOLESNOMINALES)
WITH RECURSIVE meses_curva(m) AS (SELECT 1 UNION ALL SELECT m + 1 FROM meses_curva WHERE m < 1332)
SELECT 1, m, round(2.1 + 0.001 * m, 4), round(2.8 + 0.0008 * m, 4), round(4.6 + 0.0009 * m, 4) FROM meses_curva;

INSERT INTO cpk (ID_GRUPO_CPK, ID_MONEDA, PERIODO, CPK)
WITH RECURSIVE periodos(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM periodos WHERE n < 10),
     monedas(moneda, base) AS (VALUES ('TMS/.', 6.5), ('TMUS$', 6.0), ('TMS/.Aj.', 8.5))
SELECT 1, moneda, n, round(base + 0.1 * n, 2) FROM periodos, monedas;

INSERT INTO inflacion (ID_GRUPO_INFLACION, PERIODO, INFLACION, FACTOR_G_ADMIN)
WITH RECURSIVE annos(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM annos WHERE n < 20)
SELECT 1, n, round(2.5 - 0.01 * n, 2), round(1 - 0.01 * n, 3) FROM annos;

INSERT INTO escudo_tributario (ID_GRUPO_INFLACION, PERIODO, VECTOR)
WITH RECURSIVE annos(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM annos WHERE n < 60)
SELECT 1, n, round(29.5 - 0.25 * n, 2) FROM annos;

INSERT INTO parametros (ID_GRUPO_PARAM, ID_MONEDA, GASTO_SEPELIO, TM, FORM_CALC, GC, A, TD, PM, TA, GM, IMPUESTO,
                        PM_SBS, TASA_AJUSTE, CIC_MINIMO, EdadLimiteHijos_1, CALCULORESERVAS, CALCULOTASACOSTO,
                        FACTOR_RP, DESCUENTO_SALUD, FORMA_EERR, TASA_JUB, TASA_INV, TASA_SOB, TASA_P_GAR) VALUES
    (1, 'TMS/.',    4950, 0, 'FC2', 0.000125, 2, 3.5, 500, 3.2, 60, 29.5, 415, 0, 10000, 18, 0, 0, 1, '4', 2,
     3.41, 3.52, 3.38, 3.1),
    (1, 'TMUS$',    4950, 0, 'FC2', 0.000125, 2, 3.0, 150, 2.9, 60, 29.5, 415, 0, 10000, 18, 0, 0, 1, '4', 2,
     0, 0, 0, 2.7),
    (1, 'TMUS$Aj.', 4950, 0, 'FC2', 0.000125, 2, 0, 160, 2.95, 60, 29.5, 0, 2, 10000, 18, 0, 0, 1, '4', 2,
     3.05, 3.11, 2.98, 2.75),
    (1, 'TMS/.Aj.', 4950, 0, 'FC2', 0.000125, 2, 5.5, 520, 5.1, 60, 29.5, 0, 2, 10000, 18, 0, 0, 1, '4', 2,
     5.62, 5.71, 5.55, 5.2);

INSERT INTO no_cotiza (ID_NOCOTIZA, ID_MONEDA) VALUES (1, 'TMEUR');
UPDATE grupos_validos SET ID_NOCOTIZA = 1 WHERE ID_GRUPOS_VALIDOS = 1;

INSERT INTO grupos_rent (ID_GRUPO_RENT, FECHA_INICIO, ID_USUARIO) VALUES (1, date('now', 'localtime'), 1);
INSERT INTO grupos_cpk (ID_GRUPO_CPK, FECHA_INICIO, ID_USUARIO) VALUES (1, date('now', 'localtime'), 1);
INSERT INTO grupos_inflacion (ID_GRUPO_INFLACION, FECHA_INICIO, ID_USUARIO) VALUES (1, date('now', 'localtime'), 1);
INSERT INTO grupos_param (ID_GRUPO_PARAM, FECHA_INICIO, ID_USUARIO) VALUES (1, date('now', 'localtime'), 1);
