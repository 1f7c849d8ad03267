-- Private-annuity sales profiles (right AC_23): the selector lists, the
-- profile rows, the duration limit, the calculation lock and the premium
-- brackets of the private line.
--
-- Dates arrive as "dd/mm/yyyy" and are stored ISO; the acting user is the
-- session's (:SESION_USUARIO). Codes are compared trimmed. A bracket number
-- that is not a whole number matches no bracket.

-- Private sales profiles: 0 code, 1 name, 2 place in the list. Read in pages
-- by place and code: the selector offers every profile, not only the first 21.
-- name: Q_CodPerfil
-- kind: query
-- access: full
-- rights: AC_23
-- page: 2
SELECT ID_COD, DESC_COD, ITEM_COD
  FROM codigos
 WHERE COD = 'PERFIL_PRIV' AND VIGENTE = 'S'
   AND (:DESDE_1 IS NULL OR (ITEM_COD, ID_COD) > (CAST(:DESDE_1 AS INTEGER), :DESDE_2))
 ORDER BY ITEM_COD, ID_COD;

-- Temporalities, lifetime first: 0 code, 1 the years ("Vitalicio" for "TP").
-- name: Q_Cod_Temporal_Perfil
-- kind: query
-- access: full
-- rights: AC_23
SELECT ID_COD, CASE WHEN TRIM(ID_COD) = 'TP' THEN 'Vitalicio' ELSE substr(TRIM(ID_COD), 3) END
  FROM codigos
 WHERE COD = 'TP' AND VIGENTE = 'S'
 ORDER BY TRIM(ID_COD) <> 'TP', CAST(substr(TRIM(ID_COD), 3) AS INTEGER), ID_COD;

-- The current row of one key and bracket: 0 id, 1 profile, 2 currency,
-- 3 calculation type, 4 "PG", 5 temporality, 6 bracket, 7-26 PERDIDA to
-- COM4_MAX, 27 current flag, 28 creating user, 29 created, 30 retiring user,
-- 31 retired, 32-36 GASTOPORCENT_MIN to TIR_DURATION_2, 37 profile name,
-- 38 currency name, 39 temporality name.
-- name: Q_RecuperaPerfil_Tramo
-- kind: query
-- access: full
-- rights: AC_23
-- value: TRAMO integer 1..10
SELECT p.ID_TIRTVCOM, p.ID_PERFIL, p.ID_MONEDA, p.TIPO_CALCULO, p.ID_PG, p.ID_TEMPORALIDAD, p.TRAMO,
       p.PERDIDA, p.TIR_MIN, p.TIR_MAX, p.TIR_DEF, p.TV_MIN, p.TV_MAX, p.TV_DEF, p.GASTO_MIN, p.GASTO_MAX,
       p.GASTO_DEF, p.COM0_MIN, p.COM0_MAX, p.COM1_MIN, p.COM1_MAX, p.COM2_MIN, p.COM2_MAX, p.COM3_MIN,
       p.COM3_MAX, p.COM4_MIN, p.COM4_MAX, p.ID_VIGENTE, p.ID_USUARIOCREA, strftime('%d/%m/%Y', p.FECHA_CREA),
       p.ID_USUARIOELIM, strftime('%d/%m/%Y', p.FECHA_ELIM), p.GASTOPORCENT_MIN, p.GASTOPORCENT_MAX,
       p.GASTOPORCENT_DEF, p.TIR_DURATION_1, p.TIR_DURATION_2,
       (SELECT DESC_COD FROM codigos WHERE COD = 'PERFIL_PRIV' AND VIGENTE = 'S' AND TRIM(ID_COD) = p.ID_PERFIL),
       (SELECT DESC_COD FROM codigos WHERE COD = 'TM' AND VIGENTE = 'S' AND TRIM(ID_COD) = p.ID_MONEDA),
       (SELECT CASE WHEN TRIM(ID_COD) = 'TP' THEN 'Vitalicio' ELSE substr(TRIM(ID_COD), 3) END
          FROM codigos WHERE COD = 'TP' AND VIGENTE = 'S' AND TRIM(ID_COD) = p.ID_TEMPORALIDAD)
  FROM perfiles_priv p
 WHERE p.ID_VIGENTE = 'S'
   AND p.ID_PERFIL = TRIM(:ID_PERFIL) AND p.ID_MONEDA = TRIM(:ID_MONEDA) AND p.TIPO_CALCULO = TRIM(:TIPO_CALCULO)
   AND p.ID_TEMPORALIDAD = TRIM(:ID_TEMPORALIDAD)
   AND TRIM(:TRAMO) GLOB '[0-9]*' AND TRIM(:TRAMO) NOT GLOB '*[^0-9]*' AND p.TRAMO = CAST(TRIM(:TRAMO) AS INTEGER);

