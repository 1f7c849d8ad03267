-- The user list and the user editor: searching, creating, editing,
-- deleting and re-enabling users, their history and their locality.
--
-- Time stamps arrive as "dd/mm/yyyy hh:mm:ss" and are stored ISO; the
-- acting user of every audit column is the session's (:SESION_USUARIO).
--
-- The row of an administrator, and every row that hangs on it (locality,
-- history, relations, password), is written only from an administrator's
-- session: each write that names a user refuses it to anybody else.

-- Sales profiles of life annuities for the list's search: 0 code, 1 text;
-- first the entry "T", all profiles.
-- name: Q_PerfilUsuario
-- kind: query
-- access: full
-- rights: AC_40
SELECT ID_COD, DESC_COD
  FROM (SELECT 'T' AS ID_COD, 'TODOS' AS DESC_COD, 0 AS ORDEN
        UNION ALL
        SELECT ID_COD, DESC_COD, ITEM_COD FROM codigos WHERE COD = 'PERFIL_RRVV' AND VIGENTE = 'S')
 ORDER BY ORDEN, ID_COD;

-- Sales profiles of Pelmora for the list's search, as Q_PerfilUsuario.
-- name: Q_TiposUsuarios
-- kind: query
-- access: full
-- rights: AC_40
SELECT ID_COD, DESC_COD
  FROM (SELECT 'T' AS ID_COD, 'TODOS' AS DESC_COD, 0 AS ORDEN
        UNION ALL
        SELECT ID_COD, DESC_COD, ITEM_COD FROM codigos WHERE COD = 'PERFIL_PRIV' AND VIGENTE = 'S')
 ORDER BY ORDEN, ID_COD;

-- Sales profiles a user can be given: 0 code, 1 text.
-- name: Q_PerfilUsuarioCrea
-- kind: query
-- access: full
-- rights: AC_40
SELECT ID_COD, DESC_COD FROM codigos WHERE COD = 'PERFIL_RRVV' AND VIGENTE = 'S' ORDER BY ITEM_COD, ID_COD;

-- name: Q_PerfilUsuarioPrivada
-- kind: query
-- access: full
-- rights: AC_40
SELECT ID_COD, DESC_COD FROM codigos WHERE COD = 'PERFIL_PRIV' AND VIGENTE = 'S' ORDER BY ITEM_COD, ID_COD;

-- The name of a sales profile (user screens) or of an insurance company
-- (family "ES", contract screen); a profile answers first.
-- name: Q_Codigo
-- kind: query
-- access: full
-- rights: AC_40 AC_16
SELECT DESC_COD FROM codigos
 WHERE COD IN ('PERFIL_RRVV', 'ES') AND ID_COD = TRIM(:ID_COD)
 ORDER BY COD = 'ES';

-- name: Q_Codigo_Privada
-- kind: query
-- access: full
-- rights: AC_40
SELECT DESC_COD FROM codigos WHERE COD = 'PERFIL_PRIV' AND ID_COD = TRIM(:ID_COD);

-- Current branches: 0 branch id, 1 name. Read in pages by id (column 0).
-- name: Q_Sucursales
-- kind: query
-- access: full
-- rights: AC_40
-- page: 1
SELECT ID_SUCURSAL, NOMBRE_SUCURSAL FROM sucursales
 WHERE FECHA_ELIM IS NULL AND (:DESDE_1 IS NULL OR ID_SUCURSAL > CAST(:DESDE_1 AS INTEGER))
 ORDER BY ID_SUCURSAL;

-- The name of a branch, also of one deleted since.
-- name: Q_SucursalUsuario
-- kind: query
-- access: full
-- rights: AC_40
SELECT NOMBRE_SUCURSAL FROM sucursales WHERE ID_SUCURSAL = CAST(TRIM(:ID_SUCURSAL) AS INTEGER);

