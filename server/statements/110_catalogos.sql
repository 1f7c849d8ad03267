-- The catalogue screens: branches (right AC_3), geographic codes (AC_4),
-- AFPs (AC_5) and localities (AC_6).
--
-- Dates arrive as "dd/mm/yyyy", stamps as "dd/mm/yyyy hh:mm:ss"; both are
-- stored ISO. The acting user of every audit column is the session's
-- (:SESION_USUARIO), whatever user the screen sends.

-- Branches ------------------------------------------------------------------

-- Current branches by name: 0 id, 1 name, 2 creating user, 3 created,
-- 4 deleted (empty), 5 deleting user (empty), 6 creating user's name, 7 code.
-- Read in pages by name and id (columns 1 and 0): every branch is listed.
-- name: Q_SelSucu
-- kind: query
-- access: full
-- rights: AC_3
-- page: 2
SELECT s.ID_SUCURSAL, s.NOMBRE_SUCURSAL, s.ID_USUARIO, strftime('%d/%m/%Y', s.FECHA_CREADO),
       strftime('%d/%m/%Y', s.FECHA_ELIM), s.ELIM_POR,
       (SELECT u.NOMBRE || ' ' || u.APELLIDO FROM usuarios u WHERE u.ID_USUARIO = s.ID_USUARIO),
       s.CODIGO_SUCURSAL
  FROM sucursales s
 WHERE s.FECHA_ELIM IS NULL
   AND (:DESDE_1 IS NULL OR (s.NOMBRE_SUCURSAL, s.ID_SUCURSAL) > (:DESDE_1, CAST(:DESDE_2 AS INTEGER)))
 ORDER BY s.NOMBRE_SUCURSAL, s.ID_SUCURSAL;

-- The highest branch id ever given, 0 for none.
-- name: Q_UltimaSucu
-- kind: query
-- access: full
-- rights: AC_3
SELECT COALESCE(MAX(ID_SUCURSAL), 0) FROM sucursales;

-- name: Q_InsSucu
-- kind: write
-- access: full
-- rights: AC_3
-- value: ID_SUCURSAL integer 1..2147483647
-- value: NOMBRE_SUCURSAL text 30
-- value: CODIGO_SUCURSAL text 6
-- value: FECHA_CREADO date
INSERT INTO sucursales (ID_SUCURSAL, NOMBRE_SUCURSAL, ID_USUARIO, FECHA_CREADO, CODIGO_SUCURSAL)
VALUES (CAST(TRIM(:ID_SUCURSAL) AS INTEGER), :NOMBRE_SUCURSAL, :SESION_USUARIO,
        substr(:FECHA_CREADO, 7, 4) || '-' || substr(:FECHA_CREADO, 4, 2) || '-' || substr(:FECHA_CREADO, 1, 2),
        :CODIGO_SUCURSAL);

-- How many current users have the branch ID_SUCURSAL (users keep the
-- branch id as text, possibly with leading zeros).
-- name: Q_Verif_Sucursales_Elim
-- kind: query
-- access: full
-- rights: AC_3
SELECT COUNT(*)
  FROM usuarios
 WHERE VIGENTE = 'S'
   AND TRIM(ID_SUCURSAL) <> ''
   AND CAST(TRIM(ID_SUCURSAL) AS INTEGER) = CAST(TRIM(:ID_SUCURSAL) AS INTEGER);

-- Deletes the branch ID_SUCURSAL logically; a branch already deleted keeps
-- its first stamp. Refused while a current user holds the branch.
-- name: Q_ModSucu
-- kind: write
-- access: full
-- rights: AC_3
-- value: ID_SUCURSAL integer 1..2147483647
-- value: FECHA_ELIM date
-- refuse: EN_USO La sucursal está asignada a un usuario vigente; no se puede eliminar.
SELECT 1 FROM usuarios
 WHERE VIGENTE = 'S'
   AND TRIM(ID_SUCURSAL) <> ''
   AND CAST(TRIM(ID_SUCURSAL) AS INTEGER) = CAST(TRIM(:ID_SUCURSAL) AS INTEGER)
 LIMIT 1;
