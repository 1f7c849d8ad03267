-- Private-annuity parameters (menu item CH_24, right AC_24): the monthly
-- versions of the parameter set, read block by block and saved as a new
-- current version of a month inside the client's transaction.
--
-- Keys (MES, ANNO, VERS and the row indexes) come as decimal text; every
-- value is stored and answered exactly as sent. Stamps come as
-- "dd/mm/yyyy hh:mm:ss" and are stored ISO.

-- Years with parameters, newest first.
-- name: Q_AnnosParam_Priv
-- kind: query
-- access: full
-- rights: AC_24
SELECT DISTINCT ANNO FROM param_priv ORDER BY ANNO DESC;

-- Months of year ANNO with parameters: 0 the month, 1 its name.
-- name: Q_MesesParam_Priv
-- kind: query
-- access: full
-- rights: AC_24
-- value: ANNO integer 1..9999
SELECT DISTINCT p.MES, m.NOMBRE
  FROM param_priv p JOIN meses m ON m.MES = p.MES
 WHERE p.ANNO = CAST(TRIM(:ANNO) AS INTEGER)
 ORDER BY p.MES;

-- Versions of a month: 0 month, 1 year, 2 version, 3 the selector's text.
-- name: Q_VersionParam_Priv
-- kind: query
-- access: full
-- rights: AC_24
-- value: MES integer 1..12
-- value: ANNO integer 1..9999
SELECT MES, ANNO, VERS, CAST(VERS AS TEXT)
  FROM param_priv
 WHERE MES = CAST(TRIM(:MES) AS INTEGER) AND ANNO = CAST(TRIM(:ANNO) AS INTEGER)
 ORDER BY VERS;

-- The version in force on a date: the current version of the latest month
-- not after MES/ANNO (0 month, 1 year, 2 version); "vacio" when none.
-- name: Q_Ve_PARAM_Vigente
-- kind: query
-- access: full
-- rights: AC_24
-- value: ANNO integer 1..9999
-- value: MES integer 1..12
SELECT MES, ANNO, VERS
  FROM param_priv
 WHERE ID_VIGENTE = 'S'
   AND ANNO * 12 + MES <= CAST(TRIM(:ANNO) AS INTEGER) * 12 + CAST(TRIM(:MES) AS INTEGER)
 ORDER BY ANNO DESC, MES DESC
 LIMIT 1;

-- The latest month with parameters and its current version (0 month,
-- 1 year, 2 version); "vacio" on an empty table.
-- name: Q_Max_Mes_Param_Priv
-- kind: query
-- access: full
-- rights: AC_24
SELECT MES, ANNO, VERS FROM param_priv WHERE ID_VIGENTE = 'S' ORDER BY ANNO DESC, MES DESC LIMIT 1;

-- Discount rates of a version (TEMPORAL "TODOS" for every temporality):
-- 0 code, 1 soles VAC, 2 nominal soles, 3 US dollars, 4 the code's
-- description, 5 the years of a temporary period ("" for lifetime);
-- lifetime first, then by years.
-- name: Q_Tasas_Descuent_Priv
-- kind: query
-- access: full
-- rights: AC_24
-- value: MES integer 1..12
-- value: ANNO integer 1..9999
-- value: VERS integer 1..1000000
-- value: TEMPORAL text 10
SELECT t.ID_TEMPORAL, t.TD_VAC, t.TD_NOMINALES, t.TD_USD, COALESCE(c.DESC_COD, ''),
       CASE WHEN TRIM(t.ID_TEMPORAL) = 'TP' THEN '' ELSE CAST(CAST(substr(TRIM(t.ID_TEMPORAL), 3) AS INTEGER) AS TEXT) END
  FROM tasa_descuento_priv t
  LEFT JOIN codigos c ON c.COD = 'TP' AND c.ID_COD = TRIM(t.ID_TEMPORAL)
 WHERE t.MES = CAST(TRIM(:MES) AS INTEGER) AND t.ANNO = CAST(TRIM(:ANNO) AS INTEGER) AND t.VERS = CAST(TRIM(:VERS) AS INTEGER)
   AND (TRIM(:TEMPORAL) = 'TODOS' OR TRIM(t.ID_TEMPORAL) = TRIM(:TEMPORAL))
 ORDER BY CASE WHEN TRIM(t.ID_TEMPORAL) = 'TP' THEN 0 ELSE 1 END,
          CAST(substr(TRIM(t.ID_TEMPORAL), 3) AS INTEGER), t.ID_TEMPORAL;

