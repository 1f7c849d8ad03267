-- Saving a life-annuity parameter version (right AC_12): the version being
-- replaced, the id of each block's new group, the block rows, the version
-- row, and the next month's start (whose month name comes from "Q_MesIPC",
-- shared with the private-annuity parameters). The id queries run inside the save's
-- transaction and answer the highest id in use (0 on an empty table).
-- Dates arrive "dd/mm/yyyy" (stamps "dd/mm/yyyy hh:mm:ss") and are stored
-- ISO; the acting user is the session's.

-- The period's current version row: 0 id, 1 month, 2 year, 3 CPK group,
-- 4 RI group, 5 Param group, 6 current flag, 7 Inflacion group, 8 user,
-- 9 stamp, 10 AFP group, 11 VERSION, 12 NoCotiza group, 13 effective date.
-- name: Q_GruposValidos
-- kind: query
-- access: full
-- rights: AC_12
SELECT ID_GRUPOS_VALIDOS, PERIODO_MES, PERIODO_ANNO, ID_GRUPO_CPK, ID_GRUPO_RENT, ID_GRUPO_PARAM, ID_VIGENTE,
       ID_GRUPO_INFLACION, ID_USUARIOACTUALIZ, strftime('%d/%m/%Y %H:%M:%S', FECHA_ACTUALIZ), ID_GRUPO_AFP, VERSION,
       ID_NOCOTIZA, strftime('%d/%m/%Y', FECHA_EFECTIVA)
  FROM grupos_validos
 WHERE PERIODO_MES = CAST(TRIM(:PERIODO_MES) AS INTEGER) AND PERIODO_ANNO = CAST(TRIM(:PERIODO_ANNO) AS INTEGER)
   AND ID_VIGENTE = 'S';

-- The period's highest VERSION, 0 for none.
-- name: Q_Max_VersionGrupo
-- kind: query
-- access: full
-- rights: AC_12
SELECT COALESCE(MAX(VERSION), 0)
  FROM grupos_validos
 WHERE PERIODO_MES = CAST(TRIM(:PERIODO_MES) AS INTEGER) AND PERIODO_ANNO = CAST(TRIM(:PERIODO_ANNO) AS INTEGER);

-- name: Q_UltimoIdGrupoRent
-- kind: query
-- access: full
-- rights: AC_12
SELECT MAX(COALESCE((SELECT MAX(ID_GRUPO_RENT) FROM grupos_rent), 0),
           COALESCE((SELECT MAX(ID_GRUPO_RENT) FROM rentabilidades), 0),
           COALESCE((SELECT MAX(ID_GRUPO_DESC) FROM tasas_descuento), 0),
           COALESCE((SELECT MAX(ID_GRUPO_RENT) FROM grupos_validos), 0));

-- name: Q_UltimoIdGrupoInflacion
-- kind: query
-- access: full
-- rights: AC_12
SELECT MAX(COALESCE((SELECT MAX(ID_GRUPO_INFLACION) FROM grupos_inflacion), 0),
           COALESCE((SELECT MAX(ID_GRUPO_INFLACION) FROM inflacion), 0),
           COALESCE((SELECT MAX(ID_GRUPO_INFLACION) FROM escudo_tributario), 0),
           COALESCE((SELECT MAX(ID_GRUPO_INFLACION) FROM grupos_validos), 0));

-- name: Q_UltimoIdGrupoCPK
-- kind: query
-- access: full
-- rights: AC_12
SELECT MAX(COALESCE((SELECT MAX(ID_GRUPO_CPK) FROM grupos_cpk), 0),
           COALESCE((SELECT MAX(ID_GRUPO_CPK) FROM cpk), 0),
           COALESCE((SELECT MAX(ID_GRUPO_CPK) FROM grupos_validos), 0));

-- name: Q_Ult_GrupoTasaAFP
-- kind: query
-- access: full
-- rights: AC_12
SELECT MAX(COALESCE((SELECT MAX(ID_GRUPO_AFP) FROM tasas_afp), 0),
           COALESCE((SELECT MAX(ID_GRUPO_RENTAFP) FROM rentab_afp), 0),
           COALESCE((SELECT MAX(ID_GRUPO_AFP) FROM grupos_validos), 0));

-- name: Q_UltimoIdGrupoParam
-- kind: query
-- access: full
-- rights: AC_12
SELECT MAX(COALESCE((SELECT MAX(ID_GRUPO_PARAM) FROM grupos_param), 0),
           COALESCE((SELECT MAX(ID_GRUPO_PARAM) FROM parametros), 0),
           COALESCE((SELECT MAX(ID_GRUPO_PARAM) FROM grupos_validos), 0));