UPDATE sucursales
   SET FECHA_ELIM = substr(:FECHA_ELIM, 7, 4) || '-' || substr(:FECHA_ELIM, 4, 2) || '-' || substr(:FECHA_ELIM, 1, 2),
       ELIM_POR = :SESION_USUARIO
 WHERE ID_SUCURSAL = CAST(TRIM(:ID_SUCURSAL) AS INTEGER) AND FECHA_ELIM IS NULL;

-- Geographic codes ----------------------------------------------------------

-- Current codes by code: 0 row id, 1 code, 2 department, 3 province,
-- 4 district, 5 adding user, 6 added. Read in pages by code and row id
-- (columns 1 and 0): the list, its printout and the add dialog's check see
-- every current code (Peru alone has about 1,870 districts), not only the
-- first 51 that the screen once showed.
-- name: Q_SelUbigeo
-- kind: query
-- access: full
-- rights: AC_4
-- page: 2
SELECT ID_UBIGEOS, UBIGEO, DEPTO, PROVINCIA, DISTRITO, ID_USUARIO_AGREG, strftime('%d/%m/%Y', FECHA_AGREG)
  FROM ubigeos
 WHERE FECHA_ELIM IS NULL
   AND (:DESDE_1 IS NULL OR (UBIGEO, ID_UBIGEOS) > (:DESDE_1, CAST(:DESDE_2 AS INTEGER)))
 ORDER BY UBIGEO, ID_UBIGEOS;

-- A new code; refused when the code or the department-province-district
-- triple is already current.
-- name: Q_InsUbigeo
-- kind: write
-- access: full
-- rights: AC_4
-- value: UBIGEO text 8
-- value: DEPTO text 30
-- value: PROVINCIA text 30
-- value: DISTRITO text 30
-- value: FECHA_AGREG date
INSERT INTO ubigeos (UBIGEO, DEPTO, PROVINCIA, DISTRITO, ID_USUARIO_AGREG, FECHA_AGREG)
VALUES (:UBIGEO, :DEPTO, :PROVINCIA, :DISTRITO, :SESION_USUARIO,
        substr(:FECHA_AGREG, 7, 4) || '-' || substr(:FECHA_AGREG, 4, 2) || '-' || substr(:FECHA_AGREG, 1, 2));

-- name: Q_ModUbigeo
-- kind: write
-- access: full
-- rights: AC_4
-- value: ID_UBIGEOS integer 1..2147483647
-- value: FECHA_ELIM date
UPDATE ubigeos
   SET ID_USUARIOELIM = :SESION_USUARIO,
       FECHA_ELIM = substr(:FECHA_ELIM, 7, 4) || '-' || substr(:FECHA_ELIM, 4, 2) || '-' || substr(:FECHA_ELIM, 1, 2)
 WHERE ID_UBIGEOS = CAST(TRIM(:ID_UBIGEOS) AS INTEGER) AND FECHA_ELIM IS NULL;

-- AFPs ----------------------------------------------------------------------

-- Current AFPs by name: 0 row id, 1 code, 2 name, 3 mnemonic, 4 address,
-- 5 responsible, 6 role.
-- name: Q_SelAFP
-- kind: query
-- access: full
-- rights: AC_5
SELECT ID_COT_AFP, ID_AFP, NOMBRE_AFP, MEMO_MELER_AFP, DIRECCION, RESPONSABLE, CARGO
  FROM afps
 WHERE VIGENTE = 'S'
 ORDER BY NOMBRE_AFP, ID_COT_AFP;

-- Retires the AFP row ID_COT_AFP (an edit adds its new row next).
-- name: Q_ModAFP
-- kind: write
-- access: full
-- rights: AC_5
-- value: ID_COT_AFP integer 1..2147483647
UPDATE afps
   SET VIGENTE = 'N', ELIM_POR = :SESION_USUARIO, FECHA_ELIM = datetime('now', 'localtime')
 WHERE ID_COT_AFP = CAST(TRIM(:ID_COT_AFP) AS INTEGER) AND VIGENTE = 'S';