-- The next free row id (the client uses it as answered).
-- name: Q_Max_TIRTVCOM_Priv
-- kind: query
-- access: full
-- rights: AC_23
SELECT COALESCE(MAX(ID_TIRTVCOM), 0) + 1 FROM perfiles_priv;

-- Retires the current row of one key and bracket.
-- name: Q_NoVig_TIRTVCOM_Tramo_Priv
-- kind: write
-- access: full
-- rights: AC_23
-- value: TRAMO integer 1..10
-- value: FECHA_ELIM date
UPDATE perfiles_priv
   SET ID_VIGENTE = 'N', ID_USUARIOELIM = :SESION_USUARIO,
       FECHA_ELIM = substr(:FECHA_ELIM, 7, 4) || '-' || substr(:FECHA_ELIM, 4, 2) || '-' || substr(:FECHA_ELIM, 1, 2)
 WHERE ID_VIGENTE = 'S'
   AND ID_PERFIL = TRIM(:ID_PERFIL) AND ID_MONEDA = TRIM(:ID_MONEDA) AND TIPO_CALCULO = TRIM(:TIPO_CALCULO)
   AND ID_TEMPORALIDAD = TRIM(:ID_TEMPORALIDAD)
   AND TRIM(:TRAMO) GLOB '[0-9]*' AND TRIM(:TRAMO) NOT GLOB '*[^0-9]*' AND TRAMO = CAST(TRIM(:TRAMO) AS INTEGER);

-- name: Q_InsTirTvCom_Priv
-- kind: write
-- access: full
-- rights: AC_23
-- value: ID_TIRTVCOM integer 1..2147483647
-- value: TRAMO integer 1..10
-- value: FECHA_CREA date
-- value: FECHA_ELIM date
-- value: PERDIDA decimal 0..100
-- value: TIR_MIN decimal 0..100
-- value: TIR_MAX decimal 0..100
-- value: TIR_DEF decimal 0..100
-- value: TV_MIN decimal 0..100
-- value: TV_MAX decimal 0..100
-- value: TV_DEF decimal 0..100
-- value: GASTO_MIN decimal 0..9999999.99
-- value: GASTO_MAX decimal 0..9999999.99
-- value: GASTO_DEF decimal 0..9999999.99
-- value: COM0_MIN decimal 0..100
-- value: COM0_MAX decimal 0..100
-- value: COM1_MIN decimal 0..100
-- value: COM1_MAX decimal 0..100
-- value: COM2_MIN decimal 0..100
-- value: COM2_MAX decimal 0..100
-- value: COM3_MIN decimal 0..100
-- value: COM3_MAX decimal 0..100
-- value: COM4_MIN decimal 0..100
-- value: COM4_MAX decimal 0..100
-- value: GASTOPORCENT_MIN decimal 0..100
-- value: GASTOPORCENT_MAX decimal 0..100
-- value: GASTOPORCENT_DEF decimal 0..100
-- value: TIR_DURATION_1 decimal 0..100
-- value: TIR_DURATION_2 decimal 0..100
INSERT INTO perfiles_priv (ID_TIRTVCOM, ID_PERFIL, ID_MONEDA, TIPO_CALCULO, ID_PG, ID_TEMPORALIDAD, TRAMO,
                           PERDIDA, TIR_MIN, TIR_MAX, TIR_DEF, TV_MIN, TV_MAX, TV_DEF, GASTO_MIN, GASTO_MAX,
                           GASTO_DEF, COM0_MIN, COM0_MAX, COM1_MIN, COM1_MAX, COM2_MIN, COM2_MAX, COM3_MIN,
                           COM3_MAX, COM4_MIN, COM4_MAX, ID_VIGENTE, ID_USUARIOCREA, FECHA_CREA, ID_USUARIOELIM,
                           FECHA_ELIM, GASTOPORCENT_MIN, GASTOPORCENT_MAX, GASTOPORCENT_DEF, TIR_DURATION_1,
                           TIR_DURATION_2)
