-- The premium brackets and adjustment factors that the profile screens
-- (AC_10 life, AC_23 private) share with the adjustment-factor screens
-- (AC_15 life, AC_21 private).

-- The current brackets of the life line: 0 version, 1 bracket, 2 upper limit.
-- name: Q_SelTramosN
-- kind: query
-- access: full
-- rights: AC_10 AC_15
SELECT CORR, Tramo, Limite FROM tramos WHERE LINEA = 'RRVV' AND Vigente = 'S' ORDER BY Tramo;

-- The highest factor id and the highest block id of the life line, 0 for none.
-- name: Q_max_Ajuste
-- kind: query
-- access: full
-- rights: AC_10 AC_15
SELECT COALESCE(MAX(Id_Ajuste), 0), COALESCE(MAX(Id_grupo_ajuste), 0) FROM ajustes WHERE LINEA = 'RRVV';

-- name: Q_Ins_Ajuste
-- kind: write
-- access: full
-- rights: AC_10 AC_15
-- value: Id_Ajuste integer 1..2147483647
-- value: CLASE integer 1..10
-- value: TRAMO integer 1..10
-- value: TABLA integer 1..6
-- value: MES integer 0..110
-- value: AJUSTE decimal
-- value: Id_grupo_ajuste integer 1..2147483647
INSERT INTO ajustes (LINEA, Id_Ajuste, CLASE, TRAMO, TABLA, MES, AJUSTE, ID_VIGENTE, Id_grupo_ajuste, TIPO_TABLA)
VALUES ('RRVV', CAST(TRIM(:Id_Ajuste) AS INTEGER), CAST(TRIM(:CLASE) AS INTEGER), CAST(TRIM(:TRAMO) AS INTEGER),
        CAST(TRIM(:TABLA) AS INTEGER), CAST(TRIM(:MES) AS INTEGER), :AJUSTE, :ID_VIGENTE,
        CAST(TRIM(:Id_grupo_ajuste) AS INTEGER), '');

-- The current brackets of the private line: 0 version, 1 bracket, 2 upper limit.
-- name: Q_SelTramosN_Priv
-- kind: query
-- access: full
-- rights: AC_21 AC_23
SELECT CORR, Tramo, Limite FROM tramos WHERE LINEA = 'PRIV' AND Vigente = 'S' ORDER BY Tramo;

-- name: Q_max_Ajuste_Priv
-- kind: query
-- access: full
-- rights: AC_21 AC_23
SELECT COALESCE(MAX(Id_Ajuste), 0), COALESCE(MAX(Id_grupo_ajuste), 0) FROM ajustes WHERE LINEA = 'PRIV';

-- name: Q_Ins_Ajuste_Priv
-- kind: write
-- access: full
-- rights: AC_21 AC_23
-- value: Id_Ajuste integer 1..2147483647
-- value: CLASE integer 1..10
-- value: TRAMO integer 1..10
-- value: TABLA integer 1..6
-- value: MES integer 0..110
-- value: AJUSTE decimal
-- value: Id_grupo_ajuste integer 1..2147483647
-- value: TIPO_TABLA text 1
INSERT INTO ajustes (LINEA, Id_Ajuste, CLASE, TRAMO, TABLA, MES, AJUSTE, ID_VIGENTE, Id_grupo_ajuste, TIPO_TABLA)
VALUES ('PRIV', CAST(TRIM(:Id_Ajuste) AS INTEGER), CAST(TRIM(:CLASE) AS INTEGER), CAST(TRIM(:TRAMO) AS INTEGER),
        CAST(TRIM(:TABLA) AS INTEGER), CAST(TRIM(:MES) AS INTEGER), :AJUSTE, :ID_VIGENTE,
        CAST(TRIM(:Id_grupo_ajuste) AS INTEGER), :TIPO_TABLA);
