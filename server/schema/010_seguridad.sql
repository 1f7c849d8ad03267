-- Security: the general code table, users, their passwords, access profiles
-- and the history of module versions.
--
-- Dates are stored ISO ("yyyy-mm-dd", stamps "yyyy-mm-dd hh:mm:ss") so they
-- sort; the statements answer them as "dd/mm/yyyy" / "dd/mm/yyyy hh:mm:ss".
-- Flags are "S" / "N".

-- General code table: one row per code of a family (COD). The families so far:
--   VERSIONES  ID_COD the module's version key ("V_SET", ...), DESC_COD its
--              service version, VALOR its client version, ITEM_COD the
--              module's place in the lists, MEMO_MELER its display name
--   PW         password validity: ID_COD "PW_DIAS_VIGENCIA" / "PW_DIAS_AVISO",
--              VALOR the number of days
CREATE TABLE codigos (
    COD        TEXT NOT NULL,
    ID_COD     TEXT NOT NULL,
    DESC_COD   TEXT NOT NULL DEFAULT '',
    ITEM_COD   INTEGER NOT NULL DEFAULT 0,
    VALOR      TEXT NOT NULL DEFAULT '',
    MEMO_MELER TEXT NOT NULL DEFAULT '',
    VIGENTE    TEXT NOT NULL DEFAULT 'S',
    PRIMARY KEY (COD, ID_COD)
);

-- Users of every module of the suite. A deleted user stays with VIGENTE "N";
-- a login is unique among the current users. COTI_RRVV to RES are the
-- user's access-profile ids (accesos.ID_ACCESO) per module, 0 for none.
-- INTENTOS counts consecutive failed logins; the fifth sets HABILITADO "N".
-- ID_USUARIOING / FECHA_ING: who created or last changed the user, and when.
CREATE TABLE usuarios (
    ID_USUARIO        INTEGER PRIMARY KEY,
    LOGIN             TEXT NOT NULL,
    NOMBRE            TEXT NOT NULL DEFAULT '',
    APELLIDO          TEXT NOT NULL DEFAULT '',
    ID_SUCURSAL       TEXT NOT NULL DEFAULT '',
    CODIGO_TRAB       TEXT NOT NULL DEFAULT '',
    ID_PERFIL         TEXT NOT NULL DEFAULT '',
    DNI               TEXT NOT NULL DEFAULT '',
    ID_MATRIZACCESO   TEXT NOT NULL DEFAULT '',
    ID_USUARIOING     INTEGER NOT NULL DEFAULT 0,
    DIRECTORIO        TEXT NOT NULL DEFAULT '',
    HABILITADO        TEXT NOT NULL DEFAULT 'S',
    INTENTOS          INTEGER NOT NULL DEFAULT 0,
    ID_PERFIL_PRIVADA TEXT NOT NULL DEFAULT '',
    PASS_RESETEADA    TEXT NOT NULL DEFAULT 'S',
    MAIL              TEXT NOT NULL DEFAULT '',
    COTI_RRVV         INTEGER NOT NULL DEFAULT 0,
    COTI_PRIV         INTEGER NOT NULL DEFAULT 0,
    POL               INTEGER NOT NULL DEFAULT 0,
    PENS              INTEGER NOT NULL DEFAULT 0,
    SETUP             INTEGER NOT NULL DEFAULT 0,
    RES               INTEGER NOT NULL DEFAULT 0,
    VIGENTE           TEXT NOT NULL DEFAULT 'S',
    ES_ADMIN          TEXT NOT NULL DEFAULT 'N',
    FECHA_ING         TEXT NOT NULL,
    ID_USUARIOELIM    INTEGER,
    FECHA_ELIM        TEXT
);
CREATE UNIQUE INDEX usuarios_login_vigente ON usuarios (LOGIN) WHERE VIGENTE = 'S';

-- Every password a user has had; the current one is the highest ID_CORR.
-- CLAVE_HASH is a crypto_pwhash_str text (salted, slow, self-describing);
-- FECHA is when the password was set (its validity counts from that day).
CREATE TABLE usuarios_clave (
    ID_USUARIO INTEGER NOT NULL REFERENCES usuarios (ID_USUARIO),
    ID_CORR    INTEGER NOT NULL,
    CLAVE_HASH TEXT NOT NULL,
    FECHA      TEXT NOT NULL,
    PRIMARY KEY (ID_USUARIO, ID_CORR)
);

