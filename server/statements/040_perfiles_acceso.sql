-- Access profiles: the in-use check before a profile is retired, and the
-- editor's save (name check, next id or version, retire the current
-- version, insert the new one). Writing a profile needs the right to
-- administer access profiles (AC_41). The list of current profiles,
-- "Q_Accesos", is shared with the users screen and kept with its statements
-- (030_usuarios.sql); the editor reads a profile with "Q_RecuperaAcceso"
-- (010_seguridad.sql), as the main menu does.
--
-- Stamps arrive as "dd/mm/yyyy hh:mm:ss" (or a bare "dd/mm/yyyy") and are
-- stored ISO, "yyyy-mm-dd hh:mm:ss".
--
-- A profile that a current administrator holds is retired or given a new
-- version only from an administrator's session, so that nobody else can
-- take an administrator's rights away.

-- How many current users hold the profile ID_ACCESO, in any module.
-- name: Q_Verif_Accesos_Elim
-- kind: query
-- access: full
-- rights: AC_41
SELECT COUNT(*)
  FROM usuarios
 WHERE VIGENTE = 'S'
   AND CAST(TRIM(:ID_ACCESO) AS INTEGER) IN (COTI_RRVV, COTI_PRIV, POL, PENS, SETUP, RES);

-- Retires the current version of the profile ID_ACCESO, stamped with the
-- session's user and FECHA_ELIM.
-- name: Q_NoVig_Acceso
-- kind: write
-- access: full
-- rights: AC_41
-- value: ID_ACCESO integer
-- value: FECHA_ELIM date
-- refuse: SIN_DERECHO Sólo un administrador cambia un perfil de acceso que tiene un administrador.
SELECT 1 FROM usuarios
 WHERE VIGENTE = 'S' AND ES_ADMIN = 'S' AND :SESION_ADMIN <> 'S'
   AND CAST(TRIM(:ID_ACCESO) AS INTEGER) IN (COTI_RRVV, COTI_PRIV, POL, PENS, SETUP, RES);
UPDATE accesos
   SET ID_VIGENTE = 'N',
       USUARIO_ELIM = :SESION_USUARIO,
       FECHA_ELIM = substr(TRIM(:FECHA_ELIM), 7, 4) || '-' || substr(TRIM(:FECHA_ELIM), 4, 2) || '-' ||
                    substr(TRIM(:FECHA_ELIM), 1, 2) ||
                    CASE WHEN length(TRIM(:FECHA_ELIM)) > 10 THEN ' ' || substr(TRIM(:FECHA_ELIM), 12, 8)
                         ELSE ' 00:00:00' END
 WHERE ID_ACCESO = CAST(TRIM(:ID_ACCESO) AS INTEGER) AND ID_VIGENTE = 'S';
INSERT INTO temp.retiros (TABLA, ID) VALUES ('accesos', CAST(TRIM(:ID_ACCESO) AS INTEGER));

-- Another current profile with the name NOMBRE (compared trimmed, without
-- regard to case), the profile ID_ACCESO itself left out: its id, or
-- "vacio". Names are unique across the modules: the check is not told the
-- module of a profile being created.
-- name: Q_ValidaAcceso_Nombre
-- kind: query
-- access: full
-- rights: AC_41
SELECT ID_ACCESO
  FROM accesos
 WHERE ID_VIGENTE = 'S'
   AND UPPER(TRIM(NOMBRE)) = UPPER(TRIM(:NOMBRE))
   AND ID_ACCESO <> CAST(TRIM(:ID_ACCESO) AS INTEGER)
 LIMIT 1;

-- The highest profile id, 0 when there is none.
-- name: Q_Max_ID_Acces
-- kind: query
-- access: full
-- rights: AC_41
SELECT COALESCE(MAX(ID_ACCESO), 0) FROM accesos;