-- Current localities: 0 row key, 1 locality id, 2 name. Read in pages by
-- locality id (column 1; one current row per locality).
-- name: Q_LocalidadCrearUsuario
-- kind: query
-- access: full
-- rights: AC_40
-- page: 1
SELECT ID_CORR, ID_LOCALIDAD, NOMBRE_LOCALIDAD FROM localidades
 WHERE VIGENTE = 'S' AND (:DESDE_1 IS NULL OR ID_LOCALIDAD > CAST(:DESDE_1 AS INTEGER))
 ORDER BY ID_LOCALIDAD;

-- The name of a locality: its current row, else its latest one.
-- name: Q_LocalidadUsuario
-- kind: query
-- access: full
-- rights: AC_40
SELECT NOMBRE_LOCALIDAD
  FROM localidades
 WHERE ID_LOCALIDAD = CAST(TRIM(:ID_LOCALIDAD) AS INTEGER)
 ORDER BY VIGENTE = 'S' DESC, ID_CORR DESC
 LIMIT 1;

-- Current access profiles of the module MODULO ("TODOS": of every module):
-- 0 id, 1 version, 2 current flag, 3 created, 4 name, 5 module. Shared by
-- the user editor and the access-profile list. Read in pages by module and
-- id (columns 5 and 0; one current version per profile).
-- name: Q_Accesos
-- kind: query
-- access: full
-- rights: AC_40 AC_41
-- page: 2
SELECT ID_ACCESO, VERS, ID_VIGENTE, strftime('%d/%m/%Y', FECHA_CREA), NOMBRE, MODULO
  FROM accesos
 WHERE ID_VIGENTE = 'S' AND (TRIM(:MODULO) = 'TODOS' OR MODULO = TRIM(:MODULO))
   AND (:DESDE_1 IS NULL OR (MODULO, ID_ACCESO) > (:DESDE_1, CAST(:DESDE_2 AS INTEGER)))
 ORDER BY MODULO, ID_ACCESO;

-- The highest user id (also read by the commercial-hierarchy screens).
-- name: Q_Max_Usuario
-- kind: query
-- access: full
-- rights: AC_11 AC_25 AC_40
SELECT COALESCE(MAX(ID_USUARIO), 0) FROM usuarios;

-- The user ID_USUARIO if it meets the search criteria, else no row.
-- VIGENTE "S", "N" or "T" (all); NOMBRE and APELLIDO a LIKE pattern or
-- "TODOS"; LOGIN exact or "TODOS"; PERFILRRVV and PERFILPLM a profile code
-- or "T". Columns: 0 id, 1 login, 2 created/changed, 3 name, 4 surname,
-- 5 branch, 6 worker code, 7 current flag, 8 life-annuity profile, 9 DNI,
-- 10 e-mail, 11 Pelmora profile, 12 changed by, 13 deleted, 14 folder,
-- 15 failed logins, 16 password reset, 17 deleted by, 18 state text,
-- 19 administrator, 20 access matrix, 21 enabled flag.
-- name: Q_usuariosVig
-- kind: query
-- access: full
-- rights: AC_40
SELECT ID_USUARIO, LOGIN, strftime('%d/%m/%Y %H:%M:%S', FECHA_ING), NOMBRE, APELLIDO, ID_SUCURSAL, CODIGO_TRAB,
       VIGENTE, ID_PERFIL, DNI, MAIL, ID_PERFIL_PRIVADA, ID_USUARIOING, strftime('%d/%m/%Y %H:%M:%S', FECHA_ELIM),
       DIRECTORIO, INTENTOS, PASS_RESETEADA, ID_USUARIOELIM,
       CASE WHEN VIGENTE <> 'S' THEN 'NO VIGENTE' WHEN HABILITADO <> 'S' THEN 'DESHABILITADO' ELSE 'VIGENTE' END,
       ES_ADMIN, ID_MATRIZACCESO, HABILITADO
  FROM usuarios
 WHERE ID_USUARIO = CAST(TRIM(:ID_USUARIO) AS INTEGER)
   AND (:VIGENTE = 'T' OR VIGENTE = :VIGENTE)
   AND (:NOMBRE = 'TODOS' OR NOMBRE LIKE :NOMBRE)
   AND (:APELLIDO = 'TODOS' OR APELLIDO LIKE :APELLIDO)
   AND (:LOGIN = 'TODOS' OR LOGIN = :LOGIN)
   AND (TRIM(:PERFILRRVV) = 'T' OR TRIM(ID_PERFIL) = TRIM(:PERFILRRVV))
   AND (TRIM(:PERFILPLM) = 'T' OR TRIM(ID_PERFIL_PRIVADA) = TRIM(:PERFILPLM));

