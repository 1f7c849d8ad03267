-- User administration: the history of user changes, the user's locality,
-- and the commercial-hierarchy relations of both product lines that a
-- user's deletion or change of sales profile ends.
--
-- The sales profiles of both lines are code families of `codigos`:
--   PERFIL_RRVV  life-annuity sales profiles (usuarios.ID_PERFIL)
--   PERFIL_PRIV  Pelmora sales profiles (usuarios.ID_PERFIL_PRIVADA)
-- ID_COD the code, DESC_COD the text shown, ITEM_COD the place in lists.
--
-- Dates are stored ISO ("yyyy-mm-dd hh:mm:ss"); the statements answer them
-- as "dd/mm/yyyy hh:mm:ss".

-- One row per change of a user (ACCION "CREA", "EDITA" or "ELIMINA"),
-- numbered by ID_CORR across all users. ID_USUARIOING is who made the change.
CREATE TABLE usuarios_respaldo (
    ID_CORR           INTEGER PRIMARY KEY,
    ID_USUARIO        INTEGER NOT NULL,
    LOGIN             TEXT NOT NULL DEFAULT '',
    FECHA             TEXT NOT NULL,
    NOMBRE            TEXT NOT NULL DEFAULT '',
    APELLIDO          TEXT NOT NULL DEFAULT '',
    ID_SUCURSAL       TEXT NOT NULL DEFAULT '',
    CODIGO_TRAB       TEXT NOT NULL DEFAULT '',
    ID_PERFIL         TEXT NOT NULL DEFAULT '',
    DNI               TEXT NOT NULL DEFAULT '',
    ID_MATRIZACCESO   TEXT NOT NULL DEFAULT '',
    ID_USUARIOING     INTEGER NOT NULL,
    DIRECTORIO        TEXT NOT NULL DEFAULT '',
    HABILITADO        TEXT NOT NULL DEFAULT '',
    INTENTOS          TEXT NOT NULL DEFAULT '',
    ID_PERFIL_PRIVADA TEXT NOT NULL DEFAULT '',
    PASS_RESETEADA    TEXT NOT NULL DEFAULT '',
    MAIL              TEXT NOT NULL DEFAULT '',
    COTI_RRVV         TEXT NOT NULL DEFAULT '',
    COTI_PRIV         TEXT NOT NULL DEFAULT '',
    POL               TEXT NOT NULL DEFAULT '',
    PENS              TEXT NOT NULL DEFAULT '',
    SETUP             TEXT NOT NULL DEFAULT '',
    RES               TEXT NOT NULL DEFAULT '',
    ID_LOCALIDAD      TEXT NOT NULL DEFAULT '',
    ACCION            TEXT NOT NULL
);
CREATE INDEX usuarios_respaldo_usuario ON usuarios_respaldo (ID_USUARIO, ID_CORR);

-- The locality of each user (localidades.ID_LOCALIDAD). Every save of a user
-- adds a row; an edit first retires the current one, so a user has at most
-- one current row (VIGENTE "S").
CREATE TABLE usuarios_localidad (
    ID_CORR        INTEGER PRIMARY KEY,
    ID_USUARIO     INTEGER NOT NULL,
    ID_LOCALIDAD   TEXT NOT NULL,
    ID_USUARIOING  INTEGER NOT NULL,
    FECHA_ING      TEXT NOT NULL,
    VIGENTE        TEXT NOT NULL DEFAULT 'S',
    ID_USUARIOELIM INTEGER,
    FECHA_ELIM     TEXT
);
CREATE UNIQUE INDEX usuarios_localidad_vigente ON usuarios_localidad (ID_USUARIO) WHERE VIGENTE = 'S';

-- Commercial hierarchy, one table per product line: a boss (manager or
-- supervisor, ID_USUARIOJEF) and a subordinate (supervisor or agent,
-- ID_USUARIOSUB). A relation is current while ID_VALIDO is "S"; ending it
-- stamps ID_USUARIOELIM / FECHA_ELIM (1 and 1899-01-01 while current) and
-- sets ID_VALIDO "N". Rows are never removed.
CREATE TABLE relaciones_rrvv (
    CORR           INTEGER PRIMARY KEY,
    ID_USUARIOJEF  INTEGER NOT NULL,
    ID_USUARIOSUB  INTEGER NOT NULL,
    ID_USUARIOING  INTEGER NOT NULL,
    FECHA_ING      TEXT NOT NULL,
    ID_USUARIOELIM INTEGER NOT NULL DEFAULT 1,
    FECHA_ELIM     TEXT NOT NULL DEFAULT '1899-01-01 00:00:00',
    ID_VALIDO      TEXT NOT NULL DEFAULT 'S'
);
CREATE INDEX relaciones_rrvv_jefe ON relaciones_rrvv (ID_USUARIOJEF) WHERE ID_VALIDO = 'S';
CREATE INDEX relaciones_rrvv_sub ON relaciones_rrvv (ID_USUARIOSUB) WHERE ID_VALIDO = 'S';

CREATE TABLE relaciones_privada (
    CORR           INTEGER PRIMARY KEY,
    ID_USUARIOJEF  INTEGER NOT NULL,
    ID_USUARIOSUB  INTEGER NOT NULL,
    ID_USUARIOING  INTEGER NOT NULL,
    FECHA_ING      TEXT NOT NULL,
    ID_USUARIOELIM INTEGER NOT NULL DEFAULT 1,
    FECHA_ELIM     TEXT NOT NULL DEFAULT '1899-01-01 00:00:00',
    ID_VALIDO      TEXT NOT NULL DEFAULT 'S'
);
CREATE INDEX relaciones_privada_jefe ON relaciones_privada (ID_USUARIOJEF) WHERE ID_VALIDO = 'S';
CREATE INDEX relaciones_privada_sub ON relaciones_privada (ID_USUARIOSUB) WHERE ID_VALIDO = 'S';
