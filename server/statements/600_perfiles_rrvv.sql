-- Life-annuity sales profiles (right AC_10): the selector lists, the profile
-- rows, and the premium brackets of the life line.
--
-- Stamps arrive as "dd/mm/yyyy hh:mm:ss" and are stored ISO; the acting user
-- is the session's (:SESION_USUARIO). A bracket number that is not a whole
-- number matches no bracket.

-- Profile groups: 0 code, 1 name, 2 place in the list. Read in pages by
-- place and code: the selectors offer every group, not only the first 21.
-- name: Q_Agrupacion_de_Perfiles1
-- kind: query
-- access: full
-- rights: AC_10
-- page: 2
SELECT ID_COD, DESC_COD, ITEM_COD
  FROM codigos
 WHERE COD = 'GR' AND VIGENTE = 'S'
   AND (:DESDE_1 IS NULL OR (ITEM_COD, ID_COD) > (CAST(:DESDE_1 AS INTEGER), :DESDE_2))
 ORDER BY ITEM_COD, ID_COD;

-- Profile currencies of both lines: 0 code, 1 name.
-- name: Q_CodMonedaPerfiles
-- kind: query
-- access: full
-- rights: AC_10 AC_23
SELECT ID_COD, DESC_COD FROM codigos WHERE COD = 'TM' AND VIGENTE = 'S' ORDER BY ITEM_COD, ID_COD;

-- Benefits: 0 code, 1 name.
-- name: Q_CodPrest
-- kind: query
-- access: full
-- rights: AC_10
SELECT ID_COD, DESC_COD FROM codigos WHERE COD = 'PR' AND VIGENTE = 'S' ORDER BY ITEM_COD, ID_COD;

-- The current rows of one profile, by bracket: 0 id, 1 group, 2 currency,
-- 3 benefit, 4 rent type, 5 bracket, 6 stamp, 7-19 PERDIDA to COM_DEF.
-- name: Q_SelTirTvCom
-- kind: query
-- access: full
-- rights: AC_10
SELECT ID_TIRTVCOM, ID_PERFIL, ID_MONEDA, ID_PREST, ID_TIPO_RENTA, TRAMO, strftime('%d/%m/%Y %H:%M:%S', FECHA),
       PERDIDA, TIR_MIN, TIR_MAX, TIR_DEF, TV_MIN, TV_MAX, TV_DEF, GASTO_MIN, GASTO_MAX, GASTO_DEF,
       COM_MIN, COM_MAX, COM_DEF
  FROM perfiles_rrvv
 WHERE ID_VIGENTE = 'S'
   AND ID_PERFIL = TRIM(:ID_PERFIL) AND ID_MONEDA = TRIM(:ID_MONEDA) AND ID_PREST = TRIM(:ID_PREST)
   AND ID_TIPO_RENTA = TRIM(:ID_TIPO_RENTA)
 ORDER BY TRAMO, ID_TIRTVCOM;

-- How many current profile rows there are.
-- name: Q_TotalPerfiles
-- kind: query
-- access: full
-- rights: AC_10
SELECT COUNT(*) FROM perfiles_rrvv WHERE ID_VIGENTE = 'S';

-- Retires every current profile row.
-- name: Q_NoVig_TIRTVCOM
-- kind: write
-- access: full
-- rights: AC_10
UPDATE perfiles_rrvv SET ID_VIGENTE = 'N' WHERE ID_VIGENTE = 'S';

-- name: Q_InsTirTvCom
-- kind: write
-- access: full
-- rights: AC_10
-- value: TRAMO integer 1..10
-- value: FECHA date
-- value: PERDIDA decimal >=0
-- value: TIR_MIN decimal
-- value: TIR_MAX decimal
-- value: TIR_DEF decimal
-- value: TV_MIN decimal >=0
-- value: TV_MAX decimal >=0
-- value: TV_DEF decimal >=0
-- value: GASTO_MIN decimal >=0
-- value: GASTO_MAX decimal >=0
-- value: GASTO_DEF decimal >=0
-- value: COM_MIN decimal >=0
-- value: COM_MAX decimal >=0
-- value: COM_DEF decimal >=0
INSERT INTO perfiles_rrvv (ID_PERFIL, ID_MONEDA, ID_PREST, ID_TIPO_RENTA, TRAMO, ID_USUARIO, FECHA, PERDIDA,
                           TIR_MIN, TIR_MAX, TIR_DEF, TV_MIN, TV_MAX, TV_DEF, GASTO_MIN, GASTO_MAX, GASTO_DEF,
                           COM_MIN, COM_MAX, COM_DEF)