-- name: Q_Max_NoCotiza
-- kind: query
-- access: full
-- rights: AC_12
SELECT MAX(COALESCE((SELECT MAX(ID_NOCOTIZA) FROM no_cotiza), 0),
           COALESCE((SELECT MAX(ID_NOCOTIZA) FROM grupos_validos), 0));

-- name: Q_InsRentab
-- kind: write
-- access: full
-- rights: AC_12
-- value: ID_GRUPO_RENT integer 1..2147483647
-- value: ANNO integer 1..60
-- value: ID_MONEDA text 10
-- value: RENTAB decimal 0..999
-- value: RENTAB_MIN decimal 0..999
-- value: RENTAB_MAX decimal 0..999
INSERT INTO rentabilidades (ID_GRUPO_RENT, ANNO, ID_MONEDA, RENTAB, RENTAB_MIN, RENTAB_MAX)
VALUES (CAST(TRIM(:ID_GRUPO_RENT) AS INTEGER), CAST(TRIM(:ANNO) AS INTEGER), TRIM(:ID_MONEDA),
        CAST(TRIM(:RENTAB) AS REAL), CAST(TRIM(:RENTAB_MIN) AS REAL), CAST(TRIM(:RENTAB_MAX) AS REAL));

-- name: Q_InsTasasDesc
-- kind: write
-- access: full
-- rights: AC_12
-- value: ID_GRUPO_DESC integer 1..2147483647
-- value: ANNO integer 1..1332
-- value: SOLESVAC decimal
-- value: DOL decimal
-- value: SOLESNOMINALES decimal
INSERT INTO tasas_descuento (ID_GRUPO_DESC, ANNO, SOLESVAC, DOL, SOLESNOMINALES)
VALUES (CAST(TRIM(:ID_GRUPO_DESC) AS INTEGER), CAST(TRIM(:ANNO) AS INTEGER), CAST(TRIM(:SOLESVAC) AS REAL),
        CAST(TRIM(:DOL) AS REAL), CAST(TRIM(:SOLESNOMINALES) AS REAL));

-- name: Q_InsInflacion
-- kind: write
-- access: full
-- rights: AC_12
-- value: ID_GRUPO_INFLACION integer 1..2147483647
-- value: PERIODO integer 1..60
-- value: INFLACION decimal 0..999
-- value: FACTOR_G_ADMIN decimal 0..1
INSERT INTO inflacion (ID_GRUPO_INFLACION, PERIODO, INFLACION, FACTOR_G_ADMIN)
VALUES (CAST(TRIM(:ID_GRUPO_INFLACION) AS INTEGER), CAST(TRIM(:PERIODO) AS INTEGER), CAST(TRIM(:INFLACION) AS REAL),
        CAST(TRIM(:FACTOR_G_ADMIN) AS REAL));

-- name: Q_InsEscudo
-- kind: write
-- access: full
-- rights: AC_12
-- value: ID_GRUPO_INFLACION integer 1..2147483647
-- value: PERIODO integer 1..60
-- value: VECTOR decimal 0..100
INSERT INTO escudo_tributario (ID_GRUPO_INFLACION, PERIODO, VECTOR)
VALUES (CAST(TRIM(:ID_GRUPO_INFLACION) AS INTEGER), CAST(TRIM(:PERIODO) AS INTEGER), CAST(TRIM(:VECTOR) AS REAL));

-- name: Q_InsGrupoInflacion
-- kind: write
-- access: full
-- rights: AC_12
-- value: ID_GRUPO_INFLACION integer 1..2147483647
-- value: FECHA_INICIO date
INSERT INTO grupos_inflacion (ID_GRUPO_INFLACION, FECHA_INICIO, ID_USUARIO)
VALUES (CAST(TRIM(:ID_GRUPO_INFLACION) AS INTEGER),
        substr(:FECHA_INICIO, 7, 4) || '-' || substr(:FECHA_INICIO, 4, 2) || '-' || substr(:FECHA_INICIO, 1, 2),
        :SESION_USUARIO);

-- name: Q_InsCPK
-- kind: write
-- access: full
-- rights: AC_12
-- value: ID_GRUPO_CPK integer 0..2147483647
-- value: ID_MONEDA text 10
-- value: PERIODO integer 1..60
-- value: CPK decimal
INSERT INTO cpk (ID_GRUPO_CPK, ID_MONEDA, PERIODO, CPK)
VALUES (CAST(TRIM(:ID_GRUPO_CPK) AS INTEGER), TRIM(:ID_MONEDA), CAST(TRIM(:PERIODO) AS INTEGER),
        CAST(TRIM(:CPK) AS REAL));

-- A version's AFP rates go into its own new group and are read by group:
-- the period's rates stay as they are.
-- name: Q_ModTasaAFP
-- kind: write
-- access: full
-- rights: AC_12
UPDATE tasas_afp SET VIGENTE = VIGENTE WHERE 0;

