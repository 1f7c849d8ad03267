-- Sales profiles of both product lines, the private duration limit and
-- calculation lock, and the premium brackets and adjustment factors that the
-- profiles share with the mortality screens (created here only when missing).
--
-- Code families of `codigos` read by the profile screens:
--   GR  life-annuity profile groups      TM  profile currencies
--   PR  benefits                         TP  private temporalities ("TP"
--                                            lifetime, "TP"+n n years)
--
-- Dates arrive as "dd/mm/yyyy", stamps as "dd/mm/yyyy hh:mm:ss"; both are
-- stored ISO. Pricing values are numbers: a text that is none is refused.

-- Life-annuity profile rows; the key is the server's. A row is current while
-- ID_VIGENTE is "S"; the initialisation retires every row and writes them anew.
CREATE TABLE perfiles_rrvv (
    ID_TIRTVCOM   INTEGER PRIMARY KEY,
    ID_PERFIL     TEXT NOT NULL,
    ID_MONEDA     TEXT NOT NULL,
    ID_PREST      TEXT NOT NULL,
    ID_TIPO_RENTA TEXT NOT NULL CHECK (ID_TIPO_RENTA IN ('TR1', 'TR4')),
    TRAMO         INTEGER NOT NULL CHECK (typeof(TRAMO) = 'integer' AND TRAMO BETWEEN 1 AND 10),
    ID_USUARIO    INTEGER NOT NULL,
    FECHA         TEXT NOT NULL
        CHECK (FECHA GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'),
    PERDIDA   REAL NOT NULL CHECK (typeof(PERDIDA) IN ('integer', 'real')),
    TIR_MIN   REAL NOT NULL CHECK (typeof(TIR_MIN) IN ('integer', 'real')),
    TIR_MAX   REAL NOT NULL CHECK (typeof(TIR_MAX) IN ('integer', 'real')),
    TIR_DEF   REAL NOT NULL CHECK (typeof(TIR_DEF) IN ('integer', 'real')),
    TV_MIN    REAL NOT NULL CHECK (typeof(TV_MIN) IN ('integer', 'real')),
    TV_MAX    REAL NOT NULL CHECK (typeof(TV_MAX) IN ('integer', 'real')),
    TV_DEF    REAL NOT NULL CHECK (typeof(TV_DEF) IN ('integer', 'real')),
    GASTO_MIN REAL NOT NULL CHECK (typeof(GASTO_MIN) IN ('integer', 'real')),
    GASTO_MAX REAL NOT NULL CHECK (typeof(GASTO_MAX) IN ('integer', 'real')),
    GASTO_DEF REAL NOT NULL CHECK (typeof(GASTO_DEF) IN ('integer', 'real')),
    COM_MIN   REAL NOT NULL CHECK (typeof(COM_MIN) IN ('integer', 'real')),
    COM_MAX   REAL NOT NULL CHECK (typeof(COM_MAX) IN ('integer', 'real')),
    COM_DEF   REAL NOT NULL CHECK (typeof(COM_DEF) IN ('integer', 'real')),
    ID_VIGENTE TEXT NOT NULL DEFAULT 'S'
);
CREATE INDEX perfiles_rrvv_clave ON perfiles_rrvv (ID_PERFIL, ID_MONEDA, ID_PREST, ID_TIPO_RENTA, TRAMO)
    WHERE ID_VIGENTE = 'S';

-- Private-annuity profile rows. The id is the client's ("Q_Max_TIRTVCOM_Priv"
-- answers the next free one); one current row per key and bracket. The
-- values are numbers and none is negative, as the screen checks them.
CREATE TABLE perfiles_priv (
    ID_TIRTVCOM     INTEGER PRIMARY KEY,
    ID_PERFIL       TEXT NOT NULL,
    ID_MONEDA       TEXT NOT NULL,
    TIPO_CALCULO    TEXT NOT NULL CHECK (TIPO_CALCULO IN ('S', 'C')),
    ID_PG           TEXT NOT NULL,
    ID_TEMPORALIDAD TEXT NOT NULL,
    TRAMO           INTEGER NOT NULL CHECK (typeof(TRAMO) = 'integer' AND TRAMO BETWEEN 1 AND 10),
    PERDIDA   REAL NOT NULL CHECK (typeof(PERDIDA) IN ('integer', 'real') AND PERDIDA >= 0),
    TIR_MIN   REAL NOT NULL CHECK (typeof(TIR_MIN) IN ('integer', 'real') AND TIR_MIN >= 0),
    TIR_MAX   REAL NOT NULL CHECK (typeof(TIR_MAX) IN ('integer', 'real') AND TIR_MAX >= 0),
    TIR_DEF   REAL NOT NULL CHECK (typeof(TIR_DEF) IN ('integer', 'real') AND TIR_DEF >= 0),
    TV_MIN    REAL NOT NULL CHECK (typeof(TV_MIN) IN ('integer', 'real') AND TV_MIN >= 0),
    TV_MAX    REAL NOT NULL CHECK (typeof(TV_MAX) IN ('integer', 'real') AND TV_MAX >= 0),
    TV_DEF    REAL NOT NULL CHECK (typeof(TV_DEF) IN ('integer', 'real') AND TV_DEF >= 0),
    GASTO_MIN REAL NOT NULL CHECK (typeof(GASTO_MIN) IN ('integer', 'real') AND GASTO_MIN >= 0),
    GASTO_MAX REAL NOT NULL CHECK (typeof(GASTO_MAX) IN ('integer', 'real') AND GASTO_MAX >= 0),
    GASTO_DEF REAL NOT NULL CHECK (typeof(GASTO_DEF) IN ('integer', 'real') AND GASTO_DEF >= 0),
    COM0_MIN  REAL NOT NULL CHECK (typeof(COM0_MIN) IN ('integer', 'real') AND COM0_MIN >= 0),
    COM0_MAX  REAL NOT NULL CHECK (typeof(COM0_MAX) IN ('integer', 'real') AND COM0_MAX >= 0),
    COM1_MIN  REAL NOT NULL CHECK (typeof(COM1_MIN) IN ('integer', 'real') AND COM1_MIN >= 0),
    COM1_MAX  REAL NOT NULL CHECK (typeof(COM1_MAX) IN ('integer', 'real') AND COM1_MAX >= 0),
    COM2_MIN  REAL NOT NULL CHECK (typeof(COM2_MIN) IN ('integer', 'real') AND COM2_MIN >= 0),
    COM2_MAX  REAL NOT NULL CHECK (typeof(COM2_MAX) IN ('integer', 'real') AND COM2_MAX >= 0),
    COM3_MIN  REAL NOT NULL CHECK (typeof(COM3_MIN) IN ('integer', 'real') AND COM3_MIN >= 0),
    COM3_MAX  REAL NOT NULL CHECK (typeof(COM3_MAX) IN ('integer', 'real') AND COM3_MAX >= 0),
    COM4_MIN  REAL NOT NULL CHECK (typeof(COM4_MIN) IN ('integer', 'real') AND COM4_MIN >= 0),
    COM4_MAX  REAL NOT NULL CHECK (typeof(COM4_MAX) IN ('integer', 'real') AND COM4_MAX >= 0),
    GASTOPORCENT_MIN REAL NOT NULL CHECK (typeof(GASTOPORCENT_MIN) IN ('integer', 'real') AND GASTOPORCENT_MIN >= 0),
    GASTOPORCENT_MAX REAL NOT NULL CHECK (typeof(GASTOPORCENT_MAX) IN ('integer', 'real') AND GASTOPORCENT_MAX >= 0),
    GASTOPORCENT_DEF REAL NOT NULL CHECK (typeof(GASTOPORCENT_DEF) IN ('integer', 'real') AND GASTOPORCENT_DEF >= 0),
    TIR_DURATION_1   REAL NOT NULL CHECK (typeof(TIR_DURATION_1) IN ('integer', 'real') AND TIR_DURATION_1 >= 0),
    TIR_DURATION_2   REAL NOT NULL CHECK (typeof(TIR_DURATION_2) IN ('integer', 'real') AND TIR_DURATION_2 >= 0),
    ID_VIGENTE      TEXT NOT NULL DEFAULT 'S',
    ID_USUARIOCREA  INTEGER NOT NULL,
    FECHA_CREA      TEXT NOT NULL CHECK (FECHA_CREA GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'),
    ID_USUARIOELIM  INTEGER NOT NULL DEFAULT 1,
    FECHA_ELIM      TEXT NOT NULL DEFAULT '1899-01-01'
);
CREATE UNIQUE INDEX perfiles_priv_vigente
    ON perfiles_priv (ID_PERFIL, ID_MONEDA, TIPO_CALCULO, ID_TEMPORALIDAD, TRAMO) WHERE ID_VIGENTE = 'S';

-- The private duration bracket limit, one current row: above 0, below 100.
CREATE TABLE limites_duration (
    ID_LIMITE INTEGER PRIMARY KEY,
    DURATION  TEXT NOT NULL
        CHECK (CAST(TRIM(DURATION) AS REAL) > 0 AND CAST(TRIM(DURATION) AS REAL) < 100
               AND TRIM(DURATION) NOT GLOB '*[^0-9.]*'),
    VIGENTE   TEXT NOT NULL DEFAULT 'S'
);
CREATE UNIQUE INDEX limites_duration_vigente ON limites_duration (VIGENTE) WHERE VIGENTE = 'S';

-- The private calculation lock: BLOQUEO 0 blocked, 1 allowed.
CREATE TABLE bloqueo_priv (
    ID_BLOQUEO INTEGER PRIMARY KEY,
    BLOQUEO    INTEGER NOT NULL CHECK (BLOQUEO IN (0, 1))
);

-- Premium brackets of both lines (LINEA "RRVV" life, "PRIV" private), one
-- row per stored upper limit, versioned by CORR; a version of n brackets
-- holds n - 1 rows, the last bracket being open.
CREATE TABLE IF NOT EXISTS tramos (
    LINEA          TEXT NOT NULL CHECK (LINEA IN ('RRVV', 'PRIV')),
    CORR           INTEGER NOT NULL,
    Tramo          INTEGER NOT NULL,
    Limite         REAL NOT NULL CHECK (typeof(Limite) IN ('integer', 'real') AND Limite > 0),
    Vigente        TEXT NOT NULL DEFAULT 'S',
    ID_USUARIOCREA INTEGER,
    FECHA_CREA     TEXT,
    ID_USUARIOELIM INTEGER,
    FECHAELIM      TEXT,
    PRIMARY KEY (LINEA, CORR, Tramo)
);

-- Adjustment (life) and levelling (private) factors of both lines: one
-- current factor per key and age. TIPO_TABLA is "" on the life line, "P"
-- or "V" on the private one.
CREATE TABLE IF NOT EXISTS ajustes (
    LINEA           TEXT NOT NULL CHECK (LINEA IN ('RRVV', 'PRIV')),
    Id_Ajuste       INTEGER NOT NULL,
    CLASE           INTEGER NOT NULL,
    TRAMO           INTEGER NOT NULL,
    TABLA           INTEGER NOT NULL,
    MES             INTEGER NOT NULL,
    AJUSTE          TEXT NOT NULL,
    ID_VIGENTE      TEXT NOT NULL DEFAULT 'S',
    Id_grupo_ajuste INTEGER NOT NULL,
    TIPO_TABLA      TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (LINEA, Id_Ajuste)
);
CREATE UNIQUE INDEX IF NOT EXISTS ajustes_vigente
    ON ajustes (LINEA, CLASE, TRAMO, TABLA, MES, TIPO_TABLA) WHERE ID_VIGENTE = 'S';
CREATE INDEX IF NOT EXISTS ajustes_tramo ON ajustes (LINEA, TRAMO) WHERE ID_VIGENTE = 'S';
