-- An earlier reserve period, December 2019, closed; its retired valid group and
-- parameters use id 0, below the seeded current group.
INSERT INTO res_grupos_validos (ID_GRUPOS_VALIDOS, PERIODO_MES, PERIODO_ANNO, ID_GRUPO_PARAM, ID_VIGENTE,
                                ID_USUARIOACTUALIZ, FECHA_ACTUALIZ, VERSION)
VALUES (0, 12, 2019, 0, 'N', 1, '2019-12-31', 1);
INSERT INTO res_param (ID_GRUPO_PARAM, ID_MONEDA, GASTO_SEPELIO, FORM_CALC_RES, PM_SBS, TASA_AJUSTE,
                       EDADLIMITEHIJOS, TASA_JUB, TASA_INV, TASA_SOB) VALUES
    (0, 'TMS/.', '4900', 'RES_SBS', '0', '2', '18', '3.1', '3.0', '2.9'),
    (0, 'TMUS$Aj.', '4900', 'RES_SBS', '0', '2', '18', '3.9', '3.8', '3.7'),
    (0, 'TMUS$', '4900', 'RES_SBS', '0', '2', '18', '3.9', '3.8', '3.7'),
    (0, 'TMS/.Aj.', '4900', 'RES_SBS', '0', '2', '18', '5.9', '5.8', '5.7');
INSERT INTO res_periodos_cerrados (PERIODO_MES, PERIODO_ANNO) VALUES (12, 2019);