-- The single values of a version, one row: 0 month, 1 year, 2 version,
-- 3 current flag, 4 brackets, 5 GC, 6 APRE, 7-9 TD_VAC, TD_NOMINALES,
-- TD_USD, 10 GM, 11 IMPUESTO, 12-15 ages, 16-17 sums of percentages,
-- 18 user id, 19 saved, 20 since, 21-30 bracket durations, 31 the user's
-- name, 32 saved, 33 VIGENCIA_OPCION, 34 VIGENCIA_COTIZACION,
-- 35 PORCENT_PRIMA, 36 FALLEC_O_SUPERV, 37 VIGENCIA_SUSCRIPCION,
-- 38 PRIMA_CONVERGENCIA, 39 PORCENT_PRIM_RECAL, 40 PORCENT_PRIM_RECOTIZ,
-- 41 MESES_MONTORIESGO, 42 PORC_GASTOEMISION, 43-44 empty, 45 GS_MAX,
-- 46 GM2, 47 FORMA_CALC_TIR, 48 FORMA_EERR.
-- name: Q_RecuperaParam_Priv
-- kind: query
-- access: full
-- rights: AC_24
-- value: MES integer 1..12
-- value: ANNO integer 1..9999
-- value: VERS integer 1..1000000
SELECT p.MES,
       p.ANNO,
       p.VERS,
       p.ID_VIGENTE,
       p.TRAMOS_DURATION,
       p.GC,
       p.APRE,
       p.TD_VAC,
       p.TD_NOMINALES,
       p.TD_USD,
       p.GM,
       p.IMPUESTO,
       p.EDAD_MIN_CON,
       p.EDAD_MAX_CON,
       p.EDAD_MIN_ASEG,
       p.EDAD_MAX_ASEG,
       p.SUMA_MIN_BENEF,
       p.SUMA_MAX_BENEF,
       p.USUARIO_INGRESA,
       strftime('%d/%m/%Y %H:%M:%S', p.FECHA_INGRESA),
       strftime('%d/%m/%Y %H:%M:%S', p.DESDE_CUANDO),
       p.TRAMO1,
       p.TRAMO2,
       p.TRAMO3,
       p.TRAMO4,
       p.TRAMO5,
       p.TRAMO6,
       p.TRAMO7,
       p.TRAMO8,
       p.TRAMO9,
       p.TRAMO10,
       COALESCE(TRIM(u.NOMBRE || ' ' || u.APELLIDO), ''),
       strftime('%d/%m/%Y %H:%M:%S', p.FECHA_INGRESA),
       p.VIGENCIA_OPCION,
       p.VIGENCIA_COTIZACION,
       p.PORCENT_PRIMA,
       p.FALLEC_O_SUPERV,
       p.VIGENCIA_SUSCRIPCION,
       p.PRIMA_CONVERGENCIA,
       p.PORCENT_PRIM_RECAL,
       p.PORCENT_PRIM_RECOTIZ,
       p.MESES_MONTORIESGO,
       p.PORC_GASTOEMISION,
       '',
       '',
       p.GS_MAX,
       p.GM2,
       p.FORMA_CALC_TIR,
       p.FORMA_EERR
  FROM param_priv p LEFT JOIN usuarios u ON u.ID_USUARIO = p.USUARIO_INGRESA
 WHERE p.MES = CAST(TRIM(:MES) AS INTEGER) AND p.ANNO = CAST(TRIM(:ANNO) AS INTEGER)
   AND p.VERS = CAST(TRIM(:VERS) AS INTEGER);

