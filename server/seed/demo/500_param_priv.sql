-- Two earlier months of private-annuity parameters, copied from the current
-- one with its returns, rates and expense shifted a little: the previous
-- month with two versions (the second current), the month before with one.

CREATE TEMP TABLE demo_priv (MES INTEGER, ANNO INTEGER, VERS INTEGER, ID_VIGENTE TEXT, AJUSTE REAL);
INSERT INTO demo_priv
SELECT CAST(strftime('%m', d) AS INTEGER), CAST(strftime('%Y', d) AS INTEGER), v, vig, aj
  FROM (SELECT date('now', 'localtime', 'start of month', '-1 month') AS d, 1 AS v, 'N' AS vig, 0.1 AS aj
        UNION ALL SELECT date('now', 'localtime', 'start of month', '-1 month'), 2, 'S', 0.05
        UNION ALL SELECT date('now', 'localtime', 'start of month', '-2 month'), 1, 'S', 0.2);

INSERT INTO param_priv
SELECT d.MES, d.ANNO, d.VERS, d.ID_VIGENTE, TRAMOS_DURATION, GC, APRE, TD_VAC, TD_NOMINALES, TD_USD,
       printf('%g', GM + 10 * d.AJUSTE), IMPUESTO, EDAD_MIN_CON, EDAD_MAX_CON, EDAD_MIN_ASEG, EDAD_MAX_ASEG,
       SUMA_MIN_BENEF, SUMA_MAX_BENEF, USUARIO_INGRESA, datetime(FECHA_INGRESA, '-' || (d.VERS + 30 * (d.AJUSTE > 0.15)) || ' days'),
       datetime(DESDE_CUANDO, '-' || (d.VERS + 30 * (d.AJUSTE > 0.15)) || ' days'), TRAMO1, TRAMO2, TRAMO3, TRAMO4, TRAMO5,
       TRAMO6, TRAMO7, TRAMO8, TRAMO9, TRAMO10, VIGENCIA_OPCION, VIGENCIA_COTIZACION, PORCENT_PRIMA, FALLEC_O_SUPERV,
       VIGENCIA_SUSCRIPCION, PRIMA_CONVERGENCIA, PORCENT_PRIM_RECAL, PORCENT_PRIM_RECOTIZ, MESES_MONTORIESGO,
       PORC_GASTOEMISION, GS_MAX, GM2, FORMA_CALC_TIR, FORMA_EERR
  FROM param_priv p, demo_priv d
 WHERE p.VERS = 1 AND p.ID_VIGENTE = 'S' AND p.ANNO * 12 + p.MES > d.ANNO * 12 + d.MES;

INSERT INTO tasa_descuento_priv
SELECT d.MES, d.ANNO, d.VERS, ID_TEMPORAL, printf('%.2f', TD_VAC + d.AJUSTE), printf('%.2f', TD_NOMINALES + d.AJUSTE),
       printf('%.2f', TD_USD + d.AJUSTE)
  FROM tasa_descuento_priv t, demo_priv d
 WHERE t.VERS = 1 AND t.ANNO * 12 + t.MES = (SELECT MAX(ANNO * 12 + MES) FROM param_priv);

INSERT INTO rentab_priv
SELECT d.MES, d.ANNO, d.VERS, ANNO_FLUJO, TRAMO,
       printf('%.4f', RENT_VAC + d.AJUSTE * (TRAMO <= 5)), printf('%.4f', RENT_USD + d.AJUSTE * (TRAMO <= 5)),
       printf('%.4f', RENT_NOMINAL + d.AJUSTE * (TRAMO <= 5)), printf('%.4f', RENT_PATRI + d.AJUSTE * (TRAMO <= 5)),
       RENT_VAC_MIN, RENT_USD_MIN, RENT_NOMINAL_MIN, RENT_PATRI_MIN,
       printf('%.4f', RENT_VAC_MAX + d.AJUSTE * (TRAMO <= 5)), printf('%.4f', RENT_USD_MAX + d.AJUSTE * (TRAMO <= 5)),
       printf('%.4f', RENT_NOMINAL_MAX + d.AJUSTE * (TRAMO <= 5)), printf('%.4f', RENT_PATRI_MAX + d.AJUSTE * (TRAMO <= 5))
  FROM rentab_priv r, demo_priv d
 WHERE r.VERS = 1 AND r.ANNO * 12 + r.MES = (SELECT MAX(ANNO * 12 + MES) FROM param_priv);

INSERT INTO gasto_priv
SELECT d.MES, d.ANNO, d.VERS, ANNO_VECTOR, VECTOR, printf('%.3f', INFLACION + d.AJUSTE)
  FROM gasto_priv g, demo_priv d
 WHERE g.VERS = 1 AND g.ANNO * 12 + g.MES = (SELECT MAX(ANNO * 12 + MES) FROM param_priv);

INSERT INTO descuento_priv
SELECT d.MES, d.ANNO, d.VERS, ANNO_TASA, printf('%.4f', DOL + d.AJUSTE / 10), printf('%.4f', SOLESNOMINALES + d.AJUSTE / 10),
       printf('%.4f', SOLESVAC + d.AJUSTE / 10)
  FROM descuento_priv t, demo_priv d
 WHERE t.VERS = 1 AND t.ANNO * 12 + t.MES = (SELECT MAX(ANNO * 12 + MES) FROM param_priv);

INSERT INTO escudo_priv
SELECT d.MES, d.ANNO, d.VERS, PERIODO, VECTOR
  FROM escudo_priv e, demo_priv d
 WHERE e.VERS = 1 AND e.ANNO * 12 + e.MES = (SELECT MAX(ANNO * 12 + MES) FROM param_priv);

DROP TABLE demo_priv;