VALUES (TRIM(:ID_PERFIL), TRIM(:ID_MONEDA), TRIM(:ID_PREST), TRIM(:ID_TIPO_RENTA),
        CASE WHEN TRIM(:TRAMO) GLOB '[0-9]*' AND TRIM(:TRAMO) NOT GLOB '*[^0-9]*' THEN CAST(TRIM(:TRAMO) AS INTEGER) END,
        :SESION_USUARIO,
        substr(:FECHA, 7, 4) || '-' || substr(:FECHA, 4, 2) || '-' || substr(:FECHA, 1, 2) || ' ' || substr(:FECHA, 12, 8),
        TRIM(:PERDIDA), TRIM(:TIR_MIN), TRIM(:TIR_MAX), TRIM(:TIR_DEF), TRIM(:TV_MIN), TRIM(:TV_MAX), TRIM(:TV_DEF),
        TRIM(:GASTO_MIN), TRIM(:GASTO_MAX), TRIM(:GASTO_DEF), TRIM(:COM_MIN), TRIM(:COM_MAX), TRIM(:COM_DEF));

-- Premium brackets of the life line -----------------------------------------

-- Retires the current brackets.
-- name: Q_NoVig_Tramos
-- kind: write
-- access: full
-- rights: AC_10
UPDATE tramos SET Vigente = 'N', ID_USUARIOELIM = :SESION_USUARIO, FECHAELIM = date('now', 'localtime')
 WHERE LINEA = 'RRVV' AND Vigente = 'S';

-- The highest bracket version, 0 for none.
-- name: Q_Max_Tramos
-- kind: query
-- access: full
-- rights: AC_10
SELECT COALESCE(MAX(CORR), 0) FROM tramos WHERE LINEA = 'RRVV';

-- name: Q_Ins_Tramos
-- kind: write
-- access: full
-- rights: AC_10
-- value: CORR integer 1..2147483647
-- value: Tramo integer 1..9
-- value: Limite decimal >0 <=999999999.99
INSERT INTO tramos (LINEA, CORR, Tramo, Limite, Vigente, ID_USUARIOCREA, FECHA_CREA, ID_USUARIOELIM, FECHAELIM)
VALUES ('RRVV', CAST(TRIM(:CORR) AS INTEGER), CAST(TRIM(:Tramo) AS INTEGER), TRIM(:Limite), :Vigente,
        :SESION_USUARIO, date('now', 'localtime'), 1, '1899-01-01');

-- Retires the profile rows of the brackets above TRAMO.
-- name: Q_Delete_Tramos
-- kind: write
-- access: full
-- rights: AC_10
-- value: TRAMO integer 2..10
UPDATE perfiles_rrvv SET ID_VIGENTE = 'N'
 WHERE ID_VIGENTE = 'S' AND TRIM(:TRAMO) GLOB '[0-9]*' AND TRIM(:TRAMO) NOT GLOB '*[^0-9]*'
   AND TRAMO > CAST(TRIM(:TRAMO) AS INTEGER);

-- Retires the adjustment factors of the brackets above TRAMO.
-- name: Q_Delete_TramosAjust
-- kind: write
-- access: full
-- rights: AC_10
-- value: TRAMO integer 2..10
UPDATE ajustes SET ID_VIGENTE = 'N'
 WHERE LINEA = 'RRVV' AND ID_VIGENTE = 'S' AND TRIM(:TRAMO) GLOB '[0-9]*' AND TRIM(:TRAMO) NOT GLOB '*[^0-9]*'
   AND TRAMO > CAST(TRIM(:TRAMO) AS INTEGER);

-- The highest bracket that has current adjustment factors, 0 for none.
-- name: Q_Max_TramoVigente
-- kind: query
-- access: full
-- rights: AC_10
SELECT COALESCE(MAX(TRAMO), 0) FROM ajustes WHERE LINEA = 'RRVV' AND ID_VIGENTE = 'S';

-- The current row of one profile key and bracket for the workbook: 0-12
-- PERDIDA to COM_DEF, 13 currency name, 14 benefit name, 15 group name,
-- 16 bracket, 17 rent type, 18 rent type name. The names are the code
-- descriptions a workbook load looks up.
-- name: Q_Perfiles
-- kind: query
-- access: full
-- rights: AC_10
-- value: TRAMO integer 1..10
SELECT p.PERDIDA, p.TIR_MIN, p.TIR_MAX, p.TIR_DEF, p.TV_MIN, p.TV_MAX, p.TV_DEF, p.GASTO_MIN, p.GASTO_MAX,
       p.GASTO_DEF, p.COM_MIN, p.COM_MAX, p.COM_DEF,
       (SELECT DESC_COD FROM codigos WHERE COD = 'TM' AND VIGENTE = 'S' AND TRIM(ID_COD) = p.ID_MONEDA),
       (SELECT DESC_COD FROM codigos WHERE COD = 'PR' AND VIGENTE = 'S' AND TRIM(ID_COD) = p.ID_PREST),
       (SELECT DESC_COD FROM codigos WHERE COD = 'GR' AND VIGENTE = 'S' AND TRIM(ID_COD) = p.ID_PERFIL),
       p.TRAMO, p.ID_TIPO_RENTA,
       (SELECT DESC_COD FROM codigos WHERE COD = 'TR' AND VIGENTE = 'S' AND TRIM(ID_COD) = p.ID_TIPO_RENTA)
  FROM perfiles_rrvv p
 WHERE p.ID_VIGENTE = 'S'
   AND p.ID_PERFIL = TRIM(:ID_PERFIL) AND p.ID_MONEDA = TRIM(:ID_MONEDA) AND p.ID_PREST = TRIM(:ID_PREST)
   AND p.ID_TIPO_RENTA = TRIM(:ID_TIPO_RENTA)
   AND TRIM(:TRAMO) GLOB '[0-9]*' AND TRIM(:TRAMO) NOT GLOB '*[^0-9]*' AND p.TRAMO = CAST(TRIM(:TRAMO) AS INTEGER)
 ORDER BY p.ID_TIRTVCOM DESC
 LIMIT 1;