-- The returns of one year and bracket: 0-4 month, year, version, year of
-- the flow, bracket; 5-8 expected soles VAC, nominal soles, US dollars,
-- equity; 9-12 the minimums, 13-16 the maximums, in the same order.
-- name: Q_Recupera_Rentan_Priv
-- kind: query
-- access: full
-- rights: AC_24
-- value: MES integer 1..12
-- value: ANNO integer 1..9999
-- value: VERS integer 1..1000000
-- value: ANNO_FLUJO integer 1..60
-- value: TRAMO integer 1..10
SELECT MES, ANNO, VERS, ANNO_FLUJO, TRAMO,
       RENT_VAC, RENT_NOMINAL, RENT_USD, RENT_PATRI,
       RENT_VAC_MIN, RENT_NOMINAL_MIN, RENT_USD_MIN, RENT_PATRI_MIN,
       RENT_VAC_MAX, RENT_NOMINAL_MAX, RENT_USD_MAX, RENT_PATRI_MAX
  FROM rentab_priv
 WHERE MES = CAST(TRIM(:MES) AS INTEGER) AND ANNO = CAST(TRIM(:ANNO) AS INTEGER) AND VERS = CAST(TRIM(:VERS) AS INTEGER)
   AND ANNO_FLUJO = CAST(TRIM(:ANNO_FLUJO) AS INTEGER) AND TRAMO = CAST(TRIM(:TRAMO) AS INTEGER);

-- Expense and inflation by year: 0-2 month, year, version, 3 year, 4 factor,
-- 5 inflation.
-- name: Q_Recupera_Gasto_Priv
-- kind: query
-- access: full
-- rights: AC_24
-- value: MES integer 1..12
-- value: ANNO integer 1..9999
-- value: VERS integer 1..1000000
SELECT MES, ANNO, VERS, ANNO_VECTOR, VECTOR, INFLACION
  FROM gasto_priv
 WHERE MES = CAST(TRIM(:MES) AS INTEGER) AND ANNO = CAST(TRIM(:ANNO) AS INTEGER) AND VERS = CAST(TRIM(:VERS) AS INTEGER)
 ORDER BY ANNO_VECTOR;

-- Tax shield: 0-2 month, year, version, 3 value, 4 period.
-- name: Q_Recupera_Escudo_Priv
-- kind: query
-- access: full
-- rights: AC_24
-- value: MES integer 1..12
-- value: ANNO integer 1..9999
-- value: VERS integer 1..1000000
SELECT MES, ANNO, VERS, VECTOR, PERIODO
  FROM escudo_priv
 WHERE MES = CAST(TRIM(:MES) AS INTEGER) AND ANNO = CAST(TRIM(:ANNO) AS INTEGER) AND VERS = CAST(TRIM(:VERS) AS INTEGER)
 ORDER BY PERIODO;

-- The risk-free rates of one month: 0-2 month, year, version, 3 the month
-- number, 4 US dollars, 5 nominal soles, 6 soles VAC.
-- name: Q_Recupera_Descuento_Priv
-- kind: query
-- access: full
-- rights: AC_24
-- value: MES integer 1..12
-- value: ANNO integer 1..9999
-- value: VERS integer 1..1000000
-- value: ANNO_TASA integer 1..1332
SELECT MES, ANNO, VERS, ANNO_TASA, DOL, SOLESNOMINALES, SOLESVAC
  FROM descuento_priv
 WHERE MES = CAST(TRIM(:MES) AS INTEGER) AND ANNO = CAST(TRIM(:ANNO) AS INTEGER) AND VERS = CAST(TRIM(:VERS) AS INTEGER) AND ANNO_TASA = CAST(TRIM(:ANNO_TASA) AS INTEGER);

-- The current temporality codes of temporary periods (family "TP", the
-- lifetime code left out).
-- name: Q_Cod_Temporal_Opc_Priv
-- kind: query
-- access: full
-- rights: AC_24
SELECT ID_COD, DESC_COD
  FROM codigos
 WHERE COD = 'TP' AND VIGENTE = 'S' AND TRIM(ID_COD) <> 'TP'
 ORDER BY CAST(substr(ID_COD, 3) AS INTEGER);

-- The highest version of a month, 0 for none.
-- name: Q_Max_VersionParam_Mes_Priv
-- kind: query
-- access: full
-- rights: AC_24
-- value: MES integer 1..12
-- value: ANNO integer 1..9999
SELECT COALESCE(MAX(VERS), 0) FROM param_priv WHERE MES = CAST(TRIM(:MES) AS INTEGER) AND ANNO = CAST(TRIM(:ANNO) AS INTEGER);

-- Retires the month's current version (none is fine).
-- name: Q_No_Vig_Param_Priv
-- kind: write
-- access: full
-- rights: AC_24
-- value: MES integer 1..12
-- value: ANNO integer 1..9999
UPDATE param_priv SET ID_VIGENTE = 'N' WHERE MES = CAST(TRIM(:MES) AS INTEGER) AND ANNO = CAST(TRIM(:ANNO) AS INTEGER) AND ID_VIGENTE = 'S';

