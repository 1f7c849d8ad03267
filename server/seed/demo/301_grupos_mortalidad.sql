-- A second group per product line, not current, naming the second tables
-- where the demo has them, and a few earlier assignments.

INSERT INTO mortalidad_grupos (LINEA, ID_GRUPO, NOMBRE, AF_H, AF_M, BENEF_H, BENEF_M, INV_H, INV_M, AF_H_CIA,
                               AF_M_CIA, BENEF_H_CIA, BENEF_M_CIA, INV_H_CIA, INV_M_CIA, RP, VIGENTE,
                               ID_USUARIO_ING, FECHA_ING)
SELECT LINEA, 2, 'Grupo Alternativo ' || LINEA, 2, 2, 1, 1, 1, 1,
       2, 2, 1, 1, 1, 1, '0', 'N', 1,
       datetime('now', 'localtime', '-20 days')
  FROM (SELECT 'RRVV' AS LINEA UNION ALL SELECT 'PRIV' UNION ALL SELECT 'RES');

INSERT INTO mortalidad_grupos_asignacion (LINEA, ID_GRUPO, ID_USUARIO_ING, FECHA_ING)
SELECT LINEA, 2, 1, datetime('now', 'localtime', '-20 days') FROM mortalidad_grupos WHERE ID_GRUPO = 2
UNION ALL
SELECT LINEA, 1, 1, datetime('now', 'localtime', '-10 days') FROM mortalidad_grupos WHERE ID_GRUPO = 1;
