-- The current mortality-table group of each product line: its twelve slots
-- name the line's seeded tables (id 1; on the private line both halves name
-- the tables of codes 1 to 6), and its assignment record.

INSERT INTO mortalidad_grupos (LINEA, ID_GRUPO, NOMBRE, AF_H, AF_M, BENEF_H, BENEF_M, INV_H, INV_M, AF_H_CIA,
                               AF_M_CIA, BENEF_H_CIA, BENEF_M_CIA, INV_H_CIA, INV_M_CIA, RP, VIGENTE,
                               ID_USUARIO_ING, FECHA_ING)
SELECT LINEA, 1, 'Grupo Inicial ' || LINEA, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, '0', 'S', 1,
       datetime('now', 'localtime')
  FROM (SELECT 'RRVV' AS LINEA UNION ALL SELECT 'PRIV' UNION ALL SELECT 'RES');

INSERT INTO mortalidad_grupos_asignacion (LINEA, ID_GRUPO, ID_USUARIO_ING, FECHA_ING)
SELECT LINEA, ID_GRUPO, 1, FECHA_ING FROM mortalidad_grupos;