-- The code ID_COD, when a current code of the code table has it.
-- name: Q_Verif_Codigo
-- kind: query
-- access: full
-- rights: AC_12
SELECT ID_COD FROM codigos WHERE TRIM(ID_COD) = TRIM(:ID_COD) AND VIGENTE = 'S';

-- name: Q_InsGrupoRent
-- kind: write
-- access: full
-- rights: AC_12
-- value: ID_GRUPO_RENT integer 1..2147483647
-- value: FECHA_INICIO date
INSERT INTO grupos_rent (ID_GRUPO_RENT, FECHA_INICIO, ID_USUARIO)
VALUES (CAST(TRIM(:ID_GRUPO_RENT) AS INTEGER),
        substr(:FECHA_INICIO, 7, 4) || '-' || substr(:FECHA_INICIO, 4, 2) || '-' || substr(:FECHA_INICIO, 1, 2),
        :SESION_USUARIO);

-- name: Q_InsGrupoCPK
-- kind: write
-- access: full
-- rights: AC_12
-- value: ID_GRUPO_CPK integer 0..2147483647
-- value: FECHA_INICIO date
INSERT INTO grupos_cpk (ID_GRUPO_CPK, FECHA_INICIO, ID_USUARIO)
VALUES (CAST(TRIM(:ID_GRUPO_CPK) AS INTEGER),
        substr(:FECHA_INICIO, 7, 4) || '-' || substr(:FECHA_INICIO, 4, 2) || '-' || substr(:FECHA_INICIO, 1, 2),
        :SESION_USUARIO);

-- name: Q_InsGrupoParam
-- kind: write
-- access: full
-- rights: AC_12
-- value: ID_GRUPO_PARAM integer 0..2147483647
-- value: FECHA_INICIO date
INSERT INTO grupos_param (ID_GRUPO_PARAM, FECHA_INICIO, ID_USUARIO)
VALUES (CAST(TRIM(:ID_GRUPO_PARAM) AS INTEGER),
        substr(:FECHA_INICIO, 7, 4) || '-' || substr(:FECHA_INICIO, 4, 2) || '-' || substr(:FECHA_INICIO, 1, 2),
        :SESION_USUARIO);

-- name: Q_InsParam
-- kind: write
-- access: full
-- rights: AC_12
-- value: ID_GRUPO_PARAM integer 0..2147483647
-- value: ID_MONEDA text 10
-- value: GASTO_SEPELIO decimal 0..999999999.99
-- value: TM decimal 0..100
-- value: FORM_CALC text 3
-- value: GC decimal 0..100
-- value: A decimal 0..100
-- value: TD decimal 0..100
-- value: PM decimal 0..999999999.99
-- value: TA decimal 0..100
-- value: GM decimal 0..999999999.99
-- value: IMPUESTO decimal 0..100
-- value: PM_SBS decimal 0..999999999.99
-- value: TASA_AJUSTE decimal 0..100
-- value: CIC_MINIMO decimal 0..999999999.99
-- value: EdadLimiteHijos_1 integer 18..120
-- value: CALCULORESERVAS integer 0..4
-- value: CALCULOTASACOSTO integer 0..1
-- value: FACTOR_RP decimal 0..999999999.99
-- value: DESCUENTO_SALUD decimal 0..100
-- value: FORMA_EERR integer 2..3
-- value: TASA_JUB decimal 0..100
-- value: TASA_INV decimal 0..100
-- value: TASA_SOB decimal 0..100
-- value: TASA_P_GAR decimal 0..100
INSERT INTO parametros (ID_GRUPO_PARAM, ID_MONEDA, GASTO_SEPELIO, TM, FORM_CALC, GC, A, TD, PM, TA, GM, IMPUESTO,
                        PM_SBS, TASA_AJUSTE, CIC_MINIMO, EdadLimiteHijos_1, CALCULORESERVAS, CALCULOTASACOSTO,
                        FACTOR_RP, DESCUENTO_SALUD, FORMA_EERR, TASA_JUB, TASA_INV, TASA_SOB, TASA_P_GAR)
