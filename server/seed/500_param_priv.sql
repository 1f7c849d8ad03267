-- The temporality codes of the private-annuity products (family "TP":
-- "TP" lifetime, "TPn" n years) and the current month's private-annuity
-- parameter version 1, complete: five duration brackets of increasing
-- durations, minimum <= expected <= maximum returns, one discount-rate row
-- per temporality, and every single value a number.

INSERT OR IGNORE INTO codigos (COD, ID_COD, DESC_COD, ITEM_COD) VALUES
    ('TP', 'TP', 'Vitalicio', 0),
    ('TP', 'TP5', '5 años', 5),
    ('TP', 'TP10', '10 años', 10),
    ('TP', 'TP15', '15 años', 15),
    ('TP', 'TP20', '20 años', 20);

INSERT INTO param_priv (MES, ANNO, VERS, ID_VIGENTE, TRAMOS_DURATION, GC, APRE, TD_VAC, TD_NOMINALES, TD_USD, GM,
                        IMPUESTO, EDAD_MIN_CON, EDAD_MAX_CON, EDAD_MIN_ASEG, EDAD_MAX_ASEG, SUMA_MIN_BENEF,
                        SUMA_MAX_BENEF, USUARIO_INGRESA, FECHA_INGRESA, DESDE_CUANDO, TRAMO1, TRAMO2, TRAMO3, TRAMO4,
                        TRAMO5, TRAMO6, TRAMO7, TRAMO8, TRAMO9, TRAMO10, VIGENCIA_OPCION, VIGENCIA_COTIZACION,
                        PORCENT_PRIMA, FALLEC_O_SUPERV, VIGENCIA_SUSCRIPCION, PRIMA_CONVERGENCIA, PORCENT_PRIM_RECAL,
                        PORCENT_PRIM_RECOTIZ, MESES_MONTORIESGO, PORC_GASTOEMISION, GS_MAX, GM2, FORMA_CALC_TIR,
                        FORMA_EERR)
VALUES (CAST(strftime('%m', 'now', 'localtime') AS INTEGER), CAST(strftime('%Y', 'now', 'localtime') AS INTEGER), 1,
        'S', '5', '1.5', '2', '0', '0', '0', '120', '29.5', '18', '75', '0', '85', '100', '100', 1,
        datetime('now', 'localtime'), datetime('now', 'localtime'), '2', '5', '8', '12', '20', '0', '0', '0', '0', '0',
        '30', '15', '2.5', '-1', '60', '1000', '5', '5', '12', '0', '30', '80', '0', '1');

INSERT INTO tasa_descuento_priv (MES, ANNO, VERS, ID_TEMPORAL, TD_VAC, TD_NOMINALES, TD_USD)
SELECT p.MES, p.ANNO, p.VERS, c.ID_COD,
       printf('%.2f', 3.5 + c.ITEM_COD / 100.0), printf('%.2f', 5.25 + c.ITEM_COD / 100.0),
       printf('%.2f', 4.1 + c.ITEM_COD / 100.0)
  FROM param_priv p, codigos c
 WHERE p.VERS = 1 AND c.COD = 'TP' AND c.VIGENTE = 'S';

INSERT INTO rentab_priv (MES, ANNO, VERS, ANNO_FLUJO, TRAMO, RENT_VAC, RENT_USD, RENT_NOMINAL, RENT_PATRI,
                         RENT_VAC_MIN, RENT_USD_MIN, RENT_NOMINAL_MIN, RENT_PATRI_MIN, RENT_VAC_MAX, RENT_USD_MAX,
                         RENT_NOMINAL_MAX, RENT_PATRI_MAX)
WITH RECURSIVE anios(y) AS (SELECT 1 UNION ALL SELECT y + 1 FROM anios WHERE y < 60),
               tramos(b) AS (SELECT 1 UNION ALL SELECT b + 1 FROM tramos WHERE b < 10),
               r(y, b, vac, usd, nom, pat) AS (
                   SELECT y, b, 3.2 + 0.1 * b - 0.01 * y, 4.0 + 0.05 * b - 0.01 * y, 5.5 + 0.1 * b - 0.02 * y,
                          6.0 + 0.1 * b - 0.02 * y
                     FROM anios, tramos WHERE b <= 5
                   UNION ALL
                   SELECT y, b, 0, 0, 0, 0 FROM anios, tramos WHERE b > 5)
SELECT p.MES, p.ANNO, p.VERS, r.y, r.b,
       printf('%.4f', vac), printf('%.4f', usd), printf('%.4f', nom), printf('%.4f', pat),
       printf('%.4f', max(vac - 0.5, 0) * (b <= 5)), printf('%.4f', max(usd - 0.5, 0) * (b <= 5)),
       printf('%.4f', max(nom - 0.5, 0) * (b <= 5)), printf('%.4f', max(pat - 0.5, 0) * (b <= 5)),
       printf('%.4f', (vac + 0.5) * (b <= 5)), printf('%.4f', (usd + 0.5) * (b <= 5)),
       printf('%.4f', (nom + 0.5) * (b <= 5)), printf('%.4f', (pat + 0.5) * (b <= 5))
  FROM param_priv p, r
 WHERE p.VERS = 1;

INSERT INTO gasto_priv (MES, ANNO, VERS, ANNO_VECTOR, VECTOR, INFLACION)
WITH RECURSIVE anios(y) AS (SELECT 1 UNION ALL SELECT y + 1 FROM anios WHERE y < 20)
SELECT p.MES, p.ANNO, p.VERS, y, printf('%.4f', 1 + 0.0125 * y), printf('%.3f', 2.5 + 0.05 * (y % 5))
  FROM param_priv p, anios
 WHERE p.VERS = 1;

INSERT INTO descuento_priv (MES, ANNO, VERS, ANNO_TASA, DOL, SOLESNOMINALES, SOLESVAC)
WITH RECURSIVE meses_(m) AS (SELECT 1 UNION ALL SELECT m + 1 FROM meses_ WHERE m < 1332)
SELECT p.MES, p.ANNO, p.VERS, m, printf('%.4f', 0.3 + m / 10000.0), printf('%.4f', 0.45 + m / 10000.0),
       printf('%.4f', 0.25 + m / 10000.0)
  FROM param_priv p, meses_
 WHERE p.VERS = 1;

INSERT INTO escudo_priv (MES, ANNO, VERS, PERIODO, VECTOR)
WITH RECURSIVE periodos(t) AS (SELECT 1 UNION ALL SELECT t + 1 FROM periodos WHERE t < 60)
SELECT p.MES, p.ANNO, p.VERS, t, printf('%.4f', 29.5 - 0.25 * t)
  FROM param_priv p, periodos
 WHERE p.VERS = 1;
