-- The current reserve month: the month before the current one, with its
-- valid group and four parameter rows.
INSERT INTO res_grupos_validos (ID_GRUPOS_VALIDOS, PERIODO_MES, PERIODO_ANNO, ID_GRUPO_PARAM, ID_VIGENTE,
                                ID_USUARIOACTUALIZ, FECHA_ACTUALIZ, VERSION)
VALUES (1, CAST(strftime('%m', 'now', 'localtime', 'start of month', '-1 month') AS INTEGER),
        CAST(strftime('%Y', 'now', 'localtime', 'start of month', '-1 month') AS INTEGER), 1, 'S', 1,
        date('now', 'localtime'), 1);

INSERT INTO res_param (ID_GRUPO_PARAM, ID_MONEDA, GASTO_SEPELIO, FORM_CALC_RES, PM_SBS, TASA_AJUSTE,
                       EDADLIMITEHIJOS, TASA_JUB, TASA_INV, TASA_SOB) VALUES
    (1, 'TMS/.', '5150', 'RES_SBS', '0', '2', '18', '3.5', '3.4', '3.3'),
    (1, 'TMUS$Aj.', '5150', 'RES_SBS', '0', '2', '18', '4.1', '4.0', '3.9'),
    (1, 'TMUS$', '5150', 'RES_SBS', '0', '2', '18', '4.1', '4.0', '3.9'),
    (1, 'TMS/.Aj.', '5150', 'RES_SBS', '0', '2', '18', '6.2', '6.1', '6.0');