-- A new version's single values (45 parameters, in the order the screen
-- sends them).
-- name: Q_Ins_Param_Priv
-- kind: write
-- access: full
-- rights: AC_24
-- value: MES integer 1..12
-- value: ANNO integer 1..9999
-- value: VERS integer 1..1000000
-- value: ID_VIGENTE text 1
-- value: TRAMOS_DURATION integer 2..10
-- value: GC decimal 0..100
-- value: APRE decimal 0..100
-- value: TD_VAC decimal decimals:2
-- value: TD_NOMINALES decimal decimals:2
-- value: TD_USD decimal decimals:2
-- value: GM decimal 0..999999999.99
-- value: IMPUESTO decimal 0..100
-- value: EDAD_MIN_CON integer 0..120
-- value: EDAD_MAX_CON integer 0..120
-- value: EDAD_MIN_ASEG integer 0..120
-- value: EDAD_MAX_ASEG integer 0..120
-- value: SUMA_MIN_BENEF decimal 0..999.99
-- value: SUMA_MAX_BENEF decimal 0..999.99
-- value: FECHA_INGRESA date
-- value: DESDE_CUANDO date
-- value: TRAMO1 decimal 0..999.99
-- value: TRAMO2 decimal 0..999.99
-- value: TRAMO3 decimal 0..999.99
-- value: TRAMO4 decimal 0..999.99
-- value: TRAMO5 decimal 0..999.99
-- value: TRAMO6 decimal 0..999.99
-- value: TRAMO7 decimal 0..999.99
-- value: TRAMO8 decimal 0..999.99
-- value: TRAMO9 decimal 0..999.99
-- value: TRAMO10 decimal 0..999.99
-- value: VIGENCIA_OPCION integer 0..9999
-- value: VIGENCIA_COTIZACION integer 0..9999
-- value: PORCENT_PRIMA decimal 0..100
-- value: FALLEC_O_SUPERV integer
-- value: VIGENCIA_SUSCRIPCION integer 0..9999
-- value: PRIMA_CONVERGENCIA decimal 0..999999999.99
-- value: PORCENT_PRIM_RECAL decimal 0..100
-- value: PORCENT_PRIM_RECOTIZ decimal 0..100
-- value: MESES_MONTORIESGO integer 1..120
-- value: PORC_GASTOEMISION decimal
-- value: GS_MAX decimal 0..100
-- value: GM2 decimal 0..999999999.99
-- value: FORMA_CALC_TIR integer -1..1
-- value: FORMA_EERR integer -1..2
INSERT INTO param_priv (MES, ANNO, VERS, ID_VIGENTE, TRAMOS_DURATION, GC,
        APRE, TD_VAC, TD_NOMINALES, TD_USD, GM, IMPUESTO,
        EDAD_MIN_CON, EDAD_MAX_CON, EDAD_MIN_ASEG, EDAD_MAX_ASEG, SUMA_MIN_BENEF, SUMA_MAX_BENEF,
        USUARIO_INGRESA, FECHA_INGRESA, DESDE_CUANDO, TRAMO1, TRAMO2, TRAMO3,
        TRAMO4, TRAMO5, TRAMO6, TRAMO7, TRAMO8, TRAMO9,
        TRAMO10, VIGENCIA_OPCION, VIGENCIA_COTIZACION, PORCENT_PRIMA, FALLEC_O_SUPERV, VIGENCIA_SUSCRIPCION,
        PRIMA_CONVERGENCIA, PORCENT_PRIM_RECAL, PORCENT_PRIM_RECOTIZ, MESES_MONTORIESGO, PORC_GASTOEMISION, GS_MAX,
        GM2, FORMA_CALC_TIR, FORMA_EERR)