VALUES (CAST(TRIM(:ID_GRUPO_PARAM) AS INTEGER), TRIM(:ID_MONEDA), CAST(TRIM(:GASTO_SEPELIO) AS REAL),
        CAST(TRIM(:TM) AS REAL), TRIM(:FORM_CALC), CAST(TRIM(:GC) AS REAL), CAST(TRIM(:A) AS REAL),
        CAST(TRIM(:TD) AS REAL), CAST(TRIM(:PM) AS REAL), CAST(TRIM(:TA) AS REAL), CAST(TRIM(:GM) AS REAL),
        CAST(TRIM(:IMPUESTO) AS REAL), CAST(TRIM(:PM_SBS) AS REAL), CAST(TRIM(:TASA_AJUSTE) AS REAL),
        CAST(TRIM(:CIC_MINIMO) AS REAL), CAST(TRIM(:EdadLimiteHijos_1) AS REAL),
        CAST(TRIM(:CALCULORESERVAS) AS INTEGER), CAST(TRIM(:CALCULOTASACOSTO) AS INTEGER),
        CAST(TRIM(:FACTOR_RP) AS REAL), TRIM(:DESCUENTO_SALUD), CAST(TRIM(:FORMA_EERR) AS INTEGER),
        CAST(TRIM(:TASA_JUB) AS REAL), CAST(TRIM(:TASA_INV) AS REAL), CAST(TRIM(:TASA_SOB) AS REAL),
        CAST(TRIM(:TASA_P_GAR) AS REAL));

-- name: Q_InsNoCotiza
-- kind: write
-- access: full
-- rights: AC_12
-- value: ID_NOCOTIZA integer 0..2147483647
-- value: ID_MONEDA text 10
INSERT INTO no_cotiza (ID_NOCOTIZA, ID_MONEDA) VALUES (CAST(TRIM(:ID_NOCOTIZA) AS INTEGER), TRIM(:ID_MONEDA));

-- Retires the period's current version row ("Exito" also when it has none).
-- name: Q_ModIdGrupos
-- kind: write
-- access: full
-- rights: AC_12
-- value: MES integer 1..12
-- value: ANNO integer 1900..9999
UPDATE grupos_validos SET ID_VIGENTE = 'N'
 WHERE PERIODO_MES = CAST(TRIM(:MES) AS INTEGER) AND PERIODO_ANNO = CAST(TRIM(:ANNO) AS INTEGER)
   AND ID_VIGENTE = 'S';

-- The new current version row; the server gives its id.
-- name: Q_InsIdGrupos
-- kind: write
-- access: full
-- rights: AC_12
-- value: PERIODO_MES integer 1..12
-- value: PERIODO_ANNO integer 1900..9999
-- value: ID_GRUPO_CPK integer 1..2147483647
-- value: ID_GRUPO_RENT integer 1..2147483647
-- value: ID_GRUPO_PARAM integer 1..2147483647
-- value: ID_VIGENTE text 1
-- value: ID_GRUPO_INFLACION integer 1..2147483647
-- value: FECHA_ACTUALIZ date
-- value: ID_GRUPO_AFP integer 1..2147483647
-- value: VERSION integer 1..2147483647
-- value: ID_NOCOTIZA integer 0..2147483647
-- value: FECHA_EFECTIVA date
INSERT INTO grupos_validos (PERIODO_MES, PERIODO_ANNO, ID_GRUPO_CPK, ID_GRUPO_RENT, ID_GRUPO_PARAM, ID_VIGENTE,
                            ID_GRUPO_INFLACION, ID_USUARIOACTUALIZ, FECHA_ACTUALIZ, ID_GRUPO_AFP, VERSION,
                            ID_NOCOTIZA, FECHA_EFECTIVA)
VALUES (CAST(TRIM(:PERIODO_MES) AS INTEGER), CAST(TRIM(:PERIODO_ANNO) AS INTEGER),
        CAST(TRIM(:ID_GRUPO_CPK) AS INTEGER), CAST(TRIM(:ID_GRUPO_RENT) AS INTEGER),
        CAST(TRIM(:ID_GRUPO_PARAM) AS INTEGER), TRIM(:ID_VIGENTE), CAST(TRIM(:ID_GRUPO_INFLACION) AS INTEGER),
        :SESION_USUARIO,
        substr(:FECHA_ACTUALIZ, 7, 4) || '-' || substr(:FECHA_ACTUALIZ, 4, 2) || '-' || substr(:FECHA_ACTUALIZ, 1, 2)
            || substr(:FECHA_ACTUALIZ, 11),
        CAST(TRIM(:ID_GRUPO_AFP) AS INTEGER), CAST(TRIM(:VERSION) AS INTEGER), CAST(TRIM(:ID_NOCOTIZA) AS INTEGER),
        substr(:FECHA_EFECTIVA, 7, 4) || '-' || substr(:FECHA_EFECTIVA, 4, 2) || '-' || substr(:FECHA_EFECTIVA, 1, 2));

-- The latest period with parameters: 0 month, 1 year, 2 its current
-- version's id.
-- name: Q_Max_MesParam
-- kind: query
-- access: full
-- rights: AC_12
SELECT PERIODO_MES, PERIODO_ANNO, ID_GRUPOS_VALIDOS
  FROM grupos_validos
 WHERE ID_VIGENTE = 'S'
 ORDER BY PERIODO_ANNO * 12 + PERIODO_MES DESC
 LIMIT 1;
