-- Adjustment factors of life annuities (screen CH_15, right AC_15) and
-- levelling factors of private annuities (CH_21, AC_21): the search of one
-- key and the retire step of a load. The bracket list ("Q_SelTramosN"), the
-- highest ids ("Q_max_Ajuste") and the factor insert ("Q_Ins_Ajuste"), and
-- their "_Priv" forms, are shared with the sales-profile screens
-- (690_tramos_ajustes).
--
-- A load runs inside the client's transaction: for each key and age the
-- retire step, then the insert of the new current factor.

-- ---- life annuities

-- The current factors of one key (class, bracket, kind), by age: 0 row id,
-- 1 class, 2 bracket, 3 kind, 4 age, 5 factor, 6 current flag, 7 load id.
-- name: Q_selectAjuste
-- kind: query
-- access: full
-- rights: AC_15
-- value: CLASE integer 1..10
-- value: TRAMO integer 1..2147483647
-- value: TABLA integer 1..6
SELECT ID_AJUSTE, CLASE, TRAMO, TABLA, MES, AJUSTE, ID_VIGENTE, ID_GRUPO_AJUSTE
  FROM ajustes
 WHERE LINEA = 'RRVV' AND CLASE = CAST(TRIM(:CLASE) AS INTEGER) AND TRAMO = CAST(TRIM(:TRAMO) AS INTEGER)
   AND TABLA = CAST(TRIM(:TABLA) AS INTEGER) AND ID_VIGENTE = 'S'
 ORDER BY MES;

-- Retires the current factor of one key and age (none is fine).
-- name: Q_NoVigAjuste
-- kind: write
-- access: full
-- rights: AC_15
-- value: CLASE integer 1..10
-- value: TRAMO integer 1..2147483647
-- value: TABLA integer 1..6
-- value: MES integer 0..110
UPDATE ajustes SET ID_VIGENTE = 'N'
 WHERE LINEA = 'RRVV' AND CLASE = CAST(TRIM(:CLASE) AS INTEGER) AND TRAMO = CAST(TRIM(:TRAMO) AS INTEGER)
   AND TABLA = CAST(TRIM(:TABLA) AS INTEGER) AND MES = CAST(TRIM(:MES) AS INTEGER) AND ID_VIGENTE = 'S';

-- ---- private annuities

-- The current factors of one key (class, bracket, kind, table type "P" or
-- "V"), by age: 0 row id, 1 class, 2 bracket, 3 kind, 4 age, 5 factor,
-- 6 current flag, 7 load id, 8 type.
-- name: Q_selectAjuste_Priv
-- kind: query
-- access: full
-- rights: AC_21
-- value: CLASE integer 1..10
-- value: TRAMO integer 1..2147483647
-- value: TABLA integer 1..6
-- value: TIPO_TABLA text 1
SELECT ID_AJUSTE, CLASE, TRAMO, TABLA, MES, AJUSTE, ID_VIGENTE, ID_GRUPO_AJUSTE, TIPO_TABLA
  FROM ajustes
 WHERE LINEA = 'PRIV' AND CLASE = CAST(TRIM(:CLASE) AS INTEGER) AND TRAMO = CAST(TRIM(:TRAMO) AS INTEGER)
   AND TABLA = CAST(TRIM(:TABLA) AS INTEGER) AND TIPO_TABLA = TRIM(:TIPO_TABLA) AND ID_VIGENTE = 'S'
 ORDER BY MES;

-- Retires the current factor of one key, table type and age (none is fine).
-- name: Q_NoVigAjuste_Priv
-- kind: write
-- access: full
-- rights: AC_21
-- value: CLASE integer 1..10
-- value: TRAMO integer 1..2147483647
-- value: TABLA integer 1..6
-- value: MES integer 0..110
-- value: TIPO_TABLA text 1
UPDATE ajustes SET ID_VIGENTE = 'N'
 WHERE LINEA = 'PRIV' AND CLASE = CAST(TRIM(:CLASE) AS INTEGER) AND TRAMO = CAST(TRIM(:TRAMO) AS INTEGER)
   AND TABLA = CAST(TRIM(:TABLA) AS INTEGER) AND MES = CAST(TRIM(:MES) AS INTEGER) AND TIPO_TABLA = TRIM(:TIPO_TABLA) AND ID_VIGENTE = 'S';