-- name: Q_InsAFP
-- kind: write
-- access: full
-- rights: AC_5
-- value: NOMBRE_AFP text 48
-- value: DIRECCION text 50
-- value: RESPONSABLE text 50
-- value: CARGO text 50
-- value: FECHA_CREADO date
INSERT INTO afps (ID_AFP, NOMBRE_AFP, MEMO_MELER_AFP, DIRECCION, RESPONSABLE, CARGO, FECHA_CREADO, CREADO_POR)
VALUES (TRIM(:ID_AFP), :NOMBRE_AFP, TRIM(:MEMO_MELER_AFP), :DIRECCION, :RESPONSABLE, :CARGO,
        substr(:FECHA_CREADO, 7, 4) || '-' || substr(:FECHA_CREADO, 4, 2) || '-' || substr(:FECHA_CREADO, 1, 2)
            || substr(:FECHA_CREADO, 11),
        :SESION_USUARIO);

-- Makes the AFP code ID_COD (sent blank-padded on a delete) current ("S")
-- or not ("N") in the code table.
-- name: Q_ModCodigos
-- kind: write
-- access: full
-- rights: AC_5
UPDATE codigos SET VIGENTE = TRIM(:VIGENTE) WHERE COD = 'AF' AND ID_COD = TRIM(:ID_COD);

-- Retires the AFP ID_AFP from the parameter groups of the period: its rates
-- of that period and its return projections in the period's AFP groups.
-- name: Q_Elim_AFP
-- kind: write
-- access: full
-- rights: AC_5
-- value: PERIODO_MES integer 1..12
-- value: PERIODO_ANNO integer 1..9999
UPDATE tasas_afp
   SET VIGENTE = 'N', ID_USUARIOELIM = :SESION_USUARIO, FECHA_ELIM = datetime('now', 'localtime')
 WHERE ID_AFP = TRIM(:ID_AFP) AND VIGENTE = 'S'
   AND PERIODO_ANNO = CAST(TRIM(:PERIODO_ANNO) AS INTEGER) AND PERIODO_MES = CAST(TRIM(:PERIODO_MES) AS INTEGER);
UPDATE rentab_afp
   SET VIGENTE = 'N', ID_USUARIOELIM = :SESION_USUARIO, FECHA_ELIM = datetime('now', 'localtime')
 WHERE ID_AFP = TRIM(:ID_AFP) AND VIGENTE = 'S'
   AND ID_GRUPO_RENTAFP IN (SELECT ID_GRUPO_AFP FROM grupos_validos
                             WHERE PERIODO_ANNO = CAST(TRIM(:PERIODO_ANNO) AS INTEGER)
                               AND PERIODO_MES = CAST(TRIM(:PERIODO_MES) AS INTEGER));

-- The codes of the current AFPs: 0 code.
-- name: Q_CodAFP
-- kind: query
-- access: full
-- rights: AC_5
SELECT DISTINCT ID_AFP FROM afps WHERE VIGENTE = 'S' ORDER BY ID_AFP;

-- The AFP groups of the period's parameter versions, each once:
-- 0 month, 1 year, 2 group id. None when the period has no parameters.
-- name: Q_Mes_anno_TasaAFP
-- kind: query
-- access: full
-- rights: AC_5
SELECT PERIODO_MES, PERIODO_ANNO, ID_GRUPO_AFP
  FROM grupos_validos
 WHERE PERIODO_MES = CAST(TRIM(:PERIODO_MES) AS INTEGER) AND PERIODO_ANNO = CAST(TRIM(:PERIODO_ANNO) AS INTEGER)
 GROUP BY PERIODO_MES, PERIODO_ANNO, ID_GRUPO_AFP
 ORDER BY ID_GRUPO_AFP;

