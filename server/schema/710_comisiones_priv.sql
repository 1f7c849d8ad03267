-- Private-annuity commissions: the limits of the premium brackets (soles)
-- and of the temporality brackets (whole years), each kept as versions of
-- their whole list, and the commission and premio of every pair of brackets
-- per commission group (comisiones_general, made by 700_productos_priv).
--
-- n limits of one version (CORR) make n + 1 brackets; the current version's
-- rows have VIGENTE "S". Retiring stamps ID_USUARIOELIM and FECHAELIM; a
-- current row carries user 1 and "1899-01-01" there.
CREATE TABLE tramos_prima (
    CORR           INTEGER NOT NULL,
    TRAMO          INTEGER NOT NULL CHECK (TRAMO >= 1),
    LIMITE         REAL NOT NULL CHECK (LIMITE > 0),
    VIGENTE        TEXT NOT NULL DEFAULT 'S' CHECK (VIGENTE IN ('S', 'N')),
    ID_USUARIOCREA INTEGER NOT NULL,
    FECHA_CREA     TEXT NOT NULL CHECK (FECHA_CREA GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'),
    ID_USUARIOELIM INTEGER NOT NULL DEFAULT 1,
    FECHAELIM      TEXT NOT NULL DEFAULT '1899-01-01',
    PRIMARY KEY (CORR, TRAMO)
);

CREATE TABLE tramos_temp (
    CORR           INTEGER NOT NULL,
    TRAMO          INTEGER NOT NULL CHECK (TRAMO >= 1),
    LIMITE         INTEGER NOT NULL CHECK (LIMITE BETWEEN 1 AND 99),
    VIGENTE        TEXT NOT NULL DEFAULT 'S' CHECK (VIGENTE IN ('S', 'N')),
    ID_USUARIOCREA INTEGER NOT NULL,
    FECHA_CREA     TEXT NOT NULL CHECK (FECHA_CREA GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'),
    ID_USUARIOELIM INTEGER NOT NULL DEFAULT 1,
    FECHAELIM      TEXT NOT NULL DEFAULT '1899-01-01',
    PRIMARY KEY (CORR, TRAMO)
);

-- One row per group and pair of brackets (a pair given twice is refused),
-- commission and premio percentages from 0 to 100.
-- VIGENTE "N" marks the rows of temporality brackets dropped by a save of
-- fewer temporality brackets.
CREATE TABLE comisiones_det (
    ID_GRUPO      INTEGER NOT NULL,
    TRAMO_PRIMA   INTEGER NOT NULL CHECK (TRAMO_PRIMA >= 1),
    TRAMO_PERIODO INTEGER NOT NULL CHECK (TRAMO_PERIODO >= 1),
    COMISION      REAL NOT NULL DEFAULT 0 CHECK (COMISION BETWEEN 0 AND 100),
    PREMIO        REAL NOT NULL DEFAULT 0 CHECK (PREMIO BETWEEN 0 AND 100),
    VIGENTE       TEXT NOT NULL DEFAULT 'S' CHECK (VIGENTE IN ('S', 'N')),
    PRIMARY KEY (ID_GRUPO, TRAMO_PRIMA, TRAMO_PERIODO)
);
