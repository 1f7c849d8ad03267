-- The mapping between the system's own benefit codes ("PR1".."PR6") and the
-- benefits of the outside system Meler, and the pension-insurance contracts
-- with their insurance companies (codes of family "ES" of codigos).
--
-- Dates are stored ISO; stamps "yyyy-mm-dd hh:mm:ss".

-- The benefits Meler knows, with their names.
CREATE TABLE prestaciones_meler (
    ID_PRESTMELER TEXT PRIMARY KEY,
    NOMBRE        TEXT NOT NULL
);

-- One row per Meler benefit of a mapping group; a save writes a whole new
-- group and retires the previous one (ID_VIGENTE "N").
CREATE TABLE asoc_prestaciones (
    ID_GRUPO       INTEGER NOT NULL,
    ID_PRESTTOQUEL TEXT NOT NULL,
    ID_PRESTMELER  TEXT NOT NULL,
    FECHA          TEXT NOT NULL,
    ID_USUARIO     INTEGER NOT NULL,
    ID_VIGENTE     TEXT NOT NULL DEFAULT 'S'
);
CREATE INDEX asoc_prestaciones_vigente ON asoc_prestaciones (ID_VIGENTE, ID_GRUPO);

-- Contracts, versioned: an edit retires the row and inserts the contract
-- again under a new id. A current row keeps ID_USUARIOELIM "1" and
-- FECHA_ELIM 1899-01-01, as the screen sends them.
CREATE TABLE contratos_previsional (
    ID_SEGURO      INTEGER PRIMARY KEY,
    NOMBRE         TEXT NOT NULL,
    FECHA_INI      TEXT NOT NULL,
    FECHA_FIN      TEXT NOT NULL,
    ID_USUARIOING  INTEGER NOT NULL,
    FECHA_ING      TEXT NOT NULL,
    ID_USUARIOELIM TEXT NOT NULL,
    FECHA_ELIM     TEXT NOT NULL,
    ID_VIGENTE     TEXT NOT NULL DEFAULT 'S'
);

-- The companies of a contract, in the order given; never retired.
CREATE TABLE contratos_previsional_cias (
    ID_SEGURO INTEGER NOT NULL,
    ID_CIA    TEXT NOT NULL
);
CREATE INDEX contratos_previsional_cias_seguro ON contratos_previsional_cias (ID_SEGURO);
