-- Catalogues that several screens read: branches and localities.
--
-- Dates are stored ISO ("yyyy-mm-dd", stamps "yyyy-mm-dd hh:mm:ss"); the
-- statements answer them as "dd/mm/yyyy" / "dd/mm/yyyy hh:mm:ss".

-- Branches. Deleting is logical: FECHA_ELIM and ELIM_POR are stamped.
CREATE TABLE sucursales (
    ID_SUCURSAL     INTEGER PRIMARY KEY,
    NOMBRE_SUCURSAL TEXT NOT NULL,
    ID_USUARIO      INTEGER NOT NULL,
    FECHA_CREADO    TEXT NOT NULL,
    CODIGO_SUCURSAL TEXT NOT NULL,
    FECHA_ELIM      TEXT,
    ELIM_POR        INTEGER
);

-- Localities, versioned: an edit retires the current row (FECHA_ANUL,
-- ID_USUARIO_ANUL) and adds one with the same id; a delete only retires it.
-- A locality id has at most one current row.
CREATE TABLE localidades (
    ID_CORR          INTEGER PRIMARY KEY,
    ID_LOCALIDAD     INTEGER NOT NULL,
    NOMBRE_LOCALIDAD TEXT NOT NULL,
    ID_USUARIO_ING   INTEGER NOT NULL,
    FECHA_ING        TEXT NOT NULL,
    VIGENTE          TEXT NOT NULL DEFAULT 'S',
    ID_USUARIO_ANUL  INTEGER,
    FECHA_ANUL       TEXT
);
CREATE UNIQUE INDEX localidades_vigente ON localidades (ID_LOCALIDAD) WHERE VIGENTE = 'S';
