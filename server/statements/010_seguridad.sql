-- What the login and the main menu read.

-- The user ID_USUARIO: 0 display name, 1 login, 2 name, 3 surname,
-- 4 enabled, 5 current, 6-11 access-profile ids of COTI_RRVV, COTI_PRIV,
-- POL, PENS, SET(UP) and RES, 12 e-mail, 13 "S" for an administrator.
-- Nothing before a login; another user's row only with right 40 (users).
-- name: Q_Usuario
-- kind: query
-- access: public
-- rights: none
-- value: ID_USUARIO integer
SELECT NOMBRE || ' ' || APELLIDO, LOGIN, NOMBRE, APELLIDO, HABILITADO, VIGENTE,
       CAST(COTI_RRVV AS INTEGER), CAST(COTI_PRIV AS INTEGER), CAST(POL AS INTEGER),
       CAST(PENS AS INTEGER), CAST(SETUP AS INTEGER), CAST(RES AS INTEGER),
       MAIL, ES_ADMIN
  FROM usuarios
 WHERE ID_USUARIO = CAST(TRIM(:ID_USUARIO) AS INTEGER)
   AND :SESION_USUARIO <> 0
   AND (ID_USUARIO = :SESION_USUARIO OR substr(:SESION_DERECHOS, 40, 1) = 'S');

-- The current versions of the module whose version key is ID_COD:
-- 0 the service version, 1 the client version.
-- name: Q_Version_Software
-- kind: query
-- access: public
-- rights: none
SELECT DESC_COD, VALOR
  FROM codigos
 WHERE COD = 'VERSIONES' AND ID_COD = TRIM(:ID_COD) AND VIGENTE = 'S';

-- The current version of the access profile ID_ACCESO, its 58 fields in
-- order: 0 id, 1 version, 2 current flag, 3 creating user, 4 created,
-- 5 retiring user, 6 retired, 7 name, 8 module, 9-57 AC_1 to AC_49.
-- name: Q_RecuperaAcceso
-- kind: query
-- access: restricted
-- rights: none
SELECT ID_ACCESO, VERS, ID_VIGENTE, USUARIO_CREA, strftime('%d/%m/%Y %H:%M:%S', FECHA_CREA),
       USUARIO_ELIM, strftime('%d/%m/%Y %H:%M:%S', FECHA_ELIM), NOMBRE, MODULO,
       AC_1, AC_2, AC_3, AC_4, AC_5, AC_6, AC_7, AC_8, AC_9, AC_10,
       AC_11, AC_12, AC_13, AC_14, AC_15, AC_16, AC_17, AC_18, AC_19, AC_20,
       AC_21, AC_22, AC_23, AC_24, AC_25, AC_26, AC_27, AC_28, AC_29, AC_30,
       AC_31, AC_32, AC_33, AC_34, AC_35, AC_36, AC_37, AC_38, AC_39, AC_40,
       AC_41, AC_42, AC_43, AC_44, AC_45, AC_46, AC_47, AC_48, AC_49
  FROM accesos
 WHERE ID_ACCESO = CAST(TRIM(:ID_ACCESO) AS INTEGER) AND ID_VIGENTE = 'S';
