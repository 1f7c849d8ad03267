-- The private-annuity plans (right AC_26): the plan list, a version's row
-- and options, an option's catalogue row, and the writes of a new version.
--
-- Stamps arrive as "dd/mm/yyyy hh:mm:ss" and are stored ISO.

-- The versions of the list, by plan and version, every one of them (read
-- in pages of 201, not the first 100 rows only): 0 name, 1 code "12 - 3",
-- 2 current flag, 3 state "Vigente" / "No Vigente", 4 plan, 5 version,
-- 6 created. ID_VIGENTE and TODOS filter: "S","N" current only, "N","N"
-- not current only, "S","S" all. A page starts after the plan and version
-- DESDE_1, DESDE_2.
-- name: Q_Planes
-- kind: query
-- access: full
-- rights: AC_26
-- page: 2
-- value: ID_VIGENTE text 1
-- value: TODOS text 1
SELECT NOMBRE, ID_PLAN || ' - ' || VERS, ID_VIGENTE,
       CASE ID_VIGENTE WHEN 'S' THEN 'Vigente' ELSE 'No Vigente' END,
       ID_PLAN, VERS, strftime('%d/%m/%Y %H:%M:%S', FECHA_CREA)
  FROM planes
 WHERE (TRIM(:TODOS) = 'S' OR (ID_VIGENTE = 'S') = (TRIM(:ID_VIGENTE) = 'S'))
   AND (:DESDE_1 IS NULL
        OR (ID_PLAN, VERS) > (CAST(TRIM(:DESDE_1) AS INTEGER), CAST(TRIM(:DESDE_2) AS INTEGER)))
 ORDER BY ID_PLAN, VERS;

-- One version, its 96 columns in the table's order.
-- name: Q_Recupera_Plan
-- kind: query
-- access: full
-- rights: AC_26
-- value: ID_PLAN integer
-- value: VERS integer
SELECT ID_PLAN, VERS, NOMBRE, ID_VIGENTE, VITALICIA, TEMPORAL, UNIDAD_NEG, COMERCIAL, PAGO_MENS, PAGO_BIMENS,
       PAGO_TRI, PAGO_SEM, PAGO_ANUAL, MON_VAC, MON_AJUST, MON_DOL, GARANT, DOBLE_PENS, GRATI, F_100_S_100, FALLEC,
       SOBREV, FALLEC_MIN, FALLEC_MAX, SOB_MIN, SOB_MAX, PENS_BENEF, DIFERIDO, DIFERIDO_MIN, DIFERIDO_MAX,
       DESCRIPCION, strftime('%d/%m/%Y %H:%M:%S', FECHA_CREA), F_USD100, PG_IDEM_TEMPORAL, MONEDAS_IGUALES,
       EDAD_PERMANENCIA, CAPITAL_PERMANENCIA, EDAD1, EDAD2, EDAD3, SOL_L1, SOL_L2, SOL_L3, SOL_L4, SOL_L5, SOL_L6,
       DOL_L1, DOL_L2, DOL_L3, DOL_L4, DOL_L5, DOL_L6, SOL_C1, SOL_C2, SOL_C3, SOL_C4, DOL_C1, DOL_C2, DOL_C3,
       DOL_C4, EDAD1_C, EDAD2_C, EDAD3_C, DEVOLUCION, GS, MONEDADEVOLUCION, PERIODODEVOLUCION, MINDEVOLUCION,
       MAXDEVOLUCION, TIPOINGDEVOLUCION, MON_DEVOL_VAC, MON_DEVOL_PEN, MON_DEVOL_USD, GS_MIN_VAC, GS_MAX_VAC,
       GS_MIN_PEN, GS_MAX_PEN, GS_MIN_USD, GS_MAX_USD, MONEDAGS, TIPOINGGS, MON_GS_VAC, MON_GS_PEN, MON_GS_USD,
       PLAZO_MIN_DEVOLUCION, PLAZO_MAX_DEVOLUCION, TABLA_FUMADOR, TEMP_GS_VITALICIO, FALLEC_PLAN, SOBREV_PLAN,
       DEVOLUCION_PLAN, GS_PLAN, FALLEC_O_SUPERV, DOBLE_PLAN, COTI_AUTOMATICA, JEFES_COMERCIAL
  FROM planes
 WHERE ID_PLAN = CAST(TRIM(:ID_PLAN) AS INTEGER) AND VERS = CAST(TRIM(:VERS) AS INTEGER);

