-- The administration parameters of the current month.
INSERT INTO param_admin_rrvv (NUM_PARAM, MES_PARAM, ANNO_PARAM, ID_VIGENTE, PORCENT_SALUD, GASTO_SEPELIO,
                              USUARIO_ING, FECHA_ING, RETIENE_SALUD)
VALUES (1, CAST(strftime('%m', 'now', 'localtime') AS INTEGER), CAST(strftime('%Y', 'now', 'localtime') AS INTEGER),
        'S', 4, 5150, 1, datetime('now', 'localtime'), 'S');
