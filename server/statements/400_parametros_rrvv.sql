-- The life-annuity parameter screen (right AC_12): the period selectors and
-- the reading of one version. Every query of a block takes the version's
-- ID_GRUPOS_VALIDOS and follows the version row to the block's group.

-- Periods and versions ------------------------------------------------------

-- The years that have parameters: 0 the year.
-- name: Q_AnnosParam
-- kind: query
-- access: full
-- rights: AC_12
SELECT DISTINCT PERIODO_ANNO FROM grupos_validos ORDER BY PERIODO_ANNO;

-- The months of the year ANNO that have parameters, by month: 0 the month,
-- 1 its name.
-- name: Q_MesesParam
-- kind: query
-- access: full
-- rights: AC_12
SELECT g.PERIODO_MES, m.NOMBRE
  FROM (SELECT DISTINCT PERIODO_MES FROM grupos_validos
         WHERE PERIODO_ANNO = CAST(TRIM(:ANNO) AS INTEGER)) g
  JOIN meses m ON m.MES = g.PERIODO_MES
 ORDER BY g.PERIODO_MES;

-- The versions of the period, the current one first, then newest first:
-- 0 ID_GRUPOS_VALIDOS, 1 the text shown.
-- name: Q_VersionParam
-- kind: query
-- access: full
-- rights: AC_12
SELECT ID_GRUPOS_VALIDOS,
       'Version ' || VERSION || CASE ID_VIGENTE WHEN 'S' THEN ' (Vigente)' ELSE '' END
  FROM grupos_validos
 WHERE PERIODO_MES = CAST(TRIM(:MES) AS INTEGER) AND PERIODO_ANNO = CAST(TRIM(:ANNO) AS INTEGER)
 ORDER BY ID_VIGENTE = 'S' DESC, VERSION DESC, ID_GRUPOS_VALIDOS DESC;

-- The period's current version: 0 ID_GRUPOS_VALIDOS.
-- name: Q_Id_GrupoValido
-- kind: query
-- access: full
-- rights: AC_12
SELECT ID_GRUPOS_VALIDOS
  FROM grupos_validos
 WHERE PERIODO_MES = CAST(TRIM(:PERIODO_MES) AS INTEGER) AND PERIODO_ANNO = CAST(TRIM(:PERIODO_ANNO) AS INTEGER)
   AND ID_VIGENTE = 'S';

-- Who saved the version and when: 0 the version, 1 the user's name, 2 the
-- user's id, 3 1 when that user is unknown (0 otherwise), 4 VERSION,
-- 5 FECHA_EFECTIVA, 6 the stamp FECHA_ACTUALIZ.
-- name: Q_Datos_GruposValidos
-- kind: query
-- access: full
-- rights: AC_12
SELECT g.ID_GRUPOS_VALIDOS, COALESCE(TRIM(u.NOMBRE || ' ' || u.APELLIDO), ''), g.ID_USUARIOACTUALIZ,
       CASE WHEN u.ID_USUARIO IS NULL THEN 1 ELSE 0 END, g.VERSION,
       strftime('%d/%m/%Y', g.FECHA_EFECTIVA), strftime('%d/%m/%Y %H:%M:%S', g.FECHA_ACTUALIZ)
  FROM grupos_validos g
  LEFT JOIN usuarios u ON u.ID_USUARIO = g.ID_USUARIOACTUALIZ
 WHERE g.ID_GRUPOS_VALIDOS = CAST(TRIM(:ID_GRUPOS_VALIDOS) AS INTEGER);

-- Block RI ------------------------------------------------------------------

