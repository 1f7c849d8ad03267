-- The commercial hierarchy of private annuities (right AC_25): managers over
-- supervisors and supervisors over agents, in `relaciones_privada`. A user's
-- role is the "VALOR" of the user's sales profile (PERFIL_PRIV): "G", "S", "A".
-- Names are the user's name and surname. Stamps arrive as
-- "dd/mm/yyyy hh:mm:ss" and are stored ISO; the acting user is the session's.
--
-- The user lists, a boss's associations and a user's pairs are read in pages
-- ("-- page:"): a national insurer's agents pass the 201 rows of one answer
-- within a few years, so the screens show every user and every association,
-- not only the first 100 users or the first 151 rows of an answer.

-- The current managers: 0 user id, 1 name.
-- name: Q_CodGeren_Priv
-- kind: query
-- access: full
-- rights: AC_25
-- page: 2
SELECT u.ID_USUARIO, TRIM(u.NOMBRE || ' ' || u.APELLIDO)
  FROM usuarios u JOIN codigos c ON c.COD = 'PERFIL_PRIV' AND c.ID_COD = u.ID_PERFIL_PRIVADA AND c.VIGENTE = 'S'
 WHERE u.VIGENTE = 'S' AND c.VALOR = 'G'
   AND (:DESDE_1 IS NULL
        OR (TRIM(u.NOMBRE || ' ' || u.APELLIDO), u.ID_USUARIO) > (:DESDE_1, CAST(:DESDE_2 AS INTEGER)))
 ORDER BY 2, 1;

-- The current supervisors: 0 user id, 1 name.
-- name: Q_CodSuper_Priv
-- kind: query
-- access: full
-- rights: AC_25
-- page: 2
SELECT u.ID_USUARIO, TRIM(u.NOMBRE || ' ' || u.APELLIDO)
  FROM usuarios u JOIN codigos c ON c.COD = 'PERFIL_PRIV' AND c.ID_COD = u.ID_PERFIL_PRIVADA AND c.VIGENTE = 'S'
 WHERE u.VIGENTE = 'S' AND c.VALOR = 'S'
   AND (:DESDE_1 IS NULL
        OR (TRIM(u.NOMBRE || ' ' || u.APELLIDO), u.ID_USUARIO) > (:DESDE_1, CAST(:DESDE_2 AS INTEGER)))
 ORDER BY 2, 1;

-- The current agents: 0 user id, 1 name.
-- name: Q_CodAgen_Priv
-- kind: query
-- access: full
-- rights: AC_25
-- page: 2
SELECT u.ID_USUARIO, TRIM(u.NOMBRE || ' ' || u.APELLIDO)
  FROM usuarios u JOIN codigos c ON c.COD = 'PERFIL_PRIV' AND c.ID_COD = u.ID_PERFIL_PRIVADA AND c.VIGENTE = 'S'
 WHERE u.VIGENTE = 'S' AND c.VALOR = 'A'
   AND (:DESDE_1 IS NULL
        OR (TRIM(u.NOMBRE || ' ' || u.APELLIDO), u.ID_USUARIO) > (:DESDE_1, CAST(:DESDE_2 AS INTEGER)))
 ORDER BY 2, 1;

-- The current associations of a boss (the supervisors of a manager): 0 key, 1 boss id,
-- 2 subordinate id, 3 subordinate's name.
-- name: Q_SelSuper_Priv
-- kind: query
-- access: full
-- rights: AC_25
-- page: 2
-- value: ID_USUARIOJEF integer 1..2147483647
SELECT r.CORR, r.ID_USUARIOJEF, r.ID_USUARIOSUB, TRIM(u.NOMBRE || ' ' || u.APELLIDO)
  FROM relaciones_privada r JOIN usuarios u ON u.ID_USUARIO = r.ID_USUARIOSUB
 WHERE r.ID_VALIDO = 'S' AND r.ID_USUARIOJEF = CAST(TRIM(:ID_USUARIOJEF) AS INTEGER)
   AND (:DESDE_1 IS NULL
        OR (TRIM(u.NOMBRE || ' ' || u.APELLIDO), r.CORR) > (:DESDE_1, CAST(:DESDE_2 AS INTEGER)))
 ORDER BY 4, r.CORR;