-- The programmed-withdrawal rate of an AFP in an AFP group (also written by
-- the life-annuity parameter save).
-- name: Q_InsTasaAFP
-- kind: write
-- access: full
-- rights: AC_5 AC_12
-- value: PERIODO_MES integer 1..12
-- value: PERIODO_ANNO integer 1..9999
-- value: ID_GRUPO_AFP integer 1..2147483647
-- value: FECHA date
-- value: TASA decimal >0 <99.9 decimals:2
INSERT INTO tasas_afp (ID_AFP, PERIODO_MES, PERIODO_ANNO, TASA, ID_USUARIO, FECHA, ID_GRUPO_AFP)
VALUES (TRIM(:ID_AFP), CAST(TRIM(:PERIODO_MES) AS INTEGER), CAST(TRIM(:PERIODO_ANNO) AS INTEGER), :TASA,
        :SESION_USUARIO,
        substr(:FECHA, 7, 4) || '-' || substr(:FECHA, 4, 2) || '-' || substr(:FECHA, 1, 2) || substr(:FECHA, 11),
        CAST(TRIM(:ID_GRUPO_AFP) AS INTEGER));

-- One return projection of an AFP in an AFP group (also written by the
-- life-annuity parameter save).
-- name: Q_ins_RentabAFP
-- kind: write
-- access: full
-- rights: AC_5 AC_12
-- value: ID_GRUPO_RENTAFP integer 1..2147483647
-- value: PERIODO integer 1..10
-- value: RENTABILIDAD decimal
INSERT INTO rentab_afp (ID_GRUPO_RENTAFP, PERIODO, ID_AFP, RENTABILIDAD)
VALUES (CAST(TRIM(:ID_GRUPO_RENTAFP) AS INTEGER), CAST(TRIM(:PERIODO) AS INTEGER), TRIM(:ID_AFP),
        CAST(TRIM(:RENTABILIDAD) AS REAL));

-- The AFP code ID_COD, when the code table holds it (current or not).
-- name: Q_CantAFPCodigos
-- kind: query
-- access: full
-- rights: AC_5
SELECT ID_COD FROM codigos WHERE COD = 'AF' AND ID_COD = TRIM(:ID_COD);

-- name: Q_Mod_nombre_AFP
-- kind: write
-- access: full
-- rights: AC_5
UPDATE codigos SET DESC_COD = :DESC_COD WHERE COD = 'AF' AND ID_COD = TRIM(:ID_COD);

-- The code row of a new AFP (family "AF"; no other family from this screen).
-- name: Q_InsCodigos
-- kind: write
-- access: full
-- rights: AC_5
-- value: FECHA_CREADO date
-- refuse: SIN_DERECHO Esta pantalla sólo agrega códigos de AFP.
SELECT 1 WHERE TRIM(:COD) IS NOT 'AF';
INSERT INTO codigos (ID_COD, DESC_COD, COD, ITEM_COD, VALOR, MEMO_MELER, VIGENTE, FECHA_CREADO, CREADO_POR)
VALUES (TRIM(:ID_COD), :DESC_COD, TRIM(:COD), TRIM(:ITEM_COD), :VALOR, TRIM(:MEMO_MELER), 'S',
        substr(:FECHA_CREADO, 7, 4) || '-' || substr(:FECHA_CREADO, 4, 2) || '-' || substr(:FECHA_CREADO, 1, 2)
            || substr(:FECHA_CREADO, 11),
        :SESION_USUARIO);

-- Localities ----------------------------------------------------------------

