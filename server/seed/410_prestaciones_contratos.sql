-- The Meler benefits, the current mapping (only the own benefits the mapping
-- screen can choose: early retirement is paid as retirement) and the
-- insurance companies of family "ES", whose row "ES" stands for no company.
INSERT INTO prestaciones_meler (ID_PRESTMELER, NOMBRE) VALUES
    ('PJN', 'PENSION DE JUBILACION'),
    ('PJA', 'PENSION DE JUBILACION ANTICIPADA'),
    ('PIT', 'PENSION DE INVALIDEZ TOTAL'),
    ('PMC', 'PENSION DE INVALIDEZ CON COBERTURA'),
    ('PMD', 'PENSION DE SOBREVIVENCIA POR MUERTE DEL AFILIADO'),
    ('PSV', 'PENSION DE SOBREVIVENCIA');

INSERT INTO asoc_prestaciones (ID_GRUPO, ID_PRESTTOQUEL, ID_PRESTMELER, FECHA, ID_USUARIO, ID_VIGENTE) VALUES
    (1, 'PR1', 'PJN', datetime('now', 'localtime'), 1, 'S'),
    (1, 'PR1', 'PJA', datetime('now', 'localtime'), 1, 'S'),
    (1, 'PR2', 'PIT', datetime('now', 'localtime'), 1, 'S'),
    (1, 'PR2', 'PMC', datetime('now', 'localtime'), 1, 'S'),
    (1, 'PR3', 'PMD', datetime('now', 'localtime'), 1, 'S'),
    (1, 'PR3', 'PSV', datetime('now', 'localtime'), 1, 'S');

INSERT INTO codigos (COD, ID_COD, DESC_COD, ITEM_COD) VALUES
    ('ES', 'ES', 'SELECCIONE UNA COMPAÑIA', 0),
    ('ES', 'CIA01', 'RIMAC SEGUROS', 1),
    ('ES', 'CIA02', 'PACIFICO SEGUROS', 2),
    ('ES', 'CIA03', 'INTERSEGURO', 3),
    ('ES', 'CIA04', 'LA POSITIVA VIDA', 4);
