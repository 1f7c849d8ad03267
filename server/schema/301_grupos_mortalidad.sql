-- Groups of twelve mortality tables of each product line (LINEA "RRVV",
-- "PRIV", "RES"), of which one at a time is current (VIGENTE "S"), and the
-- record of who made which group current, and when.
--
-- A group names one table per slot. On the life and reserve lines the slots
-- AF_H .. INV_M hold official tables (codes 1 to 6) and AF_H_CIA .. INV_M_CIA
-- company tables (codes 7 to 12); on the private line both halves hold
-- tables of codes 1 to 6 (pension and life tables). A slot must name an
-- existing table of its code in the group's line. Groups are never changed
-- but for their current flag; names are kept as typed. Stamps are stored ISO
-- ("yyyy-mm-dd hh:mm:ss").
CREATE TABLE mortalidad_grupos (
    LINEA          TEXT NOT NULL CHECK (LINEA IN ('RRVV', 'PRIV', 'RES')),
    ID_GRUPO       INTEGER NOT NULL CHECK (typeof(ID_GRUPO) = 'integer' AND ID_GRUPO >= 1),
    NOMBRE         TEXT NOT NULL CHECK (TRIM(NOMBRE) <> '' AND length(NOMBRE) <= 49),
    AF_H           INTEGER NOT NULL,
    AF_M           INTEGER NOT NULL,
    BENEF_H        INTEGER NOT NULL,
    BENEF_M        INTEGER NOT NULL,
    INV_H          INTEGER NOT NULL,
    INV_M          INTEGER NOT NULL,
    AF_H_CIA       INTEGER NOT NULL,
    AF_M_CIA       INTEGER NOT NULL,
    BENEF_H_CIA    INTEGER NOT NULL,
    BENEF_M_CIA    INTEGER NOT NULL,
    INV_H_CIA      INTEGER NOT NULL,
    INV_M_CIA      INTEGER NOT NULL,
    RP             TEXT NOT NULL DEFAULT '0',
    VIGENTE        TEXT NOT NULL CHECK (VIGENTE IN ('S', 'N')),
    ID_USUARIO_ING INTEGER NOT NULL,
    FECHA_ING      TEXT NOT NULL
                   CHECK (FECHA_ING GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'),
    PRIMARY KEY (LINEA, ID_GRUPO)
);
CREATE UNIQUE INDEX mortalidad_grupos_vigente ON mortalidad_grupos (LINEA) WHERE VIGENTE = 'S';

-- The code of the tables slot n (1 = AF_H .. 12 = INV_M_CIA) holds on a line.
CREATE VIEW mortalidad_grupos_slots (LINEA, ID_GRUPO, SLOT, ID_TIPOTABLA, ID_TABLA) AS
WITH slots (SLOT) AS (VALUES (1), (2), (3), (4), (5), (6), (7), (8), (9), (10), (11), (12))
SELECT g.LINEA, g.ID_GRUPO, s.SLOT,
       CASE WHEN g.LINEA = 'PRIV' AND s.SLOT > 6 THEN s.SLOT - 6 ELSE s.SLOT END,
       CASE s.SLOT WHEN 1 THEN g.AF_H WHEN 2 THEN g.AF_M WHEN 3 THEN g.BENEF_H WHEN 4 THEN g.BENEF_M
                   WHEN 5 THEN g.INV_H WHEN 6 THEN g.INV_M WHEN 7 THEN g.AF_H_CIA WHEN 8 THEN g.AF_M_CIA
                   WHEN 9 THEN g.BENEF_H_CIA WHEN 10 THEN g.BENEF_M_CIA WHEN 11 THEN g.INV_H_CIA
                   ELSE g.INV_M_CIA END
  FROM mortalidad_grupos g, slots s;

CREATE TRIGGER mortalidad_grupos_tablas AFTER INSERT ON mortalidad_grupos
WHEN EXISTS (SELECT 1 FROM mortalidad_grupos_slots s
              WHERE s.LINEA = NEW.LINEA AND s.ID_GRUPO = NEW.ID_GRUPO
                AND NOT EXISTS (SELECT 1 FROM mortalidad_tablas t
                                 WHERE t.LINEA = s.LINEA AND t.ID_TIPOTABLA = s.ID_TIPOTABLA
                                   AND t.ID_TABLA = s.ID_TABLA))
BEGIN
    SELECT RAISE(ABORT, 'a slot of the group names no table of its code');
END;

CREATE TRIGGER mortalidad_grupos_fijos BEFORE UPDATE OF LINEA, ID_GRUPO, NOMBRE, AF_H, AF_M, BENEF_H, BENEF_M, INV_H,
    INV_M, AF_H_CIA, AF_M_CIA, BENEF_H_CIA, BENEF_M_CIA, INV_H_CIA, INV_M_CIA, RP, ID_USUARIO_ING, FECHA_ING
    ON mortalidad_grupos
BEGIN
    SELECT RAISE(ABORT, 'a group only changes its current flag');
END;

-- One row per assignment of a current group (and per new current group
-- saved); never changed.
CREATE TABLE mortalidad_grupos_asignacion (
    ID_ASIGNACION  INTEGER PRIMARY KEY,
    LINEA          TEXT NOT NULL,
    ID_GRUPO       INTEGER NOT NULL,
    ID_USUARIO_ING INTEGER NOT NULL,
    FECHA_ING      TEXT NOT NULL
                   CHECK (FECHA_ING GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'),
    FOREIGN KEY (LINEA, ID_GRUPO) REFERENCES mortalidad_grupos (LINEA, ID_GRUPO)
);
CREATE INDEX mortalidad_grupos_asignacion_linea ON mortalidad_grupos_asignacion (LINEA, FECHA_ING);

CREATE TRIGGER mortalidad_grupos_asignacion_fija BEFORE UPDATE ON mortalidad_grupos_asignacion
BEGIN
    SELECT RAISE(ABORT, 'an assignment record is never changed');
END;
CREATE TRIGGER mortalidad_grupos_asignacion_borrado BEFORE DELETE ON mortalidad_grupos_asignacion
BEGIN
    SELECT RAISE(ABORT, 'an assignment record is never removed');
END;
