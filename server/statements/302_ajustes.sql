-- Adjustment factors of life annuities (screen CH_15, right AC_15) and
-- levelling factors of private annuities (CH_21, AC_21), and the current
-- premium brackets they are kept by. The bracket list, the highest ids and
-- the factor insert are shared with the sales-profile screens (AC_10 life,
-- AC_23 private), which seed the factors of new brackets.
--
-- A load runs inside the client's transaction: for each key and age the
-- retire step, then the insert of the new current factor.

-- ---- life annuities

-- The current bracket limits by bracket: 0 version, 1 bracket, 2 limit.
-- name: Q_SelTramosN
-- kind: query
-- access: full
-- rights: AC_15 AC_10
SELECT CORR, TRAMO, LIMITE FROM tramos_prima WHERE LINEA = 'RRVV' AND VIGENTE = 'S' ORDER BY TRAMO;

-- The current factors of one key by age, in the insert's order: 0 id,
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

-- The highest row id and the highest load id, 0 and 0 with no factors.
-- name: Q_max_Ajuste
-- kind: query
-- access: full
-- rights: AC_15 AC_10
SELECT COALESCE(MAX(ID_AJUSTE), 0), COALESCE(MAX(ID_GRUPO_AJUSTE), 0) FROM ajustes WHERE LINEA = 'RRVV';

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

-- One factor row; the factor is kept as sent.
-- name: Q_Ins_Ajuste
-- kind: write
-- access: full
-- rights: AC_15 AC_10
-- value: Id_Ajuste integer
-- value: CLASE integer 1..10
-- value: TRAMO integer 1..2147483647
-- value: TABLA integer 1..6
-- value: MES integer 0..110
-- value: ID_VIGENTE text 1
-- value: Id_grupo_ajuste integer
INSERT INTO ajustes (LINEA, ID_AJUSTE, CLASE, TRAMO, TABLA, MES, AJUSTE, ID_VIGENTE, ID_GRUPO_AJUSTE)
VALUES ('RRVV', TRIM(:Id_Ajuste), TRIM(:CLASE), TRIM(:TRAMO), TRIM(:TABLA), TRIM(:MES), TRIM(:AJUSTE), TRIM(:ID_VIGENTE),
        TRIM(:Id_grupo_ajuste));

-- ---- private annuities

-- The current bracket limits by bracket: 0 version, 1 bracket, 2 limit.
-- name: Q_SelTramosN_Priv
-- kind: query
-- access: full
-- rights: AC_21 AC_23
SELECT CORR, TRAMO, LIMITE FROM tramos_prima WHERE LINEA = 'PRIV' AND VIGENTE = 'S' ORDER BY TRAMO;

-- The current factors of one key by age, in the insert's order: 0 id,
-- 1 class, 2 bracket, 3 kind, 4 age, 5 factor, 6 current flag, 7 load id, 8 type.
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

-- The highest row id and the highest load id, 0 and 0 with no factors.
-- name: Q_max_Ajuste_Priv
-- kind: query
-- access: full
-- rights: AC_21 AC_23
SELECT COALESCE(MAX(ID_AJUSTE), 0), COALESCE(MAX(ID_GRUPO_AJUSTE), 0) FROM ajustes WHERE LINEA = 'PRIV';

-- Retires the current factor of one key and age (none is fine).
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

-- One factor row; the factor is kept as sent.
-- name: Q_Ins_Ajuste_Priv
-- kind: write
-- access: full
-- rights: AC_21 AC_23
-- value: Id_Ajuste integer
-- value: CLASE integer 1..10
-- value: TRAMO integer 1..2147483647
-- value: TABLA integer 1..6
-- value: MES integer 0..110
-- value: ID_VIGENTE text 1
-- value: Id_grupo_ajuste integer
-- value: TIPO_TABLA text 1
INSERT INTO ajustes (LINEA, ID_AJUSTE, CLASE, TRAMO, TABLA, MES, AJUSTE, ID_VIGENTE, ID_GRUPO_AJUSTE, TIPO_TABLA)
VALUES ('PRIV', TRIM(:Id_Ajuste), TRIM(:CLASE), TRIM(:TRAMO), TRIM(:TABLA), TRIM(:MES), TRIM(:AJUSTE), TRIM(:ID_VIGENTE),
        TRIM(:Id_grupo_ajuste), TRIM(:TIPO_TABLA));