-- Current localities by name: 0 row key, 1 locality id, 2 name, 3 entering
-- user's id, 4 current flag, 5 entered, 6 entering user's name. Read in
-- pages by name and locality id (columns 2 and 1).
-- name: Q_LocalidadVigente
-- kind: query
-- access: full
-- rights: AC_6
-- page: 2
SELECT l.ID_CORR, l.ID_LOCALIDAD, l.NOMBRE_LOCALIDAD, l.ID_USUARIO_ING, l.VIGENTE,
       strftime('%d/%m/%Y %H:%M:%S', l.FECHA_ING),
       COALESCE((SELECT u.NOMBRE || ' ' || u.APELLIDO FROM usuarios u WHERE u.ID_USUARIO = l.ID_USUARIO_ING),
                l.ID_USUARIO_ING)
  FROM localidades l
 WHERE l.VIGENTE = 'S'
   AND (:DESDE_1 IS NULL OR (l.NOMBRE_LOCALIDAD, l.ID_LOCALIDAD) > (:DESDE_1, CAST(:DESDE_2 AS INTEGER)))
 ORDER BY l.NOMBRE_LOCALIDAD, l.ID_LOCALIDAD;

-- The current locality named NOMBRE_LOCALIDAD (blanks around it and the
-- case of the letters a to z do not count): 0 its id.
-- name: Q_ChequeaLocalidad
-- kind: query
-- access: full
-- rights: AC_6
SELECT ID_LOCALIDAD
  FROM localidades
 WHERE VIGENTE = 'S' AND UPPER(TRIM(NOMBRE_LOCALIDAD)) = UPPER(TRIM(:NOMBRE_LOCALIDAD));

-- Retires the current row of the locality ID_LOCALIDAD. Whether a current
-- user still holds it is checked when the change is committed (an edit
-- inserts the new row in the same transaction).
-- name: Q_NoVig_Localidad
-- kind: write
-- access: full
-- rights: AC_6
-- value: ID_LOCALIDAD integer 1..2147483647
-- value: FECHA_ANUL date
UPDATE localidades
   SET VIGENTE = 'N', ID_USUARIO_ANUL = :SESION_USUARIO,
       FECHA_ANUL = substr(:FECHA_ANUL, 7, 4) || '-' || substr(:FECHA_ANUL, 4, 2) || '-' || substr(:FECHA_ANUL, 1, 2)
                    || substr(:FECHA_ANUL, 11)
 WHERE ID_LOCALIDAD = CAST(TRIM(:ID_LOCALIDAD) AS INTEGER) AND VIGENTE = 'S';
INSERT INTO temp.retiros (TABLA, ID) VALUES ('localidades', CAST(TRIM(:ID_LOCALIDAD) AS INTEGER));

-- The id a new locality takes: one more than the highest ever used.
-- name: Q_Max_IDLocalidad
-- kind: query
-- access: full
-- rights: AC_6
SELECT COALESCE(MAX(ID_LOCALIDAD), 0) + 1 FROM localidades;

-- name: Q_InsLocalidad
-- kind: write
-- access: full
-- rights: AC_6
-- value: ID_LOCALIDAD integer 1..2147483647
-- value: NOMBRE_LOCALIDAD text 59
-- value: FECHA_ING date
INSERT INTO localidades (ID_LOCALIDAD, NOMBRE_LOCALIDAD, ID_USUARIO_ING, FECHA_ING)
VALUES (CAST(TRIM(:ID_LOCALIDAD) AS INTEGER), TRIM(:NOMBRE_LOCALIDAD), :SESION_USUARIO,
        substr(:FECHA_ING, 7, 4) || '-' || substr(:FECHA_ING, 4, 2) || '-' || substr(:FECHA_ING, 1, 2)
            || substr(:FECHA_ING, 11));

-- How many current users have the locality ID_LOCALIDAD as theirs.
-- name: Q_Verif_Localidad_Elim
-- kind: query
-- access: full
-- rights: AC_6
SELECT COUNT(*)
  FROM usuarios_localidad ul
  JOIN usuarios u ON u.ID_USUARIO = ul.ID_USUARIO AND u.VIGENTE = 'S'
 WHERE ul.VIGENTE = 'S'
   AND TRIM(ul.ID_LOCALIDAD) <> ''
   AND CAST(TRIM(ul.ID_LOCALIDAD) AS INTEGER) = CAST(TRIM(:ID_LOCALIDAD) AS INTEGER);
