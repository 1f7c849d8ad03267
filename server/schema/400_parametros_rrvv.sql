-- The blocks of the monthly life-annuity parameter set, beside the version
-- rows (grupos_validos) and the AFP block (tasas_afp, rentab_afp) of the
-- reference schema. A block is stored as a group: rows sharing one group
-- id, written once and never changed. A version row points at one group of
-- each block. The groups of RI, CPK, Inflacion and Param also have a header
-- row (who wrote the group, and when).
--
-- Numbers are kept as REAL and answered in general format; dates ISO.

-- Block RI, investment returns per year (ANNO 1..60) and currency
-- ("TMS/.", "TMUS$", "TMS/.Aj.", and "PATRI" for equity).
CREATE TABLE rentabilidades (
    ID_GRUPO_RENT INTEGER NOT NULL,
    ANNO          INTEGER NOT NULL,
    ID_MONEDA     TEXT NOT NULL,
    RENTAB        REAL NOT NULL,
    RENTAB_MIN    REAL NOT NULL,
    RENTAB_MAX    REAL NOT NULL
);
CREATE INDEX rentabilidades_grupo ON rentabilidades (ID_GRUPO_RENT, ID_MONEDA, ANNO);

-- Block RI, the monthly risk-free curve for reserves (ANNO carries the
-- month 1..1332); its group is the RI group.
CREATE TABLE tasas_descuento (
    ID_GRUPO_DESC  INTEGER NOT NULL,
    ANNO           INTEGER NOT NULL,
    SOLESVAC       REAL NOT NULL,
    DOL            REAL NOT NULL,
    SOLESNOMINALES REAL NOT NULL
);
CREATE INDEX tasas_descuento_grupo ON tasas_descuento (ID_GRUPO_DESC, ANNO);

-- Block CPK per period (1..10) and currency ("TMS/.", "TMUS$", "TMS/.Aj.").
CREATE TABLE cpk (
    ID_GRUPO_CPK INTEGER NOT NULL,
    ID_MONEDA    TEXT NOT NULL,
    PERIODO      INTEGER NOT NULL,
    CPK          REAL NOT NULL
);
CREATE INDEX cpk_grupo ON cpk (ID_GRUPO_CPK, ID_MONEDA, PERIODO);

-- Block Inflacion: inflation and administration-expense factor per year
-- (20, older versions 10), and the tax-shield vector per year (60).
CREATE TABLE inflacion (
    ID_GRUPO_INFLACION INTEGER NOT NULL,
    PERIODO            INTEGER NOT NULL,
    INFLACION          REAL NOT NULL,
    FACTOR_G_ADMIN     REAL NOT NULL
);
CREATE INDEX inflacion_grupo ON inflacion (ID_GRUPO_INFLACION, PERIODO);

CREATE TABLE escudo_tributario (
    ID_GRUPO_INFLACION INTEGER NOT NULL,
    PERIODO            INTEGER NOT NULL,
    VECTOR             REAL NOT NULL
);
CREATE INDEX escudo_tributario_grupo ON escudo_tributario (ID_GRUPO_INFLACION, PERIODO);

-- Block Param: one row of single values per currency ("TMS/.", "TMUS$",
-- "TMUS$Aj.", "TMS/.Aj."). FORM_CALC is "FC1" or "FC2"; CALCULORESERVAS,
-- CALCULOTASACOSTO and FORMA_EERR are item numbers; DESCUENTO_SALUD is kept
-- as the text sent.
CREATE TABLE parametros (
    ID_GRUPO_PARAM    INTEGER NOT NULL,
    ID_MONEDA         TEXT NOT NULL,
    GASTO_SEPELIO     REAL NOT NULL,
    TM                REAL NOT NULL,
    FORM_CALC         TEXT NOT NULL,
    GC                REAL NOT NULL,
    A                 REAL NOT NULL,
    TD                REAL NOT NULL,
    PM                REAL NOT NULL,
    TA                REAL NOT NULL,
    GM                REAL NOT NULL,
    IMPUESTO          REAL NOT NULL,
    PM_SBS            REAL NOT NULL,
    TASA_AJUSTE       REAL NOT NULL,
    CIC_MINIMO        REAL NOT NULL,
    EdadLimiteHijos_1 REAL NOT NULL,
    CALCULORESERVAS   INTEGER NOT NULL,
    CALCULOTASACOSTO  INTEGER NOT NULL,
    FACTOR_RP         REAL NOT NULL,
    DESCUENTO_SALUD   TEXT NOT NULL,
    FORMA_EERR        INTEGER NOT NULL,
    TASA_JUB          REAL NOT NULL,
    TASA_INV          REAL NOT NULL,
    TASA_SOB          REAL NOT NULL,
    TASA_P_GAR        REAL NOT NULL
);
CREATE INDEX parametros_grupo ON parametros (ID_GRUPO_PARAM, ID_MONEDA);

-- The currencies a version may list as not quoted, and their names; the
-- row "TM" stands for no currency. (The code table's family "TM" holds the
-- sales profiles' currencies, which are other codes.)
CREATE TABLE monedas_cotizables (
    ID_MONEDA TEXT PRIMARY KEY,
    NOMBRE    TEXT NOT NULL,
    ORDEN     INTEGER NOT NULL,
    VIGENTE   TEXT NOT NULL DEFAULT 'S'
);

-- Block NoCotiza: the currencies (of monedas_cotizables) not quoted.
CREATE TABLE no_cotiza (
    ID_NOCOTIZA INTEGER NOT NULL,
    ID_MONEDA   TEXT NOT NULL
);
CREATE INDEX no_cotiza_grupo ON no_cotiza (ID_NOCOTIZA);

-- The header rows of the groups of RI, CPK, Inflacion and Param.
CREATE TABLE grupos_rent (
    ID_GRUPO_RENT INTEGER PRIMARY KEY,
    FECHA_INICIO  TEXT NOT NULL,
    ID_USUARIO    INTEGER NOT NULL
);
CREATE TABLE grupos_cpk (
    ID_GRUPO_CPK INTEGER PRIMARY KEY,
    FECHA_INICIO TEXT NOT NULL,
    ID_USUARIO   INTEGER NOT NULL
);
CREATE TABLE grupos_inflacion (
    ID_GRUPO_INFLACION INTEGER PRIMARY KEY,
    FECHA_INICIO       TEXT NOT NULL,
    ID_USUARIO         INTEGER NOT NULL
);
CREATE TABLE grupos_param (
    ID_GRUPO_PARAM INTEGER PRIMARY KEY,
    FECHA_INICIO   TEXT NOT NULL,
    ID_USUARIO     INTEGER NOT NULL
);

-- A period's versions are numbered once each: of two saves of one period
-- at once, the second version row is refused.
CREATE UNIQUE INDEX grupos_validos_version ON grupos_validos (PERIODO_ANNO, PERIODO_MES, VERSION);
