-- The private-annuity option screen (right AC_27): the catalogue of each
-- option type, the valid-option set and the creation of an option; and the
-- screen of the maximum number of options per coverage (AC_28).
--
-- Dates arrive as "dd/mm/yyyy", stamps as "dd/mm/yyyy hh:mm:ss"; both are
-- stored ISO. The acting user of every audit column is the session's
-- (:SESION_USUARIO), whatever user the screen sends.

-- Catalogues -----------------------------------------------------------------

-- The current options of one type in the order of their value: 0 code,
-- 1 value, 2 label.
-- name: Q_Cod_Garant_Opc
-- kind: query
-- access: full
-- rights: AC_27
SELECT c.ID_COD, c.DESC_COD, o.ETIQUETA
  FROM opciones_priv o JOIN codigos c ON c.COD = o.COD AND c.ID_COD = o.ID_COD
 WHERE o.COD = 'PG' AND o.VIGENTE = 'S'
 ORDER BY o.ORDEN, o.ID_COD;

-- name: Q_Cod_Temporal_Opc
-- kind: query
-- access: full
-- rights: AC_27
SELECT c.ID_COD, c.DESC_COD, o.ETIQUETA
  FROM opciones_priv o JOIN codigos c ON c.COD = o.COD AND c.ID_COD = o.ID_COD
 WHERE o.COD = 'TP' AND o.VIGENTE = 'S'
 ORDER BY o.ORDEN, o.ID_COD;

-- name: Q_Cod_Doble_Opc
-- kind: query
-- access: full
-- rights: AC_27
SELECT c.ID_COD, c.DESC_COD, o.ETIQUETA
  FROM opciones_priv o JOIN codigos c ON c.COD = o.COD AND c.ID_COD = o.ID_COD
 WHERE o.COD = 'DB' AND o.VIGENTE = 'S'
 ORDER BY o.ORDEN, o.ID_COD;

-- name: Q_Cod_Ajuste_Opc
-- kind: query
-- access: full
-- rights: AC_27
SELECT c.ID_COD, c.DESC_COD, o.ETIQUETA
  FROM opciones_priv o JOIN codigos c ON c.COD = o.COD AND c.ID_COD = o.ID_COD
 WHERE o.COD = 'AJ' AND o.VIGENTE = 'S'
 ORDER BY o.ORDEN, o.ID_COD;

-- name: Q_Cod_Devolucion_Opc
-- kind: query
-- access: full
-- rights: AC_27
SELECT c.ID_COD, c.DESC_COD, o.ETIQUETA
  FROM opciones_priv o JOIN codigos c ON c.COD = o.COD AND c.ID_COD = o.ID_COD
 WHERE o.COD = 'DV' AND o.VIGENTE = 'S'
 ORDER BY o.ORDEN, o.ID_COD;

-- The current funeral-expense options by number, with the fields in the
-- order "Q_Ins_Codigo" writes them: 0 code, 1 currency code, 2 family,
-- 3 number, 4 amount, 5 adjustment, 6 current flag, 7 created,
-- 8 creating user, 9 changed, 10 display text.
-- name: Q_Cod_GS_Opc
-- kind: query
-- access: full
-- rights: AC_27
SELECT c.ID_COD, c.DESC_COD, c.COD, c.ITEM_COD, c.VALOR, c.MEMO_MELER, c.VIGENTE,
       strftime('%d/%m/%Y', c.FECHA_CREADO), c.CREADO_POR, strftime('%d/%m/%Y', c.FECHA_MOD), c.MOD_POR
  FROM opciones_priv o JOIN codigos c ON c.COD = o.COD AND c.ID_COD = o.ID_COD
 WHERE o.COD = 'GS' AND o.VIGENTE = 'S'
 ORDER BY o.ORDEN, o.ID_COD;

-- Valid-option set -----------------------------------------------------------

