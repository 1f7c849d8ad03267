-- The benefit-code mapping (right AC_14) and the pension-insurance contracts
-- (right AC_16). Dates arrive "dd/mm/yyyy", stamps "dd/mm/yyyy hh:mm:ss";
-- both are stored ISO. The acting user is the session's.

-- Benefit-code mapping -------------------------------------------------------

-- The current mapping, one row per Meler benefit: 0 group id, 1 own code,
-- 2 Meler code, 3 stamp, 4 user, 5 current flag, 6 Meler benefit name.
-- name: Q_Equiv_Prestaciones
-- kind: query
-- access: full
-- rights: AC_14
SELECT a.ID_GRUPO, a.ID_PRESTTOQUEL, a.ID_PRESTMELER, strftime('%d/%m/%Y %H:%M:%S', a.FECHA), a.ID_USUARIO,
       a.ID_VIGENTE, COALESCE(m.NOMBRE, '')
  FROM asoc_prestaciones a
  LEFT JOIN prestaciones_meler m ON m.ID_PRESTMELER = a.ID_PRESTMELER
 WHERE a.ID_VIGENTE = 'S'
 ORDER BY a.rowid;

-- Retires the current mapping.
-- name: Q_NoVig_Prestaciones
-- kind: write
-- access: full
-- rights: AC_14
UPDATE asoc_prestaciones SET ID_VIGENTE = 'N' WHERE ID_VIGENTE = 'S';

-- The highest mapping group id, 0 for none.
-- name: Q_Max_AsocPrestacion
-- kind: query
-- access: full
-- rights: AC_14
SELECT COALESCE(MAX(ID_GRUPO), 0) FROM asoc_prestaciones;

-- name: Q_Ins_AsocPrestaciones
-- kind: write
-- access: full
-- rights: AC_14
-- value: Id_grupo integer 1..2147483647
-- value: ID_PrestToquel text 3
-- value: ID_prestMeler text 10
-- value: Fecha date
INSERT INTO asoc_prestaciones (ID_GRUPO, ID_PRESTTOQUEL, ID_PRESTMELER, FECHA, ID_USUARIO, ID_VIGENTE)
VALUES (CAST(TRIM(:Id_grupo) AS INTEGER), TRIM(:ID_PrestToquel), TRIM(:ID_prestMeler),
        substr(:Fecha, 7, 4) || '-' || substr(:Fecha, 4, 2) || '-' || substr(:Fecha, 1, 2) || substr(:Fecha, 11),
        :SESION_USUARIO, 'S');

-- Pension-insurance contracts ------------------------------------------------

-- The current contracts by start date: 0 id, 1 name, 2 start, 3 end.
-- name: Q_ContratosPrevisional
-- kind: query
-- access: full
-- rights: AC_16
SELECT ID_SEGURO, NOMBRE, strftime('%d/%m/%Y', FECHA_INI), strftime('%d/%m/%Y', FECHA_FIN)
  FROM contratos_previsional
 WHERE ID_VIGENTE = 'S'
 ORDER BY FECHA_INI, ID_SEGURO;

-- The companies of contract ID_SEGURO, in the order given: 0 company code.
-- name: Q_ContratosPrevisionalDetalle
-- kind: query
-- access: full
-- rights: AC_16
SELECT ID_CIA FROM contratos_previsional_cias
 WHERE ID_SEGURO = CAST(TRIM(:ID_SEGURO) AS INTEGER)
 ORDER BY rowid;

-- The selectable companies: 0 code, 1 family, 2 name; the family's own row
-- "ES" (no company) first.
-- name: Q_Cod_Cias
-- kind: query
-- access: full
-- rights: AC_16
SELECT ID_COD, COD, DESC_COD FROM codigos WHERE COD = 'ES' AND VIGENTE = 'S' ORDER BY ITEM_COD, ID_COD;