-- The user ID_USUARIO for the editor: 0 id, 1 login, 2 created/changed,
-- 3 name, 4 surname, 5 branch, 6 worker code, 7 current flag,
-- 8 life-annuity profile, 9 DNI, 10 access matrix, 11 changed by (id),
-- 12 deleted by (id), 13 deleted, 14 folder, 15 enabled, 16 failed logins,
-- 17 password reset, 18 Pelmora profile, 19 administrator, 20 e-mail,
-- 21-26 access-profile ids of COTI_RRVV, COTI_PRIV, POL, PENS, SET(UP), RES,
-- 27 name of who created or last changed it, 28 name of who deleted it,
-- 29 current locality row, 30 locality id, 31 state text.
-- name: Q_RecuperaUsuario
-- kind: query
-- access: full
-- rights: AC_40
-- value: ID_USUARIO integer
SELECT u.ID_USUARIO, u.LOGIN, strftime('%d/%m/%Y %H:%M:%S', u.FECHA_ING), u.NOMBRE, u.APELLIDO, u.ID_SUCURSAL,
       u.CODIGO_TRAB, u.VIGENTE, u.ID_PERFIL, u.DNI, u.ID_MATRIZACCESO, u.ID_USUARIOING, u.ID_USUARIOELIM,
       strftime('%d/%m/%Y %H:%M:%S', u.FECHA_ELIM), u.DIRECTORIO, u.HABILITADO, u.INTENTOS, u.PASS_RESETEADA,
       u.ID_PERFIL_PRIVADA, u.ES_ADMIN, u.MAIL, u.COTI_RRVV, u.COTI_PRIV, u.POL, u.PENS, u.SETUP, u.RES,
       (SELECT c.NOMBRE || ' ' || c.APELLIDO FROM usuarios c WHERE c.ID_USUARIO = u.ID_USUARIOING),
       (SELECT e.NOMBRE || ' ' || e.APELLIDO FROM usuarios e WHERE e.ID_USUARIO = u.ID_USUARIOELIM),
       l.ID_CORR, l.ID_LOCALIDAD,
       CASE WHEN u.VIGENTE <> 'S' THEN 'NO VIGENTE' WHEN u.HABILITADO <> 'S' THEN 'DESHABILITADO' ELSE 'VIGENTE' END
  FROM usuarios u
  LEFT JOIN usuarios_localidad l ON l.ID_USUARIO = u.ID_USUARIO AND l.VIGENTE = 'S'
 WHERE u.ID_USUARIO = CAST(TRIM(:ID_USUARIO) AS INTEGER);