-- The current set in the order it was written: 0 code, 1 group, 2 type,
-- then the label in the column of its type (3 PG, 4 DB, 5 TP, 6 AJ, 7 DV,
-- 8 GS), the other label columns empty.
-- name: Q_OpcionesValidas
-- kind: query
-- access: full
-- rights: AC_27
SELECT v.ID_COD, v.ID_GRUPO, o.COD,
       CASE o.COD WHEN 'PG' THEN o.ETIQUETA ELSE '' END,
       CASE o.COD WHEN 'DB' THEN o.ETIQUETA ELSE '' END,
       CASE o.COD WHEN 'TP' THEN o.ETIQUETA ELSE '' END,
       CASE o.COD WHEN 'AJ' THEN o.ETIQUETA ELSE '' END,
       CASE o.COD WHEN 'DV' THEN o.ETIQUETA ELSE '' END,
       CASE o.COD WHEN 'GS' THEN o.ETIQUETA ELSE '' END
  FROM opciones_validas v JOIN opciones_priv o ON o.ID_COD = v.ID_COD
 WHERE v.VIGENTE = 'S'
 ORDER BY v.ORDEN;

-- A row when a current plan version holds the option ID_COD; "vacio" otherwise.
-- name: Q_Opcion_Esta_en_Plan
-- kind: query
-- access: full
-- rights: AC_27
-- value: ID_COD text 20
SELECT d.ID_PLAN, d.VERS, d.CODIGO
  FROM planes_det d JOIN planes p ON p.ID_PLAN = d.ID_PLAN AND p.VERS = d.VERS
 WHERE p.ID_VIGENTE = 'S' AND TRIM(d.CODIGO) = TRIM(:ID_COD)
 LIMIT 1;

-- The highest group number of the valid-option sets, 0 for none.
-- name: Q_Max_OpcionesOpc
-- kind: query
-- access: full
-- rights: AC_27
SELECT COALESCE(MAX(ID_GRUPO), 0) FROM opciones_validas;

-- name: Q_NoVig_Opciones
-- kind: write
-- access: full
-- rights: AC_27
UPDATE opciones_validas SET VIGENTE = 'N' WHERE VIGENTE = 'S';

-- One option of the new set.
-- name: Q_Ins_Opciones
-- kind: write
-- access: full
-- rights: AC_27
-- value: ID_GRUPO integer 1..999999999
-- value: ID_COD text 20
-- value: FECHA_CREADO date
INSERT INTO opciones_validas (ID_GRUPO, ID_COD, VIGENTE, ID_USUARIO, FECHA_CREADO)
VALUES (CAST(TRIM(:ID_GRUPO) AS INTEGER), TRIM(:ID_COD), 'S', :SESION_USUARIO,
        substr(:FECHA_CREADO, 7, 4) || '-' || substr(:FECHA_CREADO, 4, 2) || '-' || substr(:FECHA_CREADO, 1, 2)
            || substr(:FECHA_CREADO, 11));

-- Creating an option ---------------------------------------------------------

-- The current private-annuity parameter version of a month: 0 month,
-- 1 year, 2 version; "vacio" when the month has none.
-- name: Q_RecuperaParam_Vigente
-- kind: query
-- access: full
-- rights: AC_27
-- value: MES integer 1..12
-- value: ANNO integer 1900..9999
SELECT MES, ANNO, VERS
  FROM param_priv
 WHERE MES = CAST(TRIM(:MES) AS INTEGER) AND ANNO = CAST(TRIM(:ANNO) AS INTEGER) AND ID_VIGENTE = 'S';

-- Every funeral-expense option ever written.
-- name: Q_TotalGS
-- kind: query
-- access: full
-- rights: AC_27
SELECT COUNT(*) FROM codigos WHERE COD = 'GS';

-- A row when the code exists; "vacio" otherwise.
-- name: Q_ExisteCodigo
-- kind: query
-- access: full
-- rights: AC_27
-- value: ID_COD text 20
SELECT COD, ID_COD FROM codigos WHERE TRIM(ID_COD) = TRIM(:ID_COD);

