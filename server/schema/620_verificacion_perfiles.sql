-- The verification table of the life-annuity profile load: one row per
-- expected profile key and bracket (locality "0"), with the count of workbook
-- rows already loaded for it. The load empties and refills it in its first
-- stage and counts in its second.
CREATE TABLE perfiles_rrvv_verif (
    ID_PERFIL     TEXT NOT NULL,
    ID_MONEDA     TEXT NOT NULL,
    ID_PREST      TEXT NOT NULL,
    ID_TIPO_RENTA TEXT NOT NULL,
    TRAMO         INTEGER NOT NULL CHECK (typeof(TRAMO) = 'integer'),
    ID_LOCALIDAD  TEXT NOT NULL DEFAULT '0',
    CANTIDAD      INTEGER NOT NULL DEFAULT 0 CHECK (typeof(CANTIDAD) = 'integer' AND CANTIDAD >= 0),
    PRIMARY KEY (ID_PERFIL, ID_MONEDA, ID_PREST, ID_TIPO_RENTA, TRAMO, ID_LOCALIDAD)
);
