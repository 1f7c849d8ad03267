-- Reserve parameters: no right, a full session. Period keys sent as typed
-- are compared trimmed; dates arrive "dd/mm/yyyy" and are stored ISO. A new
-- month's user is the session's; a correction stores the user sent (the
-- month's author).

-- The latest period: 0 month, 1 year.
-- name: Q_Sel_AnnoParamRes
-- kind: query
-- access: full
-- rights: none
SELECT PERIODO_MES, PERIODO_ANNO FROM res_grupos_validos
 WHERE ID_VIGENTE = 'S' ORDER BY ID_GRUPOS_VALIDOS DESC LIMIT 1;

-- The parameters of period (MES, ANNO), latest version, in insert order:
-- 0 currency, 1 funeral expense, 2 method, 3 PM_SBS, 4 adjustment rate,
-- 5 age limit of children, 6 retirement, 7 disability, 8 survivors rate.
-- name: Q_Recupera_Param_RES
-- kind: query
-- access: full
-- rights: none
SELECT p.ID_MONEDA, p.GASTO_SEPELIO, p.FORM_CALC_RES, p.PM_SBS, p.TASA_AJUSTE, p.EDADLIMITEHIJOS,
       p.TASA_JUB, p.TASA_INV, p.TASA_SOB
  FROM res_param p
 WHERE p.ID_GRUPO_PARAM = (SELECT g.ID_GRUPO_PARAM FROM res_grupos_validos g
                            WHERE g.PERIODO_MES = CAST(TRIM(:MES) AS INTEGER) AND g.PERIODO_ANNO = CAST(TRIM(:ANNO) AS INTEGER)
                            ORDER BY g.ID_VIGENTE = 'S' DESC, g.ID_GRUPOS_VALIDOS DESC LIMIT 1)
 ORDER BY p.rowid;

-- "S" for a closed period (MES, ANNO); no row for an open one.
-- name: Q_Sel_PerCerrado
-- kind: query
-- access: full
-- rights: none
SELECT 'S' FROM res_periodos_cerrados
 WHERE PERIODO_MES = CAST(TRIM(:MES) AS INTEGER) AND PERIODO_ANNO = CAST(TRIM(:ANNO) AS INTEGER);

-- The current valid group: 0 id, 1 version, 2 parameter group.
-- name: Q_Sel_Version
-- kind: query
-- access: full
-- rights: none
SELECT ID_GRUPOS_VALIDOS, VERSION, ID_GRUPO_PARAM FROM res_grupos_validos
 WHERE ID_VIGENTE = 'S' ORDER BY ID_GRUPOS_VALIDOS DESC LIMIT 1;

-- The current valid group: 0 id, 1 month, 2 year, 3 parameter group,
-- 4 current flag, 5 user, 6 date, 7 version.
-- name: Q_Sel_GrValid
-- kind: query
-- access: full
-- rights: none
SELECT ID_GRUPOS_VALIDOS, PERIODO_MES, PERIODO_ANNO, ID_GRUPO_PARAM, ID_VIGENTE, ID_USUARIOACTUALIZ,
       strftime('%d/%m/%Y', FECHA_ACTUALIZ), VERSION
  FROM res_grupos_validos
 WHERE ID_VIGENTE = 'S' ORDER BY ID_GRUPOS_VALIDOS DESC LIMIT 1;

-- name: Q_Upd_GrValid
-- kind: write
-- access: full
-- rights: none
-- value: ID_GRUPOS_VALIDOS integer
UPDATE res_grupos_validos SET ID_VIGENTE = 'N' WHERE ID_GRUPOS_VALIDOS = CAST(TRIM(:ID_GRUPOS_VALIDOS) AS INTEGER);

-- A new month's valid group.
-- name: Q_Ins_GRUPOS_VALIDOS
-- kind: write
-- access: full
-- rights: none
-- value: ID_GRUPOS_VALIDOS integer
-- value: MES integer 1..12
-- value: ANNO integer 1..9999
-- value: ID_GRUPO_PARAM integer
-- value: ID_VIGENTE text 1
-- value: FECHA_ACTUALIZ date
-- value: VERSION integer
INSERT INTO res_grupos_validos (ID_GRUPOS_VALIDOS, PERIODO_MES, PERIODO_ANNO, ID_GRUPO_PARAM, ID_VIGENTE,
                                ID_USUARIOACTUALIZ, FECHA_ACTUALIZ, VERSION)
VALUES (CAST(TRIM(:ID_GRUPOS_VALIDOS) AS INTEGER), CAST(TRIM(:MES) AS INTEGER), CAST(TRIM(:ANNO) AS INTEGER),
        CAST(TRIM(:ID_GRUPO_PARAM) AS INTEGER), TRIM(:ID_VIGENTE), :SESION_USUARIO,
        substr(:FECHA_ACTUALIZ, 7, 4) || '-' || substr(:FECHA_ACTUALIZ, 4, 2) || '-' || substr(:FECHA_ACTUALIZ, 1, 2),
        CAST(TRIM(:VERSION) AS INTEGER));

-- A corrected month's valid group; the user is the month's author, as sent.
-- name: Q_Ins_GrValid
-- kind: write
-- access: full
-- rights: none
-- value: ID_GRUPOS_VALIDOS integer
-- value: PERIODO_MES integer 1..12
-- value: PERIODO_ANNO integer 1..9999
-- value: ID_GRUPO_PARAM integer
-- value: ID_VIGENTE text 1
-- value: ID_USUARIOACTUALIZ integer
-- value: FECHA_ACTUALIZ date
-- value: VERSION integer
INSERT INTO res_grupos_validos (ID_GRUPOS_VALIDOS, PERIODO_MES, PERIODO_ANNO, ID_GRUPO_PARAM, ID_VIGENTE,
                                ID_USUARIOACTUALIZ, FECHA_ACTUALIZ, VERSION)
VALUES (CAST(TRIM(:ID_GRUPOS_VALIDOS) AS INTEGER), CAST(TRIM(:PERIODO_MES) AS INTEGER),
        CAST(TRIM(:PERIODO_ANNO) AS INTEGER), CAST(TRIM(:ID_GRUPO_PARAM) AS INTEGER), TRIM(:ID_VIGENTE),
        CAST(TRIM(:ID_USUARIOACTUALIZ) AS INTEGER),
        substr(:FECHA_ACTUALIZ, 7, 4) || '-' || substr(:FECHA_ACTUALIZ, 4, 2) || '-' || substr(:FECHA_ACTUALIZ, 1, 2),
        CAST(TRIM(:VERSION) AS INTEGER));

-- name: Q_Ins_Param_RES
-- kind: write
-- access: full
-- rights: none
-- value: ID_GRUPO_PARAM integer
-- value: ID_MONEDA text 10
-- value: GASTO_SEPELIO decimal 0..999999999.99
-- value: FORM_CALC_RES text 10
-- value: PM_SBS text 10
-- value: TASA_AJUSTE decimal -100..100
-- value: EDADLIMITEHIJOS integer 0..120
-- value: TASA_JUB decimal -100..100
-- value: TASA_INV decimal -100..100
-- value: TASA_SOB decimal -100..100
INSERT INTO res_param (ID_GRUPO_PARAM, ID_MONEDA, GASTO_SEPELIO, FORM_CALC_RES, PM_SBS, TASA_AJUSTE,
                       EDADLIMITEHIJOS, TASA_JUB, TASA_INV, TASA_SOB)
VALUES (CAST(TRIM(:ID_GRUPO_PARAM) AS INTEGER), :ID_MONEDA, :GASTO_SEPELIO, :FORM_CALC_RES, :PM_SBS, :TASA_AJUSTE,
        :EDADLIMITEHIJOS, :TASA_JUB, :TASA_INV, :TASA_SOB);