-- The returns per year: 0 year; 1, 2, 3 expected, minimum, maximum of
-- "TMS/."; 4 "TMS/."; 5 the RI group; 6, 7, 8 those of "TMS/.Aj.";
-- 9 "TMS/.Aj."; 10, 11, 12 those of "TMUS$".
-- name: Q_SelRentab_New
-- kind: query
-- access: full
-- rights: AC_12
SELECT s.ANNO, s.RENTAB, s.RENTAB_MIN, s.RENTAB_MAX, s.ID_MONEDA, s.ID_GRUPO_RENT,
       n.RENTAB, n.RENTAB_MIN, n.RENTAB_MAX, n.ID_MONEDA, d.RENTAB, d.RENTAB_MIN, d.RENTAB_MAX
  FROM grupos_validos g
  JOIN rentabilidades s ON s.ID_GRUPO_RENT = g.ID_GRUPO_RENT AND s.ID_MONEDA = 'TMS/.'
  LEFT JOIN rentabilidades n ON n.ID_GRUPO_RENT = g.ID_GRUPO_RENT AND n.ID_MONEDA = 'TMS/.Aj.' AND n.ANNO = s.ANNO
  LEFT JOIN rentabilidades d ON d.ID_GRUPO_RENT = g.ID_GRUPO_RENT AND d.ID_MONEDA = 'TMUS$' AND d.ANNO = s.ANNO
 WHERE g.ID_GRUPOS_VALIDOS = CAST(TRIM(:ID_GRUPOS_VALIDOS) AS INTEGER)
 ORDER BY s.ANNO;

-- The equity returns per year: 0 year, 1 expected, 2 minimum, 3 maximum.
-- name: Q_SelRentabPatri_New
-- kind: query
-- access: full
-- rights: AC_12
SELECT r.ANNO, r.RENTAB, r.RENTAB_MIN, r.RENTAB_MAX
  FROM grupos_validos g
  JOIN rentabilidades r ON r.ID_GRUPO_RENT = g.ID_GRUPO_RENT AND r.ID_MONEDA = 'PATRI'
 WHERE g.ID_GRUPOS_VALIDOS = CAST(TRIM(:ID_GRUPOS_VALIDOS) AS INTEGER)
 ORDER BY r.ANNO;

-- How many months the version's risk-free curve has: 0 the count.
-- name: Q_Sel_TasasReserva_Count
-- kind: query
-- access: full
-- rights: AC_12
SELECT COUNT(t.ANNO)
  FROM grupos_validos g
  LEFT JOIN tasas_descuento t ON t.ID_GRUPO_DESC = g.ID_GRUPO_RENT
 WHERE g.ID_GRUPOS_VALIDOS = CAST(TRIM(:ID_GRUPOS_VALIDOS) AS INTEGER);

-- One month (ANNO) of the curve: 0 month, 1 DOL, 2 SOLESNOMINALES, 3 SOLESVAC.
-- name: Q_Sel_TasasReserva
-- kind: query
-- access: full
-- rights: AC_12
SELECT t.ANNO, t.DOL, t.SOLESNOMINALES, t.SOLESVAC
  FROM grupos_validos g
  JOIN tasas_descuento t ON t.ID_GRUPO_DESC = g.ID_GRUPO_RENT
 WHERE g.ID_GRUPOS_VALIDOS = CAST(TRIM(:ID_GRUPOS_VALIDOS) AS INTEGER)
   AND t.ANNO = CAST(TRIM(:ANNO) AS INTEGER);

-- The currencies not quoted: 0 the group, 1 the code, 2 its name.
-- name: Q_NoCotiza
-- kind: query
-- access: full
-- rights: AC_12
SELECT n.ID_NOCOTIZA, n.ID_MONEDA, COALESCE(m.NOMBRE, n.ID_MONEDA)
  FROM grupos_validos g
  JOIN no_cotiza n ON n.ID_NOCOTIZA = g.ID_NOCOTIZA
  LEFT JOIN monedas_cotizables m ON TRIM(m.ID_MONEDA) = TRIM(n.ID_MONEDA)
 WHERE g.ID_GRUPOS_VALIDOS = CAST(TRIM(:ID_GRUPOS_VALIDOS) AS INTEGER)
 ORDER BY n.rowid;

-- The currencies that may be listed as not quoted, the row "TM" (no
-- currency) first: 0 code, 1 name.
-- name: Q_MonedasNocotiza
-- kind: query
-- access: full
-- rights: AC_12
SELECT ID_MONEDA, NOMBRE
  FROM monedas_cotizables
 WHERE VIGENTE = 'S'
 ORDER BY TRIM(ID_MONEDA) <> 'TM', ORDEN, ID_MONEDA;

-- Block CPK -----------------------------------------------------------------

