-- Mortality tables of the three product lines (LINEA): life annuities
-- "RRVV", private annuities "PRIV" and reserves "RES".
--
-- A table is identified within its line by its type code (ID_TIPOTABLA, 1
-- to 12: kind + 6 x (type - 1), type 1 the regulator's tables, 2 the
-- company's) and its id; each code has its own sequence of ids. A table has
-- one header and one row per age, 0 to 110. Names and base years are kept
-- as typed, qx (LX) and the improvement factor as the client sent them.
-- FECHA_ING is stored ISO ("yyyy-mm-dd hh:mm:ss").
--
-- The header's key refuses a second table with the same code and id, so two
-- users who create a table of one code at once end with one of them rolled
-- back, never with a table of mixed rows.
CREATE TABLE mortalidad_tablas (
    LINEA          TEXT NOT NULL CHECK (LINEA IN ('RRVV', 'PRIV', 'RES')),
    ID_TIPOTABLA   INTEGER NOT NULL CHECK (typeof(ID_TIPOTABLA) = 'integer' AND ID_TIPOTABLA BETWEEN 1 AND 12),
    ID_TABLA       INTEGER NOT NULL CHECK (typeof(ID_TABLA) = 'integer' AND ID_TABLA >= 1),
    NOMBRE         TEXT NOT NULL CHECK (TRIM(NOMBRE) <> '' AND length(NOMBRE) <= 59),
    ID_USUARIO_ING INTEGER NOT NULL,
    FECHA_ING      TEXT NOT NULL
                   CHECK (FECHA_ING GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'),
    ANNO_BASE      TEXT NOT NULL
                   CHECK (TRIM(ANNO_BASE) GLOB '[0-9][0-9][0-9][0-9]'
                          AND CAST(TRIM(ANNO_BASE) AS INTEGER) BETWEEN 2000 AND 2050),
    PRIMARY KEY (LINEA, ID_TIPOTABLA, ID_TABLA)
);

-- One row per age. MES is the age; LX the probability of dying within the
-- year; FACTOR the improvement factor. Ids, codes and ages that are not
-- whole numbers are refused (the type checks), as are values that are not
-- numbers. Both are decimal numbers as sent
-- ("0.0004", "1.5E-6").
CREATE TABLE mortalidad_filas (
    LINEA        TEXT NOT NULL,
    ID_TIPOTABLA INTEGER NOT NULL,
    ID_TABLA     INTEGER NOT NULL,
    MES          INTEGER NOT NULL CHECK (typeof(MES) = 'integer' AND MES BETWEEN 0 AND 110),
    LX           TEXT NOT NULL CHECK (LX GLOB '*[0-9]*' AND NOT LX GLOB '*[^0-9.Ee+-]*'),
    FACTOR       TEXT NOT NULL CHECK (FACTOR GLOB '*[0-9]*' AND NOT FACTOR GLOB '*[^0-9.Ee+-]*'),
    PRIMARY KEY (LINEA, ID_TIPOTABLA, ID_TABLA, MES),
    FOREIGN KEY (LINEA, ID_TIPOTABLA, ID_TABLA) REFERENCES mortalidad_tablas (LINEA, ID_TIPOTABLA, ID_TABLA)
);