-- How many current contracts other than ID_SEGURO share a day with
-- [FECHA1, FECHA2] (both ends included).
-- name: Q_Verif_FechaContrato
-- kind: query
-- access: full
-- rights: AC_16
-- value: FECHA1 date
-- value: FECHA2 date
-- value: ID_SEGURO integer
SELECT COUNT(*) FROM contratos_previsional
 WHERE ID_VIGENTE = 'S'
   AND ID_SEGURO <> CAST(TRIM(:ID_SEGURO) AS INTEGER)
   AND FECHA_INI <= substr(:FECHA2, 7, 4) || '-' || substr(:FECHA2, 4, 2) || '-' || substr(:FECHA2, 1, 2)
   AND FECHA_FIN >= substr(:FECHA1, 7, 4) || '-' || substr(:FECHA1, 4, 2) || '-' || substr(:FECHA1, 1, 2);

-- The highest contract id, 0 for none.
-- name: Q_Max_Contrato
-- kind: query
-- access: full
-- rights: AC_16
SELECT COALESCE(MAX(ID_SEGURO), 0) FROM contratos_previsional;

-- Retires contract ID_SEGURO (edit or delete).
-- name: Q_Update_Contrato
-- kind: write
-- access: full
-- rights: AC_16
-- value: ID_SEGURO integer
-- value: FECHA_ELIM date
-- value: ID_VIGENTE text 1
UPDATE contratos_previsional
   SET ID_USUARIOELIM = CAST(:SESION_USUARIO AS TEXT),
       FECHA_ELIM = substr(:FECHA_ELIM, 7, 4) || '-' || substr(:FECHA_ELIM, 4, 2) || '-' || substr(:FECHA_ELIM, 1, 2),
       ID_VIGENTE = TRIM(:ID_VIGENTE)
 WHERE ID_SEGURO = CAST(TRIM(:ID_SEGURO) AS INTEGER) AND ID_VIGENTE = 'S';

-- A contract starts on or after 01/10/2013 and ends after it starts, as the
-- contract dialog checks.
-- name: Q_Ins_Contrato
-- kind: write
-- access: full
-- rights: AC_16
-- value: ID_SEGURO integer 1..2147483647
-- value: NOMBRE text 50
-- value: FECHA_INI date >=01/10/2013
-- value: FECHA_FIN date
-- value: FECHA_ING date
-- value: ID_USUARIOELIM text 10
-- value: FECHA_ELIM date
-- value: ID_VIGENTE text 1
-- refuse: VALOR La fecha final del contrato debe ser posterior a la inicial.
SELECT 1
 WHERE substr(:FECHA_FIN, 7, 4) || substr(:FECHA_FIN, 4, 2) || substr(:FECHA_FIN, 1, 2)
       <= substr(:FECHA_INI, 7, 4) || substr(:FECHA_INI, 4, 2) || substr(:FECHA_INI, 1, 2);
INSERT INTO contratos_previsional (ID_SEGURO, NOMBRE, FECHA_INI, FECHA_FIN, ID_USUARIOING, FECHA_ING,
                                   ID_USUARIOELIM, FECHA_ELIM, ID_VIGENTE)
VALUES (CAST(TRIM(:ID_SEGURO) AS INTEGER), :NOMBRE,
        substr(:FECHA_INI, 7, 4) || '-' || substr(:FECHA_INI, 4, 2) || '-' || substr(:FECHA_INI, 1, 2),
        substr(:FECHA_FIN, 7, 4) || '-' || substr(:FECHA_FIN, 4, 2) || '-' || substr(:FECHA_FIN, 1, 2),
        :SESION_USUARIO,
        substr(:FECHA_ING, 7, 4) || '-' || substr(:FECHA_ING, 4, 2) || '-' || substr(:FECHA_ING, 1, 2),
        TRIM(:ID_USUARIOELIM),
        substr(:FECHA_ELIM, 7, 4) || '-' || substr(:FECHA_ELIM, 4, 2) || '-' || substr(:FECHA_ELIM, 1, 2),
        TRIM(:ID_VIGENTE));

-- name: Q_Ins_ContratoDetalle
-- kind: write
-- access: full
-- rights: AC_16
-- value: ID_SEGURO integer 1..2147483647
-- value: ID_CIA text 10
INSERT INTO contratos_previsional_cias (ID_SEGURO, ID_CIA)
VALUES (CAST(TRIM(:ID_SEGURO) AS INTEGER), TRIM(:ID_CIA));
