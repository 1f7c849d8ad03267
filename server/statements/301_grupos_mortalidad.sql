-- Mortality-table groups of the three product lines: the list, making one
-- group current, the assignment history, and the editor's reads and its
-- save of a new current group. Every statement exists once per line with
-- the line's suffix ("", "_Priv", "_RES") and touches only its own line.
--
-- A save or an assignment runs inside the client's transaction: the retire
-- step, then the new or chosen group made current, then its assignment
-- record. Who entered a group or made it current is the session's user,
-- whatever ID_USUARIO_ING says; FECHA_ING comes as "dd/mm/yyyy hh:mm:ss" and
-- is stored ISO. A line never has two current groups (the schema's index).
--
-- The group list, the assignment history and the tables a slot offers are
-- read in pages of at most 201 rows and reach every row (they once answered
-- only 201: the current group and the newest others, the newest records,
-- the newest tables).

-- ---- life annuities, right AC_13

-- The groups, in id order, read in pages (every group, each page after the
-- id DESDE_1 of the previous page's last row): 0 name, 1 "VIGENTE" or
-- "NO VIGENTE", 2 id, 3 current flag.
-- name: Q_GrupoTablas
-- kind: query
-- access: full
-- rights: AC_13
-- page: 1
SELECT NOMBRE, CASE VIGENTE WHEN 'S' THEN 'VIGENTE' ELSE 'NO VIGENTE' END, ID_GRUPO, VIGENTE
  FROM mortalidad_grupos
 WHERE LINEA = 'RRVV' AND (:DESDE_1 IS NULL OR ID_GRUPO > CAST(:DESDE_1 AS INTEGER))
 ORDER BY ID_GRUPO;

-- Retires the current group (VIGENTE is "N"; none is fine).
-- name: Q_NoVig_GrupoTablas
-- kind: write
-- access: full
-- rights: AC_13
-- value: VIGENTE text 1
UPDATE mortalidad_grupos SET VIGENTE = TRIM(:VIGENTE) WHERE LINEA = 'RRVV' AND VIGENTE = 'S';

-- Makes group ID_GRUPO current; it keeps its creator and stamp (who made it
-- current, and when, go into the assignment record).
-- name: Q_Vig_GrupoTablas
-- kind: write
-- access: full
-- rights: AC_13
-- value: ID_GRUPO integer 1..2147483647
-- value: ID_USUARIO_ING integer 0..2147483647
-- value: FECHA_ING date
UPDATE mortalidad_grupos SET VIGENTE = 'S' WHERE LINEA = 'RRVV' AND ID_GRUPO = CAST(TRIM(:ID_GRUPO) AS INTEGER);

-- An assignment record of group ID_GRUPO.
-- name: Q_Ins_GrupoDetalle
-- kind: write
-- access: full
-- rights: AC_13
-- value: ID_GRUPO integer 1..2147483647
-- value: ID_USUARIO_ING integer 0..2147483647
-- value: FECHA_ING date
INSERT INTO mortalidad_grupos_asignacion (LINEA, ID_GRUPO, ID_USUARIO_ING, FECHA_ING)
VALUES ('RRVV', TRIM(:ID_GRUPO), :SESION_USUARIO, substr(:FECHA_ING, 7, 4) || '-' || substr(:FECHA_ING, 4, 2) || '-' || substr(:FECHA_ING, 1, 2) || substr(:FECHA_ING, 11));

-- The assignment history, newest first, read in pages (every record, each
-- page after the stamp DESDE_1 and record id DESDE_2 of the previous page's
-- last row): 0 group name, 1 when, 2 the group id, 3 who (display name),
-- 4 when, as stored (the page key), 5 the record id.
-- name: Q_detalle
-- kind: query
-- access: full
-- rights: AC_13
-- page: 2
SELECT g.NOMBRE, strftime('%d/%m/%Y %H:%M:%S', a.FECHA_ING), a.ID_GRUPO, COALESCE(u.NOMBRE || ' ' || u.APELLIDO, ''),
       a.FECHA_ING, a.ID_ASIGNACION
  FROM mortalidad_grupos_asignacion a
  JOIN mortalidad_grupos g ON g.LINEA = a.LINEA AND g.ID_GRUPO = a.ID_GRUPO
  LEFT JOIN usuarios u ON u.ID_USUARIO = a.ID_USUARIO_ING
 WHERE a.LINEA = 'RRVV'
   AND (:DESDE_1 IS NULL OR (a.FECHA_ING, a.ID_ASIGNACION) < (:DESDE_1, CAST(:DESDE_2 AS INTEGER)))
 ORDER BY a.FECHA_ING DESC, a.ID_ASIGNACION DESC;

-- Group ID_GRUPO: 0 id, 1 name, 2-13 the slots AF_H .. INV_M_CIA, 14 RP,
-- 15 current flag, 16 when entered, 17 who (id), 18 who (display name),
-- 19 "VIGENTE" or "NO VIGENTE", 20-25 the slots AF_H_CIA .. INV_M_CIA again.
-- name: Q_Tablas
-- kind: query
-- access: full
-- rights: AC_13
-- value: ID_GRUPO integer 0..2147483647
SELECT g.ID_GRUPO, g.NOMBRE, g.AF_H, g.AF_M, g.BENEF_H, g.BENEF_M, g.INV_H, g.INV_M,
       g.AF_H_CIA, g.AF_M_CIA, g.BENEF_H_CIA, g.BENEF_M_CIA, g.INV_H_CIA, g.INV_M_CIA, g.RP, g.VIGENTE,
       strftime('%d/%m/%Y %H:%M:%S', g.FECHA_ING), g.ID_USUARIO_ING, COALESCE(u.NOMBRE || ' ' || u.APELLIDO, ''),
       CASE g.VIGENTE WHEN 'S' THEN 'VIGENTE' ELSE 'NO VIGENTE' END,
       g.AF_H_CIA, g.AF_M_CIA, g.BENEF_H_CIA, g.BENEF_M_CIA, g.INV_H_CIA, g.INV_M_CIA
  FROM mortalidad_grupos g LEFT JOIN usuarios u ON u.ID_USUARIO = g.ID_USUARIO_ING
 WHERE g.LINEA = 'RRVV' AND g.ID_GRUPO = CAST(TRIM(:ID_GRUPO) AS INTEGER);

-- The tables of code ID_TIPOTABLA a slot may name, newest first, read in
-- pages (every table of the code, each page after the id DESDE_1 of the
-- previous page's last row): 0 the code, 1 id, 2 name.
-- name: Q_NombreTablas_Det
-- kind: query
-- access: full
-- rights: AC_13
-- page: 1
-- value: ID_TIPOTABLA integer 0..12
SELECT ID_TIPOTABLA, ID_TABLA, NOMBRE
  FROM mortalidad_tablas
 WHERE LINEA = 'RRVV' AND ID_TIPOTABLA = CAST(TRIM(:ID_TIPOTABLA) AS INTEGER)
   AND (:DESDE_1 IS NULL OR ID_TABLA < CAST(:DESDE_1 AS INTEGER))
 ORDER BY ID_TABLA DESC;

-- The group named NOMBRE exactly, blanks included: 0 its name.
-- "vacio" when none has it.
-- name: Q_Nombregrupotabla_existe
-- kind: query
-- access: full
-- rights: AC_13
-- value: NOMBRE text 49
SELECT NOMBRE FROM mortalidad_grupos WHERE LINEA = 'RRVV' AND NOMBRE = :NOMBRE;

-- The highest group id, 0 for none.
-- name: Q_Max_Grupo
-- kind: query
-- access: full
-- rights: AC_13
SELECT COALESCE(MAX(ID_GRUPO), 0) FROM mortalidad_grupos WHERE LINEA = 'RRVV';

-- A new group (the client retires the current one first).
-- name: Q_Ins_GrupoTablas
-- kind: write
-- access: full
-- rights: AC_13
-- value: ID_GRUPO integer 1..2147483647
-- value: NOMBRE text 49
-- value: AF_H integer 1..2147483647
-- value: AF_M integer 1..2147483647
-- value: BENEF_H integer 1..2147483647
-- value: BENEF_M integer 1..2147483647
-- value: INV_H integer 1..2147483647
-- value: INV_M integer 1..2147483647
-- value: AF_H_CIA integer 1..2147483647
-- value: AF_M_CIA integer 1..2147483647
-- value: BENEF_H_CIA integer 1..2147483647
-- value: BENEF_M_CIA integer 1..2147483647
-- value: INV_H_CIA integer 1..2147483647
-- value: INV_M_CIA integer 1..2147483647
-- value: RP text 1
-- value: VIGENTE text 1
-- value: ID_USUARIO_ING integer 0..2147483647
-- value: FECHA_ING date
INSERT INTO mortalidad_grupos (LINEA, ID_GRUPO, NOMBRE, AF_H, AF_M, BENEF_H, BENEF_M, INV_H, INV_M, AF_H_CIA, AF_M_CIA, BENEF_H_CIA, BENEF_M_CIA, INV_H_CIA, INV_M_CIA, RP, VIGENTE, ID_USUARIO_ING, FECHA_ING)
VALUES ('RRVV', TRIM(:ID_GRUPO), :NOMBRE, TRIM(:AF_H), TRIM(:AF_M), TRIM(:BENEF_H), TRIM(:BENEF_M), TRIM(:INV_H),
        TRIM(:INV_M), TRIM(:AF_H_CIA), TRIM(:AF_M_CIA), TRIM(:BENEF_H_CIA), TRIM(:BENEF_M_CIA), TRIM(:INV_H_CIA),
        TRIM(:INV_M_CIA), :RP, TRIM(:VIGENTE), :SESION_USUARIO, substr(:FECHA_ING, 7, 4) || '-' || substr(:FECHA_ING, 4, 2) || '-' || substr(:FECHA_ING, 1, 2) || substr(:FECHA_ING, 11));

-- ---- private annuities, right AC_20

-- The groups, in id order, read in pages (every group, each page after the
-- id DESDE_1 of the previous page's last row): 0 name, 1 "VIGENTE" or
-- "NO VIGENTE", 2 id, 3 current flag.
-- name: Q_GrupoTablas_Priv
-- kind: query
-- access: full
-- rights: AC_20
-- page: 1
SELECT NOMBRE, CASE VIGENTE WHEN 'S' THEN 'VIGENTE' ELSE 'NO VIGENTE' END, ID_GRUPO, VIGENTE
  FROM mortalidad_grupos
 WHERE LINEA = 'PRIV' AND (:DESDE_1 IS NULL OR ID_GRUPO > CAST(:DESDE_1 AS INTEGER))
 ORDER BY ID_GRUPO;

-- Retires the current group (VIGENTE is "N"; none is fine).
-- name: Q_NoVig_GrupoTablas_Priv
-- kind: write
-- access: full
-- rights: AC_20
-- value: VIGENTE text 1
UPDATE mortalidad_grupos SET VIGENTE = TRIM(:VIGENTE) WHERE LINEA = 'PRIV' AND VIGENTE = 'S';

-- Makes group ID_GRUPO current; it keeps its creator and stamp (who made it
-- current, and when, go into the assignment record).
-- name: Q_Vig_GrupoTablas_Priv
-- kind: write
-- access: full
-- rights: AC_20
-- value: ID_GRUPO integer 1..2147483647
-- value: ID_USUARIO_ING integer 0..2147483647
-- value: FECHA_ING date
UPDATE mortalidad_grupos SET VIGENTE = 'S' WHERE LINEA = 'PRIV' AND ID_GRUPO = CAST(TRIM(:ID_GRUPO) AS INTEGER);

-- An assignment record of group ID_GRUPO.
-- name: Q_Ins_GrupoDetalle_Priv
-- kind: write
-- access: full
-- rights: AC_20
-- value: ID_GRUPO integer 1..2147483647
-- value: ID_USUARIO_ING integer 0..2147483647
-- value: FECHA_ING date
INSERT INTO mortalidad_grupos_asignacion (LINEA, ID_GRUPO, ID_USUARIO_ING, FECHA_ING)
VALUES ('PRIV', TRIM(:ID_GRUPO), :SESION_USUARIO, substr(:FECHA_ING, 7, 4) || '-' || substr(:FECHA_ING, 4, 2) || '-' || substr(:FECHA_ING, 1, 2) || substr(:FECHA_ING, 11));

-- The assignment history, newest first, read in pages (every record, each
-- page after the stamp DESDE_1 and record id DESDE_2 of the previous page's
-- last row): 0 group name, 1 when, 2 the group id, 3 who (display name),
-- 4 when, as stored (the page key), 5 the record id.
-- name: Q_detalle_Priv
-- kind: query
-- access: full
-- rights: AC_20
-- page: 2
SELECT g.NOMBRE, strftime('%d/%m/%Y %H:%M:%S', a.FECHA_ING), a.ID_GRUPO, COALESCE(u.NOMBRE || ' ' || u.APELLIDO, ''),
       a.FECHA_ING, a.ID_ASIGNACION
  FROM mortalidad_grupos_asignacion a
  JOIN mortalidad_grupos g ON g.LINEA = a.LINEA AND g.ID_GRUPO = a.ID_GRUPO
  LEFT JOIN usuarios u ON u.ID_USUARIO = a.ID_USUARIO_ING
 WHERE a.LINEA = 'PRIV'
   AND (:DESDE_1 IS NULL OR (a.FECHA_ING, a.ID_ASIGNACION) < (:DESDE_1, CAST(:DESDE_2 AS INTEGER)))
 ORDER BY a.FECHA_ING DESC, a.ID_ASIGNACION DESC;

-- Group ID_GRUPO: 0 id, 1 name, 2-13 the slots AF_H .. INV_M_CIA, 14 RP,
-- 15 current flag, 16 when entered, 17 who (id), 18 who (display name),
-- 19 "VIGENTE" or "NO VIGENTE", 20-25 the slots AF_H_CIA .. INV_M_CIA again.
-- name: Q_Tablas_Priv
-- kind: query
-- access: full
-- rights: AC_20
-- value: ID_GRUPO integer 0..2147483647
SELECT g.ID_GRUPO, g.NOMBRE, g.AF_H, g.AF_M, g.BENEF_H, g.BENEF_M, g.INV_H, g.INV_M,
       g.AF_H_CIA, g.AF_M_CIA, g.BENEF_H_CIA, g.BENEF_M_CIA, g.INV_H_CIA, g.INV_M_CIA, g.RP, g.VIGENTE,
       strftime('%d/%m/%Y %H:%M:%S', g.FECHA_ING), g.ID_USUARIO_ING, COALESCE(u.NOMBRE || ' ' || u.APELLIDO, ''),
       CASE g.VIGENTE WHEN 'S' THEN 'VIGENTE' ELSE 'NO VIGENTE' END,
       g.AF_H_CIA, g.AF_M_CIA, g.BENEF_H_CIA, g.BENEF_M_CIA, g.INV_H_CIA, g.INV_M_CIA
  FROM mortalidad_grupos g LEFT JOIN usuarios u ON u.ID_USUARIO = g.ID_USUARIO_ING
 WHERE g.LINEA = 'PRIV' AND g.ID_GRUPO = CAST(TRIM(:ID_GRUPO) AS INTEGER);

-- The tables of code ID_TIPOTABLA a slot may name, newest first, read in
-- pages (every table of the code, each page after the id DESDE_1 of the
-- previous page's last row): 0 the code, 1 id, 2 name.
-- name: Q_NombreTablas_Det_Priv
-- kind: query
-- access: full
-- rights: AC_20
-- page: 1
-- value: ID_TIPOTABLA integer 0..12
SELECT ID_TIPOTABLA, ID_TABLA, NOMBRE
  FROM mortalidad_tablas
 WHERE LINEA = 'PRIV' AND ID_TIPOTABLA = CAST(TRIM(:ID_TIPOTABLA) AS INTEGER)
   AND (:DESDE_1 IS NULL OR ID_TABLA < CAST(:DESDE_1 AS INTEGER))
 ORDER BY ID_TABLA DESC;

-- The group named NOMBRE exactly, blanks included: 0 its name.
-- "vacio" when none has it.
-- name: Q_Nombregrupotabla_existe_Priv
-- kind: query
-- access: full
-- rights: AC_20
-- value: NOMBRE text 49
SELECT NOMBRE FROM mortalidad_grupos WHERE LINEA = 'PRIV' AND NOMBRE = :NOMBRE;

-- The highest group id, 0 for none.
-- name: Q_Max_Grupo_Priv
-- kind: query
-- access: full
-- rights: AC_20
SELECT COALESCE(MAX(ID_GRUPO), 0) FROM mortalidad_grupos WHERE LINEA = 'PRIV';

-- A new group (the client retires the current one first).
-- name: Q_Ins_GrupoTablas_Priv
-- kind: write
-- access: full
-- rights: AC_20
-- value: ID_GRUPO integer 1..2147483647
-- value: NOMBRE text 49
-- value: AF_H integer 1..2147483647
-- value: AF_M integer 1..2147483647
-- value: BENEF_H integer 1..2147483647
-- value: BENEF_M integer 1..2147483647
-- value: INV_H integer 1..2147483647
-- value: INV_M integer 1..2147483647
-- value: AF_H_CIA integer 1..2147483647
-- value: AF_M_CIA integer 1..2147483647
-- value: BENEF_H_CIA integer 1..2147483647
-- value: BENEF_M_CIA integer 1..2147483647
-- value: INV_H_CIA integer 1..2147483647
-- value: INV_M_CIA integer 1..2147483647
-- value: RP text 1
-- value: VIGENTE text 1
-- value: ID_USUARIO_ING integer 0..2147483647
-- value: FECHA_ING date
INSERT INTO mortalidad_grupos (LINEA, ID_GRUPO, NOMBRE, AF_H, AF_M, BENEF_H, BENEF_M, INV_H, INV_M, AF_H_CIA, AF_M_CIA, BENEF_H_CIA, BENEF_M_CIA, INV_H_CIA, INV_M_CIA, RP, VIGENTE, ID_USUARIO_ING, FECHA_ING)
VALUES ('PRIV', TRIM(:ID_GRUPO), :NOMBRE, TRIM(:AF_H), TRIM(:AF_M), TRIM(:BENEF_H), TRIM(:BENEF_M), TRIM(:INV_H),
        TRIM(:INV_M), TRIM(:AF_H_CIA), TRIM(:AF_M_CIA), TRIM(:BENEF_H_CIA), TRIM(:BENEF_M_CIA), TRIM(:INV_H_CIA),
        TRIM(:INV_M_CIA), :RP, TRIM(:VIGENTE), :SESION_USUARIO, substr(:FECHA_ING, 7, 4) || '-' || substr(:FECHA_ING, 4, 2) || '-' || substr(:FECHA_ING, 1, 2) || substr(:FECHA_ING, 11));

-- ---- reserves: a full session is enough

-- The groups, in id order, read in pages (every group, each page after the
-- id DESDE_1 of the previous page's last row): 0 name, 1 "VIGENTE" or
-- "NO VIGENTE", 2 id, 3 current flag.
-- name: Q_GrupoTablas_RES
-- kind: query
-- access: full
-- rights: none
-- page: 1
SELECT NOMBRE, CASE VIGENTE WHEN 'S' THEN 'VIGENTE' ELSE 'NO VIGENTE' END, ID_GRUPO, VIGENTE
  FROM mortalidad_grupos
 WHERE LINEA = 'RES' AND (:DESDE_1 IS NULL OR ID_GRUPO > CAST(:DESDE_1 AS INTEGER))
 ORDER BY ID_GRUPO;

-- Retires the current group (VIGENTE is "N"; none is fine).
-- name: Q_NoVig_GrupoTablas_RES
-- kind: write
-- access: full
-- rights: none
-- value: VIGENTE text 1
UPDATE mortalidad_grupos SET VIGENTE = TRIM(:VIGENTE) WHERE LINEA = 'RES' AND VIGENTE = 'S';

-- Makes group ID_GRUPO current; it keeps its creator and stamp (who made it
-- current, and when, go into the assignment record).
-- name: Q_Vig_GrupoTablas_RES
-- kind: write
-- access: full
-- rights: none
-- value: ID_GRUPO integer 1..2147483647
-- value: ID_USUARIO_ING integer 0..2147483647
-- value: FECHA_ING date
UPDATE mortalidad_grupos SET VIGENTE = 'S' WHERE LINEA = 'RES' AND ID_GRUPO = CAST(TRIM(:ID_GRUPO) AS INTEGER);

-- An assignment record of group ID_GRUPO.
-- name: Q_Ins_GrupoDetalle_RES
-- kind: write
-- access: full
-- rights: none
-- value: ID_GRUPO integer 1..2147483647
-- value: ID_USUARIO_ING integer 0..2147483647
-- value: FECHA_ING date
INSERT INTO mortalidad_grupos_asignacion (LINEA, ID_GRUPO, ID_USUARIO_ING, FECHA_ING)
VALUES ('RES', TRIM(:ID_GRUPO), :SESION_USUARIO, substr(:FECHA_ING, 7, 4) || '-' || substr(:FECHA_ING, 4, 2) || '-' || substr(:FECHA_ING, 1, 2) || substr(:FECHA_ING, 11));

-- The assignment history, newest first, read in pages (every record, each
-- page after the stamp DESDE_1 and record id DESDE_2 of the previous page's
-- last row): 0 group name, 1 when, 2 the group id, 3 who (display name),
-- 4 when, as stored (the page key), 5 the record id.
-- name: Q_detalle_RES
-- kind: query
-- access: full
-- rights: none
-- page: 2
SELECT g.NOMBRE, strftime('%d/%m/%Y %H:%M:%S', a.FECHA_ING), a.ID_GRUPO, COALESCE(u.NOMBRE || ' ' || u.APELLIDO, ''),
       a.FECHA_ING, a.ID_ASIGNACION
  FROM mortalidad_grupos_asignacion a
  JOIN mortalidad_grupos g ON g.LINEA = a.LINEA AND g.ID_GRUPO = a.ID_GRUPO
  LEFT JOIN usuarios u ON u.ID_USUARIO = a.ID_USUARIO_ING
 WHERE a.LINEA = 'RES'
   AND (:DESDE_1 IS NULL OR (a.FECHA_ING, a.ID_ASIGNACION) < (:DESDE_1, CAST(:DESDE_2 AS INTEGER)))
 ORDER BY a.FECHA_ING DESC, a.ID_ASIGNACION DESC;

-- Group ID_GRUPO: 0 id, 1 name, 2-13 the slots AF_H .. INV_M_CIA, 14 RP,
-- 15 current flag, 16 when entered, 17 who (id), 18 who (display name),
-- 19 "VIGENTE" or "NO VIGENTE", 20-25 the slots AF_H_CIA .. INV_M_CIA again.
-- name: Q_Tablas_RES
-- kind: query
-- access: full
-- rights: none
-- value: ID_GRUPO integer 0..2147483647
SELECT g.ID_GRUPO, g.NOMBRE, g.AF_H, g.AF_M, g.BENEF_H, g.BENEF_M, g.INV_H, g.INV_M,
       g.AF_H_CIA, g.AF_M_CIA, g.BENEF_H_CIA, g.BENEF_M_CIA, g.INV_H_CIA, g.INV_M_CIA, g.RP, g.VIGENTE,
       strftime('%d/%m/%Y %H:%M:%S', g.FECHA_ING), g.ID_USUARIO_ING, COALESCE(u.NOMBRE || ' ' || u.APELLIDO, ''),
       CASE g.VIGENTE WHEN 'S' THEN 'VIGENTE' ELSE 'NO VIGENTE' END,
       g.AF_H_CIA, g.AF_M_CIA, g.BENEF_H_CIA, g.BENEF_M_CIA, g.INV_H_CIA, g.INV_M_CIA
  FROM mortalidad_grupos g LEFT JOIN usuarios u ON u.ID_USUARIO = g.ID_USUARIO_ING
 WHERE g.LINEA = 'RES' AND g.ID_GRUPO = CAST(TRIM(:ID_GRUPO) AS INTEGER);

-- The tables of code ID_TIPOTABLA a slot may name, newest first, read in
-- pages (every table of the code, each page after the id DESDE_1 of the
-- previous page's last row): 0 the code, 1 id, 2 name.
-- name: Q_NombreTablas_Det_RES
-- kind: query
-- access: full
-- rights: none
-- page: 1
-- value: ID_TIPOTABLA integer 0..12
SELECT ID_TIPOTABLA, ID_TABLA, NOMBRE
  FROM mortalidad_tablas
 WHERE LINEA = 'RES' AND ID_TIPOTABLA = CAST(TRIM(:ID_TIPOTABLA) AS INTEGER)
   AND (:DESDE_1 IS NULL OR ID_TABLA < CAST(:DESDE_1 AS INTEGER))
 ORDER BY ID_TABLA DESC;

-- The group named NOMBRE exactly, blanks included: 0 its name.
-- "vacio" when none has it.
-- name: Q_Nombregrupotabla_existe_RES
-- kind: query
-- access: full
-- rights: none
-- value: NOMBRE text 49
SELECT NOMBRE FROM mortalidad_grupos WHERE LINEA = 'RES' AND NOMBRE = :NOMBRE;

-- The highest group id, 0 for none.
-- name: Q_Max_Grupo_RES
-- kind: query
-- access: full
-- rights: none
SELECT COALESCE(MAX(ID_GRUPO), 0) FROM mortalidad_grupos WHERE LINEA = 'RES';

-- A new group (the client retires the current one first).
-- name: Q_Ins_GrupoTablas_RES
-- kind: write
-- access: full
-- rights: none
-- value: ID_GRUPO integer 1..2147483647
-- value: NOMBRE text 49
-- value: AF_H integer 1..2147483647
-- value: AF_M integer 1..2147483647
-- value: BENEF_H integer 1..2147483647
-- value: BENEF_M integer 1..2147483647
-- value: INV_H integer 1..2147483647
-- value: INV_M integer 1..2147483647
-- value: AF_H_CIA integer 1..2147483647
-- value: AF_M_CIA integer 1..2147483647
-- value: BENEF_H_CIA integer 1..2147483647
-- value: BENEF_M_CIA integer 1..2147483647
-- value: INV_H_CIA integer 1..2147483647
-- value: INV_M_CIA integer 1..2147483647
-- value: RP text 1
-- value: VIGENTE text 1
-- value: ID_USUARIO_ING integer 0..2147483647
-- value: FECHA_ING date
INSERT INTO mortalidad_grupos (LINEA, ID_GRUPO, NOMBRE, AF_H, AF_M, BENEF_H, BENEF_M, INV_H, INV_M, AF_H_CIA, AF_M_CIA, BENEF_H_CIA, BENEF_M_CIA, INV_H_CIA, INV_M_CIA, RP, VIGENTE, ID_USUARIO_ING, FECHA_ING)
VALUES ('RES', TRIM(:ID_GRUPO), :NOMBRE, TRIM(:AF_H), TRIM(:AF_M), TRIM(:BENEF_H), TRIM(:BENEF_M), TRIM(:INV_H),
        TRIM(:INV_M), TRIM(:AF_H_CIA), TRIM(:AF_M_CIA), TRIM(:BENEF_H_CIA), TRIM(:BENEF_M_CIA), TRIM(:INV_H_CIA),
        TRIM(:INV_M_CIA), :RP, TRIM(:VIGENTE), :SESION_USUARIO, substr(:FECHA_ING, 7, 4) || '-' || substr(:FECHA_ING, 4, 2) || '-' || substr(:FECHA_ING, 1, 2) || substr(:FECHA_ING, 11));