-- Access profiles, one row per version; the current version has
-- ID_VIGENTE "S". AC_n is the right n of the profile's module.
CREATE TABLE accesos (
    ID_ACCESO    INTEGER NOT NULL,
    VERS         INTEGER NOT NULL,
    ID_VIGENTE   TEXT NOT NULL DEFAULT 'S',
    USUARIO_CREA INTEGER NOT NULL,
    FECHA_CREA   TEXT NOT NULL,
    USUARIO_ELIM INTEGER,
    FECHA_ELIM   TEXT,
    NOMBRE       TEXT NOT NULL,
    MODULO       TEXT NOT NULL,
    AC_1  TEXT NOT NULL DEFAULT 'N',
    AC_2  TEXT NOT NULL DEFAULT 'N',
    AC_3  TEXT NOT NULL DEFAULT 'N',
    AC_4  TEXT NOT NULL DEFAULT 'N',
    AC_5  TEXT NOT NULL DEFAULT 'N',
    AC_6  TEXT NOT NULL DEFAULT 'N',
    AC_7  TEXT NOT NULL DEFAULT 'N',
    AC_8  TEXT NOT NULL DEFAULT 'N',
    AC_9  TEXT NOT NULL DEFAULT 'N',
    AC_10 TEXT NOT NULL DEFAULT 'N',
    AC_11 TEXT NOT NULL DEFAULT 'N',
    AC_12 TEXT NOT NULL DEFAULT 'N',
    AC_13 TEXT NOT NULL DEFAULT 'N',
    AC_14 TEXT NOT NULL DEFAULT 'N',
    AC_15 TEXT NOT NULL DEFAULT 'N',
    AC_16 TEXT NOT NULL DEFAULT 'N',
    AC_17 TEXT NOT NULL DEFAULT 'N',
    AC_18 TEXT NOT NULL DEFAULT 'N',
    AC_19 TEXT NOT NULL DEFAULT 'N',
    AC_20 TEXT NOT NULL DEFAULT 'N',
    AC_21 TEXT NOT NULL DEFAULT 'N',
    AC_22 TEXT NOT NULL DEFAULT 'N',
    AC_23 TEXT NOT NULL DEFAULT 'N',
    AC_24 TEXT NOT NULL DEFAULT 'N',
    AC_25 TEXT NOT NULL DEFAULT 'N',
    AC_26 TEXT NOT NULL DEFAULT 'N',
    AC_27 TEXT NOT NULL DEFAULT 'N',
    AC_28 TEXT NOT NULL DEFAULT 'N',
    AC_29 TEXT NOT NULL DEFAULT 'N',
    AC_30 TEXT NOT NULL DEFAULT 'N',
    AC_31 TEXT NOT NULL DEFAULT 'N',
    AC_32 TEXT NOT NULL DEFAULT 'N',
    AC_33 TEXT NOT NULL DEFAULT 'N',
    AC_34 TEXT NOT NULL DEFAULT 'N',
    AC_35 TEXT NOT NULL DEFAULT 'N',
    AC_36 TEXT NOT NULL DEFAULT 'N',
    AC_37 TEXT NOT NULL DEFAULT 'N',
    AC_38 TEXT NOT NULL DEFAULT 'N',
    AC_39 TEXT NOT NULL DEFAULT 'N',
    AC_40 TEXT NOT NULL DEFAULT 'N',
    AC_41 TEXT NOT NULL DEFAULT 'N',
    AC_42 TEXT NOT NULL DEFAULT 'N',
    AC_43 TEXT NOT NULL DEFAULT 'N',
    AC_44 TEXT NOT NULL DEFAULT 'N',
    AC_45 TEXT NOT NULL DEFAULT 'N',
    AC_46 TEXT NOT NULL DEFAULT 'N',
    AC_47 TEXT NOT NULL DEFAULT 'N',
    AC_48 TEXT NOT NULL DEFAULT 'N',
    AC_49 TEXT NOT NULL DEFAULT 'N',
    PRIMARY KEY (ID_ACCESO, VERS)
);
CREATE UNIQUE INDEX accesos_vigente ON accesos (ID_ACCESO) WHERE ID_VIGENTE = 'S';

-- History of the module versions: one row per change of a module's current
-- versions (codigos, family VERSIONES). MODULO is the version key.
CREATE TABLE versiones (
    ID_VERS          INTEGER PRIMARY KEY,
    ID_USUARIO       INTEGER NOT NULL,
    FECHA            TEXT NOT NULL,
    MODULO           TEXT NOT NULL,
    VERSION_SERVICIO TEXT NOT NULL,
    VERSION_CLIENTE  TEXT NOT NULL
);
