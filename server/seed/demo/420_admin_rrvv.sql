-- Three earlier administration months, the oldest in two versions.
INSERT INTO param_admin_rrvv (NUM_PARAM, MES_PARAM, ANNO_PARAM, ID_VIGENTE, PORCENT_SALUD, GASTO_SEPELIO,
                              USUARIO_ING, FECHA_ING, RETIENE_SALUD) VALUES
    (2, 10, 2019, 'N', 4, 4800, 1, '2019-10-01 09:00:00', 'S'),
    (3, 10, 2019, 'S', 4, 4850, 1, '2019-10-02 09:00:00', 'S'),
    (4, 11, 2019, 'S', 4, 4850, 1, '2019-11-01 09:00:00', 'N'),
    (5, 12, 2019, 'S', 4, 4900, 1, '2019-12-01 09:00:00', 'S');