-- The options of a version: 0 plan, 1 version, 2 option code.
-- name: Q_Recupera_DetallePlan
-- kind: query
-- access: full
-- rights: AC_26
-- value: ID_PLAN integer
-- value: VERS integer
SELECT ID_PLAN, VERS, CODIGO
  FROM planes_det
 WHERE ID_PLAN = CAST(TRIM(:ID_PLAN) AS INTEGER) AND VERS = CAST(TRIM(:VERS) AS INTEGER)
 ORDER BY rowid;

-- An option's catalogue row, still valid or not: 0 code, 1 value, 2 family,
-- 3 number, the display text in the column of its type (4 PG, 5 DB, 6 TP,
-- 7 unused, 8 AJ, 9 DV, 10 GS), 11 its type.
-- name: Q_Detalle_OpcionPlan
-- kind: query
-- access: full
-- rights: AC_26
-- value: ID_COD text 20
SELECT c.ID_COD, c.DESC_COD, c.COD, c.ITEM_COD,
       CASE c.COD WHEN 'PG' THEN o.ETIQUETA ELSE '' END,
       CASE c.COD WHEN 'DB' THEN o.ETIQUETA ELSE '' END,
       CASE c.COD WHEN 'TP' THEN o.ETIQUETA ELSE '' END,
       '',
       CASE c.COD WHEN 'AJ' THEN o.ETIQUETA ELSE '' END,
       CASE c.COD WHEN 'DV' THEN o.ETIQUETA ELSE '' END,
       CASE c.COD WHEN 'GS' THEN o.ETIQUETA ELSE '' END,
       c.COD
  FROM codigos c JOIN opciones_priv o ON o.COD = c.COD AND o.ID_COD = c.ID_COD
 WHERE TRIM(c.ID_COD) = TRIM(:ID_COD);

