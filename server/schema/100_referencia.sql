-- Reference data kept by month: daily exchange rates, the monthly consumer
-- price index (IPC) and the monthly capital stock and equity.
--
-- Each series is versioned, not overwritten: a correction retires the
-- period's current row (ID_VIGENTE "N") and adds a new one with the next
-- id, so a period has at most one current row. Values are kept as the text
-- the client sent. FECHA_CREADO is stored ISO ("yyyy-mm-dd", or with the
-- time "yyyy-mm-dd hh:mm:ss"). ID_USUARIO is the user who saved the row.

-- The months of the year, for the texts the screens show. They are part of
-- the schema (not of the seed) so every database has them.
CREATE TABLE meses (
    MES         INTEGER PRIMARY KEY CHECK (MES BETWEEN 1 AND 12),
    NOMBRE      TEXT NOT NULL,
    ABREVIATURA TEXT NOT NULL
);
INSERT INTO meses (MES, NOMBRE, ABREVIATURA) VALUES
    (1, 'Enero', 'Ene'), (2, 'Febrero', 'Feb'), (3, 'Marzo', 'Mar'), (4, 'Abril', 'Abr'),
    (5, 'Mayo', 'May'), (6, 'Junio', 'Jun'), (7, 'Julio', 'Jul'), (8, 'Agosto', 'Ago'),
    (9, 'Septiembre', 'Sep'), (10, 'Octubre', 'Oct'), (11, 'Noviembre', 'Nov'), (12, 'Diciembre', 'Dic');

-- Exchange rates: one buy (TC_COMPRA) and one sell (TC) rate per day.
CREATE TABLE tipo_cambio (
    ID_TC        INTEGER PRIMARY KEY,
    DIA          INTEGER NOT NULL CHECK (DIA BETWEEN 1 AND 31),
    MES          INTEGER NOT NULL CHECK (MES BETWEEN 1 AND 12),
    ANNO         INTEGER NOT NULL,
    ID_USUARIO   INTEGER NOT NULL,
    FECHA_CREADO TEXT NOT NULL CHECK (FECHA_CREADO GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*'),
    TC           TEXT NOT NULL,
    ID_VIGENTE   TEXT NOT NULL DEFAULT 'S' CHECK (ID_VIGENTE IN ('S', 'N')),
    TC_COMPRA    TEXT NOT NULL
);
CREATE UNIQUE INDEX tipo_cambio_vigente ON tipo_cambio (ANNO, MES, DIA) WHERE ID_VIGENTE = 'S';

-- Consumer price index: one value per month.
CREATE TABLE ipc (
    ID_IPC       INTEGER PRIMARY KEY,
    MES          INTEGER NOT NULL CHECK (MES BETWEEN 1 AND 12),
    ANNO         INTEGER NOT NULL,
    ID_USUARIO   INTEGER NOT NULL,
    FECHA_CREADO TEXT NOT NULL CHECK (FECHA_CREADO GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*'),
    IPC          TEXT NOT NULL,
    ID_VIGENTE   TEXT NOT NULL DEFAULT 'S' CHECK (ID_VIGENTE IN ('S', 'N'))
);
CREATE UNIQUE INDEX ipc_vigente ON ipc (ANNO, MES) WHERE ID_VIGENTE = 'S';

-- Capital stock and equity: two values per month.
CREATE TABLE capital_social (
    ID_CAPITAL     INTEGER PRIMARY KEY,
    MES            INTEGER NOT NULL CHECK (MES BETWEEN 1 AND 12),
    ANNO           INTEGER NOT NULL,
    ID_USUARIO     INTEGER NOT NULL,
    FECHA_CREADO   TEXT NOT NULL CHECK (FECHA_CREADO GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*'),
    CAPITAL_SOCIAL TEXT NOT NULL,
    PATRIMONIO     TEXT NOT NULL,
    ID_VIGENTE     TEXT NOT NULL DEFAULT 'S' CHECK (ID_VIGENTE IN ('S', 'N'))
);
CREATE UNIQUE INDEX capital_social_vigente ON capital_social (ANNO, MES) WHERE ID_VIGENTE = 'S';
