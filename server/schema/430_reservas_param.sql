-- Reserve parameters: valid groups (one current row overall, not enforced by
-- an index: a new month inserts g + 1 before it retires g), four parameter
-- rows per group stored as the texts sent, and the closed periods. Apart
-- from the life-annuity grupos_validos.
CREATE TABLE res_grupos_validos (
    ID_GRUPOS_VALIDOS  INTEGER PRIMARY KEY,
    PERIODO_MES        INTEGER NOT NULL,
    PERIODO_ANNO       INTEGER NOT NULL,
    ID_GRUPO_PARAM     INTEGER NOT NULL,
    ID_VIGENTE         TEXT NOT NULL DEFAULT 'S',
    ID_USUARIOACTUALIZ INTEGER NOT NULL,
    FECHA_ACTUALIZ     TEXT NOT NULL,
    VERSION            INTEGER NOT NULL
);

CREATE TABLE res_param (
    ID_GRUPO_PARAM  INTEGER NOT NULL,
    ID_MONEDA       TEXT NOT NULL,
    GASTO_SEPELIO   TEXT NOT NULL,
    FORM_CALC_RES   TEXT NOT NULL,
    PM_SBS          TEXT NOT NULL,
    TASA_AJUSTE     TEXT NOT NULL,
    EDADLIMITEHIJOS TEXT NOT NULL,
    TASA_JUB        TEXT NOT NULL,
    TASA_INV        TEXT NOT NULL,
    TASA_SOB        TEXT NOT NULL
);
CREATE INDEX res_param_grupo ON res_param (ID_GRUPO_PARAM);

CREATE TABLE res_periodos_cerrados (
    PERIODO_MES  INTEGER NOT NULL,
    PERIODO_ANNO INTEGER NOT NULL,
    PRIMARY KEY (PERIODO_ANNO, PERIODO_MES)
);
