-- The sales profiles of both product lines, which every user carries one of
-- per line. The searches add the entry "T" (all profiles) themselves.

INSERT INTO codigos (COD, ID_COD, DESC_COD, ITEM_COD) VALUES
    ('PERFIL_RRVV', 'GCA', 'GERENTE COMERCIAL DE AREA', 1),
    ('PERFIL_RRVV', 'SUP', 'SUPERVISOR', 2),
    ('PERFIL_RRVV', 'AGE', 'AGENTE', 3),
    ('PERFIL_RRVV', 'ADM', 'ADMINISTRATIVO', 4),
    ('PERFIL_PRIV', 'GAG', 'GERENTE DE AGENCIA', 1),
    ('PERFIL_PRIV', 'SUP', 'SUPERVISOR', 2),
    ('PERFIL_PRIV', 'AGE', 'AGENTE', 3),
    ('PERFIL_PRIV', 'ADM', 'ADMINISTRATIVO', 4);