-- A new version of a plan, current; its fields as the editor sends them,
-- refused unless they pass the editor's own checks: whole ages above 18
-- and below 120 rising band by band in both tables, limits not below 0 (an
-- "Ok Cotiza" or capital-at-risk limit at most 9,999,999.99, a "Requiere
-- Ex. Med." limit not below its band's "Ok Cotiza"), whole months of
-- deferral and of refund with the minimum not above the maximum. Amounts
-- and limits carry at most two decimals, the percentages of the premium are
-- from 0 to 100, the permanence age and capital whole, the choices one of
-- their items: nothing a client stores that the editor refuses.
-- name: Q_Ins_Plan
-- kind: write
-- access: full
-- rights: AC_26
-- value: ID_PLAN integer 1..999999999
-- value: VERS integer 1..999999999
-- value: NOMBRE text 30
-- value: DESCRIPCION text 100
-- value: FECHA_CREA date
-- value: VITALICIA text 1
-- value: TEMPORAL text 1
-- value: UNIDAD_NEG text 1
-- value: COMERCIAL text 1
-- value: PAGO_MENS text 1
-- value: PAGO_BIMENS text 1
-- value: PAGO_TRI text 1
-- value: PAGO_SEM text 1
-- value: PAGO_ANUAL text 1
-- value: MON_VAC text 1
-- value: MON_AJUST text 1
-- value: MON_DOL text 1
-- value: GARANT integer 0..2
-- value: DOBLE_PENS integer 0..2
-- value: GRATI text 1
-- value: F_100_S_100 text 1
-- value: FALLEC integer 0..2
-- value: SOBREV integer 0..2
-- value: FALLEC_MIN decimal 0..100 decimals:2
-- value: FALLEC_MAX decimal 0..100 decimals:2
-- value: SOB_MIN decimal 0..100 decimals:2
-- value: SOB_MAX decimal 0..100 decimals:2
-- value: PENS_BENEF integer 0..1
-- value: DIFERIDO integer 0..2
-- value: DIFERIDO_MIN integer 0..999999999
-- value: DIFERIDO_MAX integer 0..999999999
-- value: F_USD100 text 1
-- value: PG_IDEM_TEMPORAL text 1
-- value: MONEDAS_IGUALES text 1
-- value: EDAD_PERMANENCIA integer 0..120
-- value: CAPITAL_PERMANENCIA integer 0..999999999
-- value: EDAD1 integer 19..119
-- value: EDAD2 integer 19..119
-- value: EDAD3 integer 19..119
-- value: SOL_L1 decimal 0..9999999.99 decimals:2
-- value: SOL_L2 decimal >=0 decimals:2
-- value: SOL_L3 decimal 0..9999999.99 decimals:2
-- value: SOL_L4 decimal >=0 decimals:2
-- value: SOL_L5 decimal 0..9999999.99 decimals:2
-- value: SOL_L6 decimal >=0 decimals:2
-- value: DOL_L1 decimal 0..9999999.99 decimals:2
-- value: DOL_L2 decimal >=0 decimals:2
-- value: DOL_L3 decimal 0..9999999.99 decimals:2
-- value: DOL_L4 decimal >=0 decimals:2
-- value: DOL_L5 decimal 0..9999999.99 decimals:2
-- value: DOL_L6 decimal >=0 decimals:2
-- value: SOL_C1 decimal 0..9999999.99 decimals:2
-- value: SOL_C2 decimal 0..9999999.99 decimals:2
-- value: SOL_C3 decimal 0..9999999.99 decimals:2
-- value: SOL_C4 decimal 0..9999999.99 decimals:2
-- value: DOL_C1 decimal 0..9999999.99 decimals:2
-- value: DOL_C2 decimal 0..9999999.99 decimals:2
-- value: DOL_C3 decimal 0..9999999.99 decimals:2
-- value: DOL_C4 decimal 0..9999999.99 decimals:2
-- value: EDAD1_C integer 19..119
-- value: EDAD2_C integer 19..119
-- value: EDAD3_C integer 19..119
-- value: DEVOLUCION integer 0..2
-- value: GS integer 0..2
-- value: MONEDADEVOLUCION integer 0..1
-- value: PERIODODEVOLUCION integer 0..1
-- value: MINDEVOLUCION decimal 0..100 decimals:2
-- value: MAXDEVOLUCION decimal 0..100 decimals:2
-- value: TIPOINGDEVOLUCION integer 0..1
-- value: MON_DEVOL_VAC text 1
-- value: MON_DEVOL_PEN text 1
-- value: MON_DEVOL_USD text 1
-- value: GS_MIN_VAC decimal 0..9999999.99 decimals:2
-- value: GS_MAX_VAC decimal 0..9999999.99 decimals:2
-- value: GS_MIN_PEN decimal 0..9999999.99 decimals:2
-- value: GS_MAX_PEN decimal 0..9999999.99 decimals:2
-- value: GS_MIN_USD decimal 0..9999999.99 decimals:2
-- value: GS_MAX_USD decimal 0..9999999.99 decimals:2
-- value: MONEDAGS integer 0..1
-- value: TIPOINGGS integer 0..1
-- value: MON_GS_VAC text 1
-- value: MON_GS_PEN text 1
-- value: MON_GS_USD text 1
-- value: TABLA_FUMADOR text 1
-- value: TEMP_GS_VITALICIO text 1
-- value: FALLEC_PLAN text 1
-- value: SOBREV_PLAN text 1
-- value: DEVOLUCION_PLAN text 1
-- value: GS_PLAN text 1
-- value: FALLEC_O_SUPERV integer 0..2
-- value: DOBLE_PLAN text 1
-- value: COTI_AUTOMATICA text 1
-- value: JEFES_COMERCIAL text 1
-- refuse: VALOR Las edades, limites o meses del plan no son los que el editor acepta.
SELECT 1
  FROM (SELECT CAST(TRIM(:PLAZO_MIN_DEVOLUCION) AS INTEGER) AS pmin, CAST(TRIM(:PLAZO_MAX_DEVOLUCION) AS INTEGER) AS pmax,
               TRIM(:PLAZO_MIN_DEVOLUCION) AS tmin, TRIM(:PLAZO_MAX_DEVOLUCION) AS tmax)
 WHERE NOT (CAST(:EDAD1 AS INTEGER) < CAST(:EDAD2 AS INTEGER) AND CAST(:EDAD2 AS INTEGER) < CAST(:EDAD3 AS INTEGER))
    OR NOT (CAST(:EDAD1_C AS INTEGER) < CAST(:EDAD2_C AS INTEGER)
            AND CAST(:EDAD2_C AS INTEGER) < CAST(:EDAD3_C AS INTEGER))
    OR CAST(:SOL_L2 AS REAL) < CAST(:SOL_L1 AS REAL) OR CAST(:SOL_L4 AS REAL) < CAST(:SOL_L3 AS REAL)
    OR CAST(:SOL_L6 AS REAL) < CAST(:SOL_L5 AS REAL) OR CAST(:DOL_L2 AS REAL) < CAST(:DOL_L1 AS REAL)
    OR CAST(:DOL_L4 AS REAL) < CAST(:DOL_L3 AS REAL) OR CAST(:DOL_L6 AS REAL) < CAST(:DOL_L5 AS REAL)
    OR CAST(TRIM(:DIFERIDO_MIN) AS INTEGER) > CAST(TRIM(:DIFERIDO_MAX) AS INTEGER)
    OR (tmin <> '' AND (tmin GLOB '*[^0-9]*')) OR (tmax <> '' AND (tmax GLOB '*[^0-9]*'))
    OR COALESCE(pmin, 0) > COALESCE(pmax, 0);
INSERT INTO planes (
    ID_PLAN, VERS, NOMBRE, ID_VIGENTE, VITALICIA, TEMPORAL, UNIDAD_NEG, COMERCIAL, PAGO_MENS, PAGO_BIMENS,
    PAGO_TRI, PAGO_SEM, PAGO_ANUAL, MON_VAC, MON_AJUST, MON_DOL, GARANT, DOBLE_PENS, GRATI, F_100_S_100, FALLEC,
    SOBREV, FALLEC_MIN, FALLEC_MAX, SOB_MIN, SOB_MAX, PENS_BENEF, DIFERIDO, DIFERIDO_MIN, DIFERIDO_MAX,
    DESCRIPCION, FECHA_CREA, F_USD100, PG_IDEM_TEMPORAL, MONEDAS_IGUALES, EDAD_PERMANENCIA, CAPITAL_PERMANENCIA,
    EDAD1, EDAD2, EDAD3, SOL_L1, SOL_L2, SOL_L3, SOL_L4, SOL_L5, SOL_L6, DOL_L1, DOL_L2, DOL_L3, DOL_L4, DOL_L5,
    DOL_L6, SOL_C1, SOL_C2, SOL_C3, SOL_C4, DOL_C1, DOL_C2, DOL_C3, DOL_C4, EDAD1_C, EDAD2_C, EDAD3_C, DEVOLUCION,
    GS, MONEDADEVOLUCION, PERIODODEVOLUCION, MINDEVOLUCION, MAXDEVOLUCION, TIPOINGDEVOLUCION, MON_DEVOL_VAC,
    MON_DEVOL_PEN, MON_DEVOL_USD, GS_MIN_VAC, GS_MAX_VAC, GS_MIN_PEN, GS_MAX_PEN, GS_MIN_USD, GS_MAX_USD,
    MONEDAGS, TIPOINGGS, MON_GS_VAC, MON_GS_PEN, MON_GS_USD, PLAZO_MIN_DEVOLUCION, PLAZO_MAX_DEVOLUCION,
    TABLA_FUMADOR, TEMP_GS_VITALICIO, FALLEC_PLAN, SOBREV_PLAN, DEVOLUCION_PLAN, GS_PLAN, FALLEC_O_SUPERV,
    DOBLE_PLAN, COTI_AUTOMATICA, JEFES_COMERCIAL)
VALUES (
    :ID_PLAN, :VERS, :NOMBRE, 'S', :VITALICIA, :TEMPORAL, :UNIDAD_NEG, :COMERCIAL, :PAGO_MENS, :PAGO_BIMENS,
    :PAGO_TRI, :PAGO_SEM, :PAGO_ANUAL, :MON_VAC, :MON_AJUST, :MON_DOL, :GARANT, :DOBLE_PENS, :GRATI, :F_100_S_100,
    :FALLEC, :SOBREV, :FALLEC_MIN, :FALLEC_MAX, :SOB_MIN, :SOB_MAX, :PENS_BENEF, :DIFERIDO, :DIFERIDO_MIN,
    :DIFERIDO_MAX, :DESCRIPCION, substr(:FECHA_CREA, 7, 4) || '-' || substr(:FECHA_CREA, 4, 2) || '-' ||
    substr(:FECHA_CREA, 1, 2) || substr(:FECHA_CREA, 11), :F_USD100, :PG_IDEM_TEMPORAL, :MONEDAS_IGUALES,
    :EDAD_PERMANENCIA, :CAPITAL_PERMANENCIA, :EDAD1, :EDAD2, :EDAD3, :SOL_L1, :SOL_L2, :SOL_L3, :SOL_L4, :SOL_L5,
    :SOL_L6, :DOL_L1, :DOL_L2, :DOL_L3, :DOL_L4, :DOL_L5, :DOL_L6, :SOL_C1, :SOL_C2, :SOL_C3, :SOL_C4, :DOL_C1,
    :DOL_C2, :DOL_C3, :DOL_C4, :EDAD1_C, :EDAD2_C, :EDAD3_C, :DEVOLUCION, :GS, :MONEDADEVOLUCION,
    :PERIODODEVOLUCION, :MINDEVOLUCION, :MAXDEVOLUCION, :TIPOINGDEVOLUCION, :MON_DEVOL_VAC, :MON_DEVOL_PEN,
    :MON_DEVOL_USD, :GS_MIN_VAC, :GS_MAX_VAC, :GS_MIN_PEN, :GS_MAX_PEN, :GS_MIN_USD, :GS_MAX_USD, :MONEDAGS,
    :TIPOINGGS, :MON_GS_VAC, :MON_GS_PEN, :MON_GS_USD, :PLAZO_MIN_DEVOLUCION, :PLAZO_MAX_DEVOLUCION,
    :TABLA_FUMADOR, :TEMP_GS_VITALICIO, :FALLEC_PLAN, :SOBREV_PLAN, :DEVOLUCION_PLAN, :GS_PLAN, :FALLEC_O_SUPERV,
    :DOBLE_PLAN, :COTI_AUTOMATICA, :JEFES_COMERCIAL);

-- One option of a version.
-- name: Q_Ins_PlanDet
-- kind: write
-- access: full
-- rights: AC_26
-- value: ID_PLAN integer 1..999999999
-- value: VERS integer 1..999999999
-- value: CODIGO text 20
INSERT INTO planes_det (ID_PLAN, VERS, CODIGO)
VALUES (CAST(TRIM(:ID_PLAN) AS INTEGER), CAST(TRIM(:VERS) AS INTEGER), TRIM(:CODIGO));

-- Saving, enabling and disabling ---------------------------------------------

-- The highest plan number, 0 for none.
-- name: Q_Max_Plan
-- kind: query
-- access: full
-- rights: AC_26
SELECT COALESCE(MAX(ID_PLAN), 0) FROM planes;

-- The highest version of plan ID_PLAN, 0 for none.
-- name: Q_Max_VersionPlan
-- kind: query
-- access: full
-- rights: AC_26
-- value: ID_PLAN integer
SELECT COALESCE(MAX(VERS), 0) FROM planes WHERE ID_PLAN = CAST(TRIM(:ID_PLAN) AS INTEGER);

-- The highest log number, 0 for none.
-- name: Q_Max_Log
-- kind: query
-- access: full
-- rights: AC_26
SELECT COALESCE(MAX(ID_LOG), 0) FROM planes_log;

-- Retires every version of plan ID_PLAN.
-- name: Q_NoVig_Plan
-- kind: write
-- access: full
-- rights: AC_26
-- value: ID_PLAN integer 1..999999999
UPDATE planes SET ID_VIGENTE = 'N' WHERE ID_PLAN = CAST(TRIM(:ID_PLAN) AS INTEGER);

-- Makes version VERS of plan ID_PLAN current (its other versions retired first).
-- name: Q_Habilita_Plan
-- kind: write
-- access: full
-- rights: AC_26
-- value: ID_PLAN integer 1..999999999
-- value: VERS integer 1..999999999
-- value: ID_VIGENTE text 1
UPDATE planes SET ID_VIGENTE = 'S'
 WHERE ID_PLAN = CAST(TRIM(:ID_PLAN) AS INTEGER) AND VERS = CAST(TRIM(:VERS) AS INTEGER) AND TRIM(:ID_VIGENTE) = 'S';

-- Closes the open log rows of plan ID_PLAN with the session's user and the
-- stamp FECHA_DESHAB; a plan without open rows answers "Exito".
-- name: Q_Log_Deshabilita
-- kind: write
-- access: full
-- rights: AC_26
-- value: ID_PLAN integer 1..999999999
-- value: FECHA_DESHAB date
UPDATE planes_log
   SET USUARIO_DESHAB = :SESION_USUARIO,
       FECHA_DESHAB = substr(:FECHA_DESHAB, 7, 4) || '-' || substr(:FECHA_DESHAB, 4, 2) || '-'
                      || substr(:FECHA_DESHAB, 1, 2) || substr(:FECHA_DESHAB, 11)
 WHERE ID_PLAN = CAST(TRIM(:ID_PLAN) AS INTEGER) AND FECHA_DESHAB IS NULL;

-- An open log row: the enabling user is the session's; the client's "1"
-- and "01/01/1899" for the disabling user and stamp mark it open.
-- name: Q_Ins_PlanLog
-- kind: write
-- access: full
-- rights: AC_26
-- value: ID_LOG integer 1..999999999
-- value: ID_PLAN integer 1..999999999
-- value: VERS integer 1..999999999
-- value: FECHA_HAB date
INSERT INTO planes_log (ID_LOG, ID_PLAN, VERS, USUARIO_HAB, FECHA_HAB)
VALUES (CAST(TRIM(:ID_LOG) AS INTEGER), CAST(TRIM(:ID_PLAN) AS INTEGER), CAST(TRIM(:VERS) AS INTEGER),
        :SESION_USUARIO,
        substr(:FECHA_HAB, 7, 4) || '-' || substr(:FECHA_HAB, 4, 2) || '-' || substr(:FECHA_HAB, 1, 2)
            || substr(:FECHA_HAB, 11));

-- The log of a version in log order, every row of it (read in pages of
-- 201): 0 enabled, 1 enabling user's name, 2 disabling user's id,
-- 3 disabled ("01/01/1899" while open), 4 disabling user's name (empty
-- while open), 5 log number, the key: a page starts after log DESDE_1.
-- name: Q_LogPlan
-- kind: query
-- access: full
-- rights: AC_26
-- page: 1
-- value: ID_PLAN integer
-- value: VERS integer
SELECT strftime('%d/%m/%Y %H:%M:%S', l.FECHA_HAB),
       COALESCE((SELECT u.NOMBRE || ' ' || u.APELLIDO FROM usuarios u WHERE u.ID_USUARIO = l.USUARIO_HAB), ''),
       COALESCE(l.USUARIO_DESHAB, ''),
       COALESCE(strftime('%d/%m/%Y %H:%M:%S', l.FECHA_DESHAB), '01/01/1899'),
       COALESCE((SELECT u.NOMBRE || ' ' || u.APELLIDO FROM usuarios u WHERE u.ID_USUARIO = l.USUARIO_DESHAB), ''),
       l.ID_LOG
  FROM planes_log l
 WHERE l.ID_PLAN = CAST(TRIM(:ID_PLAN) AS INTEGER) AND l.VERS = CAST(TRIM(:VERS) AS INTEGER)
   AND (:DESDE_1 IS NULL OR l.ID_LOG > CAST(TRIM(:DESDE_1) AS INTEGER))
 ORDER BY l.ID_LOG;

-- The options of type COD in the current valid-option set, in its order:
-- 0 code, 1 type, the display text in the column of the type (2 PG, 3 DB,
-- 4 TP, 6 AJ, 7 DV, 8 GS; 5 unused).
-- name: Q_Opc_Plan
-- kind: query
-- access: full
-- rights: AC_26
-- value: COD text 2
SELECT v.ID_COD, o.COD,
       CASE o.COD WHEN 'PG' THEN o.ETIQUETA ELSE '' END,
       CASE o.COD WHEN 'DB' THEN o.ETIQUETA ELSE '' END,
       CASE o.COD WHEN 'TP' THEN o.ETIQUETA ELSE '' END,
       '',
       CASE o.COD WHEN 'AJ' THEN o.ETIQUETA ELSE '' END,
       CASE o.COD WHEN 'DV' THEN o.ETIQUETA ELSE '' END,
       CASE o.COD WHEN 'GS' THEN o.ETIQUETA ELSE '' END
  FROM opciones_validas v JOIN opciones_priv o ON o.ID_COD = v.ID_COD
 WHERE v.VIGENTE = 'S' AND o.COD = TRIM(:COD)
 ORDER BY v.ORDEN;