-- A new option of the catalogue, its fields as sent: only a code of the six
-- option families that begins with its family; a code that exists is
-- refused by the table's key. The option's value must be one the screen
-- creates: a period (PG, TP, DB: ITEM_COD) a whole number from 1 to 99, an
-- adjustment rate (AJ: ITEM_COD) from 0 to below 100, a premium refund (DV:
-- ITEM_COD) above 0 and at most 100, a funeral expense (GS) an amount
-- (VALOR) above 0 and at most 9,999,999 with an adjustment (MEMO_MELER) from
-- 0 to below 100 %.
-- name: Q_Ins_Codigo
-- kind: write
-- access: full
-- rights: AC_27
-- value: ID_COD text 20
-- value: DESC_COD text 30
-- value: COD text 2
-- value: ITEM_COD text 10
-- value: VALOR text 20
-- value: MEMO_MELER text 30
-- value: VIGENTE text 1
-- value: FECHA_CREADO date
-- value: FECHA_MOD date
-- value: MOD_POR text 60
-- refuse: SIN_DERECHO Esta pantalla sólo agrega opciones de renta privada.
-- refuse: VALOR El valor de la opción está fuera de lo que la pantalla permite.
SELECT 1 WHERE TRIM(:COD) NOT IN ('PG', 'TP', 'DB', 'AJ', 'DV', 'GS') OR TRIM(:ID_COD) NOT LIKE TRIM(:COD) || '_%';
SELECT 1
  FROM (SELECT TRIM(:COD) AS c, TRIM(:ITEM_COD) AS i, TRIM(:VALOR) AS v, TRIM(:MEMO_MELER) AS m)
 WHERE (c IN ('PG', 'TP', 'DB') AND NOT (i GLOB '[1-9]*' AND i NOT GLOB '*[^0-9]*' AND CAST(i AS INTEGER) <= 99))
    OR (c = 'AJ' AND NOT (i GLOB '[0-9]*' AND i NOT GLOB '*[^0-9.]*' AND i NOT GLOB '*.*.*'
                          AND CAST(i AS REAL) < 100))
    OR (c = 'DV' AND NOT (i GLOB '[0-9]*' AND i NOT GLOB '*[^0-9.]*' AND i NOT GLOB '*.*.*'
                          AND CAST(i AS REAL) > 0 AND CAST(i AS REAL) <= 100))
    OR (c = 'GS' AND NOT (v GLOB '[0-9]*' AND v NOT GLOB '*[^0-9.]*' AND v NOT GLOB '*.*.*'
                          AND CAST(v AS REAL) > 0 AND CAST(v AS REAL) <= 9999999
                          AND m GLOB '[0-9]*' AND m NOT GLOB '*[^0-9.]*' AND m NOT GLOB '*.*.*'
                          AND CAST(m AS REAL) < 100));
INSERT INTO codigos (ID_COD, DESC_COD, COD, ITEM_COD, VALOR, MEMO_MELER, VIGENTE, FECHA_CREADO, CREADO_POR,
                     FECHA_MOD, MOD_POR)
VALUES (TRIM(:ID_COD), :DESC_COD, TRIM(:COD), :ITEM_COD, :VALOR, :MEMO_MELER, :VIGENTE,
        substr(:FECHA_CREADO, 7, 4) || '-' || substr(:FECHA_CREADO, 4, 2) || '-' || substr(:FECHA_CREADO, 1, 2),
        :SESION_USUARIO,
        substr(:FECHA_MOD, 7, 4) || '-' || substr(:FECHA_MOD, 4, 2) || '-' || substr(:FECHA_MOD, 1, 2),
        :MOD_POR);

-- The id of the current commission group.
-- name: Q_Busca_Grupo_Vig_Comisiones
-- kind: query
-- access: full
-- rights: AC_27 AC_22
SELECT ID_GRUPO FROM comisiones_general WHERE ID_VIGENTE = 'S';

