-- The private-annuity commission screen (right AC_22): the limits of the
-- premium and temporality brackets, the commission groups and the
-- commission and premio of each pair of brackets.
--
-- Dates arrive as "dd/mm/yyyy" and are stored ISO; the acting user of every
-- audit column is the session's (:SESION_USUARIO).

-- The current premium limits in bracket order: 0 version, 1 bracket, 2 limit.
-- name: Q_SelTramos_Comi
-- kind: query
-- access: full
-- rights: AC_22
SELECT l.CORR, l.TRAMO, l.LIMITE FROM tramos_prima l WHERE l.VIGENTE = 'S' ORDER BY l.TRAMO;

-- The highest version of the premium limits, 0 for none.
-- name: Q_Max_TramosPrima
-- kind: query
-- access: full
-- rights: AC_22
SELECT COALESCE(MAX(CORR), 0) FROM tramos_prima;

-- name: Q_NoVig_TramosPrima
-- kind: write
-- access: full
-- rights: AC_22
-- value: FECHAELIM date
UPDATE tramos_prima
   SET VIGENTE = 'N', ID_USUARIOELIM = :SESION_USUARIO, FECHAELIM = substr(:FECHAELIM, 7, 4) || '-' || substr(:FECHAELIM, 4, 2) || '-' || substr(:FECHAELIM, 1, 2)
 WHERE VIGENTE = 'S';

-- One limit of a new version; a limit that is no positive number is refused.
-- name: Q_Ins_TramosPrima
-- kind: write
-- access: full
-- rights: AC_22
-- value: CORR integer 1..999999999
-- value: Tramo integer 1..10
-- value: Limite decimal >0 <10000000
-- value: FECHA_CREA date
INSERT INTO tramos_prima (CORR, TRAMO, LIMITE, VIGENTE, ID_USUARIOCREA, FECHA_CREA, ID_USUARIOELIM, FECHAELIM)
VALUES (CAST(TRIM(:CORR) AS INTEGER), CAST(TRIM(:Tramo) AS INTEGER),
        CAST(:Limite AS REAL),
        'S', :SESION_USUARIO, substr(:FECHA_CREA, 7, 4) || '-' || substr(:FECHA_CREA, 4, 2) || '-' || substr(:FECHA_CREA, 1, 2), 1, '1899-01-01');

-- The current temporality limits in bracket order: 0 version, 1 bracket, 2 limit
-- as stored (the screen shows a limit no whole number as it is and refuses it).
-- name: Q_SelTramos_Temp
-- kind: query
-- access: full
-- rights: AC_22
SELECT l.CORR, l.TRAMO, l.LIMITE FROM tramos_temp l WHERE l.VIGENTE = 'S' ORDER BY l.TRAMO;

-- The highest version of the temporality limits, 0 for none.
-- name: Q_Max_TramosTemp
-- kind: query
-- access: full
-- rights: AC_22
SELECT COALESCE(MAX(CORR), 0) FROM tramos_temp;

-- name: Q_NoVig_TramosTemp
-- kind: write
-- access: full
-- rights: AC_22
-- value: FECHAELIM date
UPDATE tramos_temp
   SET VIGENTE = 'N', ID_USUARIOELIM = :SESION_USUARIO, FECHAELIM = substr(:FECHAELIM, 7, 4) || '-' || substr(:FECHAELIM, 4, 2) || '-' || substr(:FECHAELIM, 1, 2)
 WHERE VIGENTE = 'S';

-- One limit of a new version: a whole number of years below 100.
-- name: Q_Ins_TramosTemp
-- kind: write
-- access: full
-- rights: AC_22
-- value: CORR integer 1..999999999
-- value: Tramo integer 1..10
-- value: Limite integer 1..99
-- value: FECHA_CREA date
INSERT INTO tramos_temp (CORR, TRAMO, LIMITE, VIGENTE, ID_USUARIOCREA, FECHA_CREA, ID_USUARIOELIM, FECHAELIM)
VALUES (CAST(TRIM(:CORR) AS INTEGER), CAST(TRIM(:Tramo) AS INTEGER),
        CAST(TRIM(:Limite) AS INTEGER),
        'S', :SESION_USUARIO, substr(:FECHA_CREA, 7, 4) || '-' || substr(:FECHA_CREA, 4, 2) || '-' || substr(:FECHA_CREA, 1, 2), 1, '1899-01-01');

-- The current group: 0 id, 1 agency-manager commission, 2 supervisor
-- commission, 3 employment benefits.
-- name: Q_Comisiones
-- kind: query
-- access: full
-- rights: AC_22
SELECT ID_GRUPO, COMISION_GA, COMISION_SUPERV, BENEF_LAB FROM comisiones_general WHERE ID_VIGENTE = 'S';

