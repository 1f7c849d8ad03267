-- Sample history of module versions: earlier releases of some modules and
-- the changes that led to the versions the seed sets as current.
INSERT INTO versiones (ID_VERS, ID_USUARIO, FECHA, MODULO, VERSION_SERVICIO, VERSION_CLIENTE) VALUES
    (1, 1, '2025-03-10 09:15:00', 'V_SET',  'SV35.01', 'SP35.01'),
    (2, 1, '2025-03-10 09:18:42', 'V_RRVV', 'SV41.05', 'CR41.05'),
    (3, 1, '2025-06-02 18:40:11', 'V_PRIV', 'SV12.01', 'CP12.01'),
    (4, 1, '2025-08-21 08:05:37', 'V_RRVV', 'SV41.07', 'CR41.07'),
    (5, 1, '2025-09-15 19:30:00', 'V_SET',  'SV35.03', 'SP35.03'),
    (6, 1, '2025-11-03 10:12:09', 'V_PRIV', 'SV12.02', 'CP12.02');