-- CPK per period: 0 period, 1 the group, 2 "TMS/.", 3 CPK "TMS/.",
-- 4 CPK "TMUS$".
-- name: Q_SelCPK
-- kind: query
-- access: full
-- rights: AC_12
SELECT s.PERIODO, s.ID_GRUPO_CPK, s.ID_MONEDA, s.CPK, d.CPK
  FROM grupos_validos g
  JOIN cpk s ON s.ID_GRUPO_CPK = g.ID_GRUPO_CPK AND s.ID_MONEDA = 'TMS/.'
  LEFT JOIN cpk d ON d.ID_GRUPO_CPK = g.ID_GRUPO_CPK AND d.ID_MONEDA = 'TMUS$' AND d.PERIODO = s.PERIODO
 WHERE g.ID_GRUPOS_VALIDOS = CAST(TRIM(:ID_GRUPOS_VALIDOS) AS INTEGER)
 ORDER BY s.PERIODO;

-- CPK of "TMS/.Aj." per period: 0 period, 1 CPK.
-- name: Q_CPK_Ajust
-- kind: query
-- access: full
-- rights: AC_12
SELECT c.PERIODO, c.CPK
  FROM grupos_validos g
  JOIN cpk c ON c.ID_GRUPO_CPK = g.ID_GRUPO_CPK AND c.ID_MONEDA = 'TMS/.Aj.'
 WHERE g.ID_GRUPOS_VALIDOS = CAST(TRIM(:ID_GRUPOS_VALIDOS) AS INTEGER)
 ORDER BY c.PERIODO;

-- Block Inflacion -----------------------------------------------------------

-- Inflation per year: 0 year, 1 inflation, 2 the group, 3 expense factor.
-- name: Q_SelInflacion
-- kind: query
-- access: full
-- rights: AC_12
SELECT i.PERIODO, i.INFLACION, i.ID_GRUPO_INFLACION, i.FACTOR_G_ADMIN
  FROM grupos_validos g
  JOIN inflacion i ON i.ID_GRUPO_INFLACION = g.ID_GRUPO_INFLACION
 WHERE g.ID_GRUPOS_VALIDOS = CAST(TRIM(:ID_GRUPOS_VALIDOS) AS INTEGER)
 ORDER BY i.PERIODO;

-- The tax-shield vector: 0 the group, 1 year, 2 value.
-- name: Q_SelEscudo
-- kind: query
-- access: full
-- rights: AC_12
SELECT e.ID_GRUPO_INFLACION, e.PERIODO, e.VECTOR
  FROM grupos_validos g
  JOIN escudo_tributario e ON e.ID_GRUPO_INFLACION = g.ID_GRUPO_INFLACION
 WHERE g.ID_GRUPOS_VALIDOS = CAST(TRIM(:ID_GRUPOS_VALIDOS) AS INTEGER)
 ORDER BY e.PERIODO;

-- Block AFP -----------------------------------------------------------------

-- The current rates of the version's AFP group, by AFP name: 0 the row,
-- 1 ID_AFP, 2 month, 3 year, 4 TASA, 5 user, 6 date, 7 the group,
-- 8 VIGENTE, 9 the AFP's current name. The screen also sends the period,
-- which the group already fixes.
-- name: Q_SelTasaAFP
-- kind: query
-- access: full
-- rights: AC_12
SELECT t.ID_TASA_AFP, t.ID_AFP, t.PERIODO_MES, t.PERIODO_ANNO, t.TASA, t.ID_USUARIO,
       strftime('%d/%m/%Y', t.FECHA), t.ID_GRUPO_AFP, t.VIGENTE,
       COALESCE((SELECT a.NOMBRE_AFP FROM afps a WHERE TRIM(a.ID_AFP) = TRIM(t.ID_AFP) AND a.VIGENTE = 'S'),
                (SELECT c.DESC_COD FROM codigos c WHERE c.COD = 'AF' AND c.ID_COD = TRIM(t.ID_AFP)),
                t.ID_AFP) AS nombre
  FROM grupos_validos g
  JOIN tasas_afp t ON t.ID_GRUPO_AFP = g.ID_GRUPO_AFP AND t.VIGENTE = 'S'
 WHERE g.ID_GRUPOS_VALIDOS = CAST(TRIM(:ID_GRUPOS_VALIDOS) AS INTEGER)
 ORDER BY nombre, t.ID_AFP;

