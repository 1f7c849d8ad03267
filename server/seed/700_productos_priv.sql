-- Private-annuity options of every type, enabled as valid group 1, a
-- record of maxima per coverage, and what creating an option needs when no
-- earlier seed made it: the lifetime temporality "TP" and its siblings with
-- a zero discount row in every parameter version, and the current
-- commission group 1 of zeros.

-- The options, as the option screen creates them.
INSERT OR IGNORE INTO codigos (COD, ID_COD, DESC_COD, ITEM_COD, VALOR, MEMO_MELER, VIGENTE, FECHA_CREADO, CREADO_POR,
                               FECHA_MOD, MOD_POR) VALUES
    ('TP', 'TP',        'Vitalicio', 0, '', 'Vitalicio', 'S', date('now', 'localtime'), 1, '1899-01-01', 'Vitalicio'),
    ('PG', 'PG5',       '5',     5,  ' años ', '05',       'S', date('now', 'localtime'), 1, '1899-01-01', '05'),
    ('PG', 'PG10',      '10',    10, ' años ', '10',       'S', date('now', 'localtime'), 1, '1899-01-01', '10'),
    ('TP', 'TP5',       '5',     5,  ' años ', '5 años',   'S', date('now', 'localtime'), 1, '1899-01-01', '05'),
    ('TP', 'TP10',      '10',    10, ' años ', '10 años',  'S', date('now', 'localtime'), 1, '1899-01-01', '10'),
    ('DB', 'DB2',       '2',     2,  ' años ', '02',       'S', date('now', 'localtime'), 1, '1899-01-01', '2'),
    ('DB', 'DB5',       '5',     5,  ' años ', '05',       'S', date('now', 'localtime'), 1, '1899-01-01', '5'),
    ('AJ', 'AJ0.00',    '0.00',  0,  'S',      '00.00',    'S', date('now', 'localtime'), 1, '1899-01-01', '00.00'),
    ('AJ', 'AJ2.00',    '2.00',  2,  'S',      '02.00',    'S', date('now', 'localtime'), 1, '1899-01-01', '02.00'),
    ('DV', 'DV050.00',  '50.00', 50, 'S',      '50.00',    'S', date('now', 'localtime'), 1, '1899-01-01', 'DV050.00'),
    ('DV', 'DV100.00', '100.00', 100, 'S',     '100.00',   'S', date('now', 'localtime'), 1, '1899-01-01', 'DV100.00'),
    ('GS', 'GS001',     'TMS/.', 1,  '1500.00', '03.00',   'S', date('now', 'localtime'), 1, '1899-01-01',
     'S/. VAC 1,500.00 ( 3.00 % )'),
    ('GS', 'GS002',  'TMUS$Aj.', 2,  '1000.00', '00.00',   'S', date('now', 'localtime'), 1, '1899-01-01',
     'US$ 1,000.00 ( 0.00 % )');

INSERT OR IGNORE INTO tasa_descuento_priv (MES, ANNO, VERS, ID_TEMPORAL, TD_VAC, TD_NOMINALES, TD_USD)
SELECT p.MES, p.ANNO, p.VERS, c.ID_COD, '0', '0', '0'
  FROM param_priv p CROSS JOIN codigos c
 WHERE c.COD = 'TP' AND c.VIGENTE = 'S';

INSERT INTO opciones_validas (ID_GRUPO, ID_COD, VIGENTE, ID_USUARIO, FECHA_CREADO)
SELECT 1, ID_COD, 'S', 1, datetime('now', 'localtime')
  FROM opciones_priv
 WHERE ID_COD IN ('PG5', 'PG10', 'DB2', 'DB5', 'TP5', 'TP10', 'AJ0.00', 'AJ2.00', 'DV050.00', 'DV100.00',
                  'GS001', 'GS002')
 ORDER BY CASE COD WHEN 'PG' THEN 1 WHEN 'DB' THEN 2 WHEN 'TP' THEN 3 WHEN 'AJ' THEN 4 WHEN 'DV' THEN 5 ELSE 6 END,
          ORDEN;

INSERT INTO masiva_opc (TOPE_AJUSTE, TOPE_TEMPORALIDAD, TOPE_GARANTIZADO, TOPE_DIFERIDO, TOPE_DOBLE, TOPE_FALLEC,
                        TOPE_SUPERV, TOPE_SEPELIO, TOPE_DEVOLUCION, ID_USUARIO, FECHA_ING, VIGENTE)
VALUES ('2', '3', '3', '1', '2', '1', '1', '2', '2', 1, datetime('now', 'localtime'), 'S');

INSERT OR IGNORE INTO comisiones_general (ID_GRUPO, COMISION_GA, COMISION_SUPERV, BENEF_LAB, ID_VIGENTE, ID_USUARIO,
                                          FECHA_CREADO)
SELECT 1, 0, 0, 0, 'S', 1, date('now', 'localtime')
 WHERE NOT EXISTS (SELECT 1 FROM comisiones_general WHERE ID_VIGENTE = 'S');
