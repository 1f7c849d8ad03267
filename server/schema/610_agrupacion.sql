-- The grouping of the life-annuity sales profiles (codigos PERFIL_RRVV) into
-- profile groups (codigos GR), one version per save: a save retires the
-- current mapping and writes every profile anew under the next CORR. A
-- profile without a group has ID_GRUPO "".
CREATE TABLE agrupacion_perfiles (
    ID_AGRUP      INTEGER PRIMARY KEY,
    CORR          INTEGER NOT NULL,
    ID_PERFIL     TEXT NOT NULL,
    ID_GRUPO      TEXT NOT NULL,
    ID_USUARIOING INTEGER NOT NULL,
    FECHA_ING     TEXT NOT NULL
        CHECK (FECHA_ING GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'),
    VIGENTE       TEXT NOT NULL DEFAULT 'S'
);
CREATE UNIQUE INDEX agrupacion_perfiles_vigente ON agrupacion_perfiles (ID_PERFIL) WHERE VIGENTE = 'S';