-- The current associations of a boss (the agents of a supervisor): 0 key, 1 boss id,
-- 2 subordinate id, 3 subordinate's name.
-- name: Q_SelAgen_Priv
-- kind: query
-- access: full
-- rights: AC_25
-- page: 2
-- value: ID_USUARIOJEF integer 1..2147483647
SELECT r.CORR, r.ID_USUARIOJEF, r.ID_USUARIOSUB, TRIM(u.NOMBRE || ' ' || u.APELLIDO)
  FROM relaciones_privada r JOIN usuarios u ON u.ID_USUARIO = r.ID_USUARIOSUB
 WHERE r.ID_VALIDO = 'S' AND r.ID_USUARIOJEF = CAST(TRIM(:ID_USUARIOJEF) AS INTEGER)
   AND (:DESDE_1 IS NULL
        OR (TRIM(u.NOMBRE || ' ' || u.APELLIDO), r.CORR) > (:DESDE_1, CAST(:DESDE_2 AS INTEGER)))
 ORDER BY 4, r.CORR;

-- The current boss of a user: 0 boss id. "vacio" when the user has none.
-- name: Q_ExisteRel_Priv
-- kind: query
-- access: full
-- rights: AC_25
-- value: ID_USUARIOSUB integer 1..2147483647
SELECT ID_USUARIOJEF FROM relaciones_privada WHERE ID_VALIDO = 'S' AND ID_USUARIOSUB = CAST(TRIM(:ID_USUARIOSUB) AS INTEGER);

-- A new association; the key is the server's. A subordinate who already has a
-- current boss is refused by the table's unique index.
-- name: Q_InsRelac_Priv
-- kind: write
-- access: full
-- rights: AC_25
-- value: ID_USUARIOJEF integer 1..2147483647
-- value: ID_USUARIOSUB integer 1..2147483647
-- value: FECHA_ING date
INSERT INTO relaciones_privada (ID_USUARIOJEF, ID_USUARIOSUB, ID_USUARIOING, FECHA_ING, ID_USUARIOELIM, FECHA_ELIM, ID_VALIDO)
VALUES (CAST(TRIM(:ID_USUARIOJEF) AS INTEGER), CAST(TRIM(:ID_USUARIOSUB) AS INTEGER), :SESION_USUARIO,
        substr(:FECHA_ING, 7, 4) || '-' || substr(:FECHA_ING, 4, 2) || '-' || substr(:FECHA_ING, 1, 2)
            || CASE WHEN length(TRIM(:FECHA_ING)) > 10 THEN substr(TRIM(:FECHA_ING), 11) ELSE ' 00:00:00' END,
        1, '1899-01-01 00:00:00', 'S');

-- Ends one association, stamped with the session's user and the time sent.
-- name: Q_ModRelac_Priv
-- kind: write
-- access: full
-- rights: AC_25
-- value: CORR integer 1..2147483647
-- value: FECHA date
UPDATE relaciones_privada
   SET ID_VALIDO = 'N', ID_USUARIOELIM = :SESION_USUARIO,
       FECHA_ELIM = substr(:FECHA, 7, 4) || '-' || substr(:FECHA, 4, 2) || '-' || substr(:FECHA, 1, 2)
                    || CASE WHEN length(TRIM(:FECHA)) > 10 THEN substr(TRIM(:FECHA), 11) ELSE ' 00:00:00' END
 WHERE ID_VALIDO = 'S' AND CORR = CAST(TRIM(:CORR) AS INTEGER);

-- The current pairs where the user is on either side: 0 boss's name,
-- 1 subordinate's name, 2 boss id, 3 subordinate id, 4 the pair's key.
-- name: Q_relaciones_Priv
-- kind: query
-- access: full
-- rights: AC_25
-- page: 1
-- value: ID_USUARIO integer 1..2147483647
SELECT TRIM(j.NOMBRE || ' ' || j.APELLIDO), TRIM(s.NOMBRE || ' ' || s.APELLIDO), r.ID_USUARIOJEF, r.ID_USUARIOSUB,
       r.CORR
  FROM relaciones_privada r
  JOIN usuarios j ON j.ID_USUARIO = r.ID_USUARIOJEF
  JOIN usuarios s ON s.ID_USUARIO = r.ID_USUARIOSUB
 WHERE r.ID_VALIDO = 'S'
   AND (r.ID_USUARIOJEF = CAST(TRIM(:ID_USUARIO) AS INTEGER) OR r.ID_USUARIOSUB = CAST(TRIM(:ID_USUARIO) AS INTEGER))
   AND (:DESDE_1 IS NULL OR r.CORR > CAST(:DESDE_1 AS INTEGER))
 ORDER BY r.CORR;