-- The user ID_USUARIO for the list's download: 0 id, 1 administrator,
-- 2 login, 3 created/changed, 4 name, 5 surname, 6 branch, 7 worker code,
-- 8 current flag, 9 life-annuity profile, 10 DNI, 11 access matrix,
-- 12 changed by, 13 folder, 14 enabled, 15 failed logins, 16 deleted by,
-- 17 deleted, 18 password reset, 19 Pelmora profile, 20 state text,
-- 21 e-mail, 22-27 access-profile ids (COTI_RRVV, COTI_PRIV, POL, PENS,
-- SET(UP), RES), 28 locality id.
-- name: Q_Usuarios_Excel
-- kind: query
-- access: full
-- rights: AC_40
SELECT u.ID_USUARIO, u.ES_ADMIN, u.LOGIN, strftime('%d/%m/%Y %H:%M:%S', u.FECHA_ING), u.NOMBRE, u.APELLIDO,
       u.ID_SUCURSAL, u.CODIGO_TRAB, u.VIGENTE, u.ID_PERFIL, u.DNI, u.ID_MATRIZACCESO, u.ID_USUARIOING,
       u.DIRECTORIO, u.HABILITADO, u.INTENTOS, u.ID_USUARIOELIM, strftime('%d/%m/%Y %H:%M:%S', u.FECHA_ELIM),
       u.PASS_RESETEADA, u.ID_PERFIL_PRIVADA,
       CASE WHEN u.VIGENTE <> 'S' THEN 'NO VIGENTE' WHEN u.HABILITADO <> 'S' THEN 'DESHABILITADO' ELSE 'VIGENTE' END,
       u.MAIL, u.COTI_RRVV, u.COTI_PRIV, u.POL, u.PENS, u.SETUP, u.RES, l.ID_LOCALIDAD
  FROM usuarios u
  LEFT JOIN usuarios_localidad l ON l.ID_USUARIO = u.ID_USUARIO AND l.VIGENTE = 'S'
 WHERE u.ID_USUARIO = CAST(TRIM(:ID_USUARIO) AS INTEGER);

-- The history of the user ID_USUARIO, oldest first, read in pages by row
-- number (column 0): every row of it. 0 row number, 1 user id,
-- 2 login, 3 date, 4 name, 5 surname, 6 branch, 7 worker code, 8 enabled,
-- 9 life-annuity profile, 10 DNI, 11 access matrix, 12 acting user (id),
-- 13 folder, 14 failed logins, 15 password reset, 16-18 and 20 unused,
-- 19 Pelmora profile, 21 e-mail, 22-27 access-profile ids (COTI_RRVV,
-- COTI_PRIV, POL, PENS, SET(UP), RES), 28 locality id, 29 action.
-- name: Q_Detalle_Historial
-- kind: query
-- access: full
-- rights: AC_40
-- page: 1
SELECT ID_CORR, ID_USUARIO, LOGIN, strftime('%d/%m/%Y %H:%M:%S', FECHA), NOMBRE, APELLIDO, ID_SUCURSAL,
       CODIGO_TRAB, HABILITADO, ID_PERFIL, DNI, ID_MATRIZACCESO, ID_USUARIOING, DIRECTORIO, INTENTOS,
       PASS_RESETEADA, '', '', '', ID_PERFIL_PRIVADA, '', MAIL, COTI_RRVV, COTI_PRIV, POL, PENS, SETUP, RES,
       ID_LOCALIDAD, ACCION
  FROM usuarios_respaldo
 WHERE ID_USUARIO = CAST(TRIM(:ID_USUARIO) AS INTEGER)
   AND (:DESDE_1 IS NULL OR ID_CORR > CAST(:DESDE_1 AS INTEGER))
 ORDER BY ID_CORR;

-- A current user with this login, if any: 0 id.
-- name: Q_Verif_Usuario
-- kind: query
-- access: full
-- rights: AC_40
SELECT ID_USUARIO FROM usuarios WHERE LOGIN = :LOGIN AND VIGENTE = 'S';

-- name: Q_Max_RespaldoUsuario
-- kind: query
-- access: full
-- rights: AC_40
SELECT COALESCE(MAX(ID_CORR), 0) FROM usuarios_respaldo;

-- name: Q_MaxCorr_LocalidadUsuario
-- kind: query
-- access: full
-- rights: AC_40
SELECT COALESCE(MAX(ID_CORR), 0) FROM usuarios_localidad;

-- The highest password number in use (passwords are numbered across users).
-- name: Q_MaxCorr_Pass
-- kind: query
-- access: full
-- rights: AC_40
SELECT COALESCE(MAX(ID_CORR), 0) FROM usuarios_clave;

