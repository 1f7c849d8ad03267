-- The role of each sales profile in the commercial hierarchy: "G" manager,
-- "S" supervisor, "A" agent; the administrative profile has none.
UPDATE codigos SET VALOR = 'G' WHERE COD IN ('PERFIL_RRVV', 'PERFIL_PRIV') AND ID_COD IN ('GCA', 'GAG');
UPDATE codigos SET VALOR = 'S' WHERE COD IN ('PERFIL_RRVV', 'PERFIL_PRIV') AND ID_COD = 'SUP';
UPDATE codigos SET VALOR = 'A' WHERE COD IN ('PERFIL_RRVV', 'PERFIL_PRIV') AND ID_COD = 'AGE';