-- The discount rates of a new temporality in a parameter version. The
-- screen sends VAC, which is not stored; a row identical to one stored is
-- absorbed, so repeating it leaves one row.
-- name: Q_Ins_TasaDescuento
-- kind: write
-- access: full
-- rights: AC_27
-- value: MES integer 1..12
-- value: ANNO integer 1900..9999
-- value: VERS integer 1..999999999
-- value: ID_TEMPORAL text 20
-- value: TD_VAC decimal
-- value: TD_NOMINALES decimal
-- value: TD_USD decimal
INSERT INTO tasa_descuento_priv (MES, ANNO, VERS, ID_TEMPORAL, TD_VAC, TD_NOMINALES, TD_USD)
SELECT CAST(TRIM(:MES) AS INTEGER), CAST(TRIM(:ANNO) AS INTEGER), CAST(TRIM(:VERS) AS INTEGER), TRIM(:ID_TEMPORAL),
       :TD_VAC, :TD_NOMINALES, :TD_USD
 WHERE NOT EXISTS (SELECT 1 FROM tasa_descuento_priv t
                    WHERE t.MES = CAST(TRIM(:MES) AS INTEGER) AND t.ANNO = CAST(TRIM(:ANNO) AS INTEGER)
                      AND t.VERS = CAST(TRIM(:VERS) AS INTEGER) AND t.ID_TEMPORAL = TRIM(:ID_TEMPORAL)
                      AND t.TD_VAC = :TD_VAC AND t.TD_NOMINALES = :TD_NOMINALES AND t.TD_USD = :TD_USD);

-- Maximum options per coverage (AC_28) -----------------------------------------

-- The current record: 0 to 8 the nine maxima as stored; "vacio" when none.
-- name: Q_Max_Opciones
-- kind: query
-- access: full
-- rights: AC_28
SELECT TOPE_AJUSTE, TOPE_TEMPORALIDAD, TOPE_GARANTIZADO, TOPE_DIFERIDO, TOPE_DOBLE, TOPE_FALLEC, TOPE_SUPERV,
       TOPE_SEPELIO, TOPE_DEVOLUCION
  FROM masiva_opc
 WHERE VIGENTE = 'S';

-- name: Q_NoVig_MasivaOpc
-- kind: write
-- access: full
-- rights: AC_28
UPDATE masiva_opc SET VIGENTE = 'N' WHERE VIGENTE = 'S';

-- name: Q_Ins_MasivaOPC
-- kind: write
-- access: full
-- rights: AC_28
-- value: TOPE_AJUSTE integer 1..5
-- value: TOPE_TEMPORALIDAD integer 1..5
-- value: TOPE_GARANTIZADO integer 1..5
-- value: TOPE_DIFERIDO integer 1..5
-- value: TOPE_DOBLE integer 1..5
-- value: TOPE_FALLEC integer 1..5
-- value: TOPE_SUPERV integer 1..5
-- value: TOPE_SEPELIO integer 1..5
-- value: TOPE_DEVOLUCION integer 1..5
-- value: FECHA_ING date
INSERT INTO masiva_opc (TOPE_AJUSTE, TOPE_TEMPORALIDAD, TOPE_GARANTIZADO, TOPE_DIFERIDO, TOPE_DOBLE, TOPE_FALLEC,
                        TOPE_SUPERV, TOPE_SEPELIO, TOPE_DEVOLUCION, ID_USUARIO, FECHA_ING, VIGENTE)
VALUES (:TOPE_AJUSTE, :TOPE_TEMPORALIDAD, :TOPE_GARANTIZADO, :TOPE_DIFERIDO, :TOPE_DOBLE, :TOPE_FALLEC,
        :TOPE_SUPERV, :TOPE_SEPELIO, :TOPE_DEVOLUCION, :SESION_USUARIO,
        substr(:FECHA_ING, 7, 4) || '-' || substr(:FECHA_ING, 4, 2) || '-' || substr(:FECHA_ING, 1, 2)
            || substr(:FECHA_ING, 11),
        'S');