-- name: Q_Ins_Usuario
-- kind: write
-- access: full
-- rights: AC_40
-- value: ID_USUARIO integer
-- value: FECHA date
INSERT INTO usuarios (ID_USUARIO, LOGIN, FECHA_ING, NOMBRE, APELLIDO, ID_SUCURSAL, CODIGO_TRAB, ID_PERFIL, DNI,
                      ID_MATRIZACCESO, ID_USUARIOING, DIRECTORIO, HABILITADO, INTENTOS, ID_PERFIL_PRIVADA,
                      PASS_RESETEADA, MAIL, COTI_RRVV, COTI_PRIV, POL, PENS, SETUP, RES, VIGENTE, ES_ADMIN)
VALUES (CAST(TRIM(:ID_USUARIO) AS INTEGER), :LOGIN,
        substr(:FECHA, 7, 4) || '-' || substr(:FECHA, 4, 2) || '-' || substr(:FECHA, 1, 2) || substr(:FECHA, 11),
        :NOMBRE, :APELLIDO, :ID_SUCURSAL, :CODIGO_TRAB, :ID_PERFIL, :DNI, :ID_MATRIZACCESO, :SESION_USUARIO,
        :DIRECTORIO, :HABILITADO, CAST(TRIM(:INTENTOS) AS INTEGER), :ID_PERFIL_PRIVADA, :PASS_RESETEADA, :MAIL,
        CAST(TRIM(:COTI_RRVV) AS INTEGER), CAST(TRIM(:COTI_PRIV) AS INTEGER), CAST(TRIM(:POL) AS INTEGER),
        CAST(TRIM(:PENS) AS INTEGER), CAST(TRIM(:SETUP) AS INTEGER), CAST(TRIM(:RES) AS INTEGER), 'S', 'N');

-- An edit of a current user; a deleted user is left as it is.
-- name: Q_UpdateUsuario
-- kind: write
-- access: full
-- rights: AC_40
-- value: ID_USUARIO integer
-- value: FECHA date
-- refuse: SIN_DERECHO Sólo un administrador cambia los datos de un administrador.
SELECT 1 FROM usuarios
 WHERE ID_USUARIO = CAST(TRIM(:ID_USUARIO) AS INTEGER) AND ES_ADMIN = 'S' AND :SESION_ADMIN <> 'S';
UPDATE usuarios
   SET LOGIN = :LOGIN, NOMBRE = :NOMBRE, APELLIDO = :APELLIDO, ID_SUCURSAL = :ID_SUCURSAL,
       CODIGO_TRAB = :CODIGO_TRAB, ID_PERFIL = :ID_PERFIL, DNI = :DNI, ID_MATRIZACCESO = :ID_MATRIZACCESO,
       ID_USUARIOING = :SESION_USUARIO, DIRECTORIO = :DIRECTORIO, ID_PERFIL_PRIVADA = :ID_PERFIL_PRIVADA,
       MAIL = :MAIL,
       FECHA_ING = substr(:FECHA, 7, 4) || '-' || substr(:FECHA, 4, 2) || '-' || substr(:FECHA, 1, 2)
                   || substr(:FECHA, 11),
       COTI_RRVV = CAST(TRIM(:COTI_RRVV) AS INTEGER), COTI_PRIV = CAST(TRIM(:COTI_PRIV) AS INTEGER),
       POL = CAST(TRIM(:POL) AS INTEGER), PENS = CAST(TRIM(:PENS) AS INTEGER),
       SETUP = CAST(TRIM(:SETUP) AS INTEGER), RES = CAST(TRIM(:RES) AS INTEGER)
 WHERE ID_USUARIO = CAST(TRIM(:ID_USUARIO) AS INTEGER) AND VIGENTE = 'S';