VALUES (CAST(TRIM(:MES) AS INTEGER), CAST(TRIM(:ANNO) AS INTEGER), CAST(TRIM(:VERS) AS INTEGER),
        TRIM(:ID_VIGENTE), :TRAMOS_DURATION, :GC,
        :APRE, :TD_VAC, :TD_NOMINALES,
        :TD_USD, :GM, :IMPUESTO,
        :EDAD_MIN_CON, :EDAD_MAX_CON, :EDAD_MIN_ASEG,
        :EDAD_MAX_ASEG, :SUMA_MIN_BENEF, :SUMA_MAX_BENEF,
        :SESION_USUARIO, substr(:FECHA_INGRESA, 7, 4) || '-' || substr(:FECHA_INGRESA, 4, 2) || '-' || substr(:FECHA_INGRESA, 1, 2) || substr(:FECHA_INGRESA, 11), substr(:DESDE_CUANDO, 7, 4) || '-' || substr(:DESDE_CUANDO, 4, 2) || '-' || substr(:DESDE_CUANDO, 1, 2) || substr(:DESDE_CUANDO, 11),
        :TRAMO1, :TRAMO2, :TRAMO3,
        :TRAMO4, :TRAMO5, :TRAMO6,
        :TRAMO7, :TRAMO8, :TRAMO9,
        :TRAMO10, :VIGENCIA_OPCION, :VIGENCIA_COTIZACION,
        :PORCENT_PRIMA, :FALLEC_O_SUPERV, :VIGENCIA_SUSCRIPCION,
        :PRIMA_CONVERGENCIA, :PORCENT_PRIM_RECAL, :PORCENT_PRIM_RECOTIZ,
        :MESES_MONTORIESGO, :PORC_GASTOEMISION, :GS_MAX,
        :GM2, :FORMA_CALC_TIR, :FORMA_EERR);

-- One discount-rate row of a new version.
-- name: Q_Ins_TasaDescuento_Priv
-- kind: write
-- access: full
-- rights: AC_24
-- value: MES integer 1..12
-- value: ANNO integer 1..9999
-- value: VERS integer 1..1000000
-- value: ID_TEMPORAL text 10
-- value: TD_VAC decimal decimals:2
-- value: TD_NOMINALES decimal decimals:2
-- value: TD_USD decimal decimals:2
INSERT INTO tasa_descuento_priv (MES, ANNO, VERS, ID_TEMPORAL, TD_VAC, TD_NOMINALES,
        TD_USD)
VALUES (CAST(TRIM(:MES) AS INTEGER), CAST(TRIM(:ANNO) AS INTEGER), CAST(TRIM(:VERS) AS INTEGER),
        TRIM(:ID_TEMPORAL), :TD_VAC, :TD_NOMINALES,
        :TD_USD);

-- The returns of one year and bracket of a new version; each expected
-- return lies between its minimum and its maximum, as the screen checks.
-- name: Q_Ins_Rentab_Priv
-- kind: write
-- access: full
-- rights: AC_24
-- value: MES integer 1..12
-- value: ANNO integer 1..9999
-- value: VERS integer 1..1000000
-- value: ANNO_FLUJO integer 1..60
-- value: TRAMO integer 1..10
-- value: RENT_VAC decimal
-- value: RENT_USD decimal
-- value: RENT_NOMINAL decimal
-- value: RENT_PATRI decimal
-- value: RENT_VAC_MIN decimal
-- value: RENT_USD_MIN decimal
-- value: RENT_NOMINAL_MIN decimal
-- value: RENT_PATRI_MIN decimal
-- value: RENT_VAC_MAX decimal
-- value: RENT_USD_MAX decimal
-- value: RENT_NOMINAL_MAX decimal
-- value: RENT_PATRI_MAX decimal
-- refuse: VALOR Cada rentabilidad debe estar entre su mínima y su máxima.
SELECT 1
 WHERE NOT (CAST(TRIM(:RENT_VAC_MIN) AS REAL) <= CAST(TRIM(:RENT_VAC) AS REAL)
            AND CAST(TRIM(:RENT_VAC) AS REAL) <= CAST(TRIM(:RENT_VAC_MAX) AS REAL)
        AND CAST(TRIM(:RENT_USD_MIN) AS REAL) <= CAST(TRIM(:RENT_USD) AS REAL)
            AND CAST(TRIM(:RENT_USD) AS REAL) <= CAST(TRIM(:RENT_USD_MAX) AS REAL)
        AND CAST(TRIM(:RENT_NOMINAL_MIN) AS REAL) <= CAST(TRIM(:RENT_NOMINAL) AS REAL)
            AND CAST(TRIM(:RENT_NOMINAL) AS REAL) <= CAST(TRIM(:RENT_NOMINAL_MAX) AS REAL)
        AND CAST(TRIM(:RENT_PATRI_MIN) AS REAL) <= CAST(TRIM(:RENT_PATRI) AS REAL)
            AND CAST(TRIM(:RENT_PATRI) AS REAL) <= CAST(TRIM(:RENT_PATRI_MAX) AS REAL));
