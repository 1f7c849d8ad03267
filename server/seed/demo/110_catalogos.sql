-- Sample geographic codes: a few districts of Lima and the capitals of
-- three departments.
INSERT INTO ubigeos (UBIGEO, DEPTO, PROVINCIA, DISTRITO, ID_USUARIO_AGREG, FECHA_AGREG) VALUES
    ('150101', 'LIMA', 'LIMA', 'LIMA', 1, date('now', 'localtime')),
    ('150122', 'LIMA', 'LIMA', 'MIRAFLORES', 1, date('now', 'localtime')),
    ('150131', 'LIMA', 'LIMA', 'SAN ISIDRO', 1, date('now', 'localtime')),
    ('150140', 'LIMA', 'LIMA', 'SANTIAGO DE SURCO', 1, date('now', 'localtime')),
    ('040101', 'AREQUIPA', 'AREQUIPA', 'AREQUIPA', 1, date('now', 'localtime')),
    ('130101', 'LA LIBERTAD', 'TRUJILLO', 'TRUJILLO', 1, date('now', 'localtime')),
    ('080101', 'CUSCO', 'CUSCO', 'CUSCO', 1, date('now', 'localtime'));
