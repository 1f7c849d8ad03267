-- The module-versions screen: the current service and client version of
-- each module of the suite (code family VERSIONES) and the history of their
-- changes (versiones). Administrators reach them also while they must change
-- their password or log in with a wrong client version.

-- The current versions, one row per module in the modules' order:
-- 0 service version, 1 client version, 2 version key.
-- name: Q_Vers_Modulos
-- kind: query
-- access: full
-- rights: AC_7
-- admin: restricted-ok
SELECT DESC_COD, VALOR, ID_COD
  FROM codigos
 WHERE COD = 'VERSIONES' AND VIGENTE = 'S'
 ORDER BY ITEM_COD, ID_COD;

-- The highest history id, 0 while there is none.
-- name: Q_Max_Id_Version
-- kind: query
-- access: full
-- rights: AC_7
-- admin: restricted-ok
SELECT COALESCE(MAX(ID_VERS), 0) FROM versiones;

-- One history row, ID_VERS: 0 id, 1 the user who made the change (display
-- name; the id when the user is unknown), 2 when, 3 version key, 4 service
-- version, 5 client version.
-- name: Q_Detalle_Version
-- kind: query
-- access: full
-- rights: AC_7
-- admin: restricted-ok
SELECT v.ID_VERS,
       COALESCE(NULLIF(TRIM(u.NOMBRE || ' ' || u.APELLIDO), ''), u.LOGIN, CAST(v.ID_USUARIO AS TEXT)),
       strftime('%d/%m/%Y %H:%M:%S', v.FECHA), v.MODULO, v.VERSION_SERVICIO, v.VERSION_CLIENTE
  FROM versiones v LEFT JOIN usuarios u ON u.ID_USUARIO = v.ID_USUARIO
 WHERE v.ID_VERS = CAST(TRIM(:ID_VERS) AS INTEGER);

-- Sets the current versions of the module ID_COD in place.
-- name: Q_Update_Versiones
-- kind: write
-- access: full
-- rights: AC_7
-- admin: restricted-ok
UPDATE codigos
   SET DESC_COD = :DESC_COD, VALOR = :VALOR
 WHERE COD = 'VERSIONES' AND ID_COD = TRIM(:ID_COD);

-- One history row. FECHA comes as "dd/mm/yyyy" or "dd/mm/yyyy hh:mm:ss" and
-- is stored ISO; the user is the session's (the request's ID_USUARIO is not
-- read). A day that does not exist is refused (VALOR), and a key that is no
-- module's fails the insert (NOT NULL), so the screen's transaction rolls
-- back.
-- name: Q_Ins_Versiones
-- kind: write
-- access: full
-- rights: AC_7
-- admin: restricted-ok
-- value: FECHA date
INSERT INTO versiones (ID_VERS, ID_USUARIO, FECHA, MODULO, VERSION_SERVICIO, VERSION_CLIENTE)
SELECT CAST(TRIM(:ID_VERS) AS INTEGER), :SESION_USUARIO,
       CASE WHEN f GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]'
              OR f GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'
            THEN datetime(substr(f, 7, 4) || '-' || substr(f, 4, 2) || '-' || substr(f, 1, 2) || substr(f, 11))
       END,
       (SELECT ID_COD FROM codigos WHERE COD = 'VERSIONES' AND ID_COD = TRIM(:MODULO)),
       :VERSION_SERVICIO, :VERSION_CLIENTE
  FROM (SELECT TRIM(:FECHA) AS f);