-- Logical delete of a user. The last current administrator is left to the
-- schema's rule, which refuses it to everybody (ULTIMO_ADMINISTRADOR).
-- name: Q_UsuarioNoVig
-- kind: write
-- access: full
-- rights: AC_40
-- value: ID_USUARIO integer
-- value: FECHA_ELIM date
-- refuse: SIN_DERECHO Sólo un administrador cambia los datos de un administrador.
SELECT 1 FROM usuarios u
 WHERE u.ID_USUARIO = CAST(TRIM(:ID_USUARIO) AS INTEGER) AND u.ES_ADMIN = 'S' AND :SESION_ADMIN <> 'S'
   AND NOT (u.VIGENTE = 'S' AND NOT EXISTS (SELECT 1 FROM usuarios o
                                             WHERE o.VIGENTE = 'S' AND o.ES_ADMIN = 'S'
                                               AND o.ID_USUARIO <> u.ID_USUARIO));
UPDATE usuarios
   SET VIGENTE = 'N', ID_USUARIOELIM = :SESION_USUARIO,
       FECHA_ELIM = substr(:FECHA_ELIM, 7, 4) || '-' || substr(:FECHA_ELIM, 4, 2) || '-' || substr(:FECHA_ELIM, 1, 2)
                    || substr(:FECHA_ELIM, 11)
 WHERE ID_USUARIO = CAST(TRIM(:ID_USUARIO) AS INTEGER) AND VIGENTE = 'S';

-- Re-enabling a user whom failed logins disabled.
-- name: Q_UpdateIntentos
-- kind: write
-- access: full
-- rights: AC_40
-- value: ID_USUARIO integer
-- refuse: SIN_DERECHO Sólo un administrador cambia los datos de un administrador.
SELECT 1 FROM usuarios
 WHERE ID_USUARIO = CAST(TRIM(:ID_USUARIO) AS INTEGER) AND ES_ADMIN = 'S' AND :SESION_ADMIN <> 'S';
UPDATE usuarios
   SET HABILITADO = :HABILITADO, INTENTOS = CAST(TRIM(:INTENTOS) AS INTEGER)
 WHERE ID_USUARIO = CAST(TRIM(:ID_USUARIO) AS INTEGER);

-- A password set by an administrator: the next login asks for a change.
-- The password itself is stored by the server method Actualiza_Password.
-- name: Q_UpdatePass
-- kind: write
-- access: full
-- rights: AC_40
-- value: ID_USUARIO integer
-- refuse: SIN_DERECHO Sólo un administrador cambia la clave de un administrador.
SELECT 1 FROM usuarios
 WHERE ID_USUARIO = CAST(TRIM(:ID_USUARIO) AS INTEGER) AND ES_ADMIN = 'S' AND :SESION_ADMIN <> 'S';
UPDATE usuarios SET PASS_RESETEADA = 'S' WHERE ID_USUARIO = CAST(TRIM(:ID_USUARIO) AS INTEGER);

-- Deleting a user ends every current relation of the user, as boss or as
-- subordinate, in both product lines.
-- name: Q_Elim_Relaciones_RRVV
-- kind: write
-- access: full
-- rights: AC_40
-- value: ID_USUARIO integer
-- value: FECHA date
-- refuse: SIN_DERECHO Sólo un administrador cambia los datos de un administrador.
SELECT 1 FROM usuarios
 WHERE ID_USUARIO = CAST(TRIM(:ID_USUARIO) AS INTEGER) AND ES_ADMIN = 'S' AND :SESION_ADMIN <> 'S';
UPDATE relaciones_rrvv
   SET ID_VALIDO = 'N', ID_USUARIOELIM = :SESION_USUARIO,
       FECHA_ELIM = substr(:FECHA, 7, 4) || '-' || substr(:FECHA, 4, 2) || '-' || substr(:FECHA, 1, 2)
                    || substr(:FECHA, 11)
 WHERE ID_VALIDO = 'S'
   AND (ID_USUARIOJEF = CAST(TRIM(:ID_USUARIO) AS INTEGER) OR ID_USUARIOSUB = CAST(TRIM(:ID_USUARIO) AS INTEGER));