-- Workbook load -------------------------------------------------------------

-- The code of a name of one family (GR groups, TM currencies, PR benefits,
-- TR rent types), blanks around and case not counted: 0 the code. "vacio"
-- when no current code has that name.
-- name: Q_Busca_Codigo
-- kind: query
-- access: full
-- rights: AC_10
SELECT ID_COD FROM codigos
 WHERE COD = TRIM(:COD) AND COD IN ('GR', 'TM', 'PR', 'TR') AND VIGENTE = 'S'
   AND UPPER(TRIM(DESC_COD)) = UPPER(TRIM(:DESC_COD))
 ORDER BY ITEM_COD, ID_COD
 LIMIT 1;

-- The current life bracket whose upper limit equals LIMITE to the cent:
-- 0 the bracket. "vacio" when none.
-- name: Q_RecuperaTramo
-- kind: query
-- access: full
-- rights: AC_10
-- value: LIMITE decimal
SELECT Tramo FROM tramos
 WHERE LINEA = 'RRVV' AND Vigente = 'S' AND round(Limite * 100) = round(CAST(TRIM(:LIMITE) AS REAL) * 100)
 ORDER BY Tramo
 LIMIT 1;

-- Empties the verification table.
-- name: Q_Delete_COTTIRTVCOMVERIF
-- kind: write
-- access: full
-- rights: AC_10
DELETE FROM perfiles_rrvv_verif;

-- One expected key and bracket, locality "0".
-- name: Q_Ins_VerifPerfil
-- kind: write
-- access: full
-- rights: AC_10
-- value: TRAMO integer 1..10
-- value: CANTIDAD integer 0..2147483647
INSERT INTO perfiles_rrvv_verif (ID_PERFIL, ID_MONEDA, ID_PREST, ID_TIPO_RENTA, TRAMO, ID_LOCALIDAD, CANTIDAD)
VALUES (TRIM(:ID_PERFIL), TRIM(:ID_MONEDA), TRIM(:ID_PREST), TRIM(:ID_TIPO_RENTA), CAST(TRIM(:TRAMO) AS INTEGER),
        '0', CAST(TRIM(:CANTIDAD) AS INTEGER));

-- The count of one key and bracket: 0 the count. "vacio" when the key has
-- no verification row.
-- name: Q_COT_VERIF_TIRTVCOM
-- kind: query
-- access: full
-- rights: AC_10
-- value: TRAMO integer 1..10
SELECT CANTIDAD FROM perfiles_rrvv_verif
 WHERE ID_PERFIL = TRIM(:ID_PERFIL) AND ID_MONEDA = TRIM(:ID_MONEDA) AND ID_PREST = TRIM(:ID_PREST)
   AND ID_TIPO_RENTA = TRIM(:ID_TIPO_RENTA) AND TRAMO = CAST(TRIM(:TRAMO) AS INTEGER)
   AND ID_LOCALIDAD = TRIM(:ID_LOCALIDAD);

-- Sets the count of one key and bracket.
-- name: Q_Update_verifTIRTVCOM
-- kind: write
-- access: full
-- rights: AC_10
-- value: TRAMO integer 1..10
-- value: CANTIDAD integer 0..2147483647
UPDATE perfiles_rrvv_verif SET CANTIDAD = CAST(TRIM(:CANTIDAD) AS INTEGER)
 WHERE ID_PERFIL = TRIM(:ID_PERFIL) AND ID_MONEDA = TRIM(:ID_MONEDA) AND ID_PREST = TRIM(:ID_PREST)
   AND ID_TIPO_RENTA = TRIM(:ID_TIPO_RENTA) AND TRAMO = CAST(TRIM(:TRAMO) AS INTEGER)
   AND ID_LOCALIDAD = TRIM(:ID_LOCALIDAD);