VALUES (CASE WHEN TRIM(:ID_TIRTVCOM) GLOB '[0-9]*' AND TRIM(:ID_TIRTVCOM) NOT GLOB '*[^0-9]*'
             THEN CAST(TRIM(:ID_TIRTVCOM) AS INTEGER) ELSE 'no es un id' END,
        TRIM(:ID_PERFIL), TRIM(:ID_MONEDA), TRIM(:TIPO_CALCULO), :ID_PG, TRIM(:ID_TEMPORALIDAD),
        CASE WHEN TRIM(:TRAMO) GLOB '[0-9]*' AND TRIM(:TRAMO) NOT GLOB '*[^0-9]*' THEN CAST(TRIM(:TRAMO) AS INTEGER) END,
        TRIM(:PERDIDA), TRIM(:TIR_MIN), TRIM(:TIR_MAX), TRIM(:TIR_DEF), TRIM(:TV_MIN), TRIM(:TV_MAX), TRIM(:TV_DEF),
        TRIM(:GASTO_MIN), TRIM(:GASTO_MAX), TRIM(:GASTO_DEF), TRIM(:COM0_MIN), TRIM(:COM0_MAX), TRIM(:COM1_MIN),
        TRIM(:COM1_MAX), TRIM(:COM2_MIN), TRIM(:COM2_MAX), TRIM(:COM3_MIN), TRIM(:COM3_MAX), TRIM(:COM4_MIN),
        TRIM(:COM4_MAX), :ID_VIGENTE, :SESION_USUARIO,
        substr(:FECHA_CREA, 7, 4) || '-' || substr(:FECHA_CREA, 4, 2) || '-' || substr(:FECHA_CREA, 1, 2),
        1, '1899-01-01',
        TRIM(:GASTOPORCENT_MIN), TRIM(:GASTOPORCENT_MAX), TRIM(:GASTOPORCENT_DEF), TRIM(:TIR_DURATION_1),
        TRIM(:TIR_DURATION_2));

-- Retires every current profile row.
-- name: Q_NoVig_TIRTVCOM_Priv
-- kind: write
-- access: full
-- rights: AC_23
-- value: FECHA_ELIM date
UPDATE perfiles_priv
   SET ID_VIGENTE = 'N', ID_USUARIOELIM = :SESION_USUARIO,
       FECHA_ELIM = substr(:FECHA_ELIM, 7, 4) || '-' || substr(:FECHA_ELIM, 4, 2) || '-' || substr(:FECHA_ELIM, 1, 2)
 WHERE ID_VIGENTE = 'S';

-- How many current profile rows there are.
-- name: Q_TotalPerfiles_Count_Priv
-- kind: query
-- access: full
-- rights: AC_23
SELECT COUNT(*) FROM perfiles_priv WHERE ID_VIGENTE = 'S';

-- The calculation lock: 0 id, 1 0 blocked / 1 allowed.
-- name: Q_bloqueo_Priv
-- kind: query
-- access: full
-- rights: AC_23
SELECT ID_BLOQUEO, BLOQUEO FROM bloqueo_priv ORDER BY ID_BLOQUEO DESC LIMIT 1;

-- The current duration limit: 0 the limit, 1 its id.
-- name: Q_LimiteDuration
-- kind: query
-- access: full
-- rights: AC_23
SELECT DURATION, ID_LIMITE FROM limites_duration WHERE VIGENTE = 'S';

-- name: Q_NoVig_LimiteDuration_Priv
-- kind: write
-- access: full
-- rights: AC_23
UPDATE limites_duration SET VIGENTE = 'N' WHERE VIGENTE = 'S';

-- The highest duration limit id, 0 for none.
-- name: Q_Max_Limite_Priv
-- kind: query
-- access: full
-- rights: AC_23
SELECT COALESCE(MAX(ID_LIMITE), 0) FROM limites_duration;

-- The limit as the screen read it: above 0, below 100, in hundredths.
-- name: Q_Ins_limite_Priv
-- kind: write
-- access: full
-- rights: AC_23
-- value: ID_LIMITE integer 1..2147483647
-- value: DURATION decimal >0 <100 decimals:2
INSERT INTO limites_duration (ID_LIMITE, DURATION, VIGENTE) VALUES (CAST(TRIM(:ID_LIMITE) AS INTEGER), :DURATION, 'S');

-- Premium brackets of the private line ---------------------------------------

-- name: Q_NoVig_Tramos_Priv
-- kind: write
-- access: full
-- rights: AC_23
-- value: FECHAELIM date
UPDATE tramos
   SET Vigente = 'N', ID_USUARIOELIM = :SESION_USUARIO,
       FECHAELIM = substr(:FECHAELIM, 7, 4) || '-' || substr(:FECHAELIM, 4, 2) || '-' || substr(:FECHAELIM, 1, 2)
 WHERE LINEA = 'PRIV' AND Vigente = 'S';

-- The highest bracket version, 0 for none.
-- name: Q_Max_Tramos_Priv
-- kind: query
-- access: full
-- rights: AC_23
SELECT COALESCE(MAX(CORR), 0) FROM tramos WHERE LINEA = 'PRIV';

-- The highest bracket that has current levelling factors, 0 for none.
-- name: Q_Max_TramoVigente_Priv
-- kind: query
-- access: full
-- rights: AC_23
SELECT COALESCE(MAX(TRAMO), 0) FROM ajustes WHERE LINEA = 'PRIV' AND ID_VIGENTE = 'S';

