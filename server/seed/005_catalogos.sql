-- Branches and localities every new database starts with, so users can be
-- created before their own screens are used.
INSERT INTO sucursales (ID_SUCURSAL, NOMBRE_SUCURSAL, ID_USUARIO, FECHA_CREADO, CODIGO_SUCURSAL) VALUES
    (1, 'LIMA CENTRO', 1, date('now', 'localtime'), 'LIM01'),
    (2, 'MIRAFLORES', 1, date('now', 'localtime'), 'LIM02'),
    (3, 'AREQUIPA', 1, date('now', 'localtime'), 'AQP01'),
    (4, 'TRUJILLO', 1, date('now', 'localtime'), 'TRU01');

INSERT INTO localidades (ID_LOCALIDAD, NOMBRE_LOCALIDAD, ID_USUARIO_ING, FECHA_ING) VALUES
    (1, 'LIMA', 1, datetime('now', 'localtime')),
    (2, 'AREQUIPA', 1, datetime('now', 'localtime')),
    (3, 'TRUJILLO', 1, datetime('now', 'localtime')),
    (4, 'CUSCO', 1, datetime('now', 'localtime'));