-- The highest group id, 0 for none.
-- name: Q_Max_ID_Comi
-- kind: query
-- access: full
-- rights: AC_22
SELECT COALESCE(MAX(ID_GRUPO), 0) FROM comisiones_general;

-- name: Q_NoVig_Comi_General
-- kind: write
-- access: full
-- rights: AC_22
UPDATE comisiones_general SET ID_VIGENTE = 'N' WHERE ID_VIGENTE = 'S';

-- name: Q_Ins_Comi_General
-- kind: write
-- access: full
-- rights: AC_22
-- value: ID_GRUPO integer 1..999999999
-- value: COMISION_GA decimal >=0
-- value: COMISION_SUPERV decimal >=0
-- value: BENEF_LAB decimal >=0
-- value: FECHA_CREADO date
INSERT INTO comisiones_general (ID_GRUPO, COMISION_GA, COMISION_SUPERV, BENEF_LAB, ID_VIGENTE, ID_USUARIO, FECHA_CREADO)
VALUES (CAST(TRIM(:ID_GRUPO) AS INTEGER), CAST(:COMISION_GA AS REAL), CAST(:COMISION_SUPERV AS REAL),
        CAST(:BENEF_LAB AS REAL), 'S', :SESION_USUARIO, substr(:FECHA_CREADO, 7, 4) || '-' || substr(:FECHA_CREADO, 4, 2) || '-' || substr(:FECHA_CREADO, 1, 2));

-- One pair of a group; a pair given twice is refused (the table's key).
-- name: Q_Ins_Comi_Detalle
-- kind: write
-- access: full
-- rights: AC_22
-- value: ID_GRUPO integer 1..999999999
-- value: TRAMO_PRIMA integer 1..10
-- value: TRAMO_PERIODO integer 1..10
-- value: COMISION decimal 0..100
-- value: PREMIO decimal 0..100
INSERT INTO comisiones_det (ID_GRUPO, TRAMO_PRIMA, TRAMO_PERIODO, COMISION, PREMIO)
VALUES (CAST(TRIM(:ID_GRUPO) AS INTEGER), CAST(TRIM(:TRAMO_PRIMA) AS INTEGER), CAST(TRIM(:TRAMO_PERIODO) AS INTEGER),
        CAST(:COMISION AS REAL), CAST(:PREMIO AS REAL));

-- The pairs of one temporality bracket of a group, by premium bracket:
-- 0 group, 1 premium bracket, 2 temporality bracket, 3 commission, 4 premio.
-- name: Q_Comisiones_Detalle
-- kind: query
-- access: full
-- rights: AC_22
-- value: ID_GRUPO integer 0..999999999
-- value: TRAMO_PERIODO integer 0..10
SELECT ID_GRUPO, TRAMO_PRIMA, TRAMO_PERIODO, COMISION, PREMIO
  FROM comisiones_det
 WHERE ID_GRUPO = CAST(TRIM(:ID_GRUPO) AS INTEGER) AND TRAMO_PERIODO = CAST(TRIM(:TRAMO_PERIODO) AS INTEGER)
   AND VIGENTE = 'S'
 ORDER BY TRAMO_PRIMA;

-- One pair, in the columns of Q_Comisiones_Detalle; "vacio" when missing.
-- name: Q_Comi_Det
-- kind: query
-- access: full
-- rights: AC_22
-- value: ID_GRUPO integer 0..999999999
-- value: TRAMO_PERIODO integer 1..10
-- value: TRAMO_PRIMA integer 1..10
SELECT ID_GRUPO, TRAMO_PRIMA, TRAMO_PERIODO, COMISION, PREMIO
  FROM comisiones_det
 WHERE ID_GRUPO = CAST(TRIM(:ID_GRUPO) AS INTEGER) AND TRAMO_PERIODO = CAST(TRIM(:TRAMO_PERIODO) AS INTEGER)
   AND TRAMO_PRIMA = CAST(TRIM(:TRAMO_PRIMA) AS INTEGER) AND VIGENTE = 'S';

-- Retires the pairs of the current group beyond the temporality bracket
-- TRAMO_PERIODO.
-- name: Q_Comi_NoVigTramosMayoresTemp
-- kind: write
-- access: full
-- rights: AC_22
-- value: TRAMO_PERIODO integer 1..10
UPDATE comisiones_det
   SET VIGENTE = 'N'
 WHERE TRAMO_PERIODO > CAST(TRIM(:TRAMO_PERIODO) AS INTEGER)
   AND ID_GRUPO = (SELECT ID_GRUPO FROM comisiones_general WHERE ID_VIGENTE = 'S');
