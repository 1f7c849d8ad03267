-- More private-annuity options in the catalogue (not yet enabled), with the
-- discount rows of the new temporality.
INSERT OR IGNORE INTO codigos (COD, ID_COD, DESC_COD, ITEM_COD, VALOR, MEMO_MELER, VIGENTE, FECHA_CREADO, CREADO_POR,
                               FECHA_MOD, MOD_POR) VALUES
    ('PG', 'PG15',     '15',    15, ' años ', '15',       'S', date('now', 'localtime'), 1, '1899-01-01', '15'),
    ('PG', 'PG20',     '20',    20, ' años ', '20',       'S', date('now', 'localtime'), 1, '1899-01-01', '20'),
    ('TP', 'TP15',     '15',    15, ' años ', '15 años',  'S', date('now', 'localtime'), 1, '1899-01-01', '15'),
    ('DB', 'DB10',     '10',    10, ' años ', '10',       'S', date('now', 'localtime'), 1, '1899-01-01', '10'),
    ('AJ', 'AJ3.00',   '3.00',  3,  'S',      '03.00',    'S', date('now', 'localtime'), 1, '1899-01-01', '03.00'),
    ('DV', 'DV075.00', '75.00', 75, 'S',      '75.00',    'S', date('now', 'localtime'), 1, '1899-01-01', 'DV075.00'),
    ('GS', 'GS003',    'TMS/.Aj.', 3, '2500.00', '02.00', 'S', date('now', 'localtime'), 1, '1899-01-01',
     'S/. PEN 2,500.00 ( 2.00 % )');

INSERT OR IGNORE INTO tasa_descuento_priv (MES, ANNO, VERS, ID_TEMPORAL, TD_VAC, TD_NOMINALES, TD_USD)
SELECT p.MES, p.ANNO, p.VERS, 'TP15', '0', '0', '0' FROM param_priv p;