-- The highest version of the profile ID_ACCESO, 0 when it has none.
-- name: Q_Max_Vers_Acceso
-- kind: query
-- access: full
-- rights: AC_41
SELECT COALESCE(MAX(VERS), 0) FROM accesos WHERE ID_ACCESO = CAST(TRIM(:ID_ACCESO) AS INTEGER);

-- One version of a profile, its 58 fields in order. The creating user is
-- the session's; the name, module and rights are stored as sent.
-- name: Q_Ins_Accesos
-- kind: write
-- access: full
-- rights: AC_41
-- value: ID_ACCESO integer
-- value: VERS integer
-- value: FECHA_CREA date
-- value: FECHA_ELIM date
-- refuse: SIN_DERECHO Sólo un administrador cambia un perfil de acceso que tiene un administrador.
SELECT 1 FROM usuarios
 WHERE VIGENTE = 'S' AND ES_ADMIN = 'S' AND :SESION_ADMIN <> 'S'
   AND CAST(TRIM(:ID_ACCESO) AS INTEGER) IN (COTI_RRVV, COTI_PRIV, POL, PENS, SETUP, RES);
INSERT INTO accesos (ID_ACCESO, VERS, ID_VIGENTE, USUARIO_CREA, FECHA_CREA, USUARIO_ELIM, FECHA_ELIM, NOMBRE, MODULO,
                     AC_1, AC_2, AC_3, AC_4, AC_5, AC_6, AC_7, AC_8, AC_9, AC_10,
                     AC_11, AC_12, AC_13, AC_14, AC_15, AC_16, AC_17, AC_18, AC_19, AC_20,
                     AC_21, AC_22, AC_23, AC_24, AC_25, AC_26, AC_27, AC_28, AC_29, AC_30,
                     AC_31, AC_32, AC_33, AC_34, AC_35, AC_36, AC_37, AC_38, AC_39, AC_40,
                     AC_41, AC_42, AC_43, AC_44, AC_45, AC_46, AC_47, AC_48, AC_49)
VALUES (CAST(TRIM(:ID_ACCESO) AS INTEGER), CAST(TRIM(:VERS) AS INTEGER), :ID_VIGENTE, :SESION_USUARIO,
        substr(TRIM(:FECHA_CREA), 7, 4) || '-' || substr(TRIM(:FECHA_CREA), 4, 2) || '-' ||
        substr(TRIM(:FECHA_CREA), 1, 2) ||
        CASE WHEN length(TRIM(:FECHA_CREA)) > 10 THEN ' ' || substr(TRIM(:FECHA_CREA), 12, 8) ELSE ' 00:00:00' END,
        CAST(TRIM(:USUARIO_ELIM) AS INTEGER),
        substr(TRIM(:FECHA_ELIM), 7, 4) || '-' || substr(TRIM(:FECHA_ELIM), 4, 2) || '-' ||
        substr(TRIM(:FECHA_ELIM), 1, 2) ||
        CASE WHEN length(TRIM(:FECHA_ELIM)) > 10 THEN ' ' || substr(TRIM(:FECHA_ELIM), 12, 8) ELSE ' 00:00:00' END,
        :NOMBRE, :MODULO,
        :AC_1, :AC_2, :AC_3, :AC_4, :AC_5, :AC_6, :AC_7, :AC_8, :AC_9, :AC_10,
        :AC_11, :AC_12, :AC_13, :AC_14, :AC_15, :AC_16, :AC_17, :AC_18, :AC_19, :AC_20,
        :AC_21, :AC_22, :AC_23, :AC_24, :AC_25, :AC_26, :AC_27, :AC_28, :AC_29, :AC_30,
        :AC_31, :AC_32, :AC_33, :AC_34, :AC_35, :AC_36, :AC_37, :AC_38, :AC_39, :AC_40,
        :AC_41, :AC_42, :AC_43, :AC_44, :AC_45, :AC_46, :AC_47, :AC_48, :AC_49);
