-- Mortality tables of the three product lines: the names of one code, the
-- rows of one table, the name check, and the creation of a table (its
-- header, then one row per age with the row insert of its code). Every
-- statement exists once per line, with the line's suffix: none for life
-- annuities (LINEA "RRVV"), "_Priv" for private annuities ("PRIV") and
-- "_RES" for reserves ("RES"); a statement reads and writes only its own
-- line's tables. The per-code names keep their irregular case: "Afil" in
-- the maximum-id queries, "AFil" in the row inserts.
--
-- The creation runs inside the client's transaction. The header records the
-- session's user whatever ID_USUARIO_ING says; FECHA_ING comes as
-- "dd/mm/yyyy hh:mm:ss" and is stored ISO. Codes, ids and ages must be whole
-- numbers, qx and factors decimal numbers, base years 2000 to 2050 and names
-- 1 to 59 characters (the tables' checks); anything else is refused.
--
-- The name list of a code is read in pages of at most 201 tables, newest
-- first, and reaches every table of the code (it once answered only the
-- newest 201).

-- ---- life annuities, menu item CH_13, right AC_13

-- The tables of code ID_TIPOTABLA, newest first, read in pages: every table
-- of the code, each page after the id DESDE_1 of the previous page's last
-- row: 0 the code, 1 id, 2 name, 3 the code again, 4 when it was entered,
-- 5 who entered it (display name), 6 base year. "vacio" for a code without
-- tables, or outside 1 to 12.
-- name: Q_NombreTablas
-- kind: query
-- access: full
-- rights: AC_13
-- page: 1
-- value: ID_TIPOTABLA integer
SELECT t.ID_TIPOTABLA, t.ID_TABLA, t.NOMBRE, t.ID_TIPOTABLA,
       strftime('%d/%m/%Y %H:%M:%S', t.FECHA_ING), COALESCE(u.NOMBRE || ' ' || u.APELLIDO, ''), t.ANNO_BASE
  FROM mortalidad_tablas t LEFT JOIN usuarios u ON u.ID_USUARIO = t.ID_USUARIO_ING
 WHERE t.LINEA = 'RRVV' AND t.ID_TIPOTABLA = CAST(TRIM(:ID_TIPOTABLA) AS INTEGER)
   AND (:DESDE_1 IS NULL OR t.ID_TABLA < CAST(:DESDE_1 AS INTEGER))
 ORDER BY t.ID_TABLA DESC;

-- The rows of table ID_TABLA of code TIPO by age: 0 age, 1 qx, 2 factor.
-- name: Q_TablaMortalidad
-- kind: query
-- access: full
-- rights: AC_13
-- value: ID_TABLA integer 0..2147483647
-- value: TIPO integer
SELECT MES, LX, FACTOR
  FROM mortalidad_filas
 WHERE LINEA = 'RRVV' AND ID_TIPOTABLA = CAST(TRIM(:TIPO) AS INTEGER) AND ID_TABLA = CAST(TRIM(:ID_TABLA) AS INTEGER)
 ORDER BY MES;

-- The table named NOMBRE, blanks around the names not counted: 0 its name.
-- "vacio" when none has it.
-- name: Q_Nombretabla_existe
-- kind: query
-- access: full
-- rights: AC_13
-- value: NOMBRE text 59
SELECT NOMBRE FROM mortalidad_tablas WHERE LINEA = 'RRVV' AND TRIM(NOMBRE) = TRIM(:NOMBRE);

-- A table's header.
-- name: Q_Ins_Tabla
-- kind: write
-- access: full
-- rights: AC_13
-- value: ID_TIPOTABLA integer 1..12
-- value: ID_TABLA integer 1..2147483647
-- value: NOMBRE text 59
-- value: ID_USUARIO_ING integer 0..2147483647
-- value: FECHA_ING date
-- value: ANNO_BASE integer 2000..2050
INSERT INTO mortalidad_tablas (LINEA, ID_TIPOTABLA, ID_TABLA, NOMBRE, ID_USUARIO_ING, FECHA_ING, ANNO_BASE)
VALUES ('RRVV', TRIM(:ID_TIPOTABLA), TRIM(:ID_TABLA), :NOMBRE, :SESION_USUARIO,
        substr(:FECHA_ING, 7, 4) || '-' || substr(:FECHA_ING, 4, 2) || '-' || substr(:FECHA_ING, 1, 2)
            || substr(:FECHA_ING, 11),
        :ANNO_BASE);

-- Per code: the highest table id (0 for a code without tables), and one
-- row of a table (MES the age, LX qx, FACTOR the improvement factor).

-- name: Q_Max_Afil_H_SBS
-- kind: query
-- access: full
-- rights: AC_13
SELECT COALESCE(MAX(ID_TABLA), 0) FROM mortalidad_tablas WHERE LINEA = 'RRVV' AND ID_TIPOTABLA = 1;

-- name: Q_Ins_AFil_H_SBS
-- kind: write
-- access: full
-- rights: AC_13
-- value: MES integer 0..110
-- value: ID_TABLA integer 1..2147483647
INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
VALUES ('RRVV', 1, TRIM(:ID_TABLA), TRIM(:MES), TRIM(:LX), TRIM(:FACTOR));

-- name: Q_Max_Afil_M_SBS
-- kind: query
-- access: full
-- rights: AC_13
SELECT COALESCE(MAX(ID_TABLA), 0) FROM mortalidad_tablas WHERE LINEA = 'RRVV' AND ID_TIPOTABLA = 2;

-- name: Q_Ins_AFil_M_SBS
-- kind: write
-- access: full
-- rights: AC_13
-- value: MES integer 0..110
-- value: ID_TABLA integer 1..2147483647
INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
VALUES ('RRVV', 2, TRIM(:ID_TABLA), TRIM(:MES), TRIM(:LX), TRIM(:FACTOR));

-- name: Q_Max_Benef_H_SBS
-- kind: query
-- access: full
-- rights: AC_13
SELECT COALESCE(MAX(ID_TABLA), 0) FROM mortalidad_tablas WHERE LINEA = 'RRVV' AND ID_TIPOTABLA = 3;

-- name: Q_Ins_Benef_H_SBS
-- kind: write
-- access: full
-- rights: AC_13
-- value: MES integer 0..110
-- value: ID_TABLA integer 1..2147483647
INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
VALUES ('RRVV', 3, TRIM(:ID_TABLA), TRIM(:MES), TRIM(:LX), TRIM(:FACTOR));

-- name: Q_Max_Benef_M_SBS
-- kind: query
-- access: full
-- rights: AC_13
SELECT COALESCE(MAX(ID_TABLA), 0) FROM mortalidad_tablas WHERE LINEA = 'RRVV' AND ID_TIPOTABLA = 4;

-- name: Q_Ins_Benef_M_SBS
-- kind: write
-- access: full
-- rights: AC_13
-- value: MES integer 0..110
-- value: ID_TABLA integer 1..2147483647
INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
VALUES ('RRVV', 4, TRIM(:ID_TABLA), TRIM(:MES), TRIM(:LX), TRIM(:FACTOR));

-- name: Q_Max_Inv_H_SBS
-- kind: query
-- access: full
-- rights: AC_13
SELECT COALESCE(MAX(ID_TABLA), 0) FROM mortalidad_tablas WHERE LINEA = 'RRVV' AND ID_TIPOTABLA = 5;

-- name: Q_Ins_Inv_H_SBS
-- kind: write
-- access: full
-- rights: AC_13
-- value: MES integer 0..110
-- value: ID_TABLA integer 1..2147483647
INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
VALUES ('RRVV', 5, TRIM(:ID_TABLA), TRIM(:MES), TRIM(:LX), TRIM(:FACTOR));

-- name: Q_Max_Inv_M_SBS
-- kind: query
-- access: full
-- rights: AC_13
SELECT COALESCE(MAX(ID_TABLA), 0) FROM mortalidad_tablas WHERE LINEA = 'RRVV' AND ID_TIPOTABLA = 6;

-- name: Q_Ins_Inv_M_SBS
-- kind: write
-- access: full
-- rights: AC_13
-- value: MES integer 0..110
-- value: ID_TABLA integer 1..2147483647
INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
VALUES ('RRVV', 6, TRIM(:ID_TABLA), TRIM(:MES), TRIM(:LX), TRIM(:FACTOR));

-- name: Q_Max_Afil_H_CIA
-- kind: query
-- access: full
-- rights: AC_13
SELECT COALESCE(MAX(ID_TABLA), 0) FROM mortalidad_tablas WHERE LINEA = 'RRVV' AND ID_TIPOTABLA = 7;

-- name: Q_Ins_AFil_H_CIA
-- kind: write
-- access: full
-- rights: AC_13
-- value: MES integer 0..110
-- value: ID_TABLA integer 1..2147483647
INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
VALUES ('RRVV', 7, TRIM(:ID_TABLA), TRIM(:MES), TRIM(:LX), TRIM(:FACTOR));

-- name: Q_Max_Afil_M_CIA
-- kind: query
-- access: full
-- rights: AC_13
SELECT COALESCE(MAX(ID_TABLA), 0) FROM mortalidad_tablas WHERE LINEA = 'RRVV' AND ID_TIPOTABLA = 8;

-- name: Q_Ins_AFil_M_CIA
-- kind: write
-- access: full
-- rights: AC_13
-- value: MES integer 0..110
-- value: ID_TABLA integer 1..2147483647
INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
VALUES ('RRVV', 8, TRIM(:ID_TABLA), TRIM(:MES), TRIM(:LX), TRIM(:FACTOR));

-- name: Q_Max_Benef_H_CIA
-- kind: query
-- access: full
-- rights: AC_13
SELECT COALESCE(MAX(ID_TABLA), 0) FROM mortalidad_tablas WHERE LINEA = 'RRVV' AND ID_TIPOTABLA = 9;

-- name: Q_Ins_Benef_H_CIA
-- kind: write
-- access: full
-- rights: AC_13
-- value: MES integer 0..110
-- value: ID_TABLA integer 1..2147483647
INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
VALUES ('RRVV', 9, TRIM(:ID_TABLA), TRIM(:MES), TRIM(:LX), TRIM(:FACTOR));

-- name: Q_Max_Benef_M_CIA
-- kind: query
-- access: full
-- rights: AC_13
SELECT COALESCE(MAX(ID_TABLA), 0) FROM mortalidad_tablas WHERE LINEA = 'RRVV' AND ID_TIPOTABLA = 10;

-- name: Q_Ins_Benef_M_CIA
-- kind: write
-- access: full
-- rights: AC_13
-- value: MES integer 0..110
-- value: ID_TABLA integer 1..2147483647
INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
VALUES ('RRVV', 10, TRIM(:ID_TABLA), TRIM(:MES), TRIM(:LX), TRIM(:FACTOR));

-- name: Q_Max_Inv_H_CIA
-- kind: query
-- access: full
-- rights: AC_13
SELECT COALESCE(MAX(ID_TABLA), 0) FROM mortalidad_tablas WHERE LINEA = 'RRVV' AND ID_TIPOTABLA = 11;

-- name: Q_Ins_Inv_H_CIA
-- kind: write
-- access: full
-- rights: AC_13
-- value: MES integer 0..110
-- value: ID_TABLA integer 1..2147483647
INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
VALUES ('RRVV', 11, TRIM(:ID_TABLA), TRIM(:MES), TRIM(:LX), TRIM(:FACTOR));

-- name: Q_Max_Inv_M_CIA
-- kind: query
-- access: full
-- rights: AC_13
SELECT COALESCE(MAX(ID_TABLA), 0) FROM mortalidad_tablas WHERE LINEA = 'RRVV' AND ID_TIPOTABLA = 12;

-- name: Q_Ins_Inv_M_CIA
-- kind: write
-- access: full
-- rights: AC_13
-- value: MES integer 0..110
-- value: ID_TABLA integer 1..2147483647
INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
VALUES ('RRVV', 12, TRIM(:ID_TABLA), TRIM(:MES), TRIM(:LX), TRIM(:FACTOR));

-- ---- private annuities, menu item CH_20, right AC_20

-- The tables of code ID_TIPOTABLA, newest first, read in pages: every table
-- of the code, each page after the id DESDE_1 of the previous page's last
-- row: 0 the code, 1 id, 2 name, 3 the code again, 4 when it was entered,
-- 5 who entered it (display name), 6 base year. "vacio" for a code without
-- tables, or outside 1 to 12.
-- name: Q_NombreTablas_Priv
-- kind: query
-- access: full
-- rights: AC_20
-- page: 1
-- value: ID_TIPOTABLA integer
SELECT t.ID_TIPOTABLA, t.ID_TABLA, t.NOMBRE, t.ID_TIPOTABLA,
       strftime('%d/%m/%Y %H:%M:%S', t.FECHA_ING), COALESCE(u.NOMBRE || ' ' || u.APELLIDO, ''), t.ANNO_BASE
  FROM mortalidad_tablas t LEFT JOIN usuarios u ON u.ID_USUARIO = t.ID_USUARIO_ING
 WHERE t.LINEA = 'PRIV' AND t.ID_TIPOTABLA = CAST(TRIM(:ID_TIPOTABLA) AS INTEGER)
   AND (:DESDE_1 IS NULL OR t.ID_TABLA < CAST(:DESDE_1 AS INTEGER))
 ORDER BY t.ID_TABLA DESC;

-- The rows of table ID_TABLA of code TIPO by age: 0 age, 1 qx, 2 factor.
-- name: Q_TablaMortalidad_Priv
-- kind: query
-- access: full
-- rights: AC_20
-- value: ID_TABLA integer 0..2147483647
-- value: TIPO integer
SELECT MES, LX, FACTOR
  FROM mortalidad_filas
 WHERE LINEA = 'PRIV' AND ID_TIPOTABLA = CAST(TRIM(:TIPO) AS INTEGER) AND ID_TABLA = CAST(TRIM(:ID_TABLA) AS INTEGER)
 ORDER BY MES;

-- The table named NOMBRE, blanks around the names not counted: 0 its name.
-- "vacio" when none has it.
-- name: Q_Nombretabla_existe_Priv
-- kind: query
-- access: full
-- rights: AC_20
-- value: NOMBRE text 59
SELECT NOMBRE FROM mortalidad_tablas WHERE LINEA = 'PRIV' AND TRIM(NOMBRE) = TRIM(:NOMBRE);

-- A table's header.
-- name: Q_Ins_Tabla_Priv
-- kind: write
-- access: full
-- rights: AC_20
-- value: ID_TIPOTABLA integer 1..12
-- value: ID_TABLA integer 1..2147483647
-- value: NOMBRE text 59
-- value: ID_USUARIO_ING integer 0..2147483647
-- value: FECHA_ING date
-- value: ANNO_BASE integer 2000..2050
INSERT INTO mortalidad_tablas (LINEA, ID_TIPOTABLA, ID_TABLA, NOMBRE, ID_USUARIO_ING, FECHA_ING, ANNO_BASE)
VALUES ('PRIV', TRIM(:ID_TIPOTABLA), TRIM(:ID_TABLA), :NOMBRE, :SESION_USUARIO,
        substr(:FECHA_ING, 7, 4) || '-' || substr(:FECHA_ING, 4, 2) || '-' || substr(:FECHA_ING, 1, 2)
            || substr(:FECHA_ING, 11),
        :ANNO_BASE);

-- Per code: the highest table id (0 for a code without tables), and one
-- row of a table (MES the age, LX qx, FACTOR the improvement factor).

-- name: Q_Max_Afil_H_SBS_Priv
-- kind: query
-- access: full
-- rights: AC_20
SELECT COALESCE(MAX(ID_TABLA), 0) FROM mortalidad_tablas WHERE LINEA = 'PRIV' AND ID_TIPOTABLA = 1;

-- name: Q_Ins_AFil_H_SBS_Priv
-- kind: write
-- access: full
-- rights: AC_20
-- value: MES integer 0..110
-- value: ID_TABLA integer 1..2147483647
INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
VALUES ('PRIV', 1, TRIM(:ID_TABLA), TRIM(:MES), TRIM(:LX), TRIM(:FACTOR));

-- name: Q_Max_Afil_M_SBS_Priv
-- kind: query
-- access: full
-- rights: AC_20
SELECT COALESCE(MAX(ID_TABLA), 0) FROM mortalidad_tablas WHERE LINEA = 'PRIV' AND ID_TIPOTABLA = 2;

-- name: Q_Ins_AFil_M_SBS_Priv
-- kind: write
-- access: full
-- rights: AC_20
-- value: MES integer 0..110
-- value: ID_TABLA integer 1..2147483647
INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
VALUES ('PRIV', 2, TRIM(:ID_TABLA), TRIM(:MES), TRIM(:LX), TRIM(:FACTOR));

-- name: Q_Max_Benef_H_SBS_Priv
-- kind: query
-- access: full
-- rights: AC_20
SELECT COALESCE(MAX(ID_TABLA), 0) FROM mortalidad_tablas WHERE LINEA = 'PRIV' AND ID_TIPOTABLA = 3;

-- name: Q_Ins_Benef_H_SBS_Priv
-- kind: write
-- access: full
-- rights: AC_20
-- value: MES integer 0..110
-- value: ID_TABLA integer 1..2147483647
INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
VALUES ('PRIV', 3, TRIM(:ID_TABLA), TRIM(:MES), TRIM(:LX), TRIM(:FACTOR));

-- name: Q_Max_Benef_M_SBS_Priv
-- kind: query
-- access: full
-- rights: AC_20
SELECT COALESCE(MAX(ID_TABLA), 0) FROM mortalidad_tablas WHERE LINEA = 'PRIV' AND ID_TIPOTABLA = 4;

-- name: Q_Ins_Benef_M_SBS_Priv
-- kind: write
-- access: full
-- rights: AC_20
-- value: MES integer 0..110
-- value: ID_TABLA integer 1..2147483647
INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
VALUES ('PRIV', 4, TRIM(:ID_TABLA), TRIM(:MES), TRIM(:LX), TRIM(:FACTOR));

-- name: Q_Max_Inv_H_SBS_Priv
-- kind: query
-- access: full
-- rights: AC_20
SELECT COALESCE(MAX(ID_TABLA), 0) FROM mortalidad_tablas WHERE LINEA = 'PRIV' AND ID_TIPOTABLA = 5;

-- name: Q_Ins_Inv_H_SBS_Priv
-- kind: write
-- access: full
-- rights: AC_20
-- value: MES integer 0..110
-- value: ID_TABLA integer 1..2147483647
INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
VALUES ('PRIV', 5, TRIM(:ID_TABLA), TRIM(:MES), TRIM(:LX), TRIM(:FACTOR));

-- name: Q_Max_Inv_M_SBS_Priv
-- kind: query
-- access: full
-- rights: AC_20
SELECT COALESCE(MAX(ID_TABLA), 0) FROM mortalidad_tablas WHERE LINEA = 'PRIV' AND ID_TIPOTABLA = 6;

-- name: Q_Ins_Inv_M_SBS_Priv
-- kind: write
-- access: full
-- rights: AC_20
-- value: MES integer 0..110
-- value: ID_TABLA integer 1..2147483647
INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
VALUES ('PRIV', 6, TRIM(:ID_TABLA), TRIM(:MES), TRIM(:LX), TRIM(:FACTOR));

-- name: Q_Max_Afil_H_CIA_Priv
-- kind: query
-- access: full
-- rights: AC_20
SELECT COALESCE(MAX(ID_TABLA), 0) FROM mortalidad_tablas WHERE LINEA = 'PRIV' AND ID_TIPOTABLA = 7;

-- name: Q_Ins_AFil_H_CIA_Priv
-- kind: write
-- access: full
-- rights: AC_20
-- value: MES integer 0..110
-- value: ID_TABLA integer 1..2147483647
INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
VALUES ('PRIV', 7, TRIM(:ID_TABLA), TRIM(:MES), TRIM(:LX), TRIM(:FACTOR));

-- name: Q_Max_Afil_M_CIA_Priv
-- kind: query
-- access: full
-- rights: AC_20
SELECT COALESCE(MAX(ID_TABLA), 0) FROM mortalidad_tablas WHERE LINEA = 'PRIV' AND ID_TIPOTABLA = 8;

-- name: Q_Ins_AFil_M_CIA_Priv
-- kind: write
-- access: full
-- rights: AC_20
-- value: MES integer 0..110
-- value: ID_TABLA integer 1..2147483647
INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
VALUES ('PRIV', 8, TRIM(:ID_TABLA), TRIM(:MES), TRIM(:LX), TRIM(:FACTOR));

-- name: Q_Max_Benef_H_CIA_Priv
-- kind: query
-- access: full
-- rights: AC_20
SELECT COALESCE(MAX(ID_TABLA), 0) FROM mortalidad_tablas WHERE LINEA = 'PRIV' AND ID_TIPOTABLA = 9;

-- name: Q_Ins_Benef_H_CIA_Priv
-- kind: write
-- access: full
-- rights: AC_20
-- value: MES integer 0..110
-- value: ID_TABLA integer 1..2147483647
INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
VALUES ('PRIV', 9, TRIM(:ID_TABLA), TRIM(:MES), TRIM(:LX), TRIM(:FACTOR));

-- name: Q_Max_Benef_M_CIA_Priv
-- kind: query
-- access: full
-- rights: AC_20
SELECT COALESCE(MAX(ID_TABLA), 0) FROM mortalidad_tablas WHERE LINEA = 'PRIV' AND ID_TIPOTABLA = 10;

-- name: Q_Ins_Benef_M_CIA_Priv
-- kind: write
-- access: full
-- rights: AC_20
-- value: MES integer 0..110
-- value: ID_TABLA integer 1..2147483647
INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
VALUES ('PRIV', 10, TRIM(:ID_TABLA), TRIM(:MES), TRIM(:LX), TRIM(:FACTOR));

-- name: Q_Max_Inv_H_CIA_Priv
-- kind: query
-- access: full
-- rights: AC_20
SELECT COALESCE(MAX(ID_TABLA), 0) FROM mortalidad_tablas WHERE LINEA = 'PRIV' AND ID_TIPOTABLA = 11;

-- name: Q_Ins_Inv_H_CIA_Priv
-- kind: write
-- access: full
-- rights: AC_20
-- value: MES integer 0..110
-- value: ID_TABLA integer 1..2147483647
INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
VALUES ('PRIV', 11, TRIM(:ID_TABLA), TRIM(:MES), TRIM(:LX), TRIM(:FACTOR));

-- name: Q_Max_Inv_M_CIA_Priv
-- kind: query
-- access: full
-- rights: AC_20
SELECT COALESCE(MAX(ID_TABLA), 0) FROM mortalidad_tablas WHERE LINEA = 'PRIV' AND ID_TIPOTABLA = 12;

-- name: Q_Ins_Inv_M_CIA_Priv
-- kind: write
-- access: full
-- rights: AC_20
-- value: MES integer 0..110
-- value: ID_TABLA integer 1..2147483647
INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
VALUES ('PRIV', 12, TRIM(:ID_TABLA), TRIM(:MES), TRIM(:LX), TRIM(:FACTOR));

-- ---- reserves, a menu item without a right: a full session is enough

-- The tables of code ID_TIPOTABLA, newest first, read in pages: every table
-- of the code, each page after the id DESDE_1 of the previous page's last
-- row: 0 the code, 1 id, 2 name, 3 the code again, 4 when it was entered,
-- 5 who entered it (display name), 6 base year. "vacio" for a code without
-- tables, or outside 1 to 12.
-- name: Q_NombreTablas_RES
-- kind: query
-- access: full
-- rights: none
-- page: 1
-- value: ID_TIPOTABLA integer
SELECT t.ID_TIPOTABLA, t.ID_TABLA, t.NOMBRE, t.ID_TIPOTABLA,
       strftime('%d/%m/%Y %H:%M:%S', t.FECHA_ING), COALESCE(u.NOMBRE || ' ' || u.APELLIDO, ''), t.ANNO_BASE
  FROM mortalidad_tablas t LEFT JOIN usuarios u ON u.ID_USUARIO = t.ID_USUARIO_ING
 WHERE t.LINEA = 'RES' AND t.ID_TIPOTABLA = CAST(TRIM(:ID_TIPOTABLA) AS INTEGER)
   AND (:DESDE_1 IS NULL OR t.ID_TABLA < CAST(:DESDE_1 AS INTEGER))
 ORDER BY t.ID_TABLA DESC;

-- The rows of table ID_TABLA of code TIPO by age: 0 age, 1 qx, 2 factor.
-- name: Q_TablaMortalidad_RES
-- kind: query
-- access: full
-- rights: none
-- value: ID_TABLA integer 0..2147483647
-- value: TIPO integer
SELECT MES, LX, FACTOR
  FROM mortalidad_filas
 WHERE LINEA = 'RES' AND ID_TIPOTABLA = CAST(TRIM(:TIPO) AS INTEGER) AND ID_TABLA = CAST(TRIM(:ID_TABLA) AS INTEGER)
 ORDER BY MES;

-- The table named NOMBRE, blanks around the names not counted: 0 its name.
-- "vacio" when none has it.
-- name: Q_Nombretabla_existe_RES
-- kind: query
-- access: full
-- rights: none
-- value: NOMBRE text 59
SELECT NOMBRE FROM mortalidad_tablas WHERE LINEA = 'RES' AND TRIM(NOMBRE) = TRIM(:NOMBRE);

-- A table's header.
-- name: Q_Ins_Tabla_RES
-- kind: write
-- access: full
-- rights: none
-- value: ID_TIPOTABLA integer 1..12
-- value: ID_TABLA integer 1..2147483647
-- value: NOMBRE text 59
-- value: ID_USUARIO_ING integer 0..2147483647
-- value: FECHA_ING date
-- value: ANNO_BASE integer 2000..2050
INSERT INTO mortalidad_tablas (LINEA, ID_TIPOTABLA, ID_TABLA, NOMBRE, ID_USUARIO_ING, FECHA_ING, ANNO_BASE)
VALUES ('RES', TRIM(:ID_TIPOTABLA), TRIM(:ID_TABLA), :NOMBRE, :SESION_USUARIO,
        substr(:FECHA_ING, 7, 4) || '-' || substr(:FECHA_ING, 4, 2) || '-' || substr(:FECHA_ING, 1, 2)
            || substr(:FECHA_ING, 11),
        :ANNO_BASE);

-- Per code: the highest table id (0 for a code without tables), and one
-- row of a table (MES the age, LX qx, FACTOR the improvement factor).

-- name: Q_Max_Afil_H_SBS_RES
-- kind: query
-- access: full
-- rights: none
SELECT COALESCE(MAX(ID_TABLA), 0) FROM mortalidad_tablas WHERE LINEA = 'RES' AND ID_TIPOTABLA = 1;

-- name: Q_Ins_AFil_H_SBS_RES
-- kind: write
-- access: full
-- rights: none
-- value: MES integer 0..110
-- value: ID_TABLA integer 1..2147483647
INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
VALUES ('RES', 1, TRIM(:ID_TABLA), TRIM(:MES), TRIM(:LX), TRIM(:FACTOR));

-- name: Q_Max_Afil_M_SBS_RES
-- kind: query
-- access: full
-- rights: none
SELECT COALESCE(MAX(ID_TABLA), 0) FROM mortalidad_tablas WHERE LINEA = 'RES' AND ID_TIPOTABLA = 2;

-- name: Q_Ins_AFil_M_SBS_RES
-- kind: write
-- access: full
-- rights: none
-- value: MES integer 0..110
-- value: ID_TABLA integer 1..2147483647
INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
VALUES ('RES', 2, TRIM(:ID_TABLA), TRIM(:MES), TRIM(:LX), TRIM(:FACTOR));

-- name: Q_Max_Benef_H_SBS_RES
-- kind: query
-- access: full
-- rights: none
SELECT COALESCE(MAX(ID_TABLA), 0) FROM mortalidad_tablas WHERE LINEA = 'RES' AND ID_TIPOTABLA = 3;

-- name: Q_Ins_Benef_H_SBS_RES
-- kind: write
-- access: full
-- rights: none
-- value: MES integer 0..110
-- value: ID_TABLA integer 1..2147483647
INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
VALUES ('RES', 3, TRIM(:ID_TABLA), TRIM(:MES), TRIM(:LX), TRIM(:FACTOR));

-- name: Q_Max_Benef_M_SBS_RES
-- kind: query
-- access: full
-- rights: none
SELECT COALESCE(MAX(ID_TABLA), 0) FROM mortalidad_tablas WHERE LINEA = 'RES' AND ID_TIPOTABLA = 4;

-- name: Q_Ins_Benef_M_SBS_RES
-- kind: write
-- access: full
-- rights: none
-- value: MES integer 0..110
-- value: ID_TABLA integer 1..2147483647
INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
VALUES ('RES', 4, TRIM(:ID_TABLA), TRIM(:MES), TRIM(:LX), TRIM(:FACTOR));

-- name: Q_Max_Inv_H_SBS_RES
-- kind: query
-- access: full
-- rights: none
SELECT COALESCE(MAX(ID_TABLA), 0) FROM mortalidad_tablas WHERE LINEA = 'RES' AND ID_TIPOTABLA = 5;

-- name: Q_Ins_Inv_H_SBS_RES
-- kind: write
-- access: full
-- rights: none
-- value: MES integer 0..110
-- value: ID_TABLA integer 1..2147483647
INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
VALUES ('RES', 5, TRIM(:ID_TABLA), TRIM(:MES), TRIM(:LX), TRIM(:FACTOR));

-- name: Q_Max_Inv_M_SBS_RES
-- kind: query
-- access: full
-- rights: none
SELECT COALESCE(MAX(ID_TABLA), 0) FROM mortalidad_tablas WHERE LINEA = 'RES' AND ID_TIPOTABLA = 6;

-- name: Q_Ins_Inv_M_SBS_RES
-- kind: write
-- access: full
-- rights: none
-- value: MES integer 0..110
-- value: ID_TABLA integer 1..2147483647
INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
VALUES ('RES', 6, TRIM(:ID_TABLA), TRIM(:MES), TRIM(:LX), TRIM(:FACTOR));

-- name: Q_Max_Afil_H_CIA_RES
-- kind: query
-- access: full
-- rights: none
SELECT COALESCE(MAX(ID_TABLA), 0) FROM mortalidad_tablas WHERE LINEA = 'RES' AND ID_TIPOTABLA = 7;

-- name: Q_Ins_AFil_H_CIA_RES
-- kind: write
-- access: full
-- rights: none
-- value: MES integer 0..110
-- value: ID_TABLA integer 1..2147483647
INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
VALUES ('RES', 7, TRIM(:ID_TABLA), TRIM(:MES), TRIM(:LX), TRIM(:FACTOR));

-- name: Q_Max_Afil_M_CIA_RES
-- kind: query
-- access: full
-- rights: none
SELECT COALESCE(MAX(ID_TABLA), 0) FROM mortalidad_tablas WHERE LINEA = 'RES' AND ID_TIPOTABLA = 8;

-- name: Q_Ins_AFil_M_CIA_RES
-- kind: write
-- access: full
-- rights: none
-- value: MES integer 0..110
-- value: ID_TABLA integer 1..2147483647
INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
VALUES ('RES', 8, TRIM(:ID_TABLA), TRIM(:MES), TRIM(:LX), TRIM(:FACTOR));

-- name: Q_Max_Benef_H_CIA_RES
-- kind: query
-- access: full
-- rights: none
SELECT COALESCE(MAX(ID_TABLA), 0) FROM mortalidad_tablas WHERE LINEA = 'RES' AND ID_TIPOTABLA = 9;

-- name: Q_Ins_Benef_H_CIA_RES
-- kind: write
-- access: full
-- rights: none
-- value: MES integer 0..110
-- value: ID_TABLA integer 1..2147483647
INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
VALUES ('RES', 9, TRIM(:ID_TABLA), TRIM(:MES), TRIM(:LX), TRIM(:FACTOR));

-- name: Q_Max_Benef_M_CIA_RES
-- kind: query
-- access: full
-- rights: none
SELECT COALESCE(MAX(ID_TABLA), 0) FROM mortalidad_tablas WHERE LINEA = 'RES' AND ID_TIPOTABLA = 10;

-- name: Q_Ins_Benef_M_CIA_RES
-- kind: write
-- access: full
-- rights: none
-- value: MES integer 0..110
-- value: ID_TABLA integer 1..2147483647
INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
VALUES ('RES', 10, TRIM(:ID_TABLA), TRIM(:MES), TRIM(:LX), TRIM(:FACTOR));

-- name: Q_Max_Inv_H_CIA_RES
-- kind: query
-- access: full
-- rights: none
SELECT COALESCE(MAX(ID_TABLA), 0) FROM mortalidad_tablas WHERE LINEA = 'RES' AND ID_TIPOTABLA = 11;

-- name: Q_Ins_Inv_H_CIA_RES
-- kind: write
-- access: full
-- rights: none
-- value: MES integer 0..110
-- value: ID_TABLA integer 1..2147483647
INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
VALUES ('RES', 11, TRIM(:ID_TABLA), TRIM(:MES), TRIM(:LX), TRIM(:FACTOR));

-- name: Q_Max_Inv_M_CIA_RES
-- kind: query
-- access: full
-- rights: none
SELECT COALESCE(MAX(ID_TABLA), 0) FROM mortalidad_tablas WHERE LINEA = 'RES' AND ID_TIPOTABLA = 12;

-- name: Q_Ins_Inv_M_CIA_RES
-- kind: write
-- access: full
-- rights: none
-- value: MES integer 0..110
-- value: ID_TABLA integer 1..2147483647
INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR)
VALUES ('RES', 12, TRIM(:ID_TABLA), TRIM(:MES), TRIM(:LX), TRIM(:FACTOR));