-- name: Q_Ins_Tramos_Priv
-- kind: write
-- access: full
-- rights: AC_23
-- value: CORR integer 1..2147483647
-- value: Tramo integer 1..9
-- value: Limite decimal >0 <=999999999.99
-- value: FECHA_CREA date
-- value: FECHAELIM date
INSERT INTO tramos (LINEA, CORR, Tramo, Limite, Vigente, ID_USUARIOCREA, FECHA_CREA, ID_USUARIOELIM, FECHAELIM)
VALUES ('PRIV', CAST(TRIM(:CORR) AS INTEGER), CAST(TRIM(:Tramo) AS INTEGER), TRIM(:Limite), :Vigente,
        :SESION_USUARIO,
        substr(:FECHA_CREA, 7, 4) || '-' || substr(:FECHA_CREA, 4, 2) || '-' || substr(:FECHA_CREA, 1, 2),
        CAST(TRIM(:ID_USUARIOELIM) AS INTEGER),
        substr(:FECHAELIM, 7, 4) || '-' || substr(:FECHAELIM, 4, 2) || '-' || substr(:FECHAELIM, 1, 2));

-- Retires the levelling factors of the brackets above TRAMO.
-- name: Q_Ajustes_NoVig_Priv
-- kind: write
-- access: full
-- rights: AC_23
-- value: TRAMO integer 2..10
UPDATE ajustes SET ID_VIGENTE = 'N'
 WHERE LINEA = 'PRIV' AND ID_VIGENTE = 'S' AND TRIM(:TRAMO) GLOB '[0-9]*' AND TRIM(:TRAMO) NOT GLOB '*[^0-9]*'
   AND TRAMO > CAST(TRIM(:TRAMO) AS INTEGER);

-- Retires the profile rows of the brackets above TRAMO.
-- name: Q_Delete_Tramos_Priv
-- kind: write
-- access: full
-- rights: AC_23
-- value: TRAMO integer 2..10
-- value: FECHA_ELIM date
UPDATE perfiles_priv
   SET ID_VIGENTE = 'N', ID_USUARIOELIM = :SESION_USUARIO,
       FECHA_ELIM = substr(:FECHA_ELIM, 7, 4) || '-' || substr(:FECHA_ELIM, 4, 2) || '-' || substr(:FECHA_ELIM, 1, 2)
 WHERE ID_VIGENTE = 'S' AND TRIM(:TRAMO) GLOB '[0-9]*' AND TRIM(:TRAMO) NOT GLOB '*[^0-9]*'
   AND TRAMO > CAST(TRIM(:TRAMO) AS INTEGER);

-- The highest bracket that has current profile rows, 0 for none.
-- name: Q_Max_Tramo_Perfil_Priv
-- kind: query
-- access: full
-- rights: AC_23
SELECT COALESCE(MAX(TRAMO), 0) FROM perfiles_priv WHERE ID_VIGENTE = 'S';

-- Workbook load -------------------------------------------------------------

-- The code of a private sales profile's name, else of a profile currency's,
-- blanks around and case not counted: 0 the code. "vacio" when none.
-- name: Q_Recup_Codigo_Priv
-- kind: query
-- access: full
-- rights: AC_23
SELECT ID_COD FROM codigos
 WHERE COD IN ('PERFIL_PRIV', 'TM') AND VIGENTE = 'S' AND UPPER(TRIM(DESC_COD)) = UPPER(TRIM(:DESC_COD))
 ORDER BY COD = 'TM', ITEM_COD, ID_COD
 LIMIT 1;

-- The temporality shown as DESC_COD ("Vitalicio" or the years, as
-- "Q_Cod_Temporal_Perfil" shows it), blanks and case not counted: 0 the
-- code. "vacio" when none.
-- name: Q_Recup_IDTemporal_Priv
-- kind: query
-- access: full
-- rights: AC_23
SELECT ID_COD FROM codigos
 WHERE COD = 'TP' AND VIGENTE = 'S'
   AND UPPER(CASE WHEN TRIM(ID_COD) = 'TP' THEN 'Vitalicio' ELSE substr(TRIM(ID_COD), 3) END) = UPPER(TRIM(:DESC_COD))
 ORDER BY ITEM_COD, ID_COD
 LIMIT 1;

-- The current private bracket whose upper limit equals LIMITE to the cent:
-- 0 the bracket. "vacio" when none.
-- name: Q_RecuperaTramo_Priv
-- kind: query
-- access: full
-- rights: AC_23
-- value: LIMITE decimal
SELECT Tramo FROM tramos
 WHERE LINEA = 'PRIV' AND Vigente = 'S' AND round(Limite * 100) = round(CAST(TRIM(:LIMITE) AS REAL) * 100)
 ORDER BY Tramo
 LIMIT 1;