-- name: Q_Elim_Relaciones_PRIVADA
-- kind: write
-- access: full
-- rights: AC_40
-- value: ID_USUARIO integer
-- value: FECHA date
-- refuse: SIN_DERECHO Sólo un administrador cambia los datos de un administrador.
SELECT 1 FROM usuarios
 WHERE ID_USUARIO = CAST(TRIM(:ID_USUARIO) AS INTEGER) AND ES_ADMIN = 'S' AND :SESION_ADMIN <> 'S';
UPDATE relaciones_privada
   SET ID_VALIDO = 'N', ID_USUARIOELIM = :SESION_USUARIO,
       FECHA_ELIM = substr(:FECHA, 7, 4) || '-' || substr(:FECHA, 4, 2) || '-' || substr(:FECHA, 1, 2)
                    || substr(:FECHA, 11)
 WHERE ID_VALIDO = 'S'
   AND (ID_USUARIOJEF = CAST(TRIM(:ID_USUARIO) AS INTEGER) OR ID_USUARIOSUB = CAST(TRIM(:ID_USUARIO) AS INTEGER));

-- A change of the user's sales profile ends the user's current relations
-- in that product line.
-- name: Q_NoVig_RelacionesRRVV
-- kind: write
-- access: full
-- rights: AC_40
-- value: ID_USUARIO integer
-- value: FECHA_ELIM date
-- refuse: SIN_DERECHO Sólo un administrador cambia los datos de un administrador.
SELECT 1 FROM usuarios
 WHERE ID_USUARIO = CAST(TRIM(:ID_USUARIO) AS INTEGER) AND ES_ADMIN = 'S' AND :SESION_ADMIN <> 'S';
UPDATE relaciones_rrvv
   SET ID_VALIDO = 'N', ID_USUARIOELIM = :SESION_USUARIO,
       FECHA_ELIM = substr(:FECHA_ELIM, 7, 4) || '-' || substr(:FECHA_ELIM, 4, 2) || '-' || substr(:FECHA_ELIM, 1, 2)
                    || substr(:FECHA_ELIM, 11)
 WHERE ID_VALIDO = 'S'
   AND (ID_USUARIOJEF = CAST(TRIM(:ID_USUARIO) AS INTEGER) OR ID_USUARIOSUB = CAST(TRIM(:ID_USUARIO) AS INTEGER));

-- name: Q_NoVig_RelacionesPrivada
-- kind: write
-- access: full
-- rights: AC_40
-- value: ID_USUARIO integer
-- value: FECHA_ELIM date
-- refuse: SIN_DERECHO Sólo un administrador cambia los datos de un administrador.
SELECT 1 FROM usuarios
 WHERE ID_USUARIO = CAST(TRIM(:ID_USUARIO) AS INTEGER) AND ES_ADMIN = 'S' AND :SESION_ADMIN <> 'S';
UPDATE relaciones_privada
   SET ID_VALIDO = 'N', ID_USUARIOELIM = :SESION_USUARIO,
       FECHA_ELIM = substr(:FECHA_ELIM, 7, 4) || '-' || substr(:FECHA_ELIM, 4, 2) || '-' || substr(:FECHA_ELIM, 1, 2)
                    || substr(:FECHA_ELIM, 11)
 WHERE ID_VALIDO = 'S'
   AND (ID_USUARIOJEF = CAST(TRIM(:ID_USUARIO) AS INTEGER) OR ID_USUARIOSUB = CAST(TRIM(:ID_USUARIO) AS INTEGER));

-- Retires the user's current locality row.
-- name: Q_NoVig_UsuarioLocalidad
-- kind: write
-- access: full
-- rights: AC_40
-- value: ID_USUARIO integer
-- value: FECHA_ELIM date
-- refuse: SIN_DERECHO Sólo un administrador cambia los datos de un administrador.
SELECT 1 FROM usuarios
 WHERE ID_USUARIO = CAST(TRIM(:ID_USUARIO) AS INTEGER) AND ES_ADMIN = 'S' AND :SESION_ADMIN <> 'S';
