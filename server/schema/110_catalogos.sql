-- Geographic codes, AFPs, and the rows of the life-annuity parameter set that
-- the creation of an AFP seeds (the version rows of each month and the AFP
-- block: the programmed-withdrawal rate and the return projections of each
-- AFP). The parameter screens extend these tables with the other blocks.
--
-- Dates are stored ISO ("yyyy-mm-dd", stamps "yyyy-mm-dd hh:mm:ss"); the
-- statements answer them as "dd/mm/yyyy" / "dd/mm/yyyy hh:mm:ss".

-- Geographic codes ("Ubigeo"). The row id is the server's. Deleting is
-- logical: ID_USUARIOELIM and FECHA_ELIM are stamped, and a code is current
-- while FECHA_ELIM is empty. Among the current codes, a code and a
-- department-province-district triple appear once each (blanks around them
-- and the case of the letters a to z do not count).
CREATE TABLE ubigeos (
    ID_UBIGEOS       INTEGER PRIMARY KEY,
    UBIGEO           TEXT NOT NULL,
    DEPTO            TEXT NOT NULL,
    PROVINCIA        TEXT NOT NULL,
    DISTRITO         TEXT NOT NULL,
    ID_USUARIO_AGREG INTEGER NOT NULL,
    FECHA_AGREG      TEXT NOT NULL CHECK (FECHA_AGREG GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'),
    ID_USUARIOELIM   INTEGER,
    FECHA_ELIM       TEXT CHECK (FECHA_ELIM GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]')
);
CREATE UNIQUE INDEX ubigeos_codigo_vigente ON ubigeos (UPPER(TRIM(UBIGEO))) WHERE FECHA_ELIM IS NULL;
CREATE UNIQUE INDEX ubigeos_lugar_vigente
    ON ubigeos (UPPER(TRIM(DEPTO)), UPPER(TRIM(PROVINCIA)), UPPER(TRIM(DISTRITO))) WHERE FECHA_ELIM IS NULL;

-- AFPs, one row per version: an edit retires the current row (VIGENTE "N",
-- ELIM_POR, FECHA_ELIM) and adds a new one with the same code; a delete only
-- retires it. ID_AFP is "AF" followed by the four-character mnemonic of the
-- outside system (MEMO_MELER_AFP); the same code names the AFP in the code
-- table (codigos, family "AF"). A code has at most one current row.
CREATE TABLE afps (
    ID_COT_AFP     INTEGER PRIMARY KEY,
    ID_AFP         TEXT NOT NULL,
    NOMBRE_AFP     TEXT NOT NULL,
    MEMO_MELER_AFP TEXT NOT NULL,
    DIRECCION      TEXT NOT NULL,
    RESPONSABLE    TEXT NOT NULL,
    CARGO          TEXT NOT NULL,
    FECHA_CREADO   TEXT NOT NULL
        CHECK (FECHA_CREADO GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'),
    CREADO_POR     INTEGER NOT NULL,
    VIGENTE        TEXT NOT NULL DEFAULT 'S',
    ELIM_POR       INTEGER,
    FECHA_ELIM     TEXT
);
CREATE UNIQUE INDEX afps_codigo_vigente ON afps (TRIM(ID_AFP)) WHERE VIGENTE = 'S';

-- Who added a code to the code table, and when (the AFP screen's codes).
ALTER TABLE codigos ADD COLUMN FECHA_CREADO TEXT;
ALTER TABLE codigos ADD COLUMN CREADO_POR INTEGER;

-- Versions of the monthly life-annuity parameter set: one row per version
-- of a period (PERIODO_MES, PERIODO_ANNO), the current one with ID_VIGENTE
-- "S". A version points at one group of each of its six blocks; groups are
-- shared by versions and never changed. FECHA_ACTUALIZ is a stamp,
-- FECHA_EFECTIVA a date.
CREATE TABLE grupos_validos (
    ID_GRUPOS_VALIDOS  INTEGER PRIMARY KEY,
    PERIODO_MES        INTEGER NOT NULL CHECK (PERIODO_MES BETWEEN 1 AND 12),
    PERIODO_ANNO       INTEGER NOT NULL,
    ID_GRUPO_CPK       INTEGER NOT NULL,
    ID_GRUPO_RENT      INTEGER NOT NULL,
    ID_GRUPO_PARAM     INTEGER NOT NULL,
    ID_VIGENTE         TEXT NOT NULL DEFAULT 'S',
    ID_GRUPO_INFLACION INTEGER NOT NULL,
    ID_USUARIOACTUALIZ INTEGER NOT NULL,
    FECHA_ACTUALIZ     TEXT NOT NULL,
    ID_GRUPO_AFP       INTEGER NOT NULL,
    VERSION            INTEGER NOT NULL,
    ID_NOCOTIZA        INTEGER NOT NULL,
    FECHA_EFECTIVA     TEXT NOT NULL
);
CREATE UNIQUE INDEX grupos_validos_vigente ON grupos_validos (PERIODO_ANNO, PERIODO_MES) WHERE ID_VIGENTE = 'S';
CREATE INDEX grupos_validos_periodo ON grupos_validos (PERIODO_ANNO, PERIODO_MES);

-- Block AFP, rates: the programmed-withdrawal rate (TASA, a percentage, kept
-- as the text it was given) of each AFP in an AFP group (ID_GRUPO_AFP) for
-- its period. A rate row is current while VIGENTE is "S"; retiring an AFP
-- from a period stamps ID_USUARIOELIM and FECHA_ELIM. An AFP has at most one
-- current rate in a group.
CREATE TABLE tasas_afp (
    ID_TASA_AFP    INTEGER PRIMARY KEY,
    ID_AFP         TEXT NOT NULL,
    PERIODO_MES    INTEGER NOT NULL,
    PERIODO_ANNO   INTEGER NOT NULL,
    TASA           TEXT NOT NULL,
    ID_USUARIO     INTEGER NOT NULL,
    FECHA          TEXT NOT NULL,
    ID_GRUPO_AFP   INTEGER NOT NULL,
    VIGENTE        TEXT NOT NULL DEFAULT 'S',
    ID_USUARIOELIM INTEGER,
    FECHA_ELIM     TEXT
);
CREATE UNIQUE INDEX tasas_afp_vigente ON tasas_afp (ID_GRUPO_AFP, ID_AFP) WHERE VIGENTE = 'S';
CREATE INDEX tasas_afp_periodo ON tasas_afp (PERIODO_ANNO, PERIODO_MES);

-- Block AFP, return projections: the return (RENTABILIDAD, a percentage) of
-- each AFP for the periods 1 to 10, in the AFP group ID_GRUPO_RENTAFP (the
-- same id as the rates' ID_GRUPO_AFP). Current while VIGENTE is "S".
CREATE TABLE rentab_afp (
    ID_RENTAB_AFP    INTEGER PRIMARY KEY,
    ID_GRUPO_RENTAFP INTEGER NOT NULL,
    PERIODO          INTEGER NOT NULL,
    ID_AFP           TEXT NOT NULL,
    RENTABILIDAD     REAL NOT NULL,
    VIGENTE          TEXT NOT NULL DEFAULT 'S',
    ID_USUARIOELIM   INTEGER,
    FECHA_ELIM       TEXT
);
CREATE UNIQUE INDEX rentab_afp_vigente ON rentab_afp (ID_GRUPO_RENTAFP, ID_AFP, PERIODO) WHERE VIGENTE = 'S';
