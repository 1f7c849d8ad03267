-- Catalogues that several screens read: branches and localities.
--
-- Dates are stored ISO ("yyyy-mm-dd", stamps "yyyy-mm-dd hh:mm:ss"); the
-- statements answer them as "dd/mm/yyyy" / "dd/mm/yyyy hh:mm:ss".

-- Branches. ID_SUCURSAL is given by the branch screen (the highest id plus
-- one). Deleting is logical: FECHA_ELIM and ELIM_POR are stamped, and a
-- branch is current while FECHA_ELIM is empty; among the current branches a
-- name and a code appear once each. Users name their branch by its id
-- (usuarios.ID_SUCURSAL).
CREATE TABLE sucursales (
    ID_SUCURSAL     INTEGER PRIMARY KEY,
    NOMBRE_SUCURSAL TEXT NOT NULL,
    ID_USUARIO      INTEGER NOT NULL,
    FECHA_CREADO    TEXT NOT NULL CHECK (FECHA_CREADO GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'),
    CODIGO_SUCURSAL TEXT NOT NULL,
    FECHA_ELIM      TEXT CHECK (FECHA_ELIM GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'),
    ELIM_POR        INTEGER
);
CREATE UNIQUE INDEX sucursales_nombre_vigente ON sucursales (TRIM(NOMBRE_SUCURSAL)) WHERE FECHA_ELIM IS NULL;
CREATE UNIQUE INDEX sucursales_codigo_vigente ON sucursales (TRIM(CODIGO_SUCURSAL)) WHERE FECHA_ELIM IS NULL;

-- Localities, versioned: an edit retires the current row (VIGENTE "N",
-- FECHA_ANUL, ID_USUARIO_ANUL) and adds one with the same id and the new
-- name; a delete only retires it. A locality id has at most one current row,
-- a name (blanks around it and the case of a to z aside) at most one current
-- locality, and a new locality takes the highest id ever used plus one.
CREATE TABLE localidades (
    ID_CORR          INTEGER PRIMARY KEY,
    ID_LOCALIDAD     INTEGER NOT NULL,
    NOMBRE_LOCALIDAD TEXT NOT NULL,
    ID_USUARIO_ING   INTEGER NOT NULL,
    FECHA_ING        TEXT NOT NULL
        CHECK (FECHA_ING GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'),
    VIGENTE          TEXT NOT NULL DEFAULT 'S',
    ID_USUARIO_ANUL  INTEGER,
    FECHA_ANUL       TEXT
);
CREATE UNIQUE INDEX localidades_vigente ON localidades (ID_LOCALIDAD) WHERE VIGENTE = 'S';
CREATE UNIQUE INDEX localidades_nombre_vigente ON localidades (UPPER(TRIM(NOMBRE_LOCALIDAD))) WHERE VIGENTE = 'S';