UPDATE usuarios_localidad
   SET VIGENTE = 'N', ID_USUARIOELIM = :SESION_USUARIO,
       FECHA_ELIM = substr(:FECHA_ELIM, 7, 4) || '-' || substr(:FECHA_ELIM, 4, 2) || '-' || substr(:FECHA_ELIM, 1, 2)
                    || substr(:FECHA_ELIM, 11)
 WHERE ID_USUARIO = CAST(TRIM(:ID_USUARIO) AS INTEGER) AND VIGENTE = 'S';

-- name: Q_Ins_UsuariosLocalidad
-- kind: write
-- access: full
-- rights: AC_40
-- value: ID_CORR integer
-- value: ID_USUARIO integer
-- value: FECHA_ING date
-- refuse: SIN_DERECHO Sólo un administrador cambia los datos de un administrador.
SELECT 1 FROM usuarios
 WHERE ID_USUARIO = CAST(TRIM(:ID_USUARIO) AS INTEGER) AND ES_ADMIN = 'S' AND :SESION_ADMIN <> 'S';
INSERT INTO usuarios_localidad (ID_CORR, ID_USUARIO, ID_LOCALIDAD, ID_USUARIOING, FECHA_ING, VIGENTE)
VALUES (CAST(TRIM(:ID_CORR) AS INTEGER), CAST(TRIM(:ID_USUARIO) AS INTEGER), TRIM(:ID_LOCALIDAD), :SESION_USUARIO,
        substr(:FECHA_ING, 7, 4) || '-' || substr(:FECHA_ING, 4, 2) || '-' || substr(:FECHA_ING, 1, 2)
        || substr(:FECHA_ING, 11),
        'S');

-- A row of a user's history.
-- name: Q_Ins_Usuario_Respaldo
-- kind: write
-- access: full
-- rights: AC_40
-- value: ID_CORR integer
-- value: ID_USUARIO integer
-- value: FECHA date
-- refuse: SIN_DERECHO Sólo un administrador cambia los datos de un administrador.
SELECT 1 FROM usuarios
 WHERE ID_USUARIO = CAST(TRIM(:ID_USUARIO) AS INTEGER) AND ES_ADMIN = 'S' AND :SESION_ADMIN <> 'S';
INSERT INTO usuarios_respaldo (ID_CORR, ID_USUARIO, LOGIN, FECHA, NOMBRE, APELLIDO, ID_SUCURSAL, CODIGO_TRAB,
                               ID_PERFIL, DNI, ID_MATRIZACCESO, ID_USUARIOING, DIRECTORIO, HABILITADO, INTENTOS,
                               ID_PERFIL_PRIVADA, PASS_RESETEADA, MAIL, COTI_RRVV, COTI_PRIV, POL, PENS, SETUP,
                               RES, ID_LOCALIDAD, ACCION)
VALUES (CAST(TRIM(:ID_CORR) AS INTEGER), CAST(TRIM(:ID_USUARIO) AS INTEGER), :LOGIN,
        substr(:FECHA, 7, 4) || '-' || substr(:FECHA, 4, 2) || '-' || substr(:FECHA, 1, 2) || substr(:FECHA, 11),
        :NOMBRE, :APELLIDO, :ID_SUCURSAL, :CODIGO_TRAB, :ID_PERFIL, :DNI, :ID_MATRIZACCESO, :SESION_USUARIO,
        :DIRECTORIO, :HABILITADO, :INTENTOS, :ID_PERFIL_PRIVADA, :PASS_RESETEADA, :MAIL, :COTI_RRVV, :COTI_PRIV,
        :POL, :PENS, :SETUP, :RES, :ID_LOCALIDAD, :ACCION);
