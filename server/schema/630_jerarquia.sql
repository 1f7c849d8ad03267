-- The commercial hierarchy: a subordinate has at most one current boss per
-- product line, also when two administrators associate at the same time.
DROP INDEX IF EXISTS relaciones_rrvv_sub;
CREATE UNIQUE INDEX relaciones_rrvv_sub ON relaciones_rrvv (ID_USUARIOSUB) WHERE ID_VALIDO = 'S';
DROP INDEX IF EXISTS relaciones_privada_sub;
CREATE UNIQUE INDEX relaciones_privada_sub ON relaciones_privada (ID_USUARIOSUB) WHERE ID_VALIDO = 'S';
