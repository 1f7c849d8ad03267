-- Administration parameters of life annuities (right AC_30). Stamps arrive
-- "dd/mm/yyyy hh:mm:ss" and are stored ISO; the acting user is the session's.

-- The months with a current row, newest first, read in pages: every month
-- is listed (one a month, so the list passes one answer's 201 rows after
-- some seventeen years), not only the newest 201. 0 month, 1 year, 2 the
-- text the selector shows, 3 the row's number (the key ends year, month,
-- number).
-- name: Q_Meses_Admin
-- kind: query
-- access: full
-- rights: AC_30
-- page: 3
SELECT p.MES_PARAM, p.ANNO_PARAM, COALESCE(m.NOMBRE, p.MES_PARAM) || ' ' || p.ANNO_PARAM, p.NUM_PARAM
  FROM param_admin_rrvv p
  LEFT JOIN meses m ON m.MES = p.MES_PARAM
 WHERE p.ID_VIGENTE = 'S'
   AND (:DESDE_1 IS NULL OR (p.ANNO_PARAM, p.MES_PARAM, p.NUM_PARAM) <
                            (CAST(:DESDE_1 AS INTEGER), CAST(:DESDE_2 AS INTEGER), CAST(:DESDE_3 AS INTEGER)))
 ORDER BY p.ANNO_PARAM DESC, p.MES_PARAM DESC, p.NUM_PARAM DESC;

-- The month's current row: 0 version, 1 month, 2 year, 3 health
-- percentage, 4 funeral expense, 5 withholding flag.
-- name: Q_Meses_Admin_Mes
-- kind: query
-- access: full
-- rights: AC_30
-- value: MES_PARAM integer 1..12
-- value: ANNO_PARAM integer
SELECT NUM_PARAM, MES_PARAM, ANNO_PARAM, PORCENT_SALUD, GASTO_SEPELIO, RETIENE_SALUD
  FROM param_admin_rrvv
 WHERE MES_PARAM = CAST(TRIM(:MES_PARAM) AS INTEGER) AND ANNO_PARAM = CAST(TRIM(:ANNO_PARAM) AS INTEGER)
   AND ID_VIGENTE = 'S';

-- Retires the month's current row.
-- name: Q_Update_ParamAdmin
-- kind: write
-- access: full
-- rights: AC_30
-- value: MES_PARAM integer 1..12
-- value: ANNO_PARAM integer
UPDATE param_admin_rrvv SET ID_VIGENTE = 'N'
 WHERE MES_PARAM = CAST(TRIM(:MES_PARAM) AS INTEGER) AND ANNO_PARAM = CAST(TRIM(:ANNO_PARAM) AS INTEGER)
   AND ID_VIGENTE = 'S';

-- The highest version number, 0 for none.
-- name: Q_Max_ParamAdmin
-- kind: query
-- access: full
-- rights: AC_30
SELECT COALESCE(MAX(NUM_PARAM), 0) FROM param_admin_rrvv;

-- name: Q_Ins_ParamAdmin
-- kind: write
-- access: full
-- rights: AC_30
-- value: NUM_PARAM integer 1..2147483647
-- value: MES_PARAM integer 1..12
-- value: ANNO_PARAM integer 1..9999
-- value: ID_VIGENTE text 1
-- value: PORCENT_SALUD decimal 0..100
-- value: GASTO_SEPELIO decimal 0..999999999.99
-- value: FECHA_ING date
-- value: RETIENE_SALUD text 1
INSERT INTO param_admin_rrvv (NUM_PARAM, MES_PARAM, ANNO_PARAM, ID_VIGENTE, PORCENT_SALUD, GASTO_SEPELIO,
                              USUARIO_ING, FECHA_ING, RETIENE_SALUD)
VALUES (CAST(TRIM(:NUM_PARAM) AS INTEGER), CAST(TRIM(:MES_PARAM) AS INTEGER), CAST(TRIM(:ANNO_PARAM) AS INTEGER),
        TRIM(:ID_VIGENTE), CAST(TRIM(:PORCENT_SALUD) AS REAL), CAST(TRIM(:GASTO_SEPELIO) AS REAL), :SESION_USUARIO,
        substr(:FECHA_ING, 7, 4) || '-' || substr(:FECHA_ING, 4, 2) || '-' || substr(:FECHA_ING, 1, 2)
            || substr(:FECHA_ING, 11),
        TRIM(:RETIENE_SALUD));