-- The current return projections of one AFP in the version's AFP group:
-- 0 period, 1 return.
-- name: Q_RentAFP
-- kind: query
-- access: full
-- rights: AC_12
SELECT r.PERIODO, r.RENTABILIDAD
  FROM grupos_validos g
  JOIN rentab_afp r ON r.ID_GRUPO_RENTAFP = g.ID_GRUPO_AFP AND r.VIGENTE = 'S'
 WHERE g.ID_GRUPOS_VALIDOS = CAST(TRIM(:ID_GRUPOS_VALIDOS) AS INTEGER)
   AND TRIM(r.ID_AFP) = TRIM(:ID_AFP)
 ORDER BY r.PERIODO;

-- Block Param ---------------------------------------------------------------

-- The single values of "TMS/." and "TMUS$" in one row: 0 the group,
-- 1 "TMS/.", 2 GASTO_SEPELIO, 3 TM, 4 FORM_CALC, 5 GC, 6 A, 7 TD, 8 PM,
-- 9 TA, 10 GM (all of "TMS/."), 11 TM, 12 "TMUS$", 13 GC, 14 A, 15 TD,
-- 16 PM, 17 TA, 18 GM (of "TMUS$"), 19 IMPUESTO, 20 PM_SBS,
-- 21 EdadLimiteHijos_1, 22 CALCULORESERVAS, 23 CALCULOTASACOSTO,
-- 24 DESCUENTO_SALUD, 25 FORMA_EERR.
-- name: Q_SelParam
-- kind: query
-- access: full
-- rights: AC_12
SELECT s.ID_GRUPO_PARAM, s.ID_MONEDA, s.GASTO_SEPELIO, s.TM, s.FORM_CALC, s.GC, s.A, s.TD, s.PM, s.TA, s.GM,
       d.TM, d.ID_MONEDA, d.GC, d.A, d.TD, d.PM, d.TA, d.GM,
       s.IMPUESTO, s.PM_SBS, s.EdadLimiteHijos_1, s.CALCULORESERVAS, s.CALCULOTASACOSTO, s.DESCUENTO_SALUD,
       s.FORMA_EERR
  FROM grupos_validos g
  JOIN parametros s ON s.ID_GRUPO_PARAM = g.ID_GRUPO_PARAM AND s.ID_MONEDA = 'TMS/.'
  LEFT JOIN parametros d ON d.ID_GRUPO_PARAM = g.ID_GRUPO_PARAM AND d.ID_MONEDA = 'TMUS$'
 WHERE g.ID_GRUPOS_VALIDOS = CAST(TRIM(:ID_GRUPOS_VALIDOS) AS INTEGER);

-- Further values of one currency's row: 0 TA, 1 CIC_MINIMO, 2 TM,
-- 3 FACTOR_RP, 4 PM, 5 TASA_P_GAR.
-- name: Q_SelParam_Adicionales
-- kind: query
-- access: full
-- rights: AC_12
SELECT p.TA, p.CIC_MINIMO, p.TM, p.FACTOR_RP, p.PM, p.TASA_P_GAR
  FROM grupos_validos g
  JOIN parametros p ON p.ID_GRUPO_PARAM = g.ID_GRUPO_PARAM AND TRIM(p.ID_MONEDA) = TRIM(:ID_MONEDA)
 WHERE g.ID_GRUPOS_VALIDOS = CAST(TRIM(:ID_GRUPOS_VALIDOS) AS INTEGER);

-- The adjusted values of one currency's row: 0 TM, 1 TASA_AJUSTE, 2 TD,
-- 3 PM, 4 TASA_JUB, 5 TASA_INV, 6 TASA_SOB.
-- name: Q_SelParamAdic
-- kind: query
-- access: full
-- rights: AC_12
SELECT p.TM, p.TASA_AJUSTE, p.TD, p.PM, p.TASA_JUB, p.TASA_INV, p.TASA_SOB
  FROM grupos_validos g
  JOIN parametros p ON p.ID_GRUPO_PARAM = g.ID_GRUPO_PARAM AND TRIM(p.ID_MONEDA) = TRIM(:ID_MONEDA)
 WHERE g.ID_GRUPOS_VALIDOS = CAST(TRIM(:ID_GRUPOS_VALIDOS) AS INTEGER);
