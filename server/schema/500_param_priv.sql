-- The monthly, versioned private-annuity parameter set.
--
-- A month (MES, ANNO) holds versions 1, 2, ...; a save retires the month's
-- current version (ID_VIGENTE "N") and adds the next one as current, so a
-- month has at most one current version. Values are kept as the text the
-- client sent. FECHA_INGRESA and DESDE_CUANDO are stamps, stored ISO
-- ("yyyy-mm-dd hh:mm:ss"). USUARIO_INGRESA is the session's user.
CREATE TABLE param_priv (
    MES                  INTEGER NOT NULL CHECK (MES BETWEEN 1 AND 12),
    ANNO                 INTEGER NOT NULL CHECK (ANNO BETWEEN 1900 AND 9999),
    VERS                 INTEGER NOT NULL CHECK (VERS >= 1),
    ID_VIGENTE           TEXT NOT NULL CHECK (ID_VIGENTE IN ('S', 'N')),
    TRAMOS_DURATION      TEXT NOT NULL,
    GC                   TEXT NOT NULL,
    APRE                 TEXT NOT NULL,
    TD_VAC               TEXT NOT NULL,
    TD_NOMINALES         TEXT NOT NULL,
    TD_USD               TEXT NOT NULL,
    GM                   TEXT NOT NULL,
    IMPUESTO             TEXT NOT NULL,
    EDAD_MIN_CON         TEXT NOT NULL,
    EDAD_MAX_CON         TEXT NOT NULL,
    EDAD_MIN_ASEG        TEXT NOT NULL,
    EDAD_MAX_ASEG        TEXT NOT NULL,
    SUMA_MIN_BENEF       TEXT NOT NULL,
    SUMA_MAX_BENEF       TEXT NOT NULL,
    USUARIO_INGRESA      INTEGER NOT NULL,
    FECHA_INGRESA        TEXT NOT NULL,
    DESDE_CUANDO         TEXT NOT NULL,
    TRAMO1               TEXT NOT NULL,
    TRAMO2               TEXT NOT NULL,
    TRAMO3               TEXT NOT NULL,
    TRAMO4               TEXT NOT NULL,
    TRAMO5               TEXT NOT NULL,
    TRAMO6               TEXT NOT NULL,
    TRAMO7               TEXT NOT NULL,
    TRAMO8               TEXT NOT NULL,
    TRAMO9               TEXT NOT NULL,
    TRAMO10              TEXT NOT NULL,
    VIGENCIA_OPCION      TEXT NOT NULL,
    VIGENCIA_COTIZACION  TEXT NOT NULL,
    PORCENT_PRIMA        TEXT NOT NULL,
    FALLEC_O_SUPERV      TEXT NOT NULL,
    VIGENCIA_SUSCRIPCION TEXT NOT NULL,
    PRIMA_CONVERGENCIA   TEXT NOT NULL,
    PORCENT_PRIM_RECAL   TEXT NOT NULL,
    PORCENT_PRIM_RECOTIZ TEXT NOT NULL,
    MESES_MONTORIESGO    TEXT NOT NULL,
    PORC_GASTOEMISION    TEXT NOT NULL,
    GS_MAX               TEXT NOT NULL,
    GM2                  TEXT NOT NULL,
    FORMA_CALC_TIR       TEXT NOT NULL,
    FORMA_EERR           TEXT NOT NULL,
    PRIMARY KEY (MES, ANNO, VERS)
);
CREATE UNIQUE INDEX param_priv_vigente ON param_priv (ANNO, MES) WHERE ID_VIGENTE = 'S';

-- Discount rates of a version by temporality code ("TP" lifetime, "TPn" n
-- years). One row per version and code: a later insert of the same row is
-- absorbed by the statements that may repeat it.
CREATE TABLE tasa_descuento_priv (
    MES          INTEGER NOT NULL,
    ANNO         INTEGER NOT NULL,
    VERS         INTEGER NOT NULL,
    ID_TEMPORAL  TEXT NOT NULL,
    TD_VAC       TEXT NOT NULL,
    TD_NOMINALES TEXT NOT NULL,
    TD_USD       TEXT NOT NULL,
    PRIMARY KEY (MES, ANNO, VERS, ID_TEMPORAL)
);

-- Expected, minimum and maximum returns of a version by cash-flow year
-- (1 to 60) and duration bracket (1 to 10), in four currencies.
CREATE TABLE rentab_priv (
    MES              INTEGER NOT NULL,
    ANNO             INTEGER NOT NULL,
    VERS             INTEGER NOT NULL,
    ANNO_FLUJO       INTEGER NOT NULL CHECK (ANNO_FLUJO BETWEEN 1 AND 60),
    TRAMO            INTEGER NOT NULL CHECK (TRAMO BETWEEN 1 AND 10),
    RENT_VAC         TEXT NOT NULL,
    RENT_USD         TEXT NOT NULL,
    RENT_NOMINAL     TEXT NOT NULL,
    RENT_PATRI       TEXT NOT NULL,
    RENT_VAC_MIN     TEXT NOT NULL,
    RENT_USD_MIN     TEXT NOT NULL,
    RENT_NOMINAL_MIN TEXT NOT NULL,
    RENT_PATRI_MIN   TEXT NOT NULL,
    RENT_VAC_MAX     TEXT NOT NULL,
    RENT_USD_MAX     TEXT NOT NULL,
    RENT_NOMINAL_MAX TEXT NOT NULL,
    RENT_PATRI_MAX   TEXT NOT NULL,
    PRIMARY KEY (MES, ANNO, VERS, ANNO_FLUJO, TRAMO)
);

-- Administration-expense factor and inflation by year (1 to 20).
CREATE TABLE gasto_priv (
    MES         INTEGER NOT NULL,
    ANNO        INTEGER NOT NULL,
    VERS        INTEGER NOT NULL,
    ANNO_VECTOR INTEGER NOT NULL CHECK (ANNO_VECTOR BETWEEN 1 AND 20),
    VECTOR      TEXT NOT NULL,
    INFLACION   TEXT NOT NULL,
    PRIMARY KEY (MES, ANNO, VERS, ANNO_VECTOR)
);

-- Monthly risk-free rates for reserves (months 1 to 1,332).
CREATE TABLE descuento_priv (
    MES            INTEGER NOT NULL,
    ANNO           INTEGER NOT NULL,
    VERS           INTEGER NOT NULL,
    ANNO_TASA      INTEGER NOT NULL CHECK (ANNO_TASA BETWEEN 1 AND 1332),
    DOL            TEXT NOT NULL,
    SOLESNOMINALES TEXT NOT NULL,
    SOLESVAC       TEXT NOT NULL,
    PRIMARY KEY (MES, ANNO, VERS, ANNO_TASA)
);

-- Tax shield by period (1 to 110; the screen keeps 1 to 60).
CREATE TABLE escudo_priv (
    MES     INTEGER NOT NULL,
    ANNO    INTEGER NOT NULL,
    VERS    INTEGER NOT NULL,
    PERIODO INTEGER NOT NULL CHECK (PERIODO BETWEEN 1 AND 110),
    VECTOR  TEXT NOT NULL,
    PRIMARY KEY (MES, ANNO, VERS, PERIODO)
);