INSERT INTO rentab_priv (MES, ANNO, VERS, ANNO_FLUJO, TRAMO, RENT_VAC,
        RENT_USD, RENT_NOMINAL, RENT_PATRI, RENT_VAC_MIN, RENT_USD_MIN, RENT_NOMINAL_MIN,
        RENT_PATRI_MIN, RENT_VAC_MAX, RENT_USD_MAX, RENT_NOMINAL_MAX, RENT_PATRI_MAX)
VALUES (CAST(TRIM(:MES) AS INTEGER), CAST(TRIM(:ANNO) AS INTEGER), CAST(TRIM(:VERS) AS INTEGER),
        CAST(TRIM(:ANNO_FLUJO) AS INTEGER), CAST(TRIM(:TRAMO) AS INTEGER), :RENT_VAC,
        :RENT_USD, :RENT_NOMINAL, :RENT_PATRI,
        :RENT_VAC_MIN, :RENT_USD_MIN, :RENT_NOMINAL_MIN,
        :RENT_PATRI_MIN, :RENT_VAC_MAX, :RENT_USD_MAX,
        :RENT_NOMINAL_MAX, :RENT_PATRI_MAX);

-- Expense factor and inflation of one year of a new version.
-- name: Q_Ins_Gasto_Priv
-- kind: write
-- access: full
-- rights: AC_24
-- value: MES integer 1..12
-- value: ANNO integer 1..9999
-- value: VERS integer 1..1000000
-- value: ANNO_VECTOR integer 1..20
-- value: VECTOR decimal
-- value: INFLACION decimal
INSERT INTO gasto_priv (MES, ANNO, VERS, ANNO_VECTOR, VECTOR, INFLACION)
VALUES (CAST(TRIM(:MES) AS INTEGER), CAST(TRIM(:ANNO) AS INTEGER), CAST(TRIM(:VERS) AS INTEGER),
        CAST(TRIM(:ANNO_VECTOR) AS INTEGER), :VECTOR, :INFLACION);

-- The risk-free rates of one month of a new version.
-- name: Q_Ins_Descuento_Priv
-- kind: write
-- access: full
-- rights: AC_24
-- value: MES integer 1..12
-- value: ANNO integer 1..9999
-- value: VERS integer 1..1000000
-- value: ANNO_TASA integer 1..1332
-- value: DOL decimal
-- value: SOLESNOMINALES decimal
-- value: SOLESVAC decimal
INSERT INTO descuento_priv (MES, ANNO, VERS, ANNO_TASA, DOL, SOLESNOMINALES,
        SOLESVAC)
VALUES (CAST(TRIM(:MES) AS INTEGER), CAST(TRIM(:ANNO) AS INTEGER), CAST(TRIM(:VERS) AS INTEGER),
        CAST(TRIM(:ANNO_TASA) AS INTEGER), :DOL, :SOLESNOMINALES,
        :SOLESVAC);

-- The tax shield of one period of a new version.
-- name: Q_InsEscudo_Priv
-- kind: write
-- access: full
-- rights: AC_24
-- value: MES integer 1..12
-- value: ANNO integer 1..9999
-- value: VERS integer 1..1000000
-- value: PERIODO integer 1..110
-- value: VECTOR decimal
INSERT INTO escudo_priv (MES, ANNO, VERS, PERIODO, VECTOR)
VALUES (CAST(TRIM(:MES) AS INTEGER), CAST(TRIM(:ANNO) AS INTEGER), CAST(TRIM(:VERS) AS INTEGER),
        CAST(TRIM(:PERIODO) AS INTEGER), :VECTOR);

-- A month's name: 0 the month, 1 its name. Shared by the parameter screens
-- of both product lines.
-- name: Q_MesIPC
-- kind: query
-- access: full
-- rights: none
-- value: Mes integer 1..12
SELECT MES, NOMBRE FROM meses WHERE MES = CAST(TRIM(:Mes) AS INTEGER);
