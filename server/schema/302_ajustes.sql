-- The adjustment (life annuities, LINEA "RRVV") and levelling (private
-- annuities, "PRIV") factors of the company's mortality tables. The premium
-- brackets they are kept by are the table `tramos` (600_perfiles).
--
-- One factor per line, levelling class (1 to 10), bracket, table kind (1 to
-- 6), age (MES, 0 to 110) and, on the private line, table type (TIPO_TABLA
-- "P" pensions, "V" life; empty on the life line). A key has at most one
-- current factor (ID_VIGENTE "S"); a load retires it and adds the new one.
-- AJUSTE is the factor as sent, a decimal number. The rows of one key
-- written together share ID_GRUPO_AJUSTE. The sales-profile screens write
-- these rows too (neutral factors of new brackets, 690_tramos_ajustes).
CREATE TABLE ajustes (
    LINEA           TEXT NOT NULL CHECK (LINEA IN ('RRVV', 'PRIV')),
    ID_AJUSTE       INTEGER NOT NULL CHECK (typeof(ID_AJUSTE) = 'integer'),
    CLASE           INTEGER NOT NULL CHECK (typeof(CLASE) = 'integer' AND CLASE BETWEEN 1 AND 10),
    TRAMO           INTEGER NOT NULL CHECK (typeof(TRAMO) = 'integer' AND TRAMO >= 1),
    TABLA           INTEGER NOT NULL CHECK (typeof(TABLA) = 'integer' AND TABLA BETWEEN 1 AND 6),
    MES             INTEGER NOT NULL CHECK (typeof(MES) = 'integer' AND MES BETWEEN 0 AND 110),
    AJUSTE          TEXT NOT NULL CHECK (AJUSTE GLOB '*[0-9]*' AND NOT AJUSTE GLOB '*[^0-9.Ee+-]*'),
    ID_VIGENTE      TEXT NOT NULL CHECK (ID_VIGENTE IN ('S', 'N')),
    ID_GRUPO_AJUSTE INTEGER NOT NULL CHECK (typeof(ID_GRUPO_AJUSTE) = 'integer'),
    TIPO_TABLA      TEXT NOT NULL DEFAULT ''
                    CHECK ((LINEA = 'RRVV' AND TIPO_TABLA = '') OR (LINEA = 'PRIV' AND TIPO_TABLA IN ('P', 'V'))),
    PRIMARY KEY (LINEA, ID_AJUSTE)
);
CREATE UNIQUE INDEX ajustes_vigente ON ajustes (LINEA, CLASE, TRAMO, TABLA, TIPO_TABLA, MES) WHERE ID_VIGENTE = 'S';
