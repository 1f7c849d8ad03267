-- The current month's life-annuity parameter version (its AFP group is 1),
-- so that AFPs can be created on a new database, and the four AFPs of the
-- market with their codes, rates and return projections in that group.

INSERT INTO grupos_validos (ID_GRUPOS_VALIDOS, PERIODO_MES, PERIODO_ANNO, ID_GRUPO_CPK, ID_GRUPO_RENT,
                            ID_GRUPO_PARAM, ID_VIGENTE, ID_GRUPO_INFLACION, ID_USUARIOACTUALIZ, FECHA_ACTUALIZ,
                            ID_GRUPO_AFP, VERSION, ID_NOCOTIZA, FECHA_EFECTIVA)
VALUES (1, CAST(strftime('%m', 'now', 'localtime') AS INTEGER), CAST(strftime('%Y', 'now', 'localtime') AS INTEGER),
        1, 1, 1, 'S', 1, 1, datetime('now', 'localtime'), 1, 1, 0, date('now', 'localtime'));

INSERT INTO afps (ID_COT_AFP, ID_AFP, NOMBRE_AFP, MEMO_MELER_AFP, DIRECCION, RESPONSABLE, CARGO, FECHA_CREADO,
                  CREADO_POR) VALUES
    (1, 'AFHABI', 'AFP HABITAT', 'HABI', 'AV. JORGE BASADRE 310, SAN ISIDRO', 'ROSA MEDINA SALAS',
     'GERENTE DE OPERACIONES', datetime('now', 'localtime'), 1),
    (2, 'AFINTE', 'AFP INTEGRA', 'INTE', 'AV. CANAVAL Y MOREYRA 522, SAN ISIDRO', 'LUIS PAREDES SOTO',
     'JEFE DE BENEFICIOS', datetime('now', 'localtime'), 1),
    (3, 'AFPRIM', 'PRIMA AFP', 'PRIM', 'CALLE CHINCHON 980, SAN ISIDRO', 'ANA TORRES VEGA',
     'GERENTE COMERCIAL', datetime('now', 'localtime'), 1),
    (4, 'AFPROF', 'PROFUTURO AFP', 'PROF', 'AV. ANDRES REYES 489, SAN ISIDRO', 'JUAN CASTRO LEON',
     'JEFE DE PENSIONES', datetime('now', 'localtime'), 1);

INSERT INTO codigos (COD, ID_COD, DESC_COD, ITEM_COD, VALOR, MEMO_MELER, FECHA_CREADO, CREADO_POR)
SELECT 'AF', ID_AFP, NOMBRE_AFP, MEMO_MELER_AFP, '', MEMO_MELER_AFP, FECHA_CREADO, 1 FROM afps;

INSERT INTO tasas_afp (ID_AFP, PERIODO_MES, PERIODO_ANNO, TASA, ID_USUARIO, FECHA, ID_GRUPO_AFP)
SELECT a.ID_AFP, g.PERIODO_MES, g.PERIODO_ANNO,
       CASE a.ID_COT_AFP WHEN 1 THEN '4.93' WHEN 2 THEN '4.88' WHEN 3 THEN '5.02' ELSE '4.95' END,
       1, datetime('now', 'localtime'), g.ID_GRUPO_AFP
  FROM afps a, grupos_validos g
 WHERE g.ID_GRUPOS_VALIDOS = 1;

INSERT INTO rentab_afp (ID_GRUPO_RENTAFP, PERIODO, ID_AFP, RENTABILIDAD)
WITH RECURSIVE periodos(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM periodos WHERE n < 10)
SELECT 1, n, a.ID_AFP, round(6.5 - 0.15 * n + 0.05 * a.ID_COT_AFP, 2)
  FROM afps a, periodos;
