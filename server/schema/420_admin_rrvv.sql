-- Administration parameters of life annuities: one row per month version;
-- a month has at most one current row. NUM_PARAM numbers the versions over
-- all months.
CREATE TABLE param_admin_rrvv (
    NUM_PARAM     INTEGER PRIMARY KEY,
    MES_PARAM     INTEGER NOT NULL,
    ANNO_PARAM    INTEGER NOT NULL,
    ID_VIGENTE    TEXT NOT NULL DEFAULT 'S',
    PORCENT_SALUD REAL NOT NULL,
    GASTO_SEPELIO REAL NOT NULL,
    USUARIO_ING   INTEGER NOT NULL,
    FECHA_ING     TEXT NOT NULL,
    RETIENE_SALUD TEXT NOT NULL
);
CREATE UNIQUE INDEX param_admin_rrvv_vigente ON param_admin_rrvv (ANNO_PARAM, MES_PARAM) WHERE ID_VIGENTE = 'S';
