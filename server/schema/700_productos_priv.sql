-- Private-annuity options, their valid set and the maxima per coverage,
-- with the commission group that creating an option reads (made only when
-- missing: the commission screen shares it). Creating a temporality option
-- writes its discount rates into the parameter tables of 500_param_priv.sql;
-- the plans that hold options are in 720_planes_priv.sql.
--
-- Dates are stored ISO ("yyyy-mm-dd", stamps "yyyy-mm-dd hh:mm:ss"); flags
-- are "S" / "N".

-- Options are rows of the general code table, one family per option type
-- (COD "PG", "TP", "DB", "AJ", "DV", "GS"). The option screen also records
-- FECHA_MOD ("1899-01-01" for a row never changed) and MOD_POR, the
-- option's display text.
ALTER TABLE codigos ADD COLUMN FECHA_MOD TEXT;
ALTER TABLE codigos ADD COLUMN MOD_POR TEXT;

-- What a catalogue list shows of each option: its label ("5 años",
-- "3.00 %", a funeral expense its display text) and the order of the list
-- (by value; funeral expenses by their number). The lifetime temporality
-- "TP" is no option.
CREATE VIEW opciones_priv AS
SELECT ID_COD, COD, VIGENTE,
       CASE COD
           WHEN 'AJ' THEN printf('%.2f %%', CAST(DESC_COD AS REAL))
           WHEN 'DV' THEN printf('%.2f %%', CAST(DESC_COD AS REAL))
           WHEN 'GS' THEN COALESCE(MOD_POR, '')
           ELSE CAST(DESC_COD AS INTEGER) || ' años'
       END AS ETIQUETA,
       CASE COD WHEN 'GS' THEN CAST(ITEM_COD AS REAL) ELSE CAST(DESC_COD AS REAL) END AS ORDEN
  FROM codigos
 WHERE COD IN ('PG', 'TP', 'DB', 'AJ', 'DV', 'GS') AND NOT (COD = 'TP' AND TRIM(ID_COD) = 'TP');

-- The valid-option sets: each save of the option screen writes a new group
-- (ID_GRUPO, the highest plus one) of the options then enabled and retires
-- the previous one; the rows of the current group have VIGENTE "S". ORDEN
-- keeps the order in which the rows were written.
CREATE TABLE opciones_validas (
    ORDEN        INTEGER PRIMARY KEY,
    ID_GRUPO     INTEGER NOT NULL CHECK (ID_GRUPO >= 1),
    ID_COD       TEXT NOT NULL,
    VIGENTE      TEXT NOT NULL DEFAULT 'S' CHECK (VIGENTE IN ('S', 'N')),
    ID_USUARIO   INTEGER NOT NULL,
    FECHA_CREADO TEXT NOT NULL
        CHECK (FECHA_CREADO GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]')
);
-- Only options of the catalogue can be enabled.
CREATE TRIGGER opciones_validas_del_catalogo BEFORE INSERT ON opciones_validas
WHEN NOT EXISTS (SELECT 1 FROM opciones_priv o WHERE o.ID_COD = NEW.ID_COD)
BEGIN
    SELECT RAISE(ABORT, 'la opcion no esta en el catalogo');
END;

-- The maximum number of options per coverage: one current record
-- (VIGENTE "S") of nine whole numbers from 1 to 5 (the statement checks
-- them), kept as the screen typed them ("05").
CREATE TABLE masiva_opc (
    ID_MASIVA         INTEGER PRIMARY KEY,
    TOPE_AJUSTE       TEXT NOT NULL,
    TOPE_TEMPORALIDAD TEXT NOT NULL,
    TOPE_GARANTIZADO  TEXT NOT NULL,
    TOPE_DIFERIDO     TEXT NOT NULL,
    TOPE_DOBLE        TEXT NOT NULL,
    TOPE_FALLEC       TEXT NOT NULL,
    TOPE_SUPERV       TEXT NOT NULL,
    TOPE_SEPELIO      TEXT NOT NULL,
    TOPE_DEVOLUCION   TEXT NOT NULL,
    ID_USUARIO        INTEGER NOT NULL,
    FECHA_ING         TEXT NOT NULL
        CHECK (FECHA_ING GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'),
    VIGENTE           TEXT NOT NULL DEFAULT 'S' CHECK (VIGENTE IN ('S', 'N'))
);
CREATE UNIQUE INDEX masiva_opc_vigente ON masiva_opc (VIGENTE) WHERE VIGENTE = 'S';
-- Commission groups (shared with the commission screen): the three general
-- values of each group; exactly one group is current.
CREATE TABLE IF NOT EXISTS comisiones_general (
    ID_GRUPO        INTEGER PRIMARY KEY,
    COMISION_GA     REAL NOT NULL DEFAULT 0,
    COMISION_SUPERV REAL NOT NULL DEFAULT 0,
    BENEF_LAB       REAL NOT NULL DEFAULT 0,
    ID_VIGENTE      TEXT NOT NULL DEFAULT 'S',
    ID_USUARIO      INTEGER NOT NULL,
    FECHA_CREADO    TEXT NOT NULL
);
CREATE UNIQUE INDEX IF NOT EXISTS comisiones_general_vigente ON comisiones_general (ID_VIGENTE)
    WHERE ID_VIGENTE = 'S';
